// The machine's network interfaces, as the reachability monitor sees them (getifaddrs).
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <algorithm>
#include <map>

#include "engine/net/ReachabilityMonitor.h"

namespace engine {

namespace {

bool Routable(const sockaddr* a) {
    if (a->sa_family == AF_INET) {
        uint32_t ip = ntohl(reinterpret_cast<const sockaddr_in*>(a)->sin_addr.s_addr);
        return (ip >> 16) != 0xA9FE && ip != 0;  // not 169.254/16, not unset
    }
    if (a->sa_family == AF_INET6) {
        const auto* b = reinterpret_cast<const sockaddr_in6*>(a)->sin6_addr.s6_addr;
        // The mask keeps the top two bits of the second byte, so fe80 to febf all count as
        // link-local.
        bool linkLocal = b[0] == 0xfe && (b[1] & 0xc0) == 0x80;
        bool unset = std::all_of(b, b + 16, [](unsigned char c) { return c == 0; });
        return !linkLocal && !unset;
    }
    return false;
}

}  // namespace

std::vector<ReachabilityMonitor::Interface> ReachabilityMonitor::Interfaces() {
    std::map<std::string, Interface> byName;
    ifaddrs* list = nullptr;
    // On failure the list is empty, which Classify reports as not reachable.
    if (getifaddrs(&list) != 0) return {};
    for (ifaddrs* i = list; i; i = i->ifa_next) {
        if (!i->ifa_name) continue;
        // getifaddrs lists an interface once per address, so entries are merged by name: one
        // routable address is enough, even beside a link-local one.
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

}  // namespace engine
