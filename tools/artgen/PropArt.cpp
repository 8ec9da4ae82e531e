/*
 * Paints the world's props with cairo and registers them, frame by frame, on sprite sheets. The
 * Add methods pass a picture's name, size and anchor with a callback that draws it. Drawing is
 * done round the origin with y growing downward, so a standing object has its foot at y 0 and its
 * body at negative y. Parts are painted back to front, and surface detail is often clipped to its
 * shape between cairo_save and cairo_restore, so the order of calls decides what shows. Random
 * shapes take a seed from a constant or a parameter, which keeps a silhouette steady from one
 * frame or damaged copy to the next.
 */
#include "tools/artgen/PropArt.h"

#include <cmath>
#include <string>
#include <vector>

#include "tools/artgen/Dice.h"
#include "tools/artgen/Flame.h"
#include "tools/artgen/Painter.h"

namespace artgen {

namespace {

// Sets rims a little heavier than Painter's own defaults: 5 for shade and 2.5 for highlight
// against 4 and 2. Callers pass outline 0 for surface detail that should carry no ink border.
Painter Pen(cairo_t* cr, double outline = 3.0) {
    return Painter(cr, outline, 5, 2.5);
}

// Shared base colours; lighter and darker variants are mixed where they are used. Changing one
// here recolours several props at once: Plank, for instance, reaches the plain barrel's body, both
// barrel lids, the sign board and the crate.
constexpr Rgb Stone = Hex(0x9aa3ae);
constexpr Rgb Plank = Hex(0xc98a4b);
constexpr Rgb PlankDark = Hex(0x9c6436);
constexpr Rgb Iron = Hex(0x5d6673);
constexpr Rgb GoldC = Hex(0xf6c443);
constexpr Rgb Leaf = Hex(0x48b04a);
constexpr Rgb Trunk = Hex(0xa8743f);
constexpr Rgb Sea = Hex(0x2fa4d8);
constexpr Rgb Foam = Hex(0xe6fbff);

// Ground shadow under standing objects.
void Shadow(const Painter& p, double w, double h = 7) {
    // The ellipse is centred on the ground line, so it reaches h below y 0. Pictures of standing
    // props keep at least 8 units under their anchor, which holds the default 7; the hut asks for
    // 10 and has 12. It must be painted before the object, or it would darken the object's foot.
    p.Solid([&](cairo_t* c) { Painter::Ellipse(c, 0, 0, w, h); }, Hex(0x3a2e2a), 0.25);
}

// Walks n even angles round an ellipse and scales each point by one roll, used for both x and y,
// so points move along their own ray and the outline does not cross itself. With jitter 0.2 a
// point lands between 0.8 and 1.2 times its radius. One roll is used per point, so the same seed
// and n give the same shape.
std::vector<Pt> Blob(Dice& d, double rx, double ry, int n, double jitter, double cy) {
    std::vector<Pt> pts;
    for (int k = 0; k < n; ++k) {
        const double a = 2 * Pi * k / n;
        const double j = 1 + d.Range(-jitter, jitter);
        pts.push_back({std::cos(a) * rx * j, cy + std::sin(a) * ry * j});
    }
    return pts;
}

void DrawBarrel(cairo_t* cr, bool powder, bool cracked) {
    Painter p = Pen(cr);
    Shadow(p, 34);
    const double w = 30, h = 84;
    // Kept as a lambda because the same path serves twice: once to fill the barrel and once to
    // clip its surface detail. The ends are 24 units from the axis and the control points 33.6,
    // which puts the widest part at 31.2, since a cubic curve reaches only three quarters of the
    // way to its control points.
    auto body = [&](cairo_t* c) {
        cairo_new_sub_path(c);
        cairo_move_to(c, -w * 0.8, -2);
        cairo_curve_to(c, -w * 1.12, -h * 0.35, -w * 1.12, -h * 0.65, -w * 0.8, -h);
        cairo_line_to(c, w * 0.8, -h);
        cairo_curve_to(c, w * 1.12, -h * 0.65, w * 1.12, -h * 0.35, w * 0.8, -2);
        cairo_close_path(c);
    };
    p.Fill(body, ToneOf(powder ? Hex(0x9b5a34) : Plank), 8, 3);
    // From here to the restore, painting is limited to the barrel's body. cairo_new_path drops any
    // path left over, which would otherwise become part of the clip.
    cairo_save(cr);
    cairo_new_path(cr);
    body(cr);
    cairo_clip(cr);
    Painter f = Pen(cr, 0);
    // Stave seams bend with the barrel: each x is drawn in to 0.82 at the ends and pushed out to
    // 1.08 in the middle. The outermost, at 22.8, runs from 18.7 to 24.6 and back.
    for (int k = -2; k <= 2; ++k) {
        const double x = k * w * 0.38;
        f.Line({{x * 0.82, -2}, {x * 1.08, -h * 0.5}, {x * 0.82, -h}}, Mix(PlankDark, Ink, 0.25), 1.6);
    }
    // Hoops are plain rectangles reaching 36 units from the axis, wider than the body's 31.2, and
    // the clip trims them to the curved sides. The second, 3-unit strip lights the top edge of
    // each hoop.
    for (double y : {h * 0.2, h * 0.78}) {
        f.Solid([&](cairo_t* c) { cairo_rectangle(c, -w * 1.2, -y - 5, w * 2.4, 10); }, Iron);
        f.Solid([&](cairo_t* c) { cairo_rectangle(c, -w * 1.2, -y - 5, w * 2.4, 3); }, Mix(Iron, White, 0.3));
    }
    if (powder) {
        // Hazard stripes round the middle and a skull over crossed bones.
        const double y0 = -h * 0.66, bandH = h * 0.34;
        f.Solid([&](cairo_t* c) { cairo_rectangle(c, -w * 1.2, y0, w * 2.4, bandH); }, Hex(0xf2c230));
        // Slanted stripes 6 wide and 12 apart leave equal bands of yellow between them. They start
        // at -48 and end at 48, beyond the body on both sides, so the slant leaves no bare corner
        // once clipped.
        for (int k = -4; k <= 4; ++k) {
            const double x = k * 12.0;
            f.Solid(
                [&](cairo_t* c) {
                    Painter::Polygon(c, {{x, y0}, {x + 6, y0}, {x - 2, y0 + bandH}, {x - 8, y0 + bandH}});
                },
                Hex(0x2a2230));
        }
        Painter s = Pen(cr, 1.6);
        const double cy = y0 + bandH / 2;
        s.InkLine({{-11, cy - 6}, {11, cy + 8}}, White, 3.2);
        s.InkLine({{11, cy - 6}, {-11, cy + 8}}, White, 3.2);
        s.Flat([&](cairo_t* c) { Painter::Circle(c, 0, cy - 1, 9.5); }, White);
        s.Solid([&](cairo_t* c) { Painter::Circle(c, -3.4, cy - 2, 2.4); }, Ink);
        s.Solid([&](cairo_t* c) { Painter::Circle(c, 3.4, cy - 2, 2.4); }, Ink);
        s.Solid([&](cairo_t* c) { cairo_rectangle(c, -3, cy + 4, 6, 2); }, Ink);
    }
    // Cracks come after the staves and hoops so that they cut through both, and before the restore
    // so that they stay on the barrel. The first starts at the top edge, where the lid painted
    // below covers its end.
    if (cracked) {
        f.Line({{-w * 0.2, -h}, {-w * 0.05, -h * 0.8}, {-w * 0.3, -h * 0.62}, {-w * 0.1, -h * 0.45}}, Ink,
               2.2);
        f.Line({{w * 0.5, -4}, {w * 0.35, -h * 0.22}, {w * 0.55, -h * 0.35}}, Ink, 2.0);
    }
    cairo_restore(cr);
    // The lid needs the clip gone, because the back half of its ellipse rises 6 units above the
    // body's top edge.
    p.Fill([&](cairo_t* c) { Painter::Ellipse(c, 0, -h, w * 0.8, 6); }, ToneOf(Mix(Plank, White, 0.15)), 2,
           1);
    // The spark reaches about 106 units above the ground, which is why the powder barrel's picture
    // is 124 high while the other barrels have 106. Raising the fuse further means enlarging that
    // frame as well.
    if (powder) {
        // A fuse from the bung, spark lit, and powder spilt at the foot.
        p.InkLine({{4, -h}, {8, -h - 8}, {3, -h - 14}}, Hex(0xd9b27a), 2.6);
        Painter s = Pen(cr, 1.4);
        s.Flat([&](cairo_t* c) { Painter::Star(c, 3, -h - 15, 7, 2.8, 6, 12); }, Hex(0xffb02e));
        s.Flat([&](cairo_t* c) { Painter::Star(c, 3, -h - 15, 3.2, 1.5, 5, 30); }, Hex(0xfff3a0), false);
        const Painter dust = Pen(cr, 0);
        dust.Solid([&](cairo_t* c) { Painter::Ellipse(c, w * 0.95, -2, 9, 2.6); }, Hex(0x2f2a2e), 0.85);
        for (int k = 0; k < 4; ++k)
            dust.Solid([&](cairo_t* c) { Painter::Circle(c, w * 0.7 + k * 4.5, -5 - (k % 2) * 2, 1.2); },
                       Hex(0x2f2a2e));
    }
}

}  // namespace

// Unlike the standing props, the shield is centred on the origin and has no ground shadow, in
// keeping with its anchor in the middle of the picture. The iron disc goes down first and a wooden
// disc 5 units smaller on top of it, so the iron that remains visible is the rim.
void PropArt::DrawShield(cairo_t* cr, bool cracked) {
    Painter p = Pen(cr);
    const double r = 30;
    p.Fill([&](cairo_t* c) { Painter::Circle(c, 0, 0, r); }, ToneOf(Iron), 5, 2);
    p.Fill([&](cairo_t* c) { Painter::Circle(c, 0, 0, r - 5); }, ToneOf(Hex(0xb97a3f)), 4, 2);
    cairo_save(cr);
    cairo_new_path(cr);
    Painter::Circle(cr, 0, 0, r - 5);
    cairo_clip(cr);
    Painter f = Pen(cr, 0);
    // Plank seams and the crack are drawn across the full diameter and cut to the wooden disc by
    // the clip, so neither runs onto the iron rim. The boss is painted later and covers the crack
    // where it passes the centre.
    for (int k = -2; k <= 2; ++k) f.Line({{k * 10.0, -r}, {k * 10.0, r}}, Mix(PlankDark, Ink, 0.2), 1.5);
    if (cracked) f.Line({{-r, -8}, {-10, -2}, {-4, 8}, {6, 4}, {r, 14}}, Ink, 2.4);
    cairo_restore(cr);
    p.Fill([&](cairo_t* c) { Painter::Circle(c, 0, 0, 8); }, ToneOf(Hex(0xc8cfd8)), 3, 1.5);
    // Eight rivets at 45 degree steps, at radius 27.5, which is the middle of the rim between 25
    // and 30.
    for (int k = 0; k < 8; ++k) {
        const double a = k * Pi / 4;
        p.Solid(
            [&](cairo_t* c) { Painter::Circle(c, std::cos(a) * (r - 2.5), std::sin(a) * (r - 2.5), 1.6); },
            Hex(0xd9dee5));
    }
}

namespace {

void DrawSign(cairo_t* cr) {
    Painter p = Pen(cr);
    Shadow(p, 20);
    p.Fill([&](cairo_t* c) { Painter::RoundRect(c, -5, -88, 10, 88, 3); }, ToneOf(PlankDark), 3, 1.5);
    p.Fill(
        [&](cairo_t* c) {
            Painter::Polygon(c, {{-38, -100}, {36, -104}, {38, -62}, {-36, -58}});
        },
        ToneOf(Plank), 5, 2);
    Painter s = Pen(cr, 2);
    s.Flat([&](cairo_t* c) { Painter::Circle(c, 0, -84, 11); }, White);
    s.Solid([&](cairo_t* c) { Painter::Circle(c, -4, -85, 2.8); }, Ink);
    s.Solid([&](cairo_t* c) { Painter::Circle(c, 4, -85, 2.8); }, Ink);
    // The bones cross at y -70, just under the skull circle, whose lower edge is at -73, so they
    // can be painted after it without hiding the face.
    s.InkLine({{-18, -76}, {18, -64}}, White, 3);
    s.InkLine({{18, -76}, {-18, -64}}, White, 3);
}

void DrawChest(cairo_t* cr) {
    Painter p = Pen(cr);
    Shadow(p, 42);
    p.Fill([&](cairo_t* c) { Painter::RoundRect(c, -40, -46, 80, 46, 4); }, ToneOf(Hex(0x9a5b2e)), 6, 2);
    // Lid open with gold showing.
    p.Fill(
        [&](cairo_t* c) {
            Painter::Smooth(c, {{-38, -46}, {-30, -56}, {0, -60}, {30, -56}, {38, -46}});
        },
        ToneOf(GoldC), 3, 2);
    // Coins alternate between y -52 and y -56 and overlap from left to right. They must come
    // before the lid, whose lower edge sits at -58 between corners that drop to -48: the gold
    // shows in that gap, and its highest part, at -60, is tucked behind the lid.
    for (int k = 0; k < 5; ++k) {
        p.Fill([&](cairo_t* c) { Painter::Ellipse(c, -24 + k * 12, -52 - (k % 2) * 4, 7, 4); }, ToneOf(GoldC),
               2, 1);
    }
    p.Fill(
        [&](cairo_t* c) {
            Painter::Polygon(c, {{-42, -48}, {-36, -82}, {36, -82}, {42, -48}, {36, -58}, {-36, -58}});
        },
        ToneOf(Hex(0xae6a36)), 4, 2);
    p.Fill([&](cairo_t* c) { cairo_rectangle(c, -42, -30, 84, 7); }, ToneOf(Iron), 2, 1);
    p.Fill([&](cairo_t* c) { Painter::RoundRect(c, -7, -38, 14, 16, 3); }, ToneOf(GoldC), 2, 1);
}

void DrawCannon(cairo_t* cr) {
    Painter p = Pen(cr);
    Shadow(p, 50);
    p.Fill(
        [&](cairo_t* c) {
            Painter::Polygon(c, {{-30, -10}, {36, -10}, {30, -40}, {-20, -40}});
        },
        ToneOf(Hex(0x8a5a34)), 5, 2);
    // The barrel points left: its narrower end at x -62 gets the muzzle ellipse and the dark bore.
    // The wheels are drawn last, over carriage and barrel, and with centre -14 and radius 14 they
    // rest exactly on the ground line.
    p.Fill(
        [&](cairo_t* c) {
            Painter::Polygon(c, {{-62, -62}, {-60, -46}, {22, -38}, {34, -44}, {30, -66}, {20, -70}});
        },
        ToneOf(Hex(0x3d4450)), 6, 2.5);
    p.Fill([&](cairo_t* c) { Painter::Ellipse(c, -62, -54, 6, 10); }, ToneOf(Hex(0x4a525e)), 2, 1);
    p.Solid([&](cairo_t* c) { Painter::Ellipse(c, -63, -54, 3, 6); }, Ink);
    for (double x : {-18.0, 22.0}) {
        p.Fill([&](cairo_t* c) { Painter::Circle(c, x, -14, 14); }, ToneOf(Hex(0x6b4428)), 3, 1.5);
        p.Fill([&](cairo_t* c) { Painter::Circle(c, x, -14, 4); }, ToneOf(Iron), 1, 0.5);
    }
}

void DrawHut(cairo_t* cr) {
    Painter p = Pen(cr);
    Shadow(p, 140, 10);
    // Stilts, bamboo walls, door, thatch.
    for (double x : {-110.0, -40.0, 40.0, 110.0}) {
        // The stilts reach up to y -40 while the floor beam painted next covers -52 to -38, so
        // their rounded tops disappear behind it. The walls in turn overlap the beam by 2 units,
        // which leaves no gap at the joint.
        p.Fill([&](cairo_t* c) { Painter::RoundRect(c, x - 5, -40, 10, 40, 3); }, ToneOf(Trunk), 2, 1);
    }
    p.Fill([&](cairo_t* c) { cairo_rectangle(c, -125, -52, 250, 14); }, ToneOf(Hex(0x9a6a3a)), 4, 2);
    p.Fill([&](cairo_t* c) { cairo_rectangle(c, -105, -150, 210, 100); }, ToneOf(Hex(0xd8b36a)), 8, 3);
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, -105, -150, 210, 100);
    cairo_clip(cr);
    Painter f = Pen(cr, 0);
    for (double x = -100; x < 106; x += 14) {
        f.Line({{x, -150}, {x, -50}}, Hex(0xb08a48), 1.8);
        for (double y = -135; y < -50; y += 30)
            f.Line({{x - 5, y + (int(x) % 28 ? 8 : 0)}, {x + 5, y + (int(x) % 28 ? 8 : 0)}}, Hex(0x9b7a3c),
                   1.2);
    }
    cairo_restore(cr);
    p.Fill([&](cairo_t* c) { Painter::RoundRect(c, -22, -120, 44, 70, 6); }, ToneOf(Hex(0x3a2a26)), 0, 2);
    p.Fill([&](cairo_t* c) { cairo_rectangle(c, 50, -125, 34, 28); }, ToneOf(Hex(0x3a2a26)), 0, 2);
    p.InkLine({{67, -125}, {67, -97}}, Hex(0xb08a48), 2.5);
    p.Fill(
        [&](cairo_t* c) {
            Painter::Polygon(c, {{-150, -140}, {0, -238}, {150, -140}, {120, -130}, {-120, -130}});
        },
        ToneOf(Hex(0xe2b656)), 10, 3);
    cairo_save(cr);
    cairo_new_path(cr);
    // This polygon must stay equal to the one filled just above. If only one of them were changed,
    // straw would run past the roof or leave part of it bare.
    Painter::Polygon(cr, {{-150, -140}, {0, -238}, {150, -140}, {120, -130}, {-120, -130}});
    cairo_clip(cr);
    Painter g = Pen(cr, 0);
    // The seed is fixed, so the straw falls in the same places on each run. Strands start as low
    // as -134 and are 14 long, so some would hang below the eaves at -130 without the clip.
    Dice d(17);
    for (int k = 0; k < 40; ++k) {
        const double x = d.Range(-140, 140), y = d.Range(-225, -134);
        g.Line({{x, y}, {x + d.Range(-6, 6), y + 14}}, Hex(0xb98d35), 1.4);
    }
    for (double x = -150; x <= 150; x += 12) g.Line({{x, -130}, {x + 3, -142}}, Hex(0xb98d35), 1.6);
    cairo_restore(cr);
}

void DrawGrave(cairo_t* cr) {
    Painter p = Pen(cr);
    p.Fill(
        [&](cairo_t* c) {
            Painter::Smooth(c, {{-48, 0}, {-30, -16}, {30, -18}, {50, 0}});
        },
        ToneOf(Hex(0x7a5a3e)), 3, 1.5);
    p.Fill(
        [&](cairo_t* c) {
            cairo_new_sub_path(c);
            cairo_move_to(c, -26, -8);
            cairo_line_to(c, -26, -62);
            // With y pointing down, an arc from Pi to 2 Pi runs over the top: from (-26, -62)
            // through (0, -88) to (26, -62). It therefore joins both straight sides without a gap.
            cairo_arc(c, 0, -62, 26, Pi, 2 * Pi);
            cairo_line_to(c, 26, -8);
            cairo_close_path(c);
        },
        ToneOf(Hex(0xa9b0ba)), 6, 2.5);
    Painter s = Pen(cr, 0);
    s.Line({{0, -78}, {0, -44}}, Hex(0x6d7480), 4);
    s.Line({{-10, -66}, {10, -66}}, Hex(0x6d7480), 4);
    s.Line({{8, -30}, {14, -22}, {10, -14}}, Hex(0x6d7480), 1.6);
    // A hand clawing out of the earth.
    const Tone skin = ToneOf(Hex(0x9db67f));
    p.Limb({-36, -4}, 5, {-40, -22}, 4.5, skin);
    p.Fill([&](cairo_t* c) { Painter::Circle(c, -40, -26, 7); }, skin, 2, 1);
    // Four fingers start 3 units apart on the upper part of the palm circle and fan out at -30,
    // -10, 10 and 30 degrees from straight up. The thumb is set separately because it leaves the
    // palm from the side.
    for (int k = 0; k < 4; ++k) {
        const Pt base{-44.0 + k * 3.0, -30};
        p.Limb(base, 2.2, base + Rotate({0, -9}, -30 + k * 20.0), 1.8, skin);
    }
    p.Limb({-34, -27}, 2.2, {-28, -31}, 1.8, skin);
}

void DrawRowboat(cairo_t* cr) {
    Painter p = Pen(cr);
    p.Fill(
        [&](cairo_t* c) {
            cairo_new_sub_path(c);
            cairo_move_to(c, -96, -52);
            // The control points at y -4 pull the keel only down to y -16, as the curve covers
            // three quarters of the 48 units between its ends and them. The two plank lines end
            // near the hull's edge at their own heights, so a change to this curve needs new ends
            // for them.
            cairo_curve_to(c, -70, -4, 70, -4, 96, -52);
            cairo_line_to(c, 70, -46);
            cairo_line_to(c, -70, -46);
            cairo_close_path(c);
        },
        ToneOf(Hex(0xb06a38)), 7, 2.5);
    p.Line({{-86, -40}, {86, -40}}, Hex(0x7a4422), 2);
    p.Line({{-70, -28}, {70, -28}}, Hex(0x7a4422), 2);
    p.InkLine({{-20, -50}, {-54, -8}}, Hex(0xd9a060), 4);
    p.Fill([&](cairo_t* c) { Painter::Ellipse(c, -56, -6, 6, 3); }, ToneOf(Hex(0xd9a060)), 1, 0.5);
}

}  // namespace

