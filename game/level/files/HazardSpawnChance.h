#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "game/level/files/Hazards.h"

class LittleEndianReader;
class LittleEndianWriter;

// One entry of a hazard set: the hazard it yields and its weight per difficulty index.
class HazardSpawnChance {
public:
    // Hazard and weight count.
    static constexpr std::size_t MinRecordBytes = 8;

    HazardSpawnChance() = default;
    // Copies the weights; absent weights give an empty copy.
    HazardSpawnChance(Hazards::HAZARD hazard, const std::optional<std::vector<float>>& spawnChance);

    Hazards::HAZARD Hazard = Hazards::HAZARD_NONE;
    std::optional<std::vector<float>> SpawnChance;

    void Save(LittleEndianWriter& writer) const;
    bool Load(LittleEndianReader& reader);

    bool operator==(const HazardSpawnChance&) const = default;
};
