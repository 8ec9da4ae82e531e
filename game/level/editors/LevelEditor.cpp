/*
 * Keeps the level records for editing in _level, filled by Load from the "levels" resource and
 * written by Save below the data folder. Start takes no part in that: it picks a level by number
 * and switches scene without touching the records.
 */
#include "game/level/editors/LevelEditor.h"

#include <filesystem>

#include "engine/content/Resources.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Debug.h"
#include "engine/core/Registry.h"
#include "engine/platform/Storage.h"
#include "game/level/files/LevelContentFiles.h"
#include "game/level/progress/LevelManager.h"

using namespace engine;

HT_COMPONENT(LevelEditor) {
    t.Field("_levelToLoad", &LevelEditor::_levelToLoad);
}

std::string LevelEditor::SavePath() {
    return Storage::DataFolder() + _filePath;
}

bool LevelEditor::Save() {
    std::string path = SavePath();
    std::error_code ec;
    // Needed before the first write into a new data folder; with ec a failure here does not throw.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    auto r = Storage::WriteFileAtomic(path, std::span<const uint8_t>(LevelContentFiles::WriteLevels(_level)));
    if (!r) Debug::LogError(r.error);
    return r.ok;
}

void LevelEditor::Load() {
    auto asset = Resources::TryLoad<TextAsset>("levels");
    if (!asset) {
        Debug::LogError(asset.error);
        return;
    }
    auto levels = LevelContentFiles::ReadLevels(asset.value->bytes(), "levels");
    if (!levels) {
        // A broken file leaves the records being edited as they were.
        Debug::LogError(levels.error);
        return;
    }
    size_t count = levels.value ? levels.value->size() : 0;
    Debug::Log("Levels:" + std::to_string(count));
    // Zero records count as nothing to edit, so the present ones are kept.
    if (count > 0) _level = std::move(levels.value);
}

void LevelEditor::Start() {
    // Set before the scene change so that the new scene finds the chosen level.
    LevelManager::SetLevel(_levelToLoad);
    SceneManager::LoadScene("piratebay");
}
