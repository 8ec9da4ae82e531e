// The level scene played for real: loading to level complete, game over, pause and the
// language menu, the intro skip, the boost and every power-up, the starting-herd top-up.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "engine/content/Resources.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "game/cellengine/Cell.h"
#include "game/core/CooldownTimer.h"
#include "game/herd/Herd.h"
#include "game/herd/Loadout.h"
#include "game/herd/MoneyBlocks.h"
#include "game/herd/Player.h"
#include "game/herd/PowerUpManager.h"
#include "game/language/Texts.h"
#include "game/level/progress/LevelManager.h"
#include "game/level/world/EnvironmentSettings.h"
#include "game/level/world/ILevelAnimation.h"
#include "game/menus/LanguageMenu.h"
#include "game/menus/MainMenu.h"
#include "game/menus/MenuManager.h"
#include "game/play/AutoPlayer.h"
#include "game/play/Game.h"
#include "game/play/ScoreStore.h"
#include "game/ui/Touch.h"
#include "game/ui/TouchRaycastEvent.h"
#include "support/ChildProcess.h"
#include "support/LevelSceneFixture.h"
#include "support/LogCapture.h"
#include "support/TempContent.h"

using engine::Engine;
using STATE = Game::STATE;
using POWER_UP = PowerUpManager::POWER_UP;

namespace {

// Runs the level's state machine with scripted keys, button events and direct calls to Game, then
// checks the state, time scale, world speed, coins and stored values. Tests that begin in play use
// StartPlaying, which loads a level, waits for the intro, starts it and skips it, leaving the game
// in IDLE. A request to Game is often acted on in a later step, so tests run frames or wait for a
// state before they look. RunUntilState returns false when its time runs out, so its result has to
// be asserted.
class PirateBay : public testsupport::LevelSceneTest {
protected:
    bool RunUntilState(STATE s, double seconds = 30) {
        return RunUntil([&] { return game->State() == s; }, seconds);
    }
    // Runs the level to its intro and starts it, as the intro does once it has walked in.
    void ToIntro() {
        ASSERT_TRUE(RunUntilState(STATE::WAITING_FOR_INTRO, 20))
            << "state " << static_cast<int>(game->State());
        game->OnStartAnimation();
        ASSERT_TRUE(RunUntilState(STATE::SHOWING_ANIMATION, 1))
            << "state " << static_cast<int>(game->State());
    }
    // Loads the level and runs it to play, skipping the intro.
    void StartPlaying(int level = 0) {
        Load(level);
        ToIntro();
        game->OnSkipIntro(0);
        Engine::Frame(kDt);
        ASSERT_EQ(game->State(), STATE::IDLE) << "skipping begins play on the same step";
    }
    // Raises the button's own up event with its ID, without a pointer or a hit test; the mouse
    // test below goes through real input instead.
    void Click(Kestrum::UI::Touch* t) {
        ASSERT_NE(t, nullptr);
        t->OnUp.Invoke(t->ID);
    }
    // Every zombie gone at once (their own short protection after a spawn would delay a death).
    void KillHerd() {
        for (auto* c : game->GetPlayer()->Cells()) engine::Destroy(c->gameObject());
    }
};

TEST_F(PirateBay, TheNormalRoadLeadsToLevelCompleteAndTheNextLevel) {
    Load(0);
    // Unscaled time, because the hints are promised in real seconds whatever the time scale is.
    const float start = engine::Time::unscaledTime;
    ASSERT_TRUE(RunUntilState(STATE::SHOWING_HINTS, 10));
    ASSERT_TRUE(RunUntil([&] { return game->State() == STATE::INITIALIZING; }, 20));
    EXPECT_GE(engine::Time::unscaledTime - start, 3.0f) << "the hints stay up for 3 s of real time";
    ToIntro();
    game->OnSkipIntro(0);
    ASSERT_TRUE(RunUntilState(STATE::IDLE, 1));

    // Reach the target: up to level index 6 every zombie gained counts.
    game->GetPlayer()->AllHerdSize = LevelManager::TargetHerdSize();
    ASSERT_TRUE(RunUntilState(STATE::STORMING_BEACH, 2));
    ASSERT_TRUE(RunUntilState(STATE::SHOWING_LEVEL_COMPLETE, 120)) << "the last sequence runs out";
    EXPECT_EQ(EnvironmentSettings::Speed, 0.0f);
    // The default of -1 tells a value that was never stored from a stored level index.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(LevelManager::KEY_CURRENT_LEVEL, -1), 1) << "progress stored";
    // Fifty points for each zombie of the target: a target of 20 needs a saved score of at least
    // 1000.
    EXPECT_GE(ScoreStore::SavedScore(), LevelManager::TargetHerdSize() * 50)
        << "the zombie score is recorded";

    game->OnNextLevel(0);
    // Read before another frame runs, so it is the finished level's id that the wait compares
    // with.
    const int old = game->GetInstanceID();
    ASSERT_TRUE(RunUntil([&] { return game->GetInstanceID() != old; }, 5))
        << "the level scene is loaded again";
    EXPECT_EQ(LevelManager::CurrentLevel(), 1);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "piratebay");
}

