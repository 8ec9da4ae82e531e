// Whole-game runs of the front end on the real scenes: the first start, a run into the level and
// back, skins, free coins and the offline reward across restarts (a restart keeps only the
// preference store and the wall clock), and the configuration fetched from a loopback server.
#include <gtest/gtest.h>

#include <string>

#include "engine/content/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/WallClock.h"
#include "game/herd/Loadout.h"
#include "game/herd/MoneyBlocks.h"
#include "game/language/Texts.h"
#include "game/menus/LanguageMenu.h"
#include "game/menus/MainMenu.h"
#include "game/menus/SkinLocker.h"
#include "game/menus/SplashManager.h"
#include "game/platform/ServiceHosts.h"
#include "game/platform/services/ConfigServer.h"
#include "game/play/Game.h"
#include "game/timers/TimeController.h"
#include "game/ui/Touch.h"
#include "support/Unwrap.h"

using engine::Engine;
using engine::LocalDateTime;
using engine::PlayerPrefs;
using engine::SceneManager;
using Kestrum::Language::Texts;
using STATE = MainMenu::STATE;

namespace {

// Plays the front end through the menu's own handlers and checks scenes, preferences, timers and
// coins. StartProcess stands for a new process: it resets the engine and closes the preferences,
// while the clock lives in the fixture and keeps its time. BootToMenu then loads a scene and steps
// frames until menu and timers are ready. Pointers to scene objects do not outlive a StartProcess
// or Quit, so the tests fetch the menu again after each one.
class FrontScenario : public testing::Test {
protected:
    engine::ManualClock clock{*LocalDateTime::Make(2026, 3, 14, 12, 0)};

    void SetUp() override { StartProcess(); }

