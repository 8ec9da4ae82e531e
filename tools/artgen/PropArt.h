#pragma once
// Things on the island: obstacles, scenery, the moving fence, weapons, pickups and water.

#include <cairo.h>

#include "tools/artgen/SpriteSheet.h"

namespace artgen {

class PropArt {
public:
    static void AddObstacleSheet(SpriteSheet& sheet);
    static void AddScenerySheet(SpriteSheet& sheet);
    static void AddFenceSheet(SpriteSheet& sheet);
    static void AddWeaponSheet(SpriteSheet& sheet);
    static void AddPickupSheet(SpriteSheet& sheet);
    static void AddWaterSheet(SpriteSheet& sheet);

    // Shared pictures, centred on the origin.
    static void DrawCoin(cairo_t* cr, double radius, double turn);  // turn 0 = facing, 0.25 = edge-on
    static void DrawPowerUpIcon(cairo_t* cr, int powerUp, double size);
    static void DrawCrate(cairo_t* cr, double size, bool cracked);  // origin at the bottom centre
    static void DrawPalm(cairo_t* cr, double height, double bend, double sway);  // origin at the foot
    static void DrawRock(cairo_t* cr, int variant, double scale,
                         bool cracked);  // origin at the bottom centre
    static void DrawBush(cairo_t* cr, double scale, int seed);
    static void DrawShield(cairo_t* cr, bool cracked);  // origin at the centre
    static constexpr int ExplosionFrames = 8;
    static void DrawExplosionFrame(cairo_t* cr, int frame);  // origin at the centre
    // A white skull over crossed bones centred on (x, y), about 2 * size wide: flags and hats.
    static void DrawSkullAndBones(cairo_t* cr, double x, double y, double size);
    static void DrawZombieHead(cairo_t* cr, double radius);

    // Power-up kinds in their game order, with their colours.
    static constexpr const char* PowerUpNames[4] = {"IncreaseHorde", "Boost", "FlameOn", "Berserker"};
};

}  // namespace artgen
