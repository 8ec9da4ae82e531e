#pragma once
// Pirates and zombies: who wears what, and the poses of each animation.

#include <string>
#include <vector>

#include "tools/artgen/Humanoid.h"
#include "tools/artgen/SpriteSheet.h"

namespace artgen {

enum class Motion { IDLE, WALK, ATTACK, DIE, SWIM, STILL, SHOOT };

class CharacterArt {
public:
    // Every character frame has this size; the pivot is the ground point between the feet.
    // Wide and deep enough for a blade at full reach and a body lying on the ground.
    static constexpr int FrameW = 200;
    static constexpr int FrameH = 156;
    static constexpr double FootX = 100;
    static constexpr double FootY = 22;

    // Pirate kinds 1..6, armed with a cutlass for the sword sets of kinds 1, 2 and 5.
    static Humanoid Pirate(int kind, bool sword);
    // Zombie looks 1..9 in the art of skin folder 1..8.
    static Humanoid Zombie(int look, int folder);

    // One clip per file of the zombie folder "Zombie<folder>_<look>" (names from the skin tables).
    static void AddZombieSheet(SpriteSheet& sheet, int folder, int look);
    static void AddPirateSheet(SpriteSheet& sheet, int kind);
    static void AddPirateSwordSheet(SpriteSheet& sheet, int kind);

    // A single standing frame (idle, first frame) drawn at the current origin; used for portraits.
    static void DrawZombiePortrait(cairo_t* cr, int look, int folder);
    static void DrawPiratePortrait(cairo_t* cr, int kind, bool sword);
    // One animation frame as the sheets have it (with its ground shadow), for review pages.
    static void DrawZombieFrame(cairo_t* cr, int look, int folder, Motion motion, int frame);

    static Pose ZombiePose(Motion motion, int frame, const Humanoid& who);
    static Pose PiratePose(Motion motion, int frame, const Humanoid& who);
    static std::vector<double> Durations(Motion motion, bool zombie);
    static int EventFrame(Motion motion);
    static bool Loops(Motion motion);
};

}  // namespace artgen
