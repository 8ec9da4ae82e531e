/*
 * Registers the marker component, with no fields to set.
 */
#include "game/level/world/LevelConstants.h"

#include "engine/core/Registry.h"

HT_COMPONENT(LevelConstants) {}
