// The menu base's life cycle and the level scene's menu coordinator, on the real menu templates.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/TextMesh.h"
#include "game/menus/GameOverMenu.h"
#include "game/menus/IngameMenu.h"
#include "game/menus/LanguageMenu.h"
#include "game/menus/MenuBase.h"
#include "game/menus/MenuManager.h"
#include "game/menus/PauseMenu.h"
#include "game/menus/ingame/MenuFixture.h"
#include "game/ui/Touch.h"

using engine::Engine;
using engine::GameObject;
using Kestrum::UI::Touch;
using Kestrum::UI::Menu::MenuBase;

namespace {

// Drives menus one fixed 60 Hz frame at a time and checks what state and visibility each frame
// leaves behind. The first half builds a bare menu by code in MenuRig, whose CountingMenu records
// the hooks the base calls. Show only files a request, so the tests run frames between asking and
// checking. The second half loads the real templates through the fixture, calls the coordinator
// and compares eight visibility flags, then clicks buttons to see which coordinator events come
// out.
constexpr double kDt = 1.0 / 60.0;

// A menu that needs `framesToInit` initialising steps and counts its shown steps.
class CountingMenu : public MenuBase {
public:
    // The number of initialising calls until the menu reports ready. The step that leaves LIMBO
    // makes no such call, so a menu with the value 3 needs four frames after Go to reach HIDDEN.
    int framesToInit = 1;
    int initCalls = 0;
    int showingCalls = 0;
    // Holds hook calls in the order they happen. Shows, hides and button presses share one list,
    // so a test can compare the whole sequence at once.
    std::vector<std::string> log;

    // Fills the base's protected fields from outside, standing in for scene data. It has to run
    // before the menu becomes ready, because that is when the buttons are wired.
    void Set(GameObject* ui, std::vector<Touch*> buttons) {
        _ui = ui;
        for (Touch* b : buttons) _buttons.push_back(b);
    }

protected:
    // Counts first and compares afterwards: with framesToInit at 3 the calls return false, false,
    // true. The >= also lets a value of 0 finish on the first call.
    bool MenuInitializingUpdate() override { return ++initCalls >= framesToInit; }
    void MenuShowingUpdate() override { ++showingCalls; }
    void MenuShow(bool show) override { log.push_back(show ? "show" : "hide"); }
    void OnButtonUp(int id) override {
        // The base handler runs before the entry is logged. One press is expected to reach both
        // the OnMenuButtonUp listeners and this log, so dropping the base call would put the first
        // at risk.
        MenuBase::OnButtonUp(id);
        log.push_back("up" + std::to_string(id));
    }
};

// One menu with one button under its visual root, plus counters for its three events. The
// listeners capture this, so a rig must stay where it was built and not be copied or moved.
struct MenuRig {
    GameObject* ui = GameObject::Create("ui");
    Touch* button = nullptr;
    CountingMenu* menu = nullptr;
    int ready = 0;
    std::vector<int> ups, downs;
    // Keeps the listeners attached for as long as the rig lives. Being the last member it is
    // destroyed first, so the handlers are gone before the counters and lists they write to.
    std::vector<engine::Subscription> subs;

