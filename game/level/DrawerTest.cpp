/*
 * Registers DrawerTest as a component; the empty body lists no fields.
 */
#include "game/level/DrawerTest.h"

#include "engine/Registry.h"

HT_COMPONENT(DrawerTest) {}
