#pragma once
// The list of every sheet the generator draws.

#include <functional>
#include <string>
#include <vector>

#include "tools/artgen/SpriteSheet.h"

namespace artgen {

struct SheetJob {
    std::string Name;
    std::function<void(SpriteSheet&)> Build;
};

class ArtCatalog {
public:
    static std::vector<SheetJob> AllSheets();
};

}  // namespace artgen
