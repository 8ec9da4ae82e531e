// The desktop's rewarded video: a modal panel over a paused level, driven here by scripted mouse
// input, answering through the same native messages as the phone so callers run the same code.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/TextMesh.h"
#include "game/platform/AdSDK.h"
#include "game/platform/AdsModify.h"
#include "game/platform/DesktopVideoPanel.h"
#include "game/ui/Touch.h"
#include "game/ui/TouchInput.h"

using engine::Engine;
using Names = std::vector<std::string>;

namespace {

constexpr double kDt = 1.0 / 60.0;

// Plays the part of the level: its two handlers freeze and restore the time scale and write to
// `log`, so a test can check the order in which the level's signals and the player's callbacks
// arrive.
class DesktopVideoPanelTest : public testing::Test {
protected:
    std::vector<std::string> log;
    std::vector<engine::Subscription> level;

    void SetUp() override {
        engine::GameObject::Create("AdSDK")->AddComponent<AdSDK>();
        level.push_back(AdsModify::OnPause.Attach([this] {
            log.push_back("pause");
            engine::Time::timeScale = 0.0f;
        }));
        level.push_back(AdsModify::OnResume.Attach([this] {
            log.push_back("resume");
            engine::Time::timeScale = 1.0f;
        }));
    }
    void TearDown() override { engine::Application::Reset(); }

    // Asks for a video and runs one frame before looking for the panel. The result is null when no
    // video opened, which the offline test relies on.
    DesktopVideoPanel* Start() {
        AdsModify::PlayVideos([this] { log.push_back("complete"); }, [this] { log.push_back("skip"); });
        Engine::Frame(kDt);
        return DesktopVideoPanel::Current();
    }

    // Presses and releases the mouse on a button of the panel, as a player would.
    void Click(Kestrum::UI::Touch* button) {
        // The button is projected through the panel's own camera, so the scripted pointer lands on
        // it in screen pixels. A panel must be open here, because Current() is dereferenced.
        engine::Camera* cam = DesktopVideoPanel::Current()->GetComponentInChildren<engine::Camera>();
        const engine::Vector3 screen = cam->WorldToScreenPoint(button->transform()->position());
        engine::Input::ScriptMouseMove({screen.x, screen.y});
        engine::Input::ScriptMouseButtonDown(0);
        // The button sees the press for three frames, and the ten after the release give the click
        // time to take effect.
        Run(3);
        engine::Input::ScriptMouseButtonUp(0);
        Run(10);
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) Engine::Frame(kDt);
    }
};

TEST_F(DesktopVideoPanelTest, WatchedToTheEndAndClosedItCountsAsFinished) {
    DesktopVideoPanel* panel = Start();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(log, (Names{"pause"}));
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 0.0f);
    Kestrum::UI::Touch* close = panel->CloseButton.Get();
    ASSERT_NE(close, nullptr);
    EXPECT_FALSE(close->gameObject()->activeSelf()) << "no closing before the countdown is over";

    Run(60);  // one second of unscaled time while the level is paused
    // 60 frames of 1/60 s take the countdown from about 5 to about 4.
    EXPECT_NEAR(panel->Remaining(), 4.0f, 0.05f);
    EXPECT_EQ(panel->CountdownText->text, "4");
    panel->Close();
    EXPECT_EQ(panel->State(), DesktopVideoPanel::STATE::COUNTING) << "closing early does nothing";

    // 250 frames are about 4.17 s, enough for the 4 s that are left.
    Run(250);
    ASSERT_EQ(panel->State(), DesktopVideoPanel::STATE::CAN_CLOSE);
    EXPECT_TRUE(close->gameObject()->activeSelf());
    // Taken before the click, because the click destroys the panel. The reference then tests
    // false, while `panel` and `close` would dangle.
    engine::Ref<DesktopVideoPanel> alive(panel);
    Click(close);
    EXPECT_FALSE(alive) << "the panel is gone";
    EXPECT_EQ(log, (Names{"pause", "complete", "resume"}));
    EXPECT_EQ(AdsModify::PlayVideoCount(), 1);
    EXPECT_EQ(AdsModify::LowerUserCount(), 5);
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 1.0f);
}

TEST_F(DesktopVideoPanelTest, SkippedByItsButtonItCountsNothing) {
    DesktopVideoPanel* panel = Start();
    ASSERT_NE(panel, nullptr);
    // Half a second in, the countdown is still running, yet the skip button already works.
    Run(30);
    Click(panel->SkipButton.Get());
    EXPECT_EQ(DesktopVideoPanel::Current(), nullptr);
    EXPECT_EQ(log, (Names{"pause", "skip", "resume"}));
    EXPECT_EQ(AdsModify::PlayVideoCount(), 0);
}

TEST_F(DesktopVideoPanelTest, ButtonsUnderThePanelStayStillWhileItIsOpen) {
    // This input is already in the scene when the panel opens, so opening has to disable it and
    // closing has to enable it again.
    auto* under = engine::GameObject::Create("Menu Input")->AddComponent<Kestrum::UI::TouchInput>();
    DesktopVideoPanel* panel = Start();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(under->enabled());
    panel->Skip();
    Run(2);
    EXPECT_TRUE(under->enabled());
}

TEST_F(DesktopVideoPanelTest, OfflineVideosFollowTheSetting) {
    engine::Application::internetReachability = engine::NetworkReachability::NotReachable;
    EXPECT_TRUE(AdsModify::IsVideoReady())
        << "available offline by default, so a player without a network can earn";
    ASSERT_NE(Start(), nullptr);
    DesktopVideoPanel::Current()->Skip();
    Run(2);

    AdSDK::SetDesktopOfflineVideos(false);
    EXPECT_FALSE(AdsModify::IsVideoReady());
    // Drops the pause, skip and resume of the first video, so that the last check sees the refused
    // one alone.
    log.clear();
    EXPECT_EQ(Start(), nullptr);
    EXPECT_EQ(log, (Names{"pause", "resume"})) << "no video, no callbacks, but the level goes on";
}

}  // namespace
