/*
 * Checks the loaded level content as a whole and returns every problem found as text instead of
 * stopping at the first. The level, hazard set and difficulty files are read and parsed first,
 * then compared with each other and with the worlds found in scenes and templates. After that come
 * the hazard and background templates, and last the tile files. A file that fails is reported once
 * and the checks depending on it are skipped or relaxed.
 */
#include "game/level/progress/LevelContentValidator.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "engine/content/ContentCheck.h"
#include "engine/content/Resources.h"
#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "game/level/files/Hazards.h"
#include "game/level/files/LevelContentCheck.h"
#include "game/level/files/LevelContentFiles.h"
#include "game/level/files/LevelContentJson.h"
#include "game/level/world/EnvironmentObject.h"

namespace {

// The constructor runs during static initialisation through g_registration, which exists only for
// that effect. The callback appends, leaving problems already in the list in place.
struct Registration {
    Registration() {
        engine::ContentCheck::AddValidator("level content", [](std::vector<std::string>& problems) {
            auto found = LevelContentValidator::CheckLoadedContent();
            problems.insert(problems.end(), found.begin(), found.end());
        });
    }
} g_registration;

// The bytes of a required resource, or null with the problem noted.
std::shared_ptr<engine::TextAsset> Required(const std::string& path, std::vector<std::string>& problems) {
    auto asset = engine::Resources::TryLoad<engine::TextAsset>(path);
    if (!asset) problems.push_back(asset.error);
    return asset.value;
}

// The length test must come first: for "a.json" against ".scene.json" the unsigned subtraction 6 -
// 11 would wrap around to a huge offset.
bool EndsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// The worlds of every scene and template under the search roots (an earlier root shadows a later one).
std::vector<LevelContentJson::WorldBackgrounds> FindWorlds() {
    std::vector<LevelContentJson::WorldBackgrounds> worlds;
    // Holds paths relative to their root, so the same scene under two roots counts once, from the
    // earlier root.
    std::set<std::string> seen;
    for (const auto& root : engine::Resources::SearchRoots()) {
        std::error_code ec;
        if (!std::filesystem::is_directory(root, ec)) continue;
        // Errors go into ec instead of being thrown. An error while advancing ends the walk of
        // this root only; the next root starts with a fresh ec.
        for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
             !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            // Kept apart from ec so that one unreadable entry is skipped without ending the loop.
            std::error_code fe;
            if (!it->is_regular_file(fe)) continue;
            std::string rel = std::filesystem::relative(it->path(), root, fe).generic_string();
            // The suffix test runs before the insert, so seen collects only scenes and templates.
            // The path is marked before the file is read, which means an unreadable copy still
            // hides a later root's copy.
            if (!(EndsWith(rel, ".scene.json") || EndsWith(rel, ".prefab.json")) || !seen.insert(rel).second)
                continue;
            auto text = engine::Resources::ReadFile(it->path().string());
            if (!text) continue;
            auto found = LevelContentJson::FindWorldBackgrounds(text.value);
            worlds.insert(worlds.end(), found.begin(), found.end());
        }
    }
    return worlds;
}

// The hazards the level content can place: the parts of predefined sequences and every hazard-set entry.
std::set<Hazards::HAZARD> PlacedHazards(const LevelContentFiles::Levels& levels,
                                        const LevelContentFiles::HazardSets& sets) {
    // Absent lists contribute nothing. Hazard sets count in full, whether or not a level refers to
    // them, while parts of sequences in other modes are ignored.
    std::set<Hazards::HAZARD> used;
    if (levels)
        for (const auto& level : *levels)
            if (level.Sequences)
                for (const auto& seq : *level.Sequences)
                    if (seq.Mode == LevelSequence::PREDEFINED && seq.PredefinedParts())
                        for (const auto& part : *seq.PredefinedParts()) used.insert(part.Hazard);
    if (sets)
        for (const auto& set : *sets)
            if (set.Hazard)
                for (const auto& entry : *set.Hazard) used.insert(entry.Hazard);
    return used;
}

// A template the world places must carry an EnvironmentObject on its root, or nothing would move
// or remove it. A template file that does not load is reported by the template check itself.
void CheckPlacedTemplate(const std::string& path, const std::string& what, bool required,
                         std::vector<std::string>& problems) {
    // Looking for the file first separates a missing template, which matters only when required,
    // from one that exists but does not load.
    if (!engine::Resources::FindFile(path, ".prefab.json")) {
        if (required) problems.push_back(path + ": " + what + ", but there is no such template");
        return;
    }
    auto prefab = engine::Resources::TryLoad<engine::Prefab>(path);
    if (!prefab || !prefab.value->root()) return;
    if (!prefab.value->root()->GetComponent<EnvironmentObject>())
        problems.push_back(path + ": " + what + ", but its root has no EnvironmentObject");
}

}  // namespace

