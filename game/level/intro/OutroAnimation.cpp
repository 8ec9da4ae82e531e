/*
 * Starts the fleeing clip on contact, after which the clip's own events drive the pirate through
 * Run and then Swim. A missing clip or pirate is skipped.
 */
#include "game/level/intro/OutroAnimation.h"

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/core/Registry.h"

using namespace engine;

HT_COMPONENT(OutroAnimation) {
    t.Field("_pirate", &OutroAnimation::_pirate)
        .Field("_animation", &OutroAnimation::_animation)
        .Method("Run", &OutroAnimation::Run)
        .Method("Swim", &OutroAnimation::Swim);
}

void OutroAnimation::OnTriggerEnter2D(Collider2D*) {
    // Every zombie of the herd enters; the engine's Play would restart the clip for each one.
    if (Animation* animation = _animation.Get(); animation && !animation->isPlaying()) animation->Play();
}

void OutroAnimation::Run() {
    if (Animator* pirate = _pirate.Get()) pirate->SetBool("walk", true);
}

void OutroAnimation::Swim() {
    if (Animator* pirate = _pirate.Get()) {
        // Walk has to be cleared by hand, as Run left it set and both flags would otherwise be
        // true together.
        pirate->SetBool("walk", false);
        pirate->SetBool("swim", true);
    }
}
