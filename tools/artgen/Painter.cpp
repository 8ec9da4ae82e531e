/*
 * Draws cartoon shapes on a borrowed cairo context from path callbacks and point lists. Fill
 * strokes the ink border, covers its inner half with the base colour, then clips to the shape and
 * paints the two rims. Limb goes through Fill with a capsule path, and Cross through Line. The
 * static builders only append sub-paths, so several can be combined in one callback before
 * anything is painted. The free functions at the end change how other drawing lands: as a faded
 * layer, turned about a point, or over a soft shadow.
 */
#include "tools/artgen/Painter.h"

#include <algorithm>
#include <cmath>

namespace artgen {

namespace {
void SetRgb(cairo_t* cr, Rgb c, double alpha = 1.0) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
}
// Light comes from the upper left of the picture.
constexpr double LightX = -0.6, LightY = -0.8;
}  // namespace

// Round joins and caps are set once here and the drawing methods rely on them, so code that
// changes them on this context should do so inside a save and restore. The context is borrowed and
// must outlive the painter.
Painter::Painter(cairo_t* cr) : _cr(cr) {
    cairo_set_line_join(_cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(_cr, CAIRO_LINE_CAP_ROUND);
}

void Painter::Fill(const PathFn& path, const Tone& tone) const {
    Fill(path, tone, ShadeDepth, LightDepth);
}

// The callback runs once for the body and once more for each rim with a positive width, so it must
// add the same path every time and must not paint or clear the path.
void Painter::Fill(const PathFn& path, const Tone& tone, double shade, double light) const {
    cairo_t* cr = _cr;
    cairo_save(cr);
    cairo_new_path(cr);
    path(cr);
    if (Outline > 0) {
        SetRgb(cr, Ink);
        // A stroke is centred on the path, so doubling the width leaves exactly Outline outside
        // once the base colour covers the inner half.
        cairo_set_line_width(cr, Outline * 2);
        cairo_stroke_preserve(cr);
    }
    SetRgb(cr, tone.Base);
    cairo_fill_preserve(cr);
    // Clipping comes after the ink stroke, which lies outside the shape, and keeps both rims
    // inside it.
    cairo_clip(cr);
    // Each rim is the shape minus a shifted copy of itself, cut out in a group so that
    // overlapping sub-paths (clouds, clumps) still read as one outline.
    auto rim = [&](Rgb colour, double dx, double dy) {
        // The group carries its own graphics state, so the CLEAR operator set below ends with the
        // pop and the final paint blends normally.
        cairo_push_group(cr);
        SetRgb(cr, colour);
        cairo_paint(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_new_path(cr);
        // Points are transformed as they are added, so the shift stays in the path after the
        // restore.
        cairo_save(cr);
        cairo_translate(cr, dx, dy);
        path(cr);
        cairo_restore(cr);
        cairo_fill(cr);
        cairo_pop_group_to_source(cr);
        cairo_paint(cr);
    };
    // The light direction has length 1, so the rim width equals the shift. A highlight of 2 moves
    // the cut-out by (1.2, 1.6), down and right, leaving colour on the upper left. Shade shifts
    // the opposite way and is painted last, so it wins where the rims meet.
    if (light > 0) rim(tone.Light, -LightX * light, -LightY * light);
    if (shade > 0) rim(tone.Shade, LightX * shade, LightY * shade);
    cairo_restore(cr);
    cairo_new_path(cr);
}

void Painter::Flat(const PathFn& path, Rgb colour, bool outline) const {
    cairo_t* cr = _cr;
    cairo_save(cr);
    cairo_new_path(cr);
    path(cr);
    if (outline && Outline > 0) {
        SetRgb(cr, Ink);
        cairo_set_line_width(cr, Outline * 2);
        cairo_stroke_preserve(cr);
    }
    SetRgb(cr, colour);
    cairo_fill(cr);
    cairo_restore(cr);
}

void Painter::Solid(const PathFn& path, Rgb colour, double alpha) const {
    cairo_save(_cr);
    cairo_new_path(_cr);
    path(_cr);
    SetRgb(_cr, colour, alpha);
    cairo_fill(_cr);
    cairo_restore(_cr);
}

namespace {
void AddPolyline(cairo_t* cr, const std::vector<Pt>& p, bool closed) {
    if (p.empty()) return;
    cairo_move_to(cr, p[0].x, p[0].y);
    for (std::size_t i = 1; i < p.size(); ++i) cairo_line_to(cr, p[i].x, p[i].y);
    if (closed) cairo_close_path(cr);
}
}  // namespace

void Painter::InkLine(const std::vector<Pt>& points, Rgb colour, double width, bool closed) const {
    cairo_save(_cr);
    cairo_new_path(_cr);
    AddPolyline(_cr, points, closed);
    SetRgb(_cr, Ink);
    // With Outline 3 and width 4 the ink is 10 wide, and 3 shows on each side of the coloured
    // line.
    cairo_set_line_width(_cr, width + Outline * 2);
    cairo_stroke_preserve(_cr);
    SetRgb(_cr, colour);
    cairo_set_line_width(_cr, width);
    cairo_stroke(_cr);
    cairo_restore(_cr);
}

void Painter::Line(const std::vector<Pt>& points, Rgb colour, double width, double alpha) const {
    cairo_save(_cr);
    cairo_new_path(_cr);
    AddPolyline(_cr, points, false);
    SetRgb(_cr, colour, alpha);
    cairo_set_line_width(_cr, width);
    cairo_stroke(_cr);
    cairo_restore(_cr);
}

void Painter::Limb(Pt a, double ra, Pt b, double rb, const Tone& tone) const {
    // Thin limbs get narrower rims so the base colour stays visible: radii 4 and 3 under the
    // default depths give a shade of 2.1 and a highlight of 1.05.
    const double depth = std::min(ShadeDepth, std::min(ra, rb) * 0.7);
    Fill([=](cairo_t* cr) { Capsule(cr, a, ra, b, rb); }, tone, depth, std::min(LightDepth, depth * 0.5));
}

void Painter::Cross(Pt c, double s, double width) const {
    Line({c + Pt{-s, -s}, c + Pt{s, s}}, Ink, width);
    Line({c + Pt{-s, s}, c + Pt{s, -s}}, Ink, width);
}

void Painter::Capsule(cairo_t* cr, Pt a, double ra, Pt b, double rb) {
    const Pt d = b - a;
    const double len = Length(d);
    // One circle contains the other, so the hull is just the larger one. Leaving here also keeps
    // the acos argument below within -1 to 1 and avoids dividing by zero.
    if (len <= std::fabs(ra - rb) + 1e-6) {
        const bool aBig = ra >= rb;
        cairo_new_sub_path(cr);
        cairo_arc(cr, aBig ? a.x : b.x, aBig ? a.y : b.y, aBig ? ra : rb, 0, 2 * Pi);
        cairo_close_path(cr);
        return;
    }
    const double theta = std::atan2(d.y, d.x);
    // Angle between the axis and the radius to each tangent point. Radii 3 and 1 at distance 4
    // give 60 degrees, so the arc round a sweeps 240 and the one round b 120; cairo joins them
    // with the straight tangent edges.
    const double phi = std::acos((ra - rb) / len);
    cairo_new_sub_path(cr);
    cairo_arc(cr, a.x, a.y, ra, theta + phi, theta + 2 * Pi - phi);
    cairo_arc(cr, b.x, b.y, rb, theta - phi, theta + phi);
    cairo_close_path(cr);
}

void Painter::Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * Pi);
    cairo_close_path(cr);
    // Restoring before the caller strokes keeps the line width even instead of stretched by the
    // radii.
    cairo_restore(cr);
}