TEST_F(PirateBay, UpToLevelIndexSixEveryZombieGainedCountsAfterThatOnlyLivingOnes) {
    // One level on each side of the limit: 3 counts every zombie gained, 7 only the living.
    for (int level : {3, 7}) {
        SCOPED_TRACE(level);
        StartPlaying(level);
        Player* p = game->GetPlayer();
        const int target = LevelManager::TargetHerdSize();
        // The living herd must be short of the target, or level 7 would be won by its living
        // zombies and the two rules could not be told apart.
        ASSERT_GT(target, p->HerdSize());
        p->AllHerdSize = target;  // as if the rest had been caught and had died since
        Engine::RunFrames(3, kDt);
        if (level <= 6) {
            EXPECT_EQ(game->State(), STATE::STORMING_BEACH);
            EXPECT_EQ(game->LastHerdSize(), target) << "while storming the count shows the target";
        } else {
            EXPECT_EQ(game->State(), STATE::IDLE);
            EXPECT_EQ(game->LastHerdSize(), p->HerdSize());
        }
    }
}

TEST_F(PirateBay, LosingEveryZombieEndsInGameOverWithTheMenuUp) {
    // Starts above 1 so that the reset to 1 after the game over can be seen.
    Loadout::SetHerdStartSize(3);
    StartPlaying();
    KillHerd();
    ASSERT_TRUE(RunUntilState(STATE::SHOWING_GAME_OVER, 10));
    EXPECT_EQ(Loadout::HerdStartSize(), 1) << "perks are reset";
    EXPECT_EQ(ScoreStore::SavedScore(), 0);
    MenuManager* menus = game->Menus();
    Engine::Frame(kDt);
    EXPECT_FALSE(game->TapAreaUp()->gameObject()->activeInHierarchy());
    EXPECT_GT(EnvironmentSettings::Speed, 0.0f) << "game over in play leaves the world running";
    engine::Ref<Game> level(game);  // gone once the menu scene has replaced the level
    Key(engine::KeyCode::Escape);
    // The Ref turns false once the level's Game is destroyed. Both outcomes are accepted: the
    // level may still be on its way out, or the menu scene may already have replaced it.
    if (level)
        EXPECT_TRUE(level->State() == STATE::LOADING_MAIN_MENU || level->State() == STATE::LOADING)
            << "Escape leaves for the menu";
    else
        EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "MainMenu") << "Escape leaves for the menu";
    (void)menus;
}

TEST_F(PirateBay, GameOverWhileStormingTheBeachStopsTheWorld) {
    StartPlaying();
    // Lets the first second of play pass, in which a lost herd does not end the game, so that the
    // 2 s limit below is enough.
    Engine::RunFrames(70, kDt);
    game->GetPlayer()->AllHerdSize = LevelManager::TargetHerdSize();
    ASSERT_TRUE(RunUntilState(STATE::STORMING_BEACH, 1));
    KillHerd();
    ASSERT_TRUE(RunUntilState(STATE::SHOWING_GAME_OVER, 2)) << "the herd can still be lost while storming";
    EXPECT_EQ(EnvironmentSettings::Speed, 0.0f);
}

TEST_F(PirateBay, PowerUpIdsOutsideTheButtonsAreIgnored) {
    StartPlaying();
    const int coins = MoneyBlocks::Blocks();
    // The buttons have the ids 0 to 3, so -1 and 4 lie just outside at either end and 99 far
    // beyond.
    for (int id : {-1, 4, 99}) game->OnPowerUp(id);
    Engine::RunFrames(5, kDt);
    EXPECT_EQ(game->State(), STATE::IDLE);
    EXPECT_EQ(MoneyBlocks::Blocks(), coins);
}

