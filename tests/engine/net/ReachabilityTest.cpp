// Network reachability from the interfaces: what counts, how often it is looked at, and that
// tests keep the value they set.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/net/ReachabilityMonitor.h"
#include "engine/platform/Application.h"

using namespace engine;
using Iface = ReachabilityMonitor::Interface;

namespace {

TEST(ReachabilityTest, ClassifiesInterfaces) {
    struct Case {
        std::vector<Iface> interfaces;
        NetworkReachability expected;
    };
    const Iface lo{"lo", true, true, true};
    const Iface eth{"eth0", true, false, true};
    const Iface ethDown{"eth0", false, false, true};
    const Iface ethLinkLocal{"eth0", true, false, false};
    const Iface mobile{"rmnet0", true, false, true};
    // An interface counts only when it is up, is not loopback and has more than a link-local
    // address; the third row mixes the three kinds that fail. With both a mobile and a wired
    // interface, the local network wins even though the mobile one is listed first.
    for (const Case& c :
         {Case{{}, NetworkReachability::NotReachable}, Case{{lo}, NetworkReachability::NotReachable},
          Case{{lo, ethDown, ethLinkLocal}, NetworkReachability::NotReachable},
          Case{{lo, eth}, NetworkReachability::ReachableViaLocalAreaNetwork},
          Case{{mobile}, NetworkReachability::ReachableViaCarrierDataNetwork},
          Case{{mobile, eth}, NetworkReachability::ReachableViaLocalAreaNetwork}})
        EXPECT_EQ(ReachabilityMonitor::Classify(c.interfaces), c.expected) << c.interfaces.size();
    bool hasLoopback = false;
    for (const Iface& i : ReachabilityMonitor::Interfaces()) hasLoopback = hasLoopback || i.loopback;
    EXPECT_TRUE(hasLoopback) << "this machine's own interfaces are listed";
}

TEST(ReachabilityTest, AutomaticModeLooksEveryIntervalOfRealTime) {
    EXPECT_FALSE(ReachabilityMonitor::automatic()) << "a fresh engine leaves the value to the test";
    int looks = 0;
    NetworkReachability answer = NetworkReachability::NotReachable;
    ReachabilityMonitor::SetSource([&] {
        ++looks;
        return answer;
    });
    // These frames add up to 2.5 s, longer than the interval, and still the source is not asked
    // while automatic mode is off.
    Engine::RunFrames(5, 0.5);
    EXPECT_EQ(looks, 0);
    EXPECT_EQ(Application::internetReachability, NetworkReachability::ReachableViaLocalAreaNetwork);

    ReachabilityMonitor::SetAutomatic(true);
    // The first frame after switching on looks at once instead of waiting out an interval.
    Engine::Frame(0.5);
    EXPECT_EQ(looks, 1);
    EXPECT_EQ(Application::internetReachability, NetworkReachability::NotReachable);
    answer = NetworkReachability::ReachableViaCarrierDataNetwork;
    Time::timeScale = 0;  // real time still runs
    // Three frames make 1.5 s, and the fourth brings the total to the 2 s at which the next look
    // is due. With timeScale at 0, scaled time would never get there.
    Engine::RunFrames(3, 0.5);
    EXPECT_EQ(looks, 1) << "1.5 s since the last look";
    Engine::Frame(0.5);
    EXPECT_EQ(looks, 2);
    EXPECT_EQ(Application::internetReachability, NetworkReachability::ReachableViaCarrierDataNetwork);

    Engine::Reset();
    EXPECT_FALSE(ReachabilityMonitor::automatic());
    Application::internetReachability = NetworkReachability::NotReachable;
    // Five seconds of frames would overwrite the value if the reset had left automatic mode on.
    Engine::RunFrames(10, 0.5);
    EXPECT_EQ(Application::internetReachability, NetworkReachability::NotReachable);
}

// The live game measures the interval on the wall clock, not on frames: a fast run of many
// frames within a second looks once.
TEST(ReachabilityTest, IntervalFollowsTheGivenClockNotGameTime) {
    int looks = 0;
    double wall = 100.0;
    ReachabilityMonitor::SetSource([&] {
        ++looks;
        return NetworkReachability::NotReachable;
    });
    ReachabilityMonitor::SetClock([&] { return wall; });
    ReachabilityMonitor::SetAutomatic(true);
    // Counted in frame time this would be several intervals; with wall held at 100, only the
    // initial look happens.
    Engine::RunFrames(600, 1.0 / 60);  // ten seconds of game time, no wall time
    EXPECT_EQ(looks, 1);
    // 101.9 is still short of 2 s after the look at 100, and 102.1 is past it. Staying clear of
    // exactly 2 s keeps rounding out of the result.
    wall += 1.9;
    Engine::Frame(1.0 / 60);
    EXPECT_EQ(looks, 1);
    wall += 0.2;
    Engine::Frame(1.0 / 60);
    EXPECT_EQ(looks, 2);
}

}  // namespace