// Everything is a multiple of s, so the emblem scales as one piece; only the outline has a floor
// of 1 unit, because 0.12 of a small s would be too thin to see. The bones cross at 0.35 s below y
// and the skull reaches 0.47 s below it, so painting the skull afterwards hides the crossing.
void PropArt::DrawSkullAndBones(cairo_t* cr, double x, double y, double s) {
    const Painter p(cr, std::max(1.0, s * 0.12), 0, 0);
    p.InkLine({{x - s, y - s * 0.2}, {x + s, y + s * 0.9}}, White, s * 0.28);
    p.InkLine({{x + s, y - s * 0.2}, {x - s, y + s * 0.9}}, White, s * 0.28);
    p.Flat([&](cairo_t* c) { Painter::Circle(c, x, y - s * 0.15, s * 0.62); }, White);
    // The jaw has no outline and is painted over the skull's lower edge, which wipes out the ink
    // line there and makes the two shapes read as one.
    p.Flat(
        [&](cairo_t* c) { Painter::RoundRect(c, x - s * 0.34, y + s * 0.25, s * 0.68, s * 0.36, s * 0.1); },
        White, false);
    const Painter ink(p.Cr(), 0, 0, 0);
    ink.Solid([&](cairo_t* c) { Painter::Circle(c, x - s * 0.24, y - s * 0.2, s * 0.17); }, Ink);
    ink.Solid([&](cairo_t* c) { Painter::Circle(c, x + s * 0.24, y - s * 0.2, s * 0.17); }, Ink);
    ink.Solid(
        [&](cairo_t* c) {
            Painter::Polygon(c,
                             {{x, y + s * 0.02}, {x - s * 0.08, y + s * 0.16}, {x + s * 0.08, y + s * 0.16}});
        },
        Ink);
}

