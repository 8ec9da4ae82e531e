/*
 * Draws the game's interface pictures with cairo and registers them as named frames on sprite
 * sheets: buttons with their icons, marks, panels, the logo, flags, digits and hint scenes. The
 * five public methods at the end each fill one sheet, handing AddFrame a name, a size, an origin
 * and a lambda that paints the picture. Most helpers draw around (0, 0) with y growing downwards,
 * so a caller places a picture by moving or scaling the context first. The context's path,
 * transform, clip and colour are shared by all of them, hence the many save and restore pairs.
 * Whatever is drawn later covers what came before, so the order of steps inside a helper is part
 * of the picture.
 */
#include "tools/artgen/InterfaceArt.h"

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tools/artgen/AnimalArt.h"
#include "tools/artgen/AnimationTable.h"
#include "tools/artgen/CharacterArt.h"
#include "tools/artgen/Dice.h"
#include "tools/artgen/Flame.h"
#include "tools/artgen/Painter.h"
#include "tools/artgen/PropArt.h"

namespace artgen {

namespace {

// Text in pictures uses one bundled, always-present family.
constexpr const char* DisplayFont = "DejaVu Sans";

Painter Pen(cairo_t* cr, double outline = 3.0) {
    return Painter(cr, outline, 6, 3);
}

// Hint4Picture and Hint5Picture repeat the values of Blue and Green as literals for their cards,
// so a change to either colour here has to be made there too.
constexpr Rgb Green = Hex(0x3fb34f);
constexpr Rgb Blue = Hex(0x2f86e0);
constexpr Rgb Orange = Hex(0xf28b1e);
constexpr Rgb Red = Hex(0xdc3b3b);
constexpr Rgb Purple = Hex(0x8a55c9);
constexpr Rgb Teal = Hex(0x1fa3a3);
constexpr Rgb GoldC = Hex(0xf6c443);
constexpr Rgb Greyish = Hex(0x8d96a3);
constexpr Rgb Parchment = Hex(0xf7e6bd);
constexpr Rgb WoodC = Hex(0x9a5f34);

// Text as a path, centred on (0, 0).
void TextPath(cairo_t* cr, const std::string& text, double size, bool bold = true) {
    // The face and size stay set on the context afterwards. Callers that measure letters
    // themselves, as Logo does, must select the same face, weight and size or their widths won't
    // fit these shapes.
    cairo_select_font_face(cr, DisplayFont, CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t e;
    cairo_text_extents(cr, text.c_str(), &e);
    // The bearings are the gap between the pen position and the ink, so subtracting them centres
    // the ink itself and not the pen cell. With a width of 40 and a bearing of 3 the pen starts at
    // -23 and the ink runs from -20 to 20. The height is centred per text as well, so a minus sign
    // ends up at mid-height and not on a baseline.
    cairo_move_to(cr, -e.width / 2 - e.x_bearing, -e.height / 2 - e.y_bearing);
    // This appends to the current path without clearing it. Logo uses that to stroke two copies of
    // a letter at once; other callers start a new path first.
    cairo_text_path(cr, text.c_str());
}

// A thick-outlined white shape: the language of every icon.
void IconFill(const Painter& p, const Painter::PathFn& path, Rgb colour = White) {
    p.Fill(path, ToneOf(colour, 0.18, 0), 3, 0);
}

void IconArrow(const Painter& p, double dir) {
    // dir -1 points left, +1 right.
    IconFill(p, [dir](cairo_t* c) {
        // Multiplying each x by dir mirrors the arrow about x = 0: with -1 the tip lands at -26
        // and the tail at 24.
        Painter::Polygon(c, {{dir * 26, 0},
                             {dir * 2, -24},
                             {dir * 2, -11},
                             {dir * -24, -11},
                             {dir * -24, 11},
                             {dir * 2, 11},
                             {dir * 2, 24}});
    });
}

void IconChevron(const Painter& p, double dir, double x = 0) {
    IconFill(p, [dir, x](cairo_t* c) {
        // x slides the whole chevron while dir flips it about that point. With dir 1 and x 0 it
        // reaches from -18 to a tip at 16.
        Painter::Polygon(c, {{x + dir * 16, 0},
                             {x - dir * 8, -24},
                             {x - dir * 18, -14},
                             {x - dir * 4, 0},
                             {x - dir * 18, 14},
                             {x - dir * 8, 24}});
    });
}

void IconSpeaker(const Painter& p) {
    IconFill(p, [](cairo_t* c) {
        // The cone ends at x = 2, which leaves the right side free for the sound waves or the
        // small cross that the two sound icons add.
        Painter::Polygon(c, {{-24, -9}, {-12, -9}, {2, -22}, {2, 22}, {-12, 9}, {-24, 9}});
    });
}

void IconPadlock(const Painter& p, bool open, double s = 1) {
    cairo_t* cr = p.Cr();
    cairo_save(cr);
    // Line widths go through the transform when stroked, so scaling here thins the shackle's lines
    // along with its shape.
    cairo_scale(cr, s, s);
    Painter q = p;
    // Shackle, lifted and turned when open.
    cairo_save(cr);
    // Moves the shackle 10 right and 8 up. The left leg then ends at y = -6 and its round ink cap
    // still reaches the body, whose top is at -4. The right end stays up at y = -16, which leaves
    // a visible gap.
    if (open) cairo_translate(cr, 10, -8);
    cairo_new_path(cr);
    cairo_arc(cr, 0, -8, 14, Pi, 2 * Pi);
    // The arc runs over the top from the left side to (14, -8). When open, this line has no
    // length, so the right leg is missing and the shackle hangs free on that side.
    cairo_line_to(cr, 14, open ? -8 : 2);
    // The arc began at the left, so the left leg needs a subpath of its own. The round caps hide
    // the seam where the two meet.
    cairo_move_to(cr, -14, -8);
    cairo_line_to(cr, -14, 2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_source_rgb(cr, Ink.r, Ink.g, Ink.b);
    cairo_set_line_width(cr, 12);
    // Keeps the path so the pale 6-wide stroke can go over the 12-wide ink one, which leaves an
    // ink edge 3 wide on both sides.
    cairo_stroke_preserve(cr);
    cairo_set_source_rgb(cr, 0.78, 0.81, 0.86);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
    cairo_restore(cr);
    // The body is painted after the shackle to cover its feet: closed legs run down to y = 2, 6
    // units below the body's top edge.
    q.Fill([](cairo_t* c) { Painter::RoundRect(c, -22, -4, 44, 34, 6); }, ToneOf(GoldC), 5, 2);
    q.Solid(
        [](cairo_t* c) {
            Painter::Circle(c, 0, 8, 5);
            Painter::Polygon(c, {{-3, 9}, {3, 9}, {4, 20}, {-4, 20}});
        },
        Ink);
    cairo_restore(cr);
}

void IconCheck(const Painter& p, Rgb colour = White) {
    IconFill(
        p,
        [](cairo_t* c) {
            // One closed outline for both strokes of the tick, with its corner at the bottom near
            // (-6, 18).
            Painter::Polygon(c, {{-24, 0}, {-14, -10}, {-6, -2}, {16, -24}, {26, -14}, {-6, 18}});
        },
        colour);
}

void IconCross(const Painter& p, Rgb colour = White) {
    IconFill(
        p,
        [](cairo_t* c) {
            // A single twelve-cornered outline instead of two crossed bars, so there are no bar
            // edges running through the middle.
            Painter::Polygon(c, {{-20, -12},
                                 {-12, -20},
                                 {0, -8},
                                 {12, -20},
                                 {20, -12},
                                 {8, 0},
                                 {20, 12},
                                 {12, 20},
                                 {0, 8},
                                 {-12, 20},
                                 {-20, 12},
                                 {-8, 0}});
        },
        colour);
}

// A lighter disc inside the button: the glyph on it keeps its contrast at phone size.
void InnerDisc(const Painter& p, Rgb button) {
    // Icons that use this call it first, as it would cover a glyph drawn before it. Its radius of
    // 35 leaves a ring of the button's own colour, since RoundButton's face has a radius of 52.
    p.Fill([](cairo_t* c) { Painter::Circle(c, 0, 0, 35); }, ToneOf(Mix(button, White, 0.5), 0.12, 0), 3, 0);
}

void InkStroke(cairo_t* cr, double width) {
    // Strokes the path the caller has built and clears it. The ink colour and the width stay set
    // on the context.
    cairo_set_source_rgb(cr, Ink.r, Ink.g, Ink.b);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
}

void PlusGlyph(const Painter& p, double x, double y, double s) {
    IconFill(p, [=](cairo_t* c) {
        // s is half the length of the plus, and the bars are 0.6 s thick. With s = 10 each bar is
        // 20 long and 6 wide with corners of radius 2.
        Painter::RoundRect(c, x - s * 0.3, y - s, s * 0.6, 2 * s, s * 0.2);
        Painter::RoundRect(c, x - s, y - s * 0.3, 2 * s, s * 0.6, s * 0.2);
    });
}

// A zombie's head in outline: lumpy skull, hollow eyes, stitched mouth.
void HeadGlyph(cairo_t* cr, const Painter& p, double x, double y, double r) {
    IconFill(p, [=](cairo_t* c) {
        // Each offset is a fraction of r, so the head keeps its shape at any size; the callers use
        // radii of 15, 17 and 22. The points are deliberately uneven from left to right.
        Painter::Smooth(c, {{x - r, y - r * 0.1},
                            {x - r * 0.75, y - r * 0.9},
                            {x, y - r * 1.05},
                            {x + r * 0.85, y - r * 0.75},
                            {x + r, y + r * 0.15},
                            {x + r * 0.7, y + r * 0.9},
                            {x - r * 0.1, y + r},
                            {x - r * 0.9, y + r * 0.7}});
    });
    // The features get a pen with no outline width because they are ink themselves. It draws on cr
    // while the skull uses p, so both must refer to the same context.
    const Painter ink = Pen(cr, 0);
    // The eyes differ in size and height. For r = 22 at (0, 2) the left one has a radius of 4.4
    // and the right one 5.28.
    ink.Solid([=](cairo_t* c) { Painter::Circle(c, x - r * 0.38, y - r * 0.12, r * 0.2); }, Ink);
    ink.Solid([=](cairo_t* c) { Painter::Circle(c, x + r * 0.3, y - r * 0.2, r * 0.24); }, Ink);
    ink.Line({{x - r * 0.45, y + r * 0.45}, {x + r * 0.35, y + r * 0.42}}, Ink, r * 0.12);
}

void PlayIcon(cairo_t*, const Painter& p) {
    // The triangle's box is off-centre, from -14 to 24, but its centre of mass is at x = (-14 - 14
    // + 24) / 3, about -1.3, so it looks centred on a round button.
    IconFill(p, [](cairo_t* c) { Painter::Polygon(c, {{-14, -24}, {24, 0}, {-14, 24}}); });
}

// Carry on from where it stopped: a bar, then the play arrow.
void ResumeIcon(cairo_t*, const Painter& p) {
    IconFill(p, [](cairo_t* c) {
        Painter::RoundRect(c, -26, -22, 11, 44, 3);
        Painter::Polygon(c, {{-6, -24}, {28, 0}, {-6, 24}});
    });
}

// A ring struck through: refusing, not closing.
void NoIcon(cairo_t*, const Painter& p) {
    IconFill(p, [](cairo_t* c) {
        // Starting a subpath stops cairo_arc from drawing a line from the previous point to the
        // start of the circle.
        cairo_new_sub_path(c);
        cairo_arc(c, 0, 0, 25, 0, 2 * Pi);
        cairo_close_path(c);
        cairo_new_sub_path(c);
        // The inner circle runs the other way round. Under cairo's default winding rule the two
        // directions cancel inside it and leave the hole of the ring.
        cairo_arc_negative(c, 0, 0, 15, 2 * Pi, 0);
        cairo_close_path(c);
        // The bar's corners run in the same direction as the outer circle, so the winding count is
        // 1 where it crosses the hole and 2 where it crosses the ring, and both are filled. With
        // the corners in reverse order, the bar would cut gaps in the ring. Its ends are about 23
        // from the centre, inside the ring's band of 15 to 25.
        Painter::Polygon(c, {{-19, -13}, {-13, -19}, {19, 13}, {13, 19}});
    });
}

void PauseIcon(cairo_t*, const Painter& p) {
    IconFill(p, [](cairo_t* c) {
        // Two bars 14 wide with a gap of 12 between them, together centred from -20 to 20.
        Painter::RoundRect(c, -20, -22, 14, 44, 3);
        Painter::RoundRect(c, 6, -22, 14, 44, 3);
    });
}

void RestartIcon(cairo_t* cr, const Painter& p) {
    cairo_new_path(cr);
    // Runs 280 degrees clockwise on screen, from the upper right round the bottom to the upper
    // left, which leaves an 80 degree gap at the top for the arrow head.
    cairo_arc(cr, 0, 0, 18, Rad(-60), Rad(220));
    cairo_set_source_rgb(cr, Ink.r, Ink.g, Ink.b);
    cairo_set_line_width(cr, 15);
    // The same path is stroked twice, 15 wide in ink and 9 wide in white, for an ink edge of 3 on
    // each side.
    cairo_stroke_preserve(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_set_line_width(cr, 9);
    cairo_stroke(cr);
    // The head sits on the arc's far end and points on round the circle, into the gap.
    const double a = Rad(220), r = 18;
    const Pt end{r * std::cos(a), r * std::sin(a)};
    // along is the direction of travel at the arc's end and out points away from the centre. At
    // 220 degrees along is about (0.64, -0.77), up and to the right.
    const Pt along{-std::sin(a), std::cos(a)}, out{std::cos(a), std::sin(a)};
    IconFill(p, [&](cairo_t* c) {
        // The tip is 19 ahead of the arc's end, near (-1.6, -26). The base is 22 wide, well over
        // the 9 of the ring, and starts 2 behind the end so that it covers the blunt end of the
        // stroke.
        Painter::Polygon(c, {end + along * 19, end + out * 11 - along * 2, end - out * 11 - along * 2});
    });
}

void MainMenuIcon(cairo_t*, const Painter& p) {
    IconFill(p, [](cairo_t* c) {
        // The door is a notch in the outline, 12 wide and 14 high, so the button shows through it.
        Painter::Polygon(c, {{-26, -2},
                             {0, -26},
                             {26, -2},
                             {18, -2},
                             {18, 22},
                             {6, 22},
                             {6, 8},
                             {-6, 8},
                             {-6, 22},
                             {-18, 22},
                             {-18, -2}});
    });
}

void SoundOnIcon(cairo_t* cr, const Painter& p) {
    IconSpeaker(p);
    // Two waves with radii 12 and 22 round the edge of the cone. Their ink bands cover 7 to 17 and
    // 17 to 27, so they meet without the second painting over the first.
    for (int k = 0; k < 2; ++k) {
        cairo_new_path(cr);
        cairo_arc(cr, 2, 0, 12 + k * 10, Rad(-45), Rad(45));
        cairo_set_source_rgb(cr, Ink.r, Ink.g, Ink.b);
        cairo_set_line_width(cr, 10);
        cairo_stroke_preserve(cr);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_set_line_width(cr, 4.5);
        cairo_stroke(cr);
    }
}

void SoundOffIcon(cairo_t* cr, const Painter& p) {
    IconSpeaker(p);
    cairo_save(cr);
    // p draws on this same context, so moving and scaling it also moves and shrinks the cross. At
    // half size the cross covers x from 7 to 27, clear of the speaker, which ends at x = 2.
    cairo_translate(cr, 17, 0);
    cairo_scale(cr, 0.5, 0.5);
    IconCross(p, Hex(0xff6b6b));
    cairo_restore(cr);
}

void LanguageIcon(cairo_t* cr, const Painter& p) {
    InnerDisc(p, Teal);
    // A globe: white ball, ink meridians and parallels.
    IconFill(p, [](cairo_t* c) { Painter::Circle(c, 0, 0, 25); });
    cairo_save(cr);
    cairo_new_path(cr);
    Painter::Circle(cr, 0, 0, 25);
    // The clip trims the grid to the ball. The parallels at y = -12 and 12 are drawn 25 to each
    // side, but the ball is only about 21.9 wide there, so roughly 3 is cut off at each end.
    cairo_clip(cr);
    cairo_new_path(cr);
    Painter::Ellipse(cr, 0, 0, 11, 25);
    cairo_move_to(cr, 0, -25);
    cairo_line_to(cr, 0, 25);
    for (double y : {-12.0, 0.0, 12.0}) {
        cairo_move_to(cr, -25, y);
        cairo_line_to(cr, 25, y);
    }
    // One stroke draws the ellipse and all the straight lines, since they were gathered in a
    // single path.
    InkStroke(cr, 3);
    cairo_restore(cr);
}

void BackIcon(cairo_t*, const Painter& p) {
    IconArrow(p, -1);
}

void NextIcon(cairo_t*, const Painter& p) {
    IconChevron(p, 1);
}

void PreviousIcon(cairo_t*, const Painter& p) {
    IconChevron(p, -1);
}

void GoIcon(cairo_t*, const Painter& p) {
    // The chevrons are 20 apart, with tips at 8 and 28, so the pair spans -26 to 28 and stays
    // roughly centred. The right one goes on top.
    IconChevron(p, 1, -8);
    IconChevron(p, 1, 12);
}

void SkinIcon(cairo_t*, const Painter& p) {
    IconFill(p, [](cairo_t* c) {
        // A shirt as one mirrored outline: sleeves out to 26 on both sides, a body 28 wide and a
        // neckline that dips to (0, -16).
        Painter::Polygon(c, {{-10, -22},
                             {-26, -14},
                             {-20, 0},
                             {-14, -2},
                             {-14, 22},
                             {14, 22},
                             {14, -2},
                             {20, 0},
                             {26, -14},
                             {10, -22},
                             {0, -16}});
    });
}

void FreeCoinsIcon(cairo_t* cr, const Painter& p) {
    InnerDisc(p, Orange);
    // A coin with its star, and a plus.
    IconFill(p, [](cairo_t* c) { Painter::Circle(c, -5, 4, 22); });
    cairo_new_path(cr);
    Painter::Star(cr, -5, 4, 12, 5.5, 5, 0);
    InkStroke(cr, 2.6);
    PlusGlyph(p, 19, -17, 10);
}

void VideoIcon(cairo_t*, const Painter& p) {
    IconFill(p, [](cairo_t* c) {
        Painter::RoundRect(c, -26, -16, 38, 32, 6);
        Painter::Polygon(c, {{14, -4}, {28, -14}, {28, 14}, {14, 4}});
    });
    // Red is also the colour ButtonColour gives to "Video", so on the button the triangle looks
    // like a hole in the camera. Hint5Picture draws the icon without a button, and the triangle is
    // red there too.
    p.Solid([](cairo_t* c) { Painter::Polygon(c, {{-13, -8}, {1, 0}, {-13, 8}}); }, Red);
}

void UnlockAllIcon(cairo_t* cr, const Painter& p) {
    IconPadlock(p, true, 0.85);
    Painter s = Pen(cr, 2);
    s.Flat([](cairo_t* c) { Painter::Star(c, -20, -20, 9, 4, 5, 0); }, GoldC);
    s.Flat([](cairo_t* c) { Painter::Star(c, 22, 18, 7, 3, 5, 10); }, GoldC);
}

void CloseIcon(cairo_t*, const Painter& p) {
    IconCross(p);
}

void YesIcon(cairo_t*, const Painter& p) {
    IconCheck(p);
}

void MoreGamesIcon(cairo_t*, const Painter& p) {
    IconFill(p, [](cairo_t* c) {
        // k % 2 picks the column and k < 2 the row, so 0 to 3 go top left, top right, bottom left,
        // bottom right. The squares are 20 wide with 6 between them.
        for (int k = 0; k < 4; ++k) Painter::RoundRect(c, (k % 2 ? 3 : -23), (k < 2 ? -23 : 3), 20, 20, 4);
    });
}

void BiggerHerdIcon(cairo_t* cr, const Painter& p) {
    InnerDisc(p, Green);
    // Two heads of the herd, and a plus.
    HeadGlyph(cr, p, 11, -4, 15);
    HeadGlyph(cr, p, -10, 6, 17);
    PlusGlyph(p, 19, 19, 9);
}

// The berserker: a roaring head under two angry brows.
void BerserkerGlyph(cairo_t* cr, const Painter& p) {
    // DrawIcon's table has no entry for this glyph; the power-up buttons call it directly.
    InnerDisc(p, Red);
    HeadGlyph(cr, p, 0, 2, 22);
    const Painter ink = Pen(cr, 0);
    ink.Line({{-16, -12}, {-4, -6}}, Ink, 4);
    ink.Line({{14, -14}, {4, -7}}, Ink, 4);
    // The open mouth is wide enough to hide the stitched one that HeadGlyph drew: the stitch runs
    // from about -10 to 8 at y = 12, and the ellipse covers -12 to 8.
    ink.Solid([](cairo_t* c) { Painter::Ellipse(c, -2, 12, 10, 6); }, Ink);
}

void DrawIcon(cairo_t* cr, const std::string& name) {
    using Icon = void (*)(cairo_t*, const Painter&);
    // Maps a button's name to its drawing function, and is built once, on the first call. A new
    // round button needs an entry here and one in ButtonColour, under the same spelling.
    static const std::map<std::string, Icon> icons = {
        {"Play", PlayIcon},
        {"Resume", ResumeIcon},
        {"Pause", PauseIcon},
        {"Restart", RestartIcon},
        {"MainMenu", MainMenuIcon},
        {"SoundOn", SoundOnIcon},
        {"SoundOff", SoundOffIcon},
        {"Language", LanguageIcon},
        {"Back", BackIcon},
        {"Next", NextIcon},
        {"Previous", PreviousIcon},
        {"Go", GoIcon},
        {"Skin", SkinIcon},
        {"FreeCoins", FreeCoinsIcon},
        {"Video", VideoIcon},
        {"UnlockAll", UnlockAllIcon},
        {"Close", CloseIcon},
        {"No", NoIcon},
        {"Yes", YesIcon},
        {"MoreGames", MoreGamesIcon},
        {"BiggerHerd", BiggerHerdIcon},
    };
    const auto it = icons.find(name);
    // An unknown name draws nothing and reports nothing, so a misspelt one shows up as a button
    // with a blank face.
    if (it == icons.end()) return;
    Painter p = Pen(cr, 3);
    it->second(cr, p);
}

Rgb ButtonColour(const std::string& name) {
    static const std::map<std::string, Rgb> colours = {
        {"Play", Green},      {"Pause", Blue},       {"Resume", Green},     {"Restart", Orange},
        {"MainMenu", Blue},   {"SoundOn", Blue},     {"SoundOff", Greyish}, {"Language", Teal},
        {"Back", Orange},     {"Next", Green},       {"Previous", Green},   {"Skin", Purple},
        {"Go", Green},        {"FreeCoins", Orange}, {"Video", Red},        {"UnlockAll", Purple},
        {"Close", Red},       {"Yes", Green},        {"No", Red},           {"MoreGames", Blue},
        {"BiggerHerd", Green}};
    const auto it = colours.find(name);
    // Names without an entry fall back to Blue.
    return it == colours.end() ? Blue : it->second;
}

// A glossy round button; pressed buttons sit lower and darker.
void RoundButton(cairo_t* cr, Rgb colour, bool pressed, const std::function<void()>& icon) {
    Painter p = Pen(cr, 4);
    const double r = 52;
    // A pressed face moves down 4 while its base stays in place. The base is centred 6 lower than
    // the raised face, so 6 of it shows below the face at rest and 2 when pressed.
    const double drop = pressed ? 4 : 0;
    p.Solid([&](cairo_t* c) { Painter::Circle(c, 0, 6, r); }, Ink);  // base the button stands on
    const Tone face = pressed ? Darken(ToneOf(colour), 0.2) : ToneOf(colour);
    p.Fill([&](cairo_t* c) { Painter::Circle(c, 0, drop, r); }, face, 7, 3);
    // The gloss follows the face down and is half as strong when pressed.
    p.Solid([&](cairo_t* c) { Painter::Ellipse(c, -4, drop - r * 0.45, r * 0.62, r * 0.3); }, White,
            pressed ? 0.15 : 0.3);
    cairo_save(cr);
    // The icon is drawn around (0, 0) and knows nothing of the pressed state; this shift makes it
    // sink with the face.
    cairo_translate(cr, 0, drop);
    icon();
    cairo_restore(cr);
}

void WideButton(cairo_t* cr, Rgb colour, bool pressed) {
    Painter p = Pen(cr, 4);
    // The same press effect as RoundButton, with the base 6 lower and the face dropping 4. The
    // base ends at y = 50, inside the 56 that the frames allow below the centre.
    const double w = 280, h = 88, drop = pressed ? 4 : 0;
    p.Solid([&](cairo_t* c) { Painter::RoundRect(c, -w / 2, -h / 2 + 6, w, h, 26); }, Ink);
    const Tone face = pressed ? Darken(ToneOf(colour), 0.2) : ToneOf(colour);
    p.Fill([&](cairo_t* c) { Painter::RoundRect(c, -w / 2, -h / 2 + drop, w, h, 26); }, face, 8, 3);
    p.Solid([&](cairo_t* c) { Painter::RoundRect(c, -w / 2 + 16, -h / 2 + 8 + drop, w - 32, h * 0.3, 12); },
            White, pressed ? 0.15 : 0.3);
}

void Panel(cairo_t* cr, double w, double h) {
    Painter p = Pen(cr, 4);
    // A wooden frame around parchment, with rivets at the corners.
    p.Fill([&](cairo_t* c) { Painter::RoundRect(c, -w / 2, -h / 2, w, h, 28); }, ToneOf(WoodC), 8, 3);
    // The grain lines run the full width and slope by 3, so the clip keeps them from sticking out
    // at the rounded corners.
    cairo_save(cr);
    cairo_new_path(cr);
    Painter::RoundRect(cr, -w / 2, -h / 2, w, h, 28);
    cairo_clip(cr);
    Painter f = Pen(cr, 0);
    // Lines go over the whole board, one for each 22 units of height. The parchment painted next
    // covers them except on the rim, so there is no need to work out where the frame is.
    for (double y = -h / 2 + 14; y < h / 2; y += 22)
        f.Line({{-w / 2, y}, {w / 2, y + 3}}, Mix(WoodC, Ink, 0.3), 1.5, 0.6);
    cairo_restore(cr);
    // Inset by 22 on each side, which is the visible width of the wooden frame.
    p.Fill([&](cairo_t* c) { Painter::RoundRect(c, -w / 2 + 22, -h / 2 + 22, w - 44, h - 44, 16); },
           ToneOf(Parchment, 0.15, 0.2), 6, 0);
    for (int k = 0; k < 4; ++k) {
        // k % 2 chooses left or right and k < 2 top or bottom. Each rivet is 12 in from both
        // edges, about the middle of the 22-wide frame.
        const double x = (k % 2 ? 1 : -1) * (w / 2 - 12), y = (k < 2 ? -1 : 1) * (h / 2 - 12);
        p.Fill([&](cairo_t* c) { Painter::Circle(c, x, y, 6); }, ToneOf(Hex(0xc8cfd8)), 2, 1);
    }
}

void Banner(cairo_t* cr, double w, double h) {
    Painter p = Pen(cr, 4);
    // Both ribbon ends come from one shape, as side turns x negative for the left one. They go
    // first, because the body reaches 0.4 w and hides their inner edges at 0.36 w; for a width of
    // 560 that is an overlap of 22.4.
    for (int side = -1; side <= 1; side += 2) {
        p.Fill(
            [&](cairo_t* c) {
                Painter::Polygon(c, {{side * w * 0.36, -h * 0.2},
                                     {side * w * 0.5, -h * 0.2},
                                     {side * w * 0.44, h * 0.12},
                                     {side * w * 0.5, h * 0.42},
                                     {side * w * 0.36, h * 0.42}});
            },
            Darken(ToneOf(Red), 0.25), 5, 2);
    }
    p.Fill(
        [&](cairo_t* c) {
            cairo_new_sub_path(c);
            cairo_move_to(c, -w * 0.4, -h * 0.42);
            // The control points lie 0.1 h above the ends, so the edge bows up by about 0.075 h.
            // The lower edge does the same, which keeps the band 0.7 h high all along.
            cairo_curve_to(c, -w * 0.15, -h * 0.52, w * 0.15, -h * 0.52, w * 0.4, -h * 0.42);
            cairo_line_to(c, w * 0.4, h * 0.28);
            cairo_curve_to(c, w * 0.15, h * 0.18, -w * 0.15, h * 0.18, -w * 0.4, h * 0.28);
            cairo_close_path(c);
        },
        ToneOf(Red), 8, 3);
}

void Logo(cairo_t* cr) {
    Painter p = Pen(cr, 5);
    constexpr double Size = 118;
    // A swell of sea under the title.
    p.Fill(
        [](cairo_t* c) {
            cairo_new_sub_path(c);
            cairo_move_to(c, -400, 70);
            // Sixteen waves of 50 units each cover the 800 from -400 to 400. Each crest rises to y
            // = 55, as the curve only goes three quarters of the way to its control points.
            for (int k = 0; k < 16; ++k) {
                const double x = -400 + k * 50;
                cairo_curve_to(c, x + 12, 50, x + 38, 50, x + 50, 70);
            }
            cairo_line_to(c, 400, 108);
            cairo_curve_to(c, 140, 124, -140, 124, -400, 108);
            cairo_close_path(c);
        },
        ToneOf(Hex(0x2fa4d8)), 8, 3);
    const std::string word = "HOLLOWTIDE";
    // Measures with the same bold face and size that TextPath selects later, so the spacing
    // matches the shapes.
    cairo_select_font_face(cr, DisplayFont, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, Size);
    double total = 0;
    std::vector<double> adv;
    for (char ch : word) {
        const std::string s(1, ch);
        cairo_text_extents_t e;
        cairo_text_extents(cr, s.c_str(), &e);
        // Letters are measured one by one and set at 92 percent of their advance, so they stand
        // closer together than normal text. total is the sum of these reduced widths and is used
        // to centre the word.
        adv.push_back(e.x_advance * 0.92);
        total += adv.back();
    }
    // Where each letter sits: bobbing along an arch, each tilted a little.
    struct Place {
        double x, y, turn;
    };
    std::vector<Place> places;
    double x = -total / 2;
    for (std::size_t i = 0; i < word.size(); ++i) {
        const double wob = std::sin(i * 1.3) * 7;
        // Lifts the middle of the word: the cosine is 0 for letters 0 and 9, and for letter 4 it
        // is about 0.98, which raises it by 19.7. The 4.5 is the middle index of a ten-letter
        // word, so another word length needs another number. It also turns the unsigned index into
        // a double, so the difference can go below zero.
        const double arc = -20 * std::cos((i - 4.5) / 4.5 * Pi / 2);
        // The position is the middle of the letter's slot, since TextPath centres each letter on
        // the origin. The turn stays within 5 degrees either way.
        places.push_back({x + adv[i] / 2, 12 + arc + wob, Rad(std::sin(i * 2.1) * 5)});
        x += adv[i];
    }
    // Leaves a saved context open, so each use must be paired with its own cairo_restore.
    auto at = [&](std::size_t i) {
        cairo_save(cr);
        cairo_translate(cr, places[i].x, places[i].y);
        cairo_rotate(cr, places[i].turn);
    };
    // A backing behind the whole word, so nothing shows between the letters, then the letters'
    // depth: a dark extrusion below each one.
    for (std::size_t i = 0; i < word.size(); ++i) {
        at(i);
        cairo_new_path(cr);
        TextPath(cr, std::string(1, word[i]), Size);
        // Points already in the path keep their place when the transform changes, so the path now
        // holds the letter twice, the second copy 10 lower. The single 40-wide stroke then backs
        // the letter together with its depth.
        cairo_translate(cr, 0, 10);
        TextPath(cr, std::string(1, word[i]), Size);
        cairo_set_source_rgb(cr, Ink.r, Ink.g, Ink.b);
        cairo_set_line_width(cr, 40);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
        cairo_restore(cr);
    }
    for (std::size_t i = 0; i < word.size(); ++i) {
        // Letters 0 to 5 belong to the green half and 6 to 9 to the blue half. The same split is
        // repeated in the next loop.
        const bool tide = i >= 6;
        at(i);
        // Five copies, each 2 lower than the last, build a solid side that ends 10 below the
        // letter, the same distance as the second copy in the backing. This loop finishes before
        // the faces are drawn, so no letter's depth covers its neighbour's face.
        for (int step = 1; step <= 5; ++step) {
            cairo_save(cr);
            cairo_translate(cr, 0, 2.0 * step);
            Pen(cr, 0).Solid([&](cairo_t* c) { TextPath(c, std::string(1, word[i]), Size); },
                             tide ? Hex(0x1f6f9a) : Hex(0x4f7f33));
            cairo_restore(cr);
        }
        cairo_restore(cr);
    }
    for (std::size_t i = 0; i < word.size(); ++i) {
        const std::string s(1, word[i]);
        const bool tide = i >= 6;
        at(i);
        const Tone t = tide ? ToneOf(Hex(0x5ec7f2)) : ToneOf(Hex(0xa6d86e));
        // Drips hang from the graveyard half; then an outline, then the letter.
        Painter l = Pen(cr, 3);
        // Gives drips to letters 0, 2 and 4, ending at 56, 68 and 62, so neighbouring drips differ
        // in length. They are drawn before the letter, which hides their upper ends.
        if (!tide && i % 2 == 0) {
            l.Fill(
                [&](cairo_t* c) {
                    Painter::Capsule(c, {-8, 30}, 5, {-8, 56.0 + double(i % 3) * 6}, 6);
                },
                t, 2, 1);
        }
        cairo_new_path(cr);
        TextPath(cr, s, Size);
        cairo_set_source_rgb(cr, Ink.r, Ink.g, Ink.b);
        // Half of the stroke falls inside the letter and is painted over by the fill, which leaves
        // an ink edge of 5.
        cairo_set_line_width(cr, 10);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke(cr);
        // The ink edge has just been stroked by hand, so the pen's own outline is switched off for
        // the fill.
        l.Outline = 0;
        l.Fill([&](cairo_t* c) { TextPath(c, s, Size); }, t, 8, 4);
        cairo_restore(cr);
    }
    // A pirate hat with the skull on the first letter.
    cairo_save(cr);
    // Placed from the first letter's width, a little right of its middle, and drawn last so that
    // it sits on top of the letter.
    cairo_translate(cr, -total / 2 + adv[0] * 0.55, -44);
    cairo_rotate(cr, Rad(-12));
    p.Fill(
        [](cairo_t* c) {
            Painter::Smooth(
                c, {{-64, 7}, {-38, -29}, {-7, -42}, {27, -38}, {60, -16}, {62, 9}, {11, 0}, {-29, 2}});
        },
        ToneOf(Hex(0x2b2431)), 8, 3);
    p.Line({{-60, 5}, {-27, -4}, {13, -4}, {58, 5}}, GoldC, 4);
    PropArt::DrawSkullAndBones(cr, -4, -20, 12);
    cairo_restore(cr);
}

// The bubble and its tail as one outline, so the outline runs round the tail instead of across it.
void BubblePath(cairo_t* c, double w, double h) {
    // The body stands 18 above the tip, and a corner radius of 0.4 h leaves a straight side of 0.2
    // h. The tail joins the lower edge between x = -14 and 16, so w / 2 - r has to be at least 16.
    // The two sizes in use give 62 and 42.
    const double x0 = -w / 2, x1 = w / 2, y0 = -h - 18, y1 = -18, r = h * 0.4;
    cairo_new_sub_path(c);
    cairo_arc(c, x0 + r, y0 + r, r, Pi, 1.5 * Pi);
    // Each arc is joined to the end of the one before by a straight line, which forms the top and
    // right sides without separate calls. Closing the path draws the left side.
    cairo_arc(c, x1 - r, y0 + r, r, 1.5 * Pi, 2 * Pi);
    cairo_arc(c, x1 - r, y1 - r, r, 0, 0.5 * Pi);
    cairo_line_to(c, 16, y1);
    cairo_curve_to(c, 12, -10, 6, -4, 0, 0);  // down to the tip
    cairo_curve_to(c, -2, -6, -6, -12, -14, y1);
    cairo_arc(c, x0 + r, y1 - r, r, 0.5 * Pi, Pi);
    cairo_close_path(c);
}

void SpeechBubble(cairo_t* cr, double w, double h) {
    Painter p = Pen(cr, 4);
    // The tail tip is the origin; the bubble sits above it.
    p.Fill([&](cairo_t* c) { BubblePath(c, w, h); }, ToneOf(Hex(0xffffff), 0.12, 0), 6, 0);
}

void TapArrow(cairo_t* cr, double dir) {
    Painter p = Pen(cr, 5);
    Faded(cr, 0.75, [&] {
        p.Fill(
            [dir](cairo_t* c) {
                // Here dir flips y, not x. As y grows downwards, 1 puts the tip at -58, pointing
                // up, and -1 points it down.
                Painter::Polygon(c, {{0, dir * -58},
                                     {54, dir * -4},
                                     {22, dir * -4},
                                     {22, dir * 54},
                                     {-22, dir * 54},
                                     {-22, dir * -4},
                                     {-54, dir * -4}});
            },
            ToneOf(Hex(0xffffff), 0.15, 0), 8, 0);
    });
}

void Poles(cairo_t* cr) {
    Painter p = Pen(cr, 3.5);
    // A bamboo pole with a skull on top and a rope tied round it. Four more pieces reach below
    // its foot (the bottom of a 16:9 screen), so on taller screens it still runs off the bottom.
    for (int k = -4; k < 8; ++k) {
        const double y0 = -k * 60, y1 = y0 - 58;
        p.Fill([&](cairo_t* c) { Painter::RoundRect(c, -12, y1, 24, 60, 6); }, ToneOf(Hex(0xc9a64e)), 5, 2);
    }
    p.Fill([](cairo_t* c) { Painter::RoundRect(c, -16, -350, 32, 16, 6); }, ToneOf(Hex(0xd9b27a)), 3, 1.5);
    p.Fill(
        [](cairo_t* c) {
            Painter::Circle(c, 0, -505, 26);
            // The jaw reaches down to y = -470, 8 below the top of the pole, so the skull sits on
            // the pole without a gap.
            Painter::RoundRect(c, -13, -490, 26, 20, 5);
        },
        ToneOf(Hex(0xf3ead2)), 5, 2);
    p.Solid(
        [](cairo_t* c) {
            Painter::Circle(c, -9, -508, 7);
            Painter::Circle(c, 9, -508, 7);
        },
        Ink);
}

// A flag's drawing area: (X0, Y0) its top-left, W x H its size; shapes are given in fractions of it.
struct FlagCanvas {
    cairo_t* Cr;
    double X0, Y0, W, H;
    void Rect(double x, double y, double rw, double rh, Rgb c) const {
        cairo_set_source_rgb(Cr, c.r, c.g, c.b);
        cairo_rectangle(Cr, X0 + x * W, Y0 + y * H, rw * W, rh * H);
        cairo_fill(Cr);
    }
    void StripesH(std::initializer_list<Rgb> cs) const {
        int i = 0;
        // A double, so that i++ / n isn't an integer division, which would put all the stripes at
        // 0.
        const double n = cs.size();
        // Each stripe is 0.01 taller than its share and the next one paints over the excess, so no
        // seam shows between them. Three stripes start at 0, 0.333 and 0.667. The last one runs
        // slightly past the edge, where Flag's clip cuts it off.
        for (Rgb c : cs) Rect(0, i++ / n, 1, 1 / n + 0.01, c);
    }
    void StripesV(std::initializer_list<Rgb> cs) const {
        int i = 0;
        const double n = cs.size();
        for (Rgb c : cs) Rect(i++ / n, 0, 1 / n + 0.01, 1, c);
    }
    // The end points are fractions, but width is in drawing units, so callers work it out from the
    // flag's height.
    void Line(double ax, double ay, double bx, double by, Rgb c, double width) const {
        cairo_set_source_rgb(Cr, c.r, c.g, c.b);
        cairo_set_line_width(Cr, width);
        cairo_move_to(Cr, X0 + ax * W, Y0 + ay * H);
        cairo_line_to(Cr, X0 + bx * W, Y0 + by * H);
        cairo_stroke(Cr);
    }
};

// union flag
void UnionFlag(const FlagCanvas& f) {
    const double h = f.H;
    const Rgb red = Hex(0xd52b1e);
    const Rgb white = Hex(0xffffff);
    f.Rect(0, 0, 1, 1, Hex(0x1c3d8c));
    // Layers go from back to front: white diagonals, red diagonals, the white cross, then the red
    // cross. The upright cross therefore breaks the diagonals in the middle.
    f.Line(0, 0, 1, 1, white, h * 0.2);
    f.Line(1, 0, 0, 1, white, h * 0.2);
    f.Line(0, 0, 1, 1, red, h * 0.07);
    f.Line(1, 0, 0, 1, red, h * 0.07);
    f.Rect(0, 0.36, 1, 0.28, white);
    f.Rect(0.42, 0, 0.16, 1, white);
    f.Rect(0, 0.41, 1, 0.18, red);
    // The white edge is 0.035 of the width here and 0.05 of the height on the other bar. At the
    // 132 by 92 used for the buttons both come to about 4.6, so the edges look equal; other
    // proportions need other fractions.
    f.Rect(0.455, 0, 0.09, 1, red);
}

void RussianFlag(const FlagCanvas& f) {
    const Rgb red = Hex(0xd52b1e);
    const Rgb white = Hex(0xffffff);
    f.StripesH({white, Hex(0x1c57a5), red});
}

void SpanishFlag(const FlagCanvas& f) {
    f.Rect(0, 0, 1, 0.25, Hex(0xc60b1e));
    f.Rect(0, 0.25, 1, 0.5, Hex(0xffc400));
    f.Rect(0, 0.75, 1, 0.25, Hex(0xc60b1e));
    f.Rect(0.24, 0.36, 0.1, 0.28, Hex(0xad1519));
}

void FrenchFlag(const FlagCanvas& f) {
    const Rgb white = Hex(0xffffff);
    f.StripesV({Hex(0x0055a4), white, Hex(0xef4135)});
}

void GermanFlag(const FlagCanvas& f) {
    f.StripesH({Hex(0x1a1a1a), Hex(0xdd0000), Hex(0xffce00)});
}

void DutchFlag(const FlagCanvas& f) {
    const Rgb white = Hex(0xffffff);
    f.StripesH({Hex(0xae1c28), white, Hex(0x21468b)});
}

void ItalianFlag(const FlagCanvas& f) {
    const Rgb white = Hex(0xffffff);
    f.StripesV({Hex(0x009246), white, Hex(0xce2b37)});
}

void ChineseFlag(const FlagCanvas& f) {
    cairo_t* cr = f.Cr;
    const double x0 = f.X0;
    const double y0 = f.Y0;
    const double w = f.W;
    const double h = f.H;
    f.Rect(0, 0, 1, 1, Hex(0xde2910));
    Painter s = Pen(cr, 0);
    s.Solid(
        [&](cairo_t* c) {
            // Positions use both width and height, but radii use the height alone, so the star
            // isn't stretched by the flag's proportions.
            Painter::Star(c, x0 + 0.18 * w, y0 + 0.3 * h, 0.15 * h * 1.3, 0.06 * h * 1.3, 5, 0);
        },
        Hex(0xffde00));
    // Centres of the four small stars, curving round the right side of the large one. Each is
    // turned 20 degrees more than the last.
    const double sx[] = {0.34, 0.41, 0.41, 0.34}, sy[] = {0.1, 0.22, 0.4, 0.52};
    for (int k = 0; k < 4; ++k) {
        s.Solid(
            [&](cairo_t* c) {
                Painter::Star(c, x0 + sx[k] * w, y0 + sy[k] * h, 0.055 * h, 0.022 * h, 5, k * 20.0);
            },
            Hex(0xffde00));
    }
}

void PortugueseFlag(const FlagCanvas& f) {
    cairo_t* cr = f.Cr;
    const double x0 = f.X0;
    const double w = f.W;
    const double h = f.H;
    const Rgb white = Hex(0xffffff);
    const Rgb yellow = Hex(0xf7c62f);
    f.Rect(0, 0, 0.4, 1, Hex(0x006600));
    f.Rect(0.4, 0, 0.6, 1, Hex(0xff0000));
    Painter s = Pen(cr, 0);
    // The emblem's heights are measured from y = 0 and not from Y0, so it is in the middle only
    // because Flag centres the canvas on the origin. Its x sits on the seam between the two
    // colours.
    s.Solid([&](cairo_t* c) { Painter::Circle(c, x0 + 0.4 * w, 0, 0.24 * h); }, yellow);
    s.Solid(
        [&](cairo_t* c) {
            Painter::RoundRect(c, x0 + 0.4 * w - 0.11 * h, -0.14 * h, 0.22 * h, 0.28 * h, 0.06 * h);
        },
        Hex(0xff0000));
    s.Solid(
        [&](cairo_t* c) {
            Painter::RoundRect(c, x0 + 0.4 * w - 0.07 * h, -0.1 * h, 0.14 * h, 0.2 * h, 0.04 * h);
        },
        white);
}

void KoreanFlag(const FlagCanvas& f) {
    cairo_t* cr = f.Cr;
    const double h = f.H;
    const Rgb white = Hex(0xffffff);
    f.Rect(0, 0, 1, 1, white);
    const double r = 0.25 * h;
    // Everything below is drawn round (0, 0), so this flag also relies on the canvas being centred
    // on the origin.
    cairo_save(cr);
    cairo_rotate(cr, Rad(33));
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, r, Pi, 2 * Pi);
    cairo_set_source_rgb(cr, 0.8, 0.12, 0.2);
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_arc(cr, 0, 0, r, 0, Pi);
    cairo_set_source_rgb(cr, 0.0, 0.2, 0.55);
    cairo_fill(cr);
    cairo_new_path(cr);
    // The two small discs must follow the half discs. Each has half the radius and covers part of
    // the other colour, which turns the straight dividing line into an S curve.
    cairo_arc(cr, -r / 2, 0, r / 2, 0, 2 * Pi);
    cairo_set_source_rgb(cr, 0.8, 0.12, 0.2);
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_arc(cr, r / 2, 0, r / 2, 0, 2 * Pi);
    cairo_set_source_rgb(cr, 0.0, 0.2, 0.55);
    cairo_fill(cr);
    cairo_restore(cr);
    // The four trigrams, simplified to three bars each.
    const double ang[] = {-33, 33, 147, 213};
    for (double a : ang) {
        cairo_save(cr);
        cairo_rotate(cr, Rad(a));
        for (int k = 0; k < 3; ++k) {
            // Bars start at 0.36, 0.43 and 0.5 of the height from the centre, beyond the disc's
            // radius of 0.25. Turning the context first lets one set of rectangles serve all four
            // corners.
            cairo_rectangle(cr, 0.36 * h + k * 0.07 * h, -0.12 * h, 0.045 * h, 0.24 * h);
        }
        cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
        cairo_fill(cr);
        cairo_restore(cr);
    }
}

// One flag inside a rounded button frame; (0,0) is the centre, w x h the flag.
void Flag(cairo_t* cr, int language, double w, double h) {
    Painter p = Pen(cr, 4);
    const double x0 = -w / 2, y0 = -h / 2;
    // The base reaches 8 below the flag. With a height of 92 it ends at y = 54, or 57 when the
    // pressed frame shifts it by 3, and the frame allows 60.
    p.Solid([&](cairo_t* c) { Painter::RoundRect(c, x0 - 2, y0 + 4, w + 4, h + 4, 12); }, Ink);
    cairo_save(cr);
    cairo_new_path(cr);
    Painter::RoundRect(cr, x0, y0, w, h, 10);
    // Rounds the corners of whatever design is drawn, and hides stripes and diagonals that run
    // past the edge.
    cairo_clip(cr);
    using Design = void (*)(const FlagCanvas&);
    // The position in this table is the language number, and AddFlagSheet names the frames with
    // Languages under the same number. Both lists must keep the same order.
    static constexpr Design Designs[] = {UnionFlag, RussianFlag, SpanishFlag, FrenchFlag,     GermanFlag,
                                         DutchFlag, ItalianFlag, ChineseFlag, PortugueseFlag, KoreanFlag};
    // A number outside 0 to 9 skips the design, but the base, gloss and frame are still drawn.
    if (language >= 0 && language < 10) Designs[language]({cr, x0, y0, w, h});
    // Gloss.
    cairo_set_source_rgba(cr, 1, 1, 1, 0.22);
    Painter::RoundRect(cr, x0 + 6, y0 + 4, w - 12, h * 0.32, 8);
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_new_path(cr);
    // The border is drawn after the clip is gone; inside it, the outer half of the 5-wide stroke
    // would be cut away.
    Painter::RoundRect(cr, x0, y0, w, h, 10);
    cairo_set_source_rgb(cr, Ink.r, Ink.g, Ink.b);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
}

// Digits share one cell width so counters never jitter as they change.
void Digit(cairo_t* cr, const std::string& glyph, bool gold, double size) {
    // The outline goes first and the fill covers its inner half. At size 54 the stroke is 10.8
    // wide, so 5.4 shows round the glyph, and the cell must have room for that.
    cairo_new_path(cr);
    TextPath(cr, glyph, size);
    cairo_set_source_rgb(cr, Ink.r, Ink.g, Ink.b);
    cairo_set_line_width(cr, size * 0.2);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    Painter p = Pen(cr, 0);
    const Tone t = gold ? ToneOf(GoldC, 0.35, 0.45) : Tone{White, Hex(0xc9d2dc), White};
    p.Fill([&](cairo_t* c) { TextPath(c, glyph, size); }, t, size * 0.08, 0);
}

void HintArrow(cairo_t* cr, double x, double y) {
    Painter p = Pen(cr, 3.5);
    p.Fill(
        [&](cairo_t* c) {
            // Spans 24 to the left and 26 to the right of x, so x and y mark the arrow's middle.
            Painter::Polygon(c, {{x - 24, y - 9},
                                 {x + 4, y - 9},
                                 {x + 4, y - 20},
                                 {x + 26, y},
                                 {x + 4, y + 20},
                                 {x + 4, y + 9},
                                 {x - 24, y + 9}});
        },
        ToneOf(GoldC), 5, 2);
}

void Hint1Picture(cairo_t* cr, const Painter&, double baseY) {
    cairo_save(cr);
    // The two figures share one ground line: baseY is 70, so both stand at y = 92, within the 125
    // the frame has below its centre.
    cairo_translate(cr, -100, baseY + 22);
    cairo_scale(cr, 1.35, 1.35);
    CharacterArt::DrawPiratePortrait(cr, 1, false);
    cairo_restore(cr);
    HintArrow(cr, 0, 0);
    cairo_save(cr);
    cairo_translate(cr, 100, baseY + 22);
    cairo_scale(cr, 1.35, 1.35);
    CharacterArt::DrawZombiePortrait(cr, 7, 1);
    cairo_restore(cr);
}

void Hint2Picture(cairo_t* cr, const Painter&, double baseY) {
    cairo_save(cr);
    cairo_translate(cr, -100, baseY - 10);
    PropArt::DrawCrate(cr, 84, true);
    cairo_restore(cr);
    HintArrow(cr, 0, 0);
    for (int k = 0; k < 3; ++k) {
        cairo_save(cr);
        // Coins at x = 80, 106 and 132, the middle one 24 lower, which makes a loose zigzag.
        cairo_translate(cr, 80 + k * 26, -10 + (k % 2) * 24);
        PropArt::DrawCoin(cr, 22, 0);
        cairo_restore(cr);
    }
}

void Hint3Picture(cairo_t* cr, const Painter&, double) {
    cairo_save(cr);
    cairo_translate(cr, -110, 40);
    cairo_scale(cr, 1.5, 1.5);
    AnimalArt::DrawChicken(cr, 0, AnimalArt::IDLE);
    cairo_restore(cr);
    HintArrow(cr, 0, 0);
    cairo_save(cr);
    cairo_translate(cr, 100, 0);
    cairo_rotate(cr, Rad(8));
    PropArt::DrawPowerUpIcon(cr, 2, 0);
    cairo_restore(cr);
    {
        cairo_save(cr);
        cairo_translate(cr, 100, 0);
        cairo_rotate(cr, Rad(8));
        Painter c = Pen(cr, 3);
        c.Fill([](cairo_t* cc) { Painter::RoundRect(cc, -42, -58, 84, 116, 10); }, ToneOf(Hex(0x6a4aa8)), 5,
               2);
        c.Flat([](cairo_t* cc) { Painter::Circle(cc, 0, 0, 18); }, White);
        c.Solid([](cairo_t* cc) { TextPath(cc, "?", 30); }, Hex(0x6a4aa8));
        cairo_restore(cr);
    }
}

void Hint4Picture(cairo_t* cr, const Painter& p, double) {
    cairo_save(cr);
    cairo_translate(cr, -100, 0);
    PropArt::DrawCoin(cr, 36, 0);
    cairo_restore(cr);
    HintArrow(cr, 0, 0);
    cairo_save(cr);
    cairo_translate(cr, 100, 0);
    // The pale star is drawn first and shows round the card as a glow; its points reach 80 from
    // the centre, while the card is only 42 by 58 to each side.
    p.Solid([](cairo_t* c) { Painter::Star(c, 0, 0, 80, 56, 12, 0); }, Hex(0xfff3a0), 0.7);
    p.Fill([](cairo_t* c) { Painter::RoundRect(c, -42, -58, 84, 116, 10); }, ToneOf(Hex(0xfff6de)), 5, 2);
    // The card has the colour that AddRoundButtons gives to power-up 1, whose icon follows.
    // Hint5Picture does the same with power-up 0 and green, so the icon and colour should change
    // together.
    p.Fill([](cairo_t* c) { Painter::RoundRect(c, -35, -51, 70, 102, 7); }, ToneOf(Hex(0x2f86e0)), 5, 2);
    PropArt::DrawPowerUpIcon(cr, 1, 56);
    cairo_restore(cr);
}

void Hint5Picture(cairo_t* cr, const Painter&, double) {
    Painter big = Pen(cr, 4);
    cairo_save(cr);
    cairo_translate(cr, -90, 0);
    cairo_scale(cr, 1.6, 1.6);
    DrawIcon(cr, "Video");
    cairo_restore(cr);
    HintArrow(cr, 10, 0);
    cairo_save(cr);
    cairo_translate(cr, 110, 0);
    big.Fill([](cairo_t* c) { Painter::RoundRect(c, -42, -58, 84, 116, 10); }, ToneOf(Hex(0xfff6de)), 5, 2);
    big.Fill([](cairo_t* c) { Painter::RoundRect(c, -35, -51, 70, 102, 7); }, ToneOf(Hex(0x3fb34f)), 5, 2);
    PropArt::DrawPowerUpIcon(cr, 0, 56);
    cairo_restore(cr);
}

void Hint6Picture(cairo_t* cr, const Painter& p, double baseY) {
    cairo_save(cr);
    cairo_translate(cr, -110, 30);
    // The stack is painted from the bottom up, each ellipse 10 higher, so that upper coins cover
    // the backs of lower ones.
    for (int k = 0; k < 4; ++k) {
        Painter s = Pen(cr, 2.5);
        s.Fill([&](cairo_t* c) { Painter::Ellipse(c, 0, -k * 10.0, 30, 9); }, ToneOf(Hex(0xe2a92e)), 2, 1);
    }
    // Added to the move above, so the upright coin is centred at y = -22 in the picture, above the
    // stack.
    cairo_translate(cr, 0, -52);
    PropArt::DrawCoin(cr, 26, 0);
    cairo_restore(cr);
    HintArrow(cr, -20, 0);
    cairo_save(cr);
    cairo_translate(cr, 64, baseY + 22);
    cairo_scale(cr, 1.3, 1.3);
    CharacterArt::DrawZombiePortrait(cr, 1, SkinFolderNumber(6));
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, 140, 20);
    IconPadlock(p, true, 0.9);
    cairo_restore(cr);
}

void Hint(cairo_t* cr, int which) {
    // Pictures read left to right: cause, arrow, reward.
    using Picture = void (*)(cairo_t*, const Painter&, double);
    static constexpr Picture Pictures[] = {Hint1Picture, Hint2Picture, Hint3Picture,
                                           Hint4Picture, Hint5Picture, Hint6Picture};
    // Hints are numbered from 1, so the table is read at which - 1. Other numbers leave the frame
    // empty.
    if (which < 1 || which > 6) return;
    Painter p = Pen(cr, 3);
    const double baseY = 70;
    Pictures[which - 1](cr, p, baseY);
}

}  // namespace

namespace {

// Round icon buttons, labelled wide buttons and the power-up buttons.
void AddRoundButtons(SpriteSheet& sheet) {
    for (const char* n : InterfaceArt::RoundButtons) {
        const std::string name = n;
        const Rgb colour = ButtonColour(name);
        for (int pressed = 0; pressed <= 1; ++pressed) {
            // Gives pairs such as "ButtonPlay" and "ButtonPlayPressed", with the same size and
            // origin so that one can replace the other without a jump. The lambda takes copies, so
            // it doesn't depend on the loop's variables.
            sheet.AddFrame("Button" + name + (pressed ? "Pressed" : ""), 120, 124, 60, 62,
                           [name, colour, pressed](cairo_t* cr) {
                               RoundButton(cr, colour, pressed, [&] { DrawIcon(cr, name); });
                           });
        }
    }
    const std::pair<const char*, Rgb> wide[] = {
        {"Green", Green}, {"Orange", Orange}, {"Blue", Blue}, {"Red", Red}, {"Purple", Purple}};
    for (const auto& [n, colour] : wide) {
        // A plain copy for the lambdas to capture, because capturing a structured binding isn't
        // allowed before C++20.
        const Rgb c = colour;
        sheet.AddFrame(std::string("ButtonWide") + n, 300, 112, 150, 56,
                       [c](cairo_t* cr) { WideButton(cr, c, false); });
        sheet.AddFrame(std::string("ButtonWide") + n + "Pressed", 300, 112, 150, 56,
                       [c](cairo_t* cr) { WideButton(cr, c, true); });
    }
    // Power-up buttons of the play screen, in power-up order, and a spent one.
    static constexpr Rgb PowerColour[4] = {Green, Blue, Orange, Red};
    for (int k = 0; k < 4; ++k) {
        sheet.AddFrame(std::string("PowerUpButton") + PropArt::PowerUpNames[k], 120, 124, 60, 62,
                       [k](cairo_t* cr) {
                           // The horde and berserker pictures blur at phone size; they get glyphs like the
                           // rest.
                           RoundButton(cr, PowerColour[k], false, [&] {
                               if (k == 0)
                                   BiggerHerdIcon(cr, Pen(cr, 3));
                               else if (k == 3)
                                   BerserkerGlyph(cr, Pen(cr, 3));
                               else
                                   PropArt::DrawPowerUpIcon(cr, k, 60);
                           });
                       });
    }
    // The spent button uses the pressed look and an empty icon function, as RoundButton calls its
    // icon without checking for one.
    sheet.AddFrame("PowerUpButtonEmpty", 120, 124, 60, 62,
                   [](cairo_t* cr) { RoundButton(cr, Greyish, true, [] {}); });
}

// Locks, ticks and crosses, speech bubbles and the tap arrows.
void AddMarks(SpriteSheet& sheet) {
    sheet.AddFrame("Lock", 72, 84, 36, 42, [](cairo_t* cr) {
        Painter p = Pen(cr, 3);
        cairo_translate(cr, 0, 3);
        IconPadlock(p, false, 1.1);
    });
    sheet.AddFrame("Unlocked", 84, 84, 42, 42, [](cairo_t* cr) {
        Painter p = Pen(cr, 3);
        // The open shackle sticks out to x = 30 while the body ends at 22, so the drawing's middle
        // is about 4 too far right and 3 too high. This shift centres it again; the closed lock
        // needs none sideways.
        cairo_translate(cr, -5, 2);
        IconPadlock(p, true, 1.1);
    });
    sheet.AddFrame("Check", 80, 80, 40, 40, [](cairo_t* cr) {
        Painter p = Pen(cr, 4);
        p.Fill([](cairo_t* c) { Painter::Circle(c, 0, 0, 32); }, ToneOf(Green), 5, 2);
        IconCheck(p);
    });
    sheet.AddFrame("CheckMark", 80, 76, 40, 38, [](cairo_t* cr) {
        Painter p = Pen(cr, 4);
        cairo_scale(cr, 1.2, 1.2);
        IconCheck(p, Hex(0x7be07b));
    });
    sheet.AddFrame("CrossMark", 64, 64, 32, 32, [](cairo_t* cr) {
        Painter p = Pen(cr, 4);
        IconCross(p, Hex(0xff6b6b));
    });
    // The origin is the tip of the tail, close to the frame's lower edge: the body needs 138 above
    // it, while below there is only the outline to hold.
    sheet.AddFrame("SpeechBubble", 232, 150, 116, 6, [](cairo_t* cr) { SpeechBubble(cr, 220, 120); });
    sheet.AddFrame("SpeechBubbleSmall", 160, 110, 80, 6, [](cairo_t* cr) { SpeechBubble(cr, 148, 80); });
    sheet.AddFrame("TapArrowUp", 132, 132, 66, 66, [](cairo_t* cr) { TapArrow(cr, 1); });
    sheet.AddFrame("TapArrowDown", 132, 132, 66, 66, [](cairo_t* cr) { TapArrow(cr, -1); });
}

// Small icons beside counters and texts.
void AddSmallIcons(SpriteSheet& sheet) {
    sheet.AddFrame("IconZombie", 72, 72, 36, 36, [](cairo_t* cr) { PropArt::DrawZombieHead(cr, 28); });
    sheet.AddFrame("IconCoin", 68, 68, 34, 34, [](cairo_t* cr) { PropArt::DrawCoin(cr, 28, 0); });
    sheet.AddFrame("IconSkull", 68, 68, 34, 34, [](cairo_t* cr) {
        Painter p = Pen(cr, 3);
        p.Fill(
            [](cairo_t* c) {
                Painter::Circle(c, 0, -4, 24);
                Painter::RoundRect(c, -12, 10, 24, 16, 4);
            },
            ToneOf(Hex(0xf3ead2)), 4, 2);
        p.Solid(
            [](cairo_t* c) {
                Painter::Circle(c, -9, -6, 6.5);
                Painter::Circle(c, 9, -6, 6.5);
            },
            Ink);
    });
    sheet.AddFrame("IconTrophy", 72, 76, 36, 38, [](cairo_t* cr) {
        Painter p = Pen(cr, 3);
        p.Fill(
            [](cairo_t* c) {
                cairo_new_sub_path(c);
                cairo_move_to(c, -22, -28);
                cairo_line_to(c, 22, -28);
                cairo_curve_to(c, 22, 0, 10, 8, 0, 8);
                cairo_curve_to(c, -10, 8, -22, 0, -22, -28);
                cairo_close_path(c);
                Painter::RoundRect(c, -5, 6, 10, 14, 2);
                Painter::RoundRect(c, -16, 18, 32, 10, 3);
            },
            ToneOf(GoldC), 5, 2);
    });
    sheet.AddFrame("IconClock", 68, 68, 34, 34, [](cairo_t* cr) {
        Painter p = Pen(cr, 3);
        p.Fill([](cairo_t* c) { Painter::Circle(c, 0, 0, 26); }, ToneOf(Hex(0xffffff), 0.15, 0), 4, 0);
        p.Line({{0, 0}, {0, -16}}, Ink, 4);
        // The short hand points about 119 degrees clockwise from the top, so the clock shows four.
        p.Line({{0, 0}, {11, 6}}, Ink, 4);
    });
}

// The skin shop's previews, buttons and price tag; the counters' box and the dimmer.
void AddSkinFrames(SpriteSheet& sheet) {
    for (int skin = 0; skin < SkinCount; ++skin) {
        // The frame's name carries the shop's skin index, while the portrait is chosen by folder
        // number; SkinFolderNumber translates between them.
        const int folder = SkinFolderNumber(skin);
        sheet.AddFrame("SkinPreview" + std::to_string(skin), CharacterArt::FrameW, CharacterArt::FrameH,
                       CharacterArt::FootX, CharacterArt::FootY,
                       [folder](cairo_t* cr) { CharacterArt::DrawZombiePortrait(cr, 1, folder); });
    }
    sheet.AddFrame("SkinButton", 176, 196, 88, 98, [](cairo_t* cr) {
        Painter p = Pen(cr, 4);
        p.Fill([](cairo_t* c) { Painter::RoundRect(c, -82, -92, 164, 184, 20); },
               ToneOf(Parchment, 0.15, 0.2), 6, 2);
    });
    sheet.AddFrame("SkinButtonSelected", 176, 196, 88, 98, [](cairo_t* cr) {
        Painter p = Pen(cr, 4);
        // The outer shape and frame equal those of the normal button, so selecting one doesn't
        // move it. The smaller parchment on top leaves a gold rim 12 wide.
        p.Fill([](cairo_t* c) { Painter::RoundRect(c, -82, -92, 164, 184, 20); }, ToneOf(GoldC), 6, 2);
        p.Fill([](cairo_t* c) { Painter::RoundRect(c, -70, -80, 140, 160, 14); },
               ToneOf(Parchment, 0.15, 0.2), 4, 0);
    });
    sheet.AddFrame("PriceTag", 132, 52, 66, 26, [](cairo_t* cr) {
        Painter p = Pen(cr, 3);
        p.Fill([](cairo_t* c) { Painter::RoundRect(c, -62, -21, 124, 42, 21); }, ToneOf(Hex(0x3a2f45)), 4, 2);
        // Puts the coin at the left end, up to about x = -27, and leaves the rest of the tag
        // empty.
        cairo_translate(cr, -42, 0);
        PropArt::DrawCoin(cr, 15, 0);
    });
    sheet.AddFrame("CounterBox", 232, 76, 116, 38, [](cairo_t* cr) {
        Painter p = Pen(cr, 3);
        Faded(cr, 0.7, [&] {
            p.Fill([](cairo_t* c) { Painter::RoundRect(c, -112, -32, 224, 64, 32); }, ToneOf(Hex(0x2a2233)),
                   0, 0);
        });
    });
    // Plain squares stretched over the screen: a see-through dim, and an opaque white one tinted
    // by its renderer for backdrops that must hide what is behind them (loading and hint screens).
    auto flat = [&sheet](const char* name, double r, double g, double b, double a) {
        sheet.AddFrame(
            name, 16, 16, 8, 8,
            [r, g, b, a](cairo_t* cr) {
                cairo_set_source_rgba(cr, r, g, b, a);
                // Fills the 16 by 16 frame from edge to edge; a margin would become a visible
                // border once the square is stretched.
                cairo_rectangle(cr, -8, -8, 16, 16);
                cairo_fill(cr);
            },
            true);
    };
    flat("Dim", 0.05, 0.04, 0.08, 0.6);
    flat("Solid", 1, 1, 1, 1);
}

}  // namespace

void InterfaceArt::AddButtonSheet(SpriteSheet& sheet) {
    AddRoundButtons(sheet);
    AddMarks(sheet);
    AddSmallIcons(sheet);
    AddSkinFrames(sheet);
}

void InterfaceArt::AddPanelSheet(SpriteSheet& sheet) {
    sheet.AddFrame("Logo", 880, 340, 440, 170, [](cairo_t* cr) { Logo(cr); });
    // The panel frames are 8 larger than the panels themselves, 4 on each side, to hold the
    // outline.
    sheet.AddFrame("PanelLarge", 848, 488, 424, 244, [](cairo_t* cr) { Panel(cr, 840, 480); });
    sheet.AddFrame("PanelMedium", 628, 408, 314, 204, [](cairo_t* cr) { Panel(cr, 620, 400); });
    sheet.AddFrame("PanelSmall", 448, 288, 224, 144, [](cairo_t* cr) { Panel(cr, 440, 280); });
    sheet.AddFrame("Banner", 580, 140, 290, 70, [](cairo_t* cr) { Banner(cr, 560, 120); });
    // The foot of the pole is the origin, with 248 below it for the extra pieces, which end at y =
    // 242, and 544 above it for the skull, whose top is at -531.
    sheet.AddFrame("Poles", 80, 792, 40, 248, [](cairo_t* cr) { Poles(cr); });
}

void InterfaceArt::AddFlagSheet(SpriteSheet& sheet) {
    // The count of 10 must agree with the tables in Flag and with Languages.
    for (int k = 0; k < 10; ++k) {
        // Tall enough for the dark base under the flag, also when pressed down.
        sheet.AddFrame(std::string("Flag") + Languages[k], 144, 120, 72, 60,
                       [k](cairo_t* cr) { Flag(cr, k, 132, 92); });
        sheet.AddFrame(std::string("Flag") + Languages[k] + "Pressed", 144, 120, 72, 60, [k](cairo_t* cr) {
            cairo_translate(cr, 0, 3);
            Flag(cr, k, 132, 92);
            cairo_set_source_rgba(cr, 0.1, 0.05, 0.2, 0.25);
            // The dark veil has the flag's own box and corner radius and is drawn after the shift,
            // so it covers the face exactly and leaves the base as it was.
            Painter::RoundRect(cr, -66, -46, 132, 92, 10);
            cairo_fill(cr);
        });
    }
}

void InterfaceArt::AddDigitSheet(SpriteSheet& sheet) {
    // Sized so the widest glyph keeps its outline inside the shared cell width.
    const double size = 54;
    const int w = 48, h = 68;
    for (int gold = 0; gold <= 1; ++gold) {
        for (int d = 0; d <= 9; ++d) {
            sheet.AddFrame(std::string(gold ? "DigitGold_" : "Digit_") + std::to_string(d), w, h, w / 2.0,
                           h / 2.0,
                           [d, gold, size](cairo_t* cr) { Digit(cr, std::to_string(d), gold, size); });
        }
    }
    sheet.AddFrame("DigitCoin", 64, h, 32, h / 2.0, [](cairo_t* cr) { PropArt::DrawCoin(cr, 24, 0); });
    sheet.AddFrame("DigitZombie", 64, h, 32, h / 2.0, [](cairo_t* cr) { PropArt::DrawZombieHead(cr, 25); });
    // The multiplication sign is a letter x at 0.7 of the digit size. It shares the height h, so
    // it lines up with the digits in a row.
    sheet.AddFrame("DigitTimes", 40, h, 20, h / 2.0,
                   [size](cairo_t* cr) { Digit(cr, "x", false, size * 0.7); });
    sheet.AddFrame("DigitPlus", w, h, w / 2.0, h / 2.0, [size](cairo_t* cr) { Digit(cr, "+", false, size); });
    sheet.AddFrame("DigitMinus", w, h, w / 2.0, h / 2.0,
                   [size](cairo_t* cr) { Digit(cr, "-", false, size); });
    sheet.AddFrame("DigitSlash", w, h, w / 2.0, h / 2.0,
                   [size](cairo_t* cr) { Digit(cr, "/", false, size); });
    // The colon is a thin glyph and gets a cell of 28 instead of 48, which avoids wide gaps on
    // both sides of it.
    sheet.AddFrame("DigitColon", 28, h, 14, h / 2.0, [size](cairo_t* cr) { Digit(cr, ":", false, size); });
}

void InterfaceArt::AddHintSheet(SpriteSheet& sheet) {
    // Starts at 1 because Hint counts from 1; the frames are named "Hint1" to "Hint6".
    for (int k = 1; k <= 6; ++k) {
        sheet.AddFrame("Hint" + std::to_string(k), 380, 250, 190, 125, [k](cairo_t* cr) { Hint(cr, k); });
    }
}

}  // namespace artgen
