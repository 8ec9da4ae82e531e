#pragma once
// An intro scene run by its own triggers: the herd reaching trigger 0 starts the scene's
// timeline, reaching trigger 1 asks the controller to stop the world, and the timeline's last
// event (OnPirateTransformed) hands control back. The method names below are animation
// events of the scene's clips.
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflect.h"
#include "game/level/world/ILevelAnimation.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine
class AnimationTrigger;

class GenericIntroAnimation : public engine::Component, public ILevelAnimation {
    HT_REFLECT(GenericIntroAnimation);

public:
    enum class STATE { LIMBO = 0, STARTED = 1, TOLD_GAME = 2, DONE = 3 };

    static constexpr int START_TRIGGER = 0;
    static constexpr int TELL_GAME_TRIGGER = 1;

    engine::Callback<ILevelAnimation*>& OnStart() override { return _onStartCb; }
    engine::Callback<ILevelAnimation*>& OnDone() override { return _onDoneCb; }
    // The scene runs from its triggers: these four do nothing.
    void StartAnimation() override {}
    void StopAnimation() override {}
    void Done() override {}
    void Skip() override {}
    void SetActive(bool activate) override;

    // Animation events.
    void Pirate1Swim();
    void Pirate1Walk();
    void Priate1Stop();
    void StopZombieFromWalking();
    void Pirate2Run();
    void Pirate5Run();
    void OnPirateTransformed();

    // Trigger handler: id 0 starts the timeline, id 1 tells the game.
    void OnTrigger(int id);

    STATE State() const { return _state; }
    engine::GameObject* ZombieSprite() const { return _zombieSprite.Get(); }

    void Awake() override;
    void Update() override;

private:
    void SetBool(engine::Animator* animator, const char* name, bool value);

    engine::Callback<ILevelAnimation*> _onStartCb, _onDoneCb;
    std::vector<engine::Ref<AnimationTrigger>> _triggers;
    engine::Ref<engine::Animator> _doomedPirate;
    engine::Ref<engine::GameObject> _zombie;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::Animator> _pirate2, _pirate5;
    engine::Ref<engine::GameObject> _zombieSprite;
    bool _startAnimation = false;
    bool _letGameKnow = false;
    STATE _state = STATE::LIMBO;
    std::vector<engine::Subscription> _triggerSubs;
};
