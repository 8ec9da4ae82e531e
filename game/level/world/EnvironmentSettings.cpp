/*
 * Registers ResetStatics with the engine through a static hook object.
 */
#include "game/level/world/EnvironmentSettings.h"

#include "engine/core/Engine.h"

static engine::ResetHook g_reset(&EnvironmentSettings::ResetStatics);
