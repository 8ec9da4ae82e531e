// In the browser the page cannot see the machine's interfaces; the browser's own online state
// stands for them: one interface that is up and routable while the browser says it is online.
#include <emscripten.h>

#include "engine/net/ReachabilityMonitor.h"

namespace engine {

std::vector<ReachabilityMonitor::Interface> ReachabilityMonitor::Interfaces() {
    const bool online =
        EM_ASM_INT({ return (typeof navigator == = "undefined" || navigator.onLine) ? 1 : 0; }) != 0;
    Interface browser;
    browser.name = "browser";
    browser.up = online;
    browser.routable = online;
    return {browser};
}

}  // namespace engine
