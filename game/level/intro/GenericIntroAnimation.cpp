/*
 * Runs a scripted scene as a small state machine fed by contact sensors. The sensors' callbacks
 * only set flags; Update consumes them, so the scene advances at most one state per frame and in a
 * fixed order. The timeline started in Update then calls the registered methods, which switch the
 * actors' walk and swim flags. The controller hears OnStart from Update and OnDone from the
 * timeline's last event.
 */
#include "game/level/intro/GenericIntroAnimation.h"

#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "game/animation/SpriteAnimator.h"
#include "game/level/intro/AnimationTrigger.h"
#include "game/level/intro/ZombiePicture.h"

using namespace engine;
using Kestrum::Animation::SpriteAnimator;

HT_ENUM(GenericIntroAnimation::STATE, {"LIMBO", GenericIntroAnimation::STATE::LIMBO},
        {"STARTED", GenericIntroAnimation::STATE::STARTED},
        {"TOLD_GAME", GenericIntroAnimation::STATE::TOLD_GAME}, {"DONE", GenericIntroAnimation::STATE::DONE});

HT_COMPONENT(GenericIntroAnimation) {
    t.Field("_triggers", &GenericIntroAnimation::_triggers)
        .Field("_doomedPirate", &GenericIntroAnimation::_doomedPirate)
        .Field("_zombie", &GenericIntroAnimation::_zombie)
        .Field("_animator", &GenericIntroAnimation::_animator)
        .Field("_pirate2", &GenericIntroAnimation::_pirate2)
        .Field("_pirate5", &GenericIntroAnimation::_pirate5)
        .Method("Pirate1Swim", &GenericIntroAnimation::Pirate1Swim)
        .Method("Pirate1Walk", &GenericIntroAnimation::Pirate1Walk)
        .Method("Priate1Stop", &GenericIntroAnimation::Priate1Stop)
        .Method("StopZombieFromWalking", &GenericIntroAnimation::StopZombieFromWalking)
        .Method("Pirate2Run", &GenericIntroAnimation::Pirate2Run)
        .Method("Pirate5Run", &GenericIntroAnimation::Pirate5Run)
        .Method("OnPirateTransformed", &GenericIntroAnimation::OnPirateTransformed);
}

void GenericIntroAnimation::Awake() {
    // The handlers capture this, so their subscriptions are kept in a member; the old ones are
    // dropped first so that the list holds one set.
    _triggerSubs.clear();
    for (auto& ref : _triggers)
        if (AnimationTrigger* trigger = ref.Get())
            _triggerSubs.push_back(trigger->OnTrigger.Attach([this](int id) { OnTrigger(id); }));
    // The picture exists from load, before any trigger is reached, and takes the shape the herd
    // has at that moment.
    _zombieSprite = CreateZombiePicture(_zombie.Get());
}

// Ids other than 0 and 1 are only logged. Setting a flag twice has no further effect.
void GenericIntroAnimation::OnTrigger(int id) {
    Debug::Log("Trigger:" + std::to_string(id));
    if (id == START_TRIGGER)
        _startAnimation = true;
    else if (id == TELL_GAME_TRIGGER)
        _letGameKnow = true;
}

// A flag waits until its state comes up. If triggers 1 and 0 both fire before an Update, the first
// Update starts the timeline and the second tells the game, whichever fired first.
void GenericIntroAnimation::Update() {
    switch (_state) {
        case STATE::LIMBO:
            if (_startAnimation) {
                _startAnimation = false;
                SetBool(_animator.Get(), "start", true);
                _state = STATE::STARTED;
            }
            break;
        case STATE::STARTED:
            if (_letGameKnow) {
                _letGameKnow = false;
                // Listeners run before the state changes, so one that reads State() here still
                // sees STARTED.
                _onStartCb.Invoke(this);
                _state = STATE::TOLD_GAME;
            }
            break;
        case STATE::TOLD_GAME:
        case STATE::DONE:
            break;
    }
}

void GenericIntroAnimation::SetBool(Animator* animator, const char* name, bool value) {
    if (animator) animator->SetBool(name, value);
}

void GenericIntroAnimation::SetActive(bool activate) {
    gameObject()->SetActive(activate);
}

// Walk and swim are kept exclusive: each of these pirate 1 events writes both flags, so it works
// from whatever pose came before.
void GenericIntroAnimation::Pirate1Swim() {
    Debug::Log("Swim");
    SetBool(_doomedPirate.Get(), "walk", false);
    SetBool(_doomedPirate.Get(), "swim", true);
}

void GenericIntroAnimation::Pirate1Walk() {
    SetBool(_doomedPirate.Get(), "walk", true);
    SetBool(_doomedPirate.Get(), "swim", false);
}

void GenericIntroAnimation::Priate1Stop() {
    SetBool(_doomedPirate.Get(), "walk", false);
    SetBool(_doomedPirate.Get(), "swim", false);
}

// The animator is looked up on each call instead of being cached. Without a picture the event does
// nothing.
void GenericIntroAnimation::StopZombieFromWalking() {
    if (GameObject* picture = _zombieSprite.Get())
        if (auto* animator = picture->GetComponentInChildren<SpriteAnimator>(true)) animator->Play(0);
}

void GenericIntroAnimation::Pirate2Run() {
    SetBool(_pirate2.Get(), "walk", true);
}

void GenericIntroAnimation::Pirate5Run() {
    SetBool(_pirate5.Get(), "walk", true);
}

// This event is what returns control to the controller; Done is empty in this scene.
void GenericIntroAnimation::OnPirateTransformed() {
    _onDoneCb.Invoke(this);
}
