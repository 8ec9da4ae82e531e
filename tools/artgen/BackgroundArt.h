#pragma once
// The island tiles the world scrolls past (512 x 540 px each, joining seamlessly in any
// order) and the sky-and-sea backdrop behind them.

#include <cairo.h>

#include "tools/artgen/SpriteSheet.h"

namespace artgen {

class BackgroundArt {
public:
    static constexpr int TileW = 512;
    static constexpr int TileH = 540;
    static constexpr int TileCount = 9;
    // Features stay this far from the left and right edges, so only the shared base
    // (which repeats every tile width) touches them.
    static constexpr double EdgeMargin = 28;

    static void AddBackgroundSheet(SpriteSheet& sheet);
    static void AddBackdropSheet(SpriteSheet& sheet);
    // A palette of 64 px tiles (ground, grass edges, fence pieces) for small tile maps.
    static void AddTileSetSheet(SpriteSheet& sheet);

    // Draws tile `index` with its top-left corner at the origin.
    static void DrawTile(cairo_t* cr, int index);
};

}  // namespace artgen
