#include "engine/platform/Analytics.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/platform/Storage.h"

namespace engine {

namespace {
std::vector<AnalyticsEvent>& Events() {
    static auto* e = new std::vector<AnalyticsEvent>();
    return *e;
}
bool g_fileOutput = false;
bool g_warnedNotRegular = false;
constexpr size_t kMaxKept = 10000;

// Appends one line without ever blocking the frame loop: the file is opened non-blocking and
// only a regular file is written (a FIFO or a device in its place would stall or swallow it).
bool AppendLine(const std::string& path, const std::string& line) {
    int fd = open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644);
    if (fd < 0) {
        Debug::LogWarning("analytics.jsonl cannot be written: " + path + ": " + std::strerror(errno));
        return false;
    }
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        if (!g_warnedNotRegular) {
            Debug::LogWarning(path + " is not a regular file: analytics events are not written to it");
            g_warnedNotRegular = true;
        }
        return false;
    }
    size_t done = 0;
    while (done < line.size()) {
        ssize_t n = write(fd, line.data() + done, line.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    close(fd);
    if (done != line.size()) {
        Debug::LogWarning("analytics.jsonl could not be written completely: " + path);
        return false;
    }
    return true;
}
}  // namespace

bool Analytics::CustomEvent(const std::string& name, const std::map<std::string, AnalyticsValue>& values) {
    if (name.empty()) return false;
    auto& ev = Events();
    if (ev.size() >= kMaxKept) ev.erase(ev.begin(), ev.begin() + kMaxKept / 2);
    ev.push_back({name, values});
    if (!g_fileOutput) return true;
    nlohmann::json j;
    j["event"] = name;
    j["time"] = std::chrono::duration_cast<std::chrono::milliseconds>(
                    std::chrono::system_clock::now().time_since_epoch())
                    .count();
    auto& params = j["values"] = nlohmann::json::object();
    for (auto& kv : values) std::visit([&](auto&& x) { params[kv.first] = x; }, kv.second);
    // Game text may carry broken UTF-8 (a bad translation, a truncated name): write it with
    // replacement characters rather than throw out of the caller.
    const std::string line = j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + '\n';
    return AppendLine(Storage::DataFolder() + "/analytics.jsonl", line);
    return true;
}

void Analytics::SetFileOutput(bool enabled) {
    g_fileOutput = enabled;
}
const std::vector<AnalyticsEvent>& Analytics::Recorded() {
    return Events();
}
void Analytics::Reset() {
    Events().clear();
    g_fileOutput = false;
    g_warnedNotRegular = false;
}

static ResetHook g_reset(&Analytics::Reset);

}  // namespace engine