TEST_F(PirateBay, EscapePausesAtTimeScaleZeroAndResumesIntoPlay) {
    StartPlaying();
    Key(engine::KeyCode::Escape);
    ASSERT_EQ(game->State(), STATE::PAUSED);
    EXPECT_EQ(engine::Time::timeScale, 0.0f);
    EXPECT_FALSE(game->TapAreaUp()->gameObject()->activeInHierarchy());
    Key(engine::KeyCode::Escape);
    EXPECT_EQ(game->State(), STATE::IDLE);
    EXPECT_EQ(engine::Time::timeScale, 1.0f);
    Key(engine::KeyCode::P);
    EXPECT_EQ(game->State(), STATE::PAUSED) << "P pauses too";
    // Called directly, the resume shows in the state only after the next step, hence the frame
    // before the check.
    game->OnResume();
    Engine::Frame(kDt);
    EXPECT_EQ(game->State(), STATE::IDLE);
}

TEST_F(PirateBay, RestartFromThePauseMenuOpensTheMenuSceneOnTheLoadoutScreen) {
    StartPlaying();
    game->OnPause();
    ASSERT_TRUE(RunUntilState(STATE::PAUSED, 1));
    game->OnRestart();
    // After one step the old Game still exists and can be asked for its state; the three steps
    // below finish the change of scene, and from then on only the scene and the static values are
    // read.
    Engine::Frame(kDt);
    EXPECT_EQ(game->State(), STATE::LOADING_MAIN_MENU);
    EXPECT_TRUE(MainMenu::Restart);
    Engine::RunFrames(3, kDt);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "MainMenu");
    EXPECT_EQ(engine::Time::timeScale, 1.0f) << "the menu scene does not start paused";
}

TEST_F(PirateBay, TheLanguageMenuChangesTheLanguageAndReturnsToThePauseMenu) {
    StartPlaying();
    game->OnPause();
    ASSERT_TRUE(RunUntilState(STATE::PAUSED, 1));
    game->OnLanguage();
    ASSERT_TRUE(RunUntilState(STATE::SHOWING_LANGUAGE_MENU, 1));
    // The game's state and the menu's own state are separate, so the click waits until the menu
    // itself is showing.
    ASSERT_TRUE(RunUntil(
        [&] { return game->Menus()->Language()->State() == Kestrum::UI::Menu::MenuBase::STATE::SHOWING; },
        1));
    auto* german = engine::GameObject::Find("LanguageMenu")->transform()->Find("Grid/German")->gameObject();
    Click(german->GetComponent<Kestrum::UI::Touch>());
    ASSERT_TRUE(RunUntilState(STATE::PAUSED, 1));
    EXPECT_EQ(Kestrum::Language::Texts::CurrentLanguage(), Kestrum::Language::Texts::LANGUAGE::GERMAN);
    Engine::RunFrames(2, kDt);
    EXPECT_TRUE(
        engine::GameObject::Find("PauseMenu")->transform()->Find("Panel")->gameObject()->activeSelf());
    // Back in the pause menu the level must still stand still; choosing a language does not resume
    // it.
    EXPECT_EQ(engine::Time::timeScale, 0.0f);

    // Escape in the language menu is back, too.
    game->OnLanguage();
    ASSERT_TRUE(RunUntilState(STATE::SHOWING_LANGUAGE_MENU, 1));
    Key(engine::KeyCode::Escape);
    EXPECT_EQ(game->State(), STATE::PAUSED);
}

TEST_F(PirateBay, APauseAskedForBeforePlayWaitsForTheFirstPlayStep) {
    Load(0);
    ASSERT_TRUE(RunUntilState(STATE::SHOWING_HINTS, 10));
    // Asked for while the hints are up; the request has to survive the rest of loading and the
    // intro.
    game->OnPause();
    ToIntro();
    EXPECT_EQ(game->State(), STATE::SHOWING_ANIMATION) << "no pause before play";
    game->OnSkipIntro(0);
    // This step only leaves the intro for IDLE. The next one is the first to run play itself, and
    // there the waiting pause is taken.
    Engine::Frame(kDt);
    EXPECT_EQ(game->State(), STATE::IDLE);
    Engine::Frame(kDt);
    EXPECT_EQ(game->State(), STATE::PAUSED) << "the pending pause is taken at the first play step";
}

