#pragma once

#include <string>
#include <vector>

// The level content as the game loads it ("levels", "hazardsets", "difficulty" and every tile
// file under "TileSet/"), read and checked together. Registered with the content check, so
// `--check-content` reports broken level content next to every other problem.
class LevelContentValidator {
public:
    // One line per problem; empty when the content is sound.
    static std::vector<std::string> CheckLoadedContent();
};
