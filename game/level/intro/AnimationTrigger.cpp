/*
 * Passes every 2D trigger entry on as a callback carrying this sensor's id.
 */
#include "game/level/intro/AnimationTrigger.h"

#include "engine/core/Registry.h"

HT_COMPONENT(AnimationTrigger) {
    t.Field("TriggerID", &AnimationTrigger::TriggerID);
}

void AnimationTrigger::OnTriggerEnter2D(engine::Collider2D*) {
    OnTrigger.Invoke(TriggerID);
}
