/*
 * Registers the marker's one flag by name; it has no behaviour.
 */
#include "game/level/hazards/ScreenBoundTrigger.h"

#include "engine/core/Registry.h"

HT_COMPONENT(ScreenBoundTrigger) {
    t.Field("ExitFirst", &ScreenBoundTrigger::ExitFirst);
}