TEST_F(PirateBay, BoostRunsSixSecondsAndASecondBoostWaitsForTheFirst) {
    StartPlaying();
    MoneyBlocks::AddBlocks(100);
    Engine::Frame(kDt);
    // Read after a frame with the added coins, so that the only difference measured below is the
    // price of the boost.
    const int before = MoneyBlocks::Blocks();
    Key(engine::KeyCode::Alpha2);
    ASSERT_TRUE(RunUntil([&] { return game->Booster()->Active; }, 1));
    EXPECT_EQ(MoneyBlocks::Blocks(), before - PowerUpManager::Cost(POWER_UP::BOOST));
    EXPECT_FLOAT_EQ(EnvironmentSettings::Speed, 2.0f);
    EXPECT_EQ(game->GetPlayer()->GetHerd()->Formation, Herd::FORMATION::SINGLE_FILE_MERGED);

    // A second boost granted while the first runs (a card, the skin's free one) waits for it.
    Engine::RunFrames(60, kDt);
    // Grants the boost directly instead of buying it with the key, as the balance was already
    // checked above.
    game->PowerUpUsed(static_cast<int>(POWER_UP::BOOST));
    // Sixty steps, about one of the boost's six seconds, have gone by, so about five remain; the
    // check below allows 0.1 s for rounding to whole steps.
    const float firstEnds = engine::Time::timeSinceLevelLoad + 5.0f;
    ASSERT_TRUE(RunUntil([&] { return !game->Booster()->Active; }, 6));
    EXPECT_GE(engine::Time::timeSinceLevelLoad, firstEnds - 0.1f);
    // Active has to be seen false first and then true again. Had the second boost merely
    // lengthened the first, the wait above would have run out.
    ASSERT_TRUE(RunUntil([&] { return game->Booster()->Active; }, 0.5)) << "the second boost starts";
    EXPECT_FLOAT_EQ(EnvironmentSettings::Speed, 2.0f);
    ASSERT_TRUE(RunUntil([&] { return !game->Booster()->Active; }, 7));
    Engine::RunFrames(2, kDt);
    EXPECT_FLOAT_EQ(EnvironmentSettings::Speed, 1.0f);
    EXPECT_EQ(game->GetPlayer()->GetHerd()->Formation, Herd::FORMATION::PYRAMID);
}

TEST_F(PirateBay, ASkinsBoostRunsAtItsOwnSpeedOnce) {
    StartPlaying();
    // Three differs from the standard boost's 2, so the speed shows which scale was used. Using it
    // sets the scale back to 0.
    PowerUpManager::SetStartBoostScale(3.0f);
    game->PowerUpUsed(static_cast<int>(POWER_UP::BOOST));
    ASSERT_TRUE(RunUntil([&] { return game->Booster()->Active; }, 1));
    EXPECT_FLOAT_EQ(EnvironmentSettings::Speed, 3.0f);
    ASSERT_TRUE(RunUntil([&] { return !game->Booster()->Active; }, 7));
    EXPECT_FLOAT_EQ(EnvironmentSettings::Speed, 1.0f);
    EXPECT_FLOAT_EQ(PowerUpManager::StartBoostScale(), 0.0f) << "the next boost is a standard one";
}