void Painter::Circle(cairo_t* cr, double cx, double cy, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * Pi);
    cairo_close_path(cr);
}

void Painter::RoundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // A corner larger than half the shorter side would make the arcs overlap: a 40 by 10 box asked
    // for radius 8 gets 5.
    r = std::min(r, std::min(w, h) / 2);
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -Pi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, Pi / 2);
    cairo_arc(cr, x + r, y + h - r, r, Pi / 2, Pi);
    cairo_arc(cr, x + r, y + r, r, Pi, 1.5 * Pi);
    cairo_close_path(cr);
}

void Painter::Polygon(cairo_t* cr, const std::vector<Pt>& p) {
    cairo_new_sub_path(cr);
    AddPolyline(cr, p, true);
}

// The given points pull the curve without lying on it, unless neighbours are in line. For corner
// (10, 0) between (0, 0) and (10, 10), the piece runs from (5, 0) to (10, 5) and passes (8.75,
// 1.25). The last piece ends at the starting midpoint, which closes the outline smoothly.
void Painter::Smooth(cairo_t* cr, const std::vector<Pt>& p) {
    const std::size_t n = p.size();
    if (n < 3) return Polygon(cr, p);
    cairo_new_sub_path(cr);
    const Pt m0 = Lerp(p[n - 1], p[0], 0.5);
    cairo_move_to(cr, m0.x, m0.y);
    for (std::size_t i = 0; i < n; ++i) {
        const Pt c = p[i];
        const Pt m = Lerp(p[i], p[(i + 1) % n], 0.5);
        const Pt prev = i == 0 ? m0 : Lerp(p[i - 1], p[i], 0.5);
        // Quadratic through the corner, written as a cubic.
        const Pt c1 = prev + (c - prev) * (2.0 / 3.0);
        const Pt c2 = m + (c - m) * (2.0 / 3.0);
        cairo_curve_to(cr, c1.x, c1.y, c2.x, c2.y, m.x, m.y);
    }
    cairo_close_path(cr);
}

