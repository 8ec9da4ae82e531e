/*
 * Steps a cooldown timer through frames of a quarter second and compares the exact frames in which
 * its ready, start and stop callbacks fire. Go, Abort, Init and ReInitialize leave a request that
 * a later frame carries out, so the outcome depends on which calls fall between two frames. A
 * recorder turns each callback into a text such as start@3, which lets a whole run be compared as
 * one list. The frame count and the time scale are global engine state, and the expected numbers
 * hold only when counting starts afresh.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/core/CooldownTimer.h"

using engine::Engine;
using Kestrum::Core::Timers::CooldownTimer;

namespace {

// Records each callback with the frame it fired in and what the timer looked like then.
struct Recorder {
    CooldownTimer* timer = nullptr;
    std::vector<std::string> events;
    std::vector<engine::Subscription> subs;

    // The callbacks capture this recorder's address, so it must stay where it was built and must
    // not be copied or moved. The subscriptions are kept in the recorder so that they last as long
    // as it does.
    explicit Recorder(CooldownTimer* t) : timer(t) {
        subs.push_back(t->OnReady.Attach([this] { Add("ready"); }));
        subs.push_back(t->OnStart.Attach([this] { Add("start"); }));
        subs.push_back(t->OnStop.Attach([this] { Add("stop"); }));
    }
    void Add(const std::string& what) {
        events.push_back(what + "@" + std::to_string(engine::Time::frameCount));
    }
};

CooldownTimer* MakeTimer() {
    return engine::GameObject::Create("Boost")->AddComponent<CooldownTimer>();
}

constexpr double kDt = 0.25;  // exact in binary, so phase ends land on known frames

}  // namespace

TEST(CooldownTimer, StaysInLimboUntilInitialized) {
    auto* t = MakeTimer();
    Recorder r(t);
    // Without an Init the timer has no durations to run with, so the request causes no state
    // change, no flag and no callback, however many frames pass.
    t->Go();
    Engine::RunFrames(4, kDt);
    EXPECT_EQ(t->State(), CooldownTimer::STATE::LIMBO);
    EXPECT_FALSE(t->Ready || t->Active || t->CoolingDown);
    EXPECT_TRUE(r.events.empty());
}

TEST(CooldownTimer, BoostCycleSixSecondsNoCooldown) {
    auto* t = MakeTimer();
    Recorder r(t);
    t->Init(6, 0);
    Engine::Frame(kDt);  // frame 1: ready
    EXPECT_TRUE(t->Ready);
    Engine::Frame(kDt);  // frame 2: nothing pending
    t->Go();
    Engine::Frame(kDt);  // frame 3, time 0.75: start, active until 6.75
    EXPECT_TRUE(t->Active);
    // 6.75 is reached on frame 27; one step later (cooldown 0) the timer is ready again.
    Engine::RunFrames(23, kDt);
    EXPECT_TRUE(t->Active) << "frame 26 is still inside the active phase";
    Engine::Frame(kDt);
    // Six seconds are 24 steps of 0.25, so a phase begun on frame 3 ends on frame 27. Even a
    // cooldown of 0 is a phase of its own and lasts until the next frame.
    EXPECT_TRUE(t->CoolingDown);
    Engine::Frame(kDt);
    EXPECT_TRUE(t->Ready);
    EXPECT_EQ(r.events, (std::vector<std::string>{"ready@1", "start@3", "stop@27", "ready@28"}));
}

TEST(CooldownTimer, RequestsAcrossPhases) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the scripts capture nothing and receive the
        // timer as their argument.
        void (*script)(CooldownTimer*);
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"go before the first init starts one step after ready",
         [](CooldownTimer* t) {
             // A request made before the first Init survives it. This differs from the last case
             // in the table, where initializing an already idle timer discards the pending
             // request.
             t->Go();
             t->Init(1, 1);
             Engine::RunFrames(3, kDt);
         },
         {"ready@1", "start@2"}},
        {"go while active or cooling down is dropped at the return to idle",
         [](CooldownTimer* t) {
             t->Init(0.5f, 0.5f);
             Engine::Frame(kDt);  // 1 ready
             t->Go();
             Engine::Frame(kDt);  // 2 start, ends at 1.0
             t->Go();
             Engine::RunFrames(2, kDt);  // 4 stop, cooldown until 1.5
             t->Go();
             Engine::RunFrames(6, kDt);  // 6 ready; no second start
         },
         {"ready@1", "start@2", "stop@4", "ready@6"}},
        {"abort while idle ends the next active phase at once",
         [](CooldownTimer* t) {
             t->Init(10, 0.25f);
             Engine::Frame(kDt);
             // The abort finds nothing to end and stays pending. The phase begun on frame 3 then
             // stops on frame 4 instead of running its 10 seconds, and the 0.25 cooldown ends on
             // frame 5.
             t->Abort();
             Engine::Frame(kDt);
             t->Go();
             Engine::RunFrames(3, kDt);
         },
         {"ready@1", "start@3", "stop@4", "ready@5"}},
        {"abort while cooling down waits for the next active phase",
         [](CooldownTimer* t) {
             t->Init(0.25f, 1);
             Engine::Frame(kDt);  // 1 ready
             t->Go();
             Engine::RunFrames(2, kDt);  // 2 start, 3 stop: cooling down until 1.75
             // The abort does not shorten the running cooldown: the stop came at 0.75, and one
             // second more is 1.75, which is frame 7.
             t->Abort();
             Engine::RunFrames(4, kDt);  // 7 ready
             t->Go();
             Engine::RunFrames(2, kDt);
         },
         {"ready@1", "start@2", "stop@3", "ready@7", "start@8", "stop@9"}},
        {"init while cooling down is ready at the next step",
         [](CooldownTimer* t) {
             t->Init(0.25f, 10);
             Engine::Frame(kDt);
             t->Go();
             Engine::RunFrames(2, kDt);
             // Ends a cooldown that still had nearly 10 seconds to go, which is why ready comes on
             // frame 4.
             t->ReInitialize();
             Engine::Frame(kDt);
         },
         {"ready@1", "start@2", "stop@3", "ready@4"}},
        {"reinitialize while active skips the stop",
         [](CooldownTimer* t) {
             t->Init(10, 10);
             Engine::Frame(kDt);
             t->Go();
             Engine::Frame(kDt);
             // The timer goes from active straight to ready, so code that undoes its effect in
             // OnStop is not called on this path.
             t->ReInitialize();
             Engine::RunFrames(2, kDt);
         },
         {"ready@1", "start@2", "ready@3"}},
        {"init while idle fires ready again",
         [](CooldownTimer* t) {
             t->Init(1, 1);
             Engine::Frame(kDt);
             t->Init(2, 2);
             Engine::Frame(kDt);
         },
         {"ready@1", "ready@2"}},
        {"init clears a pending go",
         [](CooldownTimer* t) {
             t->Init(1, 1);
             Engine::Frame(kDt);
             t->Go();
             t->ReInitialize();
             Engine::RunFrames(3, kDt);
         },
         {"ready@1", "ready@2"}},
    };
    for (const auto& c : cases) {
        // Each case needs a fresh frame count, since all expected lists begin with ready@1.
        Engine::Reset();
        auto* t = MakeTimer();
        Recorder r(t);
        c.script(t);
        EXPECT_EQ(r.events, c.expected) << c.name;
    }
}

TEST(CooldownTimer, CallbackSeesNewFlagsButOldState) {
    auto* t = MakeTimer();
    std::vector<std::pair<bool, CooldownTimer::STATE>> seen;
    auto sub = t->OnStart.Attach([&] { seen.emplace_back(t->Active, t->State()); });
    t->Init(1, 1);
    Engine::Frame(kDt);
    t->Go();
    Engine::Frame(kDt);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(seen[0].first);
    // The flags change before the callback and the state after it. A listener that wants to know
    // the new phase must therefore read Active and not State.
    EXPECT_EQ(seen[0].second, CooldownTimer::STATE::IDLE);
    EXPECT_EQ(t->State(), CooldownTimer::STATE::ACTIVE);
}

TEST(CooldownTimer, PausedLevelFreezesTheActivePhase) {
    auto* t = MakeTimer();
    Recorder r(t);
    t->Init(1, 1);
    Engine::Frame(kDt);
    t->Go();
    Engine::Frame(kDt);  // active until 1.5
    engine::Time::timeScale = 0.0f;
    // The frame count goes on during the pause but scaled time stands still at 0.5. After
    // resuming, four steps reach 1.5, and 2 + 40 + 4 frames give the 46 in the expected stop.
    Engine::RunFrames(40, kDt);
    EXPECT_TRUE(t->Active);
    engine::Time::timeScale = 1.0f;
    Engine::RunFrames(4, kDt);  // 1.5 on the fourth frame after resuming
    EXPECT_TRUE(t->CoolingDown);
    EXPECT_EQ(r.events.back(), "stop@46");
}
