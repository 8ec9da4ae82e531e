#pragma once
// 2D points in picture pixels (y down) and the few operations the drawings need.

namespace artgen {

struct Pt {
    double x = 0, y = 0;
};

inline Pt operator+(Pt a, Pt b) {
    return {a.x + b.x, a.y + b.y};
}
inline Pt operator-(Pt a, Pt b) {
    return {a.x - b.x, a.y - b.y};
}
inline Pt operator*(Pt a, double s) {
    return {a.x * s, a.y * s};
}
Pt Rotate(Pt v, double degrees);  // clockwise on screen (y down)
Pt Lerp(Pt a, Pt b, double t);
double Length(Pt v);
constexpr double Pi = 3.14159265358979323846;
inline double Rad(double degrees) {
    return degrees * Pi / 180.0;
}

}  // namespace artgen
