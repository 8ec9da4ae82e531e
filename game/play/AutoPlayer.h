#pragma once

#include <deque>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflect.h"
#include "game/level/files/SequencePart.h"
#include "game/play/BotSkill.h"
#include "game/play/Game.h"

// A bot that plays the level scene: steers the lead zombie towards victims and away from
// projectiles, fire and deadly areas, spends power-ups, skips intros and goes on through the
// end-of-level menus. Started on the title screen it presses Start and Go itself (a moment
// apart, so a watcher can follow), taking an offline reward and closing dialogs on the way. How
// well it plays is its `BotSkill`; its own noise comes from a generator of its own seeded once, so a
// seed gives the same play every time. It lives on an object that survives scene changes and
// reports every finished level as one JSON line on standard output, with what the world placed
// during play (for the balance simulator).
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
        std::string bot = "expert";
        float held = 0;                      // seconds a tap area was held
        int startBalance = 0;                // coins held when play began
        int balance = 0;                     // coins held at the end (after any skin bought)
        int videos = 0;                      // rewarded videos watched so far, all levels
        std::vector<int> skins;              // catalogue indices unlocked at the end
        int tiles = 0;                       // parts placed after the intro scene, before the storming
        int emptyTiles = 0;                  // of those, parts without a hazard
        int longestEmpty = 0;                // most empty parts in a row
        std::map<std::string, int> hazards;  // placed during play, by template name
        std::vector<float> difficultyTime;   // seconds of play at each difficulty index
        std::string Json() const;
    };

    // Quit after the first finished level (one JSON line); otherwise play on.
    bool StopAfterLevel = true;
    // A level still running after this many game seconds of play ends as "timeout".
    float TimeLimit = 900.0f;
    engine::Callback<const Result&> OnLevelFinished;

    // Creates the bot on an object that survives scene changes.
    static AutoPlayer* Install(bool stopAfterLevel, const BotSkill& skill = BotSkill{}, int seed = 0);

    BotSkill Skill;
    // Buys the cheapest locked skin it can pay for with coins when a level ends, and saves for
    // it: only coins above its price go on power-ups (a campaign).
    bool BuySkins = false;

    const Result& Last() const { return _last; }
    int FinishedLevels() const { return _finished; }

    void Update() override;

private:
    void StartLevel(Game* game);
    void Steer(Game* game);
    void UsePowerUps(Game* game);
    void Finish(Game* game, const char* result);
    static void Hold(TouchRaycastEvent* area, bool down);
    // The lane the bot wants now, from what it perceives.
    float Plan(Game* game, const engine::Vector3& lead);
    bool Perceived(engine::Component* c) const;
    void Count(const SequencePart& part);
    void BuyASkin();
    // The price of the cheapest skin still locked that coins buy (0: none), read once a level.
    int NextSkinPrice();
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
    engine::Subscription _onPart;

    struct Decision {
        float at;  // level clock time from which it is acted on
        float y;
    };
    std::deque<Decision> _decisions;
    float _nextDecision = 0.0f;
    float _aimError = 0.0f;
    float _held = 0.0f;
    int _startBalance = 0;
    int _nextSkinPrice = -1;
    std::mt19937 _rng;
    // What the world placed after the intro scene.
    bool _counting = false;
    int _tiles = 0, _emptyTiles = 0, _emptyRun = 0, _longestEmpty = 0;
    std::map<std::string, int> _hazards;
    std::vector<float> _difficultyTime;
};
