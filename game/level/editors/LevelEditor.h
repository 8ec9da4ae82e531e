#pragma once
// Tool-scene editor of the level file: holds the records in memory, loads and saves them, and
// at start launches the level scene on a chosen level.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"
#include "game/level/files/Level.h"

class LevelEditor : public engine::Component {
    HT_REFLECT(LevelEditor);

public:
    static inline const std::string _filePath = "/Resources/levels.bytes";

    // Writes the records below the data folder; false (logged) when that fails.
    bool Save();
    void Load();
    void Start() override;

    std::optional<std::vector<Level>>& Records() { return _level; }
    static std::string SavePath();

private:
    int _levelToLoad = 0;
    std::optional<std::vector<Level>> _level;
};
