/*
 * Loads the hazard sets from the "hazardsets" resource into HazardSets for editing and writes them
 * back below the data folder, logging failures and keeping the sets in memory when a read fails.
 */
#include "game/level/editors/HazardSetEditor.h"

#include <filesystem>

#include "engine/content/Resources.h"
#include "engine/core/Debug.h"
#include "engine/core/Registry.h"
#include "engine/platform/Storage.h"
#include "game/level/files/LevelContentFiles.h"

using namespace engine;

HT_COMPONENT(HazardSetEditor) {}

std::string HazardSetEditor::SavePath() {
    return Storage::DataFolder() + _filePath;
}

bool HazardSetEditor::Save() {
    std::string path = SavePath();
    std::error_code ec;
    // With ec a folder failure does not throw; a folder still missing then shows up as a failed
    // write.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    auto r = Storage::WriteFileAtomic(
        path, std::span<const uint8_t>(LevelContentFiles::WriteHazardSets(HazardSets)));
    if (!r) Debug::LogError(r.error);
    return r.ok;
}

void HazardSetEditor::Load() {
    auto asset = Resources::TryLoad<TextAsset>("hazardsets");
    if (!asset) {
        Debug::LogError(asset.error);
        return;
    }
    auto sets = LevelContentFiles::ReadHazardSets(asset.value->bytes(), "hazardsets");
    if (!sets) {
        Debug::LogError(sets.error);
        return;
    }
    // A file with a count of 0 gives no array, so the sets being edited stay.
    if (sets.value && !sets.value->empty()) HazardSets = std::move(sets.value);
}
