#include "tools/artgen/CharacterArt.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <memory>
#include <stdexcept>

#include "tools/artgen/AnimationTable.h"
#include "tools/artgen/Painter.h"

namespace artgen {

namespace {

// Blends with a dull grey, so that different clothes lose strength together but remain
// distinguishable.
Rgb Faded(Rgb c) {
    return Mix(c, Hex(0x8d8a80), 0.3);
}

// Proportions and clothes travel together because a look may change both; whatever a look leaves
// alone keeps the default of Build or Outfit.
struct PirateLook {
    Build B;
    Outfit O;
};

// red coat, tricorn, black beard
void Pirate1Look(Build&, Outfit& o) {
    // The build parameter is unnamed because this pirate keeps the default proportions.
    o.Coat = true;
    o.CoatColour = Hex(0xcf3329);
    o.Shirt = Hex(0xf4efe2);
    o.HatKind = Hat::TRICORN;
    o.HatColour = Hex(0x2b2431);
    o.BeardKind = Beard::FULL;
    o.BeardColour = Hex(0x2e2424);
    o.Pants = Hex(0x4b3c34);
    o.Boots = true;
    o.Shoes = Hex(0x2f2420);
}

// striped shirt, red bandana, eye patch, lanky
void Pirate2Look(Build& b, Outfit& o) {
    b.Thigh = 16;
    b.Shin = 16;
    b.Torso = 29;
    b.ChestW = 23;
    b.HipW = 21;
    b.HeadR = 16;
    o.Shirt = Hex(0xf6f6f2);
    o.ShirtPattern = Pattern::STRIPES;
    o.Pattern2 = Hex(0x2d58b8);
    o.HatKind = Hat::BANDANA;
    o.HatColour = Hex(0xe0342f);
    o.EyePatch = true;
    o.Earring = true;
    o.BeardKind = Beard::STUBBLE;
    o.BeardColour = Hex(0x4a3a30);
    o.Pants = Hex(0x2b3f73);
    o.ShortPants = true;
    o.Sash = true;
    o.SashColour = Hex(0xf2c14e);
    // The sash takes the belt's place at the waist; the captain's look makes the same swap.
    o.Belt = false;
}

// green coat, bicorne, big ginger beard, musket
void Pirate3Look(Build& b, Outfit& o) {
    b.ChestW = 30;
    b.HipW = 27;
    b.Belly = 4;
    b.HeadR = 17.5;
    o.Coat = true;
    o.CoatColour = Hex(0x2f9452);
    o.Trim = Hex(0xe6b84a);
    o.Shirt = Hex(0xf1e7cf);
    o.HatKind = Hat::BICORNE;
    o.HatColour = Hex(0x2b2431);
    o.BeardKind = Beard::BIG;
    o.BeardColour = Hex(0xe0702a);
    o.Hair = Hex(0xe0702a);
    o.Pants = Hex(0x6a4b33);
    o.Boots = true;
    o.Held = Weapon::MUSKET;
}

// bald, moustached, round, peg leg
void Pirate4Look(Build& b, Outfit& o) {
    b.ChestW = 32;
    b.HipW = 30;
    b.Belly = 8;
    b.Torso = 27;
    b.HeadR = 17;
    o.Shirt = Hex(0xf5c33b);
    o.Pants = Hex(0x3d6fb6);
    o.ShortPants = true;
    o.PegLeg = true;
    o.HatKind = Hat::NONE;
    o.BeardKind = Beard::MOUSTACHE;
    o.BeardColour = Hex(0x6b3e26);
    o.Earring = true;
    o.BeltColour = Hex(0x5a3b26);
}

// the captain: purple long coat, plumed hat, grey beard
void Pirate5Look(Build& b, Outfit& o) {
    b.Thigh = 16;
    b.Shin = 15;
    b.Torso = 30;
    b.ChestW = 29;
    b.HipW = 25;
    b.HeadR = 17.5;
    o.Coat = true;
    o.LongCoat = true;
    o.CoatColour = Hex(0x6a3fa0);
    o.Trim = Hex(0xf2c14e);
    o.Shirt = Hex(0xf6f1e4);
    o.HatKind = Hat::CAPTAIN;
    o.HatColour = Hex(0x2b2431);
    o.HatTrim = Hex(0xf2c14e);
    o.BeardKind = Beard::FULL;
    o.BeardColour = Hex(0xb9b7c6);
    o.Sash = true;
    o.SashColour = Hex(0xd8343a);
    o.Belt = false;
    o.Pants = Hex(0x2f2a3d);
    o.Boots = true;
}

// orange coat, teal headscarf, goatee, blunderbuss, short
void Pirate6Look(Build& b, Outfit& o) {
    b.Thigh = 13;
    b.Shin = 12;
    b.Torso = 26;
    b.ChestW = 27;
    b.HipW = 25;
    b.HeadR = 16.5;
    o.Coat = true;
    o.CoatColour = Hex(0xf07b27);
    o.Trim = Hex(0x3b2a20);
    o.Shirt = Hex(0xf3ead7);
    o.HatKind = Hat::HEADSCARF;
    o.HatColour = Hex(0x1fa3a3);
    o.HatTrim = Hex(0xf2c14e);
    o.EyePatch = true;
    o.BeardKind = Beard::GOATEE;
    o.BeardColour = Hex(0x3a2a22);
    o.Pants = Hex(0x594235);
    o.Held = Weapon::BLUNDERBUSS;
}

// Starts from defaults, sets the shared skin tone, then lets the chosen look write over it. The
// tone goes in first so that a look could replace it.
PirateLook PirateBase(int kind) {
    using Look = void (*)(Build&, Outfit&);
    // Ordered by kind, which counts from 1: kind 3 picks Looks[2], Pirate3Look.
    static constexpr Look Looks[] = {Pirate1Look, Pirate2Look, Pirate3Look,
                                     Pirate4Look, Pirate5Look, Pirate6Look};
    // Must come before the table lookup, since kind 0 or 7 would index outside the six entries.
    if (kind < 1 || kind > 6) throw std::invalid_argument("pirate kind " + std::to_string(kind));
    PirateLook p;
    p.O.Skin = Hex(0xf0bf94);
    Looks[kind - 1](p.B, p.O);
    return p;
}

// Which pirate each zombie look used to be, and whether it kept its weapon.
struct LookOrigin {
    // Numbered like PirateBase's kinds, with 0 kept free to mean that no pirate look is applied.
    int Pirate;  // 0: a plain zombie
    // True also arms a zombie whose pirate look carries no gun; Zombie then gives it a cutlass.
    bool Armed;
};

// Some pirates return twice, once armed and once bare-handed: pirate 1 is behind looks 2 and 7,
// pirate 2 behind 3 and 8, and pirate 5 behind 9 and 5. An unknown look throws instead of falling
// back to a plain zombie.
LookOrigin OriginOf(int look) {
    switch (look) {
        case 1:
            return {0, false};
        case 2:
            return {1, true};
        case 3:
            return {2, true};
        case 4:
            return {3, true};
        case 5:
            return {5, false};
        case 6:
            return {6, true};
        case 7:
            return {1, false};
        case 8:
            return {2, false};
        case 9:
            return {5, true};
        default:
            throw std::invalid_argument("zombie look " + std::to_string(look));
    }
}

// classic: keeps the clothes it died in
void Skin1Costume(Outfit& o, bool plain) {
    // For a former pirate only the skin colour changes, so the faded clothes, hat and beard from
    // Zombie stay visible. A plain zombie has no such clothes and gets its own here.
    o.Skin = Hex(0x9db67f);
    if (plain) {
        o.Shirt = Hex(0x7b8fb0);
        o.Pants = Hex(0x5d4a3a);
        o.HatKind = Hat::TUFT;
        o.Hair = Hex(0x3d3326);
    }
}

// beach: flowered shirt, shorts, straw hat
void Skin2Costume(Outfit& o, bool) {
    o.Skin = Hex(0x79c2a4);
    // A costume is laid over whatever the pirate wore, so it has to switch off pieces that don't
    // belong as well as add its own. Fields it doesn't mention, such as an eye patch, carry over.
    o.Coat = false;
    o.Shirt = Hex(0xf2803a);
    o.ShirtPattern = Pattern::FLOWERS;
    o.Pattern2 = Hex(0xfff6e0);
    o.Pants = Hex(0x2f79c9);
    o.ShortPants = true;
    o.Boots = false;
    o.Shoes = Hex(0xf2c14e);
    o.HatKind = Hat::STRAW;
    o.HatColour = Hex(0xf0d27a);
    o.HatTrim = Hex(0xd8343a);
}

// northman: fur vest, horned helmet
void Skin3Costume(Outfit& o, bool) {
    o.Skin = Hex(0x94a9bf);
    o.Coat = false;
    o.Shirt = Hex(0x9a6a3e);
    o.ShirtPattern = Pattern::FUR;
    o.Pants = Hex(0x4b5b7d);
    o.Boots = true;
    o.Shoes = Hex(0x5a3b26);
    o.HatKind = Hat::VIKING;
    o.HatColour = Hex(0xa3adb8);
    o.HatTrim = Hex(0xd1a54a);
    o.Belt = true;
}

// jester: diamonds and a belled cap
void Skin4Costume(Outfit& o, bool) {
    o.Skin = Hex(0xb9a7cf);
    o.Coat = false;
    o.Shirt = Hex(0xf5c542);
    o.ShirtPattern = Pattern::HARLEQUIN;
    o.Pattern2 = Hex(0xd6343a);
    o.Pants = Hex(0xd6343a);
    o.ShortPants = false;
    o.Boots = false;
    o.Shoes = Hex(0x2e7d4f);
    o.HatKind = Hat::JESTER;
    o.HatColour = Hex(0xd6343a);
    o.HatTrim = Hex(0xf5c542);
    o.Sash = false;
    o.Belt = false;
}

// cheerleader: pompoms and a ponytail
void Skin5Costume(Outfit& o, bool) {
    o.Skin = Hex(0xa9cd8c);
    o.Coat = false;
    o.Shirt = Hex(0xf7f7f7);
    o.ShirtPattern = Pattern::CHEER;
    o.Pattern2 = Hex(0xff4f9a);
    o.Pants = Hex(0xff4f9a);
    o.ShortPants = true;
    o.Boots = false;
    o.Shoes = Hex(0xf7f7f7);
    o.HatKind = Hat::PONYTAIL;
    o.Hair = Hex(0xf2cf5b);
    o.HatTrim = Hex(0xff4f9a);
    o.Pompoms = true;
    o.PompomColour = Hex(0xff4f9a);
    // Holds only while the costume is applied: Zombie saves the weapon beforehand and puts it back
    // afterwards.
    o.Held = Weapon::NONE;
    o.Belt = false;
    o.Sash = false;
}

// pumpkin head with a flame, ragged purple suit
void Skin6Costume(Outfit& o, bool) {
    o.Skin = Hex(0x86a66f);
    o.Coat = true;
    o.LongCoat = true;
    o.CoatColour = Hex(0x4a3466);
    o.Trim = Hex(0xf28b1e);
    o.Shirt = Hex(0x2a2233);
    o.ShirtPattern = Pattern::PLAIN;
    o.Pants = Hex(0x2a2233);
    o.Pumpkin = true;
    o.HatKind = Hat::NONE;
    // The pirate's beard and eye patch are cleared along with the hat, because they would
    // otherwise carry over onto the pumpkin head.
    o.BeardKind = Beard::NONE;
    o.EyePatch = false;
}

// mummy: wrapped from head to toe
void Skin7Costume(Outfit& o, bool) {
    o.Skin = Hex(0xe4d8b6);
    o.Coat = false;
    o.Shirt = Hex(0xe8dfc4);
    o.ShirtPattern = Pattern::BANDAGES;
    o.Pants = Hex(0xded3b5);
    o.ShortPants = false;
    o.Boots = false;
    o.Shoes = Hex(0xcfc3a2);
    o.WrappedLimbs = true;
    o.HatKind = Hat::MUMMY;
    o.HatColour = Hex(0xece4cc);
    o.BeardKind = Beard::NONE;
    o.Belt = false;
    o.Sash = false;
}

// winter gift-bringer: red coat with fur, hat and white beard
void Skin8Costume(Outfit& o, bool) {
    o.Skin = Hex(0xa4c48d);
    o.Coat = true;
    o.LongCoat = false;
    o.CoatColour = Hex(0xd42f2f);
    o.Trim = Hex(0xf7f7f7);
    o.Shirt = Hex(0xd42f2f);
    o.ShirtPattern = Pattern::PLAIN;
    o.FurCuffs = true;
    o.Cuffs = Hex(0xf7f7f7);
    o.Pants = Hex(0xc02828);
    o.Boots = true;
    o.Shoes = Hex(0x26202a);
    o.HatKind = Hat::SANTA;
    o.HatColour = Hex(0xd42f2f);
    o.BeardKind = Beard::SANTA;
    o.Belt = true;
    o.BeltColour = Hex(0x26202a);
    o.Sash = false;
}

// The colour a pirate kind is known by (coat, stripes or scarf).
Rgb PirateColour(int kind) {
    // Indexed by kind minus 1, and kept separate from the looks because the telling colour sits in
    // a different field for each: the coat for pirate 1, the stripes for pirate 2, the headscarf
    // for pirate 6.
    static constexpr Rgb Colours[] = {Hex(0xcf3329), Hex(0x2d58b8), Hex(0x2f9452),
                                      Hex(0xf5c33b), Hex(0x7a45c0), Hex(0x1fa3a3)};
    // Out-of-range kinds are clamped rather than rejected, so 0 gives pirate 1's colour and 9
    // gives pirate 6's.
    return Colours[std::clamp(kind, 1, 6) - 1];
}

// Each skin folder: a skin colour, a costume and a headpiece.
void ApplySkin(Outfit& o, int folder, bool plain) {
    using Costume = void (*)(Outfit&, bool);
    // Entry order is the folder number minus 1. All costumes share one signature so they fit the
    // table, though only Skin1Costume reads `plain`.
    static constexpr Costume Costumes[] = {Skin1Costume, Skin2Costume, Skin3Costume, Skin4Costume,
                                           Skin5Costume, Skin6Costume, Skin7Costume, Skin8Costume};
    if (folder < 1 || folder > 8) throw std::invalid_argument("skin folder " + std::to_string(folder));
    Costumes[folder - 1](o, plain);
}

// One full sine cycle spread over `frames`, so frame `frames` would equal frame 0 and a loop
// closes without a jump. The offset is counted in frames: Wave(i, 4) runs 0, 1, 0, -1, while
// Wave(i, 4, 1) runs a quarter cycle ahead as 1, 0, -1, 0.
double Wave(int frame, int frames, double offset = 0) {
    return std::sin(2 * Pi * (frame + offset) / frames);
}

// Sets the weapon tilt so the held weapon points along `angle` (0 down, 90 forward, 180 up).
void Aim(Pose& p, double angle) {
    // The weapon inherits the turn of torso, upper arm and forearm, so those are subtracted from
    // the wanted direction. Call this after Lean, FrontShoulder and FrontElbow have their final
    // values. With shoulder 76, lean -9 and elbow 18 the arm adds up to 85, so aiming at 104 needs
    // a tilt of 104 - 85 - 90 = -71.
    p.WeaponTilt = angle - (p.FrontShoulder + p.Lean + p.FrontElbow) - 90;
}

// Where a pose's drawing lands, in pixels from the ground point (y down): the columns and the
// lowest row it inks.
struct Ink {
    // Edges rather than pixel indices: MaxX is the right side of the last inked column. The values
    // mean something only when Any is true.
    double MinX = 0, MaxX = 0, Bottom = 0;
    bool Any = false;
    // The columns inked in the one row just above `row` (a waterline), when asked for.
    double RowMinX = 0, RowMaxX = 0;
    // Separate from Any, because a figure can be inked and still not touch the requested row.
    bool RowAny = false;
};

// Measured on a scratch picture at the sheets' own scale, so both resolutions agree.
Ink MeasureInk(const Humanoid& who, Pose pose, int row = 1 << 20) {
    // The canvas reaches 240 px left, right and above the ground point and 120 px below it. Ink
    // outside that area is not measured, so larger figures would need a larger canvas. The default
    // `row` lies far below the canvas and therefore matches nothing.
    constexpr int W = 480, H = 360, OriginX = 240, OriginY = 240;
    // Changes only this copy of the pose. A corpse faded to 0.45 would reach about 115 of 255,
    // below the threshold used further down, and would seem to have no ink.
    pose.Alpha = 1;
    // A8 stores coverage alone, one byte per pixel, which is all the measurement needs. The
    // deleters release the cairo objects on every way out, exceptions included.
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create(CAIRO_FORMAT_A8, W, H), &cairo_surface_destroy);
    {
        std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(surface.get()), &cairo_destroy);
        cairo_translate(cr.get(), OriginX, OriginY);
        who.Draw(cr.get(), pose);
    }
    // Cairo may still hold pending drawing, so the surface has to be flushed before its bytes are
    // read directly.
    cairo_surface_flush(surface.get());
    const unsigned char* data = cairo_image_surface_get_data(surface.get());
    // Rows can be padded for alignment, so stepping down a row uses the stride and not W.
    const int stride = cairo_image_surface_get_stride(surface.get());
    Ink ink;
    for (int y = 0; y < H; ++y) {
        for (int x = 0; x < W; ++x) {
            // Only pixels more than half covered count, which keeps faint antialiased fringes from
            // widening the result.
            if (data[y * stride + x] <= 128) continue;
            // Converts to ground-relative edges: px is the pixel's left side and py its lower
            // side. Pixel row 239 has its lower side at 0, the ground line.
            const double px = x - OriginX, py = y + 1 - OriginY;
            // The first inked pixel replaces the initial zeros; otherwise a drawing wholly to one
            // side would appear to stretch to x = 0.
            if (!ink.Any) ink.MinX = ink.MaxX = px;
            ink.MinX = std::min(ink.MinX, px);
            ink.MaxX = std::max(ink.MaxX, px + 1);
            ink.Bottom = std::max(ink.Bottom, py);
            ink.Any = true;
            // Picks the pixel row whose lower side is at `row`: for -32 that is y = 207, since 208
            // - 240 = -32.
            if (y - OriginY == row - 1) {
                if (!ink.RowAny) ink.RowMinX = ink.RowMaxX = px;
                ink.RowMinX = std::min(ink.RowMinX, px);
                ink.RowMaxX = std::max(ink.RowMaxX, px + 1);
                ink.RowAny = true;
            }
        }
    }
    return ink;
}

