#include "tools/artgen/BackgroundArt.h"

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

constexpr Rgb Sand = Hex(0xf1d79b);
constexpr Rgb SandDark = Hex(0xe0bf7c);
constexpr Rgb WetSand = Hex(0xcfa86a);
constexpr Rgb Jungle = Hex(0x2f8f3f);
constexpr Rgb JungleLight = Hex(0x48b04a);
constexpr Rgb JungleDark = Hex(0x1f6a33);
constexpr Rgb Sea = Hex(0x2fa4d8);
constexpr Rgb SeaDeep = Hex(0x1f7fbf);
constexpr Rgb Foam = Hex(0xe6fbff);
constexpr Rgb Grass = Hex(0x7cc45a);

Painter Pen(cairo_t* cr, double outline = 2.5) {
    return Painter(cr, outline, 4, 2);
}

// Heights of the jungle edge and the shore; both repeat every tile width.
double JungleEdge(double x) {
    return 64 + 7 * std::sin(2 * Pi * x / W * 3) + 4 * std::sin(2 * Pi * x / W * 7 + 1.3);
}
double ShoreEdge(double x) {
    return 452 + 6 * std::sin(2 * Pi * x / W * 2 + 0.7);
}
double SeaEdge(double x) {
    return 480 + 5 * std::sin(2 * Pi * x / W * 4 + 2.1) + 2 * std::sin(2 * Pi * x / W * 9);
}

