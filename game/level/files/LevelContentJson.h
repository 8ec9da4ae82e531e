#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Result.h"
#include "game/level/files/LevelContentFiles.h"

// Readable JSON form of the level, hazard-set, difficulty and tile files, as the level tool
// edits them. Field names are the records'; enumerations are written by name (a value without
// a name as its number); an absent array is null. Floats keep every bit (non-finite ones are
// strings such as "NaN" or "Infinity"), so JSON made from a file encodes back to the same bytes.
// Unknown fields are errors; a missing field takes the record's default.
class LevelContentJson {
public:
    static std::string LevelsToJson(const LevelContentFiles::Levels& levels);
    static engine::Result<LevelContentFiles::Levels> LevelsFromJson(std::string_view text,
                                                                    const std::string& fileName);

    static std::string HazardSetsToJson(const LevelContentFiles::HazardSets& sets);
    static engine::Result<LevelContentFiles::HazardSets> HazardSetsFromJson(std::string_view text,
                                                                            const std::string& fileName);

    static std::string DifficultyToJson(const DifficultyTable& table);
    static engine::Result<DifficultyTable> DifficultyFromJson(std::string_view text,
                                                              const std::string& fileName);

    static std::string TilesToJson(const TileMap& map);
    static engine::Result<TileMap> TilesFromJson(std::string_view text, const std::string& fileName);

    // What a world in a scene or template document offers the level content: the length of its
    // Backgrounds list and the paths of its BackgroundTemplates (empty where there is none).
    struct WorldBackgrounds {
        std::size_t Pictures = 0;
        std::vector<std::string> Templates;
    };
    // Every BackgroundScroller with a Backgrounds list in the document, written as a component
    // ({"type": "BackgroundScroller", ...}) or as an override ({"BackgroundScroller": {...}}).
    // A document that is not JSON holds none (the scene check reports it).
    static std::vector<WorldBackgrounds> FindWorldBackgrounds(std::string_view text);
};
