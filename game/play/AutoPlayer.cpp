#include "game/play/AutoPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/content/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "game/cellengine/Cell.h"
#include "game/core/CooldownTimer.h"
#include "game/herd/Loadout.h"
#include "game/herd/MoneyBlocks.h"
#include "game/herd/Player.h"
#include "game/herd/PowerUpManager.h"
#include "game/level/progress/LevelManager.h"
#include "game/menus/MainMenu.h"
#include "game/platform/DesktopVideoPanel.h"
#include "game/platform/EditorPopup.h"
#include "game/platform/NativePopupManager.h"
#include "game/play/ScoreStore.h"
#include "game/ui/Touch.h"
#include "game/ui/TouchRaycastEvent.h"

namespace {
using STATE = Game::STATE;
using POWER_UP = PowerUpManager::POWER_UP;

// Things come towards the herd from smaller x (the world moves to larger x).
constexpr float kAhead = -1.0f;
constexpr float kLookAhead = 7.0f;
constexpr float kTopLane = 2.1f;
constexpr float kBottomLane = -2.1f;
constexpr float kLaneStep = 0.15f;
constexpr float kDeadBand = 0.12f;
// Real seconds the bot waits on each menu screen before it presses anything.
constexpr float kMenuPause = 0.8f;

constexpr int Layer(int n) {
    return 1 << n;
}
constexpr int kVictimMask = Layer(9) | Layer(10);
// Bullets and thrown bombs, areas deadly to the herd, bombs lying in wait, fire.
constexpr int kDangerMask = Layer(14) | Layer(16) | Layer(27) | Layer(28);

// Closeness in x: what is near counts more than what is far ahead; what is behind hardly counts.
float Ahead(float dx) {
    const float d = dx * kAhead;
    if (d < -0.6f) return 0.0f;
    return 1.0f / (1.0f + std::max(d, 0.0f) * 0.45f);
}
}  // namespace

std::string AutoPlayer::Result::Json() const {
    char buf[320];
    std::snprintf(buf, sizeof buf,
                  "{\"level\": %d, \"result\": \"%s\", \"duration\": %.2f, \"herd\": %d, \"lost\": %d, "
                  "\"caught\": %d, \"coins\": %d, \"score\": %d}",
                  level, result.c_str(), duration, herd, lost, caught, coins, score);
    return buf;
}

AutoPlayer* AutoPlayer::Install(bool stopAfterLevel) {
    auto* go = engine::GameObject::Create("AutoPlayer");
    engine::DontDestroyOnLoad(go);
    auto* bot = go->AddComponent<AutoPlayer>();
    bot->StopAfterLevel = stopAfterLevel;
    return bot;
}

void AutoPlayer::Hold(TouchRaycastEvent* area, bool down) {
    if (area) area->IsDown = down;
}

void AutoPlayer::StartLevel(Game* game) {
    _game = game;
    _playStarted = false;
    _reported = false;
    _lost = 0;
    _increaseHerdUses = 0;
    _nextPowerUpCheck = 0.0f;
    _onDie.Reset();
}

void AutoPlayer::Finish(Game* game, const char* result) {
    if (_reported) return;
    _reported = true;
    Player* p = game->GetPlayer();
    _last = Result{};
    _last.level = LevelManager::CurrentLevel() + 1;
    _last.result = result;
    _last.duration = _playStarted ? engine::Time::timeSinceLevelLoad - _playStart : 0.0f;
    _last.herd = p ? p->HerdSize() : 0;
    _last.lost = _lost;
    const int gained = p ? p->AllHerdSize : 0;
    _last.caught = std::max(0, gained - 1 - _startExtra - 2 * _increaseHerdUses);
    _last.coins = MoneyBlocks::CurrentLevelGetMoney();
    _last.score = ScoreStore::SavedScore();
    ++_finished;
    std::printf("%s\n", _last.Json().c_str());
    std::fflush(stdout);
    if (!OnLevelFinished.Empty()) OnLevelFinished.Invoke(_last);
    if (StopAfterLevel) engine::Engine::RequestQuit();
}