namespace {

void DrawShip(cairo_t* cr) {
    Painter p = Pen(cr);
    const Rgb rope = Hex(0x4a3426);
    const double masts[] = {-60, 50};
    // Rigging first, so masts and sails stand in front of it.
    Painter r = Pen(cr, 0);
    for (double x : masts) {
        r.Line({{x, -300}, {-178, -104}}, rope, 1.8);
        r.Line({{x, -300}, {160, -112}}, rope, 1.8);
        // Shrouds: three ropes per mast, each starting 10 units further from the mast on the deck
        // and ending 40 units lower on it than the one before.
        for (int k = 1; k <= 3; ++k) r.Line({{x - 10.0 * k, -120}, {x, -300 + 40.0 * k}}, rope, 1.2);
    }
    r.Line({{-60, -300}, {50, -300}}, rope, 1.8);
    r.Line({{50, -280}, {196, -138}}, rope, 1.8);
    for (double x : masts)
        p.Fill([&](cairo_t* c) { cairo_rectangle(c, x - 5, -305, 10, 235); }, ToneOf(Hex(0x7a4a28)), 3, 1);
    // Sails filled by the wind: curved top and bottom on their yards, bellying forward.
    for (double x : masts) {
        // Each mast carries two sails 84 high and 100 apart: the upper from -280 to -196 with
        // half-width 52, the lower from -180 to -96 with 64. With masts 110 apart the lower sails
        // overlap, and the right mast's, painted later, lies in front. The hull comes after both
        // and covers the foot of the lower pair.
        for (int sail = 0; sail < 2; ++sail) {
            const double top = -280 + sail * 100, bot = top + 84, half = sail == 0 ? 52 : 64;
            p.Fill([&](cairo_t* c) { Painter::RoundRect(c, x - half - 8, top - 5, 2 * half + 16, 8, 3); },
                   ToneOf(Hex(0x7a4a28)), 1, 0.5);
            p.Fill(
                [&](cairo_t* c) {
                    cairo_new_sub_path(c);
                    cairo_move_to(c, x - half, top);
                    cairo_curve_to(c, x - half * 0.3, top + 10, x + half * 0.3, top + 10, x + half, top);
                    cairo_curve_to(c, x + half + 14, top + 34, x + half + 10, bot - 16, x + half - 4, bot);
                    cairo_curve_to(c, x + half * 0.3, bot + 12, x - half * 0.3, bot + 12, x - half + 4, bot);
                    cairo_curve_to(c, x - half - 6, bot - 16, x - half - 10, top + 34, x - half, top);
                    cairo_close_path(c);
                },
                ToneOf(Hex(0xf1e8d2)), 10, 3);
            // Seams follow the belly of the cloth.
            for (int k = -1; k <= 1; ++k) {
                const double sx = x + k * half * 0.5;
                // The middle of each seam is shifted left by 4 for the centre one and by 2 for the
                // outer two, so the seams are not straight lines on a cloth meant to look filled.
                r.Line({{sx, top + 6}, {sx - 4 + 2 * std::abs(k), (top + bot) / 2}, {sx, bot + 4}},
                       Hex(0xcfc3a6), 1.4);
            }
        }
    }
    // The black flag with its skull, streaming from the main mast.
    p.Fill(
        [&](cairo_t* c) {
            cairo_new_sub_path(c);
            cairo_move_to(c, -55, -304);
            cairo_curve_to(c, -40, -310, -22, -298, -4, -304);
            cairo_line_to(c, -8, -268);
            cairo_curve_to(c, -24, -262, -40, -274, -55, -268);
            cairo_close_path(c);
        },
        ToneOf(Hex(0x26202a)), 2, 1);
    // The flag begins at x -55, the right edge of the mast centred on -60, and spans roughly -304
    // to -268. An emblem of size 10 at (-30, -288) fits inside it; its bones reach 10 units to
    // each side.
    PropArt::DrawSkullAndBones(cr, -30, -288, 10);
    p.Fill(
        [&](cairo_t* c) {
            cairo_new_sub_path(c);
            cairo_move_to(c, -190, -100);
            cairo_line_to(c, 170, -110);
            cairo_line_to(c, 200, -140);
            cairo_line_to(c, 150, -20);
            cairo_curve_to(c, 60, 0, -120, 0, -160, -30);
            cairo_close_path(c);
        },
        ToneOf(Hex(0x6b3a22)), 10, 3);
    r.Line({{-170, -80}, {170, -88}}, Hex(0xf2c14e), 3);
    for (int k = 0; k < 5; ++k) {
        p.Fill([&](cairo_t* c) { Painter::Circle(c, -110 + k * 55, -58, 7); }, ToneOf(Hex(0x2a2228)), 1, 0.5);
    }
}

void DrawFenceRun(cairo_t* cr, double width, double offset) {
    Painter p = Pen(cr, 2.6);
    const Tone wood = ToneOf(Hex(0xb8834a));
    for (double y : {-62.0, -34.0}) {
        // Rails stick out 10 units beyond width at both ends. For the 512-wide strip this places
        // their rounded ends outside the picture, so the fence seems to go on.
        p.Fill([&](cairo_t* c) { Painter::RoundRect(c, -width / 2 - 10, y - 6, width + 20, 12, 4); }, wood, 3,
               1.5);
    }
    // Posts start one spacing beyond the left end and stop before one spacing beyond the right, so
    // with any offset from 0 up to 64 there is a post ready to slide in. Width 128 with offset 0
    // gives -128, -64, 0 and 64; the first lies outside the FencePiece picture, which reaches 90
    // units to each side.
    for (double x = -width / 2 - 64 + offset; x < width / 2 + 64; x += 64) {
        p.Fill(
            [&](cairo_t* c) {
                Painter::Polygon(c, {{x - 8, 0}, {x - 8, -80}, {x, -92}, {x + 8, -80}, {x + 8, 0}});
            },
            wood, 4, 2);
        p.Solid([&](cairo_t* c) { Painter::Circle(c, x, -62, 1.6); }, Ink);
        p.Solid([&](cairo_t* c) { Painter::Circle(c, x, -34, 1.6); }, Ink);
    }
}

void DrawBomb(cairo_t* cr, int frame) {
    Painter p = Pen(cr);
    const double r = 22;
    p.Fill([&](cairo_t* c) { Painter::Circle(c, 0, 0, r); }, ToneOf(Hex(0x2f3440), 0.4, 0.3), 6, 3);
    p.Solid([&](cairo_t* c) { Painter::Ellipse(c, -8, -9, 6, 4); }, Hex(0x8a93a3));
    p.Fill([&](cairo_t* c) { Painter::RoundRect(c, -7, -r - 8, 14, 10, 2); }, ToneOf(Hex(0x9aa3ae)), 2, 1);
    // The fuse tip sinks by 0.45 units a frame, from -42 to -40.65 at frame 3. The spark's centre
    // repeats the expression of the fuse's last point, so the two must be changed together or the
    // spark comes loose.
    const double burn = frame * 1.5;
    p.InkLine({{0, -r - 8}, {4, -r - 16}, {12, -r - 20 + burn * 0.3}}, Hex(0xd9b27a), 3);
    // Spark at the end of the fuse.
    const Pt tip{12, -r - 20 + burn * 0.3};
    Painter s = Pen(cr, 1.5);
    // The spark flickers because its outer radius switches between 8 and 10 on even and odd frames
    // while both stars turn by different steps.
    s.Flat([&](cairo_t* c) { Painter::Star(c, tip.x, tip.y, frame % 2 ? 10 : 8, 3.5, 6, frame * 17.0); },
           Hex(0xffb02e));
    s.Flat([&](cairo_t* c) { Painter::Star(c, tip.x, tip.y, 4.5, 2, 5, frame * 40.0); }, Hex(0xfff3a0),
           false);
}

void DrawExplosion(cairo_t* cr, int frame, int frames) {
    Painter p = Pen(cr, 3);
    // Runs from 0 on the first frame to 1 on the last, so frames must be greater than 1 to avoid a
    // division by zero. The square root makes the radius grow fast at first: 30 at the start, 61
    // at a quarter of the time and 92 at the end.
    const double t = double(frame) / (frames - 1);
    const double r = 30 + 62 * std::sqrt(t);
    Dice d(4);
    if (frame == 0) {
        // The flash: white hot, before any colour.
        p.Solid([&](cairo_t* c) { Painter::Circle(c, 0, 0, r * 1.5); }, Hex(0xfff8d0), 0.55);
        p.Flat([&](cairo_t* c) { Painter::Star(c, 0, 0, r * 1.25, r * 0.8, 12, 8); }, Hex(0xffffff));
        p.Solid([&](cairo_t* c) { Painter::Circle(c, 0, 0, r * 0.55); }, Hex(0xfff6b0));
    } else if (t < 0.75) {
        // Fire that stays hot while it spreads: red rim, orange body, a yellow-white core.
        const double k = 1 - t / 0.75;
        p.Flat([&](cairo_t* c) { Painter::Star(c, 0, 0, r, r * 0.72, 11, frame * 9.0); },
               Mix(Hex(0xf0442a), Hex(0xff6a2a), t));
        p.Flat([&](cairo_t* c) { Painter::Star(c, 0, 0, r * 0.78, r * 0.55, 9, -frame * 13.0); },
               Mix(Hex(0xff9a2a), Hex(0xffb43a), t), false);
        p.Flat([&](cairo_t* c) { Painter::Circle(c, 0, 0, r * 0.5 * k + 10); }, Hex(0xfff0a0), false);
        p.Solid([&](cairo_t* c) { Painter::Circle(c, 0, 0, r * 0.25 * k + 4); }, Hex(0xffffff), 0.8);
    }
    // Smoke that lingers and fades: one cloud with one outline.
    const double alpha =
        t < 0.5 ? 0.0 : std::min(1.0, (t - 0.5) / 0.2) * (1 - std::max(0.0, (t - 0.75) / 0.25) * 0.85);
    // The puffs are rolled on each frame, even while no smoke is drawn. The debris below takes its
    // numbers from the same generator, so skipping these seven rolls on early frames would send
    // the debris in other directions once the smoke begins.
    std::vector<Pt> puffs;
    for (int q = 0; q < 7; ++q) {
        const double a = 2 * Pi * q / 7 + 0.3;
        const double rr = r * (0.7 + 0.25 * d.Next());
        puffs.push_back({std::cos(a) * rr * 0.7, std::sin(a) * rr * 0.6 - t * 20});
    }
    if (alpha > 0) {
        // Fading as one layer matters because the ink, base and rims of the cloud lie on top of
        // each other; drawn at partial alpha one by one, the ink would show through the fill.
        Faded(cr, alpha * 0.9, [&] {
            Pen(cr, 3).Fill(
                [&](cairo_t* c) {
                    for (const Pt& q : puffs) Painter::Circle(c, q.x, q.y, 16 + 12 * t);
                },
                ToneOf(Hex(0x615c68), 0.45, 0.3), 5, 2);
        });
    }
    // Flying debris.
    for (int q = 0; q < 8; ++q) {
        // Each bit rolls the same angle and speed factor in each frame, so it flies outward on a
        // straight line. The farthest possible bit at t 5/7 is about 93 units out, still inside
        // the explosion picture's 100; past t 0.85 none are drawn.
        const double a = d.Range(0, 2 * Pi);
        const double dist = (20 + 80 * t) * d.Range(0.7, 1.1);
        if (t > 0.85) break;
        Painter bit = Pen(cr, 1.5);
        bit.Flat(
            [&](cairo_t* c) { Painter::Circle(c, std::cos(a) * dist * 1.1, std::sin(a) * dist * 1.1, 2.5); },
            Hex(0x4a3a33));
    }
}

// A negative powerUp gives the card's back; otherwise it indexes Band and selects the icon, so it
// must be 0 to 3. Band, the cases of DrawPowerUpIcon and PowerUpNames share this order and have to
// be changed together.
void DrawCard(cairo_t* cr, int powerUp) {
    static constexpr Rgb Band[4] = {Hex(0x3fb34f), Hex(0x2f86e0), Hex(0xf28b1e), Hex(0xd8343a)};
    Painter p = Pen(cr, 3);
    const double w = 84, h = 116;
    p.Fill([&](cairo_t* c) { Painter::RoundRect(c, -w / 2, -h / 2, w, h, 10); }, ToneOf(Hex(0xfff6de)), 5, 2);
    const Rgb band = powerUp < 0 ? Hex(0x6a4aa8) : Band[powerUp];
    p.Fill([&](cairo_t* c) { Painter::RoundRect(c, -w / 2 + 7, -h / 2 + 7, w - 14, h - 14, 7); },
           ToneOf(band), 5, 2);
    if (powerUp < 0) {
        // Card back: a skull and a star pattern.
        Painter s = Pen(cr, 2);
        for (int k = 0; k < 4; ++k)
            s.Flat([&](cairo_t* c) { Painter::Star(c, (k % 2 ? 20 : -20), (k < 2 ? -34 : 34), 7, 3, 5, 0); },
                   Hex(0xf2c14e));
        s.Flat([&](cairo_t* c) { Painter::Circle(c, 0, -4, 18); }, White);
        s.Flat([&](cairo_t* c) { Painter::RoundRect(c, -9, 8, 18, 12, 3); }, White);
        s.Solid([&](cairo_t* c) { Painter::Circle(c, -7, -5, 5); }, Ink);
        s.Solid([&](cairo_t* c) { Painter::Circle(c, 7, -5, 5); }, Ink);
        return;
    }
    cairo_save(cr);
    PropArt::DrawPowerUpIcon(cr, powerUp, 60);
    cairo_restore(cr);
}

// All features are fractions of r, so one function serves the tiny heads of the horde icon and the
// large single head. The eyes differ in size and height on purpose of the drooping look: 0.24 r on
// the left, 0.18 r on the right.
void ZombieHeadAt(const Painter& p, double x, double y, double r, Rgb skin) {
    p.Fill([&](cairo_t* c) { Painter::Circle(c, x, y, r); }, ToneOf(skin), r * 0.25, r * 0.12);
    // Works on a copy so that the thinner outline for eyes and mouth does not change the caller's
    // pen. The floor of 1 unit applies to heads smaller than radius 12.5.
    Painter e = p;
    e.Outline = std::max(1.0, r * 0.08);
    e.Flat([&](cairo_t* c) { Painter::Circle(c, x - r * 0.35, y - r * 0.15, r * 0.24); }, Hex(0xf4efb8));
    e.Flat([&](cairo_t* c) { Painter::Circle(c, x + r * 0.3, y - r * 0.1, r * 0.18); }, Hex(0xf4efb8));
    e.Solid([&](cairo_t* c) { Painter::Circle(c, x - r * 0.38, y - r * 0.12, r * 0.08); }, Hex(0x6b1d2a));
    e.Solid([&](cairo_t* c) { Painter::Circle(c, x + r * 0.28, y - r * 0.08, r * 0.06); }, Hex(0x6b1d2a));
    e.Flat([&](cairo_t* c) { Painter::Ellipse(c, x, y + r * 0.45, r * 0.4, r * 0.15); }, Hex(0x3b1320));
}

}  // namespace

