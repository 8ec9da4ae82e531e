/*
 * Plays a scripted scene by setting animator flags and reports to its controller through two
 * callbacks. Contact only raises OnStart; nothing moves until StartAnimation is called. From there
 * the clips' events call back into the methods registered below. The scene ends through Done,
 * which raises OnDone, or through Skip, which does not, and both share EndScene.
 */
#include "game/level/intro/AnimatorSetter.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "game/animation/SpriteAnimator.h"
#include "game/level/intro/ZombiePicture.h"

using namespace engine;
using Kestrum::Animation::SpriteAnimator;

HT_COMPONENT(AnimatorSetter) {
    t.Field("_introAnimation", &AnimatorSetter::_introAnimation)
        .Field("_pirate5", &AnimatorSetter::_pirate5)
        .Field("_pirate1", &AnimatorSetter::_pirate1)
        .Field("_duck", &AnimatorSetter::_duck)
        .Field("_zombie", &AnimatorSetter::_zombie)
        .Field("_zombieStartGraphic", &AnimatorSetter::_zombieStartGraphic)
        .Method("Done", &AnimatorSetter::Done)
        .Method("StopPirate5", &AnimatorSetter::StopPirate5)
        .Method("StopZombie", &AnimatorSetter::StopZombie)
        .Method("StartRunning", &AnimatorSetter::StartRunning);
}

namespace {
constexpr int STAND_SLOT = 0;
constexpr int WALK_SLOT = 1;
}  // namespace

void AnimatorSetter::SetBool(Animator* animator, const char* name, bool value) {
    if (animator) animator->SetBool(name, value);
}

void AnimatorSetter::StartAnimation() {
    // Only one picture however often the controller starts the scene.
    if (!_zombieSprite.Get()) {
        // Made on the first start rather than on load, so the picture takes the shape the herd has
        // at that moment.
        _zombieSprite = CreateZombiePicture(_zombie.Get());
        GameObject* picture = _zombieSprite.Get();
        // Creation can fail and return null; the animator is then null too and the rest of the
        // scene still plays.
        _zombieAnimator = picture ? picture->GetComponentInChildren<SpriteAnimator>(true) : nullptr;
    }
    if (SpriteAnimator* animator = _zombieAnimator.Get()) animator->Play(WALK_SLOT);
    SetBool(_pirate5.Get(), "walk", true);
    SetBool(_introAnimation.Get(), "start", true);
}

void AnimatorSetter::StopAnimation() {
    SetBool(_introAnimation.Get(), "start", false);
}

// Moves the start picture up to the grandparent. Done must call this before raising OnDone,
// because a listener may hide this object and everything still under it.
void AnimatorSetter::EndScene() {
    _ended = true;
    GameObject* graphic = _zombieStartGraphic.Get();
    Transform* parent = transform()->parent();
    // The start picture belongs to the level part, not to the scene that is about to be hidden.
    if (graphic && parent) graphic->transform()->SetParent(parent->parent(), true);
}

void AnimatorSetter::Done() {
    EndScene();
    _onDone.Invoke(this);
}

void AnimatorSetter::Skip() {
    EndScene();
}

void AnimatorSetter::SetActive(bool activate) {
    gameObject()->SetActive(activate);
}

void AnimatorSetter::StopPirate5() {
    SetBool(_pirate5.Get(), "walk", false);
}

void AnimatorSetter::StopZombie() {
    if (SpriteAnimator* animator = _zombieAnimator.Get()) animator->Play(STAND_SLOT);
}

// Sets pirate 5 walking again as well, since StopPirate5 may have halted it earlier in the
// timeline.
void AnimatorSetter::StartRunning() {
    SetBool(_pirate1.Get(), "walk", true);
    SetBool(_duck.Get(), "walk", true);
    SetBool(_pirate5.Get(), "walk", true);
}

void AnimatorSetter::OnTriggerEnter2D(Collider2D*) {
    _onStart.Invoke(this);
}
