#pragma once
// The end-of-level scene: the last pirate flees when the herd arrives. The clip starts on the
// first zombie to enter and is not restarted by the ones after it.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflect.h"

namespace engine {
class Animation;
class Animator;
}  // namespace engine

class OutroAnimation : public engine::Component {
    HT_REFLECT(OutroAnimation);

public:
    // Animation events.
    void Run();
    void Swim();

    void OnTriggerEnter2D(engine::Collider2D* other) override;

private:
    engine::Ref<engine::Animator> _pirate;
    engine::Ref<engine::Animation> _animation;
};
