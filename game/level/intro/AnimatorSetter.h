#pragma once
// An intro scene driven by the controller: it asks for the world to stop as soon as the herd
// touches it, plays its timeline on StartAnimation and says Done from its last event. The
// zombie's start picture stays in the world afterwards. The method names below are animation
// events of the scene's clips.
#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflect.h"
#include "game/level/world/ILevelAnimation.h"

namespace engine {
class Animator;
class GameObject;
}  // namespace engine
namespace Kestrum::Animation {
class SpriteAnimator;
}

class AnimatorSetter : public engine::Component, public ILevelAnimation {
    HT_REFLECT(AnimatorSetter);

public:
    engine::Callback<ILevelAnimation*>& OnStart() override { return _onStart; }
    engine::Callback<ILevelAnimation*>& OnDone() override { return _onDone; }
    // Creates the zombie picture walking, starts pirate 5 and the timeline.
    void StartAnimation() override;
    // Stops the timeline.
    void StopAnimation() override;
    // Ends the scene and raises OnDone (an animation event).
    void Done() override;
    // Ends the scene only; the controller resumes play itself.
    void Skip() override;
    void SetActive(bool activate) override;

    // Animation events.
    void StopPirate5();
    void StopZombie();
    void StartRunning();

    engine::GameObject* ZombieSprite() const { return _zombieSprite.Get(); }
    engine::GameObject* ZombieStartGraphic() const { return _zombieStartGraphic.Get(); }
    bool Ended() const { return _ended; }

    void OnTriggerEnter2D(engine::Collider2D* other) override;

private:
    void EndScene();
    void SetBool(engine::Animator* animator, const char* name, bool value);

    engine::Ref<engine::Animator> _introAnimation;
    engine::Ref<engine::Animator> _pirate5, _pirate1, _duck;
    engine::Ref<engine::GameObject> _zombie;
    engine::Ref<engine::GameObject> _zombieSprite;
    engine::Ref<Kestrum::Animation::SpriteAnimator> _zombieAnimator;
    engine::Ref<engine::GameObject> _zombieStartGraphic;
    engine::Callback<ILevelAnimation*> _onStart, _onDone;
    bool _ended = false;
};
