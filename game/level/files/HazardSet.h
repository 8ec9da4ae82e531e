#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "game/level/files/HazardSpawnChance.h"
#include "game/level/files/Hazards.h"

class LittleEndianReader;
class LittleEndianWriter;

// A weighted choice of one hazard per difficulty index; level parts name a set by its
// position in the hazard-set file.
class HazardSet {
public:
    // Entry count.
    static constexpr std::size_t MinRecordBytes = 4;

    HazardSet() = default;
    explicit HazardSet(std::optional<std::vector<HazardSpawnChance>> hazard) : Hazard(std::move(hazard)) {}

    // Absent when the set is empty.
    std::optional<std::vector<HazardSpawnChance>> Hazard;

    // One hazard for a level part, drawn with the engine's shared random generator.
    Hazards::HAZARD GetRandomHazard(int difficulty) const;
    // The weighted walk for a given draw r in [0, 1]: entries in file order, skipping those
    // without a weight at this difficulty (or a weight of 0); the first whose running sum
    // reaches r (r <= sum) wins. Weights are not normalised: what is left yields HAZARD_NONE.
    Hazards::HAZARD PickHazard(int difficulty, float r) const;

    void Save(LittleEndianWriter& writer) const;
    bool Load(LittleEndianReader& reader);

    bool operator==(const HazardSet&) const = default;
};
