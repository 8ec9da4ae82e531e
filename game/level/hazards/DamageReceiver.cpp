/*
 * Registers the starting health under a name that templates can set.
 */
#include "game/level/hazards/DamageReceiver.h"

#include "engine/core/Registry.h"

HT_COMPONENT(DamageReceiver) {
    t.Field("Health", &DamageReceiver::Health);
}
