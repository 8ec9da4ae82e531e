#include "tools/artgen/CharacterArt.h"

#include <cmath>
#include <initializer_list>
#include <stdexcept>

#include "tools/artgen/AnimationTable.h"

namespace artgen {

namespace {

Rgb Faded(Rgb c) {
    return Mix(c, Hex(0x8d8a80), 0.3);
}

struct PirateLook {
    Build B;
    Outfit O;
};

PirateLook PirateBase(int kind) {
    PirateLook p;
    Build& b = p.B;
    Outfit& o = p.O;
    o.Skin = Hex(0xf0bf94);
    switch (kind) {
        case 1:  // red coat, tricorn, black beard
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
            break;
        case 2:  // striped shirt, red bandana, eye patch, lanky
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
            o.Belt = false;
            break;
        case 3:  // green coat, bicorne, big ginger beard, musket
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
            break;
        case 4:  // bald, moustached, round, peg leg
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
            break;
        case 5:  // the captain: purple long coat, plumed hat, grey beard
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
            break;
        case 6:  // orange coat, teal headscarf, goatee, blunderbuss, short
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
            break;
        default:
            throw std::invalid_argument("pirate kind " + std::to_string(kind));
    }
    return p;
}

// Which pirate each zombie look used to be, and whether it kept its weapon.
struct LookOrigin {
    int Pirate;  // 0: a plain zombie
    bool Armed;
};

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

// Each skin folder: a skin colour, a costume and a headpiece.
void ApplySkin(Outfit& o, int folder, bool plain) {
    switch (folder) {
        case 1:  // classic: keeps the clothes it died in
            o.Skin = Hex(0x9db67f);
            if (plain) {
                o.Shirt = Hex(0x7b8fb0);
                o.Pants = Hex(0x5d4a3a);
                o.HatKind = Hat::TUFT;
                o.Hair = Hex(0x3d3326);
            }
            break;
        case 2:  // beach: flowered shirt, shorts, straw hat
            o.Skin = Hex(0x79c2a4);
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
            break;
        case 3:  // northman: fur vest, horned helmet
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
            break;
        case 4:  // jester: diamonds and a belled cap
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
            break;
        case 5:  // cheerleader: pompoms and a ponytail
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
            o.Held = Weapon::NONE;
            o.Belt = false;
            o.Sash = false;
            break;
        case 6:  // pumpkin head with a flame, ragged purple suit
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
            o.BeardKind = Beard::NONE;
            o.EyePatch = false;
            break;
        case 7:  // mummy: wrapped from head to toe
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
            break;
        case 8:  // winter gift-bringer: red coat with fur, hat and white beard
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
            break;
        default:
            throw std::invalid_argument("skin folder " + std::to_string(folder));
    }
}

double Wave(int frame, int frames, double offset = 0) {
    return std::sin(2 * Pi * (frame + offset) / frames);
}

// Sets the weapon tilt so the held weapon points along `angle` (0 down, 90 forward, 180 up).
void Aim(Pose& p, double angle) {
    p.WeaponTilt = angle - (p.FrontShoulder + p.Lean + p.FrontElbow) - 90;
}

// Falling over backwards, shared by zombies and pirates.
Pose Fall(Pose p, int frame, const Humanoid& who) {
    static constexpr double Rot[] = {0, 22, 52, 84, 90, 90};
    static constexpr double Bounce[] = {0, 0, 0, 3, 0, 0};
    const double t = Rot[frame] / 90.0;
    const double thick = who.GetBuild().ChestW / 2 + 1;
    p.Expression = Face::DEAD;
    p.Grounded = frame == 0;
    p.Rot = Rot[frame];
    p.Shift = {-40 * t, -(thick + 4) * t - Bounce[frame]};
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
    p.Alpha = frame < 4 ? 1.0 : (frame == 4 ? 0.8 : 0.45);
    p.Phase = frame / 6.0;
    return p;
}

void DrawFrame(cairo_t* cr, const Humanoid& who, const Pose& pose) {
    who.Draw(cr, pose);
}

// One clip per motion, named base + suffix, in the order given.
void AddPirateClips(SpriteSheet& sheet, const Humanoid& who, const std::string& base,
                    std::initializer_list<std::pair<const char*, Motion>> clips) {
    for (const auto& [suffix, m] : clips) {
        const Motion motion = m;
        sheet.AddClip(base + suffix, CharacterArt::FrameW, CharacterArt::FrameH, CharacterArt::FootX,
                      CharacterArt::FootY, CharacterArt::Durations(m, false), CharacterArt::Loops(m),
                      CharacterArt::EventFrame(m), [who, motion](cairo_t* cr, int i) {
                          DrawFrame(cr, who, CharacterArt::PiratePose(motion, i, who));
                      });
    }
}

}  // namespace

Humanoid CharacterArt::Pirate(int kind, bool sword) {
    PirateLook p = PirateBase(kind);
    if (sword) p.O.Held = Weapon::CUTLASS;
    return Humanoid(p.B, p.O);
}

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
        if (origin.Armed && o.Held == Weapon::NONE) o.Held = Weapon::CUTLASS;
    }
    o.Zombie = true;
    o.Torn = true;
    const Weapon held = o.Held;
    ApplySkin(o, folder, origin.Pirate == 0);
    // Pompoms take the hands, except from a zombie that still holds its weapon.
    if (o.Pompoms && held != Weapon::NONE) o.Pompoms = false;
    o.Held = held;
    return Humanoid(b, o);
}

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
    }
    return {};
}

