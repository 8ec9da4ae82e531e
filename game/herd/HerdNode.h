#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/herd/HerdNodePyramid.h"

namespace Kestrum::CellEngine {
class Cell;
}

// One place of the herd formation.
class HerdNode {
public:
    HerdNodePyramid Pyramid;
    // Offset from the followed zombie, set when the place's target is computed.
    engine::Vector3 Offset;
    // The zombie in this place; empty (a hole) when none or destroyed.
    engine::Ref<Kestrum::CellEngine::Cell> Zombie;

    // A zombie that is destroyed, or pending destruction, leaves a hole.
    bool HasZombie() const;
    Kestrum::CellEngine::Cell* LiveZombie() const { return HasZombie() ? Zombie.Get() : nullptr; }
    // 1 for the root, else 1 + the RightParent's depth (the LeftParent's without one).
    int Depth() const;
};
