#pragma once
// The stored form of the wall-clock timers ("timer_ctrl_data"): one JSON object whose members
// are written in a fixed order (stamp, day, floats, ints, countdowns). Reading is defensive: a
// member of the wrong type or out of range is reported and treated as absent, never thrown.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Result.h"

struct TimerDocument {
    std::optional<int64_t> lastTimeTicks;
    std::optional<int> lastDayOfYear;  // 1..366
    // Key names (e.g. "FreeGetMoneyCount") in the order they were written.
    std::vector<std::pair<std::string, float>> dailyFloats;
    std::vector<std::pair<std::string, int>> dailyInts;
    std::vector<std::pair<std::string, int>> countdowns;

    std::optional<float> DailyFloat(const std::string& key) const;
    std::optional<int> DailyInt(const std::string& key) const;
    std::optional<int> Countdown(const std::string& key) const;

    std::string Write() const;

    struct ReadResult;
    static ReadResult Read(const std::string& text);
};

// ok when the text is a JSON object (even one with bad members); the value is what was read.
struct TimerDocument::ReadResult : engine::Result<TimerDocument> {
    // One line per member that was ignored.
    std::vector<std::string> problems;
};
