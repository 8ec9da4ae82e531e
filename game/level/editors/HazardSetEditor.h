/*
 * Keeps the sets in memory between Load and Save; the optional is empty until something fills it.
 */
#pragma once
// Tool-scene editor of the hazard-set file.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "game/level/files/HazardSet.h"

class HazardSetEditor : public engine::Component {
public:
    // Joined directly to the data folder, hence the leading slash.
    static inline const std::string _filePath = "/Resources/hazardsets.bytes";
    std::optional<std::vector<HazardSet>> HazardSets;

    bool Save();
    void Load();
    static std::string SavePath();
};
