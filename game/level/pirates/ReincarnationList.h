#pragma once
// Which zombie shape a caught victim becomes. Row 0 is what the herd uses; every entry not in
// the table is CIRCLE. Creating a list rebuilds the table.
#include <array>

#include "game/cellengine/CellShapeList.h"

class ReincarnationList {
public:
    using SHAPE = Kestrum::CellEngine::CellShapeList::SHAPE;
    static constexpr int SETS = 2;
    static constexpr int TOTAL_SHAPES = 64;

    // [row][victim shape].
    static inline std::array<std::array<SHAPE, TOTAL_SHAPES>, SETS> ReincarnatedShape{};

    ReincarnationList();

    // Row 0 entry for a victim shape; CIRCLE for a value outside the table.
    static SHAPE For(SHAPE victim);
};
