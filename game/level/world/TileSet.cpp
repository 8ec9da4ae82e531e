/*
 * Fills Tiles from a sprite sheet in a fixed order, so a position in the list can serve as a tile
 * number.
 */
#include "game/level/world/TileSet.h"

#include <algorithm>

#include "engine/content/Resources.h"
#include "engine/core/Registry.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteSheet.h"

using namespace engine;

HT_COMPONENT(TileSet) {
    t.Field("Filename", &TileSet::Filename).Field("Tiles", &TileSet::Tiles);
}

void TileSet::PopulateTileSet() {
    // Cleared before the load, so a missing sheet leaves an empty palette.
    Tiles.clear();
    auto sheet = Resources::Load<SpriteSheet>(Filename);
    if (!sheet) return;
    for (const std::string& name : sheet->FrameNames())
        if (auto sprite = sheet->GetSprite(name)) Tiles.push_back(sprite);
    // Sheet order: rows from the top, then left to right.
    std::stable_sort(Tiles.begin(), Tiles.end(), [](const auto& a, const auto& b) {
        // Frames at (64,0), (0,64), (0,0) become (0,0), (64,0), (0,64).
        return a->rect.y != b->rect.y ? a->rect.y < b->rect.y : a->rect.x < b->rect.x;
    });
}
