#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflect.h"

namespace engine {
class GameObject;
}

// Picks one of three hints for the loading screen; skin 6 always gets the second one.
class RandomHint : public engine::Component {
public:
    engine::Ref<engine::GameObject> Hint1;
    engine::Ref<engine::GameObject> Hint2;
    engine::Ref<engine::GameObject> Hint3;
    engine::Ref<engine::GameObject> LoadingText;

    void Start() override;
};
