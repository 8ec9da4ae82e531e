#pragma once

#include <cstdint>
#include <optional>
#include <vector>

class LittleEndianReader;
class LittleEndianWriter;

// The contents of the difficulty file: how long each difficulty index lasts.
class DifficultyTable {
public:
    // Number of difficulty indices as last read or written; the player sees it as "n/DifficultyLevels".
    std::int32_t DifficultyLevels = 5;
    // Seconds per difficulty index, from 0.
    std::optional<std::vector<float>> DifficultyDuration =
        std::vector<float>{60.0f, 60.0f, 60.0f, 60.0f, 60.0f};

    // DifficultyLevels takes the file's count; a count of 0 keeps the durations there were.
    bool Load(LittleEndianReader& reader);
    // Writes the durations and makes DifficultyLevels their count.
    void Save(LittleEndianWriter& writer);
};
