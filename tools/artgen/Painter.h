#pragma once
// Cartoon drawing on a cairo context: a thick dark outline behind every part,
// a flat base colour, a shade rim away from the light and a highlight rim towards it.

#include <cairo.h>

#include <functional>
#include <initializer_list>
#include <vector>

#include "tools/artgen/Color.h"
#include "tools/artgen/Geometry.h"

namespace artgen {

class Painter {
public:
    using PathFn = std::function<void(cairo_t*)>;

    explicit Painter(cairo_t* cr);
    // Each kind of art keeps its own line weights; this sets all three at once.
    Painter(cairo_t* cr, double outline, double shade, double light) : Painter(cr) {
        Outline = outline;
        ShadeDepth = shade;
        LightDepth = light;
    }
    cairo_t* Cr() const { return _cr; }

    // Outline width drawn outside each shape; shade and highlight rim widths.
    double Outline = 3.0;
    double ShadeDepth = 4.0;
    double LightDepth = 2.0;

    // Outlined, shaded shape. The path function only adds a path.
    void Fill(const PathFn& path, const Tone& tone) const;
    void Fill(const PathFn& path, const Tone& tone, double shade, double light) const;
    // Outlined flat colour (no rims).
    void Flat(const PathFn& path, Rgb colour, bool outline = true) const;
    // Plain fill, no outline.
    void Solid(const PathFn& path, Rgb colour, double alpha = 1.0) const;
    // A stroked line with an ink border around it.
    void InkLine(const std::vector<Pt>& points, Rgb colour, double width, bool closed = false) const;
    // A plain stroked line.
    void Line(const std::vector<Pt>& points, Rgb colour, double width, double alpha = 1.0) const;
    // A limb: convex hull of two circles, shaded.
    void Limb(Pt a, double ra, Pt b, double rb, const Tone& tone) const;
    // An ink X of half-size s: the eye of anything dead.
    void Cross(Pt c, double s, double width) const;

    // Path builders.
    static void Capsule(cairo_t* cr, Pt a, double ra, Pt b, double rb);
    static void Ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
    static void Circle(cairo_t* cr, double cx, double cy, double r);
    static void RoundRect(cairo_t* cr, double x, double y, double w, double h, double r);
    static void Polygon(cairo_t* cr, const std::vector<Pt>& points);
    static void Smooth(cairo_t* cr, const std::vector<Pt>& points);  // closed, rounded through midpoints
    static void Star(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
                     double rotation);

private:
    cairo_t* _cr;
};

// Draws as one layer composited at `alpha` (clamped to 0..1), so overlapping parts do not show
// through each other.
void Faded(cairo_t* cr, double alpha, const std::function<void()>& draw);
// The same for figures that are mostly opaque: at full alpha they draw straight onto the target.
void FadedUnlessOpaque(cairo_t* cr, double alpha, const std::function<void()>& draw);
// A soft ground shadow: an ellipse of radii rx, ry round (cx, cy), darkest in the middle and
// fading to nothing at its rim.
void SoftShadow(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha);
// Turns what follows by `degrees` (clockwise on screen) about `centre`; no-op for 0.
void RotateAbout(cairo_t* cr, Pt centre, double degrees);

}  // namespace artgen
