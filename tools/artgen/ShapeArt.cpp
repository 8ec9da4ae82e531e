/*
 * Registers single still pictures with a SpriteSheet, giving each a name, a frame size, an origin
 * and a callback that draws it. Abstract shapes, viruses, fish, blob zombies and money are drawn
 * by the local functions around (0, 0) in 128 px frames, so coordinates have to stay within 64 of
 * the centre, outline included. These functions get a Painter from Pen and build from back to
 * front, so the order of calls decides what covers what. Characters, animals and fire come from
 * CharacterArt and AnimalArt, with their own frame sizes and origins.
 */
#include "tools/artgen/ShapeArt.h"

#include <cmath>
#include <string>
#include <vector>

#include "tools/artgen/AnimalArt.h"
#include "tools/artgen/CharacterArt.h"
#include "tools/artgen/Dice.h"
#include "tools/artgen/Painter.h"
#include "tools/artgen/PropArt.h"

namespace artgen {

namespace {

// Pale enough that a tint multiplies into a clear colour.
constexpr Rgb Pale = Hex(0xf4f6f8);
// Shared by the geometric shapes, viruses and fish, so a change here alters them together.
// Splitter, ZombieBlob and Money bring their own colours.
const Tone PaleTone = {Pale, Hex(0xbfc7d2), Hex(0xffffff)};
constexpr Rgb Mark = Hex(0x9aa6b6);  // inner details, tinted along with the body

// Painters made here differ only in outline width and draw on the caller's context, so a function
// can hold a second, finer one for small details.
Painter Pen(cairo_t* cr, double outline = 3.5) {
    return Painter(cr, outline, 7, 3);
}

// The loop runs for k = -1 and 1, putting the whites 1.2 r either side of x, which leaves a gap of
// 0.4 r. Pupils sit a little left and down. With x = -6, y = -4 and r = 6 the whites are centred
// at -13.2 and 1.2, and the pupils at -14.7 and -0.3.
void Eyes(const Painter& p, double x, double y, double r) {
    for (int k = -1; k <= 1; k += 2) {
        p.Flat([&](cairo_t* c) { Painter::Circle(c, x + k * r * 1.2, y, r); }, White);
        p.Solid([&](cairo_t* c) { Painter::Circle(c, x + k * r * 1.2 - r * 0.25, y + r * 0.1, r * 0.5); },
                Ink);
    }
}

// Here r is not the body's radius but the scale of the dot pattern: offsets and dot sizes both
// shrink with it, so a smaller value pulls the dots towards the centre.
void Nucleus(const Painter& p, double r) {
    p.Solid([&](cairo_t* c) { Painter::Circle(c, r * 0.25, r * 0.2, r * 0.22); }, Mark, 0.8);
    p.Solid([&](cairo_t* c) { Painter::Circle(c, -r * 0.3, r * 0.35, r * 0.08); }, Mark, 0.8);
    p.Solid([&](cairo_t* c) { Painter::Circle(c, r * 0.4, -r * 0.35, r * 0.06); }, Mark, 0.8);
}

void Geometric(cairo_t* cr, int which) {
    Painter p = Pen(cr);
    const double r = 52;
    switch (which) {
        case 0:
            p.Fill([&](cairo_t* c) { Painter::Circle(c, 0, 0, r); }, PaleTone);
            break;
        case 1: {
            std::vector<Pt> hex;
            // Corners fall every 60 degrees starting at angle 0, so the first is (52, 0) and the
            // next about (26, 45). The hexagon therefore points sideways and has a flat top and
            // bottom.
            for (int k = 0; k < 6; ++k) hex.push_back({std::cos(Pi / 3 * k) * r, std::sin(Pi / 3 * k) * r});
            p.Fill([&](cairo_t* c) { Painter::Polygon(c, hex); }, PaleTone);
            break;
        }
        case 2:
            p.Fill(
                [&](cairo_t* c) {
                    Painter::Polygon(c, {{0, -r}, {r * 0.95, r * 0.7}, {-r * 0.95, r * 0.7}});
                },
                PaleTone);
            break;
        case 3:
            p.Fill([&](cairo_t* c) { Painter::RoundRect(c, -r * 0.82, -r * 0.82, r * 1.64, r * 1.64, 8); },
                   PaleTone);
            break;
        case 4:
            p.Fill([&](cairo_t* c) { Painter::Star(c, 0, 0, r, r * 0.5, 5, 0); }, PaleTone);
            break;
    }
    // The pyramid narrows upwards, so it gets 31.2 instead of 39, which keeps the dots further
    // from its slanted sides.
    Nucleus(p, which == 2 ? r * 0.6 : r * 0.75);
}

void Splitter(cairo_t* cr) {
    Painter p = Pen(cr);
    p.Fill([&](cairo_t* c) { Painter::Star(c, 0, 0, 56, 38, 14, 0); }, ToneOf(Hex(0xe2343a)));
    p.Fill([&](cairo_t* c) { Painter::Circle(c, 0, 0, 30); }, ToneOf(Hex(0xf7f7f7)));
    p.InkLine({{-4, -30}, {4, -10}, {-6, 6}, {4, 30}}, Hex(0xe2343a), 3);
}

// The dice are built afresh on each call from the variant's number, so nothing carries over from
// one drawing to the next. Parts that stick out of a body are drawn before it, so that the body
// hides their roots.
void Virus(cairo_t* cr, int which) {
    Painter p = Pen(cr, 3);
    Dice d(300 + which);
    const double r = 34;
    auto body = [&](double rr) { p.Fill([&](cairo_t* c) { Painter::Circle(c, 0, 0, rr); }, PaleTone); };
    // Spikes start at 0.9 r = 30.6, inside the body of radius 34, so body(r) has to follow or the
    // roots show. With len 16 and knob 5 they reach 34 + 16 + 5 = 55, short of the frame edge at
    // 64.
    auto spikes = [&](int n, double len, double knob, double rot) {
        for (int k = 0; k < n; ++k) {
            const double a = 2 * Pi * k / n + Rad(rot);
            const Pt in{std::cos(a) * r * 0.9, std::sin(a) * r * 0.9},
                out{std::cos(a) * (r + len), std::sin(a) * (r + len)};
            p.InkLine({in, out}, Pale, 4);
            if (knob > 0)
                p.Fill([&](cairo_t* c) { Painter::Circle(c, out.x, out.y, knob); }, PaleTone, 1.5, 0.8);
        }
    };
    switch (which) {
        case 1:  // knobbed spikes
            spikes(12, 16, 5, 0);
            body(r);
            break;
        case 2: {  // wobbly blob with tentacles
            for (int k = 0; k < 7; ++k) {
                const double a = 2 * Pi * k / 7;
                const Pt a0{std::cos(a) * r * 0.8, std::sin(a) * r * 0.8};
                // Each tentacle bends one way and then back. For k = 0 the root is (27.2, 0), the
                // bend about (46.0, 4.5) and the tip about (54.8, -0.3).
                const Pt a1 = a0 * 1.45 + Pt{std::cos(a + 0.6) * 8, std::sin(a + 0.6) * 8};
                p.InkLine({a0, a1, a1 + Pt{std::cos(a - 0.5) * 10, std::sin(a - 0.5) * 10}}, Pale, 5);
            }
            // The wobbly points are rolled once, before Fill, so the path callback traces the same
            // outline however often it is run. Separate factors for x and y also push points off
            // their even angles.
            std::vector<Pt> blob;
            for (int k = 0; k < 10; ++k) {
                const double a = 2 * Pi * k / 10;
                blob.push_back({std::cos(a) * r * d.Range(0.9, 1.12), std::sin(a) * r * d.Range(0.9, 1.12)});
            }
            p.Fill([&](cairo_t* c) { Painter::Smooth(c, blob); }, PaleTone);
            break;
        }
        case 3:  // rod with bristles
            // Nine pairs stand at x = -36 to 36, leaning opposite ways above and below. They start
            // 18 from the axis, so the rod, with a half-thickness of 20, covers their ends.
            for (int k = -4; k <= 4; ++k) {
                p.InkLine({{k * 9.0, -18}, {k * 9.0 + 2, -30}}, Pale, 3);
                p.InkLine({{k * 9.0, 18}, {k * 9.0 - 2, 30}}, Pale, 3);
            }
            p.Fill([&](cairo_t* c) { Painter::Capsule(c, {-40, 0}, 20, {40, 0}, 20); }, PaleTone);
            break;
        case 4: {  // phage: faceted head, tail and legs
            for (int side = -1; side <= 1; side += 2) {
                p.InkLine({{0, 34}, {side * 22.0, 42}, {side * 30.0, 54}}, Pale, 3.5);
                p.InkLine({{0, 34}, {side * 12.0, 46}, {side * 14.0, 55}}, Pale, 3.5);
            }
            p.Fill([&](cairo_t* c) { Painter::RoundRect(c, -7, 0, 14, 38, 3); }, PaleTone, 3, 1);
            std::vector<Pt> head;
            // The extra Pi / 6 turns this hexagon so that a corner points straight up. Centred on
            // y = -20, it has its top at -50, its bottom at 10 and its upper side corners at about
            // (±26, -35).
            for (int k = 0; k < 6; ++k)
                head.push_back(
                    {std::cos(Pi / 3 * k + Pi / 6) * 30, -20 + std::sin(Pi / 3 * k + Pi / 6) * 30});
            p.Fill([&](cairo_t* c) { Painter::Polygon(c, head); }, PaleTone);
            // The lines join the two upper side corners to the head's centre, and the next one
            // runs down from there, giving the look of three facets.
            p.Line({{-26, -35}, {0, -20}, {26, -35}}, Mark, 2);
            p.Line({{0, -20}, {0, 6}}, Mark, 2);
            // Leaves before the Eyes call below, since this variant has no face.
            return;
        }
        case 5:  // round-tipped star
            for (int k = 0; k < 6; ++k) {
                const double a = Pi / 3 * k;
                p.Fill(
                    [&](cairo_t* c) {
                        Painter::Capsule(c, {0, 0}, 16, {std::cos(a) * 40, std::sin(a) * 40}, 11);
                    },
                    PaleTone, 3, 1.5);
            }
            // Covers the middle, where the six separately outlined arms overlap; drawn earlier, it
            // would be hidden under them.
            body(24);
            break;
        case 6:  // double lobe with hairs
            for (int k = 0; k < 16; ++k) {
                const double a = 2 * Pi * k / 16;
                // Each hair grows from the lobe on its own side. It begins 26 from that lobe's
                // centre, inside the radius of 28, so the lobes drawn afterwards hide the roots;
                // the rightmost tip reaches 18 + 36 = 54.
                const double cx = std::cos(a) > 0 ? 18 : -18;
                p.InkLine(
                    {{cx + std::cos(a) * 26, std::sin(a) * 26}, {cx + std::cos(a) * 36, std::sin(a) * 36}},
                    Pale, 2.5);
            }
            p.Fill(
                [&](cairo_t* c) {
                    Painter::Circle(c, -18, 0, 28);
                    Painter::Circle(c, 18, 0, 28);
                },
                PaleTone);
            break;
        case 7:  // crown of club-shaped spikes
            for (int k = 0; k < 10; ++k) {
                const double a = 2 * Pi * k / 10;
                const Pt out{std::cos(a) * (r + 14), std::sin(a) * (r + 14)};
                p.InkLine({{std::cos(a) * r, std::sin(a) * r}, out}, Pale, 3.5);
                p.Fill([&](cairo_t* c) { Painter::Ellipse(c, out.x, out.y, 7, 7); }, PaleTone, 1.5, 0.8);
            }
            body(r);
            for (int k = 0; k < 5; ++k)
                p.Solid([&](cairo_t* c) { Painter::Circle(c, d.Range(-18, 18), d.Range(-18, 18), 4); }, Mark,
                        0.8);
            break;
    }
    if (which != 4) Eyes(p, -6, -4, 6);
}

void Fish(cairo_t* cr, int which) {
    Painter p = Pen(cr, 3);
    // All face left, like the rest of the cast.
    auto tail = [&](double x, double h) {
        p.Fill(
            [&](cairo_t* c) {
                Painter::Polygon(c, {{x - 6, 0}, {x + h * 0.9, -h}, {x + h * 0.6, 0}, {x + h * 0.9, h}});
            },
            PaleTone, 3, 1.5);
    };
    // The pupil is shifted left by 0.3 r, so the fish looks the way it swims.
    auto eye = [&](double x, double y, double r) {
        p.Flat([&](cairo_t* c) { Painter::Circle(c, x, y, r); }, White);
        p.Solid([&](cairo_t* c) { Painter::Circle(c, x - r * 0.3, y, r * 0.5); }, Ink);
    };
    switch (which) {
        case 1:  // round
            tail(30, 26);
            p.Fill([&](cairo_t* c) { Painter::Ellipse(c, -4, 0, 38, 32); }, PaleTone);
            p.Fill(
                [&](cairo_t* c) {
                    Painter::Polygon(c, {{-10, -28}, {10, -44}, {18, -26}});
                },
                PaleTone, 2, 1);
            eye(-24, -6, 7);
            p.Line({{-6, -16}, {0, 0}, {-6, 16}}, Mark, 2.5);
            break;
        case 2:  // long and slim; set back a little so the tail clears the frame edge
            tail(40, 18);
            // The body spans x from -60 to 44. That leaves 4 px before the frame edge at -64 and
            // covers the front of the tail, which begins at 34.
            p.Fill([&](cairo_t* c) { Painter::Ellipse(c, -8, 0, 52, 16); }, PaleTone);
            eye(-44, -4, 5);
            for (int k = 0; k < 4; ++k) p.Line({{-20.0 + k * 14, -10}, {-14.0 + k * 14, 10}}, Mark, 2);
            break;
        case 3:  // tall angelfish
            // Both fins go down before the body, so the diamond overlaps their inner ends.
            p.Fill(
                [&](cairo_t* c) {
                    Painter::Polygon(c, {{-8, -20}, {20, -56}, {16, -16}});
                },
                PaleTone, 2, 1);
            p.Fill([&](cairo_t* c) { Painter::Polygon(c, {{-8, 20}, {20, 56}, {16, 16}}); }, PaleTone, 2, 1);
            tail(24, 18);
            p.Fill(
                [&](cairo_t* c) {
                    Painter::Polygon(c, {{-40, 0}, {0, -34}, {26, 0}, {0, 34}});
                },
                PaleTone);
            eye(-18, -6, 6);
            p.Line({{0, -30}, {0, 30}}, Mark, 3);
            break;
        case 4:  // flat ray with a whip tail
            p.InkLine({{24, 0}, {46, 8}, {55, 4}}, Pale, 3);
            p.Fill(
                [&](cairo_t* c) {
                    Painter::Smooth(c, {{-44, 0}, {-10, -40}, {28, 0}, {-10, 40}});
                },
                PaleTone);
            // Two eyes mirrored about y = 0 make this the one fish seen from above; the others
            // show a single eye from the side.
            eye(-26, -8, 4.5);
            eye(-26, 8, 4.5);
            break;
        case 5:  // toothy hunter
            tail(34, 22);
            p.Fill(
                [&](cairo_t* c) {
                    Painter::Polygon(c, {{-6, -20}, {10, -46}, {16, -18}});
                },
                PaleTone, 2, 1);
            p.Fill(
                [&](cairo_t* c) {
                    Painter::Smooth(c, {{-54, 4}, {-20, -24}, {30, -12}, {40, 0}, {30, 14}, {-20, 22}});
                },
                PaleTone);
            eye(-30, -8, 5);
            p.Flat([&](cairo_t* c) { Painter::Polygon(c, {{-52, 6}, {-30, 4}, {-34, 12}}); }, White);
            break;
        case 6: {  // the puffer that splits: spines all round
            // Spines run from 34 to 48 out from the centre. The body's radius of 38 hides the
            // first 4 px, leaving 10 px showing.
            for (int k = 0; k < 16; ++k) {
                const double a = 2 * Pi * k / 16;
                p.InkLine({{std::cos(a) * 34, std::sin(a) * 34}, {std::cos(a) * 48, std::sin(a) * 48}}, Pale,
                          3);
            }
            tail(36, 16);
            p.Fill([&](cairo_t* c) { Painter::Circle(c, 0, 0, 38); }, PaleTone);
            eye(-18, -10, 8);
            p.Flat([&](cairo_t* c) { Painter::Ellipse(c, -32, 8, 6, 4); }, Hex(0x3b1320));
            break;
        }
    }
}

// which indexes Skin directly and must be 0 to 3; AddShapeSheet passes its 1-based number minus
// one. The same value picks the face.
void ZombieBlob(cairo_t* cr, int which) {
    static constexpr Rgb Skin[4] = {Hex(0x9db67f), Hex(0x79c2a4), Hex(0x94a9bf), Hex(0xb9a7cf)};
    Painter p = Pen(cr, 3.5);
    const double r = 46;
    p.Fill(
        [&](cairo_t* c) {
            Painter::Smooth(
                c,
                {{-r, -6}, {-r * 0.7, -r}, {r * 0.6, -r * 0.95}, {r, 0}, {r * 0.7, r * 0.9}, {-r * 0.6, r}});
        },
        ToneOf(Skin[which]));
    // Different faces: stitches, one big eye, bared teeth, a bolt.
    Painter e = Pen(cr, 2);
    // Variant 1 has a single eye of radius 14 in place of the pair, so the right-hand eye below is
    // skipped for it.
    const double big = which == 1 ? 14 : 10;
    e.Flat([&](cairo_t* c) { Painter::Circle(c, -16, -8, big); }, Hex(0xf4efb8));
    e.Solid([&](cairo_t* c) { Painter::Circle(c, -18, -6, big * 0.35); }, Hex(0x6b1d2a));
    if (which != 1) {
        e.Flat([&](cairo_t* c) { Painter::Circle(c, 16, -10, 8); }, Hex(0xf4efb8));
        e.Solid([&](cairo_t* c) { Painter::Circle(c, 14, -9, 3); }, Hex(0x6b1d2a));
    }
    e.Flat([&](cairo_t* c) { Painter::Ellipse(c, 0, 22, 22, which == 2 ? 12 : 8); }, Hex(0x3b1320));
    // Four teeth, 5 wide and 8 apart, cover x from -15 to 14. In the normal mouth the lip is at 22
    // - 8 = 14 and the teeth start at 13; variant 2 raises the lip to 10, so its teeth move up by
    // 4 to start at 9.
    for (int k = 0; k < 4; ++k)
        e.Solid([&](cairo_t* c) { cairo_rectangle(c, -15 + k * 8, 13 - (which == 2 ? 4 : 0), 5, 6); },
                Hex(0xf0e9c9));
    if (which == 0) {
        e.Line({{-30, -32}, {10, -38}}, Ink, 2);
        for (int k = 0; k < 5; ++k) e.Line({{-26.0 + k * 8, -40}, {-24.0 + k * 8, -30}}, Ink, 1.6);
    }
    if (which == 3) {
        // The bolt spans x from 40 to 54, so it overlaps the side of the head, which reaches 46,
        // and sticks out by 8.
        e.Fill([&](cairo_t* c) { Painter::RoundRect(c, r - 6, -6, 14, 12, 3); }, ToneOf(Hex(0x9aa3ae)), 2, 1);
    }
}

void Money(cairo_t* cr, bool box) {
    Painter p = Pen(cr, 3.5);
    if (box) {
        p.Fill([&](cairo_t* c) { Painter::RoundRect(c, -44, -30, 88, 64, 6); }, ToneOf(Hex(0xb97a3f)));
        p.Fill([&](cairo_t* c) { Painter::RoundRect(c, -48, -42, 96, 18, 5); }, ToneOf(Hex(0xc98a4b)));
        p.Fill([&](cairo_t* c) { cairo_rectangle(c, -44, 8, 88, 8); }, ToneOf(Hex(0x5d6673)), 2, 1);
        // DrawCoin works around the origin, so the context is moved to put the coin at y = 2. Its
        // radius of 20 covers y from -18 to 22, over the band at 8 to 16, so it has to come after
        // the band.
        cairo_save(cr);
        cairo_translate(cr, 0, 2);
        PropArt::DrawCoin(cr, 20, 0);
        cairo_restore(cr);
        return;
    }
    // A stacked gold block.
    p.Fill(
        [&](cairo_t* c) {
            Painter::Polygon(c, {{-46, 10}, {-30, -26}, {30, -26}, {46, 10}, {30, 30}, {-30, 30}});
        },
        ToneOf(Hex(0xf2b93a), 0.3, 0.45));
    p.Line({{-30, -26}, {-20, 10}, {20, 10}, {30, -26}}, Hex(0xc98a20), 2);
    p.Line({{-46, 10}, {46, 10}}, Hex(0xc98a20), 2);
    cairo_save(cr);
    cairo_translate(cr, 0, -6);
    // Flattens the star to 0.7 of its height, from 14 to 9.8 above its centre, so it seems to lie
    // on a tilted face. Scaling after the translate leaves the offset of -6 unscaled.
    cairo_scale(cr, 1, 0.7);
    Painter s = Pen(cr, 2);
    s.Flat([&](cairo_t* c) { Painter::Star(c, 0, 0, 14, 6, 5, 0); }, Hex(0xfff0a8));
    cairo_restore(cr);
}

}  // namespace

// The callbacks capture their numbers by value, so they stay valid even if they are run after the
// loops here have ended.
void ShapeArt::AddShapeSheet(SpriteSheet& sheet) {
    const int S = 128;
    // A name's position is the case number that Geometric switches on, so the two orders have to
    // change together.
    const char* geo[] = {"Circle", "Hexagon", "Pyramid", "Square", "Star"};
    for (int k = 0; k < 5; ++k)
        sheet.AddFrame(geo[k], S, S, S / 2.0, S / 2.0, [k](cairo_t* cr) { Geometric(cr, k); });
    sheet.AddFrame("Splitter", S, S, S / 2.0, S / 2.0, [](cairo_t* cr) { Splitter(cr); });
    for (int v = 1; v <= 7; ++v) {
        sheet.AddFrame("Virus0" + std::to_string(v), S, S, S / 2.0, S / 2.0,
                       [v](cairo_t* cr) { Virus(cr, v); });
    }
    for (int f = 1; f <= 6; ++f) {
        sheet.AddFrame("Fish" + std::to_string(f), S, S, S / 2.0, S / 2.0, [f](cairo_t* cr) { Fish(cr, f); });
    }
    for (int z = 1; z <= 4; ++z) {
        sheet.AddFrame("Zombie" + std::to_string(z), S, S, S / 2.0, S / 2.0,
                       [z](cairo_t* cr) { ZombieBlob(cr, z - 1); });
    }
    sheet.AddFrame("Money", S, S, S / 2.0, S / 2.0, [](cairo_t* cr) { Money(cr, false); });
    sheet.AddFrame("MoneyBox", S, S, S / 2.0, S / 2.0, [](cairo_t* cr) { Money(cr, true); });
    // Characters in their idle pose, framed like their animations.
    const int W = CharacterArt::FrameW, H = CharacterArt::FrameH;
    // Characters are placed by their feet instead of the frame's centre, the origin the portrait
    // functions draw from.
    const double FX = CharacterArt::FootX, FY = CharacterArt::FootY;
    for (int look = 1; look <= 9; ++look) {
        sheet.AddFrame("Zombie1_" + std::to_string(look), W, H, FX, FY,
                       [look](cairo_t* cr) { CharacterArt::DrawZombiePortrait(cr, look, 1); });
    }
    // Draws the same picture as Zombie1_1, look 1 in folder 1, under a second name.
    sheet.AddFrame("SkinCircle", W, H, FX, FY,
                   [](cairo_t* cr) { CharacterArt::DrawZombiePortrait(cr, 1, 1); });
    struct PirateShape {
        const char* Name;
        int Kind;
        bool Sword;
    };
    // Names are spelled out next to the arguments they stand for, and nothing is parsed from them.
    // Kinds 1, 2 and 5 are listed both with and without a sword; 3, 4 and 6 only without.
    const PirateShape pirates[] = {
        {"Pirate1Sword", 1, true}, {"Pirate2Sword", 2, true}, {"Pirate3", 3, false},
        {"Pirate4", 4, false},     {"Pirate5Sword", 5, true}, {"Pirate6", 6, false},
        {"Pirate1", 1, false},     {"Pirate2", 2, false},     {"Pirate5", 5, false}};
    for (const PirateShape& ps : pirates) {
        const int kind = ps.Kind;
        const bool sword = ps.Sword;
        sheet.AddFrame(ps.Name, W, H, FX, FY,
                       [kind, sword](cairo_t* cr) { CharacterArt::DrawPiratePortrait(cr, kind, sword); });
    }
    // For the chicken, pig and fire the origin's x is half the frame width (40 of 80, 56 of 112,
    // 72 of 144), and frame 0 of the animation serves as the still.
    sheet.AddFrame("Chicken", 80, 80, 40, 8,
                   [](cairo_t* cr) { AnimalArt::DrawChicken(cr, 0, AnimalArt::IDLE); });
    sheet.AddFrame("Pig", 112, 80, 56, 8, [](cairo_t* cr) { AnimalArt::DrawPig(cr, 0, AnimalArt::IDLE); });
    sheet.AddFrame("Fire", 144, 160, 72, 16, [](cairo_t* cr) { AnimalArt::DrawFirePatch(cr, 0); });
}

}  // namespace artgen