TEST_F(PirateBay, EveryPowerUpIsBoughtAndTakesEffect) {
    StartPlaying();
    MoneyBlocks::AddBlocks(200);
    Engine::RunFrames(2, kDt);
    Player* p = game->GetPlayer();

    const int gained = p->AllHerdSize;
    // Key 1 needs at least one of this power-up in stock for the steps below to mean anything.
    ASSERT_GT(PowerUpManager::PowerUpCount(POWER_UP::INCREASE_HORDE), 0);
    engine::Input::ScriptKeyDown(engine::KeyCode::Alpha1);
    Engine::Frame(kDt);
    engine::Input::ScriptKeyUp(engine::KeyCode::Alpha1);
    // The bigger horde plays a rewarded video first, which pauses the level until it is over.
    ASSERT_TRUE(RunUntil([&] { return game->State() == STATE::PAUSED; }, 1));
    // The zombies arrive only after the video is closed, so each round runs 30 steps and tries
    // Return again. The loop stops at the gain of two, or after 40 rounds, when the check below
    // fails.
    for (int i = 0; i < 40 && p->AllHerdSize != gained + 2; ++i) {
        Engine::RunFrames(30, kDt);
        Key(engine::KeyCode::Return);  // closes the video once it has run
    }
    EXPECT_EQ(p->AllHerdSize, gained + 2) << "key 1: two more zombies";
    ASSERT_TRUE(RunUntilState(STATE::IDLE, 1));

    Click(game->PowerUpButton(3));
    ASSERT_TRUE(RunUntil(
        [&] {
            // The berserker is known by its mass: one zombie of 200 or more in the herd is enough.
            for (auto* c : p->Cells())
                if (c->Mass() >= 200) return true;
            return false;
        },
        2))
        << "a berserker";

    // Flame on is tried only when its button is on screen; its sign of success is a falling coin
    // balance.
    if (game->PowerUpButton(2)->gameObject()->activeInHierarchy()) {
        const int coins = MoneyBlocks::Blocks();
        Click(game->PowerUpButton(2));
        ASSERT_TRUE(RunUntil([&] { return MoneyBlocks::Blocks() < coins; }, 1)) << "flame on is paid";
    }
}

TEST_F(PirateBay, AStartingHerdOfFourGainsThreeZombiesOneSecondApart) {
    Loadout::SetHerdStartSize(4);
    StartPlaying();
    Player* p = game->GetPlayer();
    const int start = p->AllHerdSize;
    // At sixty steps to the second, the checks fall at 63, 123 and 243 steps, just after the first
    // and second seconds and about four seconds in. The last one leaves room for a fourth zombie,
    // so it also shows that the gain stops at three.
    Engine::RunFrames(63, kDt);
    EXPECT_EQ(p->AllHerdSize, start + 1);
    Engine::RunFrames(60, kDt);
    EXPECT_EQ(p->AllHerdSize, start + 2);
    Engine::RunFrames(120, kDt);
    EXPECT_EQ(p->AllHerdSize, start + 3);
    // The larger start is used up by this run, so the next one begins with a single zombie again.
    EXPECT_EQ(Loadout::HerdStartSize(), 1);
}

TEST_F(PirateBay, AnIntroDestroyedBeforeItPlaysIsLeftAloneAndPlayBegins) {
    Load(0);
    ASSERT_TRUE(RunUntilState(STATE::WAITING_FOR_INTRO, 20));
    // The waiting state can be reached before the intro is placed, so its arrival is waited for
    // separately.
    ASSERT_TRUE(RunUntil([&] { return game->Animation() != nullptr; }, 30))
        << "the first level places its intro";
    // Animation() gives an interface, so a cast to Component is needed to reach the object.
    // Immediate destruction makes the pointer null by the very next line.
    engine::DestroyImmediate(dynamic_cast<engine::Component*>(game->Animation())->gameObject());
    EXPECT_EQ(game->Animation(), nullptr);
    game->OnStartAnimation();  // its start request was already on its way
    Engine::RunFrames(2, kDt);
    EXPECT_EQ(game->State(), STATE::IDLE) << "play begins instead of waiting for an intro that is gone";
}

TEST_F(PirateBay, WAndSSteerAndAHeldAreaHoldsBackGameOver) {
    StartPlaying();
    Engine::RunFrames(70, kDt);  // past the protection after the start
    // Looks up the lead on every call, as another zombie may have taken its place. It needs a
    // living herd, so it is not used after KillHerd.
    auto leadY = [&] { return game->GetPlayer()->FindLeadCell()->transform()->position().y; };
    const float y0 = leadY();
    engine::Input::ScriptKeyDown(engine::KeyCode::W);
    Engine::RunFrames(40, kDt);
    EXPECT_GT(leadY(), y0 + 0.1f) << "W pushes the lead zombie up";
    engine::Input::ScriptKeyUp(engine::KeyCode::W);
    engine::Input::ScriptKeyDown(engine::KeyCode::DownArrow);
    // Gives the change of key two steps to take hold before the height is measured again.
    Engine::RunFrames(2, kDt);
    const float y1 = leadY();
    Engine::RunFrames(40, kDt);
    EXPECT_LT(leadY(), y1 - 0.1f) << "the down arrow pushes it down";

    // Steering comes first in the play step: the game-over test waits for the area to be let go.
    KillHerd();
    // The down arrow is still held here, and that alone keeps the game in IDLE with no zombie
    // left.
    Engine::RunFrames(60, kDt);
    EXPECT_EQ(game->State(), STATE::IDLE);
    engine::Input::ScriptKeyUp(engine::KeyCode::DownArrow);
    ASSERT_TRUE(RunUntilState(STATE::SHOWING_GAME_OVER, 0.2));
}

