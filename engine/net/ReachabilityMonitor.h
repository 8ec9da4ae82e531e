#pragma once
// Keeps Application::internetReachability up to date from the machine's network interfaces:
// one getifaddrs() call every CHECK_INTERVAL seconds of wall-clock time, at the start of a frame
// (game time would mean a look every 120 frames of a fast headless run; those turn it off).
// An interface that is up, not the loopback, with a routable address counts; mobile data
// interfaces (rmnet, wwan, ccmni, ppp) count as the carrier network.
//
// The outcome of requests is deliberately not used: a dead server is not a dead network, and
// marking the network down after a failure would keep the game from ever asking again.
//
// Automatic at start-up. Engine::Reset() turns it off, so tests own the value; they turn it
// on again with SetAutomatic(true) and may replace the interface check with SetSource. Reset
// also puts the interval on the engine's unscaled time, so a test's virtual seconds count.
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/Application.h"

namespace engine {

class ReachabilityMonitor {
public:
    static constexpr float CHECK_INTERVAL = 2.0f;

    struct Interface {
        std::string name;
        bool up = false;  // up and running
        bool loopback = false;
        bool routable = false;  // has an IPv4/IPv6 address that is not link-local
    };

    static void SetAutomatic(bool automatic);
    static bool automatic();
    // Where the automatic check looks; an empty function restores the interface check.
    static void SetSource(std::function<NetworkReachability()> source);
    // What the interval is measured on, in seconds; an empty function restores the wall clock.
    static void SetClock(std::function<double()> clock);

    // The interfaces of this machine right now, and what they amount to.
    static std::vector<Interface> Interfaces();
    static NetworkReachability Classify(const std::vector<Interface>& interfaces);
    static NetworkReachability Detect() { return Classify(Interfaces()); }

    // Start of a frame: checks again once the interval has passed (automatic only).
    static void Update();
    static void Reset();
};

class EngineSystem;
// Reachability's place in the frame order: looks at the network when a check is due.
EngineSystem& ReachabilitySystem();

}  // namespace engine
