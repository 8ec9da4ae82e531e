// The data folder is an IndexedDB file system (IDBFS) mounted by the page before start-up: files
// live in memory and the page copies the changed ones to IndexedDB (library_platform.js).
#include "engine/platform/SaveSync.h"

extern "C" {
void ht_js_saves_sync();
int ht_js_saves_pending();
}

namespace engine {

namespace {
std::function<void()>& Observer() {
    static std::function<void()> observer;
    return observer;
}
}  // namespace

void SaveSync::Changed() {
    if (Observer()) Observer()();
    ht_js_saves_sync();
}

void SaveSync::SetObserver(std::function<void()> observer) {
    Observer() = std::move(observer);
}

bool SaveSync::Pending() {
    return ht_js_saves_pending() != 0;
}

}  // namespace engine