// Falling over backwards, shared by zombies and pirates. Once off its feet the body comes to
// rest on the ground line, wherever hat, arms or belly end up lowest.
Pose Fall(Pose p, int frame, const Humanoid& who) {
    // Degrees of tip per frame. Both tables have six entries to match the DIE durations, so
    // `frame` must be 0 to 5.
    static constexpr double Rot[] = {0, 22, 52, 84, 90, 90};
    // Pixels of lift after landing: the body hops 3 px on frame 3, then lies flat for the last
    // two.
    static constexpr double Bounce[] = {0, 0, 0, 3, 0, 0};
    // Progress of the fall from 0 to 1, which drives the slide and relaxes the limbs. On frame 2
    // it is 52 / 90, about 0.58, so the body has slid about 23 px.
    const double t = Rot[frame] / 90.0;
    p.Expression = Face::DEAD;
    // Only the first frame still has its feet planted; GroundShadow relies on this to tell
    // standing from falling.
    p.Grounded = frame == 0;
    p.Rot = Rot[frame];
    p.Shift = {-40 * t, 0};
    p.Lean = frame == 0 ? -14 : -6;
    p.HeadTilt = frame == 0 ? -10 : 4 * t;
    p.FrontShoulder = frame == 0 ? 150 : 150 - 60 * t;
    p.BackShoulder = frame == 0 ? 130 : 120 - 40 * t;
    p.FrontElbow = 10;
    p.BackElbow = 10;
    p.FrontHip = frame == 0 ? 10 : 10 + 25 * t;
    p.BackHip = frame == 0 ? -5 : 5 + 15 * t;
    p.FrontKnee = frame == 0 ? 10 : 25 * (1 - t) + 5;
    p.BackKnee = frame == 0 ? 8 : 20 * (1 - t) + 5;
    // Opaque until the body is down, then fading over the last two frames. GroundShadow scales
    // with the same value, so the shadow fades too.
    p.Alpha = frame < 4 ? 1.0 : (frame == 4 ? 0.8 : 0.45);
    p.Phase = frame / 6.0;
    // The nested call for frame 0 skips this block, so the recursion ends after one level. Frame 0
    // sets every field that this function changes, so the standing measurement is the same
    // whichever frame asks for it.
    if (frame > 0) {
        // Down to the line the soles stood on in the first frame.
        const Ink standing = MeasureInk(who, Fall(p, 0, who));
        const Ink ink = MeasureInk(who, p);
        // y grows downwards: if the soles reach 2 and the tipped body reaches 14, the shift is -12
        // and lifts it back to the line.
        if (ink.Any && standing.Any) p.Shift.y += standing.Bottom - ink.Bottom;
        // Applied after measuring, because a bounce included in the measured pose would be
        // cancelled by the alignment.
        p.Shift.y -= Bounce[frame];
    }
    return p;
}

