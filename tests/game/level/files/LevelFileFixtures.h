/*
 * Provides small fixed records for tests of the level files, and a builder for raw bytes. Each
 * sample function returns a new value, so a test can change its copy without affecting another.
 * The byte builder appends in the order of the calls and returns itself, so that calls can be
 * chained.
 */
#pragma once

#include <bit>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <vector>

#include "game/level/files/DifficultyTable.h"
#include "game/level/files/HazardSet.h"
#include "game/level/files/Level.h"
#include "game/level/files/TileMap.h"

// Small records that touch every field and both forms of every array (absent and present).
namespace fixtures {

inline std::vector<Level> SampleLevels() {
    Level a(14);
    a.DifficultyLevelStart = 2;
    a.DifficultyLevelFinal = 4;
    LevelSequence intro;
    intro.Mode = LevelSequence::PREDEFINED;
    intro.Duration = -1.0f;
    intro.PredefinedParts() = std::vector<SequencePart>{SequencePart(0, Hazards::INTRO_2), SequencePart(3)};
    LevelSequence middle;
    middle.Mode = LevelSequence::RANDOM;
    middle.Duration = 12.5f;
    middle.RandomParts() = std::vector<LevelPart>{LevelPart(std::vector<float>{0.25f, 0.5f, 1.0f}, 1, 0),
                                                  LevelPart(std::nullopt, 2, 1)};
    LevelSequence outro;
    outro.Mode = LevelSequence::PREDEFINED;
    outro.PredefinedParts() = std::vector<SequencePart>{SequencePart(2, Hazards::OUTRO_1)};
    // Filled although the mode is PREDEFINED: both arrays have to be kept whatever the mode says.
    outro.RandomParts() = std::vector<LevelPart>{LevelPart(std::vector<float>{0.0f}, 0, 0)};
    a.Sequences = std::vector<LevelSequence>{intro, middle, outro};

    Level b;  // no sequences at all, defaults elsewhere
    return {a, b};
}

inline std::vector<HazardSet> SampleHazardSets() {
    HazardSet a(std::vector<HazardSpawnChance>{
        HazardSpawnChance(Hazards::HAZARD_3, std::vector<float>{0.25f, 0.0f}),
        HazardSpawnChance(Hazards::HAZARD_NONE, std::nullopt),  // empty weight copy
        HazardSpawnChance(Hazards::HAZARD_12, std::vector<float>{1.0f}),
    });
    // back() is the HAZARD_12 entry, so its weight of 1.0 is dropped again.
    a.Hazard->back().SpawnChance.reset();  // and an absent one
    HazardSet empty;
    return {a, empty};
}

inline DifficultyTable SampleDifficulty() {
    DifficultyTable t;
    t.DifficultyDuration = std::vector<float>{30.0f, 45.5f, 90.0f};
    return t;
}

inline TileMap SampleTiles() {
    TileMap m;
    m.Width = 3;
    m.Height = 2;
    // Width times height, 3 x 2, gives the six cells; 0 and 255 are the ends of the byte range.
    m.TileIndexes = {0, 1, 255, 7, 255, 2};
    return m;
}

// Little-endian bytes, to spell files out by hand.
class Bytes {
public:
    Bytes& I(std::int32_t v) {
        // Shifting the unsigned form gives plain bit patterns for negative numbers too: I(258)
        // appends 2, 1, 0, 0 and I(-2) appends 254, 255, 255, 255.
        auto u = std::bit_cast<std::uint32_t>(v);
        for (int i = 0; i < 4; ++i) _b.push_back(std::uint8_t(u >> (8 * i)));
        return *this;
    }
    Bytes& F(float v) { return I(std::bit_cast<std::int32_t>(v)); }
    Bytes& B(std::initializer_list<std::uint8_t> v) {
        _b.insert(_b.end(), v);
        return *this;
    }
    std::vector<std::uint8_t> Get() const { return _b; }

private:
    std::vector<std::uint8_t> _b;
};

}  // namespace fixtures