void AutoPlayer::Steer(Game* game) {
    TouchRaycastEvent* up = game->TapAreaUp();
    TouchRaycastEvent* down = game->TapAreaDown();
    Player* player = game->GetPlayer();
    auto* lead = player ? player->FindLeadCell() : nullptr;
    if (!lead) {
        Hold(up, false);
        Hold(down, false);
        return;
    }
    const engine::Vector3 at = lead->transform()->position();
    const engine::Vector2 centre{at.x + kAhead * (kLookAhead * 0.5f - 0.5f), 0.0f};
    const engine::Vector2 size{kLookAhead + 1.0f, (kTopLane - kBottomLane) + 2.0f};
    const auto victims = engine::Physics2D::OverlapBoxAll(centre, size, 0.0f, kVictimMask);
    const auto dangers = engine::Physics2D::OverlapBoxAll(centre, size, 0.0f, kDangerMask);
    _nearVictims = static_cast<int>(victims.size());
    _nearDangers = static_cast<int>(dangers.size());

    float bestY = at.y, bestScore = -1e9f;
    // Only the heights the lead can reach (the playable band holds it) are worth aiming at.
    const float bottom = std::max(kBottomLane, std::min(lead->BandBottom(), at.y));
    const float top = std::min(kTopLane, std::max(lead->BandTop(), at.y));
    for (float y = bottom; y <= top + 1e-3f; y += kLaneStep) {
        float score = -0.08f * std::fabs(y - at.y);
        for (auto* c : victims) {
            const engine::Vector3 v = c->transform()->position();
            const float dy = v.y - y;
            score += 1.0f * Ahead(v.x - at.x) * std::exp(-(dy * dy) / 0.3f);
        }
        for (auto* c : dangers) {
            const engine::Vector3 d = c->transform()->position();
            const float dy = d.y - y;
            score -= 5.0f * Ahead(d.x - at.x) * std::exp(-(dy * dy) / 0.45f);
        }
        if (score > bestScore) {
            bestScore = score;
            bestY = y;
        }
    }
    Hold(up, bestY > at.y + kDeadBand);
    Hold(down, bestY < at.y - kDeadBand);
}

void AutoPlayer::UsePowerUps(Game* game) {
    const float now = engine::Time::timeSinceLevelLoad;
    if (now < _nextPowerUpCheck) return;
    _nextPowerUpCheck = now + 0.5f;
    auto usable = [&](POWER_UP p) {
        const int i = static_cast<int>(p);
        Kestrum::UI::Touch* button = game->PowerUpButton(i);
        return button && button->gameObject()->activeInHierarchy() && PowerUpManager::PowerUpCount(p) > 0 &&
               MoneyBlocks::Blocks() >= PowerUpManager::Cost(p);
    };
    auto use = [&](POWER_UP p) { game->OnPowerUp(static_cast<int>(p)); };
    Player* player = game->GetPlayer();
    const int herd = player ? player->HerdSize() : 0;
    const int coins = MoneyBlocks::Blocks();

    // Free zombies first; a berserker saves a small herd heading into danger; a boost hurries
    // through empty stretches while there are coins to spare.
    if (usable(POWER_UP::INCREASE_HORDE) && PowerUpManager::Cost(POWER_UP::INCREASE_HORDE) == 0) {
        use(POWER_UP::INCREASE_HORDE);
        ++_increaseHerdUses;
        return;
    }
    if (herd <= 3 && _nearDangers > 0 && usable(POWER_UP::BERSERKER)) {
        use(POWER_UP::BERSERKER);
        return;
    }
    if (_nearDangers > 0 && herd <= 5 && coins >= 60 && usable(POWER_UP::FLAME_ON)) {
        use(POWER_UP::FLAME_ON);
        return;
    }
    auto* booster = game->Booster();
    const bool boosting = booster && booster->Active;
    if (!boosting && _nearVictims == 0 && _nearDangers == 0 && coins >= 60 && usable(POWER_UP::BOOST))
        use(POWER_UP::BOOST);
}

void AutoPlayer::PressReturn() {
    engine::Input::ScriptKeyDown(engine::KeyCode::Return);
    _closeKeyDown = true;  // let go on the next frame
}