// The character's shadow on the ground: round under its feet, stretched under a body lying down.
void GroundShadow(cairo_t* cr, const Humanoid& who, const Pose& pose) {
    // WaterLine doubles as the swimming flag: PirateSwimPose sets 32, and only values of 1e8 or
    // more count as being on land.
    if (pose.WaterLine < 1e8) return;  // swimmers have the water
    const double alpha = 0.32 * pose.Alpha;
    // Follows the sideways step at a reduced 0.6, so the shadow moves less than the body. The
    // radius is half the hips plus 15: hips of 30 give 30 px.
    const double standingX = pose.Dx * 0.6, standingR = who.GetBuild().HipW / 2 + 15;
    // Upright frames skip the scratch drawing, since their shadow depends only on the hips and Dx.
    if (!pose.Grounded && pose.Rot != 0) {
        const Ink ink = MeasureInk(who, pose);
        if (!ink.Any) return;
        // A body tipping over only spreads its shadow as it comes down.
        const double t = std::min(1.0, std::fabs(pose.Rot) / 90.0);
        // Blends from the standing shadow to one centred under the inked width. At 22 degrees t is
        // about 0.24, so roughly a quarter of the change shows; at 90 the shadow spans the whole
        // body plus 4 px each side.
        const double x = standingX + ((ink.MinX + ink.MaxX) / 2 - standingX) * t;
        const double r = standingR + ((ink.MaxX - ink.MinX) / 2 + 4 - standingR) * t;
        SoftShadow(cr, x, 1, r, 6.5 + 0.5 * t, alpha);
        return;
    }
    SoftShadow(cr, standingX, 1, standingR, 6.5, alpha);
}

