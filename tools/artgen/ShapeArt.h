#pragma once
// Pictures of the cell shapes, one per shape template name, plus the money box.
// Geometric shapes, viruses and fish are drawn pale so a mass tint can colour them.

#include "tools/artgen/SpriteSheet.h"

namespace artgen {

class ShapeArt {
public:
    static void AddShapeSheet(SpriteSheet& sheet);
};

}  // namespace artgen
