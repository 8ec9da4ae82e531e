#include "tools/artgen/BackgroundArt.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tools/artgen/Dice.h"
#include "tools/artgen/Painter.h"
#include "tools/artgen/PropArt.h"

namespace artgen {

namespace {

constexpr double W = BackgroundArt::TileW;
constexpr double H = BackgroundArt::TileH;
constexpr double Margin = BackgroundArt::EdgeMargin;

// One world's colours: the ground, the green (or stone) mass along the top, the water along the
// bottom. Every tile of a world is drawn in them.
struct Palette {
    Rgb Sand, SandDark, WetSand;
    Rgb Jungle, JungleLight, JungleDark;
    Rgb Sea, SeaDeep, Foam;
    Rgb Grass;
};

// The sunny beach, a jungle river at dusk, the fort and village on the cliffs, the storm coast.
constexpr Palette Palettes[BackgroundArt::WorldCount] = {
    {Hex(0xf1d79b), Hex(0xe0bf7c), Hex(0xcfa86a), Hex(0x2f8f3f), Hex(0x48b04a), Hex(0x1f6a33), Hex(0x2fa4d8),
     Hex(0x1f7fbf), Hex(0xe6fbff), Hex(0x7cc45a)},
    {Hex(0xa88a5e), Hex(0x8c7049), Hex(0x74603f), Hex(0x1d5a45), Hex(0x2f7d55), Hex(0x123f30), Hex(0x4a6f9a),
     Hex(0x34507e), Hex(0xf3d3b0), Hex(0x5d9a45)},
    {Hex(0xc9c28a), Hex(0xada66c), Hex(0x8f8a82), Hex(0x8a8f98), Hex(0xaab0b8), Hex(0x5c6069), Hex(0x2a7fb8),
     Hex(0x1d5f93), Hex(0xf2fbff), Hex(0x9cb85a)},
    {Hex(0xa8a190), Hex(0x8b8474), Hex(0x6f6a5f), Hex(0x24493c), Hex(0x3a6652), Hex(0x15302a), Hex(0x3e6b78),
     Hex(0x294c58), Hex(0xd9e7ea), Hex(0x6c8a55)},
};

// The palette of the tile being drawn. Sheets are drawn on several threads at once, so each
// thread keeps its own.
thread_local Palette Now = Palettes[0];
thread_local int NowWorld = 0;

// Shells, starfish and crabs belong to the sea shore, not to the river bank or the cliff top.
bool Coastal() {
    return NowWorld == 0 || NowWorld == 3;
}

// Ground, canopy mass and foam pass an outline of 0; most features use 2.5 or 3.
Painter Pen(cairo_t* cr, double outline = 2.5) {
    return Painter(cr, outline, 4, 2);
}

// Heights of the jungle edge and the shore; both repeat every tile width.
double JungleEdge(double x) {
    // The wave counts 3 and 7 are whole numbers, so the curve has the same height at x = 0 and x =
    // W. Replacing one with a fraction would open a step between neighbouring tiles. The result
    // stays within 64 ± 11.
    return 64 + 7 * std::sin(2 * Pi * x / W * 3) + 4 * std::sin(2 * Pi * x / W * 7 + 1.3);
}
// Stays between 446 and 458, above the sea edge, which lies between 473 and 487.
double ShoreEdge(double x) {
    return 452 + 6 * std::sin(2 * Pi * x / W * 2 + 0.7);
}
double SeaEdge(double x) {
    return 480 + 5 * std::sin(2 * Pi * x / W * 4 + 2.1) + 2 * std::sin(2 * Pi * x / W * 9);
}

// Variants bend the edges only inside the tile: zero over the outer 24 px of either side (and
// so in every copy), so each variant still meets any other at the tile edge pixel for pixel.
constexpr double Still = 24;
// Weight for the variant offsets: 0 near both sides, rising to 1 in the middle of the tile.
// Squaring the sine makes the slope zero at the start as well, so a variant leaves the common
// curve without a kink.
double Inside(double x) {
    // Wraps x into 0 to W for the copies on either side too. A single fmod keeps the sign of x, so
    // -10 would stay -10; adding W and wrapping again gives W - 10.
    const double u = std::fmod(std::fmod(x, W) + W, W);
    if (u < Still || u > W - Still) return 0;
    const double s = std::sin(Pi * (u - Still) / (W - 2 * Still));
    return s * s;
}

// Number of canopies and also of shorelines. The variant tables below are sized by it, and
// DrawTile uses it to pair them.
constexpr int VariantCount = 3;
// Must match the position of RiverTileFeatures in the Dressings table, since DrawTile adds the
// river by this index.
constexpr int RiverTile = 3;
// Lower edge of the jungle for variant v, which must be 0 to 2. Variant 0 is the plain JungleEdge,
// because its depth and the sine of 0 are both zero; variant 1 hangs about 16 px deeper and
// variant 2 about 8 px higher, each with its own waves.
double CanopyEdge(double x, int v) {
    static constexpr double Depth[VariantCount] = {0, 16, -8};
    static constexpr double Waves[VariantCount] = {0, 2, 3};
    return JungleEdge(x) + Inside(x) * (Depth[v] + 9 * std::sin(2 * Pi * x / W * Waves[v] + v));
}
double ShoreEdgeOf(double x, int v) {
    static constexpr double Bulge[VariantCount] = {0, -12, 8};
    return ShoreEdge(x) + Inside(x) * Bulge[v] * std::sin(Pi * x / W * (v + 1));
}
// Uses the same wave shape as ShoreEdgeOf with a bulge of the same sign, so the sea follows the
// shore. The bulges differ by at most 2 px and the extra ripple adds 3, so for equal v the strip
// of wet sand keeps at least 15 - 5 = 10 px.
double SeaEdgeOf(double x, int v) {
    static constexpr double Bulge[VariantCount] = {0, -10, 10};
    return SeaEdge(x) + Inside(x) * (Bulge[v] * std::sin(Pi * x / W * (v + 1)) +
                                     (v ? 3 * std::sin(2 * Pi * x / W * 6) : 0));
}

// A band between y = top(x) and y = bottom(x) across three tile widths.
template <class Top, class Bottom>
void Band(cairo_t* cr, Top top, Bottom bottom) {
    // Adds the path without painting it: along the top from left to right, then back along the
    // bottom. Its vertical ends lie a full tile width outside the tile, so they never show at a
    // tile border.
    cairo_new_sub_path(cr);
    for (double x = -W; x <= 2 * W; x += 2) {
        if (x == -W)
            cairo_move_to(cr, x, top(x));
        else
            cairo_line_to(cr, x, top(x));
    }
    for (double x = 2 * W; x >= -W; x -= 2) cairo_line_to(cr, x, bottom(x));
    cairo_close_path(cr);
}

// Strokes a curve over the same three tile widths as Band, which keeps the line's ends out of
// sight.
template <class Edge>
void EdgeLine(cairo_t* cr, Edge edge, Rgb colour, double width, double alpha = 1) {
    cairo_new_path(cr);
    for (double x = -W; x <= 2 * W; x += 2) {
        if (x == -W)
            cairo_move_to(cr, x, edge(x));
        else
            cairo_line_to(cr, x, edge(x));
    }
    cairo_set_source_rgba(cr, colour.r, colour.g, colour.b, alpha);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

// Now.Sand, the shore and the sea of shoreline variant `shore`.
void DrawGround(cairo_t* cr, int shore) {
    Painter p = Pen(cr, 0);
    p.Solid([](cairo_t* c) { cairo_rectangle(c, -W, 0, 3 * W, H); }, Now.Sand);
    // Now.Sand grain, placed by tile-periodic positions and drawn in every copy.
    Dice d(1234);
    for (int k = 0; k < 90; ++k) {
        const double x = d.Range(0, W), y = d.Range(80, 440), r = d.Range(1.2, 3.0);
        const Rgb c = d.Next() < 0.5 ? Now.SandDark : Mix(Now.Sand, White, 0.35);
        for (int rep = -1; rep <= 1; ++rep)
            p.Solid([&](cairo_t* cc) { Painter::Circle(cc, x + rep * W, y, r); }, c, 0.8);
    }
    for (int k = 0; k < 14; ++k) {
        const double x = d.Range(0, W), y = d.Range(100, 430);
        for (int rep = -1; rep <= 1; ++rep) {
            p.Line({{x + rep * W - 10, y}, {x + rep * W, y - 3}, {x + rep * W + 10, y}}, Now.SandDark, 1.6,
                   0.7);
        }
    }
    // Shore: wet sand, then the sea with a foam line.
    auto shoreEdge = [shore](double x) { return ShoreEdgeOf(x, shore); };
    auto seaEdge = [shore](double x) { return SeaEdgeOf(x, shore); };
    p.Solid([&](cairo_t* c) { Band(c, shoreEdge, [](double) { return H + 10; }); }, Now.WetSand);
    p.Solid([&](cairo_t* c) { Band(c, seaEdge, [](double) { return H + 10; }); }, Now.Sea);
    p.Solid(
        [&](cairo_t* c) {
            Band(
                c, [&](double x) { return seaEdge(x) + 30; }, [](double) { return H + 10; });
        },
        Now.SeaDeep, 0.5);
    EdgeLine(cr, shoreEdge, Mix(Now.WetSand, Ink, 0.25), 2.0);
    EdgeLine(
        cr, [&](double x) { return seaEdge(x) - 1; }, Ink, 3.5);
    EdgeLine(
        cr, [&](double x) { return seaEdge(x) + 3; }, Now.Foam, 4);
    if (NowWorld == 2) {
        // The cliff falls to the sea: a face of grey rock between the grass and the water, with
        // ledges that repeat every tile width.
        p.Solid([&](cairo_t* c) { Band(c, shoreEdge, [&](double x) { return seaEdge(x) - 2; }); },
                Now.WetSand);
        for (double x = -W; x < 2 * W; x += 40) {
            const double top = shoreEdge(x + 20) + 6;
            p.Line({{x + 8, top}, {x + 14, top + 12}, {x + 10, top + 22}}, Mix(Now.WetSand, Ink, 0.45), 2,
                   0.8);
        }
        EdgeLine(
            cr, [&](double x) { return shoreEdge(x) + 1; }, Mix(Now.Grass, Ink, 0.3), 3.5);
    }
    // Wave marks: the two at the tile edges are shared, the ones between move with the variant.
    Dice waves(900 + shore);
    for (int k = 0; k < 8; ++k) {
        const bool edge = k == 0 || k == 7;
        const double x = k * 64.0 + 20 + (edge || shore == 0 ? 0 : waves.Range(-18, 18));
        const double y = 510 + (k % 2) * 14 + (edge || shore == 0 ? 0 : waves.Range(-4, 6));
        for (int rep = -1; rep <= 1; ++rep) {
            p.Line({{x + rep * W - 12, y},
                    {x + rep * W - 6, y - 4},
                    {x + rep * W, y},
                    {x + rep * W + 6, y - 4},
                    {x + rep * W + 12, y}},
                   Now.Foam, 2.4, 0.8);
        }
    }
}

// The jungle along the top of canopy variant `canopy`: a dark mass with leafy clumps along its edge.
// The fort's wall along the top of the cliff-top tiles: dressed stone with battlements and a
// wooden hoarding, in place of the jungle.
void DrawFortWall(cairo_t* cr, int canopy) {
    Painter p = Pen(cr, 0);
    auto edge = [canopy](double x) { return CanopyEdge(x, canopy) - 6; };
    p.Solid(
        [&](cairo_t* c) {
            Band(
                c, [](double) { return -10.0; }, edge);
        },
        Now.Jungle);
    Painter q = Pen(cr, 2.5);
    // Courses of stone; each repeats every tile width, so the wall runs on across the tiles.
    for (double y = 12; y < 60; y += 16) {
        const double shift = std::fmod(y, 32) < 16 ? 0 : 16;
        for (double x = -W + shift; x < 2 * W; x += 32) {
            if (y + 14 > edge(x + 16)) continue;
            q.Fill([&](cairo_t* c) { Painter::RoundRect(c, x + 1, y, 30, 14, 3); },
                   ToneOf(Now.JungleLight, 0.2, 0.2), 2, 1);
        }
    }
    // The wall's shadow on the grass at its foot.
    p.Solid([&](cairo_t* c) { Band(c, edge, [&](double x) { return edge(x) + 10; }); }, Ink, 0.18);
    EdgeLine(cr, edge, Now.JungleDark, 5);
    // Banners of the garrison on two of the three wall variants.
    if (canopy != 0) {
        for (double x : {150.0 + 40 * canopy, 360.0 - 30 * canopy}) {
            const double y = edge(x) - 52;
            q.InkLine({{x, y}, {x, y + 50}}, Hex(0x6f4a2c), 3);
            q.Fill(
                [&](cairo_t* c) {
                    Painter::Polygon(c, {{x, y}, {x + 26, y + 6}, {x, y + 14}});
                },
                ToneOf(Hex(0xc0392b)), 2, 1);
        }
    }
    EdgeLine(
        cr, [](double) { return 0.0; }, Now.JungleDark, 18);
}

// Vines hanging from the jungle at dusk, and fireflies under it.
void DrawVines(cairo_t* cr, int canopy) {
    Painter q = Pen(cr, 2.0);
    Dice d(760 + canopy);
    for (int k = 0; k < 5; ++k) {
        const double x = 60 + k * 96 + d.Range(-20, 20);
        const double y = CanopyEdge(x, canopy) - 6, len = d.Range(26, 58);
        q.InkLine({{x, y}, {x + 4, y + len * 0.5}, {x - 2, y + len}}, Now.JungleLight, 2.6);
        q.Fill([&](cairo_t* c) { Painter::Ellipse(c, x - 2, y + len + 4, 5, 7); }, ToneOf(Now.JungleLight), 1,
               0.5);
    }
    Painter glow = Pen(cr, 0);
    for (int k = 0; k < 9; ++k) {
        const double x = d.Range(Margin, W - Margin), y = d.Range(90, 200);
        glow.Solid([&](cairo_t* c) { Painter::Circle(c, x, y, 6); }, Hex(0xfff3a0), 0.25);
        glow.Solid([&](cairo_t* c) { Painter::Circle(c, x, y, 2.2); }, Hex(0xfffbe0), 0.95);
    }
}

void DrawCanopy(cairo_t* cr, int canopy) {
    if (NowWorld == 2) {
        DrawFortWall(cr, canopy);
        return;
    }
    Painter p = Pen(cr, 0);
    auto edge = [canopy](double x) { return CanopyEdge(x, canopy); };
    p.Solid(
        [&](cairo_t* c) {
            Band(
                c, [](double) { return -10.0; }, edge);
        },
        Now.Jungle);
    Painter q = Pen(cr, 2.5);
    Dice d(700 + canopy);
    for (int k = 0; k < 16; ++k) {
        // The clumps across the tile edges are the same in every variant.
        const bool shared = k < 2 || k > 13 || canopy == 0;
        const double x = k * 32.0 + 10 * std::sin(k * 1.7) + (shared ? 0 : d.Range(-10, 10));
        const double r = 20 + 6 * std::sin(k * 2.3) + (shared ? 0 : d.Range(-4, 8));
        const Rgb leaf =
            shared ? (k % 2 ? Now.JungleLight : Now.Jungle) : (d.Next() < 0.5 ? Now.JungleLight : Now.Jungle);
        for (int rep = -1; rep <= 1; ++rep) {
            const double cx = x + rep * W;
            q.Fill([&](cairo_t* c) { Painter::Circle(c, cx, edge(x) - r * 0.55, r); }, ToneOf(leaf), 5, 2);
        }
    }
    if (canopy == 2) {
        // Two taller crowns break the line.
        for (double x : {170.0, 350.0}) {
            q.Fill([&](cairo_t* c) { Painter::Circle(c, x, edge(x) - 34, 26); },
                   ToneOf(Now.JungleDark, 0.3, 0.3), 5, 2);
            q.Fill([&](cairo_t* c) { Painter::Circle(c, x + 14, edge(x) - 20, 18); }, ToneOf(Now.JungleLight),
                   4, 2);
        }
    }
    if (canopy == 1) {
        // Hanging fronds under the deeper lobes.
        for (double x : {120.0, 260.0, 390.0}) {
            const double y = edge(x) - 4;
            for (int f = -1; f <= 1; ++f)
                q.InkLine({{x + f * 7, y}, {x + f * 10, y + 14 + 3 * (f == 0)}}, Now.JungleLight, 3.2);
        }
    }
    if (NowWorld == 3) {
        // Storm-bent crowns: dark streaks blown along the edge.
        // Inside the tile's still margins, so the edges stay shared.
        for (int k = 0; k < 9; ++k) {
            const double x = 40 + k * 50;
            q.Line({{x, edge(x) - 30}, {x + 22, edge(x) - 22}, {x + 40, edge(x) - 10}}, Now.JungleDark, 3,
                   0.6);
        }
    }
    EdgeLine(
        cr, [](double) { return 0.0; }, Now.JungleDark, 18);
    if (NowWorld == 1) DrawVines(cr, canopy);
}

void Shell(const Painter& p, double x, double y, double s, Rgb c) {
    if (!Coastal()) return;
    p.Fill(
        [&](cairo_t* cc) {
            cairo_new_sub_path(cc);
            cairo_move_to(cc, x - 8 * s, y + 2 * s);
            cairo_curve_to(cc, x - 9 * s, y - 10 * s, x + 9 * s, y - 10 * s, x + 8 * s, y + 2 * s);
            cairo_line_to(cc, x, y + 4 * s);
            cairo_close_path(cc);
        },
        ToneOf(c), 2, 1);
    for (int k = -1; k <= 1; ++k) p.Line({{x, y + 3 * s}, {x + k * 5 * s, y - 6 * s}}, Mix(c, Ink, 0.4), 1.0);
}

void Starfish(const Painter& p, double x, double y, double s, double rot) {
    if (!Coastal()) return;
    p.Fill([&](cairo_t* c) { Painter::Star(c, x, y, 11 * s, 5 * s, 5, rot); }, ToneOf(Hex(0xf27a4a)), 2, 1);
}

void GrassTuft(const Painter& p, double x, double y, double s) {
    for (int k = -2; k <= 2; ++k) {
        p.InkLine({{x + k * 3 * s, y}, {x + k * 5 * s, y - (12 - std::abs(k) * 2) * s}}, Now.Grass, 2.2 * s);
    }
}

void Footprints(const Painter& p, double x0, double y0, double x1, double y1) {
    const int n = 7;
    for (int k = 0; k < n; ++k) {
        const Pt c = Lerp({x0, y0}, {x1, y1}, double(k) / (n - 1)) + Pt{0, (k % 2) ? 7.0 : -7.0};
        p.Solid([&](cairo_t* cc) { Painter::Ellipse(cc, c.x, c.y, 5, 3); }, Now.SandDark, 0.9);
    }
}

// An eight-cornered stone about 32 by 18 px at s = 1, with each corner moved in or out by its own
// random factors. It takes 16 numbers from d, so adding a stone changes whatever is scattered
// after it.
void FlatStone(const Painter& p, Dice& d, double x, double y, double s) {
    std::vector<Pt> pts;
    for (int k = 0; k < 8; ++k) {
        const double a = 2 * Pi * k / 8;
        pts.push_back(
            {x + std::cos(a) * 16 * s * d.Range(0.8, 1.15), y + std::sin(a) * 9 * s * d.Range(0.8, 1.15)});
    }
    p.Fill([&](cairo_t* c) { Painter::Smooth(c, pts); }, ToneOf(Hex(0xa9b0ba)), 3, 1.5);
}

// A band of water from the jungle down to the sea, between x0 and x1 (centre line wavy).
// A river from the jungle down to the sea around x = cx, widening into a mouth of sandbars where
// it meets the surf of shoreline variant `shore`; drawn before the canopy, which hides its source.
void RiverMouth(cairo_t* cr, double cx, double halfWidth, int shore) {
    Painter p = Pen(cr, 3);
    auto mouth = [&](double y) {
        const double t = std::max(0.0, (y - 330) / (SeaEdgeOf(cx, shore) + 10 - 330));
        return halfWidth + 70 * t * t;
    };
    auto left = [&](double y) { return cx - mouth(y) + 8 * std::sin(y / 60); };
    auto right = [&](double y) { return cx + mouth(y) + 8 * std::sin(y / 60 + 0.8); };
    const double end = SeaEdgeOf(cx, shore) + 12;
    auto path = [&](cairo_t* c, double grow) {
        cairo_new_sub_path(c);
        for (double y = 20; y <= end; y += 6) {
            if (y == 20)
                cairo_move_to(c, left(y) - grow, y);
            else
                cairo_line_to(c, left(y) - grow, y);
        }
        for (double y = end; y >= 20; y -= 6) cairo_line_to(c, right(y) + grow, y);
        cairo_close_path(c);
    };
    p.Solid([&](cairo_t* c) { path(c, 12); }, Now.WetSand);
    // Water of the same sea colour, so river and sea run into each other without a seam.
    Painter water = Pen(cr, 0);
    water.Fill([&](cairo_t* c) { path(c, 0); }, ToneOf(Now.Sea), 6, 0);
    cairo_set_source_rgb(cr, Ink.r, Ink.g, Ink.b);
    cairo_set_line_width(cr, 3);
    for (int side = -1; side <= 1; side += 2) {
        cairo_new_path(cr);
        for (double y = 20; y <= end - 16; y += 6) {
            const double x = side < 0 ? left(y) : right(y);
            if (y == 20)
                cairo_move_to(cr, x, y);
            else
                cairo_line_to(cr, x, y);
        }
        cairo_stroke(cr);
    }
    // Sandbars where the current slows, and the surf breaking across the mouth.
    p.Fill([&](cairo_t* c) { Painter::Ellipse(c, cx - 18, end - 46, 22, 6); }, ToneOf(Now.WetSand, 0.2, 0.3),
           2, 1);
    p.Fill([&](cairo_t* c) { Painter::Ellipse(c, cx + 40, end - 30, 16, 5); }, ToneOf(Now.WetSand, 0.2, 0.3),
           2, 1);
    Painter f = Pen(cr, 0);
    for (int k = 0; k < 8; ++k) {
        const double y = 70 + k * 46, x = cx + ((k % 3) - 1) * halfWidth * 0.45;
        f.Line({{x - 12, y}, {x - 6, y - 4}, {x, y}, {x + 6, y - 4}, {x + 12, y}}, Now.Foam, 2.2, 0.8);
    }
    for (int k = -2; k <= 2; ++k) {
        const double x = cx + k * 26, y = end - 4 + (k % 2) * 4;
        f.Line({{x - 10, y}, {x - 5, y - 4}, {x, y}, {x + 5, y - 4}, {x + 10, y}}, Now.Foam, 3, 0.9);
    }
    // Stepping stones.
    Dice d(77);
    for (int k = 0; k < 3; ++k) FlatStone(p, d, cx + (k - 1) * halfWidth * 0.55, 250 + (k % 2) * 22, 0.9);
}

// open beach: shells, a starfish, footprints
// A beach crab, claws up, seen from above.
// An empty crab shell bleached by the sun: flat, pale and still, so nobody takes it for an animal
// to catch.
void Crab(const Painter& p, double x, double y, double s) {
    if (!Coastal()) return;
    const Tone shell = ToneOf(Mix(Hex(0xe8a088), Now.Sand, 0.45), 0.2, 0.25);
    for (int side = -1; side <= 1; side += 2)
        for (int k = 0; k < 2; ++k)
            p.Line({{x + side * 8 * s, y + (k - 0.5) * 5 * s},
                    {x + side * 14 * s, y + (k - 0.5) * 7 * s + 3 * s}},
                   shell.Shade, 1.4 * s, 0.7);
    p.Fill([&](cairo_t* c) { Painter::Ellipse(c, x, y, 10 * s, 7 * s); }, shell, 1.5, 1.0);
    p.Line({{x - 6 * s, y - 1 * s}, {x, y + 2 * s}, {x + 6 * s, y - 1 * s}}, shell.Shade, 1.0 * s, 0.6);
}

// A bleached branch washed up by the tide.
void Driftwood(const Painter& p, double x, double y, double len, double angle) {
    // (x, y) is the thick end of the branch. The twig and the grain line are derived from a, b and
    // angle, so they turn with it.
    const Pt a{x, y}, b = a + Rotate({len, 0}, angle);
    const Tone wood = ToneOf(Hex(0xc9b59a), 0.3, 0.3);
    p.Fill([&](cairo_t* c) { Painter::Capsule(c, a, 6, b, 4); }, wood, 2.5, 1.2);
    const Pt m = Lerp(a, b, 0.6);
    p.Fill([&](cairo_t* c) { Painter::Capsule(c, m, 3, m + Rotate({16, -10}, angle), 2); }, wood, 1, 0.5);
    p.Line({Lerp(a, b, 0.15), Lerp(a, b, 0.5)}, Mix(wood.Base, Ink, 0.3), 1.0);
}

// Four shells, one in each colour, scattered around (x, y).
void ShellCluster(const Painter& p, Dice& d, double x, double y) {
    static constexpr Rgb Colours[] = {Hex(0xf6c6d0), Hex(0xf2e2c6), Hex(0xfbe7b0), Hex(0xe9d2f0)};
    for (int k = 0; k < 4; ++k)
        Shell(p, x + d.Range(-16, 16), y + d.Range(-8, 8), d.Range(0.6, 0.95), Colours[k % 4]);
}

void OpenBeachFeatures(cairo_t*, const Painter& p, Dice& d) {
    Footprints(p, 70, 300, 420, 250);
    Footprints(p, 90, 420, 260, 380);
    ShellCluster(p, d, 130, 170);
    ShellCluster(p, d, 350, 400);
    Shell(p, 260, 200, 1.0, Hex(0xf2e2c6));
    Starfish(p, 410, 170, 1.2, 12);
    Starfish(p, 200, 420, 0.9, 40);
    Driftwood(p, 250, 335, 90, -8);
    Crab(p, 400, 330, 1.0);
}

// meadow: grass tufts and flowers
// A clump of grass blades fanning out from one root, darker inside.
void GrassClump(const Painter& p, Dice& d, double x, double y, double s) {
    static constexpr Rgb Blades[] = {Hex(0x5aa64a), Hex(0x7cc45a), Hex(0x97d46a)};
    const int n = 7;
    for (int k = 0; k < n; ++k) {
        // Runs from -1 for the leftmost blade through 0 to 1 for the rightmost: with n = 7 the
        // divisor is 3. It sets both lean and height, so the middle blade is about 22 px tall and
        // the outer ones about 14 before the random part and s.
        const double t = (k - (n - 1) / 2.0) / ((n - 1) / 2.0);  // -1 .. 1
        const double h = (22 - 8 * std::fabs(t) + d.Range(-3, 3)) * s;
        const Pt root{x + t * 8 * s, y};
        const Pt tip{x + t * 18 * s + d.Range(-2, 2), y - h};
        // Roots spread 8 px and tips 18, which gives the fan; the middle point is nudged outward
        // so the blades curve.
        p.InkLine({root, Lerp(root, tip, 0.5) + Pt{t * 2 * s, 0}, tip}, Blades[(k + 1) % 3], 3.2 * s);
    }
}

void MeadowFeatures(cairo_t*, const Painter& p, Dice& d) {
    // Patches of clumps rather than flat colour, so the meadow has body.
    for (int k = 0; k < 6; ++k) {
        const double cx = d.Range(Margin + 50, W - Margin - 50), cy = d.Range(130, 410);
        for (int c = 0; c < 4; ++c)
            GrassClump(p, d, cx + d.Range(-34, 34), cy + d.Range(-10, 12), d.Range(0.8, 1.15));
    }
    for (int k = 0; k < 10; ++k)
        GrassTuft(p, d.Range(Margin + 20, W - Margin - 20), d.Range(110, 430), d.Range(0.8, 1.2));
    // Flowers come after the clumps and tufts so the grass does not hide them, and each stem is
    // drawn before its star so the head covers the stem's end.
    for (int k = 0; k < 10; ++k) {
        const double x = d.Range(Margin + 20, W - Margin - 20), y = d.Range(110, 430);
        p.InkLine({{x, y + 9}, {x, y}}, Hex(0x5aa64a), 1.6);
        p.Fill([&](cairo_t* c) { Painter::Star(c, x, y, 5, 3, 5, 0); },
               ToneOf(k % 2 ? Hex(0xffe066) : Hex(0xff7aa8)), 1, 0.5);
    }
}

// rocky ground
void RockyGroundFeatures(cairo_t*, const Painter& p, Dice& d) {
    for (int k = 0; k < 9; ++k)
        FlatStone(p, d, d.Range(Margin + 30, W - Margin - 30), d.Range(110, 430), d.Range(0.7, 1.4));
    p.Line({{150, 200}, {180, 230}, {170, 260}, {200, 290}}, Mix(Now.SandDark, Ink, 0.3), 2);
    p.Line({{330, 330}, {360, 350}, {390, 345}}, Mix(Now.SandDark, Ink, 0.3), 2);
}

// a river to swim across
void RiverTileFeatures(cairo_t*, const Painter&, Dice&) {
    // The river itself lies under the canopy (see DrawTile); the banks carry nothing more.
}

// jungle clearing: ferns, a log, fallen leaves
// A broad jungle leaf from (x, y) along angle.
void JungleLeaf(const Painter& p, double x, double y, double len, double angle, Rgb colour) {
    // b is the leaf's tip and n its half width at right angles, 0.28 of the length. The two curves
    // bulge to +n and -n and meet again at the base.
    const Pt a{x, y}, b = a + Rotate({len, 0}, angle), n = Rotate({0, len * 0.28}, angle);
    const Pt m = Lerp(a, b, 0.5);
    p.Fill(
        [&](cairo_t* c) {
            cairo_new_sub_path(c);
            cairo_move_to(c, a.x, a.y);
            cairo_curve_to(c, (m + n).x, (m + n).y, (b + n * 0.3).x, (b + n * 0.3).y, b.x, b.y);
            cairo_curve_to(c, (b - n * 0.3).x, (b - n * 0.3).y, (m - n).x, (m - n).y, a.x, a.y);
            cairo_close_path(c);
        },
        ToneOf(colour), 3, 1.5);
    p.Line({a, Lerp(a, b, 0.85)}, Mix(colour, Ink, 0.35), 1.2);
}

void JungleClearingFeatures(cairo_t* cr, const Painter& p, Dice& d) {
    // The jungle closes in: undergrowth at the sides and bushes under the canopy.
    for (double x : {70.0, 440.0}) {
        for (int k = 0; k < 7; ++k) {
            const double a = (x < W / 2 ? -80 : -100) + (k - 3) * 28;
            JungleLeaf(p, x, 150 + (k % 2) * 90 + (k / 2) * 30, d.Range(38, 52), a,
                       k % 2 ? Now.JungleLight : Now.Jungle);
        }
    }
    for (double x : {150.0, 360.0}) {
        cairo_save(cr);
        cairo_translate(cr, x, 118);
        PropArt::DrawBush(cr, 0.6, int(x));
        cairo_restore(cr);
    }
    // Ferns on the clearing floor.
    for (int k = 0; k < 4; ++k) {
        const double x = d.Range(Margin + 90, W - Margin - 90), y = d.Range(230, 420);
        for (int f = 0; f < 5; ++f) JungleLeaf(p, x, y, 24, -160 + f * 35, Now.JungleLight);
    }
    p.Fill(
        [&](cairo_t* c) {
            Painter::Capsule(c, {170, 330}, 14, {330, 310}, 13);
        },
        ToneOf(Hex(0x9a6a3a)), 4, 2);
    p.Fill([&](cairo_t* c) { Painter::Ellipse(c, 330, 310, 9, 12); }, ToneOf(Hex(0xd9b27a)), 1, 0.5);
    p.Solid([&](cairo_t* c) { Painter::Ellipse(c, 180, 348, 10, 3); }, Hex(0x7a4e2c), 0.6);
    for (int k = 0; k < 10; ++k) {
        p.Fill(
            [&](cairo_t* c) {
                Painter::Ellipse(c, d.Range(Margin + 10, W - Margin - 10), d.Range(100, 440), 6, 3);
            },
            ToneOf(Hex(0xd9a23a)), 1, 0.5);
    }
}

// tide pools with seaweed and shells
void TidePoolsFeatures(cairo_t*, const Painter& p, Dice&) {
    for (int k = 0; k < 3; ++k) {
        const double x = 120 + k * 140, y = 200 + (k % 2) * 130;
        p.Fill([&](cairo_t* c) { Painter::Ellipse(c, x, y, 56, 26); }, ToneOf(Hex(0xa9b0ba)), 4, 2);
        p.Fill([&](cairo_t* c) { Painter::Ellipse(c, x, y, 44, 18); }, ToneOf(Now.Sea), 4, 0);
        p.InkLine({{x - 12, y + 6}, {x - 8, y - 8}, {x - 14, y - 14}}, Hex(0x3f9a4f), 3);
        Shell(p, x + 24, y + 30, 0.8, Hex(0xf6c6d0));
    }
    Starfish(p, 420, 420, 1.0, 20);
}

// a village footpath with a stone ring
void VillagePathFeatures(cairo_t*, const Painter& p, Dice& d) {
    // The left side runs down, the right side back up. It begins 10 px above the tile, so the path
    // seems to come out from under the top edge.
    auto path = [&](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, 200, -10);
        cairo_curve_to(c, 150, 120, 330, 260, 270, 470);
        cairo_line_to(c, 330, 470);
        cairo_curve_to(c, 390, 260, 210, 120, 270, -10);
        cairo_close_path(c);
    };
    p.Solid(path, Hex(0xd2a866));
    // Stones along the middle of the path.
    for (int k = 1; k < 12; ++k) {
        // Evaluates a cubic Bezier curve whose control points are the averages of the path's two
        // sides, for example (200 + 270) / 2 = 235 at the start and (270 + 330) / 2 = 300 at the
        // end. If the outline above changes, these four points must change with it. The loop
        // leaves out both ends.
        const double t = k / 12.0, u = 1 - t;
        const Pt c = Pt{235, -10} * (u * u * u) + Pt{180, 120} * (3 * u * u * t) +
                     Pt{360, 260} * (3 * u * t * t) + Pt{300, 470} * (t * t * t);
        FlatStone(p, d, c.x + d.Range(-10, 10), c.y, 0.45);
    }
    for (int k = 0; k < 8; ++k) {
        // Eight stones on a flattened circle around (110, 330); the dark patch drawn afterwards
        // shares that centre and fits inside the ring.
        const double a = 2 * Pi * k / 8;
        p.Fill([&](cairo_t* c) { Painter::Ellipse(c, 110 + std::cos(a) * 34, 330 + std::sin(a) * 16, 9, 6); },
               ToneOf(Hex(0x9aa0a8)), 2, 1);
    }
    p.Solid([&](cairo_t* c) { Painter::Ellipse(c, 110, 330, 24, 10); }, Hex(0x4a3a33), 0.8);
    for (int k = 0; k < 6; ++k) GrassTuft(p, d.Range(380, W - Margin - 20), d.Range(120, 420), 1);
}

// a jetty running down into the sea
void JettyFeatures(cairo_t*, const Painter& p, Dice&) {
    // From the wet sand out over the water, on posts.
    const double start = ShoreEdge(256) - 14;
    // The posts come before the planks so that the planks cover their tops. Measuring from the
    // plain ShoreEdge is right for this tile because DrawTile gives index 7 shoreline 0, which
    // adds no bulge; reordering the dressings would break that.
    for (double x : {204.0, 308.0}) {
        for (double y : {start + 50, start + 92}) {
            p.Fill([&](cairo_t* c) { Painter::RoundRect(c, x - 6, y, 12, 30, 3); }, ToneOf(Hex(0x6f4a2c)), 2,
                   1);
        }
    }
    // Planks 18 px high every 22 px leave gaps of 4 px. The loop continues past the bottom of the
    // tile, so the jetty runs out of the picture.
    for (double y = start; y < H + 20; y += 22) {
        p.Fill([&](cairo_t* c) { Painter::RoundRect(c, 196, y, 120, 18, 3); }, ToneOf(Hex(0xb8834a)), 3, 1.5);
    }
    for (double x : {204.0, 308.0}) {
        for (double y : {start + 8, start + 52, start + 96}) {
            p.Fill([&](cairo_t* c) { Painter::Circle(c, x, y, 7); }, ToneOf(Hex(0x8a5a34)), 2, 1);
        }
    }
    Footprints(p, 60, 200, 200, 400);
    Shell(p, 420, 250, 1.1, Hex(0xf2e2c6));
}

// a wrecked beach: broken planks, a half-buried barrel and an anchor
void WreckedBeachFeatures(cairo_t* cr, const Painter& p, Dice& d) {
    for (int k = 0; k < 5; ++k) {
        const double x = d.Range(Margin + 50, W - Margin - 60), y = d.Range(140, 420), a = d.Range(-30, 30);
        // Each plank is described around its own centre and then moved and turned; the restore
        // keeps one plank's rotation from adding to the next.
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, Rad(a));
        p.Fill(
            [&](cairo_t* c) {
                Painter::Polygon(c, {{-34, -6}, {30, -7}, {36, 0}, {28, 6}, {-34, 6}});
            },
            ToneOf(Hex(0x9c6436)), 3, 1.5);
        cairo_restore(cr);
    }
    // Anchor.
    Painter a = Pen(cr, 3);
    const Rgb iron = Hex(0x5d6673);
    a.InkLine({{380, 190}, {380, 290}}, iron, 7);
    a.InkLine({{360, 205}, {400, 205}}, iron, 6);
    cairo_new_path(cr);
    a.Fill(
        [&](cairo_t* c) {
            cairo_new_sub_path(c);
            // With y downward, 20 to 160 degrees is the lower part of the circle. Going out on
            // radius 36 and back on 28 makes an 8 px thick crescent, and its lowest part, 288 to
            // 296, takes in the end of the shank at 290.
            cairo_arc(c, 380, 260, 36, Rad(20), Rad(160));
            cairo_arc_negative(c, 380, 260, 28, Rad(160), Rad(20));
            cairo_close_path(c);
        },
        ToneOf(iron), 3, 1);
    a.Fill([&](cairo_t* c) { Painter::Circle(c, 380, 182, 9); }, ToneOf(iron), 2, 1);
    cairo_save(cr);
    cairo_translate(cr, 140, 300);
    cairo_rotate(cr, Rad(70));
    p.Fill([&](cairo_t* c) { Painter::RoundRect(c, -34, -26, 68, 52, 10); }, ToneOf(Hex(0xc98a4b)), 6, 2);
    // The iron hoops are 54 px high against the barrel's 52, so they stand out by 1 px on both
    // sides.
    p.Fill([&](cairo_t* c) { cairo_rectangle(c, -24, -27, 8, 54); }, ToneOf(Hex(0x5d6673)), 1, 0.5);
    p.Fill([&](cairo_t* c) { cairo_rectangle(c, 16, -27, 8, 54); }, ToneOf(Hex(0x5d6673)), 1, 0.5);
    cairo_restore(cr);
}

// A lily pad with a flower, floating near the river's edge.
void LilyPad(const Painter& p, double x, double y, double s) {
    p.Fill(
        [&](cairo_t* c) {
            cairo_new_sub_path(c);
            cairo_arc(c, x, y, 14 * s, Rad(20), Rad(340));
            cairo_line_to(c, x, y);
            cairo_close_path(c);
        },
        ToneOf(Hex(0x4f9a4a)), 2, 1);
    p.Fill([&](cairo_t* c) { Painter::Star(c, x - 3 * s, y - 3 * s, 6 * s, 3 * s, 6, 0); },
           ToneOf(Hex(0xf6a6c8)), 1, 0.5);
}

// A glowing toadstool of the dusk jungle.
void Toadstool(const Painter& p, double x, double y, double s) {
    p.Fill([&](cairo_t* c) { Painter::RoundRect(c, x - 3 * s, y - 10 * s, 6 * s, 10 * s, 2 * s); },
           ToneOf(Hex(0xf2e6d0)), 1, 0.5);
    p.Fill(
        [&](cairo_t* c) {
            cairo_new_sub_path(c);
            cairo_arc(c, x, y - 10 * s, 10 * s, Pi, 2 * Pi);
            cairo_close_path(c);
        },
        ToneOf(Hex(0x6fd6c8)), 2, 1.5);
}

void Cobbles(const Painter& p, Dice& d, double x, double y, double w, double h) {
    for (int k = 0; k < 18; ++k) {
        const double cx = x + d.Range(0, w), cy = y + d.Range(0, h);
        p.Fill([&](cairo_t* c) { Painter::Ellipse(c, cx, cy, d.Range(6, 10), d.Range(4, 6)); },
               ToneOf(Hex(0xb0aca0)), 2, 1);
    }
}

void HayBale(const Painter& p, double x, double y) {
    p.Fill([&](cairo_t* c) { Painter::RoundRect(c, x - 20, y - 14, 40, 28, 6); }, ToneOf(Hex(0xe0b84a)), 3,
           2);
    for (int k = -1; k <= 1; ++k) p.Line({{x + k * 10, y - 13}, {x + k * 10, y + 13}}, Hex(0xa8862e), 1.6);
}

void SeaweedPile(const Painter& p, double x, double y) {
    for (int k = -3; k <= 3; ++k)
        p.InkLine({{x + k * 5, y}, {x + k * 7 + 4, y - 8 - (3 - std::abs(k)) * 3}}, Hex(0x3e6b3a), 3);
}

void Puddle(const Painter& p, double x, double y, double rx) {
    p.Fill([&](cairo_t* c) { Painter::Ellipse(c, x, y, rx, rx * 0.35); },
           ToneOf(Mix(Now.SeaDeep, Now.Sand, 0.3)), 3, 1);
    p.Line({{x - rx * 0.5, y - 2}, {x + rx * 0.2, y - 3}}, Mix(Now.Foam, White, 0.5), 1.6, 0.7);
}

// What each world adds over the common dressing of tile `local` (0..8), so its tiles read as a
// place of their own.
void WorldDressing(cairo_t* cr, int local) {
    Painter p = Pen(cr, 2.5);
    Dice d(900 + NowWorld * 17 + local);
    switch (NowWorld) {
        case 1:
            for (int k = 0; k < 3; ++k)
                LilyPad(p, d.Range(Margin + 40, W - Margin - 40), SeaEdge(0) + 24 + k * 8, 0.9);
            for (int k = 0; k < 4; ++k)
                Toadstool(p, d.Range(Margin + 20, W - Margin - 20), d.Range(120, 200), d.Range(0.7, 1.1));
            break;
        case 2:
            if (local % 3 == 0) Cobbles(p, d, 120, 200, 260, 120);
            if (local % 3 == 1) HayBale(p, d.Range(Margin + 60, W / 2), d.Range(160, 260));
            if (local % 3 == 2) {
                cairo_save(cr);
                cairo_translate(cr, d.Range(W / 2, W - Margin - 60), 150);
                PropArt::DrawRock(cr, local % 3, 0.5, false);
                cairo_restore(cr);
            }
            break;
        case 3:
            for (int k = 0; k < 2; ++k)
                Puddle(p, d.Range(Margin + 60, W - Margin - 60), d.Range(180, 400), d.Range(22, 34));
            for (int k = 0; k < 3; ++k)
                SeaweedPile(p, d.Range(Margin + 20, W - Margin - 20), d.Range(380, 440));
            break;
        default:
            break;
    }
}

// The light of the hour over a finished tile: dusk warms and darkens the jungle, the storm greys
// the coast. Multiplied, so outlines stay dark and nothing goes muddy.
void WorldLight(cairo_t* cr, double w, double h) {
    static constexpr Rgb Light[BackgroundArt::WorldCount] = {White, Hex(0xe6c8d8), White, Hex(0xc8d0d8)};
    const Rgb light = Light[NowWorld];
    if (light.r >= 1 && light.g >= 1 && light.b >= 1) return;
    cairo_save(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_MULTIPLY);
    cairo_set_source_rgb(cr, light.r, light.g, light.b);
    cairo_rectangle(cr, 0, 0, w, h);
    cairo_fill(cr);
    cairo_restore(cr);
}

// The dressing of background tile `index` (0..8) on top of its sand.
void TideFeatures(cairo_t* cr, int index) {
    using Dressing = void (*)(cairo_t*, const Painter&, Dice&);
    // The order is the tile index. Entry 3 belongs to RiverTile, and the jetty relies on being
    // entry 7.
    static constexpr Dressing Dressings[] = {
        OpenBeachFeatures,   MeadowFeatures,         RockyGroundFeatures,
        RiverTileFeatures,   JungleClearingFeatures, TidePoolsFeatures,
        VillagePathFeatures, JettyFeatures,          WreckedBeachFeatures};
    // An index outside the table leaves the tile without dressing instead of reading past the nine
    // entries.
    if (index < 0 || index >= 9) return;
    Painter p = Pen(cr, 2.5);
    Dice d(500 + index);
    Dressings[index](cr, p, d);
}

// Each world's sky: its gradient, the sun (or none), the clouds and what stands on the horizon.
struct Sky {
    Rgb Top, Horizon, SeaNear, SeaFar, Cloud, Land, FarLand, SunGlow, Sun;
    double SunX, SunY, SunR;  // of the picture's size; SunR 0: no sun
    double CloudDark;         // 0 fair-weather clouds .. 1 storm clouds
};

constexpr Sky Skies[BackgroundArt::WorldCount] = {
    {{0.36, 0.72, 0.95},
     {0.78, 0.93, 0.98},
     {0.2, 0.62, 0.85},
     {0.09, 0.42, 0.7},
     Hex(0xffffff),
     Hex(0x5aa06a),
     Hex(0x6aae78),
     Hex(0xfff3b0),
     Hex(0xffe066),
     0.78,
     0.18,
     46,
     0.0},
    {Hex(0x3b2f6e), Hex(0xf59a5a), Hex(0x5a6aa0), Hex(0x2c3a6e), Hex(0xf2b8a0), Hex(0x2a4a3e), Hex(0x3a5a4a),
     Hex(0xffc080), Hex(0xff8a3a), 0.3, 0.5, 64, 0.15},
    {Hex(0x78b4e6), Hex(0xe4f2f8), Hex(0x2d86bf), Hex(0x1a5c94), Hex(0xffffff), Hex(0x8a9aa8), Hex(0x9aa8b4),
     Hex(0xfff8d0), Hex(0xfff0a0), 0.2, 0.14, 38, 0.0},
    {Hex(0x2c3440), Hex(0x7d8a94), Hex(0x3b6470), Hex(0x1f3a44), Hex(0x5a6470), Hex(0x2e3a3a), Hex(0x3a4646),
     Hex(0xffffff), Hex(0xffffff), 0.0, 0.0, 0, 1.0},
};

void DrawBackdrop(cairo_t* cr, double w, double h, int world) {
    const Sky& sky = Skies[world];
    // Sky gradient, sun, clouds, the far shore and the sea.
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, 0, 0, h * 0.62);
    cairo_pattern_add_color_stop_rgb(gradient, 0, sky.Top.r, sky.Top.g, sky.Top.b);
    cairo_pattern_add_color_stop_rgb(gradient, 1, sky.Horizon.r, sky.Horizon.g, sky.Horizon.b);
    cairo_set_source(cr, gradient);
    cairo_rectangle(cr, 0, 0, w, h * 0.62);
    cairo_fill(cr);
    cairo_pattern_destroy(gradient);
    Painter p = Pen(cr, 3);
    if (sky.SunR > 0) {
        const double sx = w * sky.SunX, sy = h * sky.SunY;
        p.Solid([&](cairo_t* c) { Painter::Circle(c, sx, sy, sky.SunR + 24); }, sky.SunGlow, 0.35);
        p.Fill([&](cairo_t* c) { Painter::Circle(c, sx, sy, sky.SunR); }, ToneOf(sky.Sun), 0, 4);
    }
    Dice d(42);
    const int clouds = world == 3 ? 8 : 5;
    for (int k = 0; k < clouds; ++k) {
        const double cx = w * (0.08 + (world == 3 ? 0.9 * k / clouds : 0.2 * k)) + d.Range(-30, 30);
        const double cy = h * (0.1 + 0.06 * (k % 3)) - (world == 3 ? 20 : 0);
        const double s = world == 3 ? 1.6 : 1.0;
        p.Fill(
            [&](cairo_t* c) {
                Painter::Circle(c, cx - 34 * s, cy + 6 * s, 22 * s);
                Painter::Circle(c, cx, cy - 6 * s, 32 * s);
                Painter::Circle(c, cx + 36 * s, cy + 4 * s, 24 * s);
                Painter::RoundRect(c, cx - 56 * s, cy + 2 * s, 116 * s, 26 * s, 13 * s);
            },
            ToneOf(sky.Cloud, 0.12 + 0.3 * sky.CloudDark, 0), 5, 0);
    }
    const double horizon = h * 0.62;
    if (world == 3) {
        // Lightning over the sea, far off: a glow, then the bolt.
        const std::vector<Pt> bolt = {{w * 0.62, horizon * 0.32},
                                      {w * 0.6, horizon * 0.5},
                                      {w * 0.635, horizon * 0.55},
                                      {w * 0.605, horizon * 0.8}};
        p.Line(bolt, Hex(0xfffbe0), 4);
        p.Line(bolt, Hex(0xffffff), 1.6);
    }
    // The far shore: islands, the jungle's far bank, the cliffs with the fort, a wreck's masts.
    if (world == 2) {
        p.Fill(
            [&](cairo_t* c) {
                Painter::Polygon(c, {{0, horizon + 4},
                                     {0, horizon - 70},
                                     {w * 0.1, horizon - 90},
                                     {w * 0.22, horizon - 80},
                                     {w * 0.3, horizon - 40},
                                     {w * 0.36, horizon + 4}});
            },
            ToneOf(sky.Land), 4, 0);
        for (double x : {0.06, 0.14}) {
            p.Fill([&](cairo_t* c) { cairo_rectangle(c, w * x, horizon - 128, 34, 44); },
                   ToneOf(Hex(0x9aa0a8)), 3, 0);
            for (int b = 0; b < 3; ++b)
                p.Fill([&](cairo_t* c) { cairo_rectangle(c, w * x + b * 12, horizon - 138, 8, 10); },
                       ToneOf(Hex(0x9aa0a8)), 3, 0);
        }
    } else {
        // Two low islands; the jungle's far bank rises higher.
        const double rise = world == 1 ? 1.6 : 1.0;
        auto island = [&](double x0, double x1, double x2, double x3, double h1, double h2, Rgb colour) {
            p.Fill(
                [&](cairo_t* c) {
                    Painter::Smooth(c, {{w * x0, horizon + 4},
                                        {w * x1, horizon - h1 * rise},
                                        {w * x2, horizon - h2 * rise},
                                        {w * x3, horizon + 4}});
                },
                ToneOf(colour), 4, 0);
        };
        island(0.05, 0.12, 0.2, 0.28, 40, 30, sky.Land);
        island(0.55, 0.6, 0.7, 0.74, 24, 18, sky.FarLand);
    }
    if (world == 3) {
        // A wreck on the rocks: a hull and two broken masts.
        p.Fill(
            [&](cairo_t* c) {
                Painter::Polygon(c,
                                 {{w * 0.4, horizon + 2}, {w * 0.47, horizon - 18}, {w * 0.5, horizon + 2}});
            },
            ToneOf(Hex(0x3a2e2a)), 3, 0);
        p.InkLine({{w * 0.445, horizon - 12}, {w * 0.44, horizon - 70}}, Hex(0x3a2e2a), 4);
        p.InkLine({{w * 0.465, horizon - 14}, {w * 0.48, horizon - 50}}, Hex(0x3a2e2a), 3);
    }
    cairo_pattern_t* sea = cairo_pattern_create_linear(0, horizon, 0, h);
    cairo_pattern_add_color_stop_rgb(sea, 0, sky.SeaNear.r, sky.SeaNear.g, sky.SeaNear.b);
    cairo_pattern_add_color_stop_rgb(sea, 1, sky.SeaFar.r, sky.SeaFar.g, sky.SeaFar.b);
    cairo_set_source(cr, sea);
    cairo_rectangle(cr, 0, horizon, w, h - horizon);
    cairo_fill(cr);
    cairo_pattern_destroy(sea);
    const Rgb foam = Palettes[world].Foam;
    p.Line({{0, horizon}, {w, horizon}}, foam, 3);
    if (sky.SunR > 0 && world == 1) {
        // The low sun's path on the water.
        for (int k = 0; k < 10; ++k) {
            const double y = horizon + 10 + k * 14, half = 20 + k * 6;
            p.Line({{w * sky.SunX - half, y}, {w * sky.SunX + half, y}}, sky.Sun, 3, 0.5 - k * 0.04);
        }
    }
    for (int k = 0; k < 40; ++k) {
        const double x = d.Range(0, w), y = d.Range(horizon + 12, h - 10);
        const double s = 0.5 + (y - horizon) / (h - horizon);
        p.Line({{x - 10 * s, y}, {x - 5 * s, y - 3 * s}, {x, y}, {x + 5 * s, y - 3 * s}, {x + 10 * s, y}},
               foam, 2 * s, 0.6);
    }
}

}  // namespace

