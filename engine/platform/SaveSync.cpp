#include "engine/platform/SaveSync.h"

#include "engine/core/Engine.h"

namespace engine {

namespace {
std::function<void()>& Observer() {
    static std::function<void()> observer;
    return observer;
}
void ResetObserver() {
    Observer() = nullptr;
}
ResetHook g_reset(&ResetObserver);
}  // namespace

// Files are on the disk once written: nothing to carry over.
void SaveSync::Changed() {
    if (Observer()) Observer()();
}

bool SaveSync::Pending() {
    return false;
}

void SaveSync::SetObserver(std::function<void()> observer) {
    Observer() = std::move(observer);
}

}  // namespace engine
