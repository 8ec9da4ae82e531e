/*
 * Registers DifficultyEditor as a component; the empty body lists no fields.
 */
#include "game/level/DifficultyEditor.h"

#include "engine/Registry.h"

HT_COMPONENT(DifficultyEditor) {}