void BackgroundArt::DrawTile(cairo_t* cr, int index) {
    const int world = std::clamp(index / TileCount, 0, WorldCount - 1), local = index % TileCount;
    Now = Palettes[world];
    NowWorld = world;
    // Three canopies and three shorelines, paired so no two tiles share both.
    const int canopy = local % VariantCount, shore = (local + local / VariantCount) % VariantCount;
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, W, H);
    cairo_clip(cr);
    DrawGround(cr, shore);
    if (local == RiverTile) RiverMouth(cr, W / 2, 60, shore);
    DrawCanopy(cr, canopy);
    cairo_save(cr);
    // Tile features stay inside the margins.
    cairo_rectangle(cr, Margin, 0, W - 2 * Margin, H);
    cairo_clip(cr);
    TideFeatures(cr, local);
    WorldDressing(cr, local);
    cairo_restore(cr);
    WorldLight(cr, W, H);
    cairo_restore(cr);
    Now = Palettes[0];
    NowWorld = 0;
}

std::string BackgroundArt::SheetName(int world) {
    return world == 0 ? "Backgrounds" : "Backgrounds" + std::to_string(world);
}

void BackgroundArt::AddBackgroundSheet(SpriteSheet& sheet, int world) {
    for (int i = world * TileCount; i < (world + 1) * TileCount; ++i) {
        sheet.AddFrame(
            "Background" + std::to_string(i), TileW, TileH, TileW / 2.0, TileH / 2.0,
            [i](cairo_t* cr) {
                cairo_translate(cr, -W / 2, -H / 2);
                DrawTile(cr, i);
            },
            true);
    }
}

