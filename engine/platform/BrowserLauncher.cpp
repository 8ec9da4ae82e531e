// The desktop's browser: xdg-open, started directly and reaped by a waiting thread.
#include "engine/platform/BrowserLauncher.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>
#include <vector>

extern char** environ;

namespace engine {

bool StartBrowser(const std::string& url) {
    // The address goes to the opener as one argument; no shell ever sees it.
    std::vector<char*> argv{const_cast<char*>("xdg-open"), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv.data(), environ) != 0) return false;
    // Reaped by a waiting thread, so the opener never lingers as a zombie process.
    std::thread([pid] {
        int status;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

}  // namespace engine
