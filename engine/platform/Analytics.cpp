#include "engine/platform/Analytics.h"

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Debug.h"
#include "engine/platform/Storage.h"

namespace engine {

namespace {
std::vector<AnalyticsEvent>& Events() {
    static auto* e = new std::vector<AnalyticsEvent>();
    return *e;
}
bool g_fileOutput = false;
constexpr size_t kMaxKept = 10000;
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
                    std::chrono::system_clock::now().time_since_epoch()).count();
    auto& params = j["values"] = nlohmann::json::object();
    for (auto& kv : values) std::visit([&](auto&& x) { params[kv.first] = x; }, kv.second);
    std::ofstream out(Storage::DataFolder() + "/analytics.jsonl", std::ios::app);
    if (!out) {
        Debug::LogWarning("analytics.jsonl cannot be written in " + Storage::DataFolder());
        return false;
    }
    // Game text may carry broken UTF-8 (a bad translation, a truncated name): write it with
    // replacement characters rather than throw out of the caller.
    out << j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    out.flush();
    if (!out) {
        Debug::LogWarning("analytics.jsonl could not be written completely in " + Storage::DataFolder());
        return false;
    }
    return true;
}

void Analytics::SetFileOutput(bool enabled) { g_fileOutput = enabled; }
const std::vector<AnalyticsEvent>& Analytics::Recorded() { return Events(); }
void Analytics::Reset() {
    Events().clear();
    g_fileOutput = false;
}

static ResetHook g_reset(&Analytics::Reset);

}  // namespace engine
