/*
 * Builds a grid of child sprites from palette indexes, and moves the grid's size and indexes to
 * and from a tile file. Load fills only the map fields, so CreateSprites has to run after it
 * before a loaded map shows. Save writes into the content folder while Load goes through
 * Resources, both using the name "TileSet/<ResourceName>".
 */
#include "game/level/world/TileSprite.h"

#include <filesystem>

#include "engine/content/Resources.h"
#include "engine/core/Debug.h"
#include "engine/core/Registry.h"
#include "engine/platform/Storage.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/files/LevelContentFiles.h"
#include "game/level/files/TileMap.h"
#include "game/level/world/TileSet.h"

using namespace engine;

HT_COMPONENT(TileSprite) {
    t.Field("Tiles", &TileSprite::Tiles)
        .Field("Width", &TileSprite::Width)
        .Field("Height", &TileSprite::Height)
        .Field("TileWidth", &TileSprite::TileWidth)
        .Field("TileHeight", &TileSprite::TileHeight)
        .Field("TileIndexes", &TileSprite::TileIndexes)
        .Field("ResourceName", &TileSprite::ResourceName);
}

void TileSprite::CreateSprites() {
    TileSet* set = Tiles.Get();
    // A negative size counts as 0, which gives no cells, so the divisions by Width below never see
    // a zero.
    const int cells = std::max(0, Width) * std::max(0, Height);
    // Slot i belongs to cell i even when cells are skipped: an empty cell, or one past the end of
    // TileIndexes, keeps its null.
    _sprites.assign(static_cast<size_t>(cells), nullptr);
    for (int i = 0; i < cells && i < static_cast<int>(TileIndexes.size()); ++i) {
        const int index = TileIndexes[i];
        if (index == TileMap::EmptyCell) continue;
        // An index past the palette would read beyond it: that cell stays empty.
        if (!set || index >= static_cast<int>(set->Tiles.size())) {
            Debug::LogWarning("tile map " + ResourceName + ": cell " + std::to_string(i) + " names tile " +
                              std::to_string(index) + ", which the tile set does not have");
            continue;
        }
        GameObject* go = GameObject::Create("Sprite" + std::to_string(i));
        auto* r = go->AddComponent<SpriteRenderer>();
        r->sprite = set->Tiles[index];
        go->transform()->SetParent(transform(), true);
        // With the default size of 10 columns and 0.64 tiles, cell 23 is column 3 of row 2 and
        // gets position (1.92, -1.28).
        go->transform()->SetPosition({TileWidth * (i % Width), -TileHeight * (i / Width), 0});
        _sprites[i] = r;
    }
}

std::string TileSprite::SavePath() const {
    return std::string(HT_CONTENT_DIR) + "/TileSet/" + ResourceName + ".bytes";
}

bool TileSprite::Save() {
    TileMap map;
    map.Width = Width;
    map.Height = Height;
    map.TileIndexes = TileIndexes;
    // Encoding comes before any disk access, so a map the writer rejects leaves an existing file
    // untouched.
    auto bytes = LevelContentFiles::WriteTiles(map, "TileSet/" + ResourceName);
    if (!bytes) {
        Debug::LogError(bytes.error);
        return false;
    }
    std::error_code ec;
    // Passing ec keeps a failure here from throwing; a folder that could not be made shows up as
    // the failed write below.
    std::filesystem::create_directories(std::filesystem::path(SavePath()).parent_path(), ec);
    auto r = Storage::WriteFileAtomic(SavePath(), std::span<const uint8_t>(bytes.value));
    if (!r) Debug::LogError(r.error);
    return r.ok;
}

bool TileSprite::Load() {
    auto asset = Resources::TryLoad<TextAsset>("TileSet/" + ResourceName);
    if (!asset) {
        Debug::LogError(asset.error);
        return false;
    }
    Debug::Log("data TileSet/" + ResourceName);
    auto map = LevelContentFiles::ReadTiles(asset.value->bytes(), "TileSet/" + ResourceName);
    if (!map) {
        Debug::LogError(map.error);
        return false;
    }
    Width = map.value.Width;
    Height = map.value.Height;
    TileIndexes = map.value.TileIndexes;
    return true;
}
