/*
 * Registers DifficultyEditor as a component; the empty body lists no fields.
 */
#include "game/level/editors/DifficultyEditor.h"

#include "engine/core/Registry.h"

HT_COMPONENT(DifficultyEditor) {}
