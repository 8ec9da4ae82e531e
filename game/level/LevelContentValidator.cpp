/*
 * Loads the three level files and the tile files, parses them and gathers what goes wrong as lines
 * of text. A static object hands this check to the content check before main runs, and the work is
 * done when that check calls back. Nothing stops at the first fault: each file is loaded and
 * parsed on its own, and its error joins one shared list. The parsed data is dropped at the end,
 * so only the messages leave.
 */
#include "game/level/LevelContentValidator.h"

#include <filesystem>
#include <set>

#include "engine/Asset.h"
#include "engine/ContentCheck.h"
#include "engine/Resources.h"
#include "game/level/LevelContentCheck.h"
#include "game/level/LevelContentFiles.h"

namespace {

struct Registration {
    Registration() {
        // The callback appends to the shared list, so problems from other validators stay in it.
        engine::ContentCheck::AddValidator("level content", [](std::vector<std::string>& problems) {
            auto found = LevelContentValidator::CheckLoadedContent();
            problems.insert(problems.end(), found.begin(), found.end());
        });
    }
} g_registration;

// The bytes of a required resource, or null with the problem noted.
std::shared_ptr<engine::TextAsset> Required(const std::string& path, std::vector<std::string>& problems) {
    std::string error;
    auto asset = engine::Resources::TryLoad<engine::TextAsset>(path, error);
    if (!asset) problems.push_back(error);
    return asset;
}

}  // namespace

std::vector<std::string> LevelContentValidator::CheckLoadedContent() {
    std::vector<std::string> problems;
    auto levelsAsset = Required("levels", problems);
    auto setsAsset = Required("hazardsets", problems);
    auto difficultyAsset = Required("difficulty", problems);

    // Each optional stays empty when its file could not be loaded or parsed, which later decides
    // whether the cross-check can run.
    std::optional<LevelContentFiles::Levels> levels;
    std::optional<LevelContentFiles::HazardSets> sets;
    std::optional<DifficultyTable> difficulty;
    if (levelsAsset) {
        auto r = LevelContentFiles::ReadLevels(levelsAsset->bytes(), "levels");
        if (r)
            levels = std::move(r.Value());
        else
            problems.push_back(r.Error());
    }
    if (setsAsset) {
        auto r = LevelContentFiles::ReadHazardSets(setsAsset->bytes(), "hazardsets");
        if (r)
            sets = std::move(r.Value());
        else
            problems.push_back(r.Error());
    }
    if (difficultyAsset) {
        auto r = LevelContentFiles::ReadDifficulty(difficultyAsset->bytes(), "difficulty");
        if (r)
            difficulty = std::move(r.Value());
        else
            problems.push_back(r.Error());
    }
    // The files are checked against each other only when all three parsed; with one unreadable,
    // its own error is already in the list.
    if (levels && sets && difficulty) {
        auto more = LevelContentCheck::Check(*levels, *sets, *difficulty, std::nullopt);
        problems.insert(problems.end(), more.begin(), more.end());
    }

    // Tile files, by resource path; an earlier search root shadows a later one.
    std::set<std::string> seen;
    for (const auto& root : engine::Resources::SearchRoots()) {
        std::error_code ec;
        std::filesystem::path dir = std::filesystem::path(root) / "TileSet";
        // A search root without a TileSet folder is normal and is passed over without a problem.
        if (!std::filesystem::is_directory(dir, ec)) continue;
        for (auto it = std::filesystem::directory_iterator(dir, ec);
             !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
            if (!it->is_regular_file() || it->path().extension() != ".bytes") continue;
            std::string path = "TileSet/" + it->path().stem().string();
            // The loader takes a resource path, not a root, so a name found in two roots, say
            // TileSet/a twice, would load the same file again and report its problems twice.
            if (!seen.insert(path).second) continue;
            std::string error;
            auto asset = engine::Resources::TryLoad<engine::TextAsset>(path, error);
            if (!asset) {
                problems.push_back(error);
                continue;
            }
            if (auto map = LevelContentFiles::ReadTiles(asset->bytes(), path); !map)
                problems.push_back(map.Error());
        }
    }
    return problems;
}
