/*
 * Pairs each sheet name with a deferred drawing call. AllSheets only fills a vector, and nothing
 * is drawn until a caller hands a SpriteSheet to a job's Build. The closures hold their loop
 * numbers by value, so a job can still run after AllSheets has returned.
 */
#include "tools/artgen/ArtCatalog.h"

#include "tools/artgen/AnimalArt.h"
#include "tools/artgen/BackgroundArt.h"
#include "tools/artgen/CharacterArt.h"
#include "tools/artgen/EffectArt.h"
#include "tools/artgen/InterfaceArt.h"
#include "tools/artgen/PropArt.h"
#include "tools/artgen/ShapeArt.h"

namespace artgen {

std::vector<SheetJob> ArtCatalog::AllSheets() {
    std::vector<SheetJob> jobs;
    // Characters: one sheet per zombie look and skin folder, one per pirate set.
    for (int folder = 1; folder <= 8; ++folder) {
        for (int look = 1; look <= 9; ++look) {
            // The first number is the art folder, not the skin index: SkinFolderNumber turns skin
            // 5 into folder 7, so that skin's look 3 is sheet "Zombie7_3".
            const std::string name = "Zombie" + std::to_string(folder) + "_" + std::to_string(look);
            jobs.push_back(
                {name, [folder, look](SpriteSheet& s) { CharacterArt::AddZombieSheet(s, folder, look); }});
        }
    }
    for (int kind = 1; kind <= 6; ++kind) {
        jobs.push_back({"Pirate" + std::to_string(kind),
                        [kind](SpriteSheet& s) { CharacterArt::AddPirateSheet(s, kind); }});
        // Kinds 1, 2 and 5 get a second sheet right after their first, so six kinds give nine
        // jobs.
        if (kind == 1 || kind == 2 || kind == 5) {
            jobs.push_back({"Pirate" + std::to_string(kind) + "_Sword",
                            [kind](SpriteSheet& s) { CharacterArt::AddPirateSwordSheet(s, kind); }});
        }
    }
    jobs.push_back({"Animals", [](SpriteSheet& s) { AnimalArt::AddAnimalSheet(s); }});
    jobs.push_back({"Fire", [](SpriteSheet& s) { AnimalArt::AddFireSheet(s); }});
    jobs.push_back({"Obstacles", [](SpriteSheet& s) { PropArt::AddObstacleSheet(s); }});
    jobs.push_back({"Scenery", [](SpriteSheet& s) { PropArt::AddScenerySheet(s); }});
    jobs.push_back({"Fence", [](SpriteSheet& s) { PropArt::AddFenceSheet(s); }});
    jobs.push_back({"Weapons", [](SpriteSheet& s) { PropArt::AddWeaponSheet(s); }});
    jobs.push_back({"Pickups", [](SpriteSheet& s) { PropArt::AddPickupSheet(s); }});
    jobs.push_back({"Water", [](SpriteSheet& s) { PropArt::AddWaterSheet(s); }});
    // World 0 has no number in its sheet name: "Backgrounds", then "Backgrounds1" and so on.
    for (int world = 0; world < BackgroundArt::WorldCount; ++world)
        jobs.push_back({BackgroundArt::SheetName(world),
                        [world](SpriteSheet& s) { BackgroundArt::AddBackgroundSheet(s, world); }});
    // DrawBackdrop indexes Skies and Palettes with this number unclamped, so it must stay below
    // WorldCount.
    for (int world = 0; world < BackgroundArt::WorldCount; ++world)
        jobs.push_back({BackgroundArt::BackdropSheetName(world),
                        [world](SpriteSheet& s) { BackgroundArt::AddBackdropSheet(s, world); }});
    // Takes no world: the ground tiles use the thread's current palette, which is the first
    // world's because DrawTile restores it after each tile.
    jobs.push_back({"Grassland@64x64", [](SpriteSheet& s) { BackgroundArt::AddTileSetSheet(s); }});
    jobs.push_back({"Effects", [](SpriteSheet& s) { EffectArt::AddEffectSheet(s); }});
    jobs.push_back({"Shapes", [](SpriteSheet& s) { ShapeArt::AddShapeSheet(s); }});
    jobs.push_back({"UI", [](SpriteSheet& s) { InterfaceArt::AddButtonSheet(s); }});
    jobs.push_back({"Panels", [](SpriteSheet& s) { InterfaceArt::AddPanelSheet(s); }});
    jobs.push_back({"Flags", [](SpriteSheet& s) { InterfaceArt::AddFlagSheet(s); }});
    jobs.push_back({"Digits", [](SpriteSheet& s) { InterfaceArt::AddDigitSheet(s); }});
    jobs.push_back({"Hints", [](SpriteSheet& s) { InterfaceArt::AddHintSheet(s); }});
    return jobs;
}

}  // namespace artgen