    MenuRig() {
        auto* b = GameObject::Create("button");
        b->transform()->SetParent(ui->transform(), false);
        button = b->AddComponent<Touch>();
        // An ID other than 0, so that a value of 4 in the results is not mistaken for a default.
        button->ID = 4;
        menu = GameObject::Create("menu")->AddComponent<CountingMenu>();
        // The menu gets its parts here, but Go is left to each test, which can still change
        // framesToInit or leave the menu unstarted.
        menu->Set(ui, {button});
        subs.push_back(menu->OnReady.Attach([this] { ++ready; }));
        subs.push_back(menu->OnMenuButtonUp.Attach([this](int id) { ups.push_back(id); }));
        subs.push_back(menu->OnMenuButtonDown.Attach([this](int id) { downs.push_back(id); }));
    }
};

// Without Go, neither the frames nor the pending show may move the menu on. Five frames are more
// than a started menu with one initialising step needs to become visible.
TEST(MenuBase, NeverStartedStaysInLimboUnwiredAndNeverShows) {
    MenuRig r;
    r.menu->Show(true);
    Engine::RunFrames(5, kDt);
    EXPECT_EQ(r.menu->State(), MenuBase::STATE::LIMBO);
    EXPECT_FALSE(r.menu->IsReady());
    EXPECT_EQ(r.menu->initCalls, 0);
    // Raises the button's event directly, so no pointer input is involved and an empty list can
    // only mean that nobody is listening.
    r.button->OnUp.Invoke(4);
    EXPECT_TRUE(r.ups.empty()) << "buttons are wired only once the menu is ready";
    EXPECT_TRUE(r.ui->activeSelf()) << "nothing touched the visual root";
}

TEST(MenuBase, InitialisesOverFramesThenHidesWiresAndReportsReadyOnce) {
    MenuRig r;
    r.menu->framesToInit = 3;
    r.menu->Go();
    Engine::RunFrames(1, kDt);
    EXPECT_EQ(r.menu->State(), MenuBase::STATE::INITIALIZING);
    // Frame 1 only left LIMBO, so frames 2 and 3 make initialising calls 1 and 2 of 3. The third
    // call, in frame 4, completes the menu.
    Engine::RunFrames(2, kDt);
    EXPECT_EQ(r.menu->initCalls, 2);
    EXPECT_FALSE(r.menu->IsReady());
    Engine::RunFrames(1, kDt);
    EXPECT_EQ(r.menu->State(), MenuBase::STATE::HIDDEN);
    EXPECT_TRUE(r.menu->IsReady());
    EXPECT_EQ(r.ready, 1);
    EXPECT_FALSE(r.ui->activeSelf());
    // Extra frames after ready would expose a ready event raised again on each hidden step.
    Engine::RunFrames(3, kDt);
    EXPECT_EQ(r.ready, 1);
    EXPECT_EQ(r.menu->showingCalls, 0) << "no shown steps while hidden";

    r.button->OnUp.Invoke(4);
    r.button->OnDown.Invoke(4);
    EXPECT_EQ(r.ups, std::vector<int>{4});
    EXPECT_EQ(r.downs, std::vector<int>{4});
    // The log holds no "hide" although the visual root was just switched off: the first hide on
    // becoming ready does not go through MenuShow.
    EXPECT_EQ(r.menu->log, std::vector<std::string>{"up4"})
        << "the subclass override is what the button calls";
}

TEST(MenuBase, ShowRequestedWhileInitialisingTakesEffectTheStepAfterReady) {
    MenuRig r;
    r.menu->framesToInit = 2;
    r.menu->Go();
    Engine::RunFrames(2, kDt);  // LIMBO -> INITIALIZING, first init step
    // Asked after initialising call 1 of 2, so the request has to survive the step that makes the
    // menu ready and hides it.
    r.menu->Show(true);
    Engine::RunFrames(1, kDt);  // ready: hidden first
    EXPECT_EQ(r.menu->State(), MenuBase::STATE::HIDDEN);
    EXPECT_FALSE(r.ui->activeSelf());
    Engine::RunFrames(1, kDt);
    EXPECT_EQ(r.menu->State(), MenuBase::STATE::SHOWING);
    EXPECT_TRUE(r.ui->activeSelf());
    EXPECT_EQ(r.menu->log, std::vector<std::string>{"show"});
}

// Follows the two requests, show and hide, through both states. Each is kept apart from the other
// and is cleared only by the opposite switch, which the two middle sections provoke on purpose.
TEST(MenuBase, ShowAndHideSwitchOnTheNextStepAndRunShownStepsOnlyWhileShown) {
    MenuRig r;
    r.menu->Go();
    // With framesToInit left at 1, two frames are enough: one leaves LIMBO and one initialises and
    // hides.
    Engine::RunFrames(2, kDt);
    ASSERT_EQ(r.menu->State(), MenuBase::STATE::HIDDEN);

    r.menu->Show(true);
    EXPECT_EQ(r.menu->State(), MenuBase::STATE::HIDDEN) << "only recorded";
    Engine::RunFrames(1, kDt);
    EXPECT_EQ(r.menu->showingCalls, 0) << "the step that shows runs no shown logic";
    Engine::RunFrames(3, kDt);
    EXPECT_EQ(r.menu->showingCalls, 3);

    // A show while shown stays pending until the next hide clears it.
    r.menu->Show(true);
    r.menu->Show(false);
    Engine::RunFrames(1, kDt);
    EXPECT_EQ(r.menu->State(), MenuBase::STATE::HIDDEN);
    // Two more frames give a left-over show the chance to act. If the hide had not cleared it, the
    // menu would be back in SHOWING here.
    Engine::RunFrames(2, kDt);
    EXPECT_EQ(r.menu->State(), MenuBase::STATE::HIDDEN) << "the hide cleared the pending show";

    // A hide while hidden stays pending until the next show clears it.
    r.menu->Show(false);
    Engine::RunFrames(1, kDt);
    r.menu->Show(true);
    // The first frame shows the menu. The other two would let the earlier hide switch it off again
    // if the show had not cleared it.
    Engine::RunFrames(3, kDt);
    EXPECT_EQ(r.menu->State(), MenuBase::STATE::SHOWING);
    EXPECT_EQ(r.menu->log, (std::vector<std::string>{"show", "hide", "show"}));
}

// Works on a menu that was never started and with no frame run in between, so the buttons switch
// at once, unlike the menu itself.
TEST(MenuBase, ShowButtonsSwitchesEveryButtonObject) {
    MenuRig r;
    r.menu->ShowButtons(false);
    EXPECT_FALSE(r.button->gameObject()->activeSelf());
    r.menu->ShowButtons(true);
    EXPECT_TRUE(r.button->gameObject()->activeSelf());
}

// ---- the coordinator on the real templates ---------------------------------------------------

class MenuManagerTest : public testing::Test {
protected:
    void SetUp() override {
        std::string error;
        // A fatal failure here keeps the test body from running, so the tests may use manager
        // without checking it for null.
        ASSERT_TRUE(menutest::LoadTestScene(menutest::kMenuObjects, error)) << error;
        manager = engine::FindObjectOfType<MenuManager>();
        ASSERT_NE(manager, nullptr);
        Engine::RunFrames(3, kDt);  // starts, the language menu becomes ready and hides
        ASSERT_TRUE(manager->Language()->IsReady());
    }

