/*
 * Runs the daily counters and countdowns from configuration to storage and back. Setup creates one
 * observable per key, then each start or resume passes through RequestZebJsonAndLoadData to
 * FinishInit, whether or not a configuration answer arrives. FinishInit applies remote defaults
 * first and restores stored values second, because restoring checks against those defaults.
 * Changes to an observable trigger a save unless they are made inside Quietly, which the
 * controller uses for its own ticks and restores.
 */
#include "game/timers/TimeController.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/PercentEncode.h"
#include "engine/core/Printable.h"
#include "engine/core/Registry.h"
#include "engine/core/Timers.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/WallClock.h"
#include "game/platform/ServiceHosts.h"
#include "game/timers/TimerDocument.h"

using engine::Debug;

namespace {

// A whole number >= 0 written as the whole text ("12"; not "12.5", "1e3" or " 12").
std::optional<int> ParseCount(const std::string& text) {
    // from_chars stops at the first character that is not part of the number, so the end check
    // rejects "12.5". Empty text and values too large for an int come back as errors.
    int v = 0;
    auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || p != text.data() + text.size() || v < 0) return std::nullopt;
    return v;
}

// The range is checked before narrowing, since converting a double beyond float's range is
// undefined.
std::optional<float> ParseFiniteFloat(const std::string& text) {
    const auto d = ParseFiniteNumber(text);
    if (!d || std::fabs(*d) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(*d);
}

// Pads the digits and puts the sign in front afterwards, so 5 gives "05" and -5 gives "-05".
std::string Pad2(long long n) {
    const std::string digits = std::to_string(n < 0 ? -n : n);
    return (n < 0 ? "-" : "") + (digits.size() < 2 ? "0" + digits : digits);
}

}  // namespace

template <class F>
void TimeController::Quietly(F&& f) {
    // The earlier flag is put back rather than cleared, so a nested call does not switch saving on
    // again for the rest of the outer one.
    const bool was = _quiet;
    _quiet = true;
    f();
    _quiet = was;
}

// Uses the cached controller while it is alive and otherwise scans the loaded objects. Duplicates
// and objects being destroyed are passed over, so a copy about to go is never handed out. A failed
// scan caches null, so the next call scans again.
TimeController* TimeController::Instance() {
    if (TimeController* t = _instance.Get(); t && !t->IsDestroying()) return t;
    TimeController* found = nullptr;
    engine::World::ForEachLiveObject([&](engine::GameObject* go) {
        if (found || go->IsDestroying()) return;
        if (auto* t = go->GetComponent<TimeController>(); t && !t->_duplicate) found = t;
    });
    _instance = found;
    return found;
}

void TimeController::Awake() {
    // The scan may find this very component, which is why other is also compared with this.
    if (TimeController* other = Instance(); other && other != this) {
        // The controller of an earlier scene lives on; this copy came with a reloaded scene.
        _duplicate = true;
        engine::Destroy(gameObject());
        return;
    }
    _instance = this;
    Setup();
}