std::vector<std::string> LevelContentValidator::CheckLoadedContent() {
    std::vector<std::string> problems;
    auto levelsAsset = Required("levels", problems);
    auto setsAsset = Required("hazardsets", problems);
    auto difficultyAsset = Required("difficulty", problems);

    // Each stays empty unless its file was both found and parsed, and the later steps test for
    // that.
    std::optional<LevelContentFiles::Levels> levels;
    std::optional<LevelContentFiles::HazardSets> sets;
    std::optional<DifficultyTable> difficulty;
    if (levelsAsset) {
        auto r = LevelContentFiles::ReadLevels(levelsAsset->bytes(), "levels");
        if (r)
            levels = std::move(r.value);
        else
            problems.push_back(r.error);
    }
    if (setsAsset) {
        auto r = LevelContentFiles::ReadHazardSets(setsAsset->bytes(), "hazardsets");
        if (r)
            sets = std::move(r.value);
        else
            problems.push_back(r.error);
    }
    if (difficultyAsset) {
        auto r = LevelContentFiles::ReadDifficulty(difficultyAsset->bytes(), "difficulty");
        if (r)
            difficulty = std::move(r.value);
        else
            problems.push_back(r.error);
    }
    // Background indices are checked against the smallest picture list of any world in the content.
    std::optional<int> pictures;
    std::set<std::string> backgroundTemplates;
    for (const auto& world : FindWorlds()) {
        // Worlds with 5, 3 and 8 pictures give 3, so an index that passes is valid in whichever
        // world shows the level. Without any world the limit stays empty.
        pictures = pictures ? std::min(*pictures, int(world.Pictures)) : int(world.Pictures);
        for (const auto& t : world.Templates)
            if (!t.empty()) backgroundTemplates.insert(t);
    }
    // The cross-check needs all three files; whichever is absent has already put its own problem
    // in the list.
    if (levels && sets && difficulty) {
        auto more = LevelContentCheck::Check(*levels, *sets, *difficulty, pictures);
        problems.insert(problems.end(), more.begin(), more.end());
    }

    // If either file is unavailable the set is empty, so no hazard counts as placed and missing
    // templates go unreported. Templates that do exist are still checked for their root component.
    const std::set<Hazards::HAZARD> placed =
        levels && sets ? PlacedHazards(*levels, *sets) : std::set<Hazards::HAZARD>{};
    // Covers every hazard index below TemplateCount, not just the placed ones. Being placed
    // changes the wording and makes a missing file a problem.
    for (int i = 0; i < Hazards::TemplateCount; ++i) {
        const auto h = Hazards::HAZARD(i);
        const bool used = placed.count(h) > 0;
        CheckPlacedTemplate(std::string(Hazards::TemplatePath(h)),
                            std::string(Hazards::Name(h)) +
                                (used ? " is placed by the level content" : " is a hazard template"),
                            used, problems);
    }
    // The set has removed duplicates and empty names, so each template is checked once. A missing
    // one is not reported here.
    for (const auto& t : backgroundTemplates)
        CheckPlacedTemplate(t, "a world places it as a background template", false, problems);

    // Tile files, by resource path; an earlier search root shadows a later one.
    std::set<std::string> seen;
    for (const auto& root : engine::Resources::SearchRoots()) {
        std::error_code ec;
        std::filesystem::path dir = std::filesystem::path(root) / "TileSet";
        if (!std::filesystem::is_directory(dir, ec)) continue;
        // Not recursive: only files directly inside TileSet are checked.
        for (auto it = std::filesystem::directory_iterator(dir, ec);
             !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
            std::error_code entryError;  // a broken entry (a symlink loop) is skipped, not fatal
            if (!it->is_regular_file(entryError) || it->path().extension() != ".bytes") continue;
            // The resource path drops the extension, so a file "a.bytes" becomes "TileSet/a".
            std::string path = "TileSet/" + it->path().stem().string();
            if (!seen.insert(path).second) continue;
            // Loaded by resource path rather than from the entry found, so the check goes through
            // the resource lookup.
            auto asset = engine::Resources::TryLoad<engine::TextAsset>(path);
            if (!asset) {
                problems.push_back(asset.error);
                continue;
            }
            // The tiles are parsed only to learn whether they can be read; the map itself is
            // thrown away.
            if (auto map = LevelContentFiles::ReadTiles(asset.value->bytes(), path); !map)
                problems.push_back(map.error);
        }
    }
    return problems;
}
