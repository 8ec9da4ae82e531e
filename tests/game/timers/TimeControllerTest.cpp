// The wall-clock timers: restore across restarts, day changes and clock changes, what is saved
// when, the countdown text, the stored document, and the remote defaults from a real loopback
// configuration server.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/net/Http.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Storage.h"
#include "engine/platform/WallClock.h"
#include "game/platform/ServiceHosts.h"
#include "game/platform/services/ConfigServer.h"
#include "game/timers/TimeController.h"
#include "game/timers/TimerDocument.h"
#include "support/LogCapture.h"
#include "support/Unwrap.h"

using engine::Engine;
using engine::LocalDateTime;
using engine::PlayerPrefs;

namespace {

// Make returns an empty result for a date that does not exist, and this dereferences it unchecked,
// so pass real dates.
LocalDateTime At(int y, int mo, int d, int h, int mi, int s = 0) {
    return *LocalDateTime::Make(y, mo, d, h, mi, s);
}

// Runs the controller on a clock that moves only when a test moves it. Frames drive the visible
// countdown, while the clock decides how much time has passed across a pause or a restart; the
// tests move the two separately.
class TimeControllerTest : public testing::Test {
protected:
    // Noon on day 73 of the year, 31 + 28 + 14, which is the day number one test writes into its
    // stored document.
    engine::ManualClock clock{At(2026, 3, 14, 12, 0)};

    void SetUp() override { clock.Install(); }