// Creates the observables before subscribing to them, so giving them their first values cannot
// cause a save. Later code indexes the maps by record key and dereferences the result directly, so
// the record lists must not gain new keys after this has run.
void TimeController::Setup() {
    if (_set) return;
    _set = true;
    engine::Application::runInBackground = isRunBacgroundInEditor;
    engine::DontDestroyOnLoad(gameObject());
    // When two records share a key, they share one observable, which takes its first value from
    // the earlier record.
    for (auto& r : intDailyRefreshes)
        if (!_ints.count(r.key)) _ints[r.key] = std::make_unique<engine::Observable<int>>(r.refreshValue);
    for (auto& r : floatDailyRefreshes)
        if (!_floats.count(r.key))
            _floats[r.key] = std::make_unique<engine::Observable<float>>(r.refreshValue);
    // Countdowns begin at 0, meaning not running, until a restore or StartCountdown sets them.
    for (auto& r : countdowns)
        if (!_countdowns.count(r.key)) _countdowns[r.key] = std::make_unique<engine::Observable<int>>(0);
    for (auto& [k, o] : _ints)
        _changeSubscriptions.push_back(o->OnChanged.Attach([this](int, int) { OnValueChangedByCaller(); }));
    for (auto& [k, o] : _floats)
        _changeSubscriptions.push_back(
            o->OnChanged.Attach([this](float, float) { OnValueChangedByCaller(); }));
    for (auto& [k, o] : _countdowns) {
        _changeSubscriptions.push_back(o->OnChanged.Attach([this](int, int) { OnValueChangedByCaller(); }));
        // The map owns the observable through a unique_ptr, so this raw pointer stays valid for as
        // long as the entry exists.
        engine::Observable<int>* value = o.get();
        engine::Timers::Every(
            this, 1.0f,
            [this, value] {
                // Stops at 0, and ticks quietly so that running countdowns do not write the whole
                // document every second.
                if (value->Value() > 0) Quietly([&] { value->Set(value->Value() - 1); });
            },
            engine::TimeKind::UNSCALED);
    }
    RequestZebJsonAndLoadData();
}

// A duplicate being destroyed is not the registered instance, so it leaves the surviving
// controller's reference alone.
void TimeController::OnDestroy() {
    _changeSubscriptions.clear();
    if (_instance.Get() == this) _instance = nullptr;
}

// Resuming reloads the document saved at pause, which is how time spent in the background gets
// subtracted. A duplicate takes no part, as it never ran Setup and has no observables to save.
void TimeController::OnApplicationPause(bool paused) {
    if (_duplicate) return;
    if (paused)
        SaveTimerData();
    else
        RequestZebJsonAndLoadData();
}

void TimeController::OnApplicationQuit() {
    if (!_duplicate) SaveTimerData();
}

void TimeController::OnValueChangedByCaller() {
    if (!_quiet) SaveTimerData();
}

// A missing key gives the shared scratch value, which has no save handler attached. Countdowns
// fall back to the same integer, so nothing written there should be relied on.
engine::Observable<int>& TimeController::GetIntDailyRefresh(TimeCtrlKey key) {
    if (auto it = _ints.find(key); it != _ints.end()) return *it->second;
    Debug::LogError("TimeController: no daily counter " + TimeCtrlKeyName(key));
    return _scratchInt;
}

engine::Observable<float>& TimeController::GetFloatDailyRefresh(TimeCtrlKey key) {
    if (auto it = _floats.find(key); it != _floats.end()) return *it->second;
    Debug::LogError("TimeController: no daily float counter " + TimeCtrlKeyName(key));
    return _scratchFloat;
}

engine::Observable<int>& TimeController::GetCountdown(TimeCtrlKey key) {
    if (auto it = _countdowns.find(key); it != _countdowns.end()) return *it->second;
    Debug::LogError("TimeController: no countdown " + TimeCtrlKeyName(key));
    return _scratchInt;
}

// The full length is read now, not when the timer fires, so a remote change during that second
// does not affect this start. The delayed Set is not quiet, so it is saved like any change by a
// caller.
void TimeController::StartCountdown(TimeCtrlKey key) {
    engine::Observable<int>* value = &GetCountdown(key);
    const int all = GetCountdownDefaultValue(key);
    engine::Timers::After(
        this, 1.0f, [value, all] { value->Set(all); }, engine::TimeKind::UNSCALED);
}

// Returns the record's present length, which a remote configuration may have replaced. An unknown
// key logs an error and gives 0.
int TimeController::GetCountdownDefaultValue(TimeCtrlKey key) const {
    for (auto& r : countdowns)
        if (r.key == key) return r.allSeconds;
    Debug::LogError("TimeController: no countdown " + TimeCtrlKeyName(key));
    return 0;
}

