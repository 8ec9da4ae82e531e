/*
 * Keeps Application::internetReachability current by looking at the network at most once per
 * CHECK_INTERVAL. MonitorPhase calls Update at the start of a frame; it asks the source if one is
 * set and Detect otherwise. Source and clock can both be replaced, and each setter clears
 * checkedOnce so that the next automatic Update looks at once.
 */
#include "engine/net/ReachabilityMonitor.h"

#include <chrono>
#include <map>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace engine {

namespace {

struct State {
    bool automatic = true;
    bool checkedOnce = false;
    double lastCheck = 0;  // on `clock`
    std::function<NetworkReachability()> source;
    std::function<double()> clock;  // empty: the wall clock
};

double WallClock() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
State& S() {
    static State s;
    return s;
}

// rfind with position 0 tests the prefix only: "rmnet_data0" matches, "xppp0" does not.
bool Carrier(const std::string& name) {
    for (const char* p : {"rmnet", "wwan", "ccmni", "ppp"})
        if (name.rfind(p, 0) == 0) return true;
    return false;
}

struct MonitorPhase final : EngineSystem {
    const char* Name() const override { return "reachability"; }
    void BeginFrame() override { ReachabilityMonitor::Update(); }
    void Reset() override { ReachabilityMonitor::Reset(); }
};
}  // namespace

EngineSystem& ReachabilitySystem() {
    static MonitorPhase system;
    return system;
}

void ReachabilityMonitor::SetAutomatic(bool automatic) {
    S().automatic = automatic;
    S().checkedOnce = false;  // look at once when turned on
}
bool ReachabilityMonitor::automatic() {
    return S().automatic;
}
void ReachabilityMonitor::SetClock(std::function<double()> clock) {
    S().clock = std::move(clock);
    S().checkedOnce = false;
}
void ReachabilityMonitor::SetSource(std::function<NetworkReachability()> source) {
    S().source = std::move(source);
    S().checkedOnce = false;
}

// One usable interface that is not a carrier's decides for the local network, whatever the order:
// rmnet0 and wlan0 both up give local area. Carrier data is reported only when nothing else is
// usable.
NetworkReachability ReachabilityMonitor::Classify(const std::vector<Interface>& interfaces) {
    bool carrier = false;
    for (const Interface& i : interfaces) {
        if (!i.up || i.loopback || !i.routable) continue;
        if (!Carrier(i.name)) return NetworkReachability::ReachableViaLocalAreaNetwork;
        carrier = true;
    }
    return carrier ? NetworkReachability::ReachableViaCarrierDataNetwork : NetworkReachability::NotReachable;
}

void ReachabilityMonitor::Update() {
    auto& s = S();
    if (!s.automatic) return;
    const double now = s.clock ? s.clock() : WallClock();
    // checkedOnce lets the first look through even when the clock still reads 0.
    if (s.checkedOnce && now - s.lastCheck < CHECK_INTERVAL) return;
    s.checkedOnce = true;
    s.lastCheck = now;
    Application::internetReachability = s.source ? s.source() : Detect();
}

void ReachabilityMonitor::Reset() {
    auto& s = S();
    // Unlike at program start, automatic checks are off after a reset, so Update leaves the
    // reachability value alone until SetAutomatic turns them on.
    s.automatic = false;
    s.checkedOnce = false;
    s.lastCheck = 0;
    s.source = nullptr;
    s.clock = [] { return Time::unscaledTimeAsDouble; };
}

}  // namespace engine
