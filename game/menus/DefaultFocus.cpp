/*
 * Registers the marker component, which has no fields or methods to reflect.
 */
#include "game/menus/DefaultFocus.h"

#include "engine/core/Registry.h"

HT_COMPONENT(DefaultFocus) {}
