/*
 * Stores a random candidate as a weight array followed by two int32 values, and reads it back in
 * the same order.
 */
#include "game/level/files/LevelPart.h"

#include "game/level/files/LittleEndianReader.h"
#include "game/level/files/LittleEndianWriter.h"

LevelPart::LevelPart(const std::optional<std::vector<float>>& spawnChance, std::int32_t backgroundIndex,
                     std::int32_t hazardSet)
    : SpawnChance(spawnChance), BackgroundIndex(backgroundIndex), HazardSet(hazardSet) {}

void LevelPart::Save(LittleEndianWriter& writer) const {
    writer.WriteFloatArray(SpawnChance);
    writer.WriteInt32(BackgroundIndex);
    writer.WriteInt32(HazardSet);
}

bool LevelPart::Load(LittleEndianReader& reader) {
    // The first failed read ends the chain, so the fields after it keep the values they had.
    return reader.ReadFloatArray(SpawnChance, "SpawnChance") &&
           reader.ReadInt32(BackgroundIndex, "BackgroundIndex") && reader.ReadInt32(HazardSet, "HazardSet");
}
