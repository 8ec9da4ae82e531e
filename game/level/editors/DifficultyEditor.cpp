#include "game/level/editors/DifficultyEditor.h"

#include "engine/content/Registry.h"

HT_COMPONENT(DifficultyEditor) {}