int CharacterArt::EventFrame(Motion motion) {
    return motion == Motion::ATTACK ? 2 : -1;
}

bool CharacterArt::Loops(Motion motion) {
    return motion == Motion::IDLE || motion == Motion::WALK || motion == Motion::SWIM ||
           motion == Motion::STILL;
}

Pose CharacterArt::ZombiePose(Motion motion, int i, const Humanoid& who) {
    Pose p;
    const bool armed = who.GetOutfit().Held != Weapon::NONE;
    switch (motion) {
        case Motion::IDLE:
        case Motion::STILL: {
            const double s = Wave(i, 4);
            p.Lean = 14 + 1.5 * s;
            p.HeadTilt = 6 + 3 * s;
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
            if (armed) Aim(p, 130 + 6 * s);
            break;
        }
        case Motion::WALK: {
            const double s = Wave(i, 6), c = Wave(i, 6, 1.5);
            p.Lean = 16;
            p.HeadTilt = 4 + 3 * Wave(i, 3);
            p.FrontHip = 24 * s;
            p.BackHip = -24 * s;
            p.FrontKnee = 6 + 28 * std::max(0.0, c);
            p.BackKnee = 6 + 28 * std::max(0.0, -c);
            p.FrontShoulder = 78 + 6 * s;
            p.BackShoulder = 68 - 6 * s;
            p.FrontElbow = 8;
            p.BackElbow = 14;
            p.Dy = 1.5 * std::fabs(c);
            p.Phase = i / 6.0;
            if (armed) Aim(p, 125 + 8 * s);
            break;
        }
        case Motion::ATTACK: {
            static constexpr double Lean[] = {4, -4, 26, 22, 14};
            static constexpr double Front[] = {140, 168, 72, 38, 70};
            static constexpr double Back[] = {125, 150, 60, 30, 62};
            static constexpr double Reach[] = {2, 3, -7, -5, -1};
            static constexpr double Blade[] = {240, 215, 95, 50, 125};
            p.Lean = Lean[i];
            p.FrontShoulder = Front[i];
            p.BackShoulder = Back[i];
            p.FrontElbow = i < 2 ? -10 : 4;
            p.BackElbow = i < 2 ? -6 : 10;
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
            break;
    }
    return p;
}

Pose CharacterArt::PiratePose(Motion motion, int i, const Humanoid& who) {
    Pose p;
    const Weapon held = who.GetOutfit().Held;
    const bool sword = held == Weapon::CUTLASS;
    const bool gun = held == Weapon::MUSKET || held == Weapon::BLUNDERBUSS;
    switch (motion) {
        case Motion::IDLE:
        case Motion::STILL: {
            const double s = motion == Motion::STILL ? 0 : Wave(i, 4);
            p.Lean = 2;
            p.HeadTilt = 2 * s;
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
                Aim(p, 150 + 4 * s);
            } else if (gun) {
                p.FrontShoulder = 35;
                p.FrontElbow = 50 + 2 * s;
                p.BackShoulder = 45;
                p.BackElbow = 40;
                Aim(p, 95 + 2 * s);
            }
            break;
        }
        case Motion::WALK: {
            const double s = Wave(i, 6), c = Wave(i, 6, 1.5);
            p.Lean = 6;
            p.FrontHip = 26 * s;
            p.BackHip = -26 * s;
            p.FrontKnee = 4 + 30 * std::max(0.0, c);
            p.BackKnee = 4 + 30 * std::max(0.0, -c);
            p.FrontShoulder = -24 * s;
            p.BackShoulder = 24 * s;
            p.FrontElbow = 20;
            p.BackElbow = 20;
            p.Dy = 2.0 * std::fabs(c);
            p.HeadTilt = 2 * Wave(i, 3);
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
            break;
        }
        case Motion::ATTACK: {
            static constexpr double Lean[] = {0, -6, 20, 18, 8};
            static constexpr double Front[] = {120, 160, 80, 40, 55};
            static constexpr double Reach[] = {3, 4, -8, -6, 0};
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
            break;
        }
        case Motion::DIE:
            p = Fall(p, i, who);
            break;
        case Motion::SWIM: {
            const double s = Wave(i, 4);
            p.Lean = 22;
            p.FrontShoulder = 100 + 60 * s;
            p.BackShoulder = 100 - 60 * s;
            p.FrontElbow = 10;
            p.BackElbow = 10;
            p.FrontHip = 20 * s;
            p.BackHip = -20 * s;
            p.Grounded = false;
            p.Shift = {0, 14 + 1.2 * Wave(i, 4, 1)};
            p.WaterLine = 32;
            p.Ripples = true;
            p.Expression = Face::SCARED;
            p.Phase = i / 4.0;
            if (gun) Aim(p, 160);
            p.ShowWeapon = gun;
            break;
        }
    }
    return p;
}