void PropArt::DrawZombieHead(cairo_t* cr, double radius) {
    Painter p = Pen(cr, std::max(2.0, radius * 0.1));
    ZombieHeadAt(p, 0, 0, radius, Hex(0x9db67f));
}

// A crack: a dark cut with a lit lip below-right of it (the light comes from the upper left).
void Crack(const Painter& f, const std::vector<Pt>& line, Rgb stone, double width) {
    // The lit lip is the same line moved half a width right and down, and it goes first so that
    // the dark cut covers all but its lower right edge. Both colours are mixed from the stone's
    // own, so a crack suits the rock it is drawn on.
    std::vector<Pt> lip;
    for (const Pt& q : line) lip.push_back(q + Pt{width * 0.5, width * 0.5});
    f.Line(lip, Mix(stone, White, 0.4), width * 0.6);
    f.Line(line, Mix(stone, Ink, 0.7), width);
}

// Variant 2 is a smaller stone, 3 a heap of three, and other values one large stone. The crack
// flag touches none of the seeds or sizes, so a rock and its cracked version share one silhouette
// and can replace each other without a jump.
void PropArt::DrawRock(cairo_t* cr, int variant, double scale, bool cracked) {
    Painter p = Pen(cr);
    Dice d(100 + variant);
    Shadow(p, 50 * scale);
    const double rx = (variant == 2 ? 40 : 52) * scale, ry = (variant == 2 ? 32 : 40) * scale;
    // A faceted, irregular stone: lit top, dark base, the outline drawn again over both.
    auto stone = [&](double cx, double cy, double sx, double sy, Rgb col, unsigned seed) {
        Dice dd(seed);
        // The blob is made round zero and moved into place afterwards, with y held at 0 or above
        // the ground. A stone 40 units in radius and centred at -40 could otherwise dip 8 units
        // below it through the 0.2 jitter; the clamp gives it a flat base instead.
        std::vector<Pt> pts = Blob(dd, sx, sy, 11, 0.2, 0);
        for (Pt& q : pts) {
            q.x += cx;
            q.y = std::min(q.y + cy, 0.0);
        }
        auto outline = [&](cairo_t* c) { Painter::Polygon(c, pts); };
        p.Fill(outline, ToneOf(col), 0, 0);
        cairo_save(cr);
        cairo_new_path(cr);
        outline(cr);
        cairo_clip(cr);
        const Painter flat = Pen(cr, 0);
        // Shadow, facet and highlight are sized from the stone's nominal radii and spill over its
        // uneven edge; the clip cuts them to the real outline.
        flat.Solid([&](cairo_t* c) { cairo_rectangle(c, cx - sx * 1.5, cy + sy * 0.3, sx * 3, sy * 2); },
                   Mix(col, ShadeTint, 0.38));
        flat.Solid(
            [&](cairo_t* c) {
                Painter::Polygon(c, {{cx - sx * 1.1, cy - sy * 1.2},
                                     {cx + sx * 0.55, cy - sy * 1.3},
                                     {cx + sx * 0.2, cy - sy * 0.45},
                                     {cx - sx * 0.35, cy - sy * 0.2},
                                     {cx - sx * 1.1, cy - sy * 0.1}});
            },
            Mix(col, White, 0.32));
        flat.Solid(
            [&](cairo_t* c) { Painter::Ellipse(c, cx - sx * 0.45, cy - sy * 0.7, sx * 0.22, sy * 0.12); },
            Mix(col, White, 0.6));
        cairo_restore(cr);
        // The ink is stroked after the restore, as under the clip only the inner half of the line
        // would appear. The path is built again because cairo_clip has consumed the earlier one.
        cairo_new_path(cr);
        outline(cr);
        cairo_set_source_rgb(cr, Ink.r, Ink.g, Ink.b);
        cairo_set_line_width(cr, p.Outline);
        cairo_stroke(cr);
    };
    const Rgb main = variant == 2 ? Mix(Stone, Hex(0x9a8a78), 0.35) : Stone;
    if (variant == 3) {
        // The two lower stones come first so that the third, higher and in the middle, rests in
        // front of both.
        stone(-32 * scale, -24 * scale, 32 * scale, 26 * scale, Mix(Stone, Hex(0x8a7f74), 0.3), 5);
        stone(34 * scale, -22 * scale, 30 * scale, 24 * scale, Stone, 6);
        stone(0, -40 * scale, 36 * scale, 34 * scale, Mix(Stone, White, 0.06), 7);
    } else {
        stone(0, -ry, rx, ry, main, 10 + variant);
    }
    // One loose stone beside the rock, off-centre, so nothing reads as a wheel.
    const double side = variant % 2 ? -1 : 1;
    p.Fill([&](cairo_t* c) { Painter::Ellipse(c, side * rx * 0.95, -4 * scale, 7 * scale, 4.5 * scale); },
           ToneOf(Mix(Stone, Hex(0x8a7f74), 0.4)), 1.5, 0.8);
    // The big crack hangs from this height. For the heap it is set by hand near the top of the
    // upper stone, nominally at -74; a single stone is centred at -ry, so its top is at -2 ry.
    const double top = variant == 3 ? -72 * scale : -2 * ry;
    Painter f = Pen(cr, 0);
    Crack(f,
          {{-18 * scale, -ry * 1.05},
           {-9 * scale, -ry * 0.8},
           {-13 * scale, -ry * 0.5},
           {-6 * scale, -ry * 0.3}},
          main, 2.2);
    Crack(f, {{-9 * scale, -ry * 0.8}, {-1 * scale, -ry * 0.72}}, main, 1.6);
    if (cracked) {
        Crack(f,
              {{6 * scale, top + 10 * scale},
               {0, -ry},
               {10 * scale, -ry * 0.6},
               {2 * scale, -ry * 0.2},
               {8 * scale, -2}},
              main, 3.0);
        // The side branches begin exactly on vertices of the main crack, (0, -ry) and (10, -0.6
        // ry), so moving one of those points means moving the branch as well.
        Crack(f, {{0, -ry}, {-14 * scale, -ry * 1.05}, {-26 * scale, -ry * 1.2}}, main, 2.2);
        Crack(f, {{10 * scale, -ry * 0.6}, {22 * scale, -ry * 0.55}}, main, 1.8);
    }
}

