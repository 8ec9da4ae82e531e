/*
 * Moves the duration list between the difficulty file and memory, recomputing DifficultyLevels
 * from the list's size in both directions.
 */
#include "game/level/files/DifficultyTable.h"

#include "game/level/files/LittleEndianReader.h"
#include "game/level/files/LittleEndianWriter.h"

bool DifficultyTable::Load(LittleEndianReader& reader) {
    // Read into a local, so a failed read leaves both fields as they were.
    std::optional<std::vector<float>> durations;
    if (!reader.ReadFloatArray(durations, "DifficultyDuration")) return false;
    DifficultyLevels = durations ? std::int32_t(durations->size()) : 0;
    if (durations) DifficultyDuration = std::move(durations);
    return true;
}

void DifficultyTable::Save(LittleEndianWriter& writer) {
    DifficultyLevels = DifficultyDuration ? std::int32_t(DifficultyDuration->size()) : 0;
    writer.WriteFloatArray(DifficultyDuration);
}
