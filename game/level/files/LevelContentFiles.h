#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Result.h"
#include "game/level/files/DifficultyTable.h"
#include "game/level/files/HazardSet.h"
#include "game/level/files/Level.h"
#include "game/level/files/TileMap.h"

// Whole-file readers and writers for the level, hazard-set, difficulty and tile files.
// Reading checks everything (counts against the bytes left, truncation, trailing bytes) and
// never throws; the error names the file and the byte offset. A file that reads back is
// written again byte for byte.
class LevelContentFiles {
public:
    using Levels = std::optional<std::vector<Level>>;
    using HazardSets = std::optional<std::vector<HazardSet>>;

    // A count of 0 gives an absent array.
    static engine::Result<Levels> ReadLevels(std::span<const std::uint8_t> bytes,
                                             const std::string& fileName = "levels");
    static std::vector<std::uint8_t> WriteLevels(const Levels& levels);

    static engine::Result<HazardSets> ReadHazardSets(std::span<const std::uint8_t> bytes,
                                                     const std::string& fileName = "hazardsets");
    static std::vector<std::uint8_t> WriteHazardSets(const HazardSets& sets);

    // DifficultyDuration is absent when the file holds no durations; DifficultyLevels is the count.
    static engine::Result<DifficultyTable> ReadDifficulty(std::span<const std::uint8_t> bytes,
                                                          const std::string& fileName = "difficulty");
    static std::vector<std::uint8_t> WriteDifficulty(const DifficultyTable& table);

    static engine::Result<TileMap> ReadTiles(std::span<const std::uint8_t> bytes,
                                             const std::string& fileName);
    // Fails, naming the file, when the map cannot be stored as it is.
    static engine::Result<std::vector<std::uint8_t>> WriteTiles(const TileMap& map,
                                                                const std::string& fileName);
};