void CharacterArt::AddZombieSheet(SpriteSheet& sheet, int folder, int look) {
    // The file names in this folder come from the skin tables; the art is always this look's.
    int skin = -1;
    for (int s = 0; s < SkinCount; ++s) {
        if (SkinFolderNumber(s) == folder) skin = s;
    }
    if (skin < 0) throw std::invalid_argument("no skin uses folder " + std::to_string(folder));
    const Humanoid who = Zombie(look, folder);
    for (int id = FirstZombieId; id < FirstZombieId + ZombieIdCount; ++id) {
        const std::string path = SkinTemplatePath(skin, id);
        const std::string dir = path.substr(0, path.find('/'));
        if (dir != sheet.Name()) continue;
        const std::string file = path.substr(path.find('/') + 1);
        const std::string_view name = AnimationTable[id].Name;
        Motion m = Motion::IDLE;
        if (name.ends_with("_WALK"))
            m = Motion::WALK;
        else if (name.ends_with("_ATTACK"))
            m = Motion::ATTACK;
        else if (name.ends_with("_DIE"))
            m = Motion::DIE;
        sheet.AddClip(file, FrameW, FrameH, FootX, FootY, Durations(m, true), Loops(m), EventFrame(m),
                      [who, m](cairo_t* cr, int i) { DrawFrame(cr, who, ZombiePose(m, i, who)); });
    }
}

void CharacterArt::AddPirateSheet(SpriteSheet& sheet, int kind) {
    AddPirateClips(sheet, Pirate(kind, false), "Pirate" + std::to_string(kind) + "_",
                   {{"Idle", Motion::IDLE},
                    {"Walk", Motion::WALK},
                    {"Die", Motion::DIE},
                    {"Swim", Motion::SWIM},
                    {"Still", Motion::STILL}});
}

void CharacterArt::AddPirateSwordSheet(SpriteSheet& sheet, int kind) {
    AddPirateClips(sheet, Pirate(kind, true), "Pirate" + std::to_string(kind) + "_Sword",
                   {{"Idle", Motion::IDLE},
                    {"Walk", Motion::WALK},
                    {"Attack", Motion::ATTACK},
                    {"Still", Motion::STILL}});
}

void CharacterArt::DrawZombiePortrait(cairo_t* cr, int look, int folder) {
    const Humanoid who = Zombie(look, folder);
    who.Draw(cr, ZombiePose(Motion::IDLE, 0, who));
}

void CharacterArt::DrawPiratePortrait(cairo_t* cr, int kind, bool sword) {
    const Humanoid who = Pirate(kind, sword);
    who.Draw(cr, PiratePose(Motion::STILL, 0, who));
}

}  // namespace artgen
