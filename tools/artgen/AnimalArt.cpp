/*
 * Draws the chicken, duck, pig and fire frames with cairo and registers them as clips on a sprite
 * sheet. For the animals, a motion function first turns a frame number and a motion into a pose of
 * plain numbers, and a drawing function then paints that pose without knowing which motion it came
 * from. The fires have no pose and work straight from a phase of frame / 6. Coordinates have the
 * feet or fire base near the origin, y grows downward and the animals face left. Clip lengths
 * given at registration must agree with the pose tables and with that divisor of six.
 */
#include "tools/artgen/AnimalArt.h"

#include <algorithm>
#include <cmath>

#include "tools/artgen/Dice.h"
#include "tools/artgen/Flame.h"
#include "tools/artgen/Painter.h"

namespace artgen {

namespace {

// The animal and fire drawings here all build their Painter through this helper, so a change to
// these numbers restyles them together. DrawFlame takes the cairo context instead and is not
// affected.
Painter Pen(cairo_t* cr, double outline = 2.5) {
    return Painter(cr, outline, 3.5, 1.8);
}

// Also the colour of the bird's legs and toes, for chicken and duck alike.
constexpr Rgb Beak = Hex(0xf6a623);
// Also used for the wattle below the chicken's beak.
constexpr Rgb Comb = Hex(0xe2343a);

// What DrawBird needs to know about one frame. The defaults describe a live, opaque bird standing
// still on land, so BirdMotion sets just the fields that differ. Angles are in degrees and lengths
// in pixels; Bob is subtracted from y, so a positive value raises the body.
struct BirdPose {
    double Bob = 0;
    Pt Head{0, 0};  // offset of the head from its rest place
    double LegA = 0, LegB = 0;
    double LiftA = 0, LiftB = 0;  // a foot swinging forward is lifted off the ground
    double Rot = 0;
    Pt Shift;
    double Alpha = 1;
    bool Dead = false;
    bool Swimming = false;
    // Position in the swimming cycle from 0 up to but not including 1; it drives the ripples and
    // the wake.
    double Phase = 0;
    // Both the number of loose feathers and, through DrawBird, how high the whole group floats.
    int Feathers = 0;
};

// Chickens and ducks share a body plan; the duck has a flat bill and no comb.
void DrawBird(cairo_t* cr, const BirdPose& b, bool duck) {
    Painter p = Pen(cr);
    if (!b.Swimming) {
        // The shadow widens as the bird tips over: a Rot of 40 gives 40 / 90 = 0.44 and a half
        // width of about 18.6, and from 90 degrees on it stays at 23. It is drawn before the
        // pose's shift, so it stays on the ground when the body leaps, and outside the fade below,
        // so it has to scale its own opacity by Alpha.
        const double lying = std::min(1.0, std::fabs(b.Rot) / 90.0);
        SoftShadow(cr, 0, 1, 15 + 8 * lying, 4.5, 0.3 * b.Alpha);
    }
    FadedUnlessOpaque(cr, b.Alpha, [&] {
        // This first save covers the shifted and rotated bird. It is undone before the water and
        // feathers, which follow the shift but must not tilt with the body.
        cairo_save(cr);
        cairo_translate(cr, b.Shift.x, b.Shift.y);
        const Pt body{0, -23 - b.Bob};
        RotateAbout(cr, body, b.Rot);
        const Tone plumage = ToneOf(duck ? Hex(0xfbe36a) : Hex(0xfbfaf2));
        if (!b.Swimming) {
            // Legs with three toes.
            for (int k = 0; k < 2; ++k) {
                const double a = k == 0 ? b.LegA : b.LegB;
                // The hip rises with Bob and the leg grows by the same amount, so the foot stays
                // planted: at angle 0 and no lift its y is -23 - Bob + 9 + 13.5 + Bob = -0.5 for
                // any Bob.
                const Pt hip = body + Pt{k == 0 ? -3.0 : 4.0, 9};
                const Pt foot = hip + Rotate({0, 13.5 + b.Bob - (k == 0 ? b.LiftA : b.LiftB)}, a);
                // The second leg is mixed towards the shade colour so the two can be told apart
                // when they cross.
                const Rgb leg = k == 0 ? Beak : Mix(Beak, ShadeTint, 0.25);
                p.InkLine({hip, foot}, leg, 2.4);
                for (int t = -1; t <= 1; ++t) p.InkLine({foot, foot + Rotate({-5, 0}, t * 28.0)}, leg, 1.6);
            }
        }
        // Tail, body, wing.
        p.Fill(
            [&](cairo_t* c) {
                // The tail goes down before the body so that the body ellipse covers its root. The
                // duck's is low, while the chicken's rises to -44, well above the back.
                Painter::Smooth(c, duck ? std::vector<Pt>{{8, -22 - b.Bob},
                                                          {22, -33 - b.Bob},
                                                          {21, -22 - b.Bob},
                                                          {12, -16 - b.Bob}}
                                        : std::vector<Pt>{{8, -24 - b.Bob},
                                                          {16, -44 - b.Bob},
                                                          {22, -38 - b.Bob},
                                                          {25, -30 - b.Bob},
                                                          {13, -16 - b.Bob}});
            },
            plumage, 3, 1.5);
        p.Fill([&](cairo_t* c) { Painter::Ellipse(c, body.x, body.y, 15.5, 12); }, plumage, 4, 1.8);
        p.Fill([&](cairo_t* c) { Painter::Ellipse(c, body.x + 4, body.y + 1, 8.5, 5.5); },
               Darken(plumage, 0.12), 2, 1);
        // Head.
        const Pt h = Pt{-11, -37 - b.Bob} + b.Head;
        // The neck runs from the body to wherever the pose put the head, so a deep peck stays
        // connected. The head circle painted later hides its upper end.
        p.Limb(body + Pt{-7, -4}, 6, h, 6, plumage);
        if (!duck) {
            // The three comb lobes come before the head circle, which covers their lower halves;
            // the middle lobe sits 1.5 px higher.
            for (int k = 0; k < 3; ++k) {
                p.Fill(
                    [&](cairo_t* c) {
                        Painter::Circle(c, h.x - 3 + k * 3.5, h.y - 7.5 + (k == 1 ? -1.5 : 0), 3.0);
                    },
                    ToneOf(Comb), 1, 0.5);
            }
        }
        p.Fill([&](cairo_t* c) { Painter::Circle(c, h.x, h.y, 7.5); }, plumage, 2.5, 1.2);
        if (duck) {
            p.Fill(
                [&](cairo_t* c) {
                    Painter::Smooth(c, {{h.x - 4, h.y - 1},
                                        {h.x - 15, h.y + 0.5},
                                        {h.x - 15, h.y + 3.5},
                                        {h.x - 4, h.y + 3.5}});
                },
                ToneOf(Hex(0xf5841f)), 1.5, 0.6);
        } else {
            p.Fill(
                [&](cairo_t* c) {
                    Painter::Polygon(c, {{h.x - 5, h.y - 2.5}, {h.x - 13, h.y + 0.5}, {h.x - 5, h.y + 3}});
                },
                ToneOf(Beak), 1.2, 0.5);
            p.Fill([&](cairo_t* c) { Painter::Ellipse(c, h.x - 5.5, h.y + 6, 2.2, 3.2); }, ToneOf(Comb), 1,
                   0.4);
        }
        if (b.Dead) {
            p.Cross({h.x - 2, h.y - 1.5}, 2.2, 1.8);
        } else {
            p.Solid([&](cairo_t* c) { Painter::Circle(c, h.x - 2.5, h.y - 1.5, 1.9); }, Ink);
            p.Solid([&](cairo_t* c) { Painter::Circle(c, h.x - 3.1, h.y - 2.1, 0.6); }, White);
        }
        cairo_restore(cr);
        // Applies the shift again without the rotation, so the water surface stays level while the
        // swimming body rocks.
        cairo_save(cr);
        cairo_translate(cr, b.Shift.x, b.Shift.y);
        if (b.Swimming) {
            // Painted after the bird so the water hides the belly: the body reaches down to about
            // y = -11 and the outer ring spans -16.5 to -7.5. At phase 0.25 the sine is 1 and that
            // ring is at its widest, 25.5 px from the centre.
            const double s = std::sin(2 * Pi * b.Phase);
            p.Flat([&](cairo_t* c) { Painter::Ellipse(c, 0, -12, 24 + 1.5 * s, 4.5); }, Hex(0x9fe3f0));
            p.Solid([&](cairo_t* c) { Painter::Ellipse(c, 0, -13, 16 + 1.5 * s, 2); }, Hex(0xdff8fb));
            // Wake lines trailing behind, drifting back as the feet paddle.
            for (int k = 0; k < 2; ++k) {
                // The two lines run half a cycle apart and fade out as they drift, so the loop has
                // no visible jump. At phase 0.75 the first is at x = 26 with opacity 0.25 and the
                // second at x = 22 with opacity 0.75.
                const double t = std::fmod(b.Phase + k * 0.5, 1.0);
                const double x = 20 + 8 * t;
                cairo_set_source_rgba(cr, 0.87, 0.97, 0.98, 1 - t);
                cairo_set_line_width(cr, 1.8);
                cairo_new_path(cr);
                cairo_move_to(cr, x, -15 + 2 * k);
                cairo_line_to(cr, x + 6, -13.5 + 2 * k);
                cairo_stroke(cr);
            }
        }
        // Loose feathers of a dying bird.
        Dice d(7);
        // Dice restarts from the same seed in each frame and each feather takes two numbers, so a
        // smaller count drops the last feathers and leaves the others at the same angle and
        // distance. The Feathers * 1.5 term lifts the group by 9 px for six feathers and 4.5 px
        // for three, which makes them sink as the count falls.
        for (int k = 0; k < b.Feathers; ++k) {
            const double a = d.Range(0, 2 * Pi), r = d.Range(14, 30);
            const Pt c{std::cos(a) * r, -26 + std::sin(a) * r * 0.8 - b.Feathers * 1.5};
            p.Fill([&](cairo_t* cc) { Painter::Ellipse(cc, c.x, c.y, 3.5, 1.8); }, plumage, 0.8, 0.4);
        }
        cairo_restore(cr);
    });
}

// Turns a frame of a motion into a pose for chicken and duck. The frame indexes fixed tables
// without a check, so it must be 0 to 3 for IDLE and 0 to 4 for DIE; WALK and SWIM repeat every
// four frames. An unknown motion gives the default standing pose.
BirdPose BirdMotion(int frame, int motion) {
    BirdPose b;
    switch (motion) {
        case AnimalArt::IDLE: {
            // A peck at the ground: y grows downward, so frame 2 moves the head 16 px down and 6
            // px forward, and frame 3 is already on the way back up.
            static constexpr double HeadY[] = {0, 8, 16, 6};
            static constexpr double HeadX[] = {0, -3, -6, -2};
            b.Head = {HeadX[frame], HeadY[frame]};
            b.LegA = 8;
            b.LegB = -8;
            break;
        }
        case AnimalArt::WALK: {
            // Over frames 0 to 3 the sine is 0, 1, 0, -1 and the cosine 1, 0, -1, 0. Frame 0
            // therefore has the legs passing each other with foot A raised 4 px and the body 1.5
            // px up, and frame 1 has them 28 degrees apart with both feet down and no bob.
            const double s = std::sin(2 * Pi * frame / 4.0), c = std::cos(2 * Pi * frame / 4.0);
            b.LegA = 28 * s;
            b.LegB = -28 * s;
            // A foot is off the ground while its leg angle is increasing, which is when the cosine
            // has the matching sign; max keeps the other foot from being pushed below the ground.
            b.LiftA = 4 * std::max(0.0, c);
            b.LiftB = 4 * std::max(0.0, -c);
            b.Bob = 1.5 * std::fabs(c);
            b.Head = {-3 * s - 1.5 * c, 0};
            break;
        }
        case AnimalArt::DIE: {
            static constexpr double Rot[] = {-15, 40, 120, 165, 165};
            // Positive values raise the bird and negative ones lower it, so it hops as it is hit
            // and ends 6 px below its standing height. The last two entries of both tables are
            // equal: frame 4 is frame 3 again, half faded and with one feather less.
            static constexpr double Lift[] = {6, 4, 0, -6, -6};
            b.Rot = Rot[frame];
            b.Shift = {0, -Lift[frame]};
            b.LegA = 30;
            b.LegB = -20;
            b.Dead = frame > 0;
            // Gives 4, 6, 5, 4 and 3 feathers over the five frames: a burst on frame 1 that thins
            // out.
            b.Feathers = frame == 0 ? 4 : 7 - frame;
            b.Alpha = frame == 4 ? 0.55 : 1.0;
            b.Head = {frame == 0 ? 3.0 : 0.0, frame == 0 ? -4.0 : 0.0};
            break;
        }
        case AnimalArt::SWIM: {
            // Paddling: the body rocks and bobs, the head pecks forward, the ripples spread.
            const double s = std::sin(2 * Pi * frame / 4.0), c = std::cos(2 * Pi * frame / 4.0);
            // Makes DrawBird leave out the legs and the ground shadow and add the water instead.
            b.Swimming = true;
            b.Shift = {0, 10};
            b.Bob = 1.6 * s;
            b.Rot = 4 * c;
            b.Head = {-2.5 * c, 1.5 * s};
            b.Phase = frame / 4.0;
            break;
        }
    }
    return b;
}

// The pig's counterpart of BirdPose, with the same units and a default standing pose. Leg indices
// run far front, far hind, near front, near hind, and the drawing order in DrawPigPose depends on
// that. Snout, Tail and Ear are small vertical offsets in pixels, positive downward.
struct PigPose {
    double Bob = 0;
    double Legs[4] = {0, 0, 0, 0};
    double Lift[4] = {0, 0, 0, 0};  // hooves swinging forward are off the ground
    double Rot = 0;
    Pt Shift;
    double Alpha = 1;
    bool Dead = false;
    double Snout = 0, Tail = 0, Ear = 0;
};

void DrawPigPose(cairo_t* cr, const PigPose& g) {
    Painter p = Pen(cr);
    SoftShadow(cr, 0, 1, 34, 6, 0.3 * g.Alpha);
    FadedUnlessOpaque(cr, g.Alpha, [&] {
        cairo_save(cr);
        cairo_translate(cr, g.Shift.x, g.Shift.y);
        const Pt body{2, -27 - g.Bob};
        RotateAbout(cr, body, g.Rot);
        const Tone pink = ToneOf(Hex(0xf5a3b6));
        const Tone dark = Darken(pink, 0.25);
        const Tone hoof = ToneOf(Hex(0x7a4a44));
        // Far legs first, then the body, then the near legs.
        static constexpr double LegX[] = {-15, 15, -8, 21};
        // Tail, body and belly are painted when k reaches 2, between the far and the near pair, so
        // the far legs end up behind the body.
        for (int k = 0; k < 4; ++k) {
            if (k == 2) {
                p.Fill(
                    [&](cairo_t* c) {
                        // Curly tail.
                        cairo_new_sub_path(c);
                        cairo_arc(c, body.x + 30, body.y - 6 + g.Tail, 4.5, 0, 2 * Pi);
                        // The inner circle runs the opposite way round, so cairo's winding rule
                        // leaves it open and the tail shows as a ring.
                        cairo_arc_negative(c, body.x + 30, body.y - 6 + g.Tail, 2.2, 2 * Pi, 0);
                        cairo_close_path(c);
                    },
                    pink, 1, 0.5);
                p.Fill([&](cairo_t* c) { Painter::Ellipse(c, body.x, body.y, 28, 17); }, pink, 5, 2);
                p.Fill([&](cairo_t* c) { Painter::Ellipse(c, body.x + 5, body.y + 9, 16, 5); },
                       Darken(pink, 0.08), 0, 0);
            }
            const bool near = k >= 2;
            const Pt top{body.x + LegX[k], body.y + 10};
            // As with the bird, the leg length absorbs the bob: a resting foot is at -27 + 10 + 15
            // = -2 whatever Bob is.
            const Pt foot = top + Rotate({0, 15 + g.Bob - g.Lift[k]}, g.Legs[k]);
            // A ham of a thigh tapering to a trotter with a cloven hoof.
            p.Limb(top, 7, foot, 3.8, near ? pink : dark);
            p.Fill(
                [&](cairo_t* c) {
                    Painter::Polygon(c, {foot + Pt{-4.6, -2}, foot + Pt{4.6, -2}, foot + Pt{5.2, 3.5},
                                         foot + Pt{-5.2, 3.5}});
                },
                hoof, 1, 0.5);
            p.Line({foot + Pt{0, -1}, foot + Pt{0, 3.5}}, Ink, 1.2);
        }
        // Head with ears and snout.
        const Pt h{-24, -31 - g.Bob};
        // Ears: broad and soft, the near one flopping forward over the brow.
        auto ear = [&](Pt root, Pt tip, double w) {
            // The returned path function outlives this call, so it must hold copies of root, tip
            // and width rather than references.
            return [=](cairo_t* c) {
                // n is the half width of the ear at right angles to its length. Root and tip must
                // differ, since both divisions are by the distance between them.
                const Pt d = tip - root, n{-d.y / Length(d) * w, d.x / Length(d) * w};
                cairo_new_sub_path(c);
                cairo_move_to(c, (root + n).x, (root + n).y);
                cairo_curve_to(c, (root + n + d * 0.6).x, (root + n + d * 0.6).y, (tip + n * 0.4).x,
                               (tip + n * 0.4).y, tip.x, tip.y);
                cairo_curve_to(c, (tip - n * 0.4).x, (tip - n * 0.4).y, (root - n + d * 0.6).x,
                               (root - n + d * 0.6).y, (root - n).x, (root - n).y);
                cairo_close_path(c);
            };
        };
        // The far ear is painted before the head and the near one after it, which sets their
        // depth. Just the tips follow g.Ear, so the roots stay attached to the skull.
        p.Fill(ear({h.x + 6, h.y - 9}, {h.x + 13, h.y - 20 + g.Ear}, 6), dark, 1.2, 0.6);
        p.Fill([&](cairo_t* c) { Painter::Circle(c, h.x, h.y, 13.5); }, pink, 4, 2);
        p.Fill(ear({h.x - 1, h.y - 10}, {h.x - 8, h.y - 19 + g.Ear}, 6.5), pink, 1.2, 0.6);
        p.Solid(ear({h.x - 1.5, h.y - 11}, {h.x - 6.8, h.y - 17 + g.Ear}, 3), Hex(0xe27d98));
        const Pt s{h.x - 13, h.y + 3 + g.Snout};
        p.Fill([&](cairo_t* c) { Painter::Ellipse(c, s.x, s.y, 6, 6.5); }, ToneOf(Hex(0xee8aa3)), 1.5, 0.8);
        p.Solid([&](cairo_t* c) { Painter::Ellipse(c, s.x - 1.8, s.y - 1.5, 1.0, 1.7); }, Hex(0x8a3b52));
        p.Solid([&](cairo_t* c) { Painter::Ellipse(c, s.x + 1.8, s.y - 1.5, 1.0, 1.7); }, Hex(0x8a3b52));
        if (g.Dead) {
            p.Cross({h.x - 5, h.y - 4}, 2.5, 1.8);
        } else {
            p.Solid([&](cairo_t* c) { Painter::Circle(c, h.x - 5, h.y - 4, 2.2); }, Ink);
            p.Solid([&](cairo_t* c) { Painter::Circle(c, h.x - 5.7, h.y - 4.7, 0.7); }, White);
        }
        p.Line({{h.x - 8, h.y + 9}, {h.x - 4, h.y + 10}}, Ink, 1.4);
        cairo_restore(cr);
    });
}

// Pig version of BirdMotion, with the same limits on frame. There is no swimming pig, so SWIM
// falls to the default and gives the standing pose.
PigPose PigMotion(int frame, int motion) {
    PigPose g;
    switch (motion) {
        case AnimalArt::IDLE: {
            const double s = std::sin(2 * Pi * frame / 4.0);
            g.Snout = 1.5 * s;
            g.Tail = 2 * s;
            g.Ear = 1.5 * std::cos(2 * Pi * frame / 4.0);
            g.Bob = 0.5 * s;
            break;
        }
        case AnimalArt::WALK: {
            const double s = std::sin(2 * Pi * frame / 4.0), c = std::cos(2 * Pi * frame / 4.0);
            // A trot: the far front and near hind legs swing together, opposite to the other
            // diagonal pair, and the lifts below use the same pairing.
            g.Legs[0] = 25 * s;
            g.Legs[3] = 25 * s;
            g.Legs[1] = -25 * s;
            g.Legs[2] = -25 * s;
            g.Lift[0] = g.Lift[3] = 3.5 * std::max(0.0, c);
            g.Lift[1] = g.Lift[2] = 3.5 * std::max(0.0, -c);
            g.Bob = 1.5 * std::fabs(c);
            g.Ear = 2 * s;
            g.Tail = 2 * s;
            break;
        }
        case AnimalArt::DIE: {
            static constexpr double Rot[] = {-10, 50, 125, 180, 180};
            static constexpr double Lift[] = {8, 6, 3, -4, -4};
            g.Rot = Rot[frame];
            g.Shift = {0, -Lift[frame]};
            for (double& l : g.Legs) l = frame == 0 ? 30 : 12;
            g.Dead = frame > 0;
            g.Alpha = frame == 4 ? 0.55 : 1.0;
            break;
        }
        default:
            break;
    }
    return g;
}

// Paints from back to front: ash bed, crossed logs, flame, front stones, sparks. One cycle is six
// frames.
void DrawCampfire(cairo_t* cr, int frame) {
    Painter p = Pen(cr);
    const double phase = frame / 6.0;
    // Logs and a ring of stones.
    p.Fill([&](cairo_t* c) { Painter::Ellipse(c, 0, -12, 40, 10); }, ToneOf(Hex(0x4a3a33)), 0, 0);
    p.Fill(
        [&](cairo_t* c) {
            Painter::Capsule(c, {-28, -8}, 6, {24, -22}, 6);
        },
        ToneOf(Hex(0x8a5a34)), 2.5, 1.2);
    p.Fill(
        [&](cairo_t* c) {
            Painter::Capsule(c, {28, -8}, 6, {-24, -22}, 6);
        },
        ToneOf(Hex(0x9b6a3e)), 2.5, 1.2);
    cairo_save(cr);
    cairo_translate(cr, 0, -16);
    DrawFlame(cr, 50, 72, phase, 2.2);
    cairo_restore(cr);
    for (int k = 0; k < 9; ++k) {
        // The angle runs from 180 to 360 degrees and both radii are negative, so the stones form
        // just the front half of the ring, from (40, -12) through (0, -3) to (-40, -12). Coming
        // after the flame, they cover its foot.
        const double a = Pi + k * Pi / 8;
        const Pt c{std::cos(a) * -40, -12 + std::sin(a) * -9};
        p.Fill([&](cairo_t* cc) { Painter::Ellipse(cc, c.x, c.y, 8, 6); }, ToneOf(Hex(0x9aa0a8)), 2, 1);
    }
    // Sparks drifting up.
    for (int k = 0; k < 3; ++k) {
        // Each spark is a third of a cycle behind the next. It climbs from y = -70 towards -110
        // while it shrinks and fades, so its jump back to the start is hard to notice.
        const double t = std::fmod(phase + k / 3.0, 1.0);
        p.Solid(
            [&](cairo_t* c) {
                Painter::Circle(c, -10 + 10 * k + 6 * std::sin(2 * Pi * t), -70 - 40 * t,
                                2.2 * (1 - t) + 0.5);
            },
            Hex(0xffd54a), 1 - t);
    }
}

}  // namespace

void AnimalArt::DrawChicken(cairo_t* cr, int frame, int motion) {
    DrawBird(cr, BirdMotion(frame, motion), false);
}

void AnimalArt::DrawDuck(cairo_t* cr, int frame, int motion) {
    DrawBird(cr, BirdMotion(frame, motion), true);
}

void AnimalArt::DrawPig(cairo_t* cr, int frame, int motion) {
    DrawPigPose(cr, PigMotion(frame, motion));
}

// Embers keep their places from frame to frame because Dice restarts with the same seed; their
// colour and the flames are what move.
void AnimalArt::DrawFirePatch(cairo_t* cr, int frame) {
    Painter p = Pen(cr);
    const double phase = frame / 6.0;
    // Scorched ground with glowing embers, three flames.
    p.Solid([&](cairo_t* c) { Painter::Ellipse(c, 0, -10, 54, 12); }, Hex(0x3a2a26), 0.75);
    Dice d(3);
    for (int k = 0; k < 10; ++k) {
        const double x = d.Range(-44, 44), y = d.Range(-16, -4);
        p.Solid([&](cairo_t* c) { Painter::Circle(c, x, y, d.Range(1.5, 3)); },
                Mix(Hex(0xff7a1a), Hex(0xffd54a), 0.5 + 0.5 * std::sin(2 * Pi * (phase + k * 0.13))));
    }
    const double x[] = {-26, 26, 0};
    const double h[] = {70, 64, 100};
    // The two side flames come first and the larger middle one last, in front of them. Their
    // phases are offset by 0.31 so they do not flicker in step, and fmod brings the sum back below
    // 1: frame 5 of the middle flame is 0.833 + 0.62 = 1.453, so 0.453.
    for (int k = 0; k < 3; ++k) {
        cairo_save(cr);
        cairo_translate(cr, x[k], -12);
        DrawFlame(cr, k == 2 ? 60 : 42, h[k], std::fmod(phase + k * 0.31, 1.0), 2.2);
        cairo_restore(cr);
    }
}

// Each duration list also has to fit the motion it plays: four entries for idle, walk and swim,
// five for the two death clips, whose pose tables have five rows. The flag after the list is false
// for those two and true for the rest.
void AnimalArt::AddAnimalSheet(SpriteSheet& sheet) {
    const double still = 0.2;
    // The feet stand 10 px up so a bird on its back and a pig rolling over stay inside their frames.
    sheet.AddClip("ChickenIdle", 80, 84, 40, 10, {0.3, 0.12, 0.16, 0.14}, true, -1,
                  [](cairo_t* cr, int i) { DrawChicken(cr, i, IDLE); });
    sheet.AddClip("ChickenWalk", 80, 84, 40, 10, std::vector<double>(4, 0.1), true, -1,
                  [](cairo_t* cr, int i) { DrawChicken(cr, i, WALK); });
    sheet.AddClip("ChickenDie", 80, 84, 40, 10, {0.1, 0.08, 0.08, 0.2, 0.3}, false, -1,
                  [](cairo_t* cr, int i) { DrawChicken(cr, i, DIE); });
    sheet.AddClip("PigIdle", 112, 88, 56, 10, std::vector<double>(4, still), true, -1,
                  [](cairo_t* cr, int i) { DrawPig(cr, i, IDLE); });
    sheet.AddClip("PigWalk", 112, 88, 56, 10, std::vector<double>(4, 0.11), true, -1,
                  [](cairo_t* cr, int i) { DrawPig(cr, i, WALK); });
    sheet.AddClip("PigDie", 112, 88, 56, 10, {0.1, 0.08, 0.08, 0.2, 0.3}, false, -1,
                  [](cairo_t* cr, int i) { DrawPig(cr, i, DIE); });
    // The duck of the first intro scene.
    sheet.AddClip("DuckIdle", 80, 84, 40, 10, {0.4, 0.2, 0.3, 0.2}, true, -1,
                  [](cairo_t* cr, int i) { DrawDuck(cr, i, IDLE); });
    sheet.AddClip("DuckWalk", 80, 84, 40, 10, std::vector<double>(4, 0.1), true, -1,
                  [](cairo_t* cr, int i) { DrawDuck(cr, i, WALK); });
    sheet.AddClip("DuckSwim", 80, 84, 40, 10, std::vector<double>(4, 0.15), true, -1,
                  [](cairo_t* cr, int i) { DrawDuck(cr, i, SWIM); });
}

// Six durations per clip match the division by 6 in the drawing code. Changing the number of
// frames means changing that divisor as well, or the loop no longer closes.
void AnimalArt::AddFireSheet(SpriteSheet& sheet) {
    sheet.AddClip("Campfire", 128, 144, 64, 16, std::vector<double>(6, 0.08), true, -1,
                  [](cairo_t* cr, int i) { DrawCampfire(cr, i); });
    sheet.AddClip("Fire", 144, 160, 72, 16, std::vector<double>(6, 0.08), true, -1,
                  [](cairo_t* cr, int i) { DrawFirePatch(cr, i); });
    // Flames that sit on a burning cell.
    sheet.AddClip("Flame", 64, 100, 32, 12, std::vector<double>(6, 0.07), true, -1, [](cairo_t* cr, int i) {
        cairo_translate(cr, 0, -4);
        DrawFlame(cr, 38, 70, i / 6.0, 2.0);
    });
}

}  // namespace artgen