// The shadow goes down first so that the figure covers it. The portrait functions call Draw
// directly and so have no shadow.
void DrawFrame(cairo_t* cr, const Humanoid& who, const Pose& pose) {
    GroundShadow(cr, who, pose);
    who.Draw(cr, pose);
}

// One clip per motion, named base + suffix, in the order given.
void AddPirateClips(SpriteSheet& sheet, const Humanoid& who, const std::string& base,
                    std::initializer_list<std::pair<const char*, Motion>> clips) {
    for (const auto& [suffix, m] : clips) {
        // A plain copy for the callback to capture by value.
        const Motion motion = m;
        // The callback owns a copy of the figure, so the clip doesn't depend on the caller's
        // object, which is a temporary in AddPirateSwordSheet.
        sheet.AddClip(base + suffix, CharacterArt::FrameW, CharacterArt::FrameH, CharacterArt::FootX,
                      CharacterArt::FootY, CharacterArt::Durations(m, false), CharacterArt::Loops(m),
                      CharacterArt::EventFrame(m), [who, motion](cairo_t* cr, int i) {
                          DrawFrame(cr, who, CharacterArt::PiratePose(motion, i, who));
                      });
    }
}

// Sets a relaxed stance first, then lets a weapon overwrite the parts it needs. STILL uses the
// same stance with both waves at zero, so it matches the idle's build-up without the breathing.
void PirateIdlePose(Motion motion, Pose& p, int i, bool sword, bool gun) {
    const double s = motion == Motion::STILL ? 0 : Wave(i, 4);
    const double nod = motion == Motion::STILL ? 0 : Wave(i, 4, 1);
    p.Lean = 2;
    p.HeadTilt = 2 * nod;
    p.FrontShoulder = 10 + 3 * s;
    p.FrontElbow = 15;
    p.BackShoulder = -8 - 3 * s;
    p.BackElbow = 12;
    p.FrontHip = 7;
    p.BackHip = -6;
    p.FrontKnee = 3;
    p.BackKnee = 3;
    p.Dy = 0.8 * s;
    p.Phase = i / 4.0;
    if (sword) {
        p.FrontShoulder = 50 + 3 * s;
        p.FrontElbow = 40;
        p.FrontHip = 16;
        p.BackHip = -14;
        p.FrontKnee = 10;
        p.BackKnee = 8;
        p.Lean = 6;
        p.Expression = Face::ANGRY;
        // Comes after the sword stance is set, because Aim reads it. At rest the arm adds up to 50
        // + 6 + 40 = 96, so pointing at 150 takes a tilt of -36.
        Aim(p, 150 + 4 * s);
    } else if (gun) {
        p.FrontShoulder = 35;
        p.FrontElbow = 50 + 2 * s;
        p.BackShoulder = 45;
        p.BackElbow = 40;
        Aim(p, 95 + 2 * s);
    }
}

