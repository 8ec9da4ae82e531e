/*
 * Stores a hazard set as a count followed by its entries, and draws one hazard from it by weight.
 * GetRandomHazard supplies the random number and PickHazard does the walk, so a given number
 * yields a repeatable choice.
 */
#include "game/level/files/HazardSet.h"

#include "engine/core/Random.h"
#include "game/level/files/LittleEndianReader.h"
#include "game/level/files/LittleEndianWriter.h"

void HazardSet::Save(LittleEndianWriter& writer) const {
    if (!Hazard) {
        writer.WriteInt32(0);
        return;
    }
    writer.WriteCount(Hazard->size());
    for (const auto& entry : *Hazard) entry.Save(writer);
}

bool HazardSet::Load(LittleEndianReader& reader) {
    std::int32_t count = 0;
    if (!reader.ReadCount(count, HazardSpawnChance::MinRecordBytes, "Hazard count")) return false;
    // Cleared once the count is read; if an entry then fails to load, the set stays absent instead
    // of half filled.
    Hazard.reset();
    if (count == 0) return true;
    std::vector<HazardSpawnChance> entries(static_cast<std::size_t>(count));
    for (std::int32_t i = 0; i < count; ++i) {
        LittleEndianReader::Scope scope(reader, "Hazard", i);
        if (!entries[std::size_t(i)].Load(reader)) return false;
    }
    Hazard = std::move(entries);
    return true;
}

Hazards::HAZARD HazardSet::GetRandomHazard(int difficulty) const {
    // Drawn before anything else, so every call advances the generator the same way.
    float r = engine::Random::value();
    return PickHazard(difficulty, r);
}

Hazards::HAZARD HazardSet::PickHazard(int difficulty, float r) const {
    if (!Hazard) return Hazards::HAZARD_NONE;
    float sum = 0.0f;
    for (const auto& entry : *Hazard) {
        if (!entry.SpawnChance || entry.SpawnChance->empty()) continue;
        // A weight list too short for this difficulty counts as no weight, rather than being read past.
        if (difficulty < 0 || std::size_t(difficulty) >= entry.SpawnChance->size()) continue;
        float w = (*entry.SpawnChance)[std::size_t(difficulty)];
        // Without this skip, r = 0 would pick a zero-weight entry, since 0 <= 0 holds.
        if (w == 0.0f) continue;
        // With weights 0.2 and 0.5, r = 0.6 passes the first entry and takes the second at sum
        // 0.7; r = 0.9 falls through to HAZARD_NONE.
        sum += w;
        if (r <= sum) return entry.Hazard;
    }
    return Hazards::HAZARD_NONE;
}
