#pragma once

#include <string>

#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflect.h"
#include "game/play/Game.h"

// A bot that plays the level scene: steers the lead zombie towards victims and away from
// projectiles, fire and deadly areas, spends power-ups, skips intros and goes on through the
// end-of-level menus. Started on the title screen it presses Start and Go itself (a moment
// apart, so a watcher can follow), taking an offline reward and closing dialogs on the way. It lives on an
// object that survives scene changes and reports every finished level as one JSON line on standard output.
class AutoPlayer : public engine::Component {
public:
    // What the bot knows about a finished level.
    struct Result {
        int level = 0;       // as the player sees it (1-based)
        std::string result;  // "complete", "game_over" or "timeout"
        float duration = 0;  // game seconds from the start of play
        int herd = 0;
        int lost = 0;
        int caught = 0;
        int coins = 0;
        int score = 0;
        std::string Json() const;
    };

    // Quit after the first finished level (one JSON line); otherwise play on.
    bool StopAfterLevel = true;
    // A level still running after this many game seconds of play ends as "timeout".
    float TimeLimit = 900.0f;
    engine::Callback<const Result&> OnLevelFinished;

    // Creates the bot on an object that survives scene changes.
    static AutoPlayer* Install(bool stopAfterLevel);

    const Result& Last() const { return _last; }
    int FinishedLevels() const { return _finished; }

    void Update() override;

private:
    void StartLevel(Game* game);
    void Steer(Game* game);
    void UsePowerUps(Game* game);
    void Finish(Game* game, const char* result);
    static void Hold(TouchRaycastEvent* area, bool down);
    // True while a video panel is up.
    bool WatchVideo();
    // Works the menu scene towards a level; false when there is no menu.
    bool DriveMenu();
    void PressReturn();

    engine::Ref<Game> _game;
    bool _playStarted = false;
    bool _reported = false;
    float _playStart = 0.0f;
    float _nextPowerUpCheck = 0.0f;
    int _startExtra = 0;        // zombies the starting herd still owed when play began
    int _increaseHerdUses = 0;  // each adds two zombies that were not caught
    int _lost = 0;
    int _finished = 0;
    int _nearVictims = 0;
    int _nearDangers = 0;
    bool _closeKeyDown = false;
    int _menuState = -1;
    float _menuSince = 0.0f;
    float _endShown = 0.0f;  // when the end screen of the level came up
    Result _last;
    engine::Subscription _onDie;
};