void PirateWalkPose(Pose& p, int i, bool sword, bool gun) {
    // A long stride lowers the hips at each step, so the body bobs by about 5 px.
    const double s = Wave(i, 6), c = Wave(i, 6, 1.5);
    // A period of three frames rocks the torso once per step, twice per stride: 9, 4.5, 4.5
    // degrees.
    p.Lean = 6 + 3 * Wave(i, 3, 0.75);
    p.FrontHip = 34 * s;
    p.BackHip = -34 * s;
    // Each knee bends only while its own leg swings forward and stays nearly straight while it
    // trails back. On frame 0 the front knee is at 36 and the back one at 2.
    p.FrontKnee = 2 + 34 * std::max(0.0, c);
    p.BackKnee = 2 + 34 * std::max(0.0, -c);
    // Arms swing against the legs. A weapon replaces this below, since the hands then have to hold
    // it steady.
    p.FrontShoulder = -30 * s;
    p.BackShoulder = 30 * s;
    p.FrontElbow = 20 + 10 * std::max(0.0, -s);
    p.BackElbow = 20 + 10 * std::max(0.0, s);
    p.Dy = 2.8 * std::fabs(c);
    // Tips the head against the torso's rocking, so it stays steadier than the body.
    p.HeadTilt = -2 * Wave(i, 3, 0.75);
    p.Phase = i / 6.0;
    if (sword) {
        p.FrontShoulder = 50 + 5 * s;
        p.FrontElbow = 40;
        p.Expression = Face::ANGRY;
        Aim(p, 145 + 6 * s);
    } else if (gun) {
        p.FrontShoulder = 35 + 4 * s;
        p.FrontElbow = 50;
        p.BackShoulder = 45;
        p.BackElbow = 40;
        Aim(p, 100 + 5 * s);
    }
}

// Wind-up on frames 0 and 1, the blow on 2, follow-through on 3 and recovery on 4. The blow has to
// stay on the frame that EventFrame reports. The blade is aimed without checking the weapon, and
// the sword sheet is where this motion is registered.
void PirateAttackPose(Pose& p, int i) {
    static constexpr double Lean[] = {0, -6, 20, 18, 8};
    static constexpr double Front[] = {120, 160, 80, 40, 55};
    // Negative values lunge forward, the opposite sign to the recoil in PirateShootPose: the body
    // draws back 4 px, then jumps 8 px ahead on the blow.
    static constexpr double Reach[] = {3, 4, -8, -6, 0};
    // World directions for Aim, where 180 is straight up: the blade starts tipped back beyond
    // vertical at 235, is almost level at 95 on the blow and ends low at 55.
    static constexpr double Blade[] = {235, 215, 95, 55, 140};
    p.Lean = Lean[i];
    p.FrontShoulder = Front[i];
    p.FrontElbow = i < 2 ? 0 : 8;
    p.BackShoulder = i < 2 ? -30 : -40;
    p.BackElbow = 20;
    p.Dx = Reach[i];
    p.FrontHip = i >= 2 ? 26 : 14;
    p.BackHip = i >= 2 ? -20 : -12;
    p.FrontKnee = i >= 2 ? 16 : 8;
    p.BackKnee = 6;
    p.Expression = Face::ANGRY;
    p.Phase = i / 5.0;
    Aim(p, Blade[i]);
}

