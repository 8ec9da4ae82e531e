// Each chapter of ten levels is set in a world of its own: the level's tiles name the world, and the
// sky and the music follow it. The menus have a theme of their own.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/Resources.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/world/WorldTheme.h"
#include "support/LevelSceneFixture.h"
#include "support/Unwrap.h"

namespace {

// Null when the scene has no object called "Music" or that object carries no AudioSource. Callers
// assert on the result before reading the clip.
engine::AudioSource* MusicSource() {
    engine::GameObject* music = engine::GameObject::Find("Music");
    return music ? music->GetComponent<engine::AudioSource>() : nullptr;
}

class Worlds : public testsupport::LevelSceneTest {};

TEST_F(Worlds, EachChapterIsSetInItsWorldWithItsSkyAndMusic) {
    struct Case {
        int Level;  // as the player counts
        int World;
        const char* Track;
        const char* Sky;
    };
    // The first and last level of each chapter, so that a border shifted by one level shows up on
    // one side or the other.
    const Case cases[] = {
        {1, 0, "Sounds/Music", "Sprites/Backdrop:SkyAndSea"},
        {10, 0, "Sounds/Music", "Sprites/Backdrop:SkyAndSea"},
        {11, 1, "Sounds/MusicJungle", "Sprites/Backdrop1:SkyAndSea1"},
        {20, 1, "Sounds/MusicJungle", "Sprites/Backdrop1:SkyAndSea1"},
        {21, 2, "Sounds/MusicFort", "Sprites/Backdrop2:SkyAndSea2"},
        {30, 2, "Sounds/MusicFort", "Sprites/Backdrop2:SkyAndSea2"},
        {31, 3, "Sounds/MusicStorm", "Sprites/Backdrop3:SkyAndSea3"},
        {40, 3, "Sounds/MusicStorm", "Sprites/Backdrop3:SkyAndSea3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.Level));
        // Load counts from zero: the player's level 11 is loaded as 10.
        Load(c.Level - 1);
        auto* theme = engine::FindObjectOfType<WorldTheme>();
        ASSERT_NE(theme, nullptr);
        // World() is negative until the theme has chosen, so the checks below must wait for it.
        // Otherwise they could look at music and sky that are not set yet.
        ASSERT_TRUE(RunUntil([&] { return theme->World() >= 0; }, 15.0)) << "the world was never chosen";
        EXPECT_EQ(theme->World(), c.World);
        engine::AudioSource* source = MusicSource();
        ASSERT_NE(source, nullptr);
        // The clip is compared with what Load returns for the expected path, which relies on
        // repeated loads of one path comparing equal. The sky is checked the same way.
        EXPECT_EQ(source->clip, engine::Resources::Load<engine::AudioClip>(c.Track));
        EXPECT_TRUE(source->isPlaying());
        engine::GameObject* backdrop = engine::GameObject::Find("Backdrop");
        ASSERT_NE(backdrop, nullptr);
        EXPECT_EQ(backdrop->GetComponent<engine::SpriteRenderer>()->sprite,
                  engine::Resources::Load<engine::Sprite>(c.Sky));
    }
}

TEST(WorldMusic, TheMenusPlayTheirOwnTheme) {
    std::string error;
    ASSERT_TRUE(Unwrap(engine::SceneManager::LoadSceneNow("MainMenu"), error)) << error;
    // One frame lets the freshly loaded scene run before its music is looked up.
    engine::Engine::Frame(1.0 / 60);
    engine::AudioSource* source = MusicSource();
    ASSERT_NE(source, nullptr) << "the menus are silent";
    // Clip and playback are checked apart: the right clip may be assigned and still be silent.
    EXPECT_EQ(source->clip, engine::Resources::Load<engine::AudioClip>("Sounds/MenuTheme"));
    EXPECT_TRUE(source->isPlaying());
}

TEST(WorldRule, NineTilesAWorld) {
    // Both sides of the first border are tested: tiles 0 to 8 are world 0 and 9 starts world 1. By
    // the same count 27 to 35 are world 3, so 35 is its last tile.
    EXPECT_EQ(WorldTheme::WorldOfBackground(0), 0);
    EXPECT_EQ(WorldTheme::WorldOfBackground(8), 0);
    EXPECT_EQ(WorldTheme::WorldOfBackground(9), 1);
    EXPECT_EQ(WorldTheme::WorldOfBackground(35), 3);
    EXPECT_EQ(WorldTheme::WorldOfBackground(-1), 0);  // a broken index falls back to the beach
}

}  // namespace
