/*
 * Steps the engine in fixed 0.01 s frames and compares a touch button's state, its graphic's pose
 * and the order of its events and sounds with what is expected. Each Touch test builds a Button,
 * whose handlers write to a log, sends Down, Up or Leave to its Touch, and calls Run to let the
 * signal take effect. The first frame after creation only moves the state from LIMBO to UP, so the
 * tests spend one frame on it before they press. A last test scripts a key press and checks that
 * Quitter asks the engine to quit.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "game/ui/Quitter.h"
#include "game/ui/Touch.h"
#include "support/TestSounds.h"

using engine::Engine;
using engine::Vector3;
using Kestrum::UI::Touch;

namespace {

constexpr double kDt = 0.01;
constexpr int kDownSound = 1;
constexpr int kUpSound = 2;

// A button with a graphic child, a sound player, and a log of its events and sounds.
struct Button {
    Touch* touch = nullptr;
    engine::Transform* graphic = nullptr;
    Kestrum::Core::SoundManager* sounds = nullptr;
    std::vector<std::string> log;
    std::vector<engine::Subscription> subs;
    // Index of the next pool entry to log. It only grows, so each started sound is logged once.
    int soundsSeen = 0;

    explicit Button(bool stateDelay = true) {
        sounds = testsounds::MakeSoundPlayer(4, 5.0);
        auto* go = engine::GameObject::Create("Button");
        auto* g = engine::GameObject::Create("Graphic");
        g->transform()->SetParent(go->transform(), false);
        graphic = g->transform();
        touch = go->AddComponent<Touch>();
        touch->ID = 7;
        touch->StateDelay = stateDelay;
        touch->DownSound = kDownSound;
        touch->UpSound = kUpSound;
        touch->GraphicContainer = graphic;
        // The handlers capture this, so a Button has to stay at the address where it was built; a
        // copy's events would still go to the original's log. The ID of 7 set above is what turns
        // up in the expected "OnDown7" and "OnUp7".
        subs.push_back(
            touch->OnDown.Attach([this](int id) { log.push_back("OnDown" + std::to_string(id)); }));
        subs.push_back(touch->OnUp.Attach([this](int id) { log.push_back("OnUp" + std::to_string(id)); }));
    }
    // Runs frames and appends the sounds that started to the log.
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            Engine::Frame(kDt);
            // The pool is read after the frame, so within one frame events come before sounds in
            // the log, whichever the button raised first. A clip number that is neither of the two
            // is logged as "?" and fails the comparison.
            auto pool = testsounds::PoolClips(sounds);
            for (; soundsSeen < sounds->CurrentSource(); ++soundsSeen) {
                int clip = pool[static_cast<size_t>(soundsSeen)];
                log.push_back(clip == kDownSound ? "downSound" : clip == kUpSound ? "upSound" : "?");
            }
        }
    }
};

}  // namespace

TEST(Touch, FirstStepGoesUpWithoutEvents) {
    Button b;
    EXPECT_EQ(b.touch->State(), Touch::STATE::LIMBO);
    b.Run(1);
    EXPECT_EQ(b.touch->State(), Touch::STATE::UP);
    EXPECT_TRUE(b.log.empty());
}

TEST(Touch, ScriptedPresses) {
    struct Case {
        const char* name;
        bool stateDelay;
        std::vector<std::pair<char, int>> script;  // signal, then frames to run
        std::vector<std::string> expected;
    };
    // Times are in frames. In "short tap" the release arrives after 2 frames, before the press is
    // reported, yet the entries for both still follow. "leave while going down" also waits 2
    // frames but ends in Leave, which drops the press: no OnDown7, only the up sound. In "repress
    // while going up" the second Down cancels the release, so OnUp7 does not appear.
    const std::vector<Case> cases = {
        {"short tap still counts as a press",
         true,
         {{'d', 2}, {'u', 10}},
         {"OnDown7", "downSound", "OnUp7", "upSound"}},
        {"press and release before one step",
         true,
         {{'b', 10}},
         {"OnDown7", "downSound", "OnUp7", "upSound"}},
        {"held press", true, {{'d', 20}, {'u', 10}}, {"OnDown7", "downSound", "OnUp7", "upSound"}},
        {"press that leaves", true, {{'d', 20}, {'l', 10}}, {"OnDown7", "downSound", "upSound"}},
        {"leave while going down", true, {{'d', 2}, {'l', 10}}, {"upSound"}},
        {"repress while going up",
         true,
         {{'d', 10}, {'u', 2}, {'d', 10}},
         {"OnDown7", "downSound", "OnDown7", "downSound"}},
        {"no delay: events on the next step",
         false,
         {{'d', 1}, {'u', 1}},
         {"OnDown7", "downSound", "OnUp7", "upSound"}},
        {"no delay: leave", false, {{'d', 1}, {'l', 1}}, {"OnDown7", "downSound", "upSound"}},
        {"release while up is discarded", true, {{'u', 10}, {'l', 10}}, {}},
    };
    for (const auto& c : cases) {
        // The cases share one TEST and Button does not destroy its objects, so the engine is reset
        // before each new one.
        Engine::Reset();
        Button b(c.stateDelay);
        b.Run(1);
        for (auto [signal, frames] : c.script) {
            if (signal == 'd' || signal == 'b') b.touch->Down();
            if (signal == 'b') b.touch->Up();
            if (signal == 'u') b.touch->Up();
            if (signal == 'l') b.touch->Leave();
            b.Run(frames);
        }
        EXPECT_EQ(b.log, c.expected) << c.name;
        // Only the repress script ends with Down; the others end released or left, so back in UP.
        EXPECT_EQ(b.touch->State(),
                  c.name == std::string("repress while going up") ? Touch::STATE::DOWN : Touch::STATE::UP)
            << c.name;
    }
}

TEST(Touch, DebounceTimingOnUnscaledClock) {
    Button b;
    b.Run(1);
    engine::Time::timeScale = 0.0f;  // paused: buttons still work
    b.touch->Down();
    b.Run(1);
    EXPECT_EQ(b.touch->State(), Touch::STATE::GOING_DOWN);
    EXPECT_TRUE(b.touch->IsDown()) << "already down while going down";
    b.Run(4);  // 0.04 s after the press
    EXPECT_TRUE(b.log.empty());
    // The press is still unreported after 5 frames and has to be reported by the 7th, which
    // brackets the delay without depending on the exact frame.
    b.Run(2);
    EXPECT_EQ(b.log, (std::vector<std::string>{"OnDown7", "downSound"}));
    b.touch->Up();
    b.Run(1);
    EXPECT_EQ(b.touch->State(), Touch::STATE::GOING_UP);
    EXPECT_FALSE(b.touch->IsDown());
    b.Run(6);
    EXPECT_EQ(b.log.size(), 4u);
    EXPECT_EQ(b.touch->State(), Touch::STATE::UP);
}

TEST(Touch, GraphicMovesBetweenPosesAtTheConfiguredPace) {
    Button b;
    b.touch->DownScale = {0.9f, 0.8f, 1.0f};
    b.touch->DownTranslation = {0.0f, -0.08f, 0.0f};
    b.touch->DownRotation = {0.0f, 0.0f, -8.0f};
    b.graphic->SetLocalScale({3, 3, 3});  // snapped to the up pose on the first step
    b.Run(1);
    EXPECT_EQ(b.graphic->localScale(), (Vector3{1, 1, 1}));
    b.touch->Down();
    b.Run(1);  // going down: the graphic heads for the down pose at once
    // Scale: largest difference 0.2 in 0.04 s = 5 per second; translation 0.08 in 0.08 s = 1 per second.
    EXPECT_NEAR(b.graphic->localScale().y, 0.95f, 1e-4f);
    // 5 per second over one 0.01 s step is 0.05, so 1 becomes 0.95 on x and y alike. x, with only
    // 0.1 to go, arrives after two steps and y after four.
    EXPECT_NEAR(b.graphic->localScale().x, 0.95f, 1e-4f);
    EXPECT_NEAR(b.graphic->localPosition().y, -0.01f, 1e-4f);
    b.Run(20);
    EXPECT_NEAR(b.graphic->localScale().x, 0.9f, 1e-4f) << "x arrives early and stays";
    EXPECT_NEAR(b.graphic->localScale().y, 0.8f, 1e-4f);
    // Positions stop inside their dead band of 0.01 rather than snapping onto the pose.
    EXPECT_NEAR(b.graphic->localPosition().y, -0.08f, 0.0101f);
    // The angle may be read back as 352 instead of -8; taking off 360 gives the signed value.
    float z = b.graphic->localEulerAngles().z;
    EXPECT_NEAR(z > 180 ? z - 360 : z, -8.0f, 0.02f);
    b.touch->Up();
    b.Run(20);
    EXPECT_NEAR(b.graphic->localScale().y, 1.0f, 1e-4f);
    EXPECT_NEAR(b.graphic->localPosition().y, 0.0f, 0.0101f);
}

TEST(Touch, RotationSpeedTakesTheShortWayRound) {
    Button b;
    // y turns 20 degrees across 0 (not 340); x turns 30, the largest: 30 in 0.08 s = 375 per second.
    b.touch->UpRotation = {0.0f, 350.0f, 0.0f};
    b.touch->DownRotation = {30.0f, 10.0f, 0.0f};
    b.Run(1);
    b.touch->Down();
    b.Run(1);
    // One 0.01 s step at 375 per second is 3.75 degrees.
    EXPECT_NEAR(b.graphic->localEulerAngles().x, 3.75f, 0.01f);
}

TEST(Touch, EqualPosesNeverMoveTheGraphic) {
    Button b;
    b.graphic->SetLocalPosition({0.3f, 0.2f, 0.0f});  // not snapped: position is left to the animation
    b.Run(1);
    b.touch->Down();
    b.Run(10);
    b.touch->Up();
    b.Run(10);
    EXPECT_EQ(b.graphic->localPosition(), (Vector3{0.3f, 0.2f, 0.0f}));
    EXPECT_EQ(b.log.size(), 4u);
}

TEST(Touch, WithoutGraphicTheStateMachineStillRuns) {
    Button b;
    b.touch->GraphicContainer = nullptr;
    b.Run(1);
    b.touch->Down();
    b.Run(10);
    b.touch->Up();
    b.Run(10);
    EXPECT_EQ(b.log, (std::vector<std::string>{"OnDown7", "downSound", "OnUp7", "upSound"}));
}

TEST(Touch, NegativeSoundNumbersAreSilent) {
    Button b;
    b.touch->DownSound = -1;
    b.touch->UpSound = -5;
    b.Run(1);
    b.touch->Down();
    b.Run(10);
    b.touch->Up();
    b.Run(10);
    EXPECT_EQ(b.log, (std::vector<std::string>{"OnDown7", "OnUp7"}));
}

TEST(Touch, ReenabledWhileDownComesBackUpSilently) {
    Button b;
    b.touch->DownScale = {0.5f, 0.5f, 0.5f};
    b.Run(1);
    b.touch->Down();
    b.Run(20);
    // The rest proves nothing unless the button really was down when it was disabled, hence
    // ASSERT.
    ASSERT_EQ(b.touch->State(), Touch::STATE::DOWN);
    b.touch->gameObject()->SetActive(false);
    b.touch->Up();
    b.touch->gameObject()->SetActive(true);
    // State and scale are checked before another frame runs: enabling alone has to put both back.
    EXPECT_EQ(b.touch->State(), Touch::STATE::UP);
    EXPECT_EQ(b.graphic->localScale(), (Vector3{1, 1, 1}));
    // These frames would bring out an OnUp or a sound left over from the Up sent while inactive.
    b.Run(10);
    EXPECT_EQ(b.log, (std::vector<std::string>{"OnDown7", "downSound"})) << "no OnUp, no up sound";
}

TEST(Quitter, QuitsOnceOnTheBackKey) {
    auto* q = engine::GameObject::Create("Quitter")->AddComponent<Kestrum::UI::Quitter>();
    Engine::Frame(kDt);
    EXPECT_FALSE(Engine::QuitRequested());
    engine::Input::ScriptKeyDown(engine::KeyCode::Escape);
    Engine::Frame(kDt);
    EXPECT_TRUE(Engine::QuitRequested());
    EXPECT_EQ(q->State(), Kestrum::UI::Quitter::STATE::QUITTING);
}