int TimeController::GetIntDailyRefreshDefaultValue(TimeCtrlKey key) const {
    for (auto& r : intDailyRefreshes)
        if (r.key == key) return r.refreshValue;
    Debug::LogError("TimeController: no daily counter " + TimeCtrlKeyName(key));
    return 0;
}

float TimeController::GetFloatDailyRefreshDefaultValue(TimeCtrlKey key) const {
    for (auto& r : floatDailyRefreshes)
        if (r.key == key) return r.refreshValue;
    Debug::LogError("TimeController: no daily float counter " + TimeCtrlKeyName(key));
    return 0;
}

// 65 gives "01:05" and 3725 gives "1:02:05": 3725 / 3600 is 1, and the rest of 125 splits into 2
// minutes and 5 seconds.
std::string TimeController::GetCountdownStr(int cd) {
    const long long c = cd;
    const long long rest = c % 3600;
    if (c > -3600 && c < 3600) return Pad2(rest / 60) + ":" + Pad2(rest % 60);
    return std::to_string(c / 3600) + ":" + Pad2(rest / 60) + ":" + Pad2(rest % 60);
}

void TimeController::RequestZebJsonAndLoadData() {
    // Lowered again on each resume, so observers can tell that values are about to be replaced
    // until FinishInit raises it.
    _isInitComplete.Set(false);
    const std::string& host = ServiceHosts::ConfigHost();
    if (host.empty() ||
        engine::Application::internetReachability == engine::NetworkReachability::NotReachable) {
        // Offline-first: no host (or no network) means the configured defaults, at once.
        FinishInit();
        return;
    }
    const std::string url =
        host + CONFIG_PATH + "?gameid=" + engine::PercentEncode(std::to_string(gameid)) + "&type=a";
    engine::Http::Get(url, this, [this](const engine::HttpResponse& r) { OnConfigAnswer(r); });
}

// Failures only log a warning and keep the configuration from an earlier answer, if there was one.
// Each path ends in FinishInit, because otherwise the timers would not be restored and saving
// would stay blocked after start-up.
void TimeController::OnConfigAnswer(const engine::HttpResponse& response) {
    if (!response.ok()) {
        Debug::LogWarning("TimeController: configuration request failed: " + response.error);
    } else {
        ConfigAnswer answer = ConfigAnswer::Parse(response.body);
        if (!answer.IsObject()) {
            Debug::LogWarning("TimeController: configuration answer ignored: " + answer.error);
        } else if (!answer.errnoValue) {
            Debug::LogWarning("TimeController: configuration answer ignored: no whole-number \"errno\"");
        } else if (*answer.errnoValue == ConfigAnswer::SUCCESS) {
            if (answer.info)
                _nqJsonData = *answer.info;
            else
                Debug::LogWarning("TimeController: configuration answer ignored: \"info\" is not an object");
        } else {
            // Not a success: the whole answer stands in, so remote records find no key of theirs.
            _nqJsonData = answer.document;
        }
    }
    FinishInit();
}

// The order matters: LoadTimerData caps stored values by the defaults that ApplyConfiguration may
// just have changed, and saving is allowed only after the restore. Completion is announced last,
// so observers see restored values.
void TimeController::FinishInit() {
    ApplyConfiguration();
    LoadTimerData();
    _restoredOnce = true;
    _isInitComplete.Set(true);
}