// A band between y = top(x) and y = bottom(x) across three tile widths.
template <class Top, class Bottom>
void Band(cairo_t* cr, Top top, Bottom bottom) {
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

// The part every tile shares: sand, jungle edge at the top, shore and sea at the bottom.
void DrawBase(cairo_t* cr) {
    Painter p = Pen(cr, 0);
    p.Solid([](cairo_t* c) { cairo_rectangle(c, -W, 0, 3 * W, H); }, Sand);
    // Sand grain, placed by tile-periodic positions and drawn in every copy.
    Dice d(1234);
    for (int k = 0; k < 90; ++k) {
        const double x = d.Range(0, W), y = d.Range(80, 440), r = d.Range(1.2, 3.0);
        const Rgb c = d.Next() < 0.5 ? SandDark : Mix(Sand, White, 0.35);
        for (int rep = -1; rep <= 1; ++rep)
            p.Solid([&](cairo_t* cc) { Painter::Circle(cc, x + rep * W, y, r); }, c, 0.8);
    }
    for (int k = 0; k < 14; ++k) {
        const double x = d.Range(0, W), y = d.Range(100, 430);
        for (int rep = -1; rep <= 1; ++rep) {
            p.Line({{x + rep * W - 10, y}, {x + rep * W, y - 3}, {x + rep * W + 10, y}}, SandDark, 1.6, 0.7);
        }
    }
    // Shore: wet sand, then the sea with a foam line.
    p.Solid([](cairo_t* c) { Band(c, ShoreEdge, [](double) { return H + 10; }); }, WetSand);
    p.Solid([](cairo_t* c) { Band(c, SeaEdge, [](double) { return H + 10; }); }, Sea);
    p.Solid(
        [](cairo_t* c) {
            Band(
                c, [](double x) { return SeaEdge(x) + 30; }, [](double) { return H + 10; });
        },
        SeaDeep, 0.5);
    EdgeLine(cr, ShoreEdge, Mix(WetSand, Ink, 0.25), 2.0);
    EdgeLine(
        cr, [](double x) { return SeaEdge(x) - 1; }, Ink, 3.5);
    EdgeLine(
        cr, [](double x) { return SeaEdge(x) + 3; }, Foam, 4);
    for (int k = 0; k < 8; ++k) {
        const double x = k * 64.0 + 20, y = 510 + (k % 2) * 14;
        for (int rep = -1; rep <= 1; ++rep) {
            p.Line({{x + rep * W - 12, y},
                    {x + rep * W - 6, y - 4},
                    {x + rep * W, y},
                    {x + rep * W + 6, y - 4},
                    {x + rep * W + 12, y}},
                   Foam, 2.4, 0.8);
        }
    }
    // Jungle: a dark mass with rounded leafy clumps along its edge.
    p.Solid(
        [](cairo_t* c) {
            Band(
                c, [](double) { return -10.0; }, JungleEdge);
        },
        Jungle);
    Painter q = Pen(cr, 2.5);
    for (int k = 0; k < 16; ++k) {
        const double x = k * 32.0 + 10 * std::sin(k * 1.7);
        const double r = 20 + 6 * std::sin(k * 2.3);
        for (int rep = -1; rep <= 1; ++rep) {
            const double cx = x + rep * W;
            q.Fill([&](cairo_t* c) { Painter::Circle(c, cx, JungleEdge(x) - r * 0.55, r); },
                   ToneOf(k % 2 ? JungleLight : Jungle), 5, 2);
        }
    }
    EdgeLine(
        cr, [](double) { return 0.0; }, JungleDark, 18);
}

void Shell(const Painter& p, double x, double y, double s, Rgb c) {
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
    p.Fill([&](cairo_t* c) { Painter::Star(c, x, y, 11 * s, 5 * s, 5, rot); }, ToneOf(Hex(0xf27a4a)), 2, 1);
}

void GrassTuft(const Painter& p, double x, double y, double s) {
    for (int k = -2; k <= 2; ++k) {
        p.InkLine({{x + k * 3 * s, y}, {x + k * 5 * s, y - (12 - std::abs(k) * 2) * s}}, Grass, 2.2 * s);
    }
}

void Footprints(const Painter& p, double x0, double y0, double x1, double y1) {
    const int n = 7;
    for (int k = 0; k < n; ++k) {
        const Pt c = Lerp({x0, y0}, {x1, y1}, double(k) / (n - 1)) + Pt{0, (k % 2) ? 7.0 : -7.0};
        p.Solid([&](cairo_t* cc) { Painter::Ellipse(cc, c.x, c.y, 5, 3); }, SandDark, 0.9);
    }
}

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
void RiverCrossing(cairo_t* cr, double cx, double halfWidth) {
    Painter p = Pen(cr, 3);
    auto left = [&](double y) { return cx - halfWidth + 8 * std::sin(y / 60); };
    auto right = [&](double y) { return cx + halfWidth + 8 * std::sin(y / 60 + 0.8); };
    auto path = [&](cairo_t* c, double grow) {
        cairo_new_sub_path(c);
        for (double y = -10; y <= H + 10; y += 6) {
            if (y == -10)
                cairo_move_to(c, left(y) - grow, y);
            else
                cairo_line_to(c, left(y) - grow, y);
        }
        for (double y = H + 10; y >= -10; y -= 6) cairo_line_to(c, right(y) + grow, y);
        cairo_close_path(c);
    };
    p.Solid([&](cairo_t* c) { path(c, 12); }, WetSand);
    p.Fill([&](cairo_t* c) { path(c, 0); }, ToneOf(Sea), 6, 0);
    Painter f = Pen(cr, 0);
    for (int k = 0; k < 11; ++k) {
        const double y = 40 + k * 46, x = cx + ((k % 3) - 1) * halfWidth * 0.45;
        f.Line({{x - 12, y}, {x - 6, y - 4}, {x, y}, {x + 6, y - 4}, {x + 12, y}}, Foam, 2.2, 0.8);
    }
    // Stepping stones.
    Dice d(77);
    for (int k = 0; k < 3; ++k) FlatStone(p, d, cx + (k - 1) * halfWidth * 0.55, 250 + (k % 2) * 22, 0.9);
}

void TideFeatures(cairo_t* cr, int index) {
    Painter p = Pen(cr, 2.5);
    Dice d(500 + index);
    switch (index) {
        case 0:  // open beach: shells, a starfish, footprints
            Footprints(p, 70, 300, 420, 250);
            Shell(p, 120, 160, 1.2, Hex(0xf6c6d0));
            Shell(p, 330, 390, 1.0, Hex(0xf2e2c6));
            Starfish(p, 410, 170, 1.2, 12);
            Starfish(p, 200, 420, 0.9, 40);
            break;
        case 1:  // meadow: grass tufts and flowers
            for (int k = 0; k < 7; ++k) {
                const double x = d.Range(Margin + 40, W - Margin - 40), y = d.Range(120, 420);
                p.Solid([&](cairo_t* c) { Painter::Ellipse(c, x, y, d.Range(40, 60), d.Range(14, 20)); },
                        Grass, 0.55);
            }
            for (int k = 0; k < 16; ++k)
                GrassTuft(p, d.Range(Margin + 20, W - Margin - 20), d.Range(110, 430), d.Range(0.8, 1.2));
            for (int k = 0; k < 8; ++k) {
                const double x = d.Range(Margin + 20, W - Margin - 20), y = d.Range(110, 430);
                p.Fill([&](cairo_t* c) { Painter::Star(c, x, y, 5, 3, 5, 0); },
                       ToneOf(k % 2 ? Hex(0xffe066) : Hex(0xff7aa8)), 1, 0.5);
            }
            break;
        case 2:  // rocky ground
            for (int k = 0; k < 9; ++k)
                FlatStone(p, d, d.Range(Margin + 30, W - Margin - 30), d.Range(110, 430), d.Range(0.7, 1.4));
            p.Line({{150, 200}, {180, 230}, {170, 260}, {200, 290}}, Mix(SandDark, Ink, 0.3), 2);
            p.Line({{330, 330}, {360, 350}, {390, 345}}, Mix(SandDark, Ink, 0.3), 2);
            break;
        case 3:  // a river to swim across
            RiverCrossing(cr, W / 2, 70);
            break;
        case 4: {  // jungle clearing: ferns, a log, fallen leaves
            for (int k = 0; k < 5; ++k) {
                const double x = d.Range(Margin + 50, W - Margin - 50), y = d.Range(130, 400);
                p.Solid([&](cairo_t* c) { Painter::Ellipse(c, x, y, 60, 22); }, Grass, 0.5);
                for (int f = 0; f < 5; ++f) {
                    const double a = Rad(-160 + f * 35);
                    p.InkLine({{x, y}, {x + std::cos(a) * 26, y + std::sin(a) * 14}}, JungleLight, 4);
                }
            }
            p.Fill(
                [&](cairo_t* c) {
                    Painter::Capsule(c, {170, 330}, 14, {330, 310}, 13);
                },
                ToneOf(Hex(0x9a6a3a)), 4, 2);
            p.Fill([&](cairo_t* c) { Painter::Ellipse(c, 330, 310, 9, 12); }, ToneOf(Hex(0xd9b27a)), 1, 0.5);
            for (int k = 0; k < 10; ++k) {
                p.Fill(
                    [&](cairo_t* c) {
                        Painter::Ellipse(c, d.Range(Margin + 10, W - Margin - 10), d.Range(100, 440), 6, 3);
                    },
                    ToneOf(Hex(0xd9a23a)), 1, 0.5);
            }
            break;
        }
        case 5: {  // tide pools with seaweed and shells
            for (int k = 0; k < 3; ++k) {
                const double x = 120 + k * 140, y = 200 + (k % 2) * 130;
                p.Fill([&](cairo_t* c) { Painter::Ellipse(c, x, y, 56, 26); }, ToneOf(Hex(0xa9b0ba)), 4, 2);
                p.Fill([&](cairo_t* c) { Painter::Ellipse(c, x, y, 44, 18); }, ToneOf(Sea), 4, 0);
                p.InkLine({{x - 12, y + 6}, {x - 8, y - 8}, {x - 14, y - 14}}, Hex(0x3f9a4f), 3);
                Shell(p, x + 24, y + 30, 0.8, Hex(0xf6c6d0));
            }
            Starfish(p, 420, 420, 1.0, 20);
            break;
        }
        case 6: {  // a village footpath with a stone ring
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
                const double t = k / 12.0, u = 1 - t;
                const Pt c = Pt{235, -10} * (u * u * u) + Pt{180, 120} * (3 * u * u * t) +
                             Pt{360, 260} * (3 * u * t * t) + Pt{300, 470} * (t * t * t);
                FlatStone(p, d, c.x + d.Range(-10, 10), c.y, 0.45);
            }
            for (int k = 0; k < 8; ++k) {
                const double a = 2 * Pi * k / 8;
                p.Fill(
                    [&](cairo_t* c) {
                        Painter::Ellipse(c, 110 + std::cos(a) * 34, 330 + std::sin(a) * 16, 9, 6);
                    },
                    ToneOf(Hex(0x9aa0a8)), 2, 1);
            }
            p.Solid([&](cairo_t* c) { Painter::Ellipse(c, 110, 330, 24, 10); }, Hex(0x4a3a33), 0.8);
            for (int k = 0; k < 6; ++k) GrassTuft(p, d.Range(380, W - Margin - 20), d.Range(120, 420), 1);
            break;
        }
        case 7: {  // a jetty running down into the sea
            for (double y = 300; y < H + 20; y += 22) {
                p.Fill([&](cairo_t* c) { Painter::RoundRect(c, 196, y, 120, 18, 3); }, ToneOf(Hex(0xb8834a)),
                       3, 1.5);
            }
            for (double x : {204.0, 308.0}) {
                for (double y : {330.0, 430.0, 520.0}) {
                    p.Fill([&](cairo_t* c) { Painter::Circle(c, x, y, 7); }, ToneOf(Hex(0x8a5a34)), 2, 1);
                }
            }
            Footprints(p, 60, 200, 230, 290);
            Shell(p, 420, 250, 1.1, Hex(0xf2e2c6));
            break;
        }
        case 8: {  // a wrecked beach: broken planks, a half-buried barrel and an anchor
            for (int k = 0; k < 5; ++k) {
                const double x = d.Range(Margin + 50, W - Margin - 60), y = d.Range(140, 420),
                             a = d.Range(-30, 30);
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
                    cairo_arc(c, 380, 260, 36, Rad(20), Rad(160));
                    cairo_arc_negative(c, 380, 260, 28, Rad(160), Rad(20));
                    cairo_close_path(c);
                },
                ToneOf(iron), 3, 1);
            a.Fill([&](cairo_t* c) { Painter::Circle(c, 380, 182, 9); }, ToneOf(iron), 2, 1);
            cairo_save(cr);
            cairo_translate(cr, 140, 300);
            cairo_rotate(cr, Rad(70));
            p.Fill([&](cairo_t* c) { Painter::RoundRect(c, -34, -26, 68, 52, 10); }, ToneOf(Hex(0xc98a4b)), 6,
                   2);
            p.Fill([&](cairo_t* c) { cairo_rectangle(c, -24, -27, 8, 54); }, ToneOf(Hex(0x5d6673)), 1, 0.5);
            p.Fill([&](cairo_t* c) { cairo_rectangle(c, 16, -27, 8, 54); }, ToneOf(Hex(0x5d6673)), 1, 0.5);
            cairo_restore(cr);
            break;
        }
        default:
            break;
    }
}

