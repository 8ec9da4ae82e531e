#pragma once
// The local date and time of the device, as the timers and rewards that span restarts read it.
//
// Ticks count 100-ns steps since midnight of 1 January of year 1 (proleptic Gregorian), local
// time, so two stamps subtract to the local time between them. A clock set back, a daylight-saving
// fall-back or a time-zone change can therefore make that difference negative: callers that
// measure elapsed time must clamp it.
//
// The source is swappable: tests put in a clock they move by hand (across midnight, clock
// changes) with SetSource, and Reset puts the system clock back.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace engine {

struct LocalDateTime {
    int year = 1;
    int month = 1;  // 1..12
    int day = 1;    // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;

    static constexpr int64_t TICKS_PER_SECOND = 10'000'000;

    // Nothing for a date that does not exist (30 February, hour 24, year 0).
    static std::optional<LocalDateTime> Make(int year, int month, int day, int hour = 0, int minute = 0,
                                             int second = 0, int millisecond = 0);
    // Year 1 to 9999 only; nothing outside.
    static std::optional<LocalDateTime> FromTicks(int64_t ticks);

    int64_t Ticks() const;
    int DayOfYear() const;  // 1..366
    LocalDateTime AddSeconds(int64_t seconds) const;

    // "yyyy-MM-dd HH:mm": fixed and locale-free, read back by ParseStamp.
    std::string Stamp() const;
    static std::optional<LocalDateTime> ParseStamp(const std::string& text);
    // "yyyy-MM-ddTHH:mm:ss".
    std::string Sortable() const;

    bool operator==(const LocalDateTime&) const = default;
};

class WallClock {
public:
    using Source = std::function<LocalDateTime()>;

    static LocalDateTime Now();
    // An empty source puts the system clock back.
    static void SetSource(Source source);
    // The system's local time right now.
    static LocalDateTime SystemNow();
    static void Reset();
};

// A clock for tests: stands still until moved.
class ManualClock {
public:
    explicit ManualClock(LocalDateTime start) : _now(start) {}
    // Installs itself as the wall clock's source; the clock must outlive its use.
    void Install();
    void Set(LocalDateTime t) { _now = t; }
    void Advance(int64_t seconds) { _now = _now.AddSeconds(seconds); }
    const LocalDateTime& Now() const { return _now; }

private:
    LocalDateTime _now;
};

}  // namespace engine
