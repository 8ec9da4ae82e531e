/*
 * Checks the stored sound switch and the pool of sources that plays the sound effects. The switch
 * lives in the player preferences and is applied to the global listener volume when a player
 * starts or the sound is toggled. Playing goes through static calls that reach the current player,
 * which hands its sources out in turn, so a test can follow the pool by its next index and by the
 * clip each source holds. Player, preferences and volume are shared state, and the order of calls
 * within a test matters.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/core/SoundManager.h"
#include "support/TestSounds.h"

using Kestrum::Core::SoundManager;
using testsounds::MakeSoundPlayer;
using testsounds::PoolClips;

TEST(SoundSwitch, FreshInstallIsOnAndStoredAtStartUp) {
    EXPECT_TRUE(SoundManager::IsSoundOn());
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("KESTRUM_SOUND"));
    // A volume that is neither on nor off, so the 1.0 below can only come from the player's start.
    engine::AudioListener::SetVolume(0.3f);
    MakeSoundPlayer(2);
    EXPECT_EQ(engine::AudioListener::volume(), 1.0f);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("KESTRUM_SOUND", -1), 1);
}

TEST(SoundSwitch, StoredValuesOtherThanOneCountAsOff) {
    for (int stored : {0, 2, -1}) {
        // Reading the switch accepts only 1 as on. It is the start of a player, further down, that
        // also replaces an odd stored number with 0.
        engine::PlayerPrefs::SetInt("KESTRUM_SOUND", stored);
        EXPECT_FALSE(SoundManager::IsSoundOn()) << stored;
    }
    engine::PlayerPrefs::SetInt("KESTRUM_SOUND", 2);
    MakeSoundPlayer(1);
    EXPECT_EQ(engine::AudioListener::volume(), 0.0f);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("KESTRUM_SOUND", -1), 0) << "written back as a clean off";
}

TEST(SoundSwitch, ToggleFlipsVolumeAndSurvivesAReopenedStore) {
    // The return value is the new state: the switch starts as on, so the first toggle gives false.
    EXPECT_FALSE(SoundManager::ToggleSound());
    EXPECT_EQ(engine::AudioListener::volume(), 0.0f);
    engine::PlayerPrefs::Close();  // as after a restart
    EXPECT_FALSE(SoundManager::IsSoundOn());
    EXPECT_TRUE(SoundManager::ToggleSound());
    EXPECT_EQ(engine::AudioListener::volume(), 1.0f);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("KESTRUM_SOUND", -1), 1);
    // The music switch has its own key and does not touch the sound switch.
    SoundManager::SetMusic(false);
    EXPECT_FALSE(SoundManager::IsMusicOn());
    EXPECT_TRUE(SoundManager::IsSoundOn());
}

TEST(SoundPool, SourcesAreUsedInTurnAndTheOldestIsCutOff) {
    auto* sm = MakeSoundPlayer(3);
    ASSERT_EQ(sm->PoolSize(), 3);
    SoundManager::PlaySound(0, false);
    // Lets source 0 run for a quarter second. Without this its position would be near zero both
    // before and after the fourth play, and the restart could not be seen.
    engine::Engine::Frame(0.25);
    SoundManager::PlaySound(0, false);
    SoundManager::PlaySound(0, false);
    EXPECT_EQ(PoolClips(sm), (std::vector<int>{0, 0, 0}));
    // CurrentSource is the index the next play will use, so after three plays on three sources it
    // is back at 0.
    EXPECT_EQ(sm->CurrentSource(), 0);
    EXPECT_GT(sm->Source(0)->time(), 0.2f);
    SoundManager::PlaySound(2, false);  // the fourth play takes source 0 again
    EXPECT_EQ(PoolClips(sm), (std::vector<int>{2, 0, 0}));
    EXPECT_LT(sm->Source(0)->time(), 0.01f) << "restarted from the beginning";
    EXPECT_EQ(sm->CurrentSource(), 1);
}

TEST(SoundPool, SkipIfStillPlayingLooksAtThePreviousSourceOnly) {
    auto* sm = MakeSoundPlayer(3);
    SoundManager::PlaySound(1, true);
    SoundManager::PlaySound(1, true);  // source 0 still plays clip 1
    EXPECT_EQ(sm->CurrentSource(), 1);
    SoundManager::PlaySound(2, true);  // another clip plays
    // Source 0 may still be playing clip 1, but only the source used last is examined. That one
    // holds clip 2, so the repeat is played on source 2.
    SoundManager::PlaySound(1, true);
    EXPECT_EQ(sm->CurrentSource(), 0) << "wrapped after three sources";
    // Right after the wrap there is no previous source to look at: the repeat plays.
    SoundManager::PlaySound(1, true);
    EXPECT_EQ(sm->CurrentSource(), 1);
    EXPECT_EQ(PoolClips(sm), (std::vector<int>{1, 2, 1}));
}

TEST(SoundPool, SkipIfStillPlayingPlaysOnceTheLastSoundEnded) {
    auto* sm = MakeSoundPlayer(2, 0.1);
    SoundManager::PlaySound(0, true);
    // Ten frames of 0.05 are half a second, well past the end of the short clip, so the repeat is
    // no longer held back.
    engine::Engine::RunFrames(10, 0.05);
    SoundManager::PlaySound(0, true);
    EXPECT_EQ(sm->CurrentSource(), 0) << "second play went to source 1 and wrapped";
}

TEST(SoundPool, BadNumbersAndMissingPlayersAreIgnored) {
    SoundManager::PlaySound(0, false);  // no player yet
    auto* sm = MakeSoundPlayer(2);
    // Clip 2 is refused by this player although players made with 3 accept it, so the valid
    // numbers end just below the count given. A refused number neither moves the index nor puts a
    // clip into a source, which is what -1 stands for in the list.
    for (int clip : {-1, -100, 2, 99}) SoundManager::PlaySound(clip, false);
    EXPECT_EQ(sm->CurrentSource(), 0);
    EXPECT_EQ(PoolClips(sm), (std::vector<int>{-1, -1}));
    engine::Destroy(sm->gameObject());
    // The destroyed player gives up its place as the instance only once a frame has run. The play
    // after that must do nothing.
    engine::Engine::Frame(0.01);
    EXPECT_EQ(SoundManager::Instance(), nullptr);
    SoundManager::PlaySound(0, false);
}

TEST(SoundPool, HoleInTheClipListCutsNothingOff) {
    auto* go = engine::GameObject::Create("SoundPlayer");
    // The object is kept inactive while the component is added, so the clip list is complete
    // before the player starts.
    go->SetActive(false);
    auto* sm = go->AddComponent<SoundManager>();
    sm->SetClips({testsounds::SilentClip(1), nullptr, testsounds::SilentClip(1)});
    go->SetActive(true);
    SoundManager::PlaySound(0, false);
    SoundManager::PlaySound(1, false);
    // The empty entry does not use up a turn, so the index still points to source 1 and the sound
    // on source 0 goes on.
    EXPECT_EQ(sm->CurrentSource(), 1);
    EXPECT_TRUE(sm->Source(0)->isPlaying());
}

TEST(SoundPool, NewScenePlayerReplacesTheOldOne) {
    auto* first = MakeSoundPlayer(1);
    auto* second = MakeSoundPlayer(1);
    EXPECT_EQ(SoundManager::Instance(), second);
    // The old player is removed after the new one has taken over, so its clean-up has to check
    // that it is still the current instance before clearing it.
    engine::Destroy(first->gameObject());
    engine::Engine::Frame(0.01);
    EXPECT_EQ(SoundManager::Instance(), second) << "the old player must not clear the new one";
    SoundManager::PlaySound(0, false);
    EXPECT_TRUE(second->Source(0)->isPlaying());
}

TEST(SoundPool, StopSoundStopsEverySourceHoldingThatClip) {
    auto* sm = MakeSoundPlayer(3);
    SoundManager::PlaySound(1, false);
    SoundManager::PlaySound(2, false);
    SoundManager::PlaySound(1, false);
    // The clip sits in sources 0 and 2 with another one between them, so the search must cover the
    // whole pool and not end at its first match.
    SoundManager::StopSound(1);
    EXPECT_FALSE(sm->Source(0)->isPlaying());
    EXPECT_TRUE(sm->Source(1)->isPlaying());
    EXPECT_FALSE(sm->Source(2)->isPlaying());
    SoundManager::StopSound(7);  // out of range: nothing
    SoundManager::StopSound(-1);
    EXPECT_TRUE(sm->Source(1)->isPlaying());
}
