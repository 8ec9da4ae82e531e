// The music of each screen: the menus have a theme of their own, and each chapter of ten levels
// plays its world's track, the worlds taking turns after the last.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/Resources.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/level/world/WorldMusic.h"
#include "support/LevelSceneFixture.h"

namespace {

class Music : public testsupport::LevelSceneTest {
protected:
    static engine::AudioSource* MusicSource() {
        engine::GameObject* music = engine::GameObject::Find("Music");
        return music ? music->GetComponent<engine::AudioSource>() : nullptr;
    }
};

TEST_F(Music, EachChapterPlaysItsWorldsTrack) {
    struct Case {
        int Level;  // as the player counts
        const char* Track;
    };
    const Case cases[] = {{1, "Sounds/Music"},       {10, "Sounds/Music"},      {11, "Sounds/MusicJungle"},
                          {25, "Sounds/MusicFort"},  {40, "Sounds/MusicStorm"}, {41, "Sounds/Music"}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.Level));
        Load(c.Level - 1);
        engine::Engine::Frame(kDt);
        engine::AudioSource* source = MusicSource();
        ASSERT_NE(source, nullptr);
        EXPECT_EQ(source->clip, engine::Resources::Load<engine::AudioClip>(c.Track));
        EXPECT_TRUE(source->isPlaying());
        EXPECT_TRUE(source->loop);
    }
}

TEST_F(Music, TheMenusPlayTheirOwnTheme) {
    std::string error;
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("MainMenu", error)) << error;
    engine::Engine::Frame(kDt);
    engine::AudioSource* source = MusicSource();
    ASSERT_NE(source, nullptr) << "the menus are silent";
    EXPECT_EQ(source->clip, engine::Resources::Load<engine::AudioClip>("Sounds/MenuTheme"));
    EXPECT_TRUE(source->isPlaying());
}

TEST(WorldMusicRule, ChaptersOfTenTakeTurns) {
    EXPECT_EQ(WorldMusic::WorldOfLevel(1, 4), 0);
    EXPECT_EQ(WorldMusic::WorldOfLevel(20, 4), 1);
    EXPECT_EQ(WorldMusic::WorldOfLevel(31, 4), 3);
    EXPECT_EQ(WorldMusic::WorldOfLevel(51, 4), 1);
    EXPECT_EQ(WorldMusic::WorldOfLevel(0, 4), 0);   // never below the first world
    EXPECT_EQ(WorldMusic::WorldOfLevel(15, 0), 0);  // no tracks: nothing to index
}

}  // namespace
