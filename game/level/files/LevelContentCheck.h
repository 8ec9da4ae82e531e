#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/level/files/DifficultyTable.h"
#include "game/level/files/HazardSet.h"
#include "game/level/files/Level.h"

// Checks the rules the level content must keep that nothing checks during play: a broken rule
// here is a crash or a level that never ends. Returns one readable line per problem, empty when
// the content is sound.
class LevelContentCheck {
public:
    // backgroundCount: number of pictures in the world's background list; when unknown, background
    // indices are only checked for being non-negative.
    static std::vector<std::string> Check(const std::optional<std::vector<Level>>& levels,
                                          const std::optional<std::vector<HazardSet>>& hazardSets,
                                          const DifficultyTable& difficulty,
                                          std::optional<int> backgroundCount);
};