    // A controller as the scenes set it up: 3 claims a day, 300 s between claims, both remote.
    TimeController* MakeController(bool remote = true) {
        auto* go = engine::GameObject::Create("TimeController");
        // The object sleeps until the fields are filled in, because activating it starts the
        // controller, which needs its counters, countdowns and game id by then.
        go->SetActive(false);
        auto* tc = go->AddComponent<TimeController>();
        tc->gameid = 1022;
        tc->intDailyRefreshes = {{TimeCtrlKey::FreeGetMoneyCount, 3, remote}};
        tc->countdowns = {{TimeCtrlKey::FreeGetMoneySeconds, 300, remote}};
        go->SetActive(true);
        return tc;
    }
    // A restart: the old process's objects are gone, the store and the clock stay.
    TimeController* Restart() {
        Engine::Reset();
        // Engine::Reset is followed by a new Install throughout these tests, so that the new
        // controller runs on the manual clock.
        clock.Install();
        return MakeController();
    }
    // Both helpers return the current number. The object behind it converts to int and also offers
    // Set, and the counter's OnChanged is used by the subscriber test.
    static int Count(TimeController* tc) { return tc->GetIntDailyRefresh(TimeCtrlKey::FreeGetMoneyCount); }
    static int Seconds(TimeController* tc) { return tc->GetCountdown(TimeCtrlKey::FreeGetMoneySeconds); }
};

TEST(WallClock, TicksDayOfYearAndStampsRoundTrip) {
    EXPECT_EQ(At(1, 1, 1, 0, 0).Ticks(), 0);
    // A tick is 100 ns, so one day is 86,400 s times 10,000,000.
    EXPECT_EQ(At(1, 1, 2, 0, 0).Ticks(), 864'000'000'000LL);
    // A known value: 2019-03-07 14:05:09 counted in 100 ns from year 1.
    EXPECT_EQ(At(2019, 3, 7, 14, 5, 9).Ticks(), 636875643090000000LL);
    EXPECT_EQ(At(2024, 12, 31, 0, 0).DayOfYear(), 366);
    EXPECT_EQ(At(2025, 12, 31, 0, 0).DayOfYear(), 365);
    // 31 days of January and 28 of February come before it, which makes 1 March day 60.
    EXPECT_EQ(At(2025, 3, 1, 0, 0).DayOfYear(), 60);
    EXPECT_EQ(*LocalDateTime::FromTicks(At(2024, 2, 29, 23, 59, 58).Ticks()), At(2024, 2, 29, 23, 59, 58));
    // 30 + 45 seconds is one minute and 15 s; the minute carries through hour, day and month into
    // the next year.
    EXPECT_EQ(At(2025, 12, 31, 23, 59, 30).AddSeconds(45), At(2026, 1, 1, 0, 0, 15));
    EXPECT_EQ(At(2019, 3, 7, 14, 5, 9).Stamp(), "2019-03-07 14:05");
    EXPECT_EQ(At(2019, 3, 7, 14, 5, 9).Sortable(), "2019-03-07T14:05:09");
    // The stamp holds no seconds, so parsing returns 14:05:00 and not the 14:05:09 that was
    // written.
    EXPECT_EQ(LocalDateTime::ParseStamp("2019-03-07 14:05"), At(2019, 3, 7, 14, 5));
    // The form is fixed and checked strictly: a missing digit, a sign in a digit's place or a
    // trailing space is refused, and so are dates and hours that do not exist, such as 30
    // February, 24:00 and the year 0.
    for (const char* bad : {"", "2019-3-07 14:05", "2019-02-30 10:00", "2019-03-07 24:00", "+019-03-07 14:05",
                            "2019-03-07 14:05 ", "07/03/2019 14:05", "0000-01-01 00:00"})
        EXPECT_FALSE(LocalDateTime::ParseStamp(bad)) << bad;
    EXPECT_FALSE(LocalDateTime::Make(2023, 2, 29));
}

TEST(CountdownStr, MinutesBelowAnHourHoursFromThereOn) {
    // 3599 is the last value without hours. 3725 is 3600 + 2 * 60 + 5, so 1:02:05; the hours are
    // not padded and do not wrap at 24.
    const std::pair<int, const char*> cases[] = {{0, "00:00"},        {5, "00:05"},         {125, "02:05"},
                                                 {3599, "59:59"},     {3600, "1:00:00"},    {3725, "1:02:05"},
                                                 {86399, "23:59:59"}, {360000, "100:00:00"}};
    for (auto& [cd, text] : cases) EXPECT_EQ(TimeController::GetCountdownStr(cd), text) << cd;
}

TEST(TimerDocument, WritesMembersInOrderAndReadsBadMembersAsAbsent) {
    TimerDocument doc;
    doc.lastTimeTicks = 638000000000000000LL;
    doc.lastDayOfYear = 40;
    doc.dailyFloats = {{"FreeGetMoneyCount", 1.5f}};
    doc.dailyInts = {{"FreeGetMoneyCount", 2}};
    doc.countdowns = {{"FreeGetMoneySeconds", 180}};
    // Compared as exact text, which pins the member names with their prefixes as well as their
    // order. A changed prefix would make saved counters read as absent.
    EXPECT_EQ(
        doc.Write(),
        R"({"last_time_ticks":638000000000000000,"last_day_of_year":40,"daily_float_FreeGetMoneyCount":1.5,)"
        R"("daily_int_FreeGetMoneyCount":2,"countdown_FreeGetMoneySeconds":180})");

    auto back = TimerDocument::Read(doc.Write());
    ASSERT_TRUE(back.ok);
    EXPECT_EQ(back.value.lastTimeTicks, doc.lastTimeTicks);
    EXPECT_EQ(back.value.DailyInt("FreeGetMoneyCount"), 2);
    EXPECT_EQ(back.value.Countdown("FreeGetMoneySeconds"), 180);

    // Six members are unusable: negative ticks, a day above 366, a number stored as text, two
    // values too large for an int, and a null. They are dropped one by one with a problem noted
    // for each, while daily_int_E beside them is kept.
    auto bad = TimerDocument::Read(
        R"({"last_time_ticks":-5,"last_day_of_year":400,"daily_int_A":"2","daily_int_B":1e40,)"
        R"("countdown_C":99999999999,"daily_float_D":null,"daily_int_E":7})");
    ASSERT_TRUE(bad.ok);
    EXPECT_FALSE(bad.value.lastTimeTicks);
    EXPECT_FALSE(bad.value.lastDayOfYear);
    EXPECT_FALSE(bad.value.DailyInt("A"));
    EXPECT_FALSE(bad.value.DailyInt("B"));
    EXPECT_FALSE(bad.value.Countdown("C"));
    EXPECT_FALSE(bad.value.DailyFloat("D"));
    EXPECT_EQ(bad.value.DailyInt("E"), 7);
    EXPECT_EQ(bad.problems.size(), 6u);

    // Here the text as a whole is no JSON object, so the read fails, unlike above, where single
    // members were bad.
    for (const char* text : {"", "not json", "[1,2]", "\"text\"", "{\"last_time_ticks\": "})
        EXPECT_FALSE(TimerDocument::Read(text).ok) << text;
    // Printing a member nested this deep would overflow the stack.
    auto deep =
        TimerDocument::Read("{\"daily_int_A\":" + std::string(200000, '[') + std::string(200000, ']') + "}");
    EXPECT_FALSE(deep.ok);
    EXPECT_NE(deep.error.find("nested more than"), std::string::npos) << deep.error;
}

TEST_F(TimeControllerTest, OfflineStartRestoresAtOnceWithDefaults) {
    auto* tc = MakeController();
    // No configuration host is set, so there is nothing to wait for and the restore is done before
    // the first frame.
    EXPECT_TRUE(tc->IsInitComplete().Value());
    EXPECT_EQ(Count(tc), 3);
    EXPECT_EQ(Seconds(tc), 0);
    EXPECT_EQ(TimeController::Instance(), tc);
    EXPECT_FALSE(PlayerPrefs::HasKey(TimeController::DATA_KEY)) << "nothing changed, nothing written";
}

TEST_F(TimeControllerTest, ClaimIsSavedAtOnceAndSurvivesACrash) {
    auto* tc = MakeController();
    tc->GetIntDailyRefresh(TimeCtrlKey::FreeGetMoneyCount).Set(2);
    tc->StartCountdown(TimeCtrlKey::FreeGetMoneySeconds);
    // Half a second of frames. Starting a countdown does not show at once; the value appears after
    // a full second.
    Engine::RunFrames(30, 1.0 / 60);
    EXPECT_EQ(Seconds(tc), 0) << "unchanged for one second";
    // 70 frames so far, about 1.17 s, so the start value of 300 has appeared and nothing has been
    // taken off it yet.
    Engine::RunFrames(40, 1.0 / 60);
    EXPECT_EQ(Seconds(tc), 300);
    // 305 more frames make 375 in total, or 6.25 s. Five whole seconds have passed since the 300
    // appeared, which leaves 295.
    Engine::RunFrames(60 * 5 + 5, 1.0 / 60);
    EXPECT_EQ(Seconds(tc), 295) << "falls by one per second";

    // No pause, no quit: the process dies 100 s after the claim and starts again.
    clock.Advance(100);
    tc = Restart();
    EXPECT_EQ(Count(tc), 2);
    // 300 - 100 = 200, counted from the save made at the claim. The five seconds that ran off in
    // frames do not count, because the manual clock stood still during them.
    EXPECT_EQ(Seconds(tc), 200);
}

TEST_F(TimeControllerTest, DayChangeRefillsCountersAndSubtractsTimeAway) {
    // One minute before midnight, so the two minutes away cross into the next day.
    clock.Set(At(2026, 3, 14, 23, 59));
    auto* tc = MakeController();
    tc->GetIntDailyRefresh(TimeCtrlKey::FreeGetMoneyCount).Set(0);
    tc->GetCountdown(TimeCtrlKey::FreeGetMoneySeconds).Set(300);
    tc->OnApplicationPause(true);
    clock.Set(At(2026, 3, 15, 0, 1));
    tc->OnApplicationPause(false);
    EXPECT_EQ(Count(tc), 3);
    // Two minutes away are 120 s, and 300 - 120 = 180. The new day refills the counter but leaves
    // the countdown to elapsed time alone.
    EXPECT_EQ(Seconds(tc), 180);

    // The same day of the next year counts as the same day (the year is not compared).
    clock.Set(At(2027, 3, 15, 0, 1));
    // The change is stored at once, with the day it was made on, 31 + 28 + 15 = 74, so no pause is
    // needed before the clock moves on.
    tc->GetIntDailyRefresh(TimeCtrlKey::FreeGetMoneyCount).Set(1);
    clock.Set(At(2028, 3, 14, 0, 1));  // 2028 is a leap year: 14 March is day 74, like 15 March 2027
    tc->OnApplicationPause(false);
    EXPECT_EQ(Count(tc), 1);
}

TEST_F(TimeControllerTest, ClockSetBackNeverRaisesACountdown) {
    auto* tc = MakeController();
    tc->GetCountdown(TimeCtrlKey::FreeGetMoneySeconds).Set(30);
    clock.Advance(-3600);  // daylight-saving fall-back, or the clock set back
    tc->OnApplicationPause(false);
    // The clock now reads an hour earlier than at the save. Taking off that negative time would
    // turn 30 into 3630, so it has to count as no time passed.
    EXPECT_EQ(Seconds(tc), 30);
    // This puts the clock 45 s past its first reading. That is more than the 30 s left, and the
    // countdown stops at 0 instead of going below it.
    clock.Advance(3600 + 45);
    tc->OnApplicationPause(false);
    EXPECT_EQ(Seconds(tc), 0);
}

TEST_F(TimeControllerTest, SubscribersKeepHearingAcrossRestoresAndPauseBeforeRestoreSavesNothing) {
    // Stamped with the present time and day 73, so the restore has no day change to refill for and
    // no time away to subtract.
    const std::string stored =
        R"({"last_time_ticks":)" + std::to_string(clock.Now().Ticks()) +
        R"(,"last_day_of_year":73,"daily_int_FreeGetMoneyCount":1,"countdown_FreeGetMoneySeconds":50})";
    PlayerPrefs::SetString(TimeController::DATA_KEY, stored);
    servicetest::ConfigServer server;
    // The answer is held back, which leaves room for a pause and a subscription before the
    // restore.
    server.Answer(R"({"errno":100,"info":{}})", 200, 400);
    std::string error;
    ASSERT_TRUE(Unwrap(ServiceHosts::Set(ServiceHosts::Kind::CONFIG, server.Host()), error)) << error;

    auto* tc = MakeController();
    EXPECT_FALSE(tc->IsInitComplete().Value()) << "waits for the configuration answer";
    // The controller still holds its defaults here. Saving them would replace the stored claim
    // count of 1 with 3, so the stored text must come through unchanged.
    tc->OnApplicationPause(true);  // a pause before the first restore
    EXPECT_EQ(PlayerPrefs::GetString(TimeController::DATA_KEY), stored);

    std::vector<int> heard;
    // Attached before the restore, so the list shows whether the same counter object is updated or
    // a new one takes its place. Keep the returned subscription for as long as changes should be
    // heard.
    auto sub = tc->GetIntDailyRefresh(TimeCtrlKey::FreeGetMoneyCount).OnChanged.Attach([&](int, int now) {
        heard.push_back(now);
    });
    ASSERT_TRUE(servicetest::PumpUntil([&] { return tc->IsInitComplete().Value(); }));
    EXPECT_EQ(Count(tc), 1);
    // Frames run while the answer is awaited, and the countdown may already have lost a second by
    // the time it is read.
    EXPECT_GE(Seconds(tc), 49);
    // One entry means one change, from the default 3 straight to the stored 1; setting the
    // defaults again on the way would have been heard too.
    EXPECT_EQ(heard, (std::vector<int>{1}));
}

TEST_F(TimeControllerTest, BrokenStoredDocumentKeepsDefaultsAndStillCompletes) {
    std::vector<std::string> warnings;
    engine::Debug::SetSink([&](engine::LogLevel, const std::string& m) { warnings.push_back(m); });
    // The first text is not JSON, the second is JSON but no object, and the third is an object
    // whose members cannot be used. In the three cases the controller must finish its start-up, or
    // whatever waits for it would hang.
    for (const char* text :
         {"{{{", "[]", R"({"countdown_FreeGetMoneySeconds":"lots","daily_int_FreeGetMoneyCount":-1e99})"}) {
        Engine::Reset();
        clock.Install();
        PlayerPrefs::SetString(TimeController::DATA_KEY, text);
        auto* tc = MakeController();
        EXPECT_TRUE(tc->IsInitComplete().Value()) << text;
        EXPECT_EQ(Count(tc), 3) << text;
        EXPECT_EQ(Seconds(tc), 0) << text;
    }
    engine::Debug::SetSink(nullptr);
    // At least one message for each of the three texts; the count is left open above that.
    EXPECT_GE(warnings.size(), 3u);
}

// A stored counter outside what the day can hold (a hand-edited or damaged save) is clamped, and
// the log says so.
TEST_F(TimeControllerTest, StoredCountersAreClampedToTheirRange) {
    const struct {
        int count, seconds;
        int expectedCount, expectedSeconds;
        size_t warnings;
    } cases[] = {
        {2147483647, 100, 3, 100, 1},
        {2, 2147483647, 2, 300, 1},
        {4, 301, 3, 300, 2},
        {3, 300, 3, 300, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + " claims, " + std::to_string(c.seconds) + " s");
        TimerDocument doc;
        // Stamped with the present time and day, so neither a refill nor elapsed time touches the
        // numbers and a difference can come only from the clamping.
        doc.lastTimeTicks = clock.Now().Ticks();
        doc.lastDayOfYear = clock.Now().DayOfYear();
        doc.dailyInts = {{"FreeGetMoneyCount", c.count}};
        doc.countdowns = {{"FreeGetMoneySeconds", c.seconds}};
        PlayerPrefs::SetString(TimeController::DATA_KEY, doc.Write());
        // In place before the restart, because the warnings come while the stored values are
        // restored.
        testsupport::LogCapture log;
        auto* tc = Restart();
        EXPECT_EQ(Count(tc), c.expectedCount);
        EXPECT_EQ(Seconds(tc), c.expectedSeconds);
        EXPECT_EQ(log.warnings.size(), c.warnings);
        for (auto& w : log.warnings) EXPECT_NE(w.find("using"), std::string::npos) << w;
    }
}

struct RemoteCase {
    const char* name;
    std::string body;
    int status;
    int expectedCount;    // FreeGetMoneyCount after the restore (stored: nothing)
    int expectedSeconds;  // allSeconds of FreeGetMoneySeconds
};

TEST_F(TimeControllerTest, RemoteDefaultsFromTheLoopbackServer) {
    // Where an answer cannot be used, the controller's own 3 and 300 are expected. An errno of 100
    // points to the values inside info; with 101 they are read from the top level, so the 7 wins
    // over the 5 in info and the missing seconds stay at 300.
    const RemoteCase cases[] = {
        {"strings", R"({"errno":100,"info":{"FreeGetMoneyCount":"5","FreeGetMoneySeconds":"600"}})", 200, 5,
         600},
        {"numbers", R"({"errno":100,"info":{"FreeGetMoneyCount":4,"FreeGetMoneySeconds":90}})", 200, 4, 90},
        {"errno 101 uses the whole answer",
         R"({"errno":101,"FreeGetMoneyCount":"7","info":{"FreeGetMoneyCount":"5"}})", 200, 7, 300},
        {"errno not a whole number", R"({"errno":"100","info":{"FreeGetMoneyCount":"5"}})", 200, 3, 300},
        {"not an object", R"([{"errno":100}])", 200, 3, 300},
        {"broken JSON", R"({"errno":100,"info":{"FreeGetMoneyCount":"5")", 200, 3, 300},
        {"wrong types and ranges",
         R"({"errno":100,"info":{"FreeGetMoneyCount":"-2","FreeGetMoneySeconds":"1e3"}})", 200, 3, 300},
        {"too big for an int", R"({"errno":100,"info":{"FreeGetMoneyCount":99999999999}})", 200, 3, 300},
        {"server error", R"({"errno":100,"info":{"FreeGetMoneyCount":"5"}})", 500, 3, 300},
        {"huge body", std::string(3 << 20, ' '), 200, 3, 300},
        // Printing its members would recurse 200,000 deep.
        {"nested far too deep",
         R"({"errno":100,"info":{"FreeGetMoneyCount":"5","x":)" + std::string(200000, '[') +
             std::string(200000, ']') + "}}",
         200, 3, 300},
    };
    servicetest::ConfigServer server;
    std::string error;
    ASSERT_TRUE(Unwrap(ServiceHosts::Set(ServiceHosts::Kind::CONFIG, server.Host()), error));
    for (auto& c : cases) {
        Engine::Reset();
        clock.Install();
        // Set again after the reset and before the controller wakes, since the controller asks for
        // its configuration as it starts.
        ASSERT_TRUE(Unwrap(ServiceHosts::Set(ServiceHosts::Kind::CONFIG, server.Host()), error));
        server.Answer(c.body, c.status);
        auto* tc = MakeController();
        ASSERT_TRUE(servicetest::PumpUntil([&] { return tc->IsInitComplete().Value(); })) << c.name;
        EXPECT_EQ(Count(tc), c.expectedCount) << c.name;
        // Looks at the default and not at the countdown itself, which stands at 0 here because
        // none has been started.
        EXPECT_EQ(tc->GetCountdownDefaultValue(TimeCtrlKey::FreeGetMoneySeconds), c.expectedSeconds)
            << c.name;
    }
    ASSERT_FALSE(server.Queries().empty());
    // The game id is the one MakeController gives the controller.
    EXPECT_EQ(server.Queries().front(), "gameid=1022&type=a");
}

TEST_F(TimeControllerTest, SlowOrMissingServerEndsInDefaultsAfterTheTimeout) {
    // A third of a second, far less than the server's delay, so the 9 arrives too late to count
    // and the default 3 stands.
    engine::Http::SetDefaultTimeout(0.3f);
    servicetest::ConfigServer server;
    server.Answer(R"({"errno":100,"info":{"FreeGetMoneyCount":"9"}})", 200, 3000);
    std::string error;
    ASSERT_TRUE(Unwrap(ServiceHosts::Set(ServiceHosts::Kind::CONFIG, server.Host()), error));
    auto* tc = MakeController();
    ASSERT_TRUE(servicetest::PumpUntil([&] { return tc->IsInitComplete().Value(); }));
    EXPECT_EQ(Count(tc), 3);

    // The second half points at a loopback port with no test server behind it. The timeout and the
    // clock are set up once more after the reset, before the new controller starts.
    Engine::Reset();
    clock.Install();
    engine::Http::SetDefaultTimeout(0.3f);
    ASSERT_TRUE(Unwrap(ServiceHosts::Set(ServiceHosts::Kind::CONFIG, "http://127.0.0.1:1"), error));
    tc = MakeController();
    ASSERT_TRUE(servicetest::PumpUntil([&] { return tc->IsInitComplete().Value(); }));
    EXPECT_EQ(Count(tc), 3);
}

TEST_F(TimeControllerTest, SecondResumeMergesConfigurationWithoutLosingTheClaim) {
    servicetest::ConfigServer server;
    server.Answer(R"({"errno":100,"info":{"FreeGetMoneyCount":"5"}})");
    std::string error;
    ASSERT_TRUE(Unwrap(ServiceHosts::Set(ServiceHosts::Kind::CONFIG, server.Host()), error));
    auto* tc = MakeController();
    ASSERT_TRUE(servicetest::PumpUntil([&] { return tc->IsInitComplete().Value(); }));
    EXPECT_EQ(Count(tc), 5);
    // One of the five claims the server allows is used. If the next restore took the configured
    // number over the stored one, the count would go back to 5.
    tc->GetIntDailyRefresh(TimeCtrlKey::FreeGetMoneyCount).Set(4);
    tc->StartCountdown(TimeCtrlKey::FreeGetMoneySeconds);
    tc->OnApplicationPause(false);
    // IsInitComplete alone could still be true from the first start. Waiting for the countdown to
    // appear as well keeps frames running until the claim's 300 s show.
    ASSERT_TRUE(servicetest::PumpUntil([&] { return tc->IsInitComplete().Value() && Seconds(tc) > 0; }));
    EXPECT_EQ(Count(tc), 4) << "the restore keeps the claim made before it";
    // One request for the start and one for the resume.
    EXPECT_EQ(server.Queries().size(), 2u);
}

TEST(ServiceHosts, HostsAreSchemeAndAuthorityOnly) {
    std::string error;
    // The trailing slash is dropped, so a host has one stored form and paths can be added in one
    // way.
    EXPECT_EQ(Unwrap(ServiceHosts::Normalize("https://config.example.org/", false), error),
              "https://config.example.org");
    EXPECT_EQ(Unwrap(ServiceHosts::Normalize("http://127.0.0.1:8080", true), error), "http://127.0.0.1:8080");
    // A host is refused if it carries more than scheme, name and port, even if the extra part is
    // empty of meaning for the request. The last entry gives its length of 17 because it contains
    // a zero byte, where a plain literal would end; its message must show the control bytes as
    // escapes.
    const std::pair<std::string, const char*> bad[] = {
        {"http://example.org", "must be an https address"},
        {"ftp://example.org", "is not an http or https address"},
        {"https://example.org/path", "a scheme and a host name only"},
        {"https://user@example.org", "user name or password"},
        {"https://user:pw@example.org", "user name or password"},
        {"https://user:pw@example.org:443/", "user name or password"},
        {"https://example.org?x=1", "a scheme and a host name only"},
        {"https://:80", "a scheme and a host name only"},
        {"https://a:99999", "has no valid port"},
        {"example.org", "is not an http or https address"},
        {"https://exa mple.org", "a scheme and a host name only"},
        {std::string("https://a\0b\n\x01.org", 17), "\"https://a\\x00b\\x0a\\x01.org\""},
    };
    for (const auto& [value, reason] : bad) {
        // Cleared so that a message left from the entry before cannot satisfy the check.
        error.clear();
        EXPECT_EQ(Unwrap(ServiceHosts::Normalize(value, false), error), "") << value;
        EXPECT_NE(error.find(reason), std::string::npos) << error;
    }
    EXPECT_FALSE(
        Unwrap(ServiceHosts::Set(ServiceHosts::Kind::MORE_GAMES, "http://games.example.org"), error));
    // A refused host is not stored, not even in part.
    EXPECT_TRUE(ServiceHosts::MoreGamesHost().empty());
}

TEST(ServiceHosts, SettingsFileSetsGoodEntriesAndNamesTheBadOnes) {
    EXPECT_TRUE(ServiceHosts::LoadSettings().empty()) << "no file: nothing set, nothing to say";
    const std::string file = engine::Storage::DataFolder() + "/" + ServiceHosts::SETTINGS_FILE;
    // The temporary stream closes at the end of the statement, so the file is complete before it
    // is loaded.
    std::ofstream(file)
        << R"({"configHost": "http://127.0.0.1:8080/", "portalHost": "http://www.example.org",)"
           R"( "moreGamesHost": 7, "color": "red"})";
    const auto problems = ServiceHosts::LoadSettings();
    EXPECT_EQ(ServiceHosts::ConfigHost(), "http://127.0.0.1:8080");
    EXPECT_TRUE(ServiceHosts::PortalHost().empty()) << "pages open over https only";
    EXPECT_TRUE(ServiceHosts::MoreGamesHost().empty());
    // One problem each for the portal host that is not https, the number in place of a host, and
    // the unknown setting. The good entry beside them still takes effect.
    ASSERT_EQ(problems.size(), 3u);
    std::ofstream(file) << "{ not json";
    EXPECT_EQ(ServiceHosts::LoadSettings().size(), 1u);
    EXPECT_EQ(ServiceHosts::ConfigHost(), "http://127.0.0.1:8080") << "a broken file changes nothing";
}

// Whatever is in the settings file's place, the start goes on with no hosts and one clear message:
// nothing thrown, nothing waited on, nothing read without end.
TEST(ServiceHosts, ASettingsFileThatIsNotARegularFileIsRefusedWithOneMessage) {
    const std::string file = engine::Storage::DataFolder() + "/" + ServiceHosts::SETTINGS_FILE;
    // Opening a pipe that has no writer would block, and the link leads to a device that can be
    // read without end, so both have to be recognised before reading. The nested text is only
    // 10,000 bytes long and so passes the size limit; its depth is what gets it refused.
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"not a regular file", [&] { std::filesystem::create_directory(file); }},
        {"not a regular file", [&] { ASSERT_EQ(mkfifo(file.c_str(), 0644), 0); }},
        {"not a regular file", [&] { std::filesystem::create_symlink("/dev/zero", file); }},
        {"larger than 65536 bytes",
         [&] { std::ofstream(file) << "{\"configHost\": \"" << std::string(70000, 'a') << "\"}"; }},
        {"nested more than",
         [&] { std::ofstream(file) << std::string(5000, '[') << std::string(5000, ']'); }},
    };
    for (const auto& [reason, make] : cases) {
        SCOPED_TRACE(reason);
        // Clears away the previous case, whatever kind it was. For the symbolic link this removes
        // the link and not its target, and without it the next case would write through that link.
        std::filesystem::remove_all(file);
        make();
        ServiceHosts::Reset();
        const auto problems = ServiceHosts::LoadSettings();
        // One message per file: it must name the path, the reason and the consequence, which the
        // three checks below look for.
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_NE(problems[0].find(file), std::string::npos) << problems[0];
        EXPECT_NE(problems[0].find(reason), std::string::npos) << problems[0];
        EXPECT_NE(problems[0].find("no service hosts are set"), std::string::npos) << problems[0];
        EXPECT_TRUE(ServiceHosts::ConfigHost().empty());
    }
}

// Keys and values from the file are quoted with their control bytes escaped.
TEST(ServiceHosts, BadEntriesAreQuotedPrintably) {
    const std::string file = engine::Storage::DataFolder() + "/" + ServiceHosts::SETTINGS_FILE;
    std::ofstream(file) << R"({"co\u0000lor": 1, "portalHost": "https://a\u0001b/x"})";
    const auto problems = ServiceHosts::LoadSettings();
    ASSERT_EQ(problems.size(), 2u);
    for (const auto& p : problems) {
        // Searched as single characters, because a zero byte would end a C string and the search
        // would then be for an empty text.
        EXPECT_EQ(p.find('\0'), std::string::npos);
        EXPECT_EQ(p.find('\x01'), std::string::npos);
    }
    EXPECT_NE(problems[0].find("/co\\x00lor: unknown setting"), std::string::npos) << problems[0];
    EXPECT_NE(problems[1].find("https://a\\x01b/x"), std::string::npos) << problems[1];
}

}  // namespace
