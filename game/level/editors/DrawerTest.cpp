#include "game/level/editors/DrawerTest.h"

#include "engine/content/Registry.h"

HT_COMPONENT(DrawerTest) {}
