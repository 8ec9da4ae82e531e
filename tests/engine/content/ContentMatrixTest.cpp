// The project's own collision matrices: the pairs the game's contact rules depend on must meet.
#include <gtest/gtest.h>

#include "engine/content/ProjectSettings.h"

using engine::ProjectSettings;

namespace {

TEST(ContentMatrix, GameplayPairsMeetAndHerdBodiesStayApart) {
    EXPECT_TRUE(ProjectSettings::Problems().empty()) << ProjectSettings::Problems().front();
    const int herd = 11, lead = 12, victims = 9, opponents = 10;
    // Bodies: herd members in deadly and removal areas, opponents in both removal areas.
    for (int cell : {herd, lead})
        for (int area : {16, 20})
            EXPECT_TRUE(ProjectSettings::LayersCollide2D(cell, area)) << cell << "-" << area;
    for (int cell : {victims, opponents})
        for (int area : {20, 29})
            EXPECT_TRUE(ProjectSettings::LayersCollide2D(cell, area)) << cell << "-" << area;
    // Zombies of one herd hold formation places closer than their bodies: they must not shove.
    EXPECT_FALSE(ProjectSettings::LayersCollide2D(herd, herd));
    EXPECT_FALSE(ProjectSettings::LayersCollide2D(herd, lead));
    // Volumes: every cell layer (and the shape layer) meets swords, projectiles, attack
    // triggers, claws and fire.
    for (int cell : {victims, opponents, herd, lead, 24})
        for (int weapon : {13, 14, 15, 21, 28})
            EXPECT_TRUE(ProjectSettings::LayersCollide3D(cell, weapon)) << cell << "-" << weapon;
    EXPECT_TRUE(ProjectSettings::LayersCollide3D(17, 13));  // obstacles are hacked by swords
    EXPECT_TRUE(ProjectSettings::LayersCollide3D(17, 21));  // and claws
    EXPECT_FALSE(ProjectSettings::LayersCollide3D(19, 13)) << "buttons are only for rays";
}

}  // namespace
