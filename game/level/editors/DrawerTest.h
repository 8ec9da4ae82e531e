#pragma once
// Shows one level record for editing in a tool scene; no behaviour of its own.
#include "engine/core/GameObject.h"
#include "game/level/files/Level.h"

class DrawerTest : public engine::Component {
public:
    Level b;
};
