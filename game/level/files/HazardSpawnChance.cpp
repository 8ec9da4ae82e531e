/*
 * Reads and writes one hazard entry as the hazard number followed by its weight array, in the same
 * order on both sides.
 */
#include "game/level/files/HazardSpawnChance.h"

#include "game/level/files/LittleEndianReader.h"
#include "game/level/files/LittleEndianWriter.h"

HazardSpawnChance::HazardSpawnChance(Hazards::HAZARD hazard,
                                     const std::optional<std::vector<float>>& spawnChance)
    : Hazard(hazard), SpawnChance(spawnChance ? *spawnChance : std::vector<float>{}) {}

void HazardSpawnChance::Save(LittleEndianWriter& writer) const {
    writer.WriteInt32(Hazard);
    writer.WriteFloatArray(SpawnChance);
}

bool HazardSpawnChance::Load(LittleEndianReader& reader) {
    std::int32_t hazard = Hazards::HAZARD_NONE;
    if (!reader.ReadInt32(hazard, "Hazard")) return false;
    // The number is taken without a range check; LevelContentCheck is what reports values outside
    // the catalog.
    Hazard = Hazards::HAZARD(hazard);
    return reader.ReadFloatArray(SpawnChance, "SpawnChance");
}
