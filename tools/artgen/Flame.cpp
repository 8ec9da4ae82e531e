/*
 * Paints a flame as five stacked teardrop tongues: two at the sides, the main body, then two
 * lighter cores without an outline. Each tongue is computed as a list of points and closed with a
 * curved bottom. The phase enters the sines multiplied by whole numbers, so phase 1 gives the same
 * picture as phase 0 and a loop closes without a jump.
 */
#include "tools/artgen/Flame.h"

#include <cmath>
#include <vector>

#include "tools/artgen/Painter.h"

namespace artgen {

namespace {
// One tongue outline: a teardrop whose tip sways with the phase.
std::vector<Pt> Tongue(double w, double h, double phase, double seed) {
    std::vector<Pt> p;
    const double sway = std::sin(2 * Pi * (phase + seed)) * w * 0.18;
    const int n = 14;
    for (int i = 0; i <= n; ++i) {
        // Right side from the base up to the tip, then the left side down.
        const double t = double(i) / n;
        const double a = Pi * t;
        // Zero at the base and the tip, and widest near t = 0.43, where the tongue spans about
        // 0.75 of w before the wobble.
        const double bulge = std::sin(a) * (1 - 0.55 * t);
        const double wob = std::sin(2 * Pi * (phase * 2 + t * 1.5 + seed)) * w * 0.05;
        // The sway is weighted by t * t, so the base holds still while the tip takes the full
        // shift.
        p.push_back({w * 0.5 * bulge + wob + sway * t * t, -h * t});
    }
    for (int i = n - 1; i >= 1; --i) {
        const double t = double(i) / n;
        const double a = Pi * t;
        const double bulge = std::sin(a) * (1 - 0.55 * t);
        const double wob = std::sin(2 * Pi * (phase * 2 + t * 1.7 + seed + 0.3)) * w * 0.05;
        p.push_back({-w * 0.5 * bulge + wob + sway * t * t, -h * t});
    }
    return p;
}

void TonguePath(cairo_t* cr, double w, double h, double phase, double seed) {
    const std::vector<Pt> p = Tongue(w, h, phase, seed);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, p[0].x, p[0].y);
    for (std::size_t i = 1; i < p.size(); ++i) cairo_line_to(cr, p[i].x, p[i].y);
    // Bowl-shaped bottom.
    cairo_curve_to(cr, -w * 0.5, w * 0.35, w * 0.5, w * 0.35, p[0].x, p[0].y);
    cairo_close_path(cr);
}
}  // namespace

void DrawFlame(cairo_t* cr, double w, double h, double phase, double outline) {
    Painter p(cr);
    p.Outline = outline;
    // Runs from 0.92 to 1.08. The left tongue uses 2 - flick and shrinks while the body grows:
    // with h = 100 at phase 0.25 they are 55.2 and 108 high.
    const double flick = 1.0 + 0.08 * std::sin(2 * Pi * phase);
    // Side tongues, then the main body, then the hot core.
    cairo_save(cr);
    cairo_translate(cr, -w * 0.22, w * 0.05);
    p.Flat([&](cairo_t* c) { TonguePath(c, w * 0.55, h * 0.6 * (2 - flick), phase + 0.4, 0.7); },
           Hex(0xe8462a));
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, w * 0.22, w * 0.05);
    p.Flat([&](cairo_t* c) { TonguePath(c, w * 0.55, h * 0.68 * flick, phase + 0.15, 0.2); }, Hex(0xe8462a));
    cairo_restore(cr);
    p.Flat([&](cairo_t* c) { TonguePath(c, w, h * flick, phase, 0.0); }, Hex(0xf57a22));
    p.Outline = 0;
    p.Flat([&](cairo_t* c) { TonguePath(c, w * 0.66, h * 0.66 * flick, phase + 0.1, 0.5); }, Hex(0xffc23a),
           false);
    p.Flat([&](cairo_t* c) { TonguePath(c, w * 0.34, h * 0.36, phase + 0.25, 0.8); }, Hex(0xfff3a8), false);
}

}  // namespace artgen