TEST_F(PirateBay, TheMouseClicksThePauseButtonAndTheResumeButton) {
    StartPlaying();
    engine::Camera* ui = nullptr;
    for (engine::Camera* c : engine::Camera::allCameras())
        if (c->gameObject()->name == "UI Camera") ui = c;
    ASSERT_NE(ui, nullptr);
    auto click = [&](const char* root, const char* path) {
        engine::Transform* t = engine::GameObject::Find(root)->transform()->Find(path);
        ASSERT_NE(t, nullptr) << path;
        // Turns the button's place in the world into screen pixels of the camera that draws the
        // menus, so the click has to find the button by its position.
        const engine::Vector3 at = ui->WorldToScreenPoint(t->position());
        engine::Input::ScriptMouseMove({at.x, at.y});
        engine::Input::ScriptMouseButtonDown(0);
        // The button is held for a few steps before release, so that press and release are seen in
        // different frames.
        Engine::RunFrames(3, kDt);
        engine::Input::ScriptMouseButtonUp(0);
        Engine::RunFrames(6, kDt);
    };
    click("IngameMenu", "Bar/PauseButton");
    ASSERT_EQ(game->State(), STATE::PAUSED);
    click("PauseMenu", "Panel/Resume");
    EXPECT_EQ(game->State(), STATE::IDLE);
}

TEST_F(PirateBay, NoGameOverInTheFirstSecondOfPlay) {
    StartPlaying();
    KillHerd();
    // Still inside the first second of play; the herd is already gone, yet the end must wait.
    Engine::RunFrames(30, kDt);
    EXPECT_EQ(game->State(), STATE::IDLE);
    ASSERT_TRUE(RunUntilState(STATE::SHOWING_GAME_OVER, 3));
}

// A level file that cannot be read leaves no road: the level scene stops with the reason and goes
// back to the menu instead of scrolling an empty beach for ever.
TEST_F(PirateBay, ABrokenLevelFileStopsTheLevelWithTheReasonAndGoesBackToTheMenu) {
    const std::optional<std::string> real = engine::Resources::FindFile("levels", ".bytes");
    ASSERT_TRUE(real);
    // Read before the temporary content is set up, so these are the real file's bytes.
    const std::string bytes = testsupport::Slurp(*real);
    // One file is cut off after 100 bytes and one is four zero bytes. The length 4 is passed
    // because a string built from the literal alone would stop at the first zero and be empty.
    for (const std::string& broken : {bytes.substr(0, 100), std::string("\x00\x00\x00\x00", 4)}) {
        SCOPED_TRACE(broken.size());
        engine::Engine::Reset();
        testsupport::TempContent content;
        content.Write("levels.bytes", broken);
        // Drops what is already loaded, so that the level data is read again, this time from the
        // broken file.
        engine::Resources::UnloadAll();
        testsupport::LogCapture log;
        std::string reason;
        // Attached before Load so that a failure during loading is caught. The callback writes
        // into `reason`, which is declared first and so outlives the attachment.
        auto failed = LevelManager::OnLoadFailed.Attach([&](const std::string& why) { reason = why; });
        Load(0);
        EXPECT_TRUE(RunUntil([] { return engine::SceneManager::GetActiveScene().name == "MainMenu"; }, 30));
        EXPECT_NE(reason.find("no level can be played"), std::string::npos) << reason;
        EXPECT_TRUE(log.Has(reason));
        // Drops whatever came from the temporary content before it goes away, so that the next
        // round or test reads its own files.
        engine::Resources::UnloadAll();
    }
}

TEST_F(PirateBay, TheBotCompletesTheFirstLevel) {
    // The bot is installed before the level loads, so it is there from the first step.
    auto* bot = AutoPlayer::Install(true);
    Load(0);
    // A finished level may also be a lost one, so the wait only ends the run and the result is
    // checked after it.
    ASSERT_TRUE(RunUntil([&] { return bot->FinishedLevels() > 0; }, 900));
    EXPECT_EQ(bot->Last().result, "complete") << bot->Last().Json();
}

}  // namespace
