#pragma once
// Lays out a tile set as a palette (16 per row) in a tool scene.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"

namespace engine {
class SpriteRenderer;
}
class TileSet;

class TilePainter : public engine::Component {
    HT_REFLECT(TilePainter);

public:
    engine::Ref<TileSet> Tiles;
    void Start() override;
    const std::vector<engine::Ref<engine::SpriteRenderer>>& Sprites() const { return _sprites; }

private:
    std::vector<engine::Ref<engine::SpriteRenderer>> _sprites;
};
