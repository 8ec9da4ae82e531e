#pragma once
// A palette of tile sprites: every frame of a sliced sprite sheet, in sheet order.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {
class Sprite;
}

class TileSet : public engine::Component {
public:
    std::string Filename = "Grassland@64x64";
    std::vector<std::shared_ptr<engine::Sprite>> Tiles;

    // Tiles = every sprite of the sheet at Filename, row by row from the top-left.
    void PopulateTileSet();
};