void PirateSwimPose(Pose& p, int i, const Humanoid& who, bool gun) {
    const double s = Wave(i, 4);
    p.Lean = 22;
    p.FrontShoulder = 100 + 60 * s;
    p.BackShoulder = 100 - 60 * s;
    p.FrontElbow = 10;
    p.BackElbow = 10;
    p.FrontHip = 20 * s;
    p.BackHip = -20 * s;
    p.Grounded = false;
    // Treading water high, chest and arms out: a swimmer reads as big as a walker on a phone
    // rather than as a head on the water.
    p.Shift = {0, 2 + 1.2 * Wave(i, 4, 1)};
    p.WaterLine = 26;
    p.Ripples = true;
    p.Expression = Face::SCARED;
    p.Phase = i / 4.0;
    if (gun) Aim(p, 160);
    p.ShowWeapon = gun;
    // The ring of ripples spans everything the water cuts, so no limb ends in a straight edge.
    Pose dry = p;
    dry.Ripples = false;
    const int line = -static_cast<int>(std::lround(p.WaterLine));
    const Ink ink = MeasureInk(who, dry, line);
    if (ink.RowAny) {
        p.RippleX = (ink.RowMinX + ink.RowMaxX) / 2;
        p.RippleHalfWidth = std::max(p.RippleHalfWidth, (ink.RowMaxX - ink.RowMinX) / 2 + 7);
    }
}

// Gun up to the shoulder, the shot kicks the body back with the flash at the muzzle, then it settles.
void PirateShootPose(Pose& p, int i) {
    static constexpr double Lean[] = {0, -9, -6, -2};
    // Used twice: as pixels the body is pushed back and as degrees both arms are thrown up.
    static constexpr double Kick[] = {0, 4, 3, 1};
    static constexpr double Muzzle[] = {90, 104, 99, 93};
    // Full flash on frame 1, the frame EventFrame names for the shot, and a dying glow on frame 2.
    static constexpr double Flash[] = {0, 1, 0.45, 0};
    p.Lean = Lean[i];
    p.Dx = Kick[i];
    p.FrontShoulder = 72 + Kick[i];
    p.FrontElbow = 18;
    p.BackShoulder = 62 + Kick[i];
    p.BackElbow = 28;
    p.FrontHip = 14;
    p.BackHip = -12;
    p.FrontKnee = 6;
    p.BackKnee = 8;
    p.HeadTilt = 6;
    p.Expression = Face::ANGRY;
    p.Phase = i / 4.0;
    p.Flash = Flash[i];
    Aim(p, Muzzle[i]);
}

}  // namespace

// The sword replaces whatever the look holds, including the guns of pirates 3 and 6, so PiratePose
// then picks the sword stances.
Humanoid CharacterArt::Pirate(int kind, bool sword) {
    PirateLook p = PirateBase(kind);
    if (sword) p.O.Held = Weapon::CUTLASS;
    return Humanoid(p.B, p.O);
}

// The order matters: base look, fading and weapon come before the costume, and the band, pompoms
// and weapon are settled after it because they depend on or undo what it wrote. An unknown look or
// folder throws.
Humanoid CharacterArt::Zombie(int look, int folder) {
    const LookOrigin origin = OriginOf(look);
    Build b;
    Outfit o;
    if (origin.Pirate == 0) {
        b.HeadForward = 3;
        o.Shirt = Hex(0x7b8fb0);
        o.Pants = Hex(0x5d4a3a);
        o.Shoes = Hex(0x4a3a30);
        o.Belt = false;
    } else {
        PirateLook p = PirateBase(origin.Pirate);
        b = p.B;
        o = p.O;
        b.HeadForward = 2.5;
        // Weathered by the grave: faded colours.
        o.CoatColour = Faded(o.CoatColour);
        o.Shirt = Faded(o.Shirt);
        o.Pattern2 = Faded(o.Pattern2);
        o.Pants = Faded(o.Pants);
        o.SashColour = Faded(o.SashColour);
        o.BeardColour = Faded(o.BeardColour);
        if (!origin.Armed) o.Held = Weapon::NONE;
        // An armed look whose pirate had no gun gets a cutlass, while look 4 keeps pirate 3's
        // musket.
        if (origin.Armed && o.Held == Weapon::NONE) o.Held = Weapon::CUTLASS;
    }
    o.Zombie = true;
    o.Torn = true;
    // Saved because a costume may clear the hand, and the weapon must survive since ZombiePose
    // chooses its arm positions by it.
    const Weapon held = o.Held;
    ApplySkin(o, folder, origin.Pirate == 0);
    // Inside a costume the looks would be clones: a band in the colour of the pirate each one
    // used to be keeps the herd telling them apart.
    if (origin.Pirate != 0 && folder != 1) {
        // Skipped for folder 1, where the pirate's own clothes already tell the looks apart.
        o.Baldric = true;
        o.BaldricColour = PirateColour(origin.Pirate);
    }
    // Pompoms take the hands, except from a zombie that still holds its weapon.
    if (o.Pompoms && held != Weapon::NONE) o.Pompoms = false;
    o.Held = held;
    return Humanoid(b, o);
}

