/*
 * Converts between calendar fields and a linear count of 100-ns ticks, and supplies the current
 * local time from a replaceable source. Calendar arithmetic goes through whole days: Ticks turns a
 * date into a day number and adds the time of day, FromTicks splits the count again, and
 * AddSeconds runs through both. Make is the range check that ParseStamp and SystemNow rely on.
 * WallClock::Now calls the installed source when there is one and SystemNow otherwise.
 */
#include "engine/platform/WallClock.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "engine/core/Engine.h"

namespace engine {

namespace {

bool IsLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// m must be 1..12 because it indexes the table; Make tests the month before it calls this.
int DaysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

// Days since 0001-01-01 of a civil date (after H. Hinnant's days_from_civil, shifted to year 1).
int64_t DaysFromCivil(int y, int m, int d) {
    // January and February count as the end of the previous year, which puts the leap day last in
    // the shifted year. 0001-01-01 becomes year 0, day 306, so the result is 306 - 306 = 0.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const int64_t fromEpoch0000Mar1 = era * 146097 + doe;
    // 0001-01-01 is 306 days after 0000-03-01.
    return fromEpoch0000Mar1 - 306;
}

void CivilFromDays(int64_t days, int& y, int& m, int& d) {
    int64_t z = days + 306;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Takes out the leap days already passed before dividing by 365. The last term matters on the
    // final day of the 400-year cycle: 146096 gives 145999 / 365 = 399, where without it the year
    // would come out as 400.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

constexpr int64_t TICKS_PER_DAY = 86'400LL * LocalDateTime::TICKS_PER_SECOND;
// Exclusive upper bound: the first tick of year 10000.
const int64_t MAX_TICKS = DaysFromCivil(10000, 1, 1) * TICKS_PER_DAY;

// A function-local static is built on first use, so a source can be set even during static
// initialization.
WallClock::Source& CurrentSource() {
    static WallClock::Source source;
    return source;
}

const ResetHook resetHook(&WallClock::Reset);

}  // namespace

std::optional<LocalDateTime> LocalDateTime::Make(int year, int month, int day, int hour, int minute,
                                                 int second, int millisecond) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
        hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
        millisecond > 999)
        return std::nullopt;
    return LocalDateTime{year, month, day, hour, minute, second, millisecond};
}

std::optional<LocalDateTime> LocalDateTime::FromTicks(int64_t ticks) {
    if (ticks < 0 || ticks >= MAX_TICKS) return std::nullopt;
    LocalDateTime t;
    CivilFromDays(ticks / TICKS_PER_DAY, t.year, t.month, t.day);
    int64_t rest = ticks % TICKS_PER_DAY;
    // Ticks below a whole millisecond are dropped, as the struct has no field for them.
    const int64_t ms = rest / 10'000;
    t.millisecond = static_cast<int>(ms % 1000);
    const int64_t s = ms / 1000;
    t.second = static_cast<int>(s % 60);
    t.minute = static_cast<int>(s / 60 % 60);
    t.hour = static_cast<int>(s / 3600);
    return t;
}

int64_t LocalDateTime::Ticks() const {
    const int64_t secs = hour * 3600LL + minute * 60LL + second;
    return DaysFromCivil(year, month, day) * TICKS_PER_DAY + secs * TICKS_PER_SECOND + millisecond * 10'000LL;
}

int LocalDateTime::DayOfYear() const {
    return static_cast<int>(DaysFromCivil(year, month, day) - DaysFromCivil(year, 1, 1)) + 1;
}

LocalDateTime LocalDateTime::AddSeconds(int64_t seconds) const {
    // Saturates at the ends of the representable range instead of wrapping.
    const int64_t limit = MAX_TICKS / TICKS_PER_SECOND;
    // Clamping before the multiplication keeps the product, and its sum with Ticks(), inside 64
    // bits.
    if (seconds > limit) seconds = limit;
    if (seconds < -limit) seconds = -limit;
    int64_t t = Ticks() + seconds * TICKS_PER_SECOND;
    if (t < 0) t = 0;
    // Lands on 9999-12-31 23:59:59, so FromTicks below has a value to dereference.
    if (t >= MAX_TICKS) t = MAX_TICKS - TICKS_PER_SECOND;
    return *FromTicks(t);
}

std::string LocalDateTime::Stamp() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d", year, month, day, hour, minute);
    return buf;
}

std::optional<LocalDateTime> LocalDateTime::ParseStamp(const std::string& text) {
    // Exactly "dddd-dd-dd dd:dd": sscanf alone would accept signs, spaces and trailing junk.
    static const char pattern[] = "0000-00-00 00:00";
    if (text.size() != sizeof pattern - 1) return std::nullopt;
    for (size_t i = 0; i < text.size(); ++i) {
        const bool digit = text[i] >= '0' && text[i] <= '9';
        // A '0' in the pattern stands for any digit; the separators must match exactly.
        if (pattern[i] == '0' ? !digit : text[i] != pattern[i]) return std::nullopt;
    }
    auto num = [&](size_t at, size_t n) {
        int v = 0;
        for (size_t i = at; i < at + n; ++i) v = v * 10 + (text[i] - '0');
        return v;
    };
    // Make turns away well-formed but impossible dates such as 2023-02-30. Seconds come back as 0
    // because Stamp does not write them.
    return Make(num(0, 4), num(5, 2), num(8, 2), num(11, 2), num(14, 2));
}

// Zero padding makes text order equal time order, down to the second.
std::string LocalDateTime::Sortable() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", year, month, day, hour, minute, second);
    return buf;
}

LocalDateTime WallClock::SystemNow() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t secs = std::chrono::system_clock::to_time_t(now);
    std::tm tm{};
    localtime_r(&secs, &tm);
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    // tm counts years from 1900 and months from 0. A leap second can arrive as 60, which Make
    // would refuse, and a time before 1970 can leave a negative millisecond remainder.
    auto t = LocalDateTime::Make(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min,
                                 tm.tm_sec > 59 ? 59 : tm.tm_sec, static_cast<int>(ms < 0 ? 0 : ms));
    return t ? *t : LocalDateTime{};
}

LocalDateTime WallClock::Now() {
    auto& source = CurrentSource();
    return source ? source() : SystemNow();
}

void WallClock::SetSource(Source source) {
    CurrentSource() = std::move(source);
}

void WallClock::Reset() {
    CurrentSource() = nullptr;
}

void ManualClock::Install() {
    // Reads _now at each call, so a later Set or Advance shows at once.
    WallClock::SetSource([this] { return _now; });
}

}  // namespace engine
