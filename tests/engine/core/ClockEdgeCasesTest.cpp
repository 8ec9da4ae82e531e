// The frame clock and timers under broken input: non-finite or negative frame times, extreme
// time scales, hours of running, NaN delays and callbacks that clear every timer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/content/Resources.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/Timers.h"
#include "engine/platform/Storage.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// ---- the frame clock -----------------------------------------------------------------------

class BrokenDeltaTest : public testing::TestWithParam<double> {};

TEST_P(BrokenDeltaTest, CountsAsAnEmptyFrameAndTimeGoesOn) {
    int unscaledFired = 0;
    // The valid frames add up to only 0.2 seconds, so this timer can fire only if the broken
    // reading is added to the unscaled clock.
    Timers::After(
        nullptr, 0.5f, [&] { ++unscaledFired; }, TimeKind::UNSCALED);
    Engine::Frame(0.1);
    Engine::Frame(GetParam());
    for (float v :
         {Time::time, Time::unscaledTime, Time::deltaTime, Time::unscaledDeltaTime, Time::fixedTime})
        EXPECT_TRUE(std::isfinite(v)) << v;
    // Both clocks still show the first frame alone; the broken one added nothing.
    EXPECT_NEAR(Time::time, 0.1f, 1e-6);
    EXPECT_NEAR(Time::unscaledTime, 0.1f, 1e-6);
    EXPECT_EQ(Time::deltaTime, 0.0f);
    EXPECT_EQ(Time::unscaledDeltaTime, 0.0f);
    EXPECT_EQ(unscaledFired, 0) << "a broken clock reading does not jump the timers ahead";
    Engine::Frame(0.1);
    EXPECT_NEAR(Time::time, 0.2f, 1e-6);
    EXPECT_NEAR(Time::unscaledTime, 0.2f, 1e-6);
    EXPECT_NEAR(Time::deltaTime, 0.1f, 1e-6);
}

// The last value, -1e-9, is smaller than the tolerance used for the clocks, so only the exact
// comparison of the deltas with zero can catch it.
INSTANTIATE_TEST_SUITE_P(Deltas, BrokenDeltaTest,
                         testing::Values(std::numeric_limits<double>::quiet_NaN(),
                                         std::numeric_limits<double>::infinity(),
                                         -std::numeric_limits<double>::infinity(), -1.0, -1e-9));

// expectedDelta is what remains after two caps of 1/3 second, one on the real frame time and one
// on the scaled result. At scale 4 a frame of 1.0 becomes 1/3, then 4/3, then 1/3 again.
struct ScaleCase {
    float timeScale;
    double frame;
    double expectedDelta;
};

class ScaledDeltaTest : public testing::TestWithParam<ScaleCase> {};

TEST_P(ScaledDeltaTest, ScaledDeltaNeverExceedsMaximumDeltaTime) {
    const ScaleCase& c = GetParam();
    Time::timeScale = c.timeScale;
    Engine::Frame(c.frame);
    // Dividing the fixed clock by the step length gives the number of fixed steps that ran;
    // rounding removes the float error of the division.
    int fixed = static_cast<int>(std::lround(Time::fixedTime / Time::fixedDeltaTime));
    EXPECT_NEAR(Time::deltaTime, c.expectedDelta, 1e-6);
    EXPECT_NEAR(Time::time, c.expectedDelta, 1e-6);
    EXPECT_NEAR(Time::unscaledDeltaTime, c.frame, 1e-6) << "the unscaled delta is the real one";
    // The small addition keeps a quotient just below a whole number from losing a step: 4.9999999
    // counts as 5.
    EXPECT_EQ(fixed, static_cast<int>(c.expectedDelta / Time::fixedDeltaTime + 1e-6));
}

INSTANTIATE_TEST_SUITE_P(Scales, ScaledDeltaTest,
                         testing::Values(ScaleCase{4.0f, 1.0, 1.0 / 3},   // capped twice over
                                         ScaleCase{2.0f, 0.25, 1.0 / 3},  // 0.5 scaled, capped
                                         ScaleCase{4.0f, 0.05, 0.2},      // under the cap
                                         ScaleCase{0.5f, 1.0, 1.0 / 6},   // real delta capped first
                                         ScaleCase{1.0f, 0.1, 0.1}));

TEST(LongRunTest, FixedTimeKeepsStepWithTimeOverHours) {
    // Enough fixed steps that a float running sum drifts by far more than one step.
    for (int i = 0; i < 3750; ++i) Engine::Frame(Time::maximumDeltaTime);
    // The double is the yardstick, since a float grows coarser with its value: near 1250 its
    // neighbours lie about 0.00012 apart.
    double expected = Time::timeAsDouble;
    EXPECT_GT(expected, 1200.0);
    // Up to one step of lag is normal, because a remainder shorter than a step waits for a later
    // frame. The extra 1e-3 allows for float rounding.
    EXPECT_LE(std::fabs(Time::fixedTime - expected), Time::fixedDeltaTime + 1e-3);
    EXPECT_LE(Time::fixedTime, Time::time + 1e-3f) << "fixed time never runs ahead of time";
}

// ---- timers --------------------------------------------------------------------------------

TEST(TimerEdgeTest, NaNDelayAndIntervalStillRunAndEnd) {
    int after = 0, every = 0;
    // NaN compares false with everything, so a plain check of the due time against the clock would
    // never succeed and the timer would stay pending.
    Timers::After(nullptr, std::nanf(""), [&] { ++after; });
    TimerHandle h = Timers::Every(nullptr, std::nanf(""), [&] { ++every; });
    Engine::RunFrames(3, 0.02);
    EXPECT_EQ(after, 1) << "runs as if due at once";
    EXPECT_EQ(every, 3) << "repeats at most once per frame";
    Timers::Cancel(h);
    Engine::Frame(0.02);
    EXPECT_EQ(every, 3);
    EXPECT_EQ(Timers::PendingCount(), 0u) << "nothing is left behind forever";
}

TEST(TimerEdgeTest, CallbackThatClearsEveryTimerStopsThePass) {
    struct Case {
        const char* what;
        bool reset;  // Timers::Reset, else cancel every handle
    };
    for (Case c : {Case{"reset", true}, Case{"cancel all", false}}) {
        // Starts each case with an empty list, so that PendingCount at the end speaks only of this
        // case.
        Timers::Reset();
        std::vector<TimerHandle> handles(6);
        int ran = 0;
        // All six handles are filled before the frame runs, so this callback, which holds the
        // vector by reference, cancels its own timer and the five behind it.
        handles[0] = Timers::After(nullptr, 0, [&] {
            ++ran;
            if (c.reset) {
                Timers::Reset();
            } else {
                for (auto& h : handles) Timers::Cancel(h);
            }
            Timers::After(nullptr, 0, [&] { ran += 100; });  // added meanwhile: runs later
        });
        for (size_t i = 1; i < handles.size(); ++i) handles[i] = Timers::After(nullptr, 0, [&] { ++ran; });
        // The five other timers are due in this frame as well but already cleared, so ran stays at
        // 1. The timer added by the callback waits for the next frame and adds 100, which tells
        // its run from theirs.
        Engine::Frame(0.02);
        EXPECT_EQ(ran, 1) << c.what;
        Engine::Frame(0.02);
        EXPECT_EQ(ran, 101) << c.what;
        EXPECT_EQ(Timers::PendingCount(), 0u) << c.what;
    }
}

}  // namespace