void DrawBackdrop(cairo_t* cr, double w, double h) {
    // Sky gradient, sun, clouds, far islands and the sea.
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 0, 0, h * 0.62);
    cairo_pattern_add_color_stop_rgb(sky, 0, 0.36, 0.72, 0.95);
    cairo_pattern_add_color_stop_rgb(sky, 1, 0.78, 0.93, 0.98);
    cairo_set_source(cr, sky);
    cairo_rectangle(cr, 0, 0, w, h * 0.62);
    cairo_fill(cr);
    cairo_pattern_destroy(sky);
    Painter p = Pen(cr, 3);
    p.Solid([&](cairo_t* c) { Painter::Circle(c, w * 0.78, h * 0.18, 70); }, Hex(0xfff3b0), 0.35);
    p.Fill([&](cairo_t* c) { Painter::Circle(c, w * 0.78, h * 0.18, 46); }, ToneOf(Hex(0xffe066)), 0, 4);
    Dice d(42);
    for (int k = 0; k < 5; ++k) {
        const double cx = w * (0.08 + 0.2 * k) + d.Range(-30, 30), cy = h * (0.1 + 0.06 * (k % 3));
        p.Fill(
            [&](cairo_t* c) {
                Painter::Circle(c, cx - 34, cy + 6, 22);
                Painter::Circle(c, cx, cy - 6, 32);
                Painter::Circle(c, cx + 36, cy + 4, 24);
                Painter::RoundRect(c, cx - 56, cy + 2, 116, 26, 13);
            },
            ToneOf(Hex(0xffffff), 0.12, 0), 5, 0);
    }
    // Far islands on the horizon.
    const double horizon = h * 0.62;
    p.Fill(
        [&](cairo_t* c) {
            Painter::Smooth(c, {{w * 0.05, horizon + 4},
                                {w * 0.12, horizon - 40},
                                {w * 0.2, horizon - 30},
                                {w * 0.28, horizon + 4}});
        },
        ToneOf(Hex(0x5aa06a)), 4, 0);
    p.Fill(
        [&](cairo_t* c) {
            Painter::Smooth(c, {{w * 0.55, horizon + 4},
                                {w * 0.6, horizon - 24},
                                {w * 0.7, horizon - 18},
                                {w * 0.74, horizon + 4}});
        },
        ToneOf(Hex(0x6aae78)), 4, 0);
    cairo_pattern_t* sea = cairo_pattern_create_linear(0, horizon, 0, h);
    cairo_pattern_add_color_stop_rgb(sea, 0, 0.2, 0.62, 0.85);
    cairo_pattern_add_color_stop_rgb(sea, 1, 0.09, 0.42, 0.7);
    cairo_set_source(cr, sea);
    cairo_rectangle(cr, 0, horizon, w, h - horizon);
    cairo_fill(cr);
    cairo_pattern_destroy(sea);
    p.Line({{0, horizon}, {w, horizon}}, Hex(0xe6fbff), 3);
    for (int k = 0; k < 40; ++k) {
        const double x = d.Range(0, w), y = d.Range(horizon + 12, h - 10);
        const double s = 0.5 + (y - horizon) / (h - horizon);
        p.Line({{x - 10 * s, y}, {x - 5 * s, y - 3 * s}, {x, y}, {x + 5 * s, y - 3 * s}, {x + 10 * s, y}},
               Foam, 2 * s, 0.6);
    }
}

}  // namespace

