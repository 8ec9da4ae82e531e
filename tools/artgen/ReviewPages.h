#pragma once
// Pictures for looking the art over while drawing it: a line-up of every character, the
// contact sheet cut into screen-sized pages, and one enlarged page per sheet.

#include <string>
#include <vector>

#include "tools/artgen/SpriteSheet.h"

namespace artgen {

class ReviewPages {
public:
    static void Write(const std::string& dir, const std::vector<const SpriteSheet*>& sheets,
                      const std::string& spritesDir);
};

}  // namespace artgen
