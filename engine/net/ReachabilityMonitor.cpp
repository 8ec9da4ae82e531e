#include "engine/net/ReachabilityMonitor.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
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

bool Routable(const sockaddr* a) {
    if (a->sa_family == AF_INET) {
        uint32_t ip = ntohl(reinterpret_cast<const sockaddr_in*>(a)->sin_addr.s_addr);
        return (ip >> 16) != 0xA9FE && ip != 0;  // not 169.254/16, not unset
    }
    if (a->sa_family == AF_INET6) {
        const auto* b = reinterpret_cast<const sockaddr_in6*>(a)->sin6_addr.s6_addr;
        bool linkLocal = b[0] == 0xfe && (b[1] & 0xc0) == 0x80;
        bool unset = std::all_of(b, b + 16, [](unsigned char c) { return c == 0; });
        return !linkLocal && !unset;
    }
    return false;
}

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

std::vector<ReachabilityMonitor::Interface> ReachabilityMonitor::Interfaces() {
    std::map<std::string, Interface> byName;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return {};
    for (ifaddrs* i = list; i; i = i->ifa_next) {
        if (!i->ifa_name) continue;
        Interface& it = byName[i->ifa_name];
        it.name = i->ifa_name;
        it.up = it.up || ((i->ifa_flags & IFF_UP) && (i->ifa_flags & IFF_RUNNING));
        it.loopback = it.loopback || (i->ifa_flags & IFF_LOOPBACK);
        it.routable = it.routable || (i->ifa_addr && Routable(i->ifa_addr));
    }
    freeifaddrs(list);
    std::vector<Interface> out;
    for (auto& [n, i] : byName) out.push_back(i);
    return out;
}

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
    if (s.checkedOnce && now - s.lastCheck < CHECK_INTERVAL) return;
    s.checkedOnce = true;
    s.lastCheck = now;
    Application::internetReachability = s.source ? s.source() : Detect();
}

void ReachabilityMonitor::Reset() {
    auto& s = S();
    s.automatic = false;
    s.checkedOnce = false;
    s.lastCheck = 0;
    s.source = nullptr;
    s.clock = [] { return Time::unscaledTimeAsDouble; };
}

}  // namespace engine
