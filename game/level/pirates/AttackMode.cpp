/*
 * Registers the weapon marker's mode names and its one field; there is no logic.
 */
#include "game/level/pirates/AttackMode.h"

#include "engine/core/Registry.h"

HT_ENUM(AttackMode::MODE, {"SWORD", AttackMode::MODE::SWORD}, {"GUN", AttackMode::MODE::GUN},
        {"NONE", AttackMode::MODE::NONE}, {"CLAW", AttackMode::MODE::CLAW});

HT_COMPONENT(AttackMode) {
    t.Field("Mode", &AttackMode::Mode);
}