void PropArt::DrawCrate(cairo_t* cr, double s, bool cracked) {
    Painter p = Pen(cr);
    Shadow(p, s * 0.55);
    const double h = s;
    p.Fill([&](cairo_t* c) { cairo_rectangle(c, -s / 2, -h, s, h); }, ToneOf(Plank), 8, 3);
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_rectangle(cr, -s / 2, -h, s, h);
    cairo_clip(cr);
    Painter f = Pen(cr, 0);
    for (int k = 1; k < 4; ++k)
        f.Line({{-s / 2, -h * k / 4}, {s / 2, -h * k / 4}}, Mix(PlankDark, Ink, 0.2), 1.6);
    cairo_restore(cr);
    Painter b = Pen(cr, 2.2);
    // Frame boards are 13 percent of the side, about 11 units on a crate of 84. The uprights are
    // painted after the top and bottom boards and so overlap them at the corners, where the nails
    // go in last.
    const double t = s * 0.13;
    const Tone frame = ToneOf(PlankDark);
    b.Fill([&](cairo_t* c) { cairo_rectangle(c, -s / 2, -h, s, t); }, frame, 3, 1);
    b.Fill([&](cairo_t* c) { cairo_rectangle(c, -s / 2, -t, s, t); }, frame, 3, 1);
    b.Fill([&](cairo_t* c) { cairo_rectangle(c, -s / 2, -h, t, h); }, frame, 3, 1);
    b.Fill([&](cairo_t* c) { cairo_rectangle(c, s / 2 - t, -h, t, h); }, frame, 3, 1);
    // The whole brace runs between opposite inner corners of the frame. The cracked one keeps the
    // same lower end but breaks off in a slanted edge near the middle, and the cracks take the
    // place of its missing half.
    if (!cracked) {
        b.Fill(
            [&](cairo_t* c) {
                Painter::Polygon(c, {{-s / 2 + t, -t - t * 0.7},
                                     {-s / 2 + t + t * 0.7, -t},
                                     {s / 2 - t, -h + t + t * 0.7},
                                     {s / 2 - t - t * 0.7, -h + t}});
            },
            frame, 3, 1);
    } else {
        b.Fill(
            [&](cairo_t* c) {
                Painter::Polygon(c, {{-s / 2 + t, -t - t * 0.7},
                                     {-s / 2 + t + t * 0.7, -t},
                                     {-s * 0.05, -h * 0.45},
                                     {-s * 0.12, -h * 0.55}});
            },
            frame, 3, 1);
        Painter f2 = Pen(cr, 0);
        f2.Line({{s * 0.05, -h + t}, {-s * 0.05, -h * 0.7}, {s * 0.1, -h * 0.55}, {0, -h * 0.4}}, Ink, 2.4);
        f2.Line({{s * 0.2, -t}, {s * 0.15, -h * 0.25}}, Ink, 2);
    }
    for (double x : {-s / 2 + t / 2, s / 2 - t / 2}) {
        for (double y : {-h + t / 2, -t / 2})
            b.Solid([&](cairo_t* c) { Painter::Circle(c, x, y, 1.8); }, Ink);
    }
}

