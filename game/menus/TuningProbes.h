#pragma once
// Three small probes of the tuning screens, kept together because each is a few lines: a button
// that shows a popup, an animation flag setter that logs shape contacts, and a trigger logger.
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflect.h"

namespace engine {
class Animator;
class Collider;
}  // namespace engine
namespace Kestrum::CellEngine {
class CellCollider;
}

// Shows a test popup.
class test : public engine::Component {
    HT_REFLECT(test);

public:
    void OnBtnClick();
};

// Sets the animation parameter "attack" every frame and logs the contacts of two shape colliders.
class TestAnimationSetter : public engine::Component {
    HT_REFLECT(TestAnimationSetter);

public:
    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::Animator> _animator;
    engine::Ref<Kestrum::CellEngine::CellCollider> _coll, _coll2;
    bool _attack = false;
    std::vector<engine::Subscription> _subscriptions;
};

// Logs when a 3D trigger contact of its object ends.
class TriggerTest : public engine::Component {
    HT_REFLECT(TriggerTest);

public:
    void OnTriggerExit(engine::Collider* other) override;
};
