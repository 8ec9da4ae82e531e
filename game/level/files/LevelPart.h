#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

class LittleEndianReader;
class LittleEndianWriter;

// One candidate of a random sequence: its weight per difficulty index, the background it
// produces and the hazard set its hazard is drawn from.
class LevelPart {
public:
    // Weight count, background index, hazard set.
    static constexpr std::size_t MinRecordBytes = 12;

    LevelPart() = default;
    // Takes its own copy of the weights.
    LevelPart(const std::optional<std::vector<float>>& spawnChance, std::int32_t backgroundIndex,
              std::int32_t hazardSet);

    std::optional<std::vector<float>> SpawnChance;
    std::int32_t BackgroundIndex = 0;
    std::int32_t HazardSet = 0;

    void Save(LittleEndianWriter& writer) const;
    bool Load(LittleEndianReader& reader);

    bool operator==(const LevelPart&) const = default;
};
