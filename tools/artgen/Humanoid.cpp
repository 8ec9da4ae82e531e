/*
 * Draws a jointed side-view figure, facing -x, from the body measures in _b, the outfit in _o and
 * the pose passed to Draw. Draw sets up fading, the water clip and rotation; DrawFigure then turns
 * the pose angles into one Joints record, which the limb, torso and head painters read. Free
 * functions draw the single shirt prints, beards and hats, chosen by switches on the outfit. Later
 * paint covers earlier paint, so the order of calls decides what is in front. Random details use
 * fixed seeds and hold still from frame to frame.
 */
#include "tools/artgen/Humanoid.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/artgen/Dice.h"
#include "tools/artgen/Flame.h"
#include "tools/artgen/Painter.h"

namespace artgen {

namespace {

// Direction of a limb at angle a: 0 points down, positive swings forward (-x).
Pt LimbDir(double a) {
    // With y down and Rotate turning clockwise, 90 gives (-1, 0), straight ahead of a figure that
    // faces -x, and -90 gives (1, 0), straight behind.
    return Rotate({0, 1}, a);
}

Painter MakePainter(cairo_t* cr, double outline = 2.6) {
    return Painter(cr, outline, 3.5, 1.8);
}

// Zombie eyes glow acid yellow-green, and a rim of the same green light runs round the top and
// sides of every zombie: the cues that still tell a zombie from a living pirate of the same coat
// when the herd is a few dozen pixels tall on a phone.
constexpr Rgb ZombieEye = Hex(0xecff78);
constexpr Rgb ZombieGlow = Hex(0xa8ff4a);
constexpr Rgb Blood = Hex(0x6b1d2a);
constexpr Rgb Steel = Hex(0xd5dde6);
constexpr Rgb Wood = Hex(0x8a5a34);
constexpr Rgb Gold = Hex(0xf2c14e);

// The outline of a head of radius r: zombies get a lumpy skull with a flat back.
void HeadPath(cairo_t* c, double r, bool zombie) {
    // Adds the path only; the caller fills it or clips to it. DrawHead and MummyHat use the same
    // path, so the wraps end at the skull's edge.
    if (zombie) {
        Painter::Smooth(c, {{-r * 1.02, -r * 0.15},
                            {-r * 0.8, -r * 0.92},
                            {0, -r * 1.08},
                            {r * 0.85, -r * 0.8},
                            {r * 1.0, r * 0.1},
                            {r * 0.75, r * 0.85},
                            {-r * 0.1, r * 1.02},
                            {-r * 0.92, r * 0.72}});
    } else {
        Painter::Ellipse(c, 0, 0, r, r * 0.98);
    }
}

// A closed shape of two cubic curves: out to `to`, back to `back` (then straight to `from`).
void TwoCurves(cairo_t* c, Pt from, Pt c1, Pt c2, Pt to, Pt c3, Pt c4, Pt back) {
    // Starts a sub-path so that no line joins it to an earlier shape. Several hats pass the same
    // point for from and back and get a pointed end there; the horns and the cutlass pass two
    // points, and the closing line becomes their base.
    cairo_new_sub_path(c);
    cairo_move_to(c, from.x, from.y);
    cairo_curve_to(c, c1.x, c1.y, c2.x, c2.y, to.x, to.y);
    cairo_curve_to(c, c3.x, c3.y, c4.x, c4.y, back.x, back.y);
    cairo_close_path(c);
}

}  // namespace

// Joint positions for one drawing, in the figure's own pixels with the ground at y = 0 and up
// negative. DrawFigure fills it in and the painters only read it. The four doubles are absolute
// directions of the lower limbs in degrees from straight down, as LimbDir takes them, not the bend
// at the knee or elbow.
struct Humanoid::Joints {
    Pt Hip, Neck, Head, FrontShoulder, BackShoulder;
    Pt FrontElbow, FrontWrist, BackElbow, BackWrist;
    Pt FrontKnee, FrontAnkle, BackKnee, BackAnkle;
    double FrontShin = 0, BackShin = 0, FrontFore = 0, BackFore = 0;
};

void Humanoid::Draw(cairo_t* cr, const Pose& pose) const {
    cairo_save(cr);
    FadedUnlessOpaque(cr, pose.Alpha, [&] {
        // A value of 1e8 or more means no water. Otherwise the kept band runs from y = -400 to
        // -WaterLine, so 30 hides everything below y = -30. The clip is set before Shift and Rot
        // are applied, which keeps the surface level while the body turns; anything more than 400
        // pixels up or sideways is cut too.
        if (pose.WaterLine < 1e8) {
            // Only what is above the water shows.
            cairo_rectangle(cr, -400, -400, 800, 400 - pose.WaterLine);
            cairo_clip(cr);
        }
        cairo_save(cr);
        cairo_translate(cr, pose.Shift.x, pose.Shift.y);
        RotateAbout(cr, pose.RotCentre, pose.Rot);
        if (_o.Zombie) {
            // The figure is drawn into a group first because its finished silhouette is needed
            // twice: as a mask for the rim and then as the picture itself.
            cairo_push_group(cr);
            DrawFigure(cr, pose);
            // cairo_pop_group hands over a reference, released by cairo_pattern_destroy below once
            // both uses are done.
            cairo_pattern_t* figure = cairo_pop_group(cr);
            // The rim: the silhouette painted in green a little up and to either side, under the
            // figure. Never below it, so the soles stay on the ground line.
            cairo_set_source_rgba(cr, ZombieGlow.r, ZombieGlow.g, ZombieGlow.b, 0.95);
            const Pt offsets[] = {{-2.6, 0}, {2.6, 0}, {0, -2.6}, {-1.8, -1.8}, {1.8, -1.8}};
            // The green source is a solid colour, so the translate moves only the mask. Each pass
            // stamps the silhouette about 2.6 pixels off, and since the figure is painted on top
            // afterwards, just a thin green edge is left showing.
            for (const Pt& o : offsets) {
                cairo_save(cr);
                cairo_translate(cr, o.x, o.y);
                cairo_mask(cr, figure);
                cairo_restore(cr);
            }
            cairo_set_source(cr, figure);
            cairo_paint(cr);
            cairo_pattern_destroy(figure);
        } else {
            DrawFigure(cr, pose);
        }
        cairo_restore(cr);
        if (pose.Ripples) {
            // The ripples lie partly below the water line, where the clip would hide them. They
            // come after the inner restore, so Shift and Rot do not move them, and the final
            // cairo_restore brings back whatever clip the caller had.
            cairo_reset_clip(cr);
            Painter p = MakePainter(cr, 2.0);
            const double y = -pose.WaterLine;
            const double s = std::sin(2 * Pi * pose.Phase);
            const double cx = pose.RippleX, half = pose.RippleHalfWidth;
            p.Flat([&](cairo_t* c) { Painter::Ellipse(c, cx, y, half + 2 * s, 5.5); }, Hex(0x9fe3f0));
            p.Solid([&](cairo_t* c) { Painter::Ellipse(c, cx, y - 1, half - 8 + 2 * s, 2.6); },
                    Hex(0xdff8fb));
            // Splashes from the strokes.
            for (int k = 0; k < 3; ++k) {
                // Three drops a third of a cycle apart: at Phase 0.5 their t is 0.5, 0.83 and
                // 0.17. As t goes from 0 to 1 a drop climbs from 4 to 12 pixels above the water
                // and shrinks from radius 3 to 0.8; the fmod then starts it again.
                const double t = std::fmod(pose.Phase + k / 3.0, 1.0);
                const double x = cx - half + 4 + 10 * k + 6 * s;
                p.Flat([&](cairo_t* c) { Painter::Circle(c, x, y - 4 - 8 * t, 2.2 * (1 - t) + 0.8); },
                       Hex(0xdff8fb));
            }
        }
    });
    cairo_restore(cr);
}

void Humanoid::DrawFigure(cairo_t* cr, const Pose& pose) const {
    Joints j;
    // The 4 is the ankle's height above the ground. Without Grounded the hip stays at this
    // straight-leg height however the legs are bent, so bent legs lift the feet. Dy raises the
    // whole figure.
    const double legs = _b.Thigh + _b.Shin + 4;
    j.Hip = {pose.Dx, -legs - pose.Dy};
    if (pose.Grounded) {
        // Whatever the leg angles, the lower foot stands on the ground.
        const double fs = pose.FrontHip - pose.FrontKnee, bs = pose.BackHip - pose.BackKnee;
        // Vertical reach of each leg from the hip; the hip is then set so that the longer reach
        // ends 4 above the ground. With Thigh and Shin both 20, a straight front leg reaches 40
        // and a back leg held at 60 degrees reaches 20, so the hip goes to y = -44 and the front
        // ankle to -4.
        const double fy = LimbDir(pose.FrontHip).y * _b.Thigh + LimbDir(fs).y * _b.Shin;
        const double by = LimbDir(pose.BackHip).y * _b.Thigh + LimbDir(bs).y * _b.Shin;
        // A peg is drawn 3 pixels past the ankle, so the front leg counts as 3 longer.
        const double reach = (_o.PegLeg ? std::max(fy + 3, by) : std::max(fy, by));
        j.Hip.y = -reach - 4 - pose.Dy;
    }
    // A positive Lean turns the up vector anticlockwise, towards -x, so the body tips forward.
    const Pt up = Rotate({0, -1}, -pose.Lean);
    j.Neck = j.Hip + up * _b.Torso;
    // HeadTilt adds to Lean for the direction from neck to head, while HeadForward is a plain
    // shift along -x that does not turn with the body. DrawHead must rotate by the same Lean plus
    // HeadTilt to keep the head in line.
    j.Head =
        j.Neck + Rotate({0, -1}, -(pose.Lean + pose.HeadTilt)) * (_b.HeadR * 0.82) + Pt{-_b.HeadForward, 0};
    const Pt sh = j.Hip + up * (_b.Torso - 5);
    j.FrontShoulder = sh + Pt{-1.5, 0};
    j.BackShoulder = sh + Pt{2.5, -1};
    // Arms take Lean on top of their own angle, legs do not. With FrontShoulder 40, Lean 10 and
    // FrontElbow 30 the upper arm lies at 50 degrees and the forearm at 80.
    const double fa = pose.FrontShoulder + pose.Lean, ba = pose.BackShoulder + pose.Lean;
    j.FrontElbow = j.FrontShoulder + LimbDir(fa) * _b.UpperArm;
    j.FrontFore = fa + pose.FrontElbow;
    j.FrontWrist = j.FrontElbow + LimbDir(j.FrontFore) * _b.ForeArm;
    j.BackElbow = j.BackShoulder + LimbDir(ba) * _b.UpperArm;
    j.BackFore = ba + pose.BackElbow;
    j.BackWrist = j.BackElbow + LimbDir(j.BackFore) * _b.ForeArm;
    j.FrontKnee = j.Hip + Pt{-2, 0} + LimbDir(pose.FrontHip) * _b.Thigh;
    // The knee bend is subtracted where the elbow bend was added, so a positive knee folds the
    // shin backwards: FrontHip 30 with FrontKnee 50 gives a shin at -20 degrees.
    j.FrontShin = pose.FrontHip - pose.FrontKnee;
    j.FrontAnkle = j.FrontKnee + LimbDir(j.FrontShin) * _b.Shin;
    j.BackKnee = j.Hip + Pt{3, 0} + LimbDir(pose.BackHip) * _b.Thigh;
    j.BackShin = pose.BackHip - pose.BackKnee;
    j.BackAnkle = j.BackKnee + LimbDir(j.BackShin) * _b.Shin;

    // Far limbs first, then the near leg, and the torso over both hips. The near arm goes over the
    // head unless the pose asks for it behind; the two tests are opposites, so it is drawn exactly
    // once.
    DrawArm(cr, j, false, pose);
    DrawLeg(cr, j, false);
    DrawLeg(cr, j, true);
    DrawTorso(cr, j, pose);
    if (pose.FrontArmBehindHead) DrawArm(cr, j, true, pose);
    DrawHead(cr, j, pose);
    if (!pose.FrontArmBehindHead) DrawArm(cr, j, true, pose);
    if (_o.Pumpkin) DrawPumpkinFlame(cr, j, pose);
}

void Humanoid::DrawLeg(cairo_t* cr, const Joints& j, bool front) const {
    Painter p = MakePainter(cr);
    const Pt hip = j.Hip + Pt{front ? -2.0 : 3.0, -2};
    const Pt knee = front ? j.FrontKnee : j.BackKnee;
    const Pt ankle = front ? j.FrontAnkle : j.BackAnkle;
    const double shin = front ? j.FrontShin : j.BackShin;
    const double depth = front ? 0.0 : 0.22;
    const Tone pants = Darken(ToneOf(_o.Pants), depth);
    const Tone skin = Darken(ToneOf(_o.Skin), depth);
    const double r = _b.LegR;
    // Only the near leg can be a peg. The return skips the shoe, boot, wrap and cuff code below.
    if (_o.PegLeg && front) {
        p.Limb(hip, r + 0.5, knee, r, pants);
        p.Limb(knee, r * 0.55, ankle + Pt{0, 3}, r * 0.45, ToneOf(Wood));
        return;
    }
    // Shoe first so the trouser leg overlaps its top.
    const Tone shoe = Darken(ToneOf(_o.Shoes), depth);
    // The foot points to -x and follows just 35% of the shin's angle, so a shin swung to 40
    // degrees tilts the foot by 14 and it stays nearer to level.
    const Pt toe = ankle + Rotate({-_b.FootLen * 0.55, 0}, shin * 0.35);
    p.Fill(
        [&](cairo_t* c) {
            Painter::Capsule(c, ankle + Pt{1.5, 0.5}, _o.Boots ? r + 0.8 : r * 0.85, toe + Pt{0, 0.8},
                             r * 0.7);
        },
        shoe, 2.5, 1.2);
    if (_o.Boots) {
        // With boots the shin limb below is skipped, so this shaft, from 35% down the shin to the
        // ankle, is what covers the lower leg. It comes before the thigh, whose trouser end then
        // lies over it.
        p.Limb(Lerp(knee, ankle, 0.35), r + 1.2, ankle + Pt{1, 0}, r + 0.8, shoe);
    }
    const bool bareShin = _o.ShortPants;
    p.Limb(hip, r + 0.8, knee, r, pants);
    if (!_o.Boots) p.Limb(knee, r, ankle, r * 0.8, bareShin ? skin : pants);
    if (_o.Zombie && _o.Torn && !_o.Boots && !bareShin) {
        // Ragged trouser end above the shoe.
        const Pt d = ankle - knee;
        // Unit vector across the shin; the floor of 1e-6 avoids dividing by zero when knee and
        // ankle coincide.
        const Pt n = Pt{-d.y, d.x} * (1.0 / std::max(1e-6, Length(d)));
        const Pt a = Lerp(knee, ankle, 0.78);
        std::vector<Pt> hem;
        // Five points across the leg at t = -1, -0.5, 0, 0.5 and 1, the odd ones pushed 8% of the
        // shin's length down and the even ones 2% up, which makes the zigzag.
        for (int k = 0; k <= 4; ++k) {
            const double t = -1 + k * 0.5;
            hem.push_back(a + n * (t * r * 0.95) + d * ((k % 2) ? 0.08 : -0.02));
        }
        p.Line(hem, Mix(pants.Base, Ink, 0.45), 1.6);
    }
    if (_o.WrappedLimbs) {
        // Wraps sit at 1/4, 1/2 and 3/4 of the straight line from hip to ankle; the knee plays no
        // part in placing them.
        for (int k = 1; k < 4; ++k) {
            const Pt c = Lerp(hip, ankle, k / 4.0);
            p.Line({c + Pt{-r, -1.5}, c + Pt{r, 1.5}}, Mix(pants.Base, Ink, 0.35), 1.2);
        }
    }
    if (_o.FurCuffs && !_o.Boots) {
        p.Fill(
            [&](cairo_t* c) {
                Painter::Capsule(c, Lerp(knee, ankle, 0.8) + Pt{-r, 0}, 2.6,
                                 Lerp(knee, ankle, 0.8) + Pt{r, 0}, 2.6);
            },
            ToneOf(_o.Cuffs), 1.2, 0.6);
    }
}

void Humanoid::DrawArm(cairo_t* cr, const Joints& j, bool front, const Pose& pose) const {
    Painter p = MakePainter(cr);
    const Pt sh = front ? j.FrontShoulder : j.BackShoulder;
    const Pt el = front ? j.FrontElbow : j.BackElbow;
    const Pt wr = front ? j.FrontWrist : j.BackWrist;
    const double fore = front ? j.FrontFore : j.BackFore;
    const double depth = front ? 0.0 : 0.22;
    const Rgb sleeveColour = _o.Coat ? _o.CoatColour : _o.Shirt;
    const Tone sleeve = Darken(ToneOf(sleeveColour), depth);
    const Tone skin = Darken(ToneOf(_o.Skin), depth);
    const double r = _b.ArmR;
    const Pt dir = LimbDir(fore);

    // A blade goes behind the hand so the fist closes over the grip; a gun lies across the
    // arm (drawn after it) so its stock stays visible.
    const bool armed = front && pose.ShowWeapon && _o.Held != Weapon::NONE;
    const bool gun = _o.Held == Weapon::MUSKET || _o.Held == Weapon::BLUNDERBUSS;
    // At WeaponTilt 0 the weapon stands at a right angle to the forearm: with the arm hanging down
    // it points to -x, straight ahead. A tilt of -90 lines it up with the forearm.
    if (armed && !gun) DrawWeapon(cr, wr, Rotate(dir, 90 + pose.WeaponTilt));
    p.Limb(sh, r + 1.0, el, r + 0.3, sleeve);
    // Zombies lose their lower sleeves; everyone else keeps them to the wrist.
    if (_o.Zombie && !_o.Coat) {
        // Bare forearm, thinner than the sleeve. The cuff then zigzags across the elbow from -r to
        // r, with odd points 2.5 pixels down the arm and even ones 0.5.
        p.Limb(el, r * 0.8, wr, r * 0.7, skin);
        std::vector<Pt> cuff;
        const Pt n = Rotate(dir, 90);
        for (int k = 0; k <= 4; ++k)
            cuff.push_back(el + n * ((k - 2) * r * 0.5) + dir * ((k % 2) ? 2.5 : 0.5));
        p.Line(cuff, sleeve.Base, 2.6);
    } else {
        // Stops 1.5 pixels short of the wrist, while the hand's centre lies 1.5 past it, so the
        // hand shows beyond the sleeve.
        p.Limb(el, r + 0.3, wr - dir * 1.5, r, sleeve);
    }
    if (_o.FurCuffs) {
        const Pt c = wr - dir * 2.5;
        const Pt n = Rotate(dir, 90);
        p.Fill([&](cairo_t* cc) { Painter::Capsule(cc, c - n * r, 2.6, c + n * r, 2.6); }, ToneOf(_o.Cuffs),
               1.2, 0.6);
    }
    if (_o.WrappedLimbs) {
        for (int k = 1; k < 4; ++k) {
            const Pt c = Lerp(sh, wr, k / 4.0);
            const Pt n = Rotate(dir, 90);
            p.Line({c - n * r + dir * 1.5, c + n * r - dir * 1.5}, Mix(sleeve.Base, Ink, 0.35), 1.2);
        }
    }
    // Hand (zombies get claws).
    const Pt hand = wr + dir * 1.5;
    if (_o.Pompoms) {
        // One seed per side, so the two pompoms differ but neither flickers between frames.
        Dice d(front ? 3 : 5);
        p.Fill([&](cairo_t* c) { Painter::Circle(c, hand.x, hand.y, 8.5); },
               Darken(ToneOf(_o.PompomColour), depth), 2.5, 1.5);
        for (int k = 0; k < 10; ++k) {
            const double a = k * 2 * Pi / 10 + d.Range(-0.2, 0.2);
            const Pt q = hand + Pt{std::cos(a), std::sin(a)} * 6.5;
            p.Line({hand + Pt{std::cos(a), std::sin(a)} * 2.0, q}, Mix(_o.PompomColour, White, 0.45), 1.4);
        }
        // The pompom stands in for the hand: the gun, fist and claw code below is not reached.
        return;
    }
    // Over the sleeve but under the fist, which then appears to grip it. Flash is passed only
    // here, as blades have no muzzle.
    if (armed && gun) DrawWeapon(cr, wr, Rotate(dir, 90 + pose.WeaponTilt), pose.Flash);
    p.Fill([&](cairo_t* c) { Painter::Circle(c, hand.x, hand.y, _b.HandR); }, skin, 2.0, 1.0);
    // Claws show on a free hand only: while a weapon is shown, the far hand still gets them and
    // the near one does not.
    if (_o.Zombie && (_o.Held == Weapon::NONE || !front || !pose.ShowWeapon)) {
        for (int k = -1; k <= 1; ++k) {
            const Pt fd = Rotate(dir, k * 28.0);
            p.Line({hand + fd * (_b.HandR - 1), hand + fd * (_b.HandR + 4.5)}, Hex(0xf4efd8), 1.8);
        }
    }
}

namespace {

// The prints share one parameter list so that ShirtPattern can treat them alike, and each leaves
// unnamed what it does not use. They rely on the torso clip set by DrawTorso and may paint past
// the box.
void StripesPattern(const Painter& flat, const Outfit& o, double, double x0, double x1, double y0,
                    double y1) {
    for (double y = y0 + 3; y < y1; y += 7) {
        flat.Solid([&](cairo_t* c) { cairo_rectangle(c, x0, y, x1 - x0, 3.4); }, o.Pattern2);
    }
}

void FlowersPattern(const Painter& flat, const Outfit& o, double, double x0, double x1, double y0,
                    double y1) {
    // A fixed seed keeps the flowers in place on the shirt from frame to frame. x is drawn before
    // y, and swapping the two would rearrange the print.
    Dice d(11);
    for (int k = 0; k < 9; ++k) {
        const double x = d.Range(x0, x1), y = d.Range(y0, y1);
        for (int q = 0; q < 5; ++q) {
            const double a = q * 2 * Pi / 5;
            flat.Solid(
                [&](cairo_t* c) { Painter::Circle(c, x + 2.2 * std::cos(a), y + 2.2 * std::sin(a), 1.7); },
                o.Pattern2);
        }
        flat.Solid([&](cairo_t* c) { Painter::Circle(c, x, y, 1.2); }, Hex(0xfff2a0));
    }
}

void HarlequinPattern(const Painter& flat, const Outfit& o, double, double x0, double x1, double y0,
                      double y1) {
    for (double y = y0 - 6; y < y1 + 6; y += 10) {
        for (double x = x0 - 6; x < x1 + 6; x += 10) {
            // Every other row shifts by half a diamond. The + 60 keeps the value positive, because
            // int() truncates towards zero: the first rows, at y0 - 6 and y0 + 4, give 5 and 6,
            // whereas -0.6 and 0.4 would both become 0 and line up.
            const double ox = (int((y - y0 + 60) / 10) % 2) ? 5 : 0;
            flat.Solid(
                [&](cairo_t* c) {
                    Painter::Polygon(c, {{x + ox, y - 5}, {x + ox + 5, y}, {x + ox, y + 5}, {x + ox - 5, y}});
                },
                o.Pattern2);
        }
    }
}

void BandagesPattern(const Painter& flat, const Outfit& o, double, double x0, double x1, double y0,
                     double y1) {
    // Each band rises 5 pixels from x0 to x1, so the loop runs up to 10 past y1 to fill the lower
    // corner on the x1 side.
    for (double y = y0; y < y1 + 10; y += 5.5) {
        flat.Line({{x0, y}, {x1, y - 5}}, Mix(o.Shirt, Ink, 0.3), 1.1);
    }
}

void FurPattern(const Painter& flat, const Outfit& o, double, double x0, double x1, double y0, double y1) {
    Dice d(21);
    for (int k = 0; k < 26; ++k) {
        const double x = d.Range(x0, x1), y = d.Range(y0, y1);
        flat.Line({{x, y}, {x + 1.5, y + 3.5}}, Mix(o.Shirt, Ink, 0.3), 1.2);
    }
}

// Placed by the torso height T instead of the box: the ends are 0.75 T above the hip and the
// middle is 0.45 T above it, so the V hangs down in the centre.
void CheerPattern(const Painter& flat, const Outfit& o, double T, double x0, double x1, double, double) {
    // A chevron across the chest.
    flat.Line({{x0, -T * 0.75}, {(x0 + x1) / 2, -T * 0.45}, {x1, -T * 0.75}}, o.Pattern2, 4.0);
}

// The shirt's print over the box x0..x1, y0..y1 (torso coordinates, T the torso height).
void ShirtPattern(const Painter& flat, const Outfit& o, double T, double x0, double x1, double y0,
                  double y1) {
    // There is no default case, so a new Pattern value draws nothing until it is added here.
    switch (o.ShirtPattern) {
        case Pattern::STRIPES:
            StripesPattern(flat, o, T, x0, x1, y0, y1);
            break;
        case Pattern::FLOWERS:
            FlowersPattern(flat, o, T, x0, x1, y0, y1);
            break;
        case Pattern::HARLEQUIN:
            HarlequinPattern(flat, o, T, x0, x1, y0, y1);
            break;
        case Pattern::BANDAGES:
            BandagesPattern(flat, o, T, x0, x1, y0, y1);
            break;
        case Pattern::FUR:
            FurPattern(flat, o, T, x0, x1, y0, y1);
            break;
        case Pattern::CHEER:
            CheerPattern(flat, o, T, x0, x1, y0, y1);
            break;
        case Pattern::PLAIN:
            break;
    }
}

void TornPatch(const Painter& p, const Painter& flat, const Outfit& o, Rgb outer, double T, double cw) {
    // A hole showing skin and a stitched patch.
    flat.Solid(
        [&](cairo_t* c) {
            Painter::Smooth(c, {{2, -T * 0.62}, {7, -T * 0.7}, {9, -T * 0.52}, {4, -T * 0.44}});
        },
        Mix(o.Skin, ShadeTint, 0.15));
    p.Line({{2, -T * 0.62}, {7, -T * 0.7}, {9, -T * 0.52}, {4, -T * 0.44}, {2, -T * 0.62}},
           Mix(outer, Ink, 0.55), 1.2);
    const Rgb patch = Mix(outer, Hex(0xd9c59a), 0.55);
    flat.Solid([&](cairo_t* c) { cairo_rectangle(c, -cw * 0.2, -T * 0.32, 7, 6); }, patch);
    // Stitches at 0, 3.5 and 7 pixels along the upper edge of the 7-pixel patch, thus one at each
    // corner and one in the middle.
    for (int k = 0; k < 3; ++k) {
        p.Line({{-cw * 0.2 - 1 + k * 3.5, -T * 0.32 - 1}, {-cw * 0.2 + 1 + k * 3.5, -T * 0.32 + 1}}, Ink,
               0.9);
    }
}

void StubbleBeard(cairo_t* cr, const Outfit& o, double r) {
    Painter p = MakePainter(cr, 2.2);
    Dice d(5);
    for (int k = 0; k < 16; ++k) {
        // Radians with y down: 0.5 to 2.4 spans the lower part of the face, with 1.57 pointing
        // straight down at the chin. The whole patch is then moved 0.2 r towards the front.
        const double a = d.Range(0.5, 2.4);
        const double rr = d.Range(0.55, 0.9) * r;
        p.Solid([&](cairo_t* c) { Painter::Circle(c, std::cos(a) * rr - r * 0.2, std::sin(a) * rr, 0.8); },
                o.BeardColour);
    }
}

// Built in layers: beard, a darker moustache over it, then a mouth of its own. DrawBeard runs
// after DrawFace, so the beard goes over the mouth drawn there, and this replacement looks the
// same for each Expression.
void FullBeard(cairo_t* cr, const Outfit& o, double r) {
    Painter p = MakePainter(cr, 2.2);
    const Tone t = ToneOf(o.BeardColour);
    // Chin beard from ear to ear; the mouth shows through it.
    p.Fill(
        [&](cairo_t* c) {
            Painter::Smooth(c, {{-r * 0.92, r * 0.38},
                                {-r * 0.55, r * 0.4},
                                {-r * 0.15, r * 0.34},
                                {r * 0.2, r * 0.1},
                                {r * 0.42, r * 0.45},
                                {r * 0.15, r * 0.95},
                                {-r * 0.4, r * 1.22},
                                {-r * 0.9, r * 0.95}});
        },
        t, 3.0, 1.5);
    p.Fill(
        [&](cairo_t* c) {
            Painter::Smooth(c, {{-r * 1.1, r * 0.42},
                                {-r * 0.9, r * 0.26},
                                {-r * 0.55, r * 0.32},
                                {-r * 0.2, r * 0.3},
                                {-r * 0.05, r * 0.44},
                                {-r * 0.55, r * 0.48}});
        },
        Darken(t, 0.15), 1.2, 0.6);
    p.Flat([&](cairo_t* c) { Painter::Ellipse(c, -r * 0.55, r * 0.66, r * 0.17, r * 0.09); }, Hex(0x5a1f28));
}

void BigBeard(cairo_t* cr, const Outfit& o, double r) {
    Painter p = MakePainter(cr, 2.2);
    const Tone t = ToneOf(o.BeardColour);
    p.Fill(
        [&](cairo_t* c) {
            Painter::Smooth(c, {{-r * 1.0, r * 0.36},
                                {-r * 0.6, r * 0.4},
                                {-r * 0.1, r * 0.3},
                                {r * 0.25, r * 0.05},
                                {r * 0.5, r * 0.45},
                                {r * 0.35, r * 1.1},
                                {-r * 0.2, r * 1.6},
                                {-r * 0.85, r * 1.45},
                                {-r * 1.12, r * 0.85}});
        },
        t, 3.5, 1.5);
    for (int k = 0; k < 3; ++k) {
        p.Line({{-r * 0.6 + k * 0.3 * r, r * 0.9}, {-r * 0.65 + k * 0.3 * r, r * 1.3}}, t.Shade, 1.3);
    }
    p.Fill(
        [&](cairo_t* c) {
            Painter::Smooth(c, {{-r * 1.15, r * 0.45},
                                {-r * 0.9, r * 0.27},
                                {-r * 0.5, r * 0.32},
                                {-r * 0.15, r * 0.3},
                                {0, r * 0.46},
                                {-r * 0.55, r * 0.5}});
        },
        Darken(t, 0.15), 1.2, 0.6);
    p.Flat([&](cairo_t* c) { Painter::Ellipse(c, -r * 0.55, r * 0.68, r * 0.17, r * 0.09); }, Hex(0x5a1f28));
}

// Also called by GoateeBeard. It paints no mouth, so the one from DrawFace is what shows under it.
void MoustacheBeard(cairo_t* cr, const Outfit& o, double r) {
    Painter p = MakePainter(cr, 2.2);
    const Tone t = ToneOf(o.BeardColour);
    p.Fill(
        [&](cairo_t* c) {
            Painter::Smooth(c, {{-r * 1.15, r * 0.45},
                                {-r * 0.95, r * 0.3},
                                {-r * 0.55, r * 0.35},
                                {-r * 0.15, r * 0.3},
                                {r * 0.05, r * 0.45},
                                {-r * 0.3, r * 0.5},
                                {-r * 0.6, r * 0.45},
                                {-r * 0.9, r * 0.5}});
        },
        t, 1.5, 0.8);
}

void GoateeBeard(cairo_t* cr, const Outfit& o, double r) {
    Painter p = MakePainter(cr, 2.2);
    const Tone t = ToneOf(o.BeardColour);
    p.Fill(
        [&](cairo_t* c) {
            Painter::Smooth(
                c, {{-r * 0.7, r * 0.7}, {-r * 0.35, r * 0.72}, {-r * 0.45, r * 1.15}, {-r * 0.65, r * 1.1}});
        },
        t, 1.5, 0.8);
    MoustacheBeard(cr, o, r);
}

// Takes no colour from the outfit, hence the unnamed parameter: the beard is white whatever
// BeardColour says. It reaches about 1.55 r below the head's centre and has no mouth of its own.
void SantaBeard(cairo_t* cr, const Outfit&, double r) {
    Painter q = MakePainter(cr, 2.0);
    q.Fill(
        [&](cairo_t* c) {
            Painter::Smooth(c, {{-r * 1.05, r * 0.05},
                                {-r * 0.6, r * 0.3},
                                {r * 0.1, r * 0.2},
                                {r * 0.55, r * 0.15},
                                {r * 0.5, r * 1.0},
                                {-r * 0.1, r * 1.55},
                                {-r * 0.8, r * 1.45},
                                {-r * 1.2, r * 0.8}});
        },
        ToneOf(Hex(0xf5f5f5)), 3.5, 1.5);
    for (int k = 0; k < 4; ++k) {
        q.Line({{-r * 0.8 + k * 0.32 * r, r * 0.9}, {-r * 0.75 + k * 0.32 * r, r * 1.25}}, Hex(0xc9cfe0),
               1.2);
    }
    q.Fill(
        [&](cairo_t* c) {
            Painter::Smooth(c, {{-r * 1.15, r * 0.45},
                                {-r * 0.95, r * 0.28},
                                {-r * 0.55, r * 0.35},
                                {-r * 0.15, r * 0.3},
                                {r * 0.05, r * 0.48},
                                {-r * 0.6, r * 0.5}});
        },
        ToneOf(Hex(0xffffff)), 1.5, 0.5);
}

// Hats are drawn with the head's centre at (0, 0) and sizes as multiples of the radius r, so they
// scale with the head; -x is the front and negative y is up. The last parameter is the sway of
// loose parts, left unnamed by hats that have none. This one uses the hair colour, not HatColour.
void TuftHat(cairo_t* cr, const Outfit& o, double r, double) {
    Painter p = MakePainter(cr);
    // Straggly hair and a bandage round the brow.
    const Tone hair = ToneOf(o.Hair);
    p.Fill(
        [&](cairo_t* c) {
            Painter::Polygon(c, {{-r * 0.6, -r * 0.8},
                                 {-r * 0.45, -r * 1.35},
                                 {-r * 0.2, -r * 0.95},
                                 {0, -r * 1.45},
                                 {r * 0.2, -r * 0.98},
                                 {r * 0.55, -r * 1.3},
                                 {r * 0.6, -r * 0.75}});
        },
        hair, 2.0, 1.0);
    // Exposed brain patch.
    p.Fill([&](cairo_t* c) { Painter::Ellipse(c, r * 0.45, -r * 0.55, r * 0.25, r * 0.2); },
           ToneOf(Hex(0xe98aa2)), 1.5, 0.8);
    p.Line({{r * 0.32, -r * 0.6}, {r * 0.45, -r * 0.5}, {r * 0.58, -r * 0.6}}, Hex(0xb0506a), 1.0);
    p.Fill(
        [&](cairo_t* c) {
            Painter::Polygon(c, {{-r * 1.0, -r * 0.45},
                                 {-r * 0.2, -r * 0.68},
                                 {r * 0.2, -r * 0.62},
                                 {r * 0.15, -r * 0.4},
                                 {-r * 0.3, -r * 0.45},
                                 {-r * 0.97, -r * 0.22}});
        },
        ToneOf(Hex(0xefe6cf)), 1.5, 0.8);
    p.Line({{-r * 0.45, -r * 0.55}, {-r * 0.35, -r * 0.42}}, Hex(0xb04a4a), 1.6);
}

void TricornHat(cairo_t* cr, const Outfit& o, double r, double) {
    Painter p = MakePainter(cr);
    const Tone main = ToneOf(o.HatColour);
    p.Fill(
        [&](cairo_t* c) {
            Painter::Smooth(c, {{-r * 1.45, -r * 0.5},
                                {-r * 0.9, -r * 1.25},
                                {-r * 0.2, -r * 1.65},
                                {r * 0.5, -r * 1.55},
                                {r * 1.35, -r * 1.05},
                                {r * 1.35, -r * 0.55},
                                {r * 0.3, -r * 0.72},
                                {-r * 0.6, -r * 0.7}});
        },
        main, 4.0, 2.0);
    p.Line({{-r * 1.35, -r * 0.56}, {-r * 0.6, -r * 0.8}, {r * 0.3, -r * 0.82}, {r * 1.28, -r * 0.6}},
           o.HatTrim, 2.2);
    // Skull badge.
    p.Flat([&](cairo_t* c) { Painter::Circle(c, -r * 0.2, -r * 1.15, r * 0.17); }, White);
    p.Solid([&](cairo_t* c) { Painter::Circle(c, -r * 0.26, -r * 1.17, r * 0.045); }, Ink);
    p.Solid([&](cairo_t* c) { Painter::Circle(c, -r * 0.13, -r * 1.17, r * 0.045); }, Ink);
}

void BicorneHat(cairo_t* cr, const Outfit& o, double r, double) {
    Painter p = MakePainter(cr);
    const Tone main = ToneOf(o.HatColour);
    p.Fill(
        [&](cairo_t* c) {
            // from and back are the same point, so the hat ends in a tip on both sides, and the
            // second curve arches the lower edge up to clear the brow.
            TwoCurves(c, {-r * 1.55, -r * 0.6}, {-r * 1.1, -r * 1.9}, {r * 1.1, -r * 1.9},
                      {r * 1.55, -r * 0.6}, {r * 0.6, -r * 0.85}, {-r * 0.6, -r * 0.85},
                      {-r * 1.55, -r * 0.6});
        },
        main, 4.0, 2.0);
    p.Line({{-r * 1.4, -r * 0.68}, {0, -r * 0.9}, {r * 1.4, -r * 0.68}}, o.HatTrim, 2.0);
    p.Fill([&](cairo_t* c) { Painter::Circle(c, -r * 0.1, -r * 1.2, r * 0.18); }, ToneOf(Hex(0xd23c3c)), 1.2,
           0.6);
}

void CaptainHat(cairo_t* cr, const Outfit& o, double r, double sway) {
    Painter p = MakePainter(cr);
    const Tone main = ToneOf(o.HatColour);
    // Plume first, then the wide brim and the crown.
    p.Fill(
        [&](cairo_t* c) {
            // Just the two outer points carry the sway, so the plume bends while its root stays
            // fixed under the crown, which is painted over it.
            Painter::Smooth(c, {{r * 0.0, -r * 1.6},
                                {r * 1.0, -r * 2.35 + sway},
                                {r * 2.0, -r * 1.9 + sway},
                                {r * 1.5, -r * 1.6},
                                {r * 0.6, -r * 1.35}});
        },
        ToneOf(Hex(0xf4f4f4)), 3.0, 1.5);
    p.Fill(
        [&](cairo_t* c) {
            Painter::Smooth(
                c,
                {{-r * 1.1, -r * 0.95}, {-r * 0.6, -r * 1.9}, {r * 0.7, -r * 1.95}, {r * 1.05, -r * 0.95}});
        },
        main, 4.0, 2.0);
    p.Fill(
        [&](cairo_t* c) {
            Painter::Smooth(c, {{-r * 1.75, -r * 0.7},
                                {-r * 0.5, -r * 1.1},
                                {r * 1.2, -r * 1.05},
                                {r * 1.7, -r * 0.7},
                                {r * 0.5, -r * 0.72},
                                {-r * 0.9, -r * 0.55}});
        },
        main, 3.0, 1.5);
    p.Line({{-r * 1.0, -r * 1.0}, {r * 0.95, -r * 1.0}}, o.HatTrim, 2.4);
    p.Flat([&](cairo_t* c) { Painter::Circle(c, -r * 0.15, -r * 1.42, r * 0.2); }, White);
    p.Line({{-r * 0.45, -r * 1.12}, {r * 0.15, -r * 1.12}}, White, 1.6);
    p.Solid([&](cairo_t* c) { Painter::Circle(c, -r * 0.22, -r * 1.44, r * 0.05); }, Ink);
    p.Solid([&](cairo_t* c) { Painter::Circle(c, -r * 0.07, -r * 1.44, r * 0.05); }, Ink);
}

void BandanaHat(cairo_t* cr, const Outfit& o, double r, double) {
    Painter p = MakePainter(cr);
    const Tone main = ToneOf(o.HatColour);
    p.Fill(
        [&](cairo_t* c) {
            TwoCurves(c, {-r * 1.02, -r * 0.28}, {-r * 1.0, -r * 1.3}, {r * 1.0, -r * 1.35},
                      {r * 1.02, -r * 0.25}, {r * 0.4, -r * 0.5}, {-r * 0.4, -r * 0.52},
                      {-r * 1.02, -r * 0.28});
        },
        main, 3.5, 1.8);
    for (int k = 0; k < 5; ++k) {
        const double x = -r * 0.65 + k * r * 0.33, y = -r * 0.72 - (k % 2) * r * 0.22;
        p.Solid([&](cairo_t* c) { Painter::Circle(c, x, y, r * 0.08); }, White);
    }
    // The knot at the back of the head. DrawHatBack has already painted the two tails that come
    // out from under it, at about the same height; if one is moved, the other must follow.
    p.Fill([&](cairo_t* c) { Painter::Circle(c, r * 0.9, -r * 0.4, r * 0.2); }, Darken(main, 0.1), 1.5, 0.8);
}

void HeadscarfHat(cairo_t* cr, const Outfit& o, double r, double) {
    Painter p = MakePainter(cr);
    const Tone main = ToneOf(o.HatColour);
    p.Fill(
        [&](cairo_t* c) {
            TwoCurves(c, {-r * 0.98, -r * 0.35}, {-r * 0.95, -r * 1.2}, {r * 0.95, -r * 1.25},
                      {r * 1.0, -r * 0.2}, {r * 0.5, -r * 0.45}, {-r * 0.4, -r * 0.6},
                      {-r * 0.98, -r * 0.35});
        },
        main, 3.5, 1.8);
    p.Line({{-r * 0.8, -r * 0.55}, {r * 0.85, -r * 0.5}}, o.HatTrim, 2.0);
    p.Fill([&](cairo_t* c) { Painter::Circle(c, r * 0.92, -r * 0.35, r * 0.18); }, Darken(main, 0.1), 1.5,
           0.8);
}

void StrawHat(cairo_t* cr, const Outfit& o, double r, double) {
    Painter p = MakePainter(cr);
    const Tone main = ToneOf(o.HatColour);
    p.Fill([&](cairo_t* c) { Painter::Ellipse(c, -r * 0.05, -r * 0.72, r * 1.75, r * 0.32); }, main, 2.5,
           1.2);
    p.Fill(
        [&](cairo_t* c) {
            Painter::Smooth(
                c,
                {{-r * 0.85, -r * 0.75}, {-r * 0.7, -r * 1.45}, {r * 0.65, -r * 1.45}, {r * 0.8, -r * 0.75}});
        },
        main, 3.0, 1.5);
    p.Solid([&](cairo_t* c) { cairo_rectangle(c, -r * 0.82, -r * 1.02, r * 1.62, r * 0.24); }, o.HatTrim);
    for (int k = 0; k < 6; ++k) {
        p.Line({{-r * 1.5 + k * r * 0.55, -r * 0.6}, {-r * 1.4 + k * r * 0.55, -r * 0.82}}, main.Shade, 1.0);
    }
}

void VikingHat(cairo_t* cr, const Outfit& o, double r, double) {
    Painter p = MakePainter(cr);
    const Tone main = ToneOf(o.HatColour);
    const Tone trim = ToneOf(o.HatTrim);
    // Horns, then the dome with its rim and rivets.
    for (int side = -1; side <= 1; side += 2) {
        // side mirrors the x coordinates, and the horns come before the dome so that it overlaps
        // their bases.
        p.Fill(
            [&](cairo_t* c) {
                TwoCurves(c, {side * r * 0.7, -r * 0.95}, {side * r * 1.4, -r * 1.0},
                          {side * r * 1.55, -r * 1.5}, {side * r * 1.35, -r * 1.95},
                          {side * r * 1.25, -r * 1.5}, {side * r * 1.0, -r * 1.35},
                          {side * r * 0.75, -r * 1.35});
            },
            ToneOf(Hex(0xf3ead2)), 2.0, 1.0);
    }
    p.Fill(
        [&](cairo_t* c) {
            cairo_new_sub_path(c);
            // From Pi to 2 Pi with y down is the upper half of the circle; closing the path gives
            // the flat lower edge that the rim then covers.
            cairo_arc(c, 0, -r * 0.55, r * 1.02, Pi, 2 * Pi);
            cairo_close_path(c);
        },
        main, 4.0, 2.2);
    p.Fill([&](cairo_t* c) { Painter::RoundRect(c, -r * 1.1, -r * 0.68, r * 2.2, r * 0.26, 2); }, trim, 1.5,
           0.8);
    p.Fill([&](cairo_t* c) { Painter::RoundRect(c, -r * 0.12, -r * 1.55, r * 0.24, r * 0.9, 1); }, trim, 1.0,
           0.5);
    p.Line({{-r * 1.0, -r * 0.42}, {-r * 0.9, r * 0.15}}, trim.Base, 3.0);  // nose guard at the front
}

void JesterHat(cairo_t* cr, const Outfit& o, double r, double sway) {
    Painter p = MakePainter(cr);
    const Tone main = ToneOf(o.HatColour);
    const Tone trim = ToneOf(o.HatTrim);
    for (int side = -1; side <= 1; side += 2) {
        const Tone t = side < 0 ? main : trim;
        // Multiplying sway by side sends the two tips opposite ways: at a sway of 2 the back tip
        // drops 2 pixels and the front one rises 2. The bell uses the same tip, so it stays
        // attached.
        const double tipX = side * r * 1.6, tipY = -r * 0.9 + sway * side;
        p.Fill(
            [&](cairo_t* c) {
                cairo_new_sub_path(c);
                cairo_move_to(c, side * r * 0.1, -r * 1.5);
                cairo_curve_to(c, side * r * 1.0, -r * 1.9, side * r * 1.6, -r * 1.6, tipX, tipY);
                cairo_curve_to(c, side * r * 1.2, -r * 1.2, side * r * 0.9, -r * 0.9, side * r * 0.9,
                               -r * 0.55);
                cairo_line_to(c, 0, -r * 0.7);
                cairo_close_path(c);
            },
            t, 3.0, 1.5);
        p.Fill([&](cairo_t* c) { Painter::Circle(c, tipX, tipY + r * 0.15, r * 0.18); }, ToneOf(Gold), 1.5,
               0.8);
    }
    p.Fill(
        [&](cairo_t* c) {
            Painter::Smooth(c, {{-r * 1.02, -r * 0.35},
                                {-r * 0.6, -r * 0.9},
                                {r * 0.6, -r * 0.9},
                                {r * 1.02, -r * 0.35},
                                {0, -r * 0.55}});
        },
        main, 2.0, 1.0);
    p.Line({{-r * 1.0, -r * 0.4}, {0, -r * 0.62}, {r * 1.0, -r * 0.4}}, o.HatTrim, 2.5);
}

// Only the hair cap and the bow belong to this layer; the tail itself hangs behind the head and
// comes from DrawHatBack, starting near the bow.
void PonytailHat(cairo_t* cr, const Outfit& o, double r, double) {
    Painter p = MakePainter(cr);
    const Tone hair = ToneOf(o.Hair);
    p.Fill(
        [&](cairo_t* c) {
            TwoCurves(c, {-r * 1.02, -r * 0.2}, {-r * 1.1, -r * 1.3}, {r * 1.1, -r * 1.35},
                      {r * 1.05, -r * 0.05}, {r * 0.5, -r * 0.6}, {-r * 0.3, -r * 0.7},
                      {-r * 1.02, -r * 0.2});
        },
        hair, 3.0, 1.5);
    // Bow where the ponytail starts.
    const Tone bow = ToneOf(o.HatTrim);
    p.Fill(
        [&](cairo_t* c) {
            Painter::Polygon(c, {{r * 0.9, -r * 0.8}, {r * 0.55, -r * 1.2}, {r * 0.55, -r * 0.5}});
        },
        bow, 1.5, 0.8);
    p.Fill(
        [&](cairo_t* c) {
            Painter::Polygon(c, {{r * 0.9, -r * 0.8}, {r * 1.3, -r * 1.2}, {r * 1.3, -r * 0.45}});
        },
        bow, 1.5, 0.8);
    p.Fill([&](cairo_t* c) { Painter::Circle(c, r * 0.9, -r * 0.8, r * 0.13); }, bow, 1.0, 0.5);
}

void SantaHat(cairo_t* cr, const Outfit& o, double r, double sway) {
    Painter p = MakePainter(cr);
    const Tone main = ToneOf(o.HatColour);
    p.Fill(
        [&](cairo_t* c) {
            // The tip and the ball below take the same sway, so they move as one, while the brim
            // points stay fixed and the fur band, painted last, covers them.
            TwoCurves(c, {-r * 1.0, -r * 0.62}, {-r * 0.8, -r * 1.7}, {r * 0.6, -r * 1.9},
                      {r * 1.5, -r * 1.1 + sway}, {r * 1.2, -r * 0.9}, {r * 1.0, -r * 0.75},
                      {r * 1.0, -r * 0.55});
        },
        main, 4.0, 2.0);
    p.Fill([&](cairo_t* c) { Painter::Circle(c, r * 1.55, -r * 0.95 + sway, r * 0.26); },
           ToneOf(Hex(0xf7f7f7)), 1.5, 0.8);
    p.Fill([&](cairo_t* c) { Painter::RoundRect(c, -r * 1.15, -r * 0.78, r * 2.25, r * 0.36, r * 0.18); },
           ToneOf(Hex(0xf7f7f7)), 1.8, 0.8);
}

void MummyHat(cairo_t* cr, const Outfit& o, double r, double) {
    // Wraps across the whole head; the eyes peer through a gap.
    cairo_save(cr);
    // cairo_clip takes the current path, so leftovers from earlier drawing must be cleared first.
    cairo_new_path(cr);
    HeadPath(cr, r, o.Zombie);
    cairo_clip(cr);
    Painter f = MakePainter(cr, 1.2);
    const Rgb band = o.HatColour;
    for (int k = 0; k < 7; ++k) {
        const double y = -r * 1.05 + k * r * 0.33;
        // The bands start at -1.05, -0.72, -0.39, -0.06, 0.27, 0.6 and 0.93 r, so this skips the
        // third and fourth. Hats are drawn after DrawFace, and those two would paint over its
        // eyes.
        if (y > -r * 0.4 && y < r * 0.1) continue;  // eye gap
        f.Flat(
            [&](cairo_t* c) {
                Painter::Polygon(c, {{-r * 1.2, y},
                                     {r * 1.2, y - r * 0.18},
                                     {r * 1.2, y + r * 0.12},
                                     {-r * 1.2, y + r * 0.3}});
            },
            k % 2 ? band : Mix(band, ShadeTint, 0.12));
    }
    cairo_restore(cr);
}

}  // namespace

void Humanoid::DrawTorso(cairo_t* cr, const Joints& j, const Pose& pose) const {
    Painter p = MakePainter(cr);
    cairo_save(cr);
    // From here on the hip is (0, 0), the neck is at y = -T and the rotation takes care of the
    // lean, so the clothes below are laid out for an upright body.
    cairo_translate(cr, j.Hip.x, j.Hip.y);
    cairo_rotate(cr, Rad(-pose.Lean));
    const double T = _b.Torso, hw = _b.HipW / 2, cw = _b.ChestW / 2, belly = _b.Belly;
    // How far the clothes reach below the hip: 13 pixels for a long coat, 8 for a short one, 1.5
    // for a shirt.
    const double hem = _o.Coat ? (_o.LongCoat ? 13 : 8) : 1.5;
    // Path only, because it serves twice with the same arguments: once filled, once as the clip
    // for the prints and trimmings. The two must match, or trimmings would spill over the outline.
    // belly pushes out the front curve alone and leaves the back unchanged.
    auto torso = [&](cairo_t* c, double bottom, bool ragged) {
        cairo_new_sub_path(c);
        cairo_move_to(c, -hw - 1, bottom);
        cairo_curve_to(c, -hw - belly - 2, -T * 0.3, -cw - belly * 0.4 - 1, -T * 0.8, -cw + 3, -T);
        cairo_curve_to(c, -cw * 0.5, -T - 3, cw * 0.5, -T - 3, cw - 3, -T);
        cairo_curve_to(c, cw + 1, -T * 0.7, hw + 1.5, -T * 0.3, hw + 1, bottom);
        if (ragged) {
            // Walks the hem from back to front through six inner points; odd ones hang 4.5 pixels
            // down and even ones sit 0.5 up. cairo_close_path adds the last stretch to the front
            // corner.
            const int n = 7;
            for (int k = 1; k < n; ++k) {
                const double x = hw + 1 - (2 * hw + 2) * k / double(n);
                cairo_line_to(c, x, bottom + ((k % 2) ? 4.5 : -0.5));
            }
        }
        cairo_close_path(c);
    };
    const bool ragged = _o.Torn;
    const Rgb outer = _o.Coat ? _o.CoatColour : _o.Shirt;
    p.Fill([&](cairo_t* c) { torso(c, hem, ragged); }, ToneOf(outer), 4.5, 2.0);

    // Everything below stays inside the torso outline.
    cairo_save(cr);
    cairo_new_path(cr);
    torso(cr, hem, ragged);
    cairo_clip(cr);
    Painter flat = MakePainter(cr, 0);
    auto pattern = [&](double x0, double x1, double y0, double y1) {
        ShirtPattern(flat, _o, T, x0, x1, y0, y1);
    };
    if (_o.Coat) {
        // The open coat shows the shirt down its front edge.
        const double x0 = -cw - belly - 3, x1 = -cw + 8;
        flat.Solid([&](cairo_t* c) { cairo_rectangle(c, x0, -T - 4, x1 - x0, T + 8); }, _o.Shirt);
        // The print covers just the visible strip of shirt. It must come after the shirt colour
        // and before the coat's trim, which hides its edge.
        pattern(x0, x1, -T - 4, 4);
        flat.Line({{x1, -T - 2}, {x1 + 1, hem + 2}}, _o.Trim, 2.6);
        flat.Line({{x1 + 1.7, -T - 2}, {x1 + 2.7, hem + 2}}, Ink, 1.2);
        for (int k = 0; k < 3; ++k) {
            flat.Solid([&](cairo_t* c) { Painter::Circle(c, x1 + 4, -T * 0.72 + k * 7, 1.5); }, _o.Trim);
        }
        // Hem trim.
        flat.Line({{-hw - 4, hem - 1.5}, {hw + 4, hem - 1.5}}, _o.Trim, 2.2);
    } else {
        pattern(-cw - belly - 4, cw + 4, -T - 4, hem + 4);
    }
    if (_o.Belt) {
        flat.Solid([&](cairo_t* c) { cairo_rectangle(c, -hw - 8, -6.5, 2 * hw + 16, 5.5); }, _o.BeltColour);
        flat.Solid([&](cairo_t* c) { Painter::RoundRect(c, -hw + 1, -7.5, 6, 7.5, 1.2); }, _o.Buckle);
        // A smaller rectangle in the belt's colour over the buckle leaves only a frame of it
        // showing.
        flat.Solid([&](cairo_t* c) { Painter::RoundRect(c, -hw + 2.8, -5.6, 2.4, 3.7, 0.6); }, _o.BeltColour);
    }
    // Painted after the belt, so it covers the belt from y = -6.5 to -3 when an outfit has both.
    if (_o.Sash) {
        flat.Solid([&](cairo_t* c) { cairo_rectangle(c, -hw - 8, -9, 2 * hw + 16, 6); }, _o.SashColour);
        flat.Line({{-hw - 8, -7}, {hw + 8, -7}}, Mix(_o.SashColour, White, 0.3), 1.2);
    }
    if (_o.FurCuffs) {
        flat.Solid([&](cairo_t* c) { cairo_rectangle(c, -hw - 6, hem - 5, 2 * hw + 12, 8); }, _o.Cuffs);
        flat.Solid([&](cairo_t* c) { cairo_rectangle(c, -cw - belly - 4, -T - 4, 7, T + 8); }, _o.Cuffs);
    }
    if (_o.Baldric) {
        // Over the far shoulder, across the chest, down to the near hip.
        const std::vector<Pt> band = {{cw + 3, -T - 1}, {cw - 7, -T - 4}, {-hw - 5, -3}, {-hw + 5, 1}};
        p.Fill([&](cairo_t* c) { Painter::Polygon(c, band); }, ToneOf(_o.BaldricColour), 1.6, 1.0);
        // The highlight joins the midpoints of the band's two short ends, so it follows the middle
        // of the strap.
        flat.Line({Lerp(band[0], band[1], 0.5), Lerp(band[2], band[3], 0.5)},
                  Mix(_o.BaldricColour, White, 0.45), 1.2);
    }
    if (_o.Torn) TornPatch(p, flat, _o, outer, T, cw);
    cairo_restore(cr);
    cairo_restore(cr);
}

void Humanoid::DrawHead(cairo_t* cr, const Joints& j, const Pose& pose) const {
    cairo_save(cr);
    cairo_translate(cr, j.Head.x, j.Head.y);
    // Positive cairo angles turn clockwise on screen, so the minus sign tips the head the same way
    // as the torso, towards -x.
    cairo_rotate(cr, Rad(-(pose.Lean + pose.HeadTilt)));
    Painter p = MakePainter(cr);
    const double r = _b.HeadR;
    // Neck.
    p.Limb({1, r * 0.5}, r * 0.3, {2, r * 1.1}, r * 0.32, Darken(ToneOf(_o.Skin), 0.12));
    // A pumpkin replaces the whole head, so hat, face and beard settings have no effect on it. Its
    // flame comes later, from DrawPumpkinFlame.
    if (_o.Pumpkin) {
        DrawPumpkin(cr, pose);
        cairo_restore(cr);
        return;
    }
    // Parts that hang behind the head must come before the skull, and DrawHat comes last so that
    // brims and wraps lie over brow, face and beard.
    DrawHatBack(cr, pose);
    const Tone skin = ToneOf(_o.Skin);
    p.Fill([&](cairo_t* c) { HeadPath(c, r, _o.Zombie); }, skin, 4.5, 2.0);
    // Ear.
    p.Fill([&](cairo_t* c) { Painter::Ellipse(c, r * 0.28, r * 0.12, r * 0.2, r * 0.26); },
           Darken(skin, 0.08), 1.5, 0.8);
    if (_o.Earring) {
        p.Line({{r * 0.3, r * 0.38}, {r * 0.3, r * 0.38}}, Gold, 0.1);
        Painter q = MakePainter(cr, 1.4);
        q.Flat(
            [&](cairo_t* c) {
                cairo_new_sub_path(c);
                cairo_arc(c, r * 0.3, r * 0.48, r * 0.12, 0, 2 * Pi);
                // The inner circle runs the other way round, so under cairo's default winding rule
                // its middle is a hole and the fill is a ring.
                cairo_arc_negative(c, r * 0.3, r * 0.48, r * 0.06, 2 * Pi, 0);
                cairo_close_path(c);
            },
            Gold);
    }
    DrawFace(cr, pose);
    DrawBeard(cr);
    DrawHat(cr, pose);
    cairo_restore(cr);
}

void Humanoid::DrawFace(cairo_t* cr, const Pose& pose) const {
    Painter p = MakePainter(cr, 1.6);
    const double r = _b.HeadR;
    // Both eyes lie on the -x side, since the head is turned partly to the viewer; the back eye is
    // drawn smaller below.
    const Pt frontEye{-r * 0.52, -r * 0.1}, backEye{-r * 0.02, -r * 0.14};
    // Death is tested before the zombie case below, so a dead zombie gets crosses instead of
    // glowing eyes.
    const bool dead = pose.Expression == Face::DEAD;
    const bool mummy = _o.HatKind == Hat::MUMMY;
    // Eyes.
    if (dead) {
        if (!_o.EyePatch) p.Cross(frontEye, r * 0.15, 2.2);
        p.Cross(backEye, r * 0.13, 2.2);
    } else if (_o.Zombie) {
        // A glow round the eyes, then sunken sockets, mismatched eyes with pin-prick pupils.
        if (!mummy) {
            if (!_o.EyePatch)
                p.Solid([&](cairo_t* c) { Painter::Circle(c, frontEye.x, frontEye.y, r * 0.5); }, ZombieGlow,
                        0.55);
            p.Solid([&](cairo_t* c) { Painter::Circle(c, backEye.x, backEye.y, r * 0.4); }, ZombieGlow, 0.45);
        }
        p.Solid([&](cairo_t* c) { Painter::Ellipse(c, frontEye.x, frontEye.y, r * 0.3, r * 0.28); },
                Mix(_o.Skin, ShadeTint, 0.45));
        p.Solid([&](cairo_t* c) { Painter::Ellipse(c, backEye.x, backEye.y, r * 0.24, r * 0.22); },
                Mix(_o.Skin, ShadeTint, 0.45));
        if (!_o.EyePatch) {
            p.Flat([&](cairo_t* c) { Painter::Circle(c, frontEye.x, frontEye.y, r * 0.24); },
                   mummy ? Hex(0xfff38a) : ZombieEye);
            p.Solid(
                [&](cairo_t* c) {
                    Painter::Circle(c, frontEye.x - r * 0.08, frontEye.y + r * 0.02, r * 0.07);
                },
                mummy ? Hex(0xff9f1c) : Blood);
        }
        p.Flat([&](cairo_t* c) { Painter::Circle(c, backEye.x, backEye.y + r * 0.03, r * 0.17); },
               mummy ? Hex(0xfff38a) : ZombieEye);
        p.Solid([&](cairo_t* c) { Painter::Circle(c, backEye.x - r * 0.06, backEye.y + r * 0.05, r * 0.05); },
                mummy ? Hex(0xff9f1c) : Blood);
        // Heavy lids.
        p.Line({frontEye + Pt{-r * 0.26, -r * 0.12}, frontEye + Pt{r * 0.22, -r * 0.2}},
               Mix(_o.Skin, Ink, 0.5), 1.8);
    } else {
        const bool scared = pose.Expression == Face::SCARED;
        const double er = scared ? r * 0.22 : r * 0.18;
        if (!_o.EyePatch) {
            p.Flat([&](cairo_t* c) { Painter::Ellipse(c, frontEye.x, frontEye.y, er, er * 1.2); }, White);
            p.Solid(
                [&](cairo_t* c) {
                    // Pupils are shifted towards -x, the way the figure faces. The offset is
                    // scaled by er, so it grows with the wide eyes of a scared face.
                    Painter::Circle(c, frontEye.x - er * 0.35, frontEye.y + er * 0.1, er * 0.52);
                },
                Ink);
        }
        p.Flat([&](cairo_t* c) { Painter::Ellipse(c, backEye.x, backEye.y, er * 0.85, er * 1.1); }, White);
        p.Solid(
            [&](cairo_t* c) { Painter::Circle(c, backEye.x - er * 0.3, backEye.y + er * 0.1, er * 0.45); },
            Ink);
        // Brows: angry slope when fighting, raised when scared.
        const double tilt = pose.Expression == Face::ANGRY ? 0.16 : (scared ? -0.12 : 0.0);
        // Brows match the beard when there is one, else the hair, and are mixed with ink to stand
        // out from either.
        const Rgb brow = Mix(_o.BeardKind != Beard::NONE ? _o.BeardColour : _o.Hair, Ink, 0.3);
        p.Line({frontEye + Pt{-r * 0.22, -r * (0.34 - tilt)}, frontEye + Pt{r * 0.2, -r * (0.34 + tilt)}},
               brow, 2.6);
        p.Line(
            {backEye + Pt{-r * 0.18, -r * (0.36 + tilt)}, backEye + Pt{r * 0.16, -r * (0.36 - tilt * 0.5)}},
            brow, 2.4);
    }
    // Outside the branches above, so the patch goes on dead, zombie and living faces alike; each
    // of them has left out the front eyeball or cross for it.
    if (_o.EyePatch) {
        p.Line({{-r * 0.95, -r * 0.45}, {r * 0.55, -r * 0.62}}, Ink, 1.8);
        p.Flat([&](cairo_t* c) { Painter::Ellipse(c, frontEye.x, frontEye.y + 1, r * 0.25, r * 0.22); },
               Hex(0x1b1620));
    }
    // Nose.
    Painter n = MakePainter(cr, 1.8);
    n.Fill([&](cairo_t* c) { Painter::Ellipse(c, -r * 0.9, r * 0.16, r * 0.2, r * 0.18); },
           Darken(ToneOf(_o.Skin), 0.05), 1.2, 0.6);
    // Mouth.
    const Pt m{-r * 0.5, r * 0.52};
    if (_o.Zombie) {
        // Scales the mouth's height: at r = 20 its half-height is 4.9 when angry, 3.6 normally and
        // 2.56 when dead. The teeth below use the same value, so they stay hung from the upper
        // lip.
        const double open = pose.Expression == Face::ANGRY ? 1.5 : (dead ? 0.6 : 1.0);
        p.Flat([&](cairo_t* c) { Painter::Ellipse(c, m.x, m.y, r * 0.32, r * 0.13 * open + 1); },
               Hex(0x3b1320));
        for (int k = 0; k < 3; ++k) {
            const double x = m.x - r * 0.2 + k * r * 0.18;
            p.Solid(
                [&](cairo_t* c) { cairo_rectangle(c, x, m.y - r * 0.13 * open - 0.5, r * 0.1, r * 0.12); },
                Hex(0xf0e9c9));
        }
        // Stitches across the cheek.
        Painter s = MakePainter(cr, 0);
        s.Line({{-r * 0.15, r * 0.25}, {r * 0.45, r * 0.45}}, Mix(_o.Skin, Ink, 0.6), 1.1);
        for (int k = 0; k < 4; ++k) {
            // Stitch centres at 1/8, 3/8, 5/8 and 7/8 of the seam, so none falls on an end.
            const Pt c = Lerp({-r * 0.15, r * 0.25}, {r * 0.45, r * 0.45}, (k + 0.5) / 4);
            s.Line({c + Pt{-1, -2.2}, c + Pt{1, 2.2}}, Mix(_o.Skin, Ink, 0.6), 1.0);
        }
    } else if (pose.Expression == Face::SCARED || dead) {
        p.Flat([&](cairo_t* c) { Painter::Ellipse(c, m.x, m.y, r * 0.16, r * 0.2); }, Hex(0x4a1822));
    } else if (pose.Expression == Face::ANGRY) {
        p.Flat(
            [&](cairo_t* c) { Painter::RoundRect(c, m.x - r * 0.25, m.y - r * 0.1, r * 0.5, r * 0.22, 2); },
            White);
        p.Line({{m.x - r * 0.25, m.y}, {m.x + r * 0.25, m.y}}, Ink, 0.8);
    } else {
        p.Line({{m.x - r * 0.22, m.y - 1}, {m.x, m.y + 1.5}, {m.x + r * 0.22, m.y - 0.5}}, Ink, 1.8);
    }
}

void Humanoid::DrawBeard(cairo_t* cr) const {
    const double r = _b.HeadR;
    switch (_o.BeardKind) {
        case Beard::NONE:
            break;
        case Beard::STUBBLE:
            StubbleBeard(cr, _o, r);
            break;
        case Beard::FULL:
            FullBeard(cr, _o, r);
            break;
        case Beard::BIG:
            BigBeard(cr, _o, r);
            break;
        case Beard::GOATEE:
            GoateeBeard(cr, _o, r);
            break;
        case Beard::MOUSTACHE:
            MoustacheBeard(cr, _o, r);
            break;
        case Beard::SANTA:
            SantaBeard(cr, _o, r);
            break;
    }
}

void Humanoid::DrawHatBack(cairo_t* cr, const Pose& pose) const {
    Painter p = MakePainter(cr);
    const double r = _b.HeadR;
    // One full swing as Phase goes from 0 to 1, so the ends of a loop meet. DrawHat uses the same
    // phase with 2.0 pixels, which keeps the parts behind and in front moving together.
    const double sway = std::sin(2 * Pi * pose.Phase) * 2.5;
    switch (_o.HatKind) {
        case Hat::BANDANA:
        case Hat::HEADSCARF: {
            // Knot tails flap behind the head.
            const Tone t = ToneOf(_o.HatColour);
            p.Fill(
                [&](cairo_t* c) {
                    // Only the two outer points move, so the tail stays fixed at the knot. The
                    // second tail takes -sway and flaps the other way.
                    Painter::Polygon(c, {{r * 0.8, -r * 0.45},
                                         {r * 1.7, -r * 0.2 + sway},
                                         {r * 1.6, r * 0.15 + sway},
                                         {r * 0.8, -r * 0.15}});
                },
                t, 2.0, 1.0);
            p.Fill(
                [&](cairo_t* c) {
                    Painter::Polygon(c, {{r * 0.8, -r * 0.35},
                                         {r * 1.45, r * 0.3 - sway},
                                         {r * 1.2, r * 0.5 - sway},
                                         {r * 0.7, -r * 0.1}});
                },
                Darken(t, 0.15), 2.0, 1.0);
            break;
        }
        case Hat::PONYTAIL: {
            const Tone hair = ToneOf(_o.Hair);
            p.Fill(
                [&](cairo_t* c) {
                    Painter::Smooth(c, {{r * 0.6, -r * 0.8},
                                        {r * 1.4, -r * 0.9 + sway},
                                        {r * 1.75, -r * 0.1 + sway},
                                        {r * 1.35, r * 0.6 + sway},
                                        {r * 1.05, -r * 0.15}});
                },
                hair, 3.0, 1.5);
            break;
        }
        case Hat::MUMMY: {
            const Tone t = ToneOf(_o.HatColour);
            p.Fill(
                [&](cairo_t* c) {
                    Painter::Polygon(c, {{r * 0.7, -r * 0.1},
                                         {r * 1.5, r * 0.3 + sway},
                                         {r * 1.35, r * 0.55 + sway},
                                         {r * 0.6, r * 0.2}});
                },
                t, 2.0, 1.0);
            break;
        }
        // Other hats have nothing behind the head. A new one that does needs a case here as well
        // as in DrawHat.
        default:
            break;
    }
}

void Humanoid::DrawHat(cairo_t* cr, const Pose& pose) const {
    const double r = _b.HeadR;
    const double sway = std::sin(2 * Pi * pose.Phase) * 2.0;
    switch (_o.HatKind) {
        case Hat::NONE:
            break;
        case Hat::TUFT:
            TuftHat(cr, _o, r, sway);
            break;
        case Hat::TRICORN:
            TricornHat(cr, _o, r, sway);
            break;
        case Hat::BICORNE:
            BicorneHat(cr, _o, r, sway);
            break;
        case Hat::CAPTAIN:
            CaptainHat(cr, _o, r, sway);
            break;
        case Hat::BANDANA:
            BandanaHat(cr, _o, r, sway);
            break;
        case Hat::HEADSCARF:
            HeadscarfHat(cr, _o, r, sway);
            break;
        case Hat::STRAW:
            StrawHat(cr, _o, r, sway);
            break;
        case Hat::VIKING:
            VikingHat(cr, _o, r, sway);
            break;
        case Hat::JESTER:
            JesterHat(cr, _o, r, sway);
            break;
        case Hat::PONYTAIL:
            PonytailHat(cr, _o, r, sway);
            break;
        case Hat::SANTA:
            SantaHat(cr, _o, r, sway);
            break;
        case Hat::MUMMY:
            MummyHat(cr, _o, r, sway);
            break;
    }
}

void Humanoid::DrawPumpkinFlame(cairo_t* cr, const Joints& j, const Pose& pose) const {
    // The flame rises out of the open top: drawn last so a raised arm or blade never hides it,
    // with the pumpkin cut out of it so it still stands behind the pumpkin's rim.
    if (pose.Expression == Face::DEAD) return;  // a dead pumpkin only smoulders
    // The same 1.1 factor as in DrawPumpkin, with the same origin and rotation as DrawHead; if
    // they drift apart, the cut-out no longer fits the pumpkin.
    const double r = _b.HeadR * 1.1;
    cairo_save(cr);
    cairo_translate(cr, j.Head.x, j.Head.y);
    cairo_rotate(cr, Rad(-(pose.Lean + pose.HeadTilt)));
    // DEST_OUT erases what lies under it, so the flame is alone in a group while the cut is made;
    // otherwise the figure itself would get holes.
    cairo_push_group(cr);
    cairo_save(cr);
    cairo_translate(cr, r * 0.05, -r * 0.75);
    DrawFlame(cr, r * 0.95, r * 1.25, pose.Phase, 2.0);
    cairo_restore(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_DEST_OUT);
    cairo_new_path(cr);
    for (int k = 0; k < 3; ++k) {
        const double x = (k - 1) * r * 0.45;
        // The three ribs of DrawPumpkin, each grown by 1.4, half of its 2.8 outline, so the flame
        // stops at the outer edge of the ink.
        Painter::Ellipse(cr, x, 0, r * (k == 1 ? 0.62 : 0.68) + 1.4, r * 0.86 + 1.4);
        cairo_fill(cr);
    }
    // Popping the group also brings back the operator in force before the push, so the next line
    // paints the flame instead of erasing with it.
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
    cairo_restore(cr);
}

void Humanoid::DrawPumpkin(cairo_t* cr, const Pose& pose) const {
    Painter p = MakePainter(cr, 2.8);
    const double r = _b.HeadR * 1.1;
    const Tone orange = ToneOf(Hex(0xf28b1e));
    const bool dead = pose.Expression == Face::DEAD;
    for (int k = 0; k < 3; ++k) {
        // Ribs at -0.45 r, 0 and 0.45 r, painted from front to rear; the outer ones are wider and
        // darker than the middle.
        const double x = (k - 1) * r * 0.45;
        p.Fill([&](cairo_t* c) { Painter::Ellipse(c, x, 0, r * (k == 1 ? 0.62 : 0.68), r * 0.86); },
               k == 1 ? orange : Darken(orange, 0.12), 3.0, 1.5);
    }
    p.Fill([&](cairo_t* c) { Painter::RoundRect(c, r * 0.05, -r * 1.05, r * 0.22, r * 0.3, 2); },
           ToneOf(Hex(0x5c7a2e)), 1.2, 0.5);
    // Carved face glowing from within.
    const Rgb glow = dead ? Hex(0x3a2418) : Hex(0xffd54a);
    Painter g = MakePainter(cr, 1.6);
    g.Flat(
        [&](cairo_t* c) {
            Painter::Polygon(c, {{-r * 0.78, -r * 0.08}, {-r * 0.5, -r * 0.45}, {-r * 0.32, -r * 0.02}});
        },
        glow);
    g.Flat(
        [&](cairo_t* c) {
            Painter::Polygon(c, {{-r * 0.2, -r * 0.1}, {r * 0.02, -r * 0.45}, {r * 0.18, -r * 0.05}});
        },
        glow);
    // An angry pumpkin has just the two lower points of its mouth pulled down, by 0.12 r.
    const double open = pose.Expression == Face::ANGRY ? 0.12 : 0.0;
    g.Flat(
        [&](cairo_t* c) {
            Painter::Polygon(c, {{-r * 0.85, r * 0.22},
                                 {-r * 0.65, r * 0.3},
                                 {-r * 0.55, r * 0.2},
                                 {-r * 0.4, r * 0.32},
                                 {-r * 0.25, r * 0.2},
                                 {-r * 0.08, r * 0.32},
                                 {r * 0.1, r * 0.2},
                                 {-r * 0.05, r * (0.55 + open)},
                                 {-r * 0.5, r * (0.62 + open)}});
        },
        glow);
}

namespace {
// A star of fire at a gun's mouth, pointing along dir.
void MuzzleFlash(cairo_t* cr, Pt mouth, Pt dir, double size) {
    if (size <= 0) return;
    const Painter p(cr, 1.8, 0, 0);
    // At size 1 the centre is 9 pixels beyond the mouth and the points reach 12 before stretching,
    // so the star still touches the barrel.
    const Pt c = mouth + dir * (9 * size);
    const double turn = std::atan2(dir.y, dir.x) * 180 / Pi;
    cairo_save(cr);
    cairo_translate(cr, c.x, c.y);
    cairo_rotate(cr, Rad(turn));
    // Comes after the rotation, so the 1.35 stretch runs along the barrel and the 0.9 squeeze
    // across it.
    cairo_scale(cr, 1.35, 0.9);
    p.Flat([&](cairo_t* k) { Painter::Star(k, 0, 0, 12 * size, 5 * size, 7, 0); }, Hex(0xffb43a));
    p.Solid([&](cairo_t* k) { Painter::Star(k, 0, 0, 7 * size, 3 * size, 7, 10); }, Hex(0xfff6c8));
    cairo_restore(cr);
}
}  // namespace

// hand is the wrist point and dir a unit vector along the weapon, so the numbers below are pixels
// ahead of the hand (plus) or behind it (minus). With dir = (-1, 0) the side vector n is (0, -1),
// which is up. Parts are layered in the order written.
void Humanoid::DrawWeapon(cairo_t* cr, Pt hand, Pt dir, double flash) const {
    Painter p = MakePainter(cr, 2.2);
    const Pt n = Rotate(dir, 90);  // the blade's back edge side
    switch (_o.Held) {
        case Weapon::NONE:
            break;
        case Weapon::CUTLASS: {
            const Pt base = hand + dir * 4;
            const Pt tip = hand + dir * 40 + n * 6;
            p.Fill(
                [&](cairo_t* c) {
                    const Pt b0 = base + n * 3.2, b1 = base - n * 3.2;
                    const Pt m0 = hand + dir * 26 + n * 5.5, m1 = hand + dir * 28 - n * 3.0;
                    // Each edge uses one point for both of its controls, which bows it towards
                    // that point; the closing line from b1 to b0 lies under the guard.
                    TwoCurves(c, b0, m0, m0, tip, m1, m1, b1);
                },
                ToneOf(Steel), 2.0, 1.2);
            p.Line({base + n * 0.5 + dir * 3, hand + dir * 30 + n * 3.5}, White, 1.0);
            // Guard and grip.
            p.Fill([&](cairo_t* c) { Painter::Capsule(c, base + n * 6, 2.0, base - n * 6, 2.0); },
                   ToneOf(Gold), 1.0, 0.5);
            p.Fill([&](cairo_t* c) { Painter::Capsule(c, hand - dir * 6, 2.4, hand + dir * 3, 2.4); },
                   ToneOf(Hex(0x5b3a22)), 1.0, 0.5);
            p.Fill([&](cairo_t* c) { Painter::Circle(c, (hand - dir * 7).x, (hand - dir * 7).y, 2.6); },
                   ToneOf(Gold), 1.0, 0.5);
            break;
        }
        case Weapon::MUSKET: {
            // This branch ends without a MuzzleFlash call, so pose.Flash has no effect on a
            // zombie's musket.
            if (_o.Zombie) {
                // Swung like a club: the hand holds the barrel, the stock flies ahead.
                p.Fill([&](cairo_t* c) { Painter::Capsule(c, hand - dir * 6, 2.1, hand + dir * 26, 1.9); },
                       ToneOf(Hex(0x6f7a86)), 1.2, 0.6);
                p.Fill(
                    [&](cairo_t* c) {
                        Painter::Polygon(c, {hand + dir * 22 + n * 2.5, hand + dir * 22 - n * 2.5,
                                             hand + dir * 46 - n * 3.0, hand + dir * 46 + n * 6.5});
                    },
                    ToneOf(Wood), 2.0, 1.0);
                break;
            }
            // Held at the middle: stock behind the hand, long barrel ahead.
            p.Fill(
                [&](cairo_t* c) {
                    Painter::Polygon(c, {hand - dir * 22 + n * 6.5, hand - dir * 22 - n * 3.0,
                                         hand + dir * 6 - n * 2.5, hand + dir * 6 + n * 2.5});
                },
                ToneOf(Wood), 2.0, 1.0);
            p.Fill([&](cairo_t* c) { Painter::Capsule(c, hand + dir * 2, 2.1, hand + dir * 44, 1.9); },
                   ToneOf(Hex(0x6f7a86)), 1.2, 0.6);
            p.Fill([&](cairo_t* c) { Painter::RoundRect(c, hand.x - 2, hand.y - 2, 4, 4, 1); }, ToneOf(Gold),
                   0.8, 0.4);
            // The barrel ends at 44 plus its rounded tip of 1.9, so 46 is the muzzle.
            MuzzleFlash(cr, hand + dir * 46, dir, flash);
            break;
        }
        case Weapon::BLUNDERBUSS: {
            p.Fill(
                [&](cairo_t* c) {
                    Painter::Polygon(c, {hand - dir * 10 + n * 5, hand - dir * 12 - n * 1.5,
                                         hand + dir * 4 - n * 2.5, hand + dir * 4 + n * 2.5});
                },
                ToneOf(Wood), 2.0, 1.0);
            p.Fill(
                [&](cairo_t* c) {
                    Painter::Polygon(
                        c, {hand + dir * 2 + n * 2.2, hand + dir * 22 + n * 2.4, hand + dir * 27 + n * 5.5,
                            hand + dir * 27 - n * 5.5, hand + dir * 22 - n * 2.4, hand + dir * 2 - n * 2.2});
                },
                ToneOf(Hex(0xc9953c)), 1.5, 0.8);
            // One pixel past the bell, which ends at 27, and with a flash a fifth larger than the
            // musket's.
            MuzzleFlash(cr, hand + dir * 28, dir, flash * 1.2);
            break;
        }
    }
}

}  // namespace artgen
