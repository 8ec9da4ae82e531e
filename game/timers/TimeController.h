#pragma once
// The game's wall-clock timers: per-day counters that refill on the first start or resume of a
// new day, and countdowns in seconds. Values are observables; they are stored as one document
// under "timer_ctrl_data" and restored, with the time away subtracted, at every start and
// resume, after the publisher's configuration has been asked for remote defaults.
//
// Saving: at pause and quit, and right after a caller changes a value (a claim must survive a
// crash). Nothing is saved before the first restore after start-up has run, so an early pause
// never writes the defaults over the stored values. The once-a-second ticks are not saved: the
// stamp in the document already accounts for them.
//
// Time away is never negative: a clock set back, a daylight-saving fall-back or a time-zone
// change leaves countdowns where they were instead of raising them.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Observable.h"
#include "engine/core/Reflect.h"
#include "engine/net/Http.h"
#include "game/platform/ConfigAnswer.h"
#include "game/timers/TimeCtrlKey.h"

class TimeController : public engine::Component {
    HT_REFLECT(TimeController);

public:
    static constexpr const char* DATA_KEY = "timer_ctrl_data";
    static constexpr const char* CONFIG_PATH = "/capi/config";

    struct DailyRefreshInt {
        TimeCtrlKey key = TimeCtrlKey::FreeGetMoneyCount;
        int refreshValue = 0;
        bool isRemote = false;
    };
    struct DailyRefreshFloat {
        TimeCtrlKey key = TimeCtrlKey::FreeGetMoneyCount;
        float refreshValue = 0;
        bool isRemote = false;
    };
    struct Countdown {
        TimeCtrlKey key = TimeCtrlKey::FreeGetMoneySeconds;
        int allSeconds = 0;
        bool isRemote = false;
    };

    bool isRunBacgroundInEditor = false;
    int gameid = 0;
    std::vector<DailyRefreshInt> intDailyRefreshes;
    std::vector<DailyRefreshFloat> floatDailyRefreshes;
    std::vector<Countdown> countdowns;

    // The live controller; looked up among the loaded objects on first use. Null when none.
    static TimeController* Instance();

    engine::Observable<bool>& IsInitComplete() { return _isInitComplete; }
    // Asking for a key without a record logs an error and hands out a scratch value.
    engine::Observable<int>& GetIntDailyRefresh(TimeCtrlKey key);
    engine::Observable<float>& GetFloatDailyRefresh(TimeCtrlKey key);
    engine::Observable<int>& GetCountdown(TimeCtrlKey key);
    // One second later, the countdown is set to its full length.
    void StartCountdown(TimeCtrlKey key);
    int GetCountdownDefaultValue(TimeCtrlKey key) const;
    int GetIntDailyRefreshDefaultValue(TimeCtrlKey key) const;
    float GetFloatDailyRefreshDefaultValue(TimeCtrlKey key) const;
    // "mm:ss" below an hour, "h:mm:ss" from an hour on (hours unbounded).
    static std::string GetCountdownStr(int cd);

    // The last remote configuration: the answer's "info" on success, the whole answer otherwise.
    const ConfigAnswer::Members& ConfigData() const { return _nqJsonData; }

    // Asks for the configuration, then applies it and restores the timers (at start and resume).
    void RequestZebJsonAndLoadData();
    void LoadTimerData();
    void SaveTimerData();

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    void Setup();
    void OnConfigAnswer(const engine::HttpResponse& response);
    void FinishInit();
    void ApplyConfiguration();
    void OnValueChangedByCaller();
    template <class F>
    void Quietly(F&& f);

    std::map<TimeCtrlKey, std::unique_ptr<engine::Observable<int>>> _ints;
    std::map<TimeCtrlKey, std::unique_ptr<engine::Observable<float>>> _floats;
    std::map<TimeCtrlKey, std::unique_ptr<engine::Observable<int>>> _countdowns;
    engine::Observable<int> _scratchInt;
    engine::Observable<float> _scratchFloat;
    std::vector<engine::Subscription> _changeSubscriptions;
    ConfigAnswer::Members _nqJsonData;
    engine::Observable<bool> _isInitComplete{false};
    bool _restoredOnce = false;
    bool _quiet = false;
    bool _duplicate = false;
    bool _set = false;

    static inline engine::Ref<TimeController> _instance;
};
