#include "game/level/world/LevelConstants.h"

#include "engine/content/Registry.h"

HT_COMPONENT(LevelConstants) {}
