#include "game/level/hazards/ScreenBoundTrigger.h"

HT_COMPONENT(ScreenBoundTrigger) {
    t.Field("ExitFirst", &ScreenBoundTrigger::ExitFirst);
}
