/*
 * Turns, blends and measures 2D points by plain arithmetic without state; with y down, (0,1)
 * rotated by 90 degrees becomes (-1,0).
 */
#include "tools/artgen/Geometry.h"

#include <cmath>

namespace artgen {

Pt Rotate(Pt v, double degrees) {
    const double a = Rad(degrees);
    const double c = std::cos(a), s = std::sin(a);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

Pt Lerp(Pt a, Pt b, double t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

double Length(Pt v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}

}  // namespace artgen
