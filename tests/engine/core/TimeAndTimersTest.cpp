// Fixed-step counts, the frame delta cap, time scale 0, unscaled timers and Random ranges.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/Timers.h"

using namespace engine;

namespace {
// Runs engine frames of chosen lengths and checks how many fixed steps, updates and timer
// callbacks come out, then checks the ranges and seeding of the random source. The component
// counts its own callbacks, and the parameterised test compares those counts with a table.
// Time::timeScale is shared state, so it is set before the frames it should affect.
class StepCounter : public Component {
public:
    int fixed = 0, updates = 0;
    void FixedUpdate() override {
        ++fixed;
        // Inside a fixed step deltaTime reads as the fixed step, not the length of the frame that
        // triggered it.
        EXPECT_FLOAT_EQ(Time::deltaTime, Time::fixedDeltaTime);
    }
    void Update() override { ++updates; }
};

struct StepCase {
    double frame;
    int frames;
    float timeScale;
    int expectedFixed;
};

class FixedStepTest : public testing::TestWithParam<StepCase> {};

TEST_P(FixedStepTest, CountsMatchScaledTime) {
    const StepCase& c = GetParam();
    auto* counter = GameObject::Create("c")->AddComponent<StepCounter>();
    Time::timeScale = c.timeScale;
    Engine::RunFrames(c.frames, c.frame);
    EXPECT_EQ(counter->fixed, c.expectedFixed);
    // Update runs once per frame whatever the scale, so the paused case still expects 100 updates
    // beside 0 fixed steps.
    EXPECT_EQ(counter->updates, c.frames);
}

INSTANTIATE_TEST_SUITE_P(Frames, FixedStepTest,
                         testing::Values(StepCase{0.02, 50, 1.0f, 50},      // one step per frame
                                         StepCase{1.0 / 60, 60, 1.0f, 50},  // 1 s of 60 Hz frames
                                         StepCase{0.05, 20, 1.0f, 50},      // 2.5 steps per frame
                                         StepCase{0.01, 100, 1.0f, 50},     // every other frame
                                         StepCase{1.0, 3, 1.0f, 50},        // capped at 1/3 s per frame
                                         StepCase{0.02, 100, 0.5f, 50},     // slow motion
                                         StepCase{0.02, 100, 0.0f, 0}));    // paused

TEST(TimeTest, TimeScaleZeroStopsScaledTimeButNotUnscaled) {
    Engine::RunFrames(10, 0.1);
    float scaled = Time::time;
    Time::timeScale = 0;
    Engine::RunFrames(10, 0.1);
    EXPECT_FLOAT_EQ(Time::time, scaled);
    // Ten frames of 0.1 s before the pause and ten during it give 2 s unscaled, while scaled time
    // stays where it was.
    EXPECT_NEAR(Time::unscaledTime, 2.0f, 1e-4);
    EXPECT_FLOAT_EQ(Time::deltaTime, 0);
    EXPECT_NEAR(Time::unscaledDeltaTime, 0.1f, 1e-6);
}

TEST(TimersTest, ScaledAndUnscaledDelaysAndRepeats) {
    int scaled = 0, unscaled = 0, every = 0, endOfFrame = 0;
    Timers::After(nullptr, 0.25f, [&] { ++scaled; });
    Timers::After(
        nullptr, 0.25f, [&] { ++unscaled; }, TimeKind::UNSCALED);
    Timers::Every(nullptr, 0.1f, [&] { ++every; });
    Timers::EndOfFrame(nullptr, [&] { ++endOfFrame; });
    Time::timeScale = 0;
    Engine::RunFrames(3, 0.1);
    EXPECT_EQ(scaled, 0);
    // Three 0.1 s frames reach 0.3 s of unscaled time, past the 0.25 s delay, while the scaled
    // timers have not advanced.
    EXPECT_EQ(unscaled, 1);
    EXPECT_EQ(every, 0);
    EXPECT_EQ(endOfFrame, 1);
    Time::timeScale = 1;
    Engine::RunFrames(5, 0.1);
    EXPECT_EQ(scaled, 1);
    // The fifth repeat falls due right at 0.5 s, on the last frame, so a rounding error that made
    // it late would give 4.
    EXPECT_EQ(every, 5);
}

TEST(TimersTest, NextFrameRunsOnTheFollowingFrameAndCancelWorks) {
    int next = 0, cancelled = 0;
    Timers::NextFrame(nullptr, [&] { ++next; });
    // Due within the first 0.02 s frame, so a count of 0 at the end can only come from the cancel.
    auto h = Timers::After(nullptr, 0.01f, [&] { ++cancelled; });
    Timers::Cancel(h);
    EXPECT_FALSE(h);
    Engine::Frame(0.02);
    EXPECT_EQ(next, 1);
    Engine::Frame(0.02);
    EXPECT_EQ(next, 1);
    EXPECT_EQ(cancelled, 0);
}

TEST(RandomTest, RangesKeepTheirBoundsAndSeedsRepeat) {
    Random::InitState(42);
    std::vector<float> a;
    for (int i = 0; i < 5; ++i) a.push_back(Random::value());
    Random::InitState(42);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(a[i], Random::value());
    // A repeat proves nothing if every draw is the same number, or every seed gives one sequence.
    EXPECT_NE(std::count(a.begin(), a.end(), a[0]), 5);
    Random::InitState(43);
    std::vector<float> other;
    for (int i = 0; i < 5; ++i) other.push_back(Random::value());
    EXPECT_NE(other, a);
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 20000; ++i) {
        // The integer range leaves out its upper bound, so 2 is the highest result; the float
        // range below may return either bound.
        int v = Random::Range(0, 3);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        sawLow |= v == 0;
        sawHigh |= v == 2;
        float f = Random::Range(-1.0f, 1.0f);
        ASSERT_GE(f, -1.0f);
        ASSERT_LE(f, 1.0f);
        float u = Random::value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
    }
    EXPECT_TRUE(sawLow && sawHigh);
    // With equal bounds the shared value comes back, even though the integer upper bound is
    // otherwise excluded.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
}

}  // namespace