    // What the player can see, one flag for each part. Now and the expected rows fill it by
    // position, so a new or moved field has to be changed in both, and in Describe as well.
    struct Screen {
        bool bar, pause, gameOver, language, loading, intro, endLevel, tap;
        bool operator==(const Screen&) const = default;
    };
    // Reads the real objects, counting a part as visible only if its parents are active too. A
    // path that is not found reads as hidden, so a renamed template object turns up as a missing
    // part.
    static Screen Now() {
        using menutest::Visible;
        return {Visible("IngameMenu/Bar"),    Visible("PauseMenu/Panel"), Visible("GameOverMenu/Panel"),
                Visible("LanguageMenu/Grid"), Visible("LoadingScreen"),   Visible("IntroMenu"),
                Visible("LevelEndMenu"),      Visible("TapAreas")};
    }
    // Turns the flags into text such as "bar+ pause- gameOver- ", so a failed comparison names the
    // part that differs.
    static std::string Describe(const Screen& s) {
        std::string out;
        auto add = [&](const char* n, bool on) { out += std::string(n) + (on ? "+ " : "- "); };
        add("bar", s.bar), add("pause", s.pause), add("gameOver", s.gameOver), add("language", s.language);
        add("loading", s.loading), add("intro", s.intro), add("endLevel", s.endLevel), add("tap", s.tap);
        return out;
    }

    MenuManager* manager = nullptr;
};

TEST_F(MenuManagerTest, EveryShowOperationLeavesExactlyItsParts) {
    // Each step starts from everything shown, so what an operation hides shows as well as what it shows.
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas below cannot capture anything and each row has
        // to carry its own arguments.
        void (*op)(MenuManager&);
        // In the order bar, pause, gameOver, language, loading, intro, endLevel, tap. The
        // ShowPauseMenu row therefore says that bar, game over, language and loading go away while
        // the last three are left alone.
        Screen expected;
    };
    const std::vector<Case> cases = {
        {"ShowIngameMenu",
         [](MenuManager& m) { m.ShowIngameMenu(GAME_MODE::EAT); },
         {true, false, false, true, false, true, true, true}},
        {"ShowPauseMenu",
         [](MenuManager& m) { m.ShowPauseMenu(); },
         {false, true, false, false, false, true, true, true}},
        {"ShowLoading(true)",
         [](MenuManager& m) { m.ShowLoading(true); },
         {false, false, false, true, true, true, true, true}},
        {"ShowLoading(false)",
         [](MenuManager& m) { m.ShowLoading(false); },
         {true, true, true, true, false, true, true, true}},
        {"ShowGameOverMenu",
         [](MenuManager& m) { m.ShowGameOverMenu(GAME_MODE::EAT, false, 0, "", true); },
         {false, false, true, true, false, true, true, false}},
        {"ShowLanguageMenu",
         [](MenuManager& m) { m.ShowLanguageMenu(); },
         {true, false, true, true, true, true, true, true}},
        {"ShowEndLevelMenu(true)",
         [](MenuManager& m) { m.ShowEndLevelMenu(true); },
         {false, true, true, true, true, true, true, true}},
        {"ShowEndLevelMenu(false)",
         [](MenuManager& m) { m.ShowEndLevelMenu(false); },
         {false, true, true, true, true, true, false, true}},
        {"ShowAnimationMenu",
         [](MenuManager& m) { m.ShowAnimationMenu(); },
         {false, true, true, true, true, true, true, true}},
        {"ShowIntroMenu(false)",
         [](MenuManager& m) { m.ShowIntroMenu(false); },
         {true, true, true, true, true, false, true, true}},
        {"ShowTapCamera(false)",
         [](MenuManager& m) { m.ShowTapCamera(false); },
         {true, true, true, true, true, true, true, false}},
    };
    // The full state is rebuilt for every row, so a row does not depend on what the one before it
    // hid.
    for (const Case& c : cases) {
        for (const char* p : {"IngameMenu/Bar", "PauseMenu/Panel", "GameOverMenu/Panel", "LoadingScreen",
                              "IntroMenu", "LevelEndMenu", "TapAreas"})
            menutest::Find(p)->SetActive(true);
        manager->ShowLanguageMenu();  // the language menu shows through its own steps
        Engine::RunFrames(2, kDt);
        // ShowLanguageMenu has just hidden the pause panel, as its own row states, so the panel is
        // switched on again to make the starting state complete.
        for (const char* p : {"PauseMenu/Panel"}) menutest::Find(p)->SetActive(true);
        c.op(*manager);
        // Parts that are switched directly change at once, but the language menu needs a frame to
        // act on a request, as when ShowPauseMenu hides it.
        Engine::RunFrames(2, kDt);
        EXPECT_EQ(Describe(Now()), Describe(c.expected)) << c.name;
    }
}

