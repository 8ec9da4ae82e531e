#pragma once
// A cartoon person built from parts. Proportions (Build) and clothes (Outfit) make a
// character; a Pose (joint angles and offsets) makes a frame. The figure faces the
// picture's left (towards -x); its origin is the ground point between the feet.

#include <cairo.h>

#include "tools/artgen/Color.h"
#include "tools/artgen/Geometry.h"

namespace artgen {

enum class Hat {
    NONE,
    TRICORN,
    BANDANA,
    CAPTAIN,
    BICORNE,
    HEADSCARF,
    STRAW,
    VIKING,
    JESTER,
    PONYTAIL,
    SANTA,
    MUMMY,
    TUFT
};
enum class Beard { NONE, FULL, BIG, GOATEE, MOUSTACHE, SANTA, STUBBLE };
enum class Weapon { NONE, CUTLASS, MUSKET, BLUNDERBUSS };
enum class Pattern { PLAIN, STRIPES, FLOWERS, HARLEQUIN, BANDAGES, FUR, CHEER };

struct Build {
    double Thigh = 16, Shin = 15, Torso = 28;
    double HipW = 24, ChestW = 26, Belly = 0;
    double HeadR = 17, HeadForward = 0;
    double UpperArm = 14, ForeArm = 13;
    double LegR = 5.5, ArmR = 4.5, HandR = 5, FootLen = 12;
};

struct Outfit {
    bool Zombie = false;
    Rgb Skin = Hex(0xf2c39b);
    Rgb Shirt = Hex(0xeeeeee);
    Pattern ShirtPattern = Pattern::PLAIN;
    Rgb Pattern2 = Hex(0x2c4f9e);  // stripes, flowers, diamonds
    bool Coat = false;
    Rgb CoatColour = Hex(0xc8332b);
    Rgb Trim = Hex(0xf2c14e);
    bool LongCoat = false;
    Rgb Pants = Hex(0x5a4636);
    bool ShortPants = false;
    Rgb Shoes = Hex(0x3a2a22);
    bool Boots = false;
    bool PegLeg = false;
    bool Belt = true;
    Rgb BeltColour = Hex(0x3b2a20);
    Rgb Buckle = Hex(0xf2c14e);
    bool Sash = false;
    Rgb SashColour = Hex(0xd94141);
    Hat HatKind = Hat::NONE;
    Rgb HatColour = Hex(0x2a2230);
    Rgb HatTrim = Hex(0xf2c14e);
    Rgb Hair = Hex(0x3a2a22);
    Beard BeardKind = Beard::NONE;
    Rgb BeardColour = Hex(0x2b2222);
    bool EyePatch = false;
    bool Earring = false;
    Weapon Held = Weapon::NONE;
    bool Torn = false;     // ragged hems, holes and patches
    bool Pumpkin = false;  // a pumpkin for a head, with a flame on top
    bool Pompoms = false;
    Rgb PompomColour = Hex(0xff5fa2);
    bool WrappedLimbs = false;  // bandages on arms and legs
    Rgb Cuffs = Hex(0xffffff);  // fur cuffs when the pattern is FUR or the costume asks for them
    bool FurCuffs = false;
    bool Baldric = false;  // a band from shoulder to hip
    Rgb BaldricColour = Hex(0xd94141);
};

enum class Face { CALM, ANGRY, DEAD, SCARED };

struct Pose {
    double Dx = 0, Dy = 0;  // body offset; Dy positive lifts
    double Lean = 0, HeadTilt = 0;
    double BackShoulder = 8, BackElbow = 10, FrontShoulder = 8, FrontElbow = 10;
    double BackHip = 0, BackKnee = 0, FrontHip = 0, FrontKnee = 0;
    double WeaponTilt = 0;
    double Rot = 0;  // whole-figure rotation (degrees, clockwise) about RotCentre
    Pt RotCentre;
    Pt Shift;              // moves the figure after the rotation
    bool Grounded = true;  // the lower foot rests on the ground line
    double Alpha = 1;
    Face Expression = Face::CALM;
    double Phase = 0;        // drives flames and flapping cloth
    double WaterLine = 1e9;  // hide everything below this height (y up, pixels)
    bool Ripples = false;
    double RippleX = 0, RippleHalfWidth = 30;  // the ring of ripples round the swimmer
    bool ShowWeapon = true;
    bool FrontArmBehindHead = false;
    double Flash = 0;  // a muzzle flash of this size (0 to 1) at the gun's mouth  // arms raised overhead
                       // pass behind the head, not over the face
};

class Humanoid {
public:
    Humanoid(Build build, Outfit outfit) : _b(build), _o(outfit) {}
    void Draw(cairo_t* cr, const Pose& pose) const;

    const Build& GetBuild() const { return _b; }
    const Outfit& GetOutfit() const { return _o; }

private:
    struct Joints;
    void DrawFigure(cairo_t* cr, const Pose& pose) const;
    void DrawArm(cairo_t* cr, const Joints& j, bool front, const Pose& pose) const;
    void DrawLeg(cairo_t* cr, const Joints& j, bool front) const;
    void DrawTorso(cairo_t* cr, const Joints& j, const Pose& pose) const;
    void DrawHead(cairo_t* cr, const Joints& j, const Pose& pose) const;
    void DrawFace(cairo_t* cr, const Pose& pose) const;
    void DrawBeard(cairo_t* cr) const;
    void DrawHatBack(cairo_t* cr, const Pose& pose) const;
    void DrawHat(cairo_t* cr, const Pose& pose) const;
    void DrawPumpkin(cairo_t* cr, const Pose& pose) const;
    void DrawPumpkinFlame(cairo_t* cr, const Joints& j, const Pose& pose) const;
    void DrawWeapon(cairo_t* cr, Pt hand, Pt dir, double flash = 0) const;

    Build _b;
    Outfit _o;
};

}  // namespace artgen
