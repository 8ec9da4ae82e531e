#include "game/level/hazards/DamageReceiver.h"

HT_COMPONENT(DamageReceiver) {
    t.Field("Health", &DamageReceiver::Health);
}
