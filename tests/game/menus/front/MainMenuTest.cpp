// The main menu on the real menu scene: routes between its screens, the level choice, skins,
// free coins with the daily limit, the offline reward and the bigger herd. Videos complete at
// once (the editor platform); popups are the in-game dialog.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/WallClock.h"
#include "engine/render/TextMesh.h"
#include "game/herd/Loadout.h"
#include "game/herd/MoneyBlocks.h"
#include "game/language/Texts.h"
#include "game/level/progress/LevelManager.h"
#include "game/menus/MainMenu.h"
#include "game/menus/MenuKeyboard.h"
#include "game/menus/SkinLocker.h"
#include "game/platform/AdSDK.h"
#include "game/platform/AdsModify.h"
#include "game/platform/EditorPopup.h"
#include "game/platform/MoreGameWebView.h"
#include "game/platform/NativePopupManager.h"
#include "game/platform/ServiceHosts.h"
#include "game/platform/services/ConfigServer.h"
#include "game/play/ScoreStore.h"
#include "game/timers/TimeController.h"
#include "game/ui/Touch.h"
#include "support/Unwrap.h"

using engine::Engine;
using engine::Input;
using engine::KeyCode;
using engine::LocalDateTime;
using engine::PlayerPrefs;
using Kestrum::Language::Texts;
using STATE = MainMenu::STATE;

namespace {

// Drives the real menu scene frame by frame. A test first writes the stored state it needs, then
// calls Load, then presses buttons by calling the menu's handlers and runs a frame, because a
// handler leaves a request that a later step carries out. The helpers below read the outcome from
// the scene, the timers and the current popup.
class MainMenuTest : public testing::Test {
protected:
    // The time away in the offline tests is counted back from this moment: a stored stamp of 08:00
    // means 120 minutes, 09:30 means 30.
    engine::ManualClock clock{*LocalDateTime::Make(2026, 6, 1, 10, 0)};
    MainMenu* menu = nullptr;

    // The scene is not loaded here, since many tests must store levels, language or stamps before
    // the menu starts and reads them.
    void SetUp() override {
        clock.Install();
        engine::Application::platform = engine::RuntimePlatform::LinuxEditor;
        // Reports success without starting a browser, so the more-games page can be opened in a
        // test run.
        MoreGameWebView::UrlOpener = [](const std::string&) { return true; };
    }