// Writes valid remote values into the records themselves, so later refills, caps and default
// getters use them too. Text that does not parse leaves the record as it was.
void TimeController::ApplyConfiguration() {
    auto member = [&](TimeCtrlKey key) -> std::string {
        auto it = _nqJsonData.find(TimeCtrlKeyName(key));
        // A missing member becomes empty text, which the loops below skip without a warning.
        return it == _nqJsonData.end() ? std::string() : it->second;
    };
    Quietly([&] {
        for (auto& r : intDailyRefreshes) {
            if (!r.isRemote) continue;
            const std::string text = member(r.key);
            if (auto v = ParseCount(text)) {
                r.refreshValue = *v;
                // This value stands when nothing is stored yet; otherwise LoadTimerData replaces
                // it straight afterwards.
                _ints[r.key]->Set(*v);
            } else if (!text.empty()) {
                Debug::LogWarning("TimeController: remote " + TimeCtrlKeyName(r.key) + " \"" +
                                  engine::Printable(text) + "\" is not a whole number >= 0, ignored");
            }
        }
        for (auto& r : floatDailyRefreshes) {
            if (!r.isRemote) continue;
            const std::string text = member(r.key);
            if (auto v = ParseFiniteFloat(text)) {
                r.refreshValue = *v;
                _floats[r.key]->Set(*v);
            } else if (!text.empty()) {
                Debug::LogWarning("TimeController: remote " + TimeCtrlKeyName(r.key) + " \"" +
                                  engine::Printable(text) + "\" is not a finite number, ignored");
            }
        }
        // Only the full length changes here; a countdown already running keeps its remaining
        // seconds.
        for (auto& r : countdowns) {
            if (!r.isRemote) continue;
            const std::string text = member(r.key);
            if (auto v = ParseCount(text))
                r.allSeconds = *v;
            else if (!text.empty())
                Debug::LogWarning("TimeController: remote " + TimeCtrlKeyName(r.key) + " \"" +
                                  engine::Printable(text) + "\" is not a whole number of seconds, ignored");
        }
    });
}

// Rebuilds the values from the document and its time stamp instead of adjusting those in memory.
// Loading the same document twice therefore does not subtract the time away twice.
void TimeController::LoadTimerData() {
    if (!engine::PlayerPrefs::HasKey(DATA_KEY)) return;
    auto read = TimerDocument::Read(engine::PlayerPrefs::GetString(DATA_KEY));
    if (!read.ok) {
        Debug::LogWarning(std::string("TimeController: stored ") + DATA_KEY + " is " + read.error +
                          "; the timers keep their values");
        return;
    }
    for (auto& p : read.problems) Debug::LogWarning(std::string("TimeController: stored ") + DATA_KEY + p);
    const TimerDocument& doc = read.value;
    const engine::LocalDateTime now = engine::WallClock::Now();
    // A document without a day stamp counts as another day, so the daily counters refill.
    const bool sameDay = doc.lastDayOfYear && *doc.lastDayOfYear == now.DayOfYear();
    // Never negative: the clock may have been set back since the stamp.
    long long elapsed = 0;
    if (doc.lastTimeTicks) {
        const long long diff = now.Ticks() - *doc.lastTimeTicks;
        // Part seconds are dropped, so 90.7 s away counts as 90.
        elapsed = std::max(0LL, diff / engine::LocalDateTime::TICKS_PER_SECOND);
    }
    Quietly([&] {
        for (auto& r : floatDailyRefreshes) {
            // On another day the stored value is ignored and the counter goes back to its default,
            // as it does when the key is missing from the document.
            auto stored = sameDay ? doc.DailyFloat(TimeCtrlKeyName(r.key)) : std::nullopt;
            _floats[r.key]->Set(stored ? *stored : r.refreshValue);
        }
        for (auto& r : intDailyRefreshes) {
            auto stored = sameDay ? doc.DailyInt(TimeCtrlKeyName(r.key)) : std::nullopt;
            // A day's counter never holds more than the day starts with (a hand-edited or
            // damaged save must not hand out endless claims).
            if (stored && (*stored < 0 || *stored > std::max(0, r.refreshValue))) {
                // With a default of 3, a stored 7 becomes 3 and a stored -1 becomes 0. Taking max
                // with 0 keeps the upper bound from falling below the lower one, which std::clamp
                // requires.
                const int clamped = std::clamp(*stored, 0, std::max(0, r.refreshValue));
                Debug::LogWarning(std::string("TimeController: stored ") + DATA_KEY + ": " +
                                  TimeCtrlKeyName(r.key) + " " + std::to_string(*stored) + " is outside 0.." +
                                  std::to_string(std::max(0, r.refreshValue)) + "; using " +
                                  std::to_string(clamped));
                stored = clamped;
            }
            _ints[r.key]->Set(stored ? *stored : r.refreshValue);
        }
        for (auto& r : countdowns) {
            // Unlike the daily counters, countdowns carry over midnight; a missing or negative
            // entry counts as 0.
            long long saved = std::max(0, doc.Countdown(TimeCtrlKeyName(r.key)).value_or(0));
            // Catches a length shortened by configuration as well: with 900 s stored and a full
            // length of 600 s, it resumes from 600.
            if (saved > std::max(0, r.allSeconds)) {
                Debug::LogWarning(std::string("TimeController: stored ") + DATA_KEY + ": " +
                                  TimeCtrlKeyName(r.key) + " " + std::to_string(saved) +
                                  " s is longer than the whole countdown (" + std::to_string(r.allSeconds) +
                                  " s); using " + std::to_string(r.allSeconds));
                saved = std::max(0, r.allSeconds);
            }
            // 300 s saved and 90 s away leaves 210; 60 s saved and 90 s away would be -30 and is
            // held at 0.
            const long long left = std::clamp(saved - elapsed, 0LL, saved);
            _countdowns[r.key]->Set(static_cast<int>(left));
        }
    });
}