// Seconds per frame, and the list length is also the frame count. A longer list needs longer
// tables in the pose functions, or they would be read past their end. A pirate's walk cycle takes
// 6 x 0.09 = 0.54 s, a zombie's 0.6 s.
std::vector<double> CharacterArt::Durations(Motion motion, bool zombie) {
    switch (motion) {
        case Motion::IDLE:
            return std::vector<double>(4, zombie ? 0.16 : 0.18);
        case Motion::WALK:
            return std::vector<double>(6, zombie ? 0.1 : 0.09);
        case Motion::ATTACK:
            return {0.07, 0.08, 0.08, 0.1, 0.1};
        case Motion::DIE:
            return {0.1, 0.08, 0.08, 0.1, 0.2, 0.25};
        case Motion::SWIM:
            return std::vector<double>(4, 0.15);
        case Motion::STILL:
            return {1.0};
        case Motion::SHOOT:
            return {0.16, 0.06, 0.1, 0.16};
    }
    return {};
}

// Returns -1 for motions without an event. A change here has to move together with the blow and
// flash in the pose tables.
int CharacterArt::EventFrame(Motion motion) {
    // The blow lands on frame 2; the shot leaves the muzzle on frame 1, with its flash.
    if (motion == Motion::ATTACK) return 2;
    if (motion == Motion::SHOOT) return 1;
    return -1;
}

// Attacking, dying and shooting play once; STILL counts as a loop of one frame.
bool CharacterArt::Loops(Motion motion) {
    return motion == Motion::IDLE || motion == Motion::WALK || motion == Motion::SWIM ||
           motion == Motion::STILL;
}

Pose CharacterArt::ZombiePose(Motion motion, int i, const Humanoid& who) {
    Pose p;
    // Taken from the finished outfit, so it reflects the weapon that Zombie put back after the
    // costume.
    const bool armed = who.GetOutfit().Held != Weapon::NONE;
    switch (motion) {
        case Motion::IDLE:
        case Motion::STILL: {
            // Breathing and a nod a quarter out of step, so no two frames are alike.
            const double s = Wave(i, 4);
            p.Lean = 14 + 1.5 * s;
            p.HeadTilt = 6 + 3 * Wave(i, 4, 1);
            p.FrontShoulder = 80 + 4 * s;
            p.FrontElbow = 8;
            p.BackShoulder = 70 - 4 * s;
            p.BackElbow = 14;
            p.FrontHip = 6;
            p.BackHip = -6;
            p.FrontKnee = 8;
            p.BackKnee = 10;
            p.Dy = 0.8 * s;
            p.Phase = i / 4.0;
            // Bare hands need no aim. When armed, the blade sways with the breathing, between 124
            // and 136 degrees.
            if (armed) Aim(p, 130 + 6 * s);
            break;
        }
        case Motion::WALK: {
            // A shambling stride: the hips drop at each step, the torso rocks and the
            // outstretched arms sway against the legs.
            const double s = Wave(i, 6), c = Wave(i, 6, 1.5);
            p.Lean = 16 + 4 * Wave(i, 3, 0.75);
            p.HeadTilt = 4 + 4 * Wave(i, 3);
            p.FrontHip = 32 * s;
            p.BackHip = -32 * s;
            // The same knee rule as in PirateWalkPose, with a stiffer 4-degree minimum bend.
            p.FrontKnee = 4 + 32 * std::max(0.0, c);
            p.BackKnee = 4 + 32 * std::max(0.0, -c);
            // The arms stay raised around 78 and 68 degrees and only sway, instead of swinging
            // past the body as a pirate's do.
            p.FrontShoulder = 78 - 14 * s;
            p.BackShoulder = 68 + 14 * s;
            p.FrontElbow = 8 + 6 * std::max(0.0, s);
            p.BackElbow = 14 + 6 * std::max(0.0, -s);
            // A lurch up as the legs pass: with the hips' drop at each step the body bobs ~5 px.
            p.Dy = 4.5 * std::fabs(c);
            p.Phase = i / 6.0;
            if (armed) Aim(p, 125 + 8 * s);
            break;
        }
        case Motion::ATTACK: {
            // Armed and bare-handed attacks use separate angles but share timing and reach, so
            // both land on frame 2.
            static constexpr double Lean[] = {4, -4, 26, 22, 14};
            static constexpr double Front[] = {140, 168, 72, 38, 70};
            static constexpr double Back[] = {125, 150, 60, 30, 62};
            // Bare hands rear back overhead, clear of the face, before they slam down.
            static constexpr double BareLean[] = {-10, -20, 28, 24, 14};
            static constexpr double BareFront[] = {218, 240, 78, 40, 70};
            static constexpr double BareBack[] = {200, 222, 66, 32, 62};
            static constexpr double BareElbow[] = {26, 30, 4, 4, 8};
            static constexpr double Reach[] = {2, 3, -7, -5, -1};
            static constexpr double Blade[] = {240, 215, 95, 50, 125};
            p.Lean = armed ? Lean[i] : BareLean[i];
            p.FrontShoulder = armed ? Front[i] : BareFront[i];
            p.BackShoulder = armed ? Back[i] : BareBack[i];
            p.FrontElbow = armed ? (i < 2 ? -10 : 4) : BareElbow[i];
            p.BackElbow = armed ? (i < 2 ? -6 : 10) : BareElbow[i] + 4;
            // Only the raised bare arm goes behind the head, and only in the wind-up; from frame 2
            // it is in front again for the slam.
            p.FrontArmBehindHead = !armed && i < 2;
            p.Dx = Reach[i];
            p.FrontHip = i >= 2 ? 22 : 10;
            p.BackHip = i >= 2 ? -18 : -8;
            p.FrontKnee = i >= 2 ? 14 : 6;
            p.BackKnee = 6;
            p.HeadTilt = i >= 2 ? 8 : -4;
            p.Expression = Face::ANGRY;
            p.Phase = i / 5.0;
            if (armed) Aim(p, Blade[i]);
            break;
        }
        case Motion::DIE:
            p = Fall(p, i, who);
            break;
        case Motion::SWIM:
        // No pose is defined for these two, so the default Pose is returned; AddZombieSheet
        // doesn't register them.
        case Motion::SHOOT:
            break;
    }
    return p;
}

