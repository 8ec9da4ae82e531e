#pragma once
// Shows the difficulty table for editing in a tool scene; it has no behaviour of its own (the
// table is read and written by Difficulty::Load and Difficulty::Save).
#include "engine/core/GameObject.h"
#include "game/level/files/DifficultyTable.h"

class DifficultyEditor : public engine::Component {
public:
    DifficultyTable _difficulty;
};