void Painter::Star(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
                   double rotation) {
    std::vector<Pt> p;
    for (int i = 0; i < points * 2; ++i) {
        const double r = (i % 2 == 0) ? outer : inner;
        // Subtracting a quarter turn puts the first outer tip at the top when rotation is 0. Five
        // points give ten vertices, 36 degrees apart.
        const double a = Rad(rotation) + i * Pi / points - Pi / 2;
        p.push_back({cx + r * std::cos(a), cy + r * std::sin(a)});
    }
    Polygon(cr, p);
}

// The callback must draw on this same context to land in the group, and must balance its own
// saves. Afterwards the context's source is the group, so set a colour before painting again.
void Faded(cairo_t* cr, double alpha, const std::function<void()>& draw) {
    cairo_push_group(cr);
    draw();
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, std::max(0.0, std::min(1.0, alpha)));
}

void FadedUnlessOpaque(cairo_t* cr, double alpha, const std::function<void()>& draw) {
    // Skips the offscreen layer when fading would hardly show. On that path state changes made by
    // the callback stay on the context, whereas a group would drop them.
    if (alpha < 0.999)
        Faded(cr, alpha, draw);
    else
        draw();
}

// Changes the context's matrix and leaves it changed, so callers bracket it with save and restore.
// Cairo applies the latest transform to points first: centre to origin, turn, then back.
void RotateAbout(cairo_t* cr, Pt centre, double degrees) {
    if (degrees == 0) return;
    cairo_translate(cr, centre.x, centre.y);
    cairo_rotate(cr, Rad(degrees));
    cairo_translate(cr, -centre.x, -centre.y);
}

}  // namespace artgen

namespace artgen {

void SoftShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
    // A zero radius would give a scale that cannot be inverted and put the context into an error
    // state.
    if (rx <= 0 || ry <= 0 || alpha <= 0) return;
    constexpr Rgb Earth = Hex(0x3a2e2a);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    // Scaling a unit circle stretches the gradient together with the outline, so the fade reaches
    // zero exactly at the elliptical rim.
    cairo_scale(cr, rx, ry);
    cairo_pattern_t* fall = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    // Dark under the body, fading out before the rim so no edge shows.
    cairo_pattern_add_color_stop_rgba(fall, 0, Earth.r, Earth.g, Earth.b, alpha);
    // For alpha 0.5 the shadow is 0.5 at the centre, 0.4 at 55 percent of the radius and 0 at the
    // rim.
    cairo_pattern_add_color_stop_rgba(fall, 0.55, Earth.r, Earth.g, Earth.b, alpha * 0.8);
    cairo_pattern_add_color_stop_rgba(fall, 1, Earth.r, Earth.g, Earth.b, 0);
    cairo_set_source(cr, fall);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * Pi);
    cairo_fill(cr);
    // Drops the reference held here; the context keeps its own while the pattern is its source.
    cairo_pattern_destroy(fall);
    cairo_restore(cr);
}

}  // namespace artgen