void PropArt::DrawPalm(cairo_t* cr, double height, double bend, double sway) {
    Painter p = Pen(cr);
    Shadow(p, 40);
    // Trunk: rings along a curve, starting a little above the ground point so its
    // rounded foot stays inside the picture.
    const int n = 12;
    const double foot = 9;
    std::vector<Pt> spine;
    for (int k = 0; k <= n; ++k) {
        const double t = double(k) / n;
        // Height grows evenly while the sideways lean grows with the square of t, so the trunk
        // leaves the ground upright and bends more towards the top. Height 255 with bend 0.9 moves
        // the crown 80 units to the right; a negative bend leans left.
        spine.push_back({bend * t * t * height * 0.35, -foot - (height - foot) * t});
    }
    const Tone trunk = ToneOf(Trunk);
    for (int k = 0; k < n; ++k) {
        // The radius tapers from 15 to 9. Each ring ends 0.5 thinner than it starts, which equals
        // 6 / n only while n is 12; with another count neighbouring rings would no longer meet at
        // the same width.
        const double w = 15 - 6.0 * k / n;
        p.Limb(spine[k], w, spine[k + 1], w - 0.5, k % 2 ? trunk : Darken(trunk, 0.08));
    }
    const Pt crown = spine.back();
    // Fronds: long leaves drooping from the crown, with coconuts under them.
    for (int k = 0; k < 3; ++k) {
        p.Fill([&](cairo_t* c) { Painter::Circle(c, crown.x - 10 + k * 10, crown.y + 8 + (k % 2) * 4, 9); },
               ToneOf(Hex(0x6b4a2a)), 2.5, 1.2);
    }
    static constexpr double Angles[] = {-160, -125, -90, -55, -20, 200, 15};
    for (int k = 0; k < 7; ++k) {
        // Each unit of sway turns neighbouring fronds 4 degrees in opposite directions, so the
        // crown rustles instead of rotating as a whole.
        const double a = Rad(Angles[k] + sway * (k % 2 ? 4 : -4));
        const double len = height * (k == 2 ? 0.38 : 0.5);
        const Pt dir{std::cos(a), std::sin(a)};
        // The tip is flattened to 0.6 of its vertical reach and then dropped by 0.35 of the
        // length, while mid is lifted by 8, so the leaf arches. At height 270 the frond at -20
        // degrees bends round a point 33 above the crown and ends 20 below it.
        const Pt tip = crown + Pt{dir.x * len, dir.y * len * 0.6 + len * 0.35};
        const Pt mid = crown + Pt{dir.x * len * 0.55, dir.y * len * 0.55 - 8};
        const Pt nrm{-dir.y, dir.x};
        const Tone leaf = k % 2 ? ToneOf(Leaf) : ToneOf(Mix(Leaf, Hex(0x2f8f3f), 0.45));
        p.Fill(
            [&](cairo_t* c) {
                cairo_new_sub_path(c);
                cairo_move_to(c, crown.x, crown.y);
                // Each edge uses one point as both of its control points, 12 units to either side
                // of mid. The curve covers three quarters of that, so the leaf is about 18 wide in
                // the middle and closes to a point at both ends.
                const Pt a1 = mid + nrm * 12, b1 = mid - nrm * 12;
                cairo_curve_to(c, a1.x, a1.y, a1.x, a1.y, tip.x, tip.y);
                cairo_curve_to(c, b1.x, b1.y, b1.x, b1.y, crown.x, crown.y);
                cairo_close_path(c);
            },
            leaf, 5, 2);
        // The midrib follows the leaf's own centre curve (both edges bend round `mid`).
        std::vector<Pt> rib;
        for (int q = 0; q <= 12; ++q) {
            // Stops at 0.92 of the way, so the midrib ends inside the leaf before its pointed tip.
            const double t = 0.92 * q / 12, u = 1 - t;
            rib.push_back(crown * (u * u * u) + mid * (3 * u * u * t + 3 * u * t * t) + tip * (t * t * t));
        }
        p.Line(rib, Mix(leaf.Base, Ink, 0.35), 1.5);
    }
}

void PropArt::DrawBush(cairo_t* cr, double scale, int seed) {
    Painter p = Pen(cr);
    Dice d(seed);
    Shadow(p, 50 * scale);
    const int n = 5;
    for (int k = 0; k < n; ++k) {
        // Five overlapping circles spread from -40 to 40. Each is centred 0.9 of its own radius
        // above the ground, so large and small ones alike sink in by a tenth, and the middle one
        // is raised by 12 to give a domed top.
        const double x = (-40 + 80.0 * k / (n - 1)) * scale;
        const double r = d.Range(20, 30) * scale;
        const double y = -r * 0.9 - (k == 2 ? 12 * scale : 0);
        p.Fill([&](cairo_t* c) { Painter::Circle(c, x, y, r); },
               ToneOf(k % 2 ? Leaf : Mix(Leaf, Hex(0x2f8f3f), 0.4)), 6, 2.5);
    }
    for (int k = 0; k < 3; ++k) {
        p.Fill(
            [&](cairo_t* c) {
                Painter::Circle(c, d.Range(-30, 30) * scale, d.Range(-50, -20) * scale, 4 * scale);
            },
            ToneOf(Hex(0xe84d6a)), 1, 0.6);
    }
}

void PropArt::DrawCoin(cairo_t* cr, double r, double turn) {
    Painter p = Pen(cr, std::max(1.5, r * 0.1));
    // turn counts full turns. The face width follows the cosine but keeps at least 12 percent, so
    // an edge-on coin is still a visible sliver instead of an ellipse of zero width.
    const double squeeze = std::max(0.12, std::fabs(std::cos(2 * Pi * turn)));
    const Tone gold = ToneOf(GoldC, 0.3, 0.45);
    // Coin rim (edge) visible while turning, on the side turning away: it changes sides once the
    // coin has turned past edge-on, so the second half of a spin is not the first played back.
    const double side = std::cos(2 * Pi * turn) >= 0 ? 1 : -1;
    // The edge ellipse is widened and shifted by the same amount, so it stays flush with the face
    // on one side and sticks out twice that amount on the other. With r 22 and squeeze 0.5 it
    // projects 1.76 units; facing the viewer it projects nothing.
    p.Fill(
        [&](cairo_t* c) {
            Painter::Ellipse(c, side * r * 0.08 * (1 - squeeze), 0, r * squeeze + r * 0.08 * (1 - squeeze),
                             r);
        },
        Darken(gold, 0.25), 0, 0);
    p.Fill([&](cairo_t* c) { Painter::Ellipse(c, 0, 0, r * squeeze, r); }, gold, r * 0.18, r * 0.1);
    // Below this width the inner disc and star would be an unreadable smear, so a nearly edge-on
    // coin stays plain. The star is squeezed by scaling the context, which the restore undoes.
    if (squeeze > 0.35) {
        Painter s = Pen(cr, 0);
        s.Fill([&](cairo_t* c) { Painter::Ellipse(c, 0, 0, r * 0.72 * squeeze, r * 0.72); },
               Darken(gold, 0.1), 0, 0);
        cairo_save(cr);
        cairo_scale(cr, squeeze, 1);
        Painter st = Pen(cr, std::max(1.0, r * 0.05));
        st.Flat([&](cairo_t* c) { Painter::Star(c, 0, 0, r * 0.5, r * 0.22, 5, 0); },
                Mix(GoldC, White, 0.35));
        cairo_restore(cr);
    }
}

void PropArt::DrawPowerUpIcon(cairo_t* cr, int powerUp, double size) {
    // The icons are laid out on a 64-unit square and scaled by s. The outline stops shrinking at s
    // 0.8, so small icons keep a readable border; a card's icon of size 60 gets 2.25. An index
    // outside 0 to 3 draws nothing.
    const double s = size / 64.0;
    Painter p = Pen(cr, 2.4 * std::max(0.8, s));
    switch (powerUp) {
        case 0: {  // bigger horde: a crowd of zombie heads and a plus
            ZombieHeadAt(p, -14 * s, 4 * s, 12 * s, Hex(0x86a66f));
            ZombieHeadAt(p, 14 * s, 4 * s, 12 * s, Hex(0x86a66f));
            ZombieHeadAt(p, 0, -6 * s, 15 * s, Hex(0x9db67f));
            p.Flat([&](cairo_t* c) { Painter::Circle(c, 17 * s, -17 * s, 10 * s); }, Hex(0x3fb34f));
            p.Line({{17 * s, -23 * s}, {17 * s, -11 * s}}, White, 3.5 * s);
            p.Line({{11 * s, -17 * s}, {23 * s, -17 * s}}, White, 3.5 * s);
            break;
        }
        case 1: {  // boost: a lightning bolt with speed lines
            for (int k = 0; k < 3; ++k)
                p.Line({{8 * s + k * 4 * s, (-12 + k * 12) * s}, {26 * s + k * 2 * s, (-12 + k * 12) * s}},
                       White, 3 * s);
            p.Flat(
                [&](cairo_t* c) {
                    Painter::Polygon(c, {{4 * s, -28 * s},
                                         {-16 * s, 4 * s},
                                         {-2 * s, 4 * s},
                                         {-8 * s, 28 * s},
                                         {16 * s, -6 * s},
                                         {2 * s, -6 * s}});
                },
                Hex(0xffd23a));
            break;
        }
        case 2: {  // flame on
            cairo_save(cr);
            cairo_translate(cr, 0, 24 * s);
            DrawFlame(cr, 34 * s, 52 * s, 0.2, 2.4 * std::max(0.8, s));
            cairo_restore(cr);
            break;
        }
        case 3: {  // berserker: an angry red face over crossed cutlasses
            // One pass per blade, mirrored by side. The guard sits 18 percent of the way up from
            // the lower end and runs along the opposite diagonal, so it crosses the blade at
            // nearly a right angle. The face comes later and covers the middle where the blades
            // cross.
            for (int side = -1; side <= 1; side += 2) {
                const Pt a{side * -26.0 * s, 26.0 * s}, b{side * 24.0 * s, -28.0 * s};
                p.InkLine({a, b}, Hex(0xd5dde6), 4.5 * s);
                const Pt g = Lerp(a, b, 0.18);
                p.InkLine({g + Pt{-6 * s * side, -6 * s}, g + Pt{6 * s * side, 6 * s}}, Hex(0xf2c14e), 3 * s);
            }
            p.Fill([&](cairo_t* c) { Painter::Circle(c, 0, 2 * s, 15 * s); }, ToneOf(Hex(0xd8343a)), 4 * s,
                   2 * s);
            p.Line({{-10 * s, -5 * s}, {-2 * s, -1 * s}}, Ink, 3 * s);
            p.Line({{10 * s, -5 * s}, {2 * s, -1 * s}}, Ink, 3 * s);
            p.Solid([&](cairo_t* c) { Painter::Circle(c, -5 * s, 1 * s, 2 * s); }, Hex(0xfff2a0));
            p.Solid([&](cairo_t* c) { Painter::Circle(c, 5 * s, 1 * s, 2 * s); }, Hex(0xfff2a0));
            p.Flat([&](cairo_t* c) { Painter::RoundRect(c, -8 * s, 7 * s, 16 * s, 6 * s, 2 * s); }, White);
            break;
        }
        default:
            break;
    }
}

