/*
 * Registers DrawerTest as a component; the empty body lists no fields.
 */
#include "game/level/editors/DrawerTest.h"

#include "engine/core/Registry.h"

HT_COMPONENT(DrawerTest) {}
