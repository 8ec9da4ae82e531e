#pragma once
// A small tile map built from a TileSet, stored as the tile file "TileSet/<ResourceName>".
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"

namespace engine {
class SpriteRenderer;
}
class TileSet;

class TileSprite : public engine::Component {
    HT_REFLECT(TileSprite);

public:
    engine::Ref<TileSet> Tiles;
    int Width = 10;
    int Height = 10;
    float TileWidth = 0.64f;
    float TileHeight = 0.64f;
    std::vector<std::uint8_t> TileIndexes;
    std::string ResourceName = "smallFence";

    // One child sprite per filled cell, row-major, at (TileWidth x column, -TileHeight x row).
    void CreateSprites();
    // Writes the tile file into the content folder (a tool operation); false (logged) on failure.
    bool Save();
    // Reads the tile file resource; a broken file leaves the map as it was (logged).
    bool Load();
    const std::vector<engine::Ref<engine::SpriteRenderer>>& Sprites() const { return _sprites; }

    // Where Save writes: <content>/TileSet/<ResourceName>.bytes.
    std::string SavePath() const;

private:
    std::vector<engine::Ref<engine::SpriteRenderer>> _sprites;
};
