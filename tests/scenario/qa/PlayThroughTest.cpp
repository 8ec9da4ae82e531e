// A player's road through the real scenes: the intro of a level walks in and plays by itself,
// game over leads back to the menu scene by mouse and by keyboard, and the keyboard alone works the
// pause menu.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/content/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "game/cellengine/Cell.h"
#include "game/herd/Player.h"
#include "game/language/Texts.h"
#include "game/level/progress/LevelManager.h"
#include "game/level/world/EnvironmentSettings.h"
#include "game/menus/MainMenu.h"
#include "game/menus/MenuKeyboard.h"
#include "game/play/Game.h"
#include "game/ui/Touch.h"
#include "support/LevelSceneFixture.h"
#include "support/Unwrap.h"

using engine::Engine;
using STATE = Game::STATE;
using MENU = MainMenu::STATE;

namespace {

// Drives the game with scripted mouse and key input, advances it frame by frame and reads the
// states of Game and MainMenu to judge where the player has landed. StartPlaying brings a level to
// play, ClickWithMouse and TabToAndPress work the buttons, and RunUntil from the base class waits
// for the scene or state that must follow. RunUntil also refreshes `game` after each frame, so a
// level has to be loaded before a test reads that pointer.
class PlayThrough : public testsupport::LevelSceneTest {
protected:
    static std::string Scene() { return engine::SceneManager::GetActiveScene().name; }
    // Looked up anew on every call, because the menu object comes and goes with its scene;
    // conditions that may run before it exists test it for null first.
    static MainMenu* Menu() { return engine::FindObjectOfType<MainMenu>(); }

    // Presses and lets go of the mouse over a UI object, as a player's click.
    static void ClickWithMouse(const char* root, const char* path) {
        engine::Camera* ui = nullptr;
        for (engine::Camera* c : engine::Camera::allCameras())
            if (c->gameObject()->name == "UI Camera") ui = c;
        ASSERT_NE(ui, nullptr);
        engine::Transform* t = engine::GameObject::Find(root)->transform()->Find(path);
        ASSERT_NE(t, nullptr) << path;
        // The button's world position goes through the camera that draws the UI, so the scripted
        // mouse lands on it in screen coordinates.
        const engine::Vector3 at = ui->WorldToScreenPoint(t->position());
        engine::Input::ScriptMouseMove({at.x, at.y});
        engine::Input::ScriptMouseButtonDown(0);
        // Frames run between press and release so that the game sees the button go down and come
        // up in different frames.
        Engine::RunFrames(3, kDt);
        engine::Input::ScriptMouseButtonUp(0);
        Engine::RunFrames(3, kDt);
    }
    static void Press(engine::KeyCode k) { Key(k); }

