// The legacy Animation: Play, Stop, isPlaying, playback speed, clips by name and its events.
#include <gtest/gtest.h>

#include "AnimationTestSupport.h"
#include "engine/animation/Animation.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

using namespace engine;
using animtest::Clip;
using animtest::EventLog;
using Calls = std::vector<std::string>;

namespace {

// Plays two short clips on one object and checks pose, playing state and event calls after a known
// number of frames. The fixture builds a one-shot clip that moves x from 0 to 2 and calls Mark
// halfway, and a looping clip that turns once a second. Time moves only through Engine frames of
// 0.125 s, which is exact in binary, so keys and clip ends are met precisely.
constexpr double kDt = 0.125;

class LegacyAnimationTest : public testing::Test {
protected:
    GameObject* go = nullptr;
    Animation* anim = nullptr;
    std::shared_ptr<AnimationClip> shake, spin;

    void SetUp() override {
        // The call log is static and outlives a test, so it must be emptied before the next one.
        EventLog::Calls().clear();
        shake = Clip(R"({"length": 0.5, "tracks": [{"path": "", "property": "position",
            "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.5, "value": [2, 0, 0]}]}],
            "events": [{"time": 0.25, "function": "Mark", "argument": "mid"}]})",
                     "Anim/Crate/Shake");
        spin = Clip(R"({"length": 1, "loop": true, "tracks": [{"path": "", "property": "rotation",
            "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 0, 360]}]}]})",
                    "Anim/Crate/Spin");
        go = GameObject::Create("Crate");
        go->AddComponent<EventLog>();
        anim = go->AddComponent<Animation>();
        // Play without a name uses clip; the entries in clips are reached by name.
        anim->clip = shake;
        anim->clips = {spin};
    }
    float X() const { return go->transform()->localPosition().x; }
};

TEST_F(LegacyAnimationTest, OneShotClipStopsAtItsEndHoldingTheLastPose) {
    EXPECT_FALSE(anim->isPlaying()) << "added by code after activation: nothing plays by itself";
    ASSERT_TRUE(anim->Play());
    EXPECT_TRUE(anim->isPlaying());
    // Two frames make 0.25 s, half of the clip: x is 2 * 0.25 / 0.5 = 1, and the event at exactly
    // 0.25 s has been called.
    Engine::RunFrames(2, kDt);
    EXPECT_FLOAT_EQ(X(), 1);
    EXPECT_EQ(EventLog::Calls(), (Calls{"Mark(mid)"}));
    Engine::RunFrames(1, kDt);
    EXPECT_TRUE(anim->isPlaying());
    // The fourth frame reaches 0.5 s, which both applies the last key and ends playback.
    Engine::RunFrames(1, kDt);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_FLOAT_EQ(X(), 2);
    Engine::RunFrames(4, kDt);
    EXPECT_FLOAT_EQ(X(), 2);
    EXPECT_EQ(EventLog::Calls().size(), 1u);

    ASSERT_TRUE(anim->Play()) << "plays again from the start";
    Engine::Frame(kDt);
    EXPECT_FLOAT_EQ(X(), 0.5f);
}

TEST_F(LegacyAnimationTest, LoopingClipPlaysByNameUntilStopped) {
    ASSERT_TRUE(anim->Play("Spin"));
    EXPECT_TRUE(anim->IsPlaying("Spin"));
    EXPECT_FALSE(anim->IsPlaying("Shake"));
    Engine::RunFrames(10, kDt);  // 1.25 s: a pass and a quarter
    EXPECT_TRUE(anim->isPlaying());
    // 1.25 s wraps to 0.25 s, a quarter of the 360 degree turn.
    EXPECT_NEAR(go->transform()->localEulerAngles().z, 90, 1e-3);
    anim->Stop();
    EXPECT_FALSE(anim->isPlaying());
    Engine::RunFrames(3, kDt);
    EXPECT_NEAR(go->transform()->localEulerAngles().z, 90, 1e-3) << "Stop keeps the pose";
    EXPECT_FALSE(anim->Play("Missing"));
    EXPECT_TRUE(anim->Play("Anim/Crate/Spin")) << "the resource path names the clip too";
}

TEST_F(LegacyAnimationTest, SpeedScalesPlaybackAndScaledTimeStops) {
    anim->speed = 2;
    anim->Play();
    // At double speed two frames cover 2 * 0.125 * 2 = 0.5 s, the whole clip.
    Engine::RunFrames(2, kDt);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_FLOAT_EQ(X(), 2);

    anim->speed = 1;
    anim->Play();
    Time::timeScale = 0;
    Engine::RunFrames(3, kDt);
    EXPECT_TRUE(anim->isPlaying());
    // x was 2 after the first run, so 0 shows that the clip went back to its start and then stood
    // still there.
    EXPECT_FLOAT_EQ(X(), 0);
}

TEST_F(LegacyAnimationTest, PlaysAutomaticallyWhenEnabledAndEventsMayRestartIt) {
    // Both events fall on the clip's last moment. The first switches to Shake, so the second, due
    // in the same frame, must be dropped.
    auto replay =
        Clip(R"({"length": 0.25, "events": [{"time": 0.25, "function": "Replay", "argument": "Shake"},
                                                       {"time": 0.25, "function": "Mark", "argument": "old clip"}]})",
             "Anim/Crate/Replay");
    GameObject* other = GameObject::Create("Other");
    // The object is inactive while it is set up, so its clip is in place when activation starts
    // playback.
    other->SetActive(false);
    other->AddComponent<EventLog>();
    auto* a = other->AddComponent<Animation>();
    a->clip = replay;
    a->clips = {shake};
    other->SetActive(true);
    EXPECT_TRUE(a->IsPlaying("Replay"));
    Engine::RunFrames(2, kDt);
    EXPECT_EQ(EventLog::Calls(), (Calls{"Replay(Shake)"})) << "the clip that was left calls no more events";
    EXPECT_TRUE(a->IsPlaying("Shake")) << "the event switched clips; the ended clip did not stop it";
    // Shake began when the event fired, so two more frames bring it to its own event at 0.25 s.
    Engine::RunFrames(2, kDt);
    EXPECT_EQ(EventLog::Calls(), (Calls{"Replay(Shake)", "Mark(mid)"}));
}

}  // namespace