std::string BackgroundArt::BackdropSheetName(int world) {
    return world == 0 ? "Backdrop" : "Backdrop" + std::to_string(world);
}

void BackgroundArt::AddBackdropSheet(SpriteSheet& sheet, int world) {
    sheet.AddFrame(
        world == 0 ? "SkyAndSea" : "SkyAndSea" + std::to_string(world), 1280, 800, 640, 400,
        [world](cairo_t* cr) {
            cairo_translate(cr, -640, -400);
            DrawBackdrop(cr, 1280, 800, world);
        },
        true);
}

namespace {

void GroundTile(cairo_t* cr, int kind) {
    Painter p = Pen(cr, 0);
    const double s = 32;
    auto fill = [&](Rgb c) { p.Solid([&](cairo_t* cc) { cairo_rectangle(cc, -s, -s, 2 * s, 2 * s); }, c); };
    Dice d(900 + kind);
    auto grain = [&](Rgb c, int n) {
        for (int k = 0; k < n; ++k)
            p.Solid([&](cairo_t* cc) { Painter::Circle(cc, d.Range(-28, 28), d.Range(-28, 28), 1.5); }, c,
                    0.8);
    };
    switch (kind) {
        case 0:
            fill(Now.Sand);
            grain(Now.SandDark, 6);
            break;
        case 1:
            fill(Now.Grass);
            grain(Mix(Now.Grass, Now.Jungle, 0.5), 8);
            break;
        case 2:
        case 3:
        case 4:
        case 5: {
            // Now.Grass on one side, sand on the other, a wavy border between; the border
            // meets the tile edges at their midpoints so neighbours line up.
            fill(Now.Sand);
            cairo_save(cr);
            cairo_rotate(cr, Rad(kind == 2 ? 0 : kind == 3 ? 180 : kind == 4 ? 270 : 90));
            p.Solid(
                [&](cairo_t* cc) {
                    cairo_new_sub_path(cc);
                    cairo_move_to(cc, -s, 0);
                    cairo_curve_to(cc, -s * 0.4, -8, s * 0.4, 8, s, 0);
                    cairo_line_to(cc, s, s);
                    cairo_line_to(cc, -s, s);
                    cairo_close_path(cc);
                },
                Now.Grass);
            cairo_restore(cr);
            break;
        }
        case 6:
            fill(Hex(0xd2a866));
            grain(Hex(0xb58a4e), 8);
            break;
        case 7:
            fill(Now.Sea);
            p.Line({{-14, -8}, {-7, -12}, {0, -8}, {7, -12}, {14, -8}}, Now.Foam, 2.2, 0.8);
            p.Line({{-4, 14}, {3, 10}, {10, 14}, {17, 10}, {24, 14}}, Now.Foam, 2.2, 0.8);
            break;
        case 13:
            fill(Now.Grass);
            for (int k = 0; k < 4; ++k) {
                Painter f = Pen(cr, 1.2);
                f.Fill(
                    [&](cairo_t* cc) { Painter::Star(cc, d.Range(-22, 22), d.Range(-22, 22), 5, 3, 5, 0); },
                    ToneOf(k % 2 ? Hex(0xffe066) : Hex(0xff7aa8)), 1, 0.5);
            }
            break;
        case 14: {
            fill(Now.Sand);
            Painter f = Pen(cr, 2.5);
            f.Fill(
                [&](cairo_t* cc) {
                    Painter::Smooth(cc, {{-18, 6}, {-10, -12}, {12, -14}, {20, 4}, {6, 14}});
                },
                ToneOf(Hex(0xa9b0ba)), 4, 2);
            break;
        }
        default:
            break;
    }
}

// Builds the five fence pieces from two optional rails and a post: 8 is a lone post, 9 a post with
// rails to the right, 10 rails without a post, 11 a post with rails to the left and 12 a post with
// rails on both sides.
void FenceTile(cairo_t* cr, int kind) {
    Painter p = Pen(cr, 2.5);
    const Tone wood = ToneOf(Hex(0xb8834a));
    const bool railLeft = kind == 10 || kind == 11 || kind == 12;
    const bool railRight = kind == 9 || kind == 10 || kind == 12;
    for (double y : {-10.0, 12.0}) {
        // Rails run from the centre to the tile's edge at 32 px, so they meet those of the next
        // tile. For kind 8 both ends are 0 and the check below skips the empty rectangle.
        const double x0 = railLeft ? -32 : 0, x1 = railRight ? 32 : 0;
        if (x1 > x0) p.Fill([&](cairo_t* c) { cairo_rectangle(c, x0, y - 5, x1 - x0, 10); }, wood, 3, 1.5);
    }
    if (kind != 10) {
        p.Fill(
            [&](cairo_t* c) {
                Painter::Polygon(c, {{-7, 30}, {-7, -22}, {0, -30}, {7, -22}, {7, 30}});
            },
            wood, 3, 1.5);
    }
}

}  // namespace

void BackgroundArt::AddTileSetSheet(SpriteSheet& sheet) {
    for (int k = 0; k < 16; ++k) {
        // Fence pieces and the bush leave part of their frame unpainted, and they pass false as
        // the last argument of AddFrame where the filled ground tiles pass true.
        const bool fence = k >= 8 && k <= 12;
        sheet.AddFrame(
            "Grassland_" + std::to_string(k), 64, 64, 32, 32,
            [k, fence](cairo_t* cr) {
                if (fence) {
                    FenceTile(cr, k);
                } else if (k == 15) {
                    // Moves the bush's origin down from the centre to 10 px above the bottom edge
                    // of the 64 px frame.
                    cairo_translate(cr, 0, 22);
                    PropArt::DrawBush(cr, 0.42, 5);
                } else {
                    GroundTile(cr, k);
                }
            },
            !fence && k != 15);
    }
}

}  // namespace artgen
