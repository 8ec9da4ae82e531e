#pragma once
// A fence whose animation runs at half the herd's speed. The player is the scene's, looked up
// once; without one the animation speed is left as it is.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflect.h"

namespace engine {
class Animator;
}
class Player;

class Fence : public engine::Component {
    HT_REFLECT(Fence);

public:
    void Update() override;

private:
    engine::Ref<Player> _player;
    bool _lookedUp = false;
    engine::Ref<engine::Animator> _animator;
};