    // Loads a level and runs it to play, skipping the intro.
    void StartPlaying(int level) {
        Load(level);
        ASSERT_TRUE(RunUntil([&] { return game->State() == STATE::WAITING_FOR_INTRO; }, 20));
        // Starts the intro by hand instead of waiting for the herd to reach it, then skips it; the
        // skip comes second because it needs an intro under way.
        game->OnStartAnimation();
        game->OnSkipIntro(0);
        ASSERT_TRUE(RunUntil([&] { return game->State() == STATE::IDLE; }, 2));
    }
    // Tabs through the buttons until the one named `name` has the keyboard focus, then presses it.
    static void TabToAndPress(const std::string& name) {
        auto* keys = engine::FindObjectOfType<MenuKeyboard>();
        ASSERT_NE(keys, nullptr);
        // Focus is checked before each Tab, so a button that already has it is pressed without
        // moving on. After at most 20 Tabs the assertion below checks once more, which covers the
        // last one.
        for (int i = 0; i < 20; ++i) {
            if (keys->Focused() && keys->Focused()->gameObject()->name == name) break;
            Press(engine::KeyCode::Tab);
        }
        ASSERT_TRUE(keys->Focused() && keys->Focused()->gameObject()->name == name)
            << name << " never focused";
        Press(engine::KeyCode::Return);
    }
};

TEST_F(PlayThrough, TheIntroOfTheFirstLevelsWalksInAndPlaysByItself) {
    for (int level : {0, 1}) {
        SCOPED_TRACE(level + 1);
        Load(level);
        // Nobody starts the intro by hand: the herd has to run into it.
        ASSERT_TRUE(RunUntil(
            [&] { return game->State() == STATE::SHOWING_ANIMATION || game->State() == STATE::IDLE; }, 60));
        // The wait above also ends on IDLE, so a level that goes straight to play fails here with
        // a clear message instead of running out its 60 seconds.
        ASSERT_EQ(game->State(), STATE::SHOWING_ANIMATION)
            << "play began without the intro (it never started)";
        EXPECT_NE(game->Animation(), nullptr);
        EXPECT_EQ(EnvironmentSettings::Speed, 0.0f) << "the world stands still while the intro plays";
        // Waits for any other state rather than for IDLE, so an intro that ends in the wrong place
        // is told apart from one that never ends.
        ASSERT_TRUE(RunUntil([&] { return game->State() != STATE::SHOWING_ANIMATION; }, 60))
            << "the intro never finished";
        EXPECT_EQ(game->State(), STATE::IDLE);
        EXPECT_GT(EnvironmentSettings::Speed, 0.0f);
    }
}

// One way out of the game over panel, with the menu state it must lead to and the value
// MainMenu::Restart must then have.
struct LeaveCase {
    const char* how;
    std::function<void()> act;
    MENU expected;
    bool restart;
};

TEST_F(PlayThrough, GameOverLeadsToTheMenuSceneByMouseAndByKeyboard) {
    const LeaveCase cases[] = {
        {"main-menu button", [] { ClickWithMouse("GameOverMenu", "Panel/MainMenu"); },
         MENU::SHOWING_MAIN_MENU, false},
        {"Escape", [] { Press(engine::KeyCode::Escape); }, MENU::SHOWING_MAIN_MENU, false},
        {"restart button", [] { ClickWithMouse("GameOverMenu", "Panel/Restart"); },
         MENU::SHOWING_LOADOUT_MENU, true},
        {"Return", [] { Press(engine::KeyCode::Return); }, MENU::SHOWING_LOADOUT_MENU, true},
    };
    for (const LeaveCase& c : cases) {
        SCOPED_TRACE(c.how);
        StartPlaying(0);
        // Losing is brought about by destroying all the player's cells; the level has to notice
        // and reach game over by itself.
        for (auto* cell : game->GetPlayer()->Cells()) engine::Destroy(cell->gameObject());
        ASSERT_TRUE(RunUntil([&] { return game->State() == STATE::SHOWING_GAME_OVER; }, 10));
        Engine::RunFrames(30, kDt);  // the panel is up
        c.act();
        ASSERT_TRUE(RunUntil([] { return Scene() == "MainMenu" && Menu(); }, 5))
            << "scene " << Scene() << ", level state " << static_cast<int>(game->State());
        // RunUntil runs no further frame once its condition holds, so the flag is read as soon as
        // the menu is found, before the wait for its final state.
        EXPECT_EQ(MainMenu::Restart, c.restart);
        ASSERT_TRUE(RunUntil([&] { return Menu()->State() == c.expected; }, 10))
            << "menu state " << static_cast<int>(Menu()->State());
        EXPECT_EQ(engine::Time::timeScale, 1.0f);
        // StartPlaying(0) set level 0 at the top of this pass, so 0 here means that losing left it
        // unchanged.
        EXPECT_EQ(LevelManager::CurrentLevel(), 0) << "game over unlocks nothing";
    }
}

TEST_F(PlayThrough, TheKeyboardAloneWorksThePauseMenu) {
    using Kestrum::Language::Texts;
    for (const char* leave : {"Restart", "MainMenu"}) {
        SCOPED_TRACE(leave);
        StartPlaying(0);
        auto* keys = engine::FindObjectOfType<MenuKeyboard>();
        ASSERT_NE(keys, nullptr) << "the level scene has keyboard menus";
        Press(engine::KeyCode::DownArrow);
        Press(engine::KeyCode::Tab);
        EXPECT_EQ(keys->Focused(), nullptr) << "in play the arrows steer and focus no button";

        Press(engine::KeyCode::Escape);
        // Needs no wait: Press has already run two frames, and the pause must have taken effect by
        // then.
        ASSERT_EQ(game->State(), STATE::PAUSED);
        TabToAndPress("Language");
        ASSERT_TRUE(RunUntil([&] { return game->State() == STATE::SHOWING_LANGUAGE_MENU; }, 1));
        Engine::RunFrames(30, kDt);  // the language menu comes in
        TabToAndPress("German");
        // Picking a language has to close its menu and return to the pause menu without another
        // key.
        ASSERT_TRUE(RunUntil([&] { return game->State() == STATE::PAUSED; }, 2));
        EXPECT_EQ(Texts::CurrentLanguage(), Texts::LANGUAGE::GERMAN);

        Engine::RunFrames(30, kDt);
        // Buttons are matched by object name, not by the text they show, so the switch to German
        // does not affect the search.
        TabToAndPress(leave);
        ASSERT_TRUE(RunUntil([] { return Scene() == "MainMenu" && Menu(); }, 5));
        // Wrapped in std::string because comparing two C strings with == would compare their
        // addresses.
        const MENU expected =
            std::string(leave) == "Restart" ? MENU::SHOWING_LOADOUT_MENU : MENU::SHOWING_MAIN_MENU;
        ASSERT_TRUE(RunUntil([&] { return Menu()->State() == expected; }, 10))
            << "menu state " << static_cast<int>(Menu()->State());
        EXPECT_EQ(engine::Time::timeScale, 1.0f);
    }
}

TEST_F(PlayThrough, TheKeyboardAloneGoesFromTheSplashIntoALevelAndBack) {
    std::string error;
    ASSERT_TRUE(Unwrap(engine::SceneManager::LoadSceneNow("splash"), error)) << error;
    ASSERT_TRUE(RunUntil(
        [] { return Scene() == "MainMenu" && Menu() && Menu()->State() == MENU::SHOWING_MAIN_MENU; }, 30));
    TabToAndPress("Start");
    ASSERT_TRUE(RunUntil([] { return Menu()->State() == MENU::SHOWING_LOADOUT_MENU; }, 2));
    TabToAndPress("Go");
    ASSERT_TRUE(RunUntil([] { return Scene() == "piratebay" && engine::FindObjectOfType<Game>(); }, 5));
    // This test never calls Load, so it fetches the level controller itself once the scene has
    // one.
    game = engine::FindObjectOfType<Game>();
    // Nothing is skipped here, so the limit covers both the herd's run to the intro and the intro
    // itself, each of which gets 60 seconds in the first test.
    ASSERT_TRUE(RunUntil([&] { return game->State() == STATE::IDLE; }, 120))
        << "the intro plays and play begins";
    Press(engine::KeyCode::Escape);
    ASSERT_EQ(game->State(), STATE::PAUSED);
    TabToAndPress("MainMenu");
    ASSERT_TRUE(RunUntil(
        [] { return Scene() == "MainMenu" && Menu() && Menu()->State() == MENU::SHOWING_MAIN_MENU; }, 10));
}

}  // namespace
