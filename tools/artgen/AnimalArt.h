#pragma once
// Chicken, pig and duck, and the fires: campfire, fire patch and the flames on burning cells.

#include <cairo.h>

#include "tools/artgen/SpriteSheet.h"

namespace artgen {

class AnimalArt {
public:
    static void AddAnimalSheet(SpriteSheet& sheet);
    static void AddFireSheet(SpriteSheet& sheet);

    // Standing pictures for the shape catalogue (origin at the feet).
    static void DrawChicken(cairo_t* cr, int frame, int motion);
    static void DrawPig(cairo_t* cr, int frame, int motion);
    static void DrawFirePatch(cairo_t* cr, int frame);

    // Motions of DrawChicken / DrawPig / DrawDuck.
    static constexpr int IDLE = 0, WALK = 1, DIE = 2, SWIM = 3;
    static void DrawDuck(cairo_t* cr, int frame, int motion);
};

}  // namespace artgen