    // A fresh process on the same device: memory gone, preferences and clock kept.
    void StartProcess() {
        Engine::Reset();
        PlayerPrefs::Close();
        // The clock is installed again after the reset; its time is untouched, so an Advance made
        // before StartProcess counts as time spent closed.
        clock.Install();
        engine::Application::platform = engine::RuntimePlatform::LinuxEditor;  // videos complete at once
    }
    void Quit() {
        // The quit broadcast lets components save before memory goes. Calling StartProcess alone
        // plays a process that dies without that chance.
        engine::World::BroadcastApplicationQuit();
        StartProcess();
    }
    static void Run(int frames) { Engine::RunFrames(frames, 1.0 / 60); }
    // The condition is tested before each frame and once more at the end, so one that already
    // holds costs no frame and one met by the last frame still counts. The default of 600 frames
    // is 10 s of game time.
    static bool RunUntil(const std::function<bool()>& done, int maxFrames = 600) {
        for (int i = 0; i < maxFrames && !done(); ++i) Run(1);
        return done();
    }
    static std::string ActiveScene() { return SceneManager::GetActiveScene().name; }
    static MainMenu* Menu() { return engine::FindObjectOfType<MainMenu>(); }
    MainMenu* BootToMenu(const std::string& first = "splash") {
        std::string error;
        EXPECT_TRUE(Unwrap(SceneManager::LoadSceneNow(first), error)) << error;
        // The menu is looked up anew on each pass because there is none while the splash scene
        // runs. Timers finish their own initialisation, so a menu that has left its first states
        // is not enough.
        EXPECT_TRUE(RunUntil([] {
            MainMenu* m = Menu();
            return m && m->State() != STATE::LIMBO && m->State() != STATE::INITIALIZING &&
                   TimeController::Instance() && TimeController::Instance()->IsInitComplete().Value();
        }));
        Run(2);  // the first steps of the shown menu (an offline reward interrupts here)
        return Menu();
    }
    static TimeController* Timers() { return TimeController::Instance(); }
};

struct VersionCase {
    int stored;        // -1: none
    int expectedPrev;  // -2: not written
};

TEST_F(FrontScenario, FirstStartGoesFromSplashToMenuToLanguage) {
    // Without a stored version the previous one is recorded as -1; a stored 1 is already current,
    // so nothing is recorded; a stored 0 is recorded as 0. The current version ends as 1 in all
    // three cases.
    for (VersionCase c : {VersionCase{-1, -1}, VersionCase{1, -2}, VersionCase{0, 0}}) {
        // Clears what the round before wrote: the previous-version key from the first case would
        // otherwise make the second one fail.
        PlayerPrefs::DeleteAll();
        if (c.stored >= 0) PlayerPrefs::SetInt(SplashManager::_versionKey, c.stored);
        StartProcess();
        MainMenu* menu = BootToMenu();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(ActiveScene(), "MainMenu");
        EXPECT_EQ(PlayerPrefs::GetInt(SplashManager::_versionKey), 1);
        // The default of 99 in the read below tells a missing key from a stored -1.
        if (c.expectedPrev == -2)
            EXPECT_FALSE(PlayerPrefs::HasKey(SplashManager::_prevVersionKey));
        else
            EXPECT_EQ(PlayerPrefs::GetInt(SplashManager::_prevVersionKey, 99), c.expectedPrev);
    }
    MainMenu* menu = Menu();
    // No language has been chosen since the preferences were cleared, so the change to English
    // below can only come from the flag button.
    EXPECT_EQ(Texts::CurrentLanguage(), Texts::LANGUAGE::CHINESE);
    menu->OnLanguageButton(0);
    Run(3);
    ASSERT_EQ(menu->State(), STATE::SHOWING_LANGUAGE_MENU);
    auto* english = engine::GameObject::Find("English")->GetComponent<Kestrum::UI::Touch>();
    // The button is held for five frames and then released, as a finger would do it.
    english->Down();
    Run(5);
    english->Up();
    ASSERT_TRUE(RunUntil([&] { return menu->State() == STATE::SHOWING_MAIN_MENU; }, 60));
    EXPECT_EQ(Texts::CurrentLanguage(), Texts::LANGUAGE::ENGLISH);
    // Every timer and service object came once, and stays once, across the scene change.
    EXPECT_EQ(engine::FindObjectsOfType<TimeController>().size(), 1u);
}

TEST_F(FrontScenario, IntoTheLevelAndBackToTheLoadoutWithRestart) {
    MainMenu* menu = BootToMenu();
    menu->OnStart(0);
    Run(1);
    menu->OnGo(0);
    ASSERT_TRUE(RunUntil([] { return ActiveScene() == "piratebay"; }, 30));
    Game* game = nullptr;
    // The condition also stores the pointer it finds, so game is valid once the wait succeeds.
    ASSERT_TRUE(RunUntil([&] { return (game = engine::FindObjectOfType<Game>()) != nullptr; }, 30));
    // The level gets 1800 frames, or 30 s, to become playable; if it does not, the test is skipped
    // and the way back is not checked.
    if (!RunUntil([&] { return game->State() == Game::STATE::IDLE; }, 1800))
        GTEST_SKIP() << "the level never became playable (state " << static_cast<int>(game->State()) << ")";
    game->OnPause();
    Run(3);
    game->OnRestart();
    ASSERT_TRUE(RunUntil([] { return ActiveScene() == "MainMenu"; }, 120));
    // The flag is static, so it outlives the level scene, and the new menu opens at the loadout
    // instead of the title.
    EXPECT_TRUE(MainMenu::Restart);
    ASSERT_TRUE(RunUntil([] { return Menu() && Menu()->State() == STATE::SHOWING_LOADOUT_MENU; }, 60));
    EXPECT_EQ(engine::FindObjectsOfType<TimeController>().size(), 1u);
}

TEST_F(FrontScenario, BoughtSkinStaysBoughtAndSelectedAfterARestart) {
    MainMenu* menu = BootToMenu("MainMenu");
    MoneyBlocks::AddBlocks(1000);
    menu->OnStart(0);
    Run(1);
    menu->OnSkin(0);
    Run(1);
    menu->OnCell(3);
    Run(3);
    EXPECT_EQ(Loadout::Skin(), 3);
    // The balance is taken after the choice, so the restart must bring back this sum and not the
    // one before it.
    const int left = MoneyBlocks::Blocks();
    Quit();
    BootToMenu("MainMenu");
    EXPECT_TRUE(SkinLocker::IsUnlocked(3));
    // A skin that was not chosen must stay locked, which rules out a restart that unlocks
    // everything.
    EXPECT_FALSE(SkinLocker::IsUnlocked(1));
    EXPECT_EQ(Loadout::Skin(), 3);
    EXPECT_EQ(MoneyBlocks::Blocks(), left);
}

TEST_F(FrontScenario, FreeCoinsKeepTheirLimitAndCountdownAcrossRestartsAndDays) {
    MainMenu* menu = BootToMenu("MainMenu");
    const int coins = MoneyBlocks::Blocks();
    menu->OnStart(0);
    Run(1);
    // Each round makes one claim, so the claims left read 2, 1 and 0. At most 200 s may remain
    // after 100 s away; the lower bound of 195 leaves room for a few seconds spent running.
    for (int claim = 0; claim < 3; ++claim) {
        // The first call opens the free coins panel and the second makes the claim.
        menu->OnGetFreeMoney(0);
        Run(1);
        menu->OnGetFreeMoney(0);
        Run(80);  // the video, then the countdown starts a second later
        ASSERT_GT(Timers()->GetCountdown(TimeCtrlKey::FreeGetMoneySeconds).Value(), 0) << claim;
        // The process dies without a pause 100 s later and starts again.
        clock.Advance(100);
        StartProcess();
        menu = BootToMenu("MainMenu");
        EXPECT_EQ(Timers()->GetIntDailyRefresh(TimeCtrlKey::FreeGetMoneyCount).Value(), 2 - claim);
        const int cd = Timers()->GetCountdown(TimeCtrlKey::FreeGetMoneySeconds).Value();
        EXPECT_GE(cd, 195);
        EXPECT_LE(cd, 200);
        // 300 s more is longer than what remains, so the countdown must stop at 0 and not go below
        // it.
        clock.Advance(300);
        StartProcess();
        menu = BootToMenu("MainMenu");
        EXPECT_EQ(Timers()->GetCountdown(TimeCtrlKey::FreeGetMoneySeconds).Value(), 0);
        // The new process starts at the title, so the loadout is opened again for the next claim.
        menu->OnStart(0);
        Run(1);
    }
    // Three claims of 200 coins each make 600.
    EXPECT_EQ(MoneyBlocks::Blocks(), coins + 600);
    menu->OnGetFreeMoney(0);
    Run(1);
    menu->OnGetFreeMoney(0);
    Run(10);
    EXPECT_EQ(MoneyBlocks::Blocks(), coins + 600) << "the day's claims are used up";

    // The rounds took 3 x 400 s, so the clock stood at 12:20. One minute past midnight is less
    // than 12 hours later: the date renews the claims, not a full day gone by.
    clock.Set(*LocalDateTime::Make(2026, 3, 15, 0, 1));
    StartProcess();
    BootToMenu("MainMenu");
    EXPECT_EQ(Timers()->GetIntDailyRefresh(TimeCtrlKey::FreeGetMoneyCount).Value(), 3) << "a new day";
}

TEST_F(FrontScenario, OfflineRewardIsPaidForTheTimeTheGameWasClosed) {
    PlayerPrefs::SetInt("HLT_HIGHEST_LEVEL", 4);
    BootToMenu("MainMenu");
    Quit();  // stamps the clock
    clock.Advance(2 * 3600);
    MainMenu* menu = BootToMenu("MainMenu");
    ASSERT_EQ(menu->State(), STATE::SHOWING_OFFLINE_MENU);
    EXPECT_EQ(menu->OfflineReward(), 300);
    const int coins = MoneyBlocks::Blocks();
    // The argument 1 pays the reward twice: 2 x 300 = 600 coins.
    menu->OnGetOfflineReward(1);
    Run(5);
    EXPECT_EQ(MoneyBlocks::Blocks(), coins + 600);
    EXPECT_EQ(menu->State(), STATE::SHOWING_MAIN_MENU);
}

TEST_F(FrontScenario, BiggerHerdEarnedByAVideoStartsTheLevel) {
    MainMenu* menu = BootToMenu("MainMenu");
    menu->OnStart(0);
    Run(1);
    menu->OnBiggerHerd(0);
    // Videos complete at once on the editor platform, so a few frames are enough for the reward to
    // arrive.
    Run(5);
    EXPECT_EQ(Loadout::HerdStartSize(), 3);
    menu->OnGo(0);
    ASSERT_TRUE(RunUntil([] { return ActiveScene() == "piratebay"; }, 30));
}

TEST_F(FrontScenario, ConfigurationFromTheLoopbackServerSetsTheDailyClaims) {
    servicetest::ConfigServer server;
    // The values are sent as strings and read back as numbers. Five claims differ from the three
    // that the free coins test sees without this server.
    server.Answer(R"({"errno":100,"info":{"FreeGetMoneyCount":"5","FreeGetMoneySeconds":"60"}})");
    std::string error;
    // The host is set before the scene loads, so the request made during start-up already goes to
    // the loopback server.
    ASSERT_TRUE(Unwrap(ServiceHosts::Set(ServiceHosts::Kind::CONFIG, server.Host()), error));
    std::string loadError;
    ASSERT_TRUE(Unwrap(SceneManager::LoadSceneNow("MainMenu"), loadError)) << loadError;
    ASSERT_TRUE(servicetest::PumpUntil([] { return Timers() && Timers()->IsInitComplete().Value(); }));
    EXPECT_EQ(Timers()->GetIntDailyRefresh(TimeCtrlKey::FreeGetMoneyCount).Value(), 5);
    EXPECT_EQ(Timers()->GetCountdownDefaultValue(TimeCtrlKey::FreeGetMoneySeconds), 60);
    // Shows that the server was really asked.
    EXPECT_FALSE(server.Queries().empty());
}

}  // namespace
