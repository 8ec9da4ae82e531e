#pragma once
// Short effects: coins bursting, a zombie's death puff, rock and wood hits, a shield breaking.

#include "tools/artgen/SpriteSheet.h"

namespace artgen {

class EffectArt {
public:
    static constexpr int Frames = 6;
    static void AddEffectSheet(SpriteSheet& sheet);
};

}  // namespace artgen
