#pragma once
// Palette helpers: every surface is a base colour with one shade and one highlight.

#include <cstdint>

namespace artgen {

struct Rgb {
    double r = 0, g = 0, b = 0;
};

constexpr Rgb Hex(std::uint32_t v) {
    return {((v >> 16) & 255) / 255.0, ((v >> 8) & 255) / 255.0, (v & 255) / 255.0};
}

constexpr Rgb Mix(Rgb a, Rgb b, double t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

inline constexpr Rgb Ink = Hex(0x241b2f);  // outlines
inline constexpr Rgb White = Hex(0xffffff);
inline constexpr Rgb ShadeTint = Hex(0x2b2350);  // shades lean cool

struct Tone {
    Rgb Base, Shade, Light;
};

// Shade pulls towards a cool dark, highlight towards white.
constexpr Tone ToneOf(Rgb base, double shade = 0.34, double light = 0.38) {
    return {base, Mix(base, ShadeTint, shade), Mix(base, White, light)};
}

constexpr Tone Darken(const Tone& t, double amount) {
    return {Mix(t.Base, ShadeTint, amount), Mix(t.Shade, ShadeTint, amount), Mix(t.Light, ShadeTint, amount)};
}

}  // namespace artgen