    // Can be called again after an engine reset; menu then points to the new scene's object. A
    // failed ASSERT leaves this function only, not the test that called it.
    void Load() {
        std::string error;
        ASSERT_TRUE(Unwrap(engine::SceneManager::LoadSceneNow("MainMenu"), error)) << error;
        menu = engine::FindObjectOfType<MainMenu>();
        ASSERT_NE(menu, nullptr);
        Run(5);
    }
    static void Run(int frames) { Engine::RunFrames(frames, 1.0 / 60); }
    // Press and release fall in separate frames, so two calls in a row count as two presses. One
    // call takes two frames.
    static void Key(KeyCode key) {
        Input::ScriptKeyDown(key);
        Run(1);
        Input::ScriptKeyUp(key);
        Run(1);
    }
    // Takes direct children of MainMenu only, because the same name may also be used deeper in the
    // scene. Inactive panels are found too, which Shown needs to tell hidden from visible.
    static engine::GameObject* Panel(const std::string& name) {
        for (auto* go : engine::FindObjectsOfType<engine::Transform>(true))
            if (go->gameObject()->name == name && go->parent() &&
                go->parent()->gameObject()->name == "MainMenu")
                return go->gameObject();
        return nullptr;
    }
    // By name, active or not (GameObject::Find sees active objects only).
    static engine::GameObject* FindAny(const std::string& name) {
        for (auto* t : engine::FindObjectsOfType<engine::Transform>(true))
            if (t->gameObject()->name == name) return t->gameObject();
        return nullptr;
    }
    // A panel that does not exist also counts as not shown, so a false result alone does not prove
    // that the panel is there.
    static bool Shown(const std::string& panel) {
        auto* p = Panel(panel);
        return p && p->activeInHierarchy();
    }
    static TimeController* Timers() { return TimeController::Instance(); }
    static int ClaimsLeft() { return Timers()->GetIntDailyRefresh(TimeCtrlKey::FreeGetMoneyCount); }
    static int Countdown() { return Timers()->GetCountdown(TimeCtrlKey::FreeGetMoneySeconds); }
    // Empty when no dialog is open or the last one is already closing, so a dismissed popup is not
    // mistaken for a new one.
    static std::string PopupContent() {
        EditorPopup* p = NativePopupManager::Current();
        return p && !p->IsDestroying() ? p->Content() : std::string();
    }
    // Goes through the loadout with one frame per request, so going back from the free coins ends
    // at the loadout.
    void OpenFreeMoney() {
        menu->OnStart(0);
        Run(1);
        menu->OnGetFreeMoney(0);
        Run(1);
        ASSERT_EQ(menu->State(), STATE::SHOWING_FREE_MONEY);
    }
};

TEST_F(MainMenuTest, FirstStartWritesChineseAndOpensTheTitle) {
    // Has to be checked before Load, since starting the menu stores a language.
    ASSERT_TRUE(Texts::LanguageNeverSet());
    Load();
    EXPECT_EQ(Texts::CurrentLanguage(), Texts::LANGUAGE::CHINESE);
    EXPECT_EQ(menu->State(), STATE::SHOWING_MAIN_MENU);
    EXPECT_TRUE(Shown("Main"));
    EXPECT_TRUE(Shown("Logo"));
    EXPECT_FALSE(Shown("Loading"));
    EXPECT_FALSE(Shown("Loadout"));
}

TEST_F(MainMenuTest, RealButtonsAndTheKeyboardReachTheLoadout) {
    Load();
    auto* start = engine::GameObject::Find("Start")->GetComponent<Kestrum::UI::Touch>();
    start->Down();
    // The button is held for some frames before the release, as a finger would, so the touch
    // passes through the normal frame updates.
    Run(5);
    start->Up();
    Run(5);
    EXPECT_EQ(menu->State(), STATE::SHOWING_LOADOUT_MENU);
    EXPECT_TRUE(Shown("Loadout"));
    EXPECT_FALSE(Shown("Main"));

    Key(KeyCode::Escape);
    EXPECT_EQ(menu->State(), STATE::SHOWING_MAIN_MENU);
    // Keyboard alone: Tab until the start button has the highlight, then Return.
    auto* keys = engine::FindObjectOfType<MenuKeyboard>();
    ASSERT_NE(keys, nullptr);
    // Stops as soon as the highlight arrives. The limit of 8 presses keeps the loop from running
    // forever if Tab cannot reach the button; the ASSERT then reports it.
    for (int i = 0; i < 8 && keys->Focused() != start; ++i) Key(KeyCode::Tab);
    ASSERT_EQ(keys->Focused(), start);
    Input::ScriptKeyDown(KeyCode::Return);
    Run(5);
    Input::ScriptKeyUp(KeyCode::Return);
    Run(5);
    EXPECT_EQ(menu->State(), STATE::SHOWING_LOADOUT_MENU);
}

TEST_F(MainMenuTest, BackKeyRoutes) {
    Load();
    Key(KeyCode::Escape);
    EXPECT_EQ(menu->State(), STATE::SHOWING_EXIT_CONFIRM);
    EXPECT_TRUE(Shown("ExitConfirm"));
    Key(KeyCode::Escape);
    EXPECT_EQ(menu->State(), STATE::SHOWING_MAIN_MENU);
    EXPECT_FALSE(Shown("ExitConfirm"));
    menu->OnStart(0);
    Run(1);
    menu->OnSkin(0);
    Run(1);
    EXPECT_EQ(menu->State(), STATE::SHOWING_CELL_MENU);
    // Back climbs one screen at a time: skins to loadout, free coins to loadout, and then loadout
    // to title.
    Key(KeyCode::Escape);
    EXPECT_EQ(menu->State(), STATE::SHOWING_LOADOUT_MENU);
    menu->OnGetFreeMoney(0);
    Run(1);
    Key(KeyCode::Escape);
    EXPECT_EQ(menu->State(), STATE::SHOWING_LOADOUT_MENU);
    Key(KeyCode::Escape);
    EXPECT_EQ(menu->State(), STATE::SHOWING_MAIN_MENU);
    menu->OnExit(0);
    Run(1);
    menu->OnYes(0);
    Run(3);
    EXPECT_EQ(menu->State(), STATE::DONE);
    EXPECT_TRUE(Engine::QuitRequested());
}

TEST_F(MainMenuTest, TwoRequestsInOneFrameAreHandledOneStepAtATime) {
    Load();
    // Both requests are made before a frame runs. The first frame serves start, the second serves
    // back, and only the third, with the title showing again, opens the language menu.
    menu->OnStart(0);
    menu->OnLanguageButton(0);
    Run(1);
    EXPECT_EQ(menu->State(), STATE::SHOWING_LOADOUT_MENU) << "start comes first";
    menu->OnBack(0);
    Run(1);
    EXPECT_EQ(menu->State(), STATE::SHOWING_MAIN_MENU);
    Run(1);
    EXPECT_EQ(menu->State(), STATE::SHOWING_LANGUAGE_MENU) << "the other request stayed pending";
}

// With no saved score the highest level is chosen: score 0, stored 1, highest 3 gives 3. With a
// running score of 40 the stored level 1 is kept, so the run can continue where it was.
struct LevelCase {
    int savedScore, storedCurrent, highest;
    int expectedLevel;
};

TEST_F(MainMenuTest, StartChoosesTheLevelAndAnotherLevelResetsTheScore) {
    for (LevelCase c : {LevelCase{0, 1, 3, 3}, LevelCase{40, 1, 3, 1}}) {
        // SetUp runs once per test, not once per case, so after the reset the clock and the
        // platform have to be set again.
        Engine::Reset();
        clock.Install();
        engine::Application::platform = engine::RuntimePlatform::LinuxEditor;
        PlayerPrefs::SetInt(LevelManager::KEY_HIGHEST_LEVEL, c.highest);
        PlayerPrefs::SetInt(LevelManager::KEY_CURRENT_LEVEL, c.storedCurrent);
        ScoreStore::SetSavedScore(c.savedScore);
        Load();
        menu->OnStart(0);
        Run(1);
        EXPECT_EQ(LevelManager::CurrentLevel(), c.expectedLevel) << c.savedScore;
    }
    // Running score 40 on stored level 1: stepping to level 2 warns, and going resets the score.
    menu->OnNextLevel(0);
    Run(1);
    EXPECT_EQ(LevelManager::CurrentLevel(), 2);
    EXPECT_TRUE(FindAny("ResetScore")->activeInHierarchy());
    menu->OnGo(0);
    Run(1);
    EXPECT_EQ(menu->State(), STATE::LOADING_LEVEL);
    EXPECT_TRUE(Shown("Loading"));
    // One step by hand, so the level scene is asked for but not loaded (the play tests load it).
    menu->Update();
    EXPECT_TRUE(engine::SceneManager::HasPendingLoad());
    EXPECT_EQ(ScoreStore::SavedScore(), 0);
    // Going stores the level chosen with the arrow, so 2 replaces the stored 1.
    EXPECT_EQ(LevelManager::MostCurrentLevel(), 2);
}

TEST_F(MainMenuTest, RestartOpensOnTheLoadoutAndPerksAreReset) {
    // Set before Load, because the menu picks its first screen while it starts. The herd size of 3
    // is set early for the same reason: the start must bring it back to 1.
    MainMenu::Restart = true;
    Loadout::SetHerdStartSize(3);
    Load();
    EXPECT_EQ(menu->State(), STATE::SHOWING_LOADOUT_MENU);
    EXPECT_TRUE(Shown("Loadout"));
    EXPECT_EQ(Loadout::HerdStartSize(), 1);
}

TEST_F(MainMenuTest, MoreGamesPageBlocksStartUntilClosed) {
    Load();
    menu->OnMoreGames(0);
    ASSERT_TRUE(menu->IsShowingMoreGame());
    // Start is pressed while the page is open, and the title must stay. Following the portal link
    // does not close the page, only onClose does, and after that the same button works.
    menu->OnStart(0);
    Run(1);
    EXPECT_EQ(menu->State(), STATE::SHOWING_MAIN_MENU);
    MoreGameWebView::Current()->onMoreGame();
    EXPECT_TRUE(menu->IsShowingMoreGame());
    MoreGameWebView::Current()->onClose();
    Run(1);
    EXPECT_FALSE(menu->IsShowingMoreGame());
    menu->OnStart(0);
    Run(1);
    EXPECT_EQ(menu->State(), STATE::SHOWING_LOADOUT_MENU);
}

TEST_F(MainMenuTest, SkinsUnlockByPriceAndVideosAndSelect) {
    // Skin 2 is unlocked by videos and needs 3, so a count of 2 leaves it one short.
    AdsModify::SetPlayVideoCount(2);
    Load();
    menu->OnStart(0);
    Run(1);
    menu->OnSkin(0);
    Run(1);
    ASSERT_EQ(SkinLocker::Count(), 8);
    EXPECT_FALSE(SkinLocker::IsUnlocked(2)) << "3 videos needed, 2 watched";

    // Exactly the price: bought, saved, selected on the next step.
    const int price = SkinLocker::At(1)->Cost;
    // Adds just the difference, so the balance equals the price whatever it was before, and the
    // purchase must leave exactly 0.
    MoneyBlocks::AddBlocks(price - MoneyBlocks::Blocks());
    menu->OnCell(1);
    Run(1);
    EXPECT_EQ(MoneyBlocks::Blocks(), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("SKIN_UNLOCKED_1"), 1);
    Run(1);
    EXPECT_EQ(Loadout::Skin(), 1);
    EXPECT_EQ(menu->State(), STATE::SHOWING_LOADOUT_MENU);
    ASSERT_FALSE(engine::Analytics::Recorded().empty());
    EXPECT_EQ(engine::Analytics::Recorded().back().name, "buy.skin.1");

    // Too expensive, or a video skin still locked: off to the free coins, nothing spent.
    for (int skin : {3, 2}) {
        menu->OnSkin(0);
        Run(1);
        menu->OnCell(skin);
        Run(2);
        EXPECT_EQ(menu->State(), STATE::SHOWING_FREE_MONEY) << skin;
        EXPECT_EQ(Loadout::Skin(), 1);
        menu->OnBack(0);
        Run(1);
    }
    // The third video is enough by itself. Nothing has to be bought, so the tap selects the skin
    // within a single step instead of two.
    AdsModify::SetPlayVideoCount(3);
    menu->OnSkin(0);
    Run(1);
    EXPECT_TRUE(SkinLocker::IsUnlocked(2));
    menu->OnCell(2);
    Run(1);
    EXPECT_EQ(Loadout::Skin(), 2);

    // Unlock all: every skin, 10 000 coins, and the button hides.
    menu->OnSkin(0);
    Run(1);
    EXPECT_TRUE(FindAny("UnlockAll")->activeInHierarchy());
    menu->OnUnlockAllCell(0);
    Run(1);
    EXPECT_TRUE(SkinLocker::AllUnlocked());
    EXPECT_EQ(MoneyBlocks::Blocks(), 10000);
    EXPECT_FALSE(FindAny("UnlockAll")->activeInHierarchy());
    // A tap reported for a button index the catalogue does not have is ignored.
    menu->OnCell(42);
    Run(1);
    EXPECT_EQ(menu->State(), STATE::SHOWING_CELL_MENU);
}

TEST_F(MainMenuTest, FreeCoinsRespectCountdownAndDailyLimit) {
    Load();
    OpenFreeMoney();
    // Later amounts are compared with this starting balance, so the test does not depend on how
    // many coins a new player has.
    const int coins = MoneyBlocks::Blocks();
    Run(1);
    auto* label = engine::GameObject::Find("FreeMoney")
                      ->transform()
                      ->Find("Claim/Label")
                      ->gameObject()
                      ->GetComponent<engine::TextMesh>();
    EXPECT_EQ(label->text, Texts::Get(Texts::TEXTS::FREE_GET));

    menu->OnGetFreeMoney(0);
    Run(5);
    EXPECT_EQ(MoneyBlocks::Blocks(), coins + 200);
    // One of the three daily claims is used up.
    EXPECT_EQ(ClaimsLeft(), 2);
    EXPECT_EQ(PopupContent(), "恭喜您获得200金币");
    Run(60);
    // About 65 frames, a little over one second, have passed since the claim, so the countdown has
    // barely moved. The button label shows the remaining time in place of the claim text.
    EXPECT_GT(Countdown(), 290);
    EXPECT_EQ(label->text, TimeController::GetCountdownStr(Countdown()));

    // During the countdown a claim does nothing and says nothing.
    menu->OnGetFreeMoney(0);
    Run(3);
    EXPECT_EQ(MoneyBlocks::Blocks(), coins + 200);
    EXPECT_EQ(ClaimsLeft(), 2);

    // The countdown is cleared as well, so the daily limit is the only thing left that can refuse
    // the claim. With the countdown still running the claim would be ignored without a popup.
    Timers()->GetCountdown(TimeCtrlKey::FreeGetMoneySeconds).Set(0);
    Timers()->GetIntDailyRefresh(TimeCtrlKey::FreeGetMoneyCount).Set(0);
    menu->OnGetFreeMoney(0);
    Run(2);
    EXPECT_EQ(MoneyBlocks::Blocks(), coins + 200);
    EXPECT_EQ(PopupContent(), "您今日领取已达上限");
}

TEST_F(MainMenuTest, ClaimBeforeTheTimersAreRestoredWaits) {
    servicetest::ConfigServer server;
    server.Answer(R"({"errno":100,"info":{}})", 200, 1500);
    std::string error;
    ASSERT_TRUE(Unwrap(ServiceHosts::Set(ServiceHosts::Kind::CONFIG, server.Host()), error));
    Load();
    // This must hold for the test to mean anything: the server's answer is still on its way, so
    // the timers are not ready.
    ASSERT_FALSE(Timers()->IsInitComplete().Value());
    OpenFreeMoney();
    const int coins = MoneyBlocks::Blocks();
    menu->OnGetFreeMoney(0);
    Run(5);
    EXPECT_EQ(MoneyBlocks::Blocks(), coins);
    EXPECT_EQ(ClaimsLeft(), 3);
    ASSERT_TRUE(servicetest::PumpUntil([] { return Timers()->IsInitComplete().Value(); }));
    // The early claim was dropped, not queued. If it were paid later too, the total would be 400
    // instead of 200.
    menu->OnGetFreeMoney(0);
    Run(5);
    EXPECT_EQ(MoneyBlocks::Blocks(), coins + 200);
}

TEST_F(MainMenuTest, PopupsReadInTheChosenLanguage) {
    // Stored before Load, so the first-start default of Chinese does not apply.
    Texts::SetCurrentLanguage(Texts::LANGUAGE::ENGLISH);
    Load();
    OpenFreeMoney();
    Timers()->GetIntDailyRefresh(TimeCtrlKey::FreeGetMoneyCount).Set(0);
    menu->OnGetFreeMoney(0);
    Run(2);
    EXPECT_EQ(PopupContent(), "You have reached today's claim limit");
}

// The expected rewards fit 30 coins an hour for each level, counted from highest + 1. Highest 0
// and 30 minutes give 15; highest 4 and 120 minutes give 150 * 2 = 300. Three days at 30 an hour
// also give 300, which is ten hours' worth, so longer absences are capped. Twenty minutes earn 10
// but open no panel, and a stamp in the future earns 0.
struct OfflineCase {
    int highest;
    int minutesAway;
    int reward;
    bool panel;
};

TEST_F(MainMenuTest, OfflineRewardByTimeAwayAndLevel) {
    const OfflineCase cases[] = {{0, 30, 15, true},
                                 {4, 120, 300, true},
                                 {0, 3 * 24 * 60, 300, true},
                                 {0, 20, 10, false},
                                 {2, -90, 0, false}};
    for (auto& c : cases) {
        Engine::Reset();
        clock.Set(*LocalDateTime::Make(2026, 6, 1, 10, 0));
        clock.Install();
        engine::Application::platform = engine::RuntimePlatform::LinuxEditor;
        PlayerPrefs::SetInt(LevelManager::KEY_HIGHEST_LEVEL, c.highest);
        // Minutes become seconds going back in time. For -90 the sign flips, and the stamp lies
        // 5400 seconds ahead, at 11:30.
        PlayerPrefs::SetString(MainMenu::OFFLINE_KEY, clock.Now().AddSeconds(-60LL * c.minutesAway).Stamp());
        Load();
        EXPECT_EQ(menu->OfflineReward(), c.reward) << c.minutesAway;
        EXPECT_EQ(menu->State() == STATE::SHOWING_OFFLINE_MENU, c.panel) << c.minutesAway;
        // Starting the menu moves the stamp to the present, so the same absence is not counted
        // again at the next start.
        EXPECT_EQ(PlayerPrefs::GetString(MainMenu::OFFLINE_KEY), clock.Now().Stamp());
    }
    EXPECT_EQ(MainMenu::OfflineRewardFor(600, 2147483647), 2147483647) << "clamped, not wrapped";
}

TEST_F(MainMenuTest, OfflinePanelInterruptsTheLoadoutAndPaysOnce) {
    PlayerPrefs::SetInt(LevelManager::KEY_HIGHEST_LEVEL, 4);
    // Two hours before the fixture's clock. With highest level 4 that makes 150 * 2 = 300 coins,
    // the sum shown in the tip.
    PlayerPrefs::SetString(MainMenu::OFFLINE_KEY, "2026-06-01 08:00");
    Texts::SetCurrentLanguage(Texts::LANGUAGE::CHINESE);
    MainMenu::Restart = true;
    Load();
    ASSERT_EQ(menu->State(), STATE::SHOWING_OFFLINE_MENU);
    EXPECT_TRUE(Shown("Offline"));
    auto* tip = FindAny("Offline")->transform()->Find("Tip")->gameObject()->GetComponent<engine::TextMesh>();
    EXPECT_EQ(tip->text, "不在的这段时间\n僵尸创收300金币\n(记录5关,150金币/小时)");
    const int coins = MoneyBlocks::Blocks();
    // The double claim: the video's own pause and resume recompute the reward to 0 meanwhile.
    menu->OnGetOfflineReward(1);
    Run(1);
    menu->OnApplicationPause(true);
    menu->OnApplicationPause(false);
    Run(3);
    // The payout is twice the 300 that stood when the button was pressed, not twice the 0 left
    // after the resume.
    EXPECT_EQ(MoneyBlocks::Blocks(), coins + 600);
    EXPECT_EQ(menu->State(), STATE::SHOWING_LOADOUT_MENU) << "back where the panel interrupted";
    // A late second claim, after the panel has closed, must pay nothing.
    menu->OnGetOfflineReward(0);
    Run(2);
    EXPECT_EQ(MoneyBlocks::Blocks(), coins + 600);
}

TEST_F(MainMenuTest, OfflineDoubleWithoutVideoSaysSoAndPlainClaimPays) {
    // Replaces the editor platform from SetUp, where videos complete at once. Together with the
    // lost network and the switched-off offline videos, no video can be offered.
    engine::Application::platform = engine::RuntimePlatform::LinuxPlayer;
    engine::Application::internetReachability = engine::NetworkReachability::NotReachable;
    AdSDK::SetDesktopOfflineVideos(false);
    PlayerPrefs::SetString(MainMenu::OFFLINE_KEY, "2026-06-01 09:30");
    Load();
    ASSERT_EQ(menu->State(), STATE::SHOWING_OFFLINE_MENU);
    const int coins = MoneyBlocks::Blocks();
    menu->OnGetOfflineReward(1);
    Run(2);
    EXPECT_EQ(PopupContent(), "广告还没准备好");
    // The refused double claim must leave the reward in place: 30 minutes at 30 an hour still pay
    // 15.
    menu->OnGetOfflineReward(0);
    Run(2);
    EXPECT_EQ(MoneyBlocks::Blocks(), coins + 15);
    EXPECT_EQ(PopupContent(), "恭喜您获得15金币");
    EXPECT_EQ(menu->State(), STATE::SHOWING_MAIN_MENU);
}

TEST_F(MainMenuTest, BiggerHerdByVideoOnlyOnce) {
    Load();
    menu->OnStart(0);
    Run(1);
    menu->OnBiggerHerd(0);
    Run(5);
    EXPECT_EQ(Loadout::HerdStartSize(), 3);
    EXPECT_EQ(engine::Analytics::Recorded().back().name, "bigger.herd");
    EXPECT_TRUE(FindAny("CheckMark")->activeInHierarchy());
    // The herd has already grown, so a second press must not play a video. An unchanged count
    // shows that none was watched.
    const int videos = AdsModify::PlayVideoCount();
    menu->OnBiggerHerd(0);
    Run(5);
    EXPECT_EQ(AdsModify::PlayVideoCount(), videos) << "not offered again";
}

}  // namespace
