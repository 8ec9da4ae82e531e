/*
 * Registers LevelConstants as a component; the empty body lists no fields.
 */
#include "game/level/LevelConstants.h"

#include "engine/Registry.h"

HT_COMPONENT(LevelConstants) {}