void PropArt::AddObstacleSheet(SpriteSheet& sheet) {
    // v is captured by value, so each callback keeps its own variant however late it runs. The
    // whole and the cracked picture get the same size and anchor, which lets one stand in for the
    // other at the same spot.
    for (int v = 1; v <= 3; ++v) {
        const int w = v == 2 ? 112 : 150, h = v == 2 ? 90 : 110;
        sheet.AddFrame("Rock" + std::to_string(v), w, h, w / 2.0, 10,
                       [v](cairo_t* cr) { DrawRock(cr, v, 1.0, false); });
        sheet.AddFrame("Rock" + std::to_string(v) + "Cracked", w, h, w / 2.0, 10,
                       [v](cairo_t* cr) { DrawRock(cr, v, 1.0, true); });
    }
    sheet.AddFrame("Crate", 104, 104, 52, 8, [](cairo_t* cr) { DrawCrate(cr, 84, false); });
    sheet.AddFrame("CrateCracked", 104, 104, 52, 8, [](cairo_t* cr) { DrawCrate(cr, 84, true); });
    sheet.AddFrame("CrateStack", 110, 184, 55, 8, [](cairo_t* cr) {
        DrawCrate(cr, 84, false);
        // The upper crate is smaller and 4 units off centre. Moving the origin to the top of the
        // lower one makes its ground shadow fall there; nothing is drawn afterwards, so the shift
        // needs no undoing.
        cairo_translate(cr, 4, -84);
        DrawCrate(cr, 76, false);
    });
    sheet.AddFrame("Barrel", 90, 106, 45, 8, [](cairo_t* cr) { DrawBarrel(cr, false, false); });
    sheet.AddFrame("BarrelCracked", 90, 106, 45, 8, [](cairo_t* cr) { DrawBarrel(cr, false, true); });
    sheet.AddFrame("PowderBarrel", 90, 124, 45, 8, [](cairo_t* cr) { DrawBarrel(cr, true, false); });
    sheet.AddFrame("Shield", 76, 76, 38, 38, [](cairo_t* cr) { DrawShield(cr, false); });
    sheet.AddFrame("ShieldCracked", 76, 76, 38, 38, [](cairo_t* cr) { DrawShield(cr, true); });
    sheet.AddFrame("Bush", 150, 100, 75, 8, [](cairo_t* cr) { DrawBush(cr, 1.0, 3); });
    sheet.AddFrame("BushSmall", 110, 76, 55, 8, [](cairo_t* cr) { DrawBush(cr, 0.7, 9); });
    sheet.AddFrame("Sign", 96, 120, 48, 8, [](cairo_t* cr) { DrawSign(cr); });
    sheet.AddFrame("Chest", 104, 100, 52, 8, [](cairo_t* cr) { DrawChest(cr); });
    sheet.AddFrame("Cannon", 150, 96, 75, 8, [](cairo_t* cr) { DrawCannon(cr); });
}

void PropArt::AddScenerySheet(SpriteSheet& sheet) {
    sheet.AddFrame("PalmTree1", 320, 400, 160, 12, [](cairo_t* cr) { DrawPalm(cr, 270, 0.15, 0); });
    // The trunk leans 80 units right here, so the anchor sits at 140 of 360 instead of the middle:
    // the crown and its fronds need the extra room on that side.
    sheet.AddFrame("PalmTree2", 360, 390, 140, 12, [](cairo_t* cr) { DrawPalm(cr, 255, 0.9, 0); });
    sheet.AddFrame("PalmTree3", 300, 300, 160, 12, [](cairo_t* cr) { DrawPalm(cr, 180, -0.4, 0); });
    sheet.AddFrame("Hut", 320, 260, 160, 12, [](cairo_t* cr) { DrawHut(cr); });
    sheet.AddFrame("Grave", 120, 110, 60, 8, [](cairo_t* cr) { DrawGrave(cr); });
    sheet.AddFrame("Rowboat", 210, 80, 105, 8, [](cairo_t* cr) { DrawRowboat(cr); });
    sheet.AddFrame("Ship", 420, 330, 210, 10, [](cairo_t* cr) { DrawShip(cr); });
    sheet.AddFrame("FencePiece", 180, 104, 90, 8, [](cairo_t* cr) { DrawFenceRun(cr, 128, 0); });
}

void PropArt::AddFenceSheet(SpriteSheet& sheet) {
    // A fence run whose posts step along by a sixth of their spacing each frame,
    // so playing the frames looks like passing it; the posts repeat every 64 px.
    sheet.AddClip("FenceStrip", 512, 108, 256, 8, std::vector<double>(6, 0.06), true, -1,
                  [](cairo_t* cr, int i) { DrawFenceRun(cr, 512, 64.0 * i / 6.0); });
}

// Gives other classes a single explosion frame, as the drawing function itself is local to this
// file. The frame must lie between 0 and ExplosionFrames - 1.
void PropArt::DrawExplosionFrame(cairo_t* cr, int frame) {
    DrawExplosion(cr, frame, ExplosionFrames);
}

void PropArt::AddWeaponSheet(SpriteSheet& sheet) {
    sheet.AddClip("Bomb", 72, 88, 36, 34, std::vector<double>(4, 0.08), true, -1,
                  [](cairo_t* cr, int i) { DrawBomb(cr, i); });
    sheet.AddFrame("Bullet", 40, 20, 20, 10, [](cairo_t* cr) {
        Painter p = Pen(cr, 1.5);
        // The speed lines lie to the right of the ball, so the bullet is drawn flying left, the
        // way the cannon points.
        for (int k = 0; k < 3; ++k)
            p.Line({{3.0 + k * 3, -3.0 + k * 3}, {13.0 + k * 2, -3.0 + k * 3}}, White, 1.6, 0.8);
        p.Fill([&](cairo_t* c) { Painter::Circle(c, -6, 0, 5.5); }, ToneOf(Hex(0x5d6673)), 2, 1);
    });
    // Eight durations of 0.125 add up to 1. Their number has to agree with ExplosionFrames, since
    // each frame's progress is worked out against that constant.
    sheet.AddClip("Explosion", 200, 200, 100, 100, std::vector<double>(8, 0.125), false, -1,
                  [](cairo_t* cr, int i) { DrawExplosion(cr, i, ExplosionFrames); });
    // The blast picture grows with the blast; at scale 1 its ring is one unit in radius.
    sheet.AddFrame("BombBlast", 204, 204, 102, 102, [](cairo_t* cr) {
        // A scorched edge outside a hot rim: the dark ring reads on pale sand, the bright one on
        // the dusk jungle and the storm coast.
        Painter p = Pen(cr, 0);
        p.Solid([&](cairo_t* c) { Painter::Circle(c, 0, 0, 100); }, Hex(0xff7a2a), 0.3);
        p.Solid([&](cairo_t* c) { Painter::Circle(c, 0, 0, 70); }, Hex(0xffd060), 0.3);
        // The dark ring covers radii 90.5 to 99.5 and the bright one 87 to 91, so they overlap by
        // half a unit and no gap shows between them.
        cairo_set_source_rgba(cr, 0.33, 0.1, 0.05, 0.85);
        cairo_set_line_width(cr, 9);
        cairo_arc(cr, 0, 0, 95, 0, 2 * Pi);
        cairo_stroke(cr);
        cairo_set_source_rgba(cr, 1, 0.92, 0.6, 0.95);
        cairo_set_line_width(cr, 4);
        cairo_arc(cr, 0, 0, 89, 0, 2 * Pi);
        cairo_stroke(cr);
    });
    sheet.AddClip("MuzzleFlash", 64, 52, 60, 26, {0.04, 0.04, 0.06}, false, -1, [](cairo_t* cr, int i) {
        Painter p = Pen(cr, 2);
        // The flash shrinks to 1, 0.75 and 0.5. Its centre lies as far left of the origin as its
        // outer radius, so it stays attached to the anchor at x 0 while it dies down.
        const double s = 1.0 - i * 0.25;
        p.Flat([&](cairo_t* c) { Painter::Star(c, -22 * s, 0, 22 * s, 9 * s, 7, i * 20.0); }, Hex(0xffa62b));
        p.Flat([&](cairo_t* c) { Painter::Star(c, -20 * s, 0, 11 * s, 5 * s, 6, i * 33.0); }, Hex(0xfff2a0),
               false);
    });
}

