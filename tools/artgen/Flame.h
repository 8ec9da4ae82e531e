#pragma once
// Cartoon flames, shared by fires, burning cells and the pumpkin head.

#include <cairo.h>

namespace artgen {

// A flame licking upwards from its base at (0,0): width w, height h; phase (0..1) moves
// the tongues so consecutive phases make a flicker loop.
void DrawFlame(cairo_t* cr, double w, double h, double phase, double outline = 2.0);

}  // namespace artgen
