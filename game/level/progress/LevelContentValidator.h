#pragma once

#include <string>
#include <vector>

// The level content as the game loads it ("levels", "hazardsets", "difficulty" and every tile
// file under "TileSet/"), read and checked together: background indices against the picture
// lists of the worlds in the scenes, and the templates the world places (hazards the content
// names, background templates) for an EnvironmentObject on their root. Registered with the
// content check, so `--check-content` reports broken level content next to every other problem.
class LevelContentValidator {
public:
    // One line per problem; empty when the content is sound.
    static std::vector<std::string> CheckLoadedContent();
};
