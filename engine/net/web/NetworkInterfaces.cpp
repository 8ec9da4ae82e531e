// In the browser the page cannot see the machine's interfaces; the browser's own online state
// stands for them: one interface that is up and routable while the browser says it is online.
#include "engine/net/ReachabilityMonitor.h"

extern "C" int ht_js_online();  // engine/platform/web/library_platform.js

namespace engine {

std::vector<ReachabilityMonitor::Interface> ReachabilityMonitor::Interfaces() {
    const bool online = ht_js_online() != 0;
    Interface browser;
    browser.name = "browser";
    browser.up = online;
    browser.routable = online;
    return {browser};
}

}  // namespace engine