void PropArt::AddPickupSheet(SpriteSheet& sheet) {
    // Six frames cover only half a turn, giving widths of 1, 0.87, 0.5, 0.12, 0.5 and 0.87. Both
    // faces look alike, so the next step would match the first frame and the loop runs on
    // smoothly.
    sheet.AddClip("Coin", 56, 56, 28, 28, std::vector<double>(6, 0.07), true, -1,
                  [](cairo_t* cr, int i) { DrawCoin(cr, 22, i / 12.0); });
    sheet.AddFrame("CoinIcon", 68, 68, 34, 34, [](cairo_t* cr) { DrawCoin(cr, 28, 0); });
    sheet.AddFrame("CoinStack", 96, 88, 48, 8, [](cairo_t* cr) {
        Painter p = Pen(cr, 2.5);
        for (int k = 0; k < 5; ++k) {
            p.Fill([&](cairo_t* c) { Painter::Ellipse(c, -10, -8 - k * 8, 24, 7); }, ToneOf(Hex(0xe2a92e)), 2,
                   1);
        }
        cairo_translate(cr, 18, -30);
        DrawCoin(cr, 24, 0);
    });
    sheet.AddFrame("CardBack", 96, 128, 48, 64, [](cairo_t* cr) { DrawCard(cr, -1); });
    for (int k = 0; k < 4; ++k) {
        sheet.AddFrame(std::string("Card") + PowerUpNames[k], 96, 128, 48, 64,
                       [k](cairo_t* cr) { DrawCard(cr, k); });
        sheet.AddFrame(std::string("Icon") + PowerUpNames[k], 80, 80, 40, 40,
                       [k](cairo_t* cr) { DrawPowerUpIcon(cr, k, 64); });
    }
}

namespace {

void PondFrame(cairo_t* cr, int i) {
    Painter p = Pen(cr, 3);
    // Built again with the same seed on each frame, so the shore stands still and only the waves
    // move.
    Dice d(8);
    std::vector<Pt> rim = Blob(d, 190, 90, 14, 0.05, 0);
    p.Fill([&](cairo_t* c) { Painter::Smooth(c, rim); }, ToneOf(Hex(0xe9cf8f)), 6, 2);
    std::vector<Pt> water;
    // Scaling the rim towards the centre keeps the water's edge parallel in character to the shore
    // and leaves a sand strip about 19 wide at the sides and 9 at top and bottom.
    for (const Pt& q : rim) water.push_back(q * 0.9);
    p.Fill([&](cairo_t* c) { Painter::Smooth(c, water); }, ToneOf(Sea), 10, 0);
    cairo_save(cr);
    cairo_new_path(cr);
    Painter::Smooth(cr, water);
    cairo_clip(cr);
    Painter f = Pen(cr, 0);
    for (int k = 0; k < 9; ++k) {
        const double y = -70 + k * 18;
        // fmod keeps each wave between -150 and 150 as it drifts 14 units a frame. Near the top
        // and bottom the pond is narrower than that, and the clip hides what lies outside the
        // water.
        const double x = std::fmod(k * 53.0 + i * 14.0, 300.0) - 150;
        f.Line({{x - 18, y}, {x - 9, y - 4}, {x, y}, {x + 9, y - 4}, {x + 18, y}}, Foam, 2.4, 0.8);
    }
    cairo_restore(cr);
}

void WaterTileFrame(cairo_t* cr, int i) {
    Painter p = Pen(cr, 0);
    p.Solid([](cairo_t* c) { cairo_rectangle(c, -64, -64, 128, 128); }, Sea);
    for (int row = 0; row < 4; ++row) {
        // Each wave is drawn three times, one tile width apart, so the part cut off at one side
        // edge appears at the other. No copies are needed vertically, as the rows at -48 to 48
        // stay clear of the top and bottom edges at 64.
        for (int rep = -1; rep <= 1; ++rep) {
            const double y = -64 + 16 + row * 32;
            const double x = -64 + std::fmod(row * 40 + i * 8.0, 128.0) + rep * 128;
            p.Line({{x - 16, y}, {x - 8, y - 4}, {x, y}, {x + 8, y - 4}, {x + 16, y}}, Foam, 2.4, 0.7);
        }
    }
}

void RiverFrame(cairo_t* cr, int i) {
    Painter p = Pen(cr, 0);
    // The sine completes two whole periods over 540 units, so the bank is at the same x, 80, at
    // the top and the bottom and stacked tiles join. A different height or a broken number of
    // periods would leave a step.
    auto bank = [](double y, double side) { return side * (80 + 10 * std::sin(2 * Pi * y / 540.0 * 2)); };
    auto path = [&](cairo_t* c, double side) {
        cairo_new_sub_path(c);
        for (int k = 0; k <= 54; ++k) {
            const double y = -270 + k * 10.0;
            const double x = bank(y, side);
            if (k == 0)
                cairo_move_to(c, x, y);
            else
                cairo_line_to(c, x, y);
        }
    };
    // The strip between both banks, widened by `side`: sand, then water.
    auto strip = [&](double side, Rgb colour) {
        p.Solid(
            [&](cairo_t* c) {
                path(c, -side);
                for (int k = 54; k >= 0; --k) cairo_line_to(c, bank(-270 + k * 10.0, side), -270 + k * 10.0);
                cairo_close_path(c);
            },
            colour);
    };
    strip(1.28, Hex(0xe4c27e));
    strip(1.0, Sea);
    // The banks are stroked as two separate open lines. Stroking the closed strip would also ink
    // its top and bottom edges and draw a bar across the river at each tile joint.
    cairo_set_source_rgb(cr, Ink.r, Ink.g, Ink.b);
    cairo_set_line_width(cr, 3);
    path(cr, -1.0);
    cairo_stroke(cr);
    path(cr, 1.0);
    cairo_stroke(cr);
    for (int k = 0; k < 12; ++k) {
        // Twelve marks 45 apart fill the 540 units exactly, so the spacing also holds across the
        // joint between tiles. The three columns repeat evenly too, because 12 is a multiple of 3.
        const double y = std::fmod(k * 45.0 + i * 11.25, 540.0) - 270;
        const double x = (k % 3 - 1) * 30.0;
        // Each mark also one tile up and down, so a mark cut by the frame edge goes on in the next tile.
        for (int rep = -1; rep <= 1; ++rep) {
            const double yy = y + rep * 540.0;
            p.Line({{x - 14, yy}, {x - 7, yy - 4}, {x, yy}, {x + 7, yy - 4}, {x + 14, yy}}, Foam, 2.4, 0.75);
        }
    }
}

void RippleFrame(cairo_t* cr, int i) {
    const double t = i / 4.0;
    cairo_set_line_width(cr, 2.5);
    // Three rings a third apart: with four frames, no frame repeats another.
    for (int k = 0; k < 3; ++k) {
        // Each ring's phase wraps from 1 back to 0, where it starts again small and opaque. Radius
        // grows from 14 towards 44 while alpha falls to nothing, so the jump back happens when the
        // ring can hardly be seen.
        const double tt = std::fmod(t + k / 3.0, 1.0);
        cairo_set_source_rgba(cr, Foam.r, Foam.g, Foam.b, 1 - tt);
        cairo_save(cr);
        cairo_scale(cr, 1, 0.32);
        cairo_new_path(cr);
        cairo_arc(cr, 0, 0, 14 + 30 * tt, 0, 2 * Pi);
        // The flattening is undone before the stroke: the path stays an ellipse, but the line
        // keeps an even 2.5 width. Stroking under the scale would make it thinner at the top and
        // bottom.
        cairo_restore(cr);
        cairo_stroke(cr);
    }
}

void SplashFrame(cairo_t* cr, int i) {
    Painter p = Pen(cr, 2);
    const double t = i / 4.0;
    p.Flat([&](cairo_t* c) { Painter::Ellipse(c, 0, -4, 20 + 20 * t, 5); }, Hex(0x9fe3f0));
    for (int k = 0; k < 5; ++k) {
        const double a = Rad(-150 + k * 30);
        const double dist = 14 + 30 * t;
        // Drops fly out along a fan from -150 to -30 degrees, and the 40 t² term pulls them back
        // like gravity. The middle drop goes from -24 up to -29 at t 0.5 and down to -14 at the
        // end, while its radius shrinks from 6.5 to 1.5.
        const double y = -10 + std::sin(a) * dist + 40 * t * t;
        p.Flat([&](cairo_t* c) { Painter::Circle(c, std::cos(a) * dist, y, 5 * (1 - t) + 1.5); }, Foam);
    }
}

}  // namespace

void PropArt::AddWaterSheet(SpriteSheet& sheet) {
    // A pond with a sandy rim; the waves move round over four frames.
    sheet.AddClip("Pond", 400, 200, 200, 100, std::vector<double>(4, 0.2), true, -1, PondFrame);
    // Open water that tiles seamlessly in both directions.
    sheet.AddClip("WaterTile", 128, 128, 64, 64, std::vector<double>(4, 0.2), true, -1, WaterTileFrame);
    // A river crossing the whole island, top to bottom (540 px, seamless vertically).
    sheet.AddClip("River", 220, 540, 110, 270, std::vector<double>(4, 0.15), true, -1, RiverFrame);
    // RippleFrame and SplashFrame both divide the frame index by 4, with different intent. Four
    // looping frames stop at 0.75, as 1 would repeat the first; the splash plays five frames once
    // and so reaches 1, its fully spread state.
    sheet.AddClip("Ripple", 100, 40, 50, 20, std::vector<double>(4, 0.12), true, -1, RippleFrame);
    sheet.AddClip("Splash", 96, 104, 48, 20, {0.05, 0.05, 0.06, 0.08, 0.1}, false, -1, SplashFrame);
}

}  // namespace artgen
