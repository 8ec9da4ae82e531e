#pragma once
// Shows one level record for editing in a tool scene; no behaviour of its own.
#include "engine/GameObject.h"
#include "game/level/Level.h"

class DrawerTest : public engine::Component {
public:
    Level b;
};
