/*
 * Draws five short effects as vector pictures, six frames each, and hands them to a sprite sheet
 * as clips. AddEffectSheet registers one callback per clip; the callback gets a frame index, which
 * Progress turns into a time t from 0 to 1, and movement, size and fading are computed from t. No
 * state passes between frames: the random parts come from a Dice rebuilt with a fixed seed on each
 * call, so the same pieces reappear in the next frame, only further along.
 */
#include "tools/artgen/EffectArt.h"

#include <cmath>
#include <vector>

#include "tools/artgen/Dice.h"
#include "tools/artgen/Painter.h"
#include "tools/artgen/PropArt.h"

namespace artgen {

namespace {

Painter Pen(cairo_t* cr, double outline = 2.5) {
    return Painter(cr, outline, 4, 2);
}

// Maps frames 0 to 5 onto 0, 0.2, 0.4, 0.6, 0.8 and 1, so the last frame lands on 1. Frames must
// stay above 1, or the divisor is zero.
double Progress(int frame) {
    return double(frame) / (EffectArt::Frames - 1);
}

// A cloud of dust or smoke: a dark-edged mass with a darker underside, so it reads on pale sand as
// well as on the dark storm coast.
void Puff(cairo_t* cr, int frame, Rgb colour, unsigned seed, double size) {
    const double t = Progress(frame);
    // Seeded afresh for each frame, so ball k gets the same angle and size factors every time and
    // the cloud grows instead of boiling. Adding or reordering the draws below changes the
    // picture.
    Dice d(seed);
    struct Ball {
        double x, y, r;
    };
    std::vector<Ball> balls;
    for (int k = 0; k < 6; ++k) {
        const double a = 2 * Pi * k / 6 + d.Range(-0.3, 0.3);
        const double dist = size * (0.15 + 0.5 * t) * d.Range(0.8, 1.1);
        const double r = size * (0.22 + 0.18 * t) * d.Range(0.8, 1.2);
        // The ring is squashed to 0.8 of its height and lifts by up to 10 pixels, since y points
        // down.
        balls.push_back({std::cos(a) * dist, std::sin(a) * dist * 0.8 - t * 10, r});
    }
    // One cloud: a single outline round all its balls, shaded and faded as one.
    Faded(cr, 1.25 - t, [&] {
        Pen(cr, 3).Fill(
            [&](cairo_t* c) {
                for (const Ball& b : balls) Painter::Circle(c, b.x, b.y, b.r);
            },
            ToneOf(colour, 0.5, 0.3), 6, 2);
    });
}

// The moment of the blow: a white star with a dark rim, over in two frames.
void HitFlash(const Painter& p, int frame, double size) {
    if (frame > 1) return;
    const double r = size * (frame == 0 ? 1.0 : 0.7);
    p.Fill([&](cairo_t* c) { Painter::Star(c, 0, 0, r, r * 0.45, 8, frame * 12.0); },
           ToneOf(Hex(0xfffbe8), 0.1, 0), 0, 0);
    // Turned a further 22.5 degrees, half the 45 between eight points, so the yellow points sit
    // between the white ones.
    p.Flat([&](cairo_t* c) { Painter::Star(c, 0, 0, r * 0.55, r * 0.25, 8, frame * 12.0 + 22.5); },
           Hex(0xffe066), false);
}

void Sparkle(const Painter& p, double x, double y, double r, double rot) {
    // Small sparkles lose their outline, or they read as dark flecks.
    p.Flat([&](cairo_t* c) { Painter::Star(c, x, y, r, r * 0.35, 4, rot); }, Hex(0xfff6c0), r > 6);
}

// Fragments flying out on arcs and tumbling.
void Shards(cairo_t* cr, int frame, Rgb colour, unsigned seed, int count, double reach, bool splinters) {
    const double t = Progress(frame);
    Dice d(seed);
    Painter p = Pen(cr, 2);
    Faded(cr, 1.3 - t, [&] {
        for (int k = 0; k < count; ++k) {
            // Spreads the shards over the upper half, as negative angles point up: with 7 of them,
            // k = 0, 3 and 6 give -170, -90 and -10 degrees before the jitter. count must be at
            // least 2, or the division is 0/0.
            const double a = Rad(-170 + 160.0 * k / (count - 1) + d.Range(-10, 10));
            const double v = reach * d.Range(0.6, 1.0);
            const Pt c{std::cos(a) * v * t, std::sin(a) * v * t + 60 * t * t};
            const double spin = d.Range(-1, 1) * 400 * t;
            cairo_save(cr);
            cairo_translate(cr, c.x, c.y);
            cairo_rotate(cr, Rad(spin));
            const double s = d.Range(0.7, 1.2);
            if (splinters) {
                p.Fill(
                    [&](cairo_t* cc) {
                        Painter::Polygon(cc, {{-9 * s, -2 * s},
                                              {8 * s, -3 * s},
                                              {11 * s, 0},
                                              {8 * s, 3 * s},
                                              {-9 * s, 2 * s}});
                    },
                    ToneOf(colour), 1.5, 0.8);
            } else {
                p.Fill(
                    [&](cairo_t* cc) {
                        Painter::Polygon(
                            cc, {{-6 * s, -4 * s}, {5 * s, -6 * s}, {7 * s, 3 * s}, {-2 * s, 6 * s}});
                    },
                    ToneOf(colour), 2, 1);
            }
            cairo_restore(cr);
        }
    });
}

void CoinBurst(cairo_t* cr, int frame) {
    const double t = Progress(frame);
    Dice d(9);
    Painter p = Pen(cr, 2);
    if (frame < 2) Sparkle(p, 0, 0, 26 - frame * 8, frame * 20.0);
    for (int k = 0; k < 6; ++k) {
        const double a = Rad(-160 + k * 28 + d.Range(-6, 6));
        const double v = d.Range(40, 56);
        const Pt c{std::cos(a) * v * t, std::sin(a) * v * t + 30 * t * t};
        cairo_save(cr);
        cairo_translate(cr, c.x, c.y);
        Faded(cr, 1.4 - t, [&] { PropArt::DrawCoin(cr, 10, std::fmod(k * 0.17 + t * 0.8, 1.0)); });
        cairo_restore(cr);
    }
    for (int k = 0; k < 4; ++k) {
        const double a = Rad(k * 90 + 45 + frame * 15);
        // The radius shrinks from 8 to 2; it is 8 and 6.8 in the first two frames, so only there
        // does Sparkle draw an outline.
        Sparkle(p, std::cos(a) * (20 + 30 * t), std::sin(a) * (20 + 30 * t), 6 * (1 - t) + 2, frame * 30.0);
    }
}

// A zombie's end is its own: green wisps of the curse leave the body and curl away upwards, with
// a bone and an eye thrown out, unlike the grey dust of a broken rock or crate.
void ZombieDeath(cairo_t* cr, int frame) {
    const double t = Progress(frame);
    Painter p = Pen(cr, 2);
    // A quick burst of green where the body was.
    if (frame < 3) {
        const double r = 18 + 14 * frame;
        Faded(cr, 1.0 - frame * 0.3, [&] {
            p.Fill([&](cairo_t* c) { Painter::Star(c, 0, 4, r, r * 0.6, 9, frame * 17.0); },
                   ToneOf(Hex(0x8ef06a), 0.4, 0.4), 3, 2);
        });
    }
    Dice d(21);
    for (int k = 0; k < 5; ++k) {
        const double x0 = (k - 2) * 11 + d.Range(-4, 4), phase = d.Range(0, 2 * Pi);
        const double rise = 12 + 24 * t + k % 2 * 6, len = 18 + 10 * t;
        std::vector<Pt> wisp;
        // u runs from the root to the tip. The sideways sine is scaled by u, so the root does not
        // sway while the tip swings by up to 8 pixels. For k = 0 at t = 0 the wisp spans y = 5.2
        // to -20.
        for (int q = 0; q <= 6; ++q) {
            const double u = q / 6.0;
            wisp.push_back(
                {x0 + 8 * std::sin(phase + u * 4 + t * 5) * u, 10 - rise * 0.4 - u * len - rise * 0.6 * u});
        }
        Faded(cr, 1.15 - t, [&] {
            // A dark green edge under a bright core, so the wisp holds on sand and on grass.
            Pen(cr, 0).Line(wisp, Hex(0x1d4a1d), 9 - 4 * t, 0.9);
            Pen(cr, 0).Line(wisp, Hex(0x7ee860), 5 - 2.5 * t);
            Pen(cr, 0).Line({wisp[0], wisp[2]}, Hex(0xdcffc8), 2);
        });
    }
    // A bone and an eye pop out.
    Faded(cr, 1.3 - t, [&] {
        cairo_save(cr);
        // The bone climbs to about y = -15.6 near t = 0.375, then falls back to 0 at t = 1.
        cairo_translate(cr, -20 - 16 * t, -10 - 30 * t + 40 * t * t);
        cairo_rotate(cr, Rad(200 * t));
        p.Fill(
            [&](cairo_t* c) {
                Painter::Capsule(c, {-9, 0}, 2.5, {9, 0}, 2.5);
                Painter::Circle(c, -10, -2.5, 3);
                Painter::Circle(c, -10, 2.5, 3);
                Painter::Circle(c, 10, -2.5, 3);
                Painter::Circle(c, 10, 2.5, 3);
            },
            ToneOf(Hex(0xf3ead2)), 1.5, 0.8);
        cairo_restore(cr);
        const Pt e{22 + 14 * t, -14 - 26 * t + 40 * t * t};
        p.Fill([&](cairo_t* c) { Painter::Circle(c, e.x, e.y, 6); }, ToneOf(Hex(0xf4efb8)), 1, 0.5);
        p.Solid([&](cairo_t* c) { Painter::Circle(c, e.x - 2, e.y, 2.2); }, Hex(0x6b1d2a));
    });
}

// Painted back to front: dust, then the flash, then the stones, so the fragments stay visible over
// both.
void RockHit(cairo_t* cr, int frame) {
    Puff(cr, frame, Hex(0x8f8a84), 31, 56);
    HitFlash(Pen(cr, 2.5), frame, 30);
    Shards(cr, frame, Hex(0x9aa3ae), 32, 7, 70, false);
}

void WoodHit(cairo_t* cr, int frame) {
    Puff(cr, frame, Hex(0xa8865e), 41, 48);
    HitFlash(Pen(cr, 2.5), frame, 28);
    Shards(cr, frame, Hex(0xc98a4b), 42, 8, 72, true);
}

void ShieldDestroyed(cairo_t* cr, int frame) {
    const double t = Progress(frame);
    Painter p = Pen(cr, 2);
    if (frame < 2)
        p.Flat([&](cairo_t* c) { Painter::Star(c, 0, 0, 34 - frame * 10, 14, 8, frame * 11.0); },
               Hex(0xfff2a0));
    // The shield itself breaks in two along a jagged crack; the halves fly apart.
    const std::vector<Pt> crack = {{1, -40}, {-3, -14}, {4, -4}, {-2, 8}, {3, 22}, {0, 40}};
    for (int side = -1; side <= 1; side += 2) {
        Faded(cr, 1.3 - t, [&] {
            cairo_save(cr);
            cairo_translate(cr, side * 34 * t, -10 * t + 34 * t * t);
            cairo_rotate(cr, Rad(side * 120 * t));
            cairo_new_path(cr);
            // The clip polygon runs down the crack and closes at x = 44 on this half's own side.
            // It is built after the translate and rotate, so the cut moves with its half.
            cairo_move_to(cr, side * 44, -44);
            for (const Pt& q : crack) cairo_line_to(cr, q.x, q.y);
            cairo_line_to(cr, side * 44, 44);
            cairo_close_path(cr);
            cairo_clip(cr);
            PropArt::DrawShield(cr, true);
            // Drops the half-shield clip, which would trim the crack line to half its width, and a
            // circle takes its place. The reset also lifts any outer clip until the cairo_restore
            // below.
            cairo_reset_clip(cr);
            cairo_new_path(cr);
            Painter::Circle(cr, 0, 0, 32);
            cairo_clip(cr);
            Pen(cr, 0).Line(crack, Ink, 3.5);
            cairo_restore(cr);
        });
    }
    Shards(cr, frame, Hex(0x8d96a3), 52, 5, 80, false);
    Shards(cr, frame, Hex(0xb97a3f), 53, 5, 60, true);
}

}  // namespace

void EffectArt::AddEffectSheet(SpriteSheet& sheet) {
    // One entry per frame, 1/15 second each, so a clip lasts 0.4 seconds. The callbacks must get
    // indexes 0 to Frames - 1 for Progress to stay within 0 to 1.
    const std::vector<double> d(Frames, 1.0 / 15);
    sheet.AddClip("CoinBurst", 144, 144, 72, 72, d, false, -1, [](cairo_t* cr, int i) { CoinBurst(cr, i); });
    sheet.AddClip("ZombieDeath", 144, 144, 72, 72, d, false, -1,
                  [](cairo_t* cr, int i) { ZombieDeath(cr, i); });
    sheet.AddClip("RockHit", 176, 144, 88, 72, d, false, -1, [](cairo_t* cr, int i) { RockHit(cr, i); });
    sheet.AddClip("WoodHit", 176, 144, 88, 72, d, false, -1, [](cairo_t* cr, int i) { WoodHit(cr, i); });
    sheet.AddClip("ShieldDestroyed", 176, 144, 88, 72, d, false, -1,
                  [](cairo_t* cr, int i) { ShieldDestroyed(cr, i); });
}

}  // namespace artgen
