/*
 * Turns hazard numbers into names, template paths and loaded prefabs, and draws random hazards
 * from the loaded sets. The number is the index into both constant tables and into _templates.
 * Initialize must run before GetHazard can return a template, since it fills _templates;
 * GetRandomHazard needs only a Load that found sets. Both stores are process-wide and stay until
 * replaced or cleared by ResetStatics.
 */
#include "game/level/files/Hazards.h"

#include <array>
#include <string>

#include "engine/content/Resources.h"
#include "engine/core/Asset.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Prefab.h"
#include "game/level/files/HazardSet.h"
#include "game/level/files/LevelContentFiles.h"

namespace {

// Follows the HAZARD values, not the digits in the names: index 12 is OUTRO_1 and HAZARD_12 is at
// 15. A missing last entry would still compile and leave an empty name.
constexpr std::array<std::string_view, Hazards::TemplateCount> kNames = {
    "HAZARD_0", "HAZARD_1",  "HAZARD_2",  "HAZARD_3",  "HAZARD_4",  "HAZARD_5", "HAZARD_6",
    "HAZARD_7", "HAZARD_8",  "HAZARD_9",  "HAZARD_10", "HAZARD_11", "OUTRO_1",  "INTRO_1",
    "INTRO_2",  "HAZARD_12", "HAZARD_13", "HAZARD_14", "HAZARD_15",
};

// Must stay in step with kNames, index by index.
constexpr std::array<std::string_view, Hazards::TemplateCount> kTemplateStrings = {
    "Prefabs/Hollowtide/LevelTiles/Hazard0",         "Prefabs/Hollowtide/LevelTiles/Hazard1",
    "Prefabs/Hollowtide/LevelTiles/Hazard2",         "Prefabs/Hollowtide/LevelTiles/Hazard3",
    "Prefabs/Hollowtide/LevelTiles/Hazard4",         "Prefabs/Hollowtide/LevelTiles/Hazard5",
    "Prefabs/Hollowtide/LevelTiles/Hazard6",         "Prefabs/Hollowtide/LevelTiles/Hazard7",
    "Prefabs/Hollowtide/LevelTiles/Hazard8",         "Prefabs/Hollowtide/LevelTiles/Hazard9",
    "Prefabs/Hollowtide/LevelTiles/Hazard10",        "Prefabs/Hollowtide/LevelTiles/Hazard11",
    "Prefabs/Hollowtide/LevelTiles/OutroAnimation1", "Prefabs/Hollowtide/LevelTiles/IntroAnimation1",
    "Prefabs/Hollowtide/LevelTiles/IntroAnimation2", "Prefabs/Hollowtide/LevelTiles/Hazard12",
    "Prefabs/Hollowtide/LevelTiles/Hazard13",        "Prefabs/Hollowtide/LevelTiles/Hazard14",
    "Prefabs/Hollowtide/LevelTiles/Hazard15",
};

// One slot per catalog path, filled by Initialize; a slot stays empty when its path did not
// load as a template.
std::vector<std::shared_ptr<engine::Prefab>> _templates;
// From the hazard-set file; absent until one with sets has been read.
std::optional<std::vector<HazardSet>> _sets;

// Lets the engine's reset give every test a process that has loaded no hazards yet.
engine::ResetHook g_hazardsReset(&Hazards::ResetStatics);

}  // namespace

std::string_view Hazards::Name(HAZARD hazard) {
    // Tested first because -1 is outside the catalog and would otherwise come back nameless.
    if (hazard == HAZARD_NONE) return "HAZARD_NONE";
    if (!InCatalog(hazard)) return {};
    return kNames[std::size_t(hazard)];
}

// Inverse of Name: "HAZARD_12" gives 15. The match is exact, including case.
std::optional<Hazards::HAZARD> Hazards::FromName(std::string_view name) {
    if (name == "HAZARD_NONE") return HAZARD_NONE;
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return HAZARD(i);
    return std::nullopt;
}

std::string_view Hazards::TemplatePath(HAZARD hazard) {
    if (!InCatalog(hazard)) return {};
    return kTemplateStrings[std::size_t(hazard)];
}

void Hazards::Initialize() {
    Load();
    // Drops earlier templates and sizes the list to the catalog, so each index is valid before
    // loading starts.
    _templates.assign(TemplateCount, nullptr);
    for (int i = 0; i < TemplateCount; ++i)
        _templates[std::size_t(i)] =
            engine::Resources::Load<engine::Prefab>(std::string(kTemplateStrings[std::size_t(i)]));
}

void Hazards::Load() {
    auto asset = engine::Resources::TryLoad<engine::TextAsset>("hazardsets");
    if (!asset) {
        engine::Debug::LogError("hazard sets not loaded, keeping the previous ones: " + asset.error);
        return;
    }
    auto sets = LevelContentFiles::ReadHazardSets(asset.value->bytes(), "hazardsets");
    if (!sets) {
        engine::Debug::LogError("hazard sets not loaded, keeping the previous ones: " + sets.error);
        return;
    }
    // Replaces the sets as a whole; a file with a count of 0 keeps the old ones without a log
    // line.
    if (sets.value) _sets = std::move(sets.value);
}

std::shared_ptr<engine::Prefab> Hazards::GetHazard(HAZARD hazard) {
    // Compares with the list's real size, not TemplateCount: before Initialize the list is empty
    // and every value gives null.
    if (hazard < 0 || std::size_t(hazard) >= _templates.size()) return nullptr;
    return _templates[std::size_t(hazard)];
}

Hazards::HAZARD Hazards::GetRandomHazard(int set, int difficulty) {
    // With three sets loaded, 0 to 2 pass and 3 is refused. The sign test comes before the cast,
    // which would turn -1 into a huge index.
    if (!_sets || set < 0 || std::size_t(set) >= _sets->size()) {
        engine::Debug::LogWarning("hazard set " + std::to_string(set) + " does not exist (" +
                                  std::to_string(_sets ? _sets->size() : 0) + " loaded); no hazard placed");
        return HAZARD_NONE;
    }
    return (*_sets)[std::size_t(set)].GetRandomHazard(difficulty);
}

// Refers to the live store, so a later Load or ResetStatics changes what the caller sees.
const std::optional<std::vector<HazardSet>>& Hazards::Sets() {
    return _sets;
}

void Hazards::ResetStatics() {
    _templates.clear();
    _sets.reset();
}