bool AutoPlayer::WatchVideo() {
    // A rewarded video (the bigger horde) pauses the level; the bot watches it to the end and closes it.
    if (_closeKeyDown) {
        engine::Input::ScriptKeyUp(engine::KeyCode::Return);
        _closeKeyDown = false;
    }
    DesktopVideoPanel* panel = DesktopVideoPanel::Current();
    if (!panel) return false;
    if (panel->State() == DesktopVideoPanel::STATE::CAN_CLOSE) PressReturn();
    return true;
}

bool AutoPlayer::DriveMenu() {
    using MENU = MainMenu::STATE;
    MainMenu* menu = engine::FindObjectOfType<MainMenu>();
    if (!menu) return false;
    const float now = engine::Time::unscaledTime;
    const int state = static_cast<int>(menu->State());
    if (state != _menuState) {
        _menuState = state;
        _menuSince = now;
    }
    if (now - _menuSince < kMenuPause) return true;
    _menuSince = now;  // one press per pause
    // A dialog (a claim's "Claimed!") owns the keys; Return takes its button.
    if (EditorPopup* popup = NativePopupManager::Current(); popup && !popup->IsDestroying()) {
        PressReturn();
        return true;
    }
    switch (menu->State()) {
        case MENU::SHOWING_MAIN_MENU:
            menu->OnStart(0);
            break;
        case MENU::SHOWING_LOADOUT_MENU:
            menu->OnGo(0);
            break;
        case MENU::SHOWING_OFFLINE_MENU:
            menu->OnGetOfflineReward(0);
            break;
        case MENU::SHOWING_EXIT_CONFIRM:
            menu->OnNo(0);
            break;
        case MENU::SHOWING_MODE_MENU:
        case MENU::SHOWING_CELL_MENU:
        case MENU::SHOWING_FREE_MONEY:
        case MENU::SHOWING_LANGUAGE_MENU:
            menu->OnBack();
            break;
        default:
            break;  // loading, or a video: wait
    }
    return true;
}

void AutoPlayer::Update() {
    if (WatchVideo()) return;
    Game* game = _game.Get();
    if (!game) {
        game = engine::FindObjectOfType<Game>();
        if (!game) {
            DriveMenu();
            return;
        }
        StartLevel(game);
    }
    const float now = engine::Time::timeSinceLevelLoad;
    switch (game->State()) {
        case STATE::SHOWING_ANIMATION:
            game->OnSkipIntro(0);
            break;
        case STATE::IDLE:
        case STATE::STORMING_BEACH:
            if (!_playStarted) {
                _playStarted = true;
                _playStart = now;
                _startExtra = std::max(0, Loadout::HerdStartSize() - 1);
                if (Player* p = game->GetPlayer()) _onDie = p->OnDie.Attach([this] { ++_lost; });
            }
            Steer(game);
            UsePowerUps(game);
            if (now - _playStart > TimeLimit) {
                Finish(game, "timeout");
                if (!StopAfterLevel) engine::SceneManager::LoadScene("piratebay");
            }
            break;
        case STATE::PAUSED:
        case STATE::SHOWING_LANGUAGE_MENU:
            // Only a lost window focus pauses a bot's game: carry on.
            game->OnResume();
            game->OnBack();
            break;
        case STATE::SHOWING_LEVEL_COMPLETE:
            if (!_reported) _endShown = engine::Time::unscaledTime;
            Finish(game, "complete");
            // A moment on the end screen, as on the menu screens, before going on.
            if (!StopAfterLevel && engine::Time::unscaledTime - _endShown >= kMenuPause) game->OnNextLevel(0);
            break;
        case STATE::SHOWING_GAME_OVER:
            if (!_reported) _endShown = engine::Time::unscaledTime;
            Finish(game, "game_over");
            // The menu's restart goes through the loadout screen; the bot starts the level again itself.
            if (!StopAfterLevel && engine::Time::unscaledTime - _endShown >= kMenuPause &&
                !engine::SceneManager::HasPendingLoad())
                engine::SceneManager::LoadScene("piratebay");
            break;
        default:
            break;
    }
}

HT_COMPONENT(AutoPlayer) {
    t.Field("StopAfterLevel", &AutoPlayer::StopAfterLevel).Field("TimeLimit", &AutoPlayer::TimeLimit);
}
