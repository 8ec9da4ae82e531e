/*
 * Keeps the start options and paces frames by a monotonic clock; starting and shutting down do no
 * other work.
 */
#include "engine/Platform.h"

#include <chrono>
#include <thread>

#include "engine/Application.h"

namespace engine {

namespace {
PlatformOptions g_options;
}

bool Platform::Start(const PlatformOptions& options, std::string&) {
    g_options = options;
    return true;
}

void Platform::Shutdown() {}

double Platform::Now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Sleeps for what is left of the frame: at 60 fps with 10 ms spent, about 6.7 ms. A late frame
// returns at once.
void Platform::WaitForNextFrame(double frameStart) {
    int fps = Application::targetFrameRate > 0 ? Application::targetFrameRate : 60;
    double wait = 1.0 / fps - (Now() - frameStart);
    if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
}

const PlatformOptions& Platform::Options() { return g_options; }

}  // namespace engine
