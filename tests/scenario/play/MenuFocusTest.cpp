// The level's menus by keyboard: each opens with the focus on its natural button, the highlight
// shows over the panel, and the arrows follow the layout on screen.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "game/cellengine/Cell.h"
#include "game/herd/Player.h"
#include "game/level/progress/LevelManager.h"
#include "game/menus/MenuKeyboard.h"
#include "game/play/Game.h"
#include "game/ui/Touch.h"
#include "support/LevelSceneFixture.h"

using engine::Engine;
using engine::KeyCode;
using STATE = Game::STATE;

namespace {

// Drives the pause, game-over and level-complete menus with scripted keys and reads back which
// button holds the focus. StartPlaying has to come first: it brings the level into play and finds
// the MenuKeyboard that the other two helpers read through `keys`. ExpectHighlightShown also needs
// a focused button, as it compares the highlight with that button's picture and position.
class MenuFocus : public testsupport::LevelSceneTest {
protected:
    void StartPlaying() {
        Load(0);
        ASSERT_TRUE(RunUntil([&] { return game->State() == STATE::WAITING_FOR_INTRO; }, 20));
        game->OnStartAnimation();
        game->OnSkipIntro(0);
        ASSERT_TRUE(RunUntil([&] { return game->State() == STATE::IDLE; }, 2));
        // Looked up after each load, because a second StartPlaying in the same test brings a new
        // scene with its own keyboard.
        keys = engine::FindObjectOfType<MenuKeyboard>();
        ASSERT_NE(keys, nullptr);
    }
    std::string Focused() const {
        return keys->Focused() ? keys->Focused()->gameObject()->name : std::string("none");
    }
    // The highlight is up, on the focused button's layer just under its lowest picture.
    void ExpectHighlightShown() const {
        auto* input = engine::GameObject::Find("Input");
        ASSERT_NE(input, nullptr);
        auto* h = input->transform()->Find("Highlight")->gameObject();
        ASSERT_TRUE(h->activeInHierarchy()) << "the highlight is hidden";
        auto* mark = h->GetComponent<engine::SpriteRenderer>();
        auto* picture = keys->Focused()->GetComponentInChildren<engine::SpriteRenderer>();
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(mark->sortingLayerName, picture->sortingLayerName) << Focused();
        // One order lower on the same layer draws the mark behind the picture: a picture at 5
        // needs the mark at 4.
        EXPECT_EQ(mark->sortingOrder, picture->sortingOrder - 1) << Focused();
        const auto a = h->transform()->position(), b = keys->Focused()->transform()->position();
        EXPECT_NEAR(a.x, b.x, 1e-4);
        EXPECT_NEAR(a.y, b.y, 1e-4);
    }
    MenuKeyboard* keys = nullptr;
};

TEST_F(MenuFocus, ThePauseMenuStartsOnResumeAndTheArrowsFollowItsLayout) {
    StartPlaying();
    EXPECT_EQ(Focused(), "none") << "in play the menu keyboard holds no button";
    Key(KeyCode::Escape);
    ASSERT_EQ(game->State(), STATE::PAUSED);
    Engine::RunFrames(2, kDt);
    EXPECT_EQ(Focused(), "Resume");
    ExpectHighlightShown();
    // Resume, Restart and Main menu in a row; Sound and Language under them.
    struct Step {
        KeyCode key;
        const char* expected;
    };
    // The steps form one path, each starting where the last ended. The final Left is pressed on
    // Resume, the row's left end, and must stay there instead of wrapping round to MainMenu.
    const Step steps[] = {{KeyCode::RightArrow, "Restart"}, {KeyCode::RightArrow, "MainMenu"},
                          {KeyCode::DownArrow, "Language"}, {KeyCode::LeftArrow, "Sound"},
                          {KeyCode::UpArrow, "Resume"},     {KeyCode::LeftArrow, "Resume"}};
    for (const Step& s : steps) {
        Key(s.key);
        EXPECT_EQ(Focused(), s.expected);
    }
    // The path above ended on Resume, so this key presses that button.
    Key(KeyCode::Return);
    ASSERT_TRUE(RunUntil([&] { return game->State() == STATE::IDLE; }, 1)) << "Return resumes";
    Engine::RunFrames(3, kDt);
    EXPECT_EQ(Focused(), "none");
}

TEST_F(MenuFocus, GameOverStartsOnRestartAndLevelCompleteOnNext) {
    StartPlaying();
    for (auto* c : game->GetPlayer()->Cells()) engine::Destroy(c->gameObject());
    ASSERT_TRUE(RunUntil([&] { return game->State() == STATE::SHOWING_GAME_OVER; }, 10));
    Engine::RunFrames(30, kDt);
    EXPECT_EQ(Focused(), "Restart");
    ExpectHighlightShown();
    Key(KeyCode::RightArrow);
    EXPECT_EQ(Focused(), "MainMenu");

    // Loads the level afresh, since the first run has ended in game over.
    StartPlaying();
    game->GetPlayer()->AllHerdSize = LevelManager::TargetHerdSize();
    ASSERT_TRUE(RunUntil([&] { return game->State() == STATE::SHOWING_LEVEL_COMPLETE; }, 120));
    Engine::RunFrames(30, kDt);
    EXPECT_EQ(Focused(), "Next");
    ExpectHighlightShown();
    Key(KeyCode::LeftArrow);
    EXPECT_EQ(Focused(), "NewSkin");
    // Moves back from NewSkin to Next, so that Return below takes the next level.
    Key(KeyCode::RightArrow);
    Key(KeyCode::Return);
    const int old = game->GetInstanceID();
    ASSERT_TRUE(RunUntil([&] { return game->GetInstanceID() != old; }, 5)) << "Return takes Next";
    // Levels are counted from 0 here, so 1 is the second level.
    EXPECT_EQ(LevelManager::CurrentLevel(), 1);
}

}  // namespace
