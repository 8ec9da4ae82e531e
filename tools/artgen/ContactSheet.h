#pragma once
// A review picture: every frame of every sheet, scaled into a grid cell with its name.

#include <memory>
#include <string>
#include <vector>

#include "tools/artgen/SpriteSheet.h"

namespace artgen {

class ContactSheet {
public:
    // Reads the written sheet pictures from spritesDir and lays out all their frames.
    // cell is the thumbnail box in pixels; returns an empty string or the problem.
    static std::string Write(const std::string& file, const std::vector<const SpriteSheet*>& sheets,
                             const std::string& spritesDir, int cell = 96, int columns = 20,
                             double maxScale = 1.0);
};

}  // namespace artgen
