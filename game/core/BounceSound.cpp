/*
 * Registers a component class that adds no fields or methods.
 */
#include "game/core/BounceSound.h"

#include "engine/core/Registry.h"

HT_COMPONENT(BounceSound) {}