void BackgroundArt::DrawTile(cairo_t* cr, int index) {
    cairo_save(cr);
    cairo_rectangle(cr, 0, 0, W, H);
    cairo_clip(cr);
    DrawBase(cr);
    // Tile features stay inside the margins.
    cairo_rectangle(cr, Margin, 0, W - 2 * Margin, H);
    cairo_clip(cr);
    TideFeatures(cr, index);
    cairo_restore(cr);
}

void BackgroundArt::AddBackgroundSheet(SpriteSheet& sheet) {
    for (int i = 0; i < TileCount; ++i) {
        sheet.AddFrame(
            "Background" + std::to_string(i), TileW, TileH, TileW / 2.0, TileH / 2.0,
            [i](cairo_t* cr) {
                cairo_translate(cr, -W / 2, -H / 2);
                DrawTile(cr, i);
            },
            true);
    }
}

void BackgroundArt::AddBackdropSheet(SpriteSheet& sheet) {
    sheet.AddFrame(
        "SkyAndSea", 1280, 800, 640, 400,
        [](cairo_t* cr) {
            cairo_translate(cr, -640, -400);
            DrawBackdrop(cr, 1280, 800);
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
            fill(Sand);
            grain(SandDark, 6);
            break;
        case 1:
            fill(Grass);
            grain(Mix(Grass, Jungle, 0.5), 8);
            break;
        case 2:
        case 3:
        case 4:
        case 5: {
            // Grass on one side, sand on the other, a wavy border between; the border
            // meets the tile edges at their midpoints so neighbours line up.
            fill(Sand);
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
                Grass);
            cairo_restore(cr);
            break;
        }
        case 6:
            fill(Hex(0xd2a866));
            grain(Hex(0xb58a4e), 8);
            break;
        case 7:
            fill(Sea);
            p.Line({{-14, -8}, {-7, -12}, {0, -8}, {7, -12}, {14, -8}}, Foam, 2.2, 0.8);
            p.Line({{-4, 14}, {3, 10}, {10, 14}, {17, 10}, {24, 14}}, Foam, 2.2, 0.8);
            break;
        case 13:
            fill(Grass);
            for (int k = 0; k < 4; ++k) {
                Painter f = Pen(cr, 1.2);
                f.Fill(
                    [&](cairo_t* cc) { Painter::Star(cc, d.Range(-22, 22), d.Range(-22, 22), 5, 3, 5, 0); },
                    ToneOf(k % 2 ? Hex(0xffe066) : Hex(0xff7aa8)), 1, 0.5);
            }
            break;
        case 14: {
            fill(Sand);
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

void FenceTile(cairo_t* cr, int kind) {
    Painter p = Pen(cr, 2.5);
    const Tone wood = ToneOf(Hex(0xb8834a));
    const bool railLeft = kind == 10 || kind == 11 || kind == 12;
    const bool railRight = kind == 9 || kind == 10 || kind == 12;
    for (double y : {-10.0, 12.0}) {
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
        const bool fence = k >= 8 && k <= 12;
        sheet.AddFrame(
            "Grassland_" + std::to_string(k), 64, 64, 32, 32,
            [k, fence](cairo_t* cr) {
                if (fence) {
                    FenceTile(cr, k);
                } else if (k == 15) {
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