// The weapon selects the stance within a motion. The figure itself is passed on to Fall and
// PirateSwimPose, which need to measure it. `i` must be below the length of Durations for the
// motion.
Pose CharacterArt::PiratePose(Motion motion, int i, const Humanoid& who) {
    Pose p;
    const Weapon held = who.GetOutfit().Held;
    const bool sword = held == Weapon::CUTLASS;
    const bool gun = held == Weapon::MUSKET || held == Weapon::BLUNDERBUSS;
    switch (motion) {
        case Motion::IDLE:
        case Motion::STILL:
            PirateIdlePose(motion, p, i, sword, gun);
            break;
        case Motion::WALK:
            PirateWalkPose(p, i, sword, gun);
            break;
        case Motion::ATTACK:
            PirateAttackPose(p, i);
            break;
        case Motion::DIE:
            p = Fall(p, i, who);
            break;
        case Motion::SWIM:
            PirateSwimPose(p, i, who, gun);
            break;
        case Motion::SHOOT:
            PirateShootPose(p, i);
            break;
    }
    return p;
}

void CharacterArt::AddZombieSheet(SpriteSheet& sheet, int folder, int look) {
    // The file names in this folder come from the skin tables; the art is always this look's.
    int skin = -1;
    // Finds a skin index for the folder, as the path table is addressed by skin. If several skins
    // share a folder, the last one is used.
    for (int s = 0; s < SkinCount; ++s) {
        if (SkinFolderNumber(s) == folder) skin = s;
    }
    if (skin < 0) throw std::invalid_argument("no skin uses folder " + std::to_string(folder));
    const Humanoid who = Zombie(look, folder);
    for (int id = FirstZombieId; id < FirstZombieId + ZombieIdCount; ++id) {
        const std::string path = SkinTemplatePath(skin, id);
        const std::string dir = path.substr(0, path.find('/'));
        // The part before the slash names the sheet a clip belongs to, so ids stored under other
        // sheets are passed over.
        if (dir != sheet.Name()) continue;
        const std::string file = path.substr(path.find('/') + 1);
        const std::string_view name = AnimationTable[id].Name;
        // The motion is read from the end of the animation's name; a name with none of the three
        // endings is drawn as IDLE.
        Motion m = Motion::IDLE;
        if (name.ends_with("_WALK"))
            m = Motion::WALK;
        else if (name.ends_with("_ATTACK"))
            m = Motion::ATTACK;
        else if (name.ends_with("_DIE"))
            m = Motion::DIE;
        // The figure and motion are captured by value, since both are locals of this function.
        sheet.AddClip(file, FrameW, FrameH, FootX, FootY, Durations(m, true), Loops(m), EventFrame(m),
                      [who, m](cairo_t* cr, int i) { DrawFrame(cr, who, ZombiePose(m, i, who)); });
    }
}

void CharacterArt::AddPirateSheet(SpriteSheet& sheet, int kind) {
    const Humanoid who = Pirate(kind, false);
    const std::string base = "Pirate" + std::to_string(kind) + "_";
    AddPirateClips(sheet, who, base,
                   {{"Idle", Motion::IDLE},
                    {"Walk", Motion::WALK},
                    {"Die", Motion::DIE},
                    {"Swim", Motion::SWIM},
                    {"Still", Motion::STILL}});
    const Weapon held = who.GetOutfit().Held;
    // Only pirates 3 and 6 carry guns, so only their sheets get a Shoot clip. Attack clips come
    // from the sword sheet.
    if (held == Weapon::MUSKET || held == Weapon::BLUNDERBUSS)
        AddPirateClips(sheet, who, base, {{"Shoot", Motion::SHOOT}});
}

void CharacterArt::AddPirateSwordSheet(SpriteSheet& sheet, int kind) {
    // The suffix joins directly, giving names such as Pirate3_SwordIdle. There is no swim clip
    // here because swimming hides a cutlass.
    AddPirateClips(sheet, Pirate(kind, true), "Pirate" + std::to_string(kind) + "_Sword",
                   {{"Idle", Motion::IDLE},
                    {"Walk", Motion::WALK},
                    {"Attack", Motion::ATTACK},
                    {"Still", Motion::STILL},
                    // The cutlass stays in the hand as it falls, instead of vanishing.
                    {"Die", Motion::DIE}});
}

void CharacterArt::DrawZombiePortrait(cairo_t* cr, int look, int folder) {
    const Humanoid who = Zombie(look, folder);
    who.Draw(cr, ZombiePose(Motion::IDLE, 0, who));
}

// Includes the ground shadow, unlike the portrait. `frame` isn't checked, so it must lie within
// the motion's Durations.
void CharacterArt::DrawZombieFrame(cairo_t* cr, int look, int folder, Motion motion, int frame) {
    const Humanoid who = Zombie(look, folder);
    DrawFrame(cr, who, ZombiePose(motion, frame, who));
}

// Uses STILL, whose waves are zero, so the portrait shows the neutral stance.
void CharacterArt::DrawPiratePortrait(cairo_t* cr, int kind, bool sword) {
    const Humanoid who = Pirate(kind, sword);
    who.Draw(cr, PiratePose(Motion::STILL, 0, who));
}

}  // namespace artgen