void TimeController::SaveTimerData() {
    if (!_restoredOnce) return;
    // Both stamps come from one clock reading, so they cannot fall on different sides of midnight.
    const engine::LocalDateTime now = engine::WallClock::Now();
    TimerDocument doc;
    doc.lastTimeTicks = now.Ticks();
    doc.lastDayOfYear = now.DayOfYear();
    // Entries are stored under the key's name, which is also the member name looked up in the
    // remote configuration. Changing a name therefore loses the saved value and the remote
    // override.
    for (auto& r : floatDailyRefreshes)
        doc.dailyFloats.emplace_back(TimeCtrlKeyName(r.key), _floats[r.key]->Value());
    for (auto& r : intDailyRefreshes)
        doc.dailyInts.emplace_back(TimeCtrlKeyName(r.key), _ints[r.key]->Value());
    for (auto& r : countdowns)
        doc.countdowns.emplace_back(TimeCtrlKeyName(r.key), _countdowns[r.key]->Value());
    engine::PlayerPrefs::SetString(DATA_KEY, doc.Write());
}

HT_ENUM(TimeCtrlKey, {"FreeGetMoneyCount", TimeCtrlKey::FreeGetMoneyCount},
        {"FreeGetMoneySeconds", TimeCtrlKey::FreeGetMoneySeconds});

HT_RECORD(TimeController::DailyRefreshInt) {
    t.Field("key", &TimeController::DailyRefreshInt::key)
        .Field("refreshValue", &TimeController::DailyRefreshInt::refreshValue)
        .Field("isRemote", &TimeController::DailyRefreshInt::isRemote);
}
HT_RECORD(TimeController::DailyRefreshFloat) {
    t.Field("key", &TimeController::DailyRefreshFloat::key)
        .Field("refreshValue", &TimeController::DailyRefreshFloat::refreshValue)
        .Field("isRemote", &TimeController::DailyRefreshFloat::isRemote);
}
HT_RECORD(TimeController::Countdown) {
    t.Field("key", &TimeController::Countdown::key)
        .Field("allSeconds", &TimeController::Countdown::allSeconds)
        .Field("isRemote", &TimeController::Countdown::isRemote);
}
// Only the settings are registered here; the live values sit in the observables and persist
// through the stored document.
HT_COMPONENT(TimeController) {
    t.Field("isRunBacgroundInEditor", &TimeController::isRunBacgroundInEditor)
        .Field("gameid", &TimeController::gameid)
        .Field("intDailyRefreshes", &TimeController::intDailyRefreshes)
        .Field("floatDailyRefreshes", &TimeController::floatDailyRefreshes)
        .Field("countdowns", &TimeController::countdowns);
}
