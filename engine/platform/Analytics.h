#pragma once
// Custom analytics events. On the desktop they are appended as JSON lines to analytics.jsonl
// in the data folder; every event is also kept in memory for tests.
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace engine {

using AnalyticsValue = std::variant<bool, int, long long, double, std::string>;

struct AnalyticsEvent {
    std::string name;
    std::map<std::string, AnalyticsValue> values;
};

class Analytics {
public:
    static bool CustomEvent(const std::string& name,
                            const std::map<std::string, AnalyticsValue>& values = {});
    // Whether events are written to the data folder (the game turns it on; tests leave it off).
    static void SetFileOutput(bool enabled);
    static const std::vector<AnalyticsEvent>& Recorded();
    static void Reset();
};

}  // namespace engine
