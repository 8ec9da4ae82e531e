/*
 * Turns the stored timer values into one JSON object and back. Write flattens the three lists into
 * members named by a prefix plus the key, and Read sorts the members back into the lists by the
 * same prefixes, so changing a prefix would leave values already stored unrecognised. Read refuses
 * a text that is not an object as a whole, while a single bad member only adds a line to the
 * problems.
 */
#include "game/timers/TimerDocument.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/content/JsonNesting.h"
#include "engine/core/JsonProblems.h"
#include "engine/core/Printable.h"

namespace {

constexpr const char* TICKS = "last_time_ticks";
constexpr const char* DAY = "last_day_of_year";
constexpr const char* FLOAT_PREFIX = "daily_float_";
constexpr const char* INT_PREFIX = "daily_int_";
constexpr const char* COUNTDOWN_PREFIX = "countdown_";

// Linear search that returns a copy; if a key is repeated, the first entry wins.
template <class T>
std::optional<T> Find(const std::vector<std::pair<std::string, T>>& list, const std::string& key) {
    for (auto& [k, v] : list)
        if (k == key) return v;
    return std::nullopt;
}

// A whole JSON number within [lo, hi].
std::optional<int64_t> WholeNumber(const nlohmann::ordered_json& v, int64_t lo, int64_t hi) {
    // The parser stores non-negative integers as unsigned, and is_number_integer is true for those
    // too, so they are handled first. Comparing as uint64_t keeps a value above the int64_t
    // maximum from turning negative in the cast.
    if (v.is_number_unsigned()) {
        const auto u = v.get<uint64_t>();
        if (u > static_cast<uint64_t>(hi)) return std::nullopt;
        return static_cast<int64_t>(u);
    }
    // Floating-point numbers stop here, even one written as 3.0.
    if (!v.is_number_integer()) return std::nullopt;
    const auto n = v.get<int64_t>();
    if (n < lo || n > hi) return std::nullopt;
    return n;
}

}  // namespace

std::optional<float> TimerDocument::DailyFloat(const std::string& key) const {
    return Find(dailyFloats, key);
}
std::optional<int> TimerDocument::DailyInt(const std::string& key) const {
    return Find(dailyInts, key);
}
std::optional<int> TimerDocument::Countdown(const std::string& key) const {
    return Find(countdowns, key);
}

std::string TimerDocument::Write() const {
    nlohmann::ordered_json doc = nlohmann::ordered_json::object();
    // An absent stamp is written as 0 and an absent day as 1, so after a round trip they are no
    // longer absent.
    doc[TICKS] = lastTimeTicks.value_or(0);
    doc[DAY] = lastDayOfYear.value_or(1);
    // JSON has no NaN or infinity: the library would write null, which Read reports and drops.
    for (auto& [k, v] : dailyFloats) doc[FLOAT_PREFIX + k] = std::isfinite(v) ? v : 0.0f;
    for (auto& [k, v] : dailyInts) doc[INT_PREFIX + k] = v;
    for (auto& [k, v] : countdowns) doc[COUNTDOWN_PREFIX + k] = v;
    return doc.dump();
}

TimerDocument::ReadResult TimerDocument::Read(const std::string& text) {
    ReadResult r;
    // A damaged save nested thousands deep would overflow the stack when its members are printed.
    if (engine::JsonNestingProblem(text, "")) {
        r.error = "nested more than " + std::to_string(engine::MAX_JSON_DEPTH) + " deep";
        return r;
    }
    // The last argument turns exceptions off, so malformed text gives a discarded value instead of
    // a throw.
    auto doc = nlohmann::ordered_json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        r.error = "not JSON";
        return r;
    }
    if (!doc.is_object()) {
        r.error = std::string("a JSON ") + doc.type_name() + ", not an object";
        return r;
    }
    constexpr int64_t INT_MIN32 = std::numeric_limits<int>::min(),
                      INT_MAX32 = std::numeric_limits<int>::max();
    auto bad = [&](const std::string& key, const std::string& why) {
        r.problems.push_back(engine::Printable(engine::JsonPath("", key)) + ": " + why + ", ignored");
    };
    // An ordered_json object iterates in insertion order, so the lists keep the order of the text.
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const std::string& key = it.key();
        const auto& v = it.value();
        if (key == TICKS) {
            if (auto n = WholeNumber(v, 0, std::numeric_limits<int64_t>::max()))
                r.value.lastTimeTicks = *n;
            else
                bad(key, "expected ticks (a whole number >= 0), found " + v.dump());
        } else if (key == DAY) {
            if (auto n = WholeNumber(v, 1, 366))
                r.value.lastDayOfYear = static_cast<int>(*n);
            else
                bad(key, "expected a day of the year (1 to 366), found " + v.dump());
        } else if (key.rfind(FLOAT_PREFIX, 0) == 0) {
            // NAN stands for a member that is no number, so one test rejects both cases. The range
            // is checked before narrowing: 1e39 is finite as a double but beyond the float maximum
            // of about 3.4e38.
            const double d = v.is_number() ? v.get<double>() : NAN;
            if (std::isfinite(d) && std::fabs(d) <= std::numeric_limits<float>::max())
                r.value.dailyFloats.emplace_back(key.substr(std::char_traits<char>::length(FLOAT_PREFIX)),
                                                 static_cast<float>(d));
            else
                bad(key, "expected a finite number, found " + v.dump());
        } else if (key.rfind(INT_PREFIX, 0) == 0) {
            // The list key is what follows the prefix: daily_int_FreeGetMoneyCount is kept as
            // FreeGetMoneyCount. A value such as 3000000000 does not fit an int and is reported.
            if (auto n = WholeNumber(v, INT_MIN32, INT_MAX32))
                r.value.dailyInts.emplace_back(key.substr(std::char_traits<char>::length(INT_PREFIX)),
                                               static_cast<int>(*n));
            else
                bad(key, "expected a whole number, found " + v.dump());
        } else if (key.rfind(COUNTDOWN_PREFIX, 0) == 0) {
            if (auto n = WholeNumber(v, INT_MIN32, INT_MAX32))
                r.value.countdowns.emplace_back(key.substr(std::char_traits<char>::length(COUNTDOWN_PREFIX)),
                                                static_cast<int>(*n));
            else
                bad(key, "expected a whole number of seconds, found " + v.dump());
        }
        // Other members belong to nobody we know; a later version may add some.
    }
    r.ok = true;
    return r;
}
