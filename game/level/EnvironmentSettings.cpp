/*
 * Hooks EnvironmentSettings::ResetStatics into the engine's reset during static initialisation.
 */
#include "game/level/EnvironmentSettings.h"

#include "engine/Engine.h"

static engine::ResetHook g_reset(&EnvironmentSettings::ResetStatics);
