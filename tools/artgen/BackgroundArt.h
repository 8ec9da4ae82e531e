#pragma once
// The island tiles the world scrolls past (512 x 540 px each, joining seamlessly in any
// order) and the sky-and-sea backdrop behind them.

#include <cairo.h>

#include <string>

#include "tools/artgen/SpriteSheet.h"

namespace artgen {

class BackgroundArt {
public:
    static constexpr int TileW = 512;
    static constexpr int TileH = 540;
    // Nine tiles per world; world w's tiles are Background<9w> .. Background<9w + 8>, in a sheet of
    // their own (SheetName), so a level decodes only its world's pictures.
    static constexpr int TileCount = 9;
    static constexpr int WorldCount = 4;
    // Features stay this far from the left and right edges, so only the shared base
    // (which repeats every tile width) touches them.
    static constexpr double EdgeMargin = 28;

    static std::string SheetName(int world);
    static void AddBackgroundSheet(SpriteSheet& sheet, int world);
    // One sky per world: SkyAndSea (the beach's) in Backdrop, SkyAndSea<w> in Backdrop<w>.
    static std::string BackdropSheetName(int world);
    static void AddBackdropSheet(SpriteSheet& sheet, int world);
    // A palette of 64 px tiles (ground, grass edges, fence pieces) for small tile maps.
    static void AddTileSetSheet(SpriteSheet& sheet);

    // Draws tile `index` (0 .. WorldCount * TileCount - 1) with its top-left corner at the origin.
    static void DrawTile(cairo_t* cr, int index);
};

}  // namespace artgen