TEST_F(MenuManagerTest, ForwardsTheMenusButtonsAsItsOwnEvents) {
    std::vector<std::string> log;
    // Declared after log, so the handlers are detached before the list they write to is destroyed.
    std::vector<engine::Subscription> subs;
    subs.push_back(manager->OnPause.Attach([&] { log.push_back("pause"); }));
    subs.push_back(manager->OnResume.Attach([&] { log.push_back("resume"); }));
    subs.push_back(manager->OnRestart.Attach([&] { log.push_back("restart"); }));
    subs.push_back(manager->OnLanguage.Attach([&] { log.push_back("language"); }));
    subs.push_back(manager->OnLanguageSelected.Attach([&] { log.push_back("selected"); }));
    subs.push_back(manager->OnMainMenu.Attach([&](int id) { log.push_back("main" + std::to_string(id)); }));

    // Raises the event on the button itself and does not check that it is visible. The path must
    // name an object that carries a Touch. The 9 is arbitrary: OnMainMenu is expected to deliver
    // 0, not this number.
    auto click = [](const char* path) { menutest::Find(path)->GetComponent<Touch>()->OnUp.Invoke(9); };
    click("IngameMenu/Bar/PauseButton");
    click("PauseMenu/Panel/Resume");
    click("PauseMenu/Panel/Restart");
    click("PauseMenu/Panel/MainMenu");
    click("PauseMenu/Panel/Language");
    click("GameOverMenu/Panel/MainMenu");
    click("GameOverMenu/Panel/Restart");
    EXPECT_EQ(log, (std::vector<std::string>{"pause", "resume", "restart", "main0", "language", "main0",
                                             "restart"}));

    // The language menu reports both a choice and "back" as one event, while shown.
    log.clear();
    manager->ShowLanguageMenu();
    // Lets the language menu reach its shown state first, since a click on it is reported only
    // then.
    Engine::RunFrames(2, kDt);
    click("LanguageMenu/Grid/German");
    // Each click gets a frame of its own before the next, so the choice and the way back are
    // reported separately and give two entries.
    Engine::RunFrames(1, kDt);
    click("LanguageMenu/Grid/Back");
    Engine::RunFrames(1, kDt);
    EXPECT_EQ(log, (std::vector<std::string>{"selected", "selected"}));
}

TEST_F(MenuManagerTest, GameOverFillsThePanelAndHidesTheTapAreas) {
    // The last argument is showButtons. It is false here, so the score must appear while Restart
    // stays hidden.
    manager->ShowGameOverMenu(GAME_MODE::EAT, false, 1234, "", false);
    Engine::RunFrames(1, kDt);
    EXPECT_FALSE(menutest::Visible("TapAreas")) << "the herd cannot be steered behind the menu";
    EXPECT_TRUE(menutest::Visible("GameOverMenu/Panel/ScoreValue"));
    EXPECT_EQ(menutest::Find("GameOverMenu/Panel/ScoreValue")->GetComponent<engine::TextMesh>()->text,
              "1234");
    EXPECT_FALSE(menutest::Visible("GameOverMenu/Panel/Restart")) << "buttons follow showButtons";
}

}  // namespace
