#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

class HazardSet;

namespace engine {
class Prefab;
}

// The hazard and animation template catalog. A HAZARD value is the index of its template path;
// the level and hazard-set files store these numbers, so they must never be renumbered.
class Hazards {
public:
    enum HAZARD : std::int32_t {
        HAZARD_NONE = -1,
        HAZARD_0 = 0,
        HAZARD_1 = 1,
        HAZARD_2 = 2,
        HAZARD_3 = 3,
        HAZARD_4 = 4,
        HAZARD_5 = 5,
        HAZARD_6 = 6,
        HAZARD_7 = 7,
        HAZARD_8 = 8,
        HAZARD_9 = 9,
        HAZARD_10 = 10,
        HAZARD_11 = 11,
        // The scripted scenes sit between HAZARD_11 and HAZARD_12.
        OUTRO_1 = 12,
        INTRO_1 = 13,
        INTRO_2 = 14,
        HAZARD_12 = 15,
        HAZARD_13 = 16,
        HAZARD_14 = 17,
        HAZARD_15 = 18,
    };

    static constexpr int TemplateCount = 19;

    // "HAZARD_3", "OUTRO_1", "HAZARD_NONE"; empty for a value without a name.
    static std::string_view Name(HAZARD hazard);
    static std::optional<HAZARD> FromName(std::string_view name);
    // Resource path of the value's template; empty for HAZARD_NONE and values outside the catalog.
    static std::string_view TemplatePath(HAZARD hazard);
    static bool InCatalog(std::int32_t value) { return value >= 0 && value < TemplateCount; }

    // Reads the hazard-set file, then loads the template of every catalog path.
    static void Initialize();
    // Reads the hazard-set file ("hazardsets"). A file without sets, or one that cannot be read,
    // keeps the sets there were (the second case is logged).
    static void Load();
    // The template of a value, or null for HAZARD_NONE, values outside the catalog and templates
    // that did not load.
    static std::shared_ptr<engine::Prefab> GetHazard(HAZARD hazard);
    // Draws a hazard from a loaded set at a difficulty. A set index that names no loaded set gives
    // HAZARD_NONE (and a warning) rather than reading past the sets.
    static HAZARD GetRandomHazard(int set, int difficulty);

    // The loaded sets; absent until a file with sets has been read.
    static const std::optional<std::vector<HazardSet>>& Sets();
    // Back to the process-start state (no sets, no templates).
    static void ResetStatics();
};
