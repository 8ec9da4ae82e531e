/*
 * Creates one sprite object per tile at start, lays them out in a grid under this object, then
 * scales and places the whole grid.
 */
#include "game/level/editors/TilePainter.h"

#include "engine/core/Debug.h"
#include "engine/core/Registry.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/world/TileSet.h"

using namespace engine;

HT_COMPONENT(TilePainter) {
    t.Field("Tiles", &TilePainter::Tiles);
}

void TilePainter::Start() {
    // The list has 255 entries whatever the set's size; those without a tile stay null.
    _sprites.assign(255, nullptr);
    TileSet* set = Tiles.Get();
    if (!set) return;
    if (set->Tiles.size() > _sprites.size())
        Debug::LogWarning("the palette shows the first 255 of " + std::to_string(set->Tiles.size()) +
                          " tiles");
    for (size_t i = 0; i < set->Tiles.size() && i < _sprites.size(); ++i) {
        GameObject* go = GameObject::Create("Sprite" + std::to_string(i));
        auto* r = go->AddComponent<SpriteRenderer>();
        r->sprite = set->Tiles[i];
        go->transform()->SetParent(transform(), true);
        // Tile 17 falls in column 1 of row 1, at (0.7, -0.7).
        go->transform()->SetPosition(
            {0.7f * static_cast<float>(i % 16), -0.7f * static_cast<float>(i / 16), 0});
        _sprites[i] = r;
    }
    // Done after the children are attached, so it shrinks and moves them too: from a scale of 1,
    // the 0.7 spacing becomes 0.525.
    transform()->SetLocalScale({0.75f, 0.75f, 1});
    transform()->SetPosition({-10, 5, 0});
}
