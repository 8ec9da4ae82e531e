// Any text as the stored timer document: reading never fails the game, a document read back
// from what was written says the same, and restoring from it leaves every countdown at or above
// 0 and never above what was stored.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Storage.h"
#include "engine/platform/WallClock.h"
#include "fuzz/FuzzFolder.h"
#include "game/timers/TimeController.h"
#include "game/timers/TimerDocument.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static engine::ManualClock clock(*engine::LocalDateTime::Make(2026, 3, 14, 12, 0));
    static TimeController* tc = [] {
        engine::Debug::SetSink(
            [](engine::LogLevel, const std::string&) {});  // a warning per bad input is expected
        if (!engine::Storage::SetDataFolder((fuzzsupport::Folder() / "timers").string())) std::abort();
        clock.Install();
        auto* go = engine::GameObject::Create("TimeController");
        go->SetActive(false);
        auto* t = go->AddComponent<TimeController>();
        t->intDailyRefreshes = {{TimeCtrlKey::FreeGetMoneyCount, 3, false}};
        t->floatDailyRefreshes = {{TimeCtrlKey::FreeGetMoneyCount, 1.5f, false}};
        t->countdowns = {{TimeCtrlKey::FreeGetMoneySeconds, 300, false}};
        go->SetActive(true);
        return t;
    }();
    const std::string text(reinterpret_cast<const char*>(data), size);

    auto read = TimerDocument::Read(text);
    if (read.ok) {
        auto again = TimerDocument::Read(read.value.Write());
        if (!again.ok || !again.problems.empty()) std::abort();
        const auto& a = read.value;
        const auto& b = again.value;
        if (a.DailyInt("FreeGetMoneyCount") != b.DailyInt("FreeGetMoneyCount") ||
            a.Countdown("FreeGetMoneySeconds") != b.Countdown("FreeGetMoneySeconds"))
            std::abort();
    }

    // Set first: a change made by a caller is saved at once, and would replace the input.
    tc->GetCountdown(TimeCtrlKey::FreeGetMoneySeconds).Set(7);
    engine::PlayerPrefs::SetString(TimeController::DATA_KEY, text);
    tc->LoadTimerData();
    const int left = tc->GetCountdown(TimeCtrlKey::FreeGetMoneySeconds).Value();
    if (left < 0) std::abort();
    if (read.ok) {
        const int stored = read.value.Countdown("FreeGetMoneySeconds").value_or(0);
        if (left > (stored > 0 ? stored : 0)) std::abort();
    } else if (left != 7) {
        std::abort();  // an unreadable document changes nothing
    }
    return 0;
}
