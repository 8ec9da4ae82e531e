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
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2D.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/physics3d/Physics.h"
#include "engine/physics3d/SphereCollider.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "game/cellengine/Cell.h"
#include "game/core/CooldownTimer.h"
#include "game/herd/Loadout.h"
#include "game/herd/MoneyBlocks.h"
#include "game/herd/Player.h"
#include "game/herd/PowerUpManager.h"
#include "game/level/files/Hazards.h"
#include "game/level/progress/Difficulty.h"
#include "game/level/progress/LevelManager.h"
#include "game/level/world/BackgroundScroller.h"
#include "game/menus/MainMenu.h"
#include "game/menus/SkinLocker.h"
#include "game/platform/AdsModify.h"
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
    // Two units ahead means dx = -2, so d = 2 and the weight is 1 / 1.9, about 0.53. From level
    // with the lead to 0.6 behind it the weight stays 1, and beyond that it drops to 0.
    const float d = dx * kAhead;
    if (d < -0.6f) return 0.0f;
    return 1.0f / (1.0f + std::max(d, 0.0f) * 0.45f);
}
}  // namespace

std::string AutoPlayer::Result::Json() const {
    char buf[400];
    std::snprintf(buf, sizeof buf,
                  "{\"level\": %d, \"result\": \"%s\", \"duration\": %.2f, \"herd\": %d, \"lost\": %d, "
                  "\"caught\": %d, \"coins\": %d, \"score\": %d, \"bot\": \"%s\", \"startBalance\": %d, "
                  "\"balance\": %d, "
                  "\"videos\": %d, \"held\": %.2f, \"tiles\": %d, \"emptyTiles\": %d, \"longestEmpty\": %d",
                  level, result.c_str(), duration, herd, lost, caught, coins, score, bot.c_str(),
                  startBalance, balance, videos, held, tiles, emptyTiles, longestEmpty);
    std::string out = buf;
    out += ", \"skins\": [";
    for (size_t i = 0; i < skins.size(); ++i) out += (i ? ", " : "") + std::to_string(skins[i]);
    out += "], \"hazards\": {";
    bool first = true;
    for (const auto& [name, n] : hazards) {
        out += (first ? "\"" : ", \"") + name + "\": " + std::to_string(n);
        first = false;
    }
    out += "}, \"difficultyTime\": [";
    for (size_t i = 0; i < difficultyTime.size(); ++i) {
        std::snprintf(buf, sizeof buf, "%s%.2f", i ? ", " : "", difficultyTime[i]);
        out += buf;
    }
    return out + "]}";
}

AutoPlayer* AutoPlayer::Install(bool stopAfterLevel, const BotSkill& skill, int seed) {
    auto* go = engine::GameObject::Create("AutoPlayer");
    engine::DontDestroyOnLoad(go);
    auto* bot = go->AddComponent<AutoPlayer>();
    bot->StopAfterLevel = stopAfterLevel;
    bot->Skill = skill;
    // Its own generator: the bot's slips never draw from the world's random numbers.
    bot->_rng.seed(static_cast<std::mt19937::result_type>(seed) * 2654435761u + 97u);
    return bot;
}

// IsDown is the flag a finger or the mouse sets, and Game reads it through TapAreaHeld. It keeps
// its value until written again, so a hold must be released explicitly.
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
    _decisions.clear();
    _nextDecision = 0.0f;
    _counting = false;
    _tiles = _emptyTiles = _emptyRun = _longestEmpty = 0;
    _held = 0.0f;
    _hazards.clear();
    _difficultyTime.clear();
    _onPart.Reset();
    _nextSkinPrice = -1;
    if (BackgroundScroller* world = game->World())
        _onPart = world->OnPartPlaced.Attach([this](const SequencePart& part) { Count(part); });
}

void AutoPlayer::Count(const SequencePart& part) {
    using H = Hazards::HAZARD;
    const H h = part.Hazard;
    // The road is what comes after the intro scene (the tiles before it are behind the herd or
    // are the scene's stage) and before the storming of the beach.
    if (h == H::INTRO_1 || h == H::INTRO_2) {
        _counting = true;
        return;
    }
    if (!_counting || h == H::OUTRO_1) return;
    ++_tiles;
    if (h == H::HAZARD_NONE) {
        ++_emptyTiles;
        _longestEmpty = std::max(_longestEmpty, ++_emptyRun);
        return;
    }
    _emptyRun = 0;
    ++_hazards[std::string(Hazards::Name(h))];
}

int AutoPlayer::NextSkinPrice() {
    if (_nextSkinPrice < 0) {
        SkinLocker::Load();
        _nextSkinPrice = 0;
        for (int i = 1; i < SkinLocker::Count(); ++i) {
            const SkinData* d = SkinLocker::At(i);
            if (d && d->Skin >= 0 && !SkinLocker::IsUnlocked(i) && d->Cost > 0 &&
                (_nextSkinPrice == 0 || d->Cost < _nextSkinPrice))
                _nextSkinPrice = d->Cost;
        }
    }
    return _nextSkinPrice;
}

void AutoPlayer::BuyASkin() {
    SkinLocker::Load();
    int best = -1;
    for (int i = 1; i < SkinLocker::Count(); ++i) {
        const SkinData* d = SkinLocker::At(i);
        if (!d || d->Skin < 0 || SkinLocker::IsUnlocked(i) || d->Cost <= 0) continue;
        if (MoneyBlocks::Blocks() < d->Cost) continue;
        if (best < 0 || d->Cost < SkinLocker::At(best)->Cost) best = i;
    }
    if (best < 0) return;
    MoneyBlocks::SpendBlocks(SkinLocker::At(best)->Cost);
    SkinLocker::Unlocked()[static_cast<size_t>(best)] = true;
    SkinLocker::Save();
    Loadout::SetSkin(SkinLocker::At(best)->Skin);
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
    _last.bot = Skill.Name();
    _counting = false;
    if (BuySkins) BuyASkin();
    _last.balance = MoneyBlocks::Blocks();
    _last.videos = AdsModify::PlayVideoCount();
    SkinLocker::Load();
    for (int i = 0; i < SkinLocker::Count(); ++i)
        if (SkinLocker::IsUnlocked(i)) _last.skins.push_back(i);
    _last.held = _held;
    _last.startBalance = _startBalance;
    _last.tiles = _tiles;
    _last.emptyTiles = _emptyTiles;
    _last.longestEmpty = _longestEmpty;
    _last.hazards = _hazards;
    _last.difficultyTime = _difficultyTime;
    ++_finished;
    std::printf("%s\n", _last.Json().c_str());
    std::fflush(stdout);
    if (!OnLevelFinished.Empty()) OnLevelFinished.Invoke(_last);
    if (StopAfterLevel) engine::Engine::RequestQuit();
}

bool AutoPlayer::Perceived(engine::Component* c) const {
    if (!Skill.OnScreenOnly) return true;
    // A player sees what is drawn, where the world camera looks; an invisible trigger volume
    // (what a pirate's attack reaches, where a bomb waits) is not seen.
    engine::GameObject* go = c->gameObject();
    // Drawn by itself or anything below it, or by its parent's tree (a pond's water beside its
    // deadly box, a pirate's picture a few objects down).
    auto drawn = [](engine::GameObject* g) {
        for (auto* r : g->GetComponentsInChildren<engine::Renderer>())
            if (r->enabled()) return true;
        return false;
    };
    engine::Transform* parent = go->transform()->parent();
    const bool visible = drawn(go) || (parent && drawn(parent->gameObject()));
    if (!visible) return false;
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return true;
    const engine::Vector3 v = camera->WorldToViewportPoint(c->transform()->position());
    return v.x >= 0.0f && v.x <= 1.0f && v.y >= 0.0f && v.y <= 1.0f;
}

float AutoPlayer::Plan(Game* game, const engine::Vector3& at) {
    const float lookAhead = Skill.LookAhead;
    const engine::Vector2 centre{at.x + kAhead * (lookAhead * 0.5f - 0.5f), 0.0f};
    const engine::Vector2 size{lookAhead + 1.0f, (kTopLane - kBottomLane) + 2.0f};
    auto victims = engine::Physics2D::OverlapBoxAll(centre, size, 0.0f, kVictimMask);
    auto dangers = engine::Physics2D::OverlapBoxAll(centre, size, 0.0f, kDangerMask);
    std::erase_if(victims, [&](auto* c) { return !Perceived(c); });
    std::erase_if(dangers, [&](auto* c) { return !Perceived(c); });
    // Bullets and fires are trigger volumes, not 2D bodies: they are looked for in the same box.
    std::vector<engine::Collider*> volumes;
    const float reach = 0.5f * std::hypot(size.x, size.y);
    for (auto* v : engine::Physics::OverlapSphere({centre.x, centre.y, 0.0f}, reach, kDangerMask)) {
        const engine::Vector3 p = v->transform()->position();
        if (std::fabs(p.x - centre.x) <= size.x * 0.5f && std::fabs(p.y - centre.y) <= size.y * 0.5f &&
            Perceived(v))
            volumes.push_back(v);
    }
    _nearVictims = static_cast<int>(victims.size());
    _nearDangers = static_cast<int>(dangers.size() + volumes.size());

    struct Extent {
        engine::Vector2 centre, half;
    };
    std::vector<Extent> dangerExtents;
    for (auto* c : dangers) {
        const engine::Vector3 p = c->transform()->position();
        const engine::Vector3 scale = c->transform()->lossyScale();
        Extent e{{p.x + c->offset.x * scale.x, p.y + c->offset.y * scale.y}, {0.0f, 0.0f}};
        if (auto* box = dynamic_cast<engine::BoxCollider2D*>(c))
            e.half = {std::fabs(box->size.x * scale.x) * 0.5f, std::fabs(box->size.y * scale.y) * 0.5f};
        dangerExtents.push_back(e);
    }
    for (auto* v : volumes) {
        const engine::Vector3 p = v->transform()->position();
        const engine::Vector3 scale = v->transform()->lossyScale();
        Extent e{{p.x + v->center.x * scale.x, p.y + v->center.y * scale.y}, {0.0f, 0.0f}};
        if (auto* box = dynamic_cast<engine::BoxCollider*>(v))
            e.half = {std::fabs(box->size.x * scale.x) * 0.5f, std::fabs(box->size.y * scale.y) * 0.5f};
        else if (auto* sphere = dynamic_cast<engine::SphereCollider*>(v))
            e.half = engine::Vector2{1.0f, 1.0f} * std::fabs(sphere->radius * scale.x);
        dangerExtents.push_back(e);
    }

    // The herd trails its lead over a band: the whole band has to clear a danger.
    float spread = 0.0f;
    if (Player* player = game->GetPlayer())
        for (auto* cell : player->Cells())
            if (cell) spread = std::max(spread, std::fabs(cell->transform()->position().y - at.y));
    spread = std::min(spread, 1.0f) * 0.6f;

    float bestY = at.y, bestScore = -1e9f;
    // Only the heights the lead can reach (the playable band holds it) are worth aiming at.
    Player* player = game->GetPlayer();
    auto* lead = player ? player->FindLeadCell() : nullptr;
    const float bottom = lead ? std::max(kBottomLane, std::min(lead->BandBottom(), at.y)) : kBottomLane;
    const float top = lead ? std::min(kTopLane, std::max(lead->BandTop(), at.y)) : kTopLane;
    for (float y = bottom; y <= top + 1e-3f; y += kLaneStep) {
        float score = -0.08f * std::fabs(y - at.y);
        for (auto* c : victims) {
            const engine::Vector3 v = c->transform()->position();
            const float dy = v.y - y;
            score += 1.0f * Ahead(v.x - at.x) * std::exp(-(dy * dy) / 0.3f);
        }
        for (const Extent& d : dangerExtents) {
            // The nearest part of the danger counts: a wide deadly area is as close as its edge.
            const float dy = std::max(0.0f, std::fabs(d.centre.y - y) - d.half.y - spread);
            const float dx = at.x > d.centre.x + d.half.x   ? d.centre.x + d.half.x - at.x
                             : at.x < d.centre.x - d.half.x ? d.centre.x - d.half.x - at.x
                                                            : 0.0f;
            score -= 5.0f * Ahead(dx) * std::exp(-(dy * dy) / 0.45f);
        }
        if (score > bestScore) {
            bestScore = score;
            bestY = y;
        }
    }
    return bestY;
}

void AutoPlayer::Steer(Game* game) {
    TouchRaycastEvent* up = game->TapAreaUp();
    TouchRaycastEvent* down = game->TapAreaDown();
    Player* player = game->GetPlayer();
    auto* lead = player ? player->FindLeadCell() : nullptr;
    if (!lead || !Skill.Steers) {
        Hold(up, false);
        Hold(down, false);
        return;
    }
    const engine::Vector3 at = lead->transform()->position();
    const float now = engine::Time::timeSinceLevelLoad;
    if (now >= _nextDecision) {
        _nextDecision = now + Skill.DecisionPeriod;
        float y = Plan(game, at);
        if (Skill.AimNoise > 0.0f) {
            // A slip that lasts a little: each decision keeps part of the last one's error.
            std::normal_distribution<float> slip(0.0f, Skill.AimNoise);
            _aimError = 0.6f * _aimError + 0.8f * slip(_rng);
            y = std::clamp(y + _aimError, kBottomLane, kTopLane);
        }
        _decisions.push_back({now + Skill.ReactionDelay, y});
    }
    // Act on the newest decision whose reaction time has passed; before the first, hold nothing.
    while (_decisions.size() > 1 && _decisions[1].at <= now) _decisions.pop_front();
    if (_decisions.empty() || _decisions.front().at > now) {
        Hold(up, false);
        Hold(down, false);
        return;
    }
    const float target = _decisions.front().y;
    Hold(up, target > at.y + kDeadBand);
    Hold(down, target < at.y - kDeadBand);
    if (std::fabs(target - at.y) > kDeadBand) _held += engine::Time::deltaTime;
}

void AutoPlayer::UsePowerUps(Game* game) {
    if (!Skill.PowerUps && !Skill.Videos) return;
    const float now = engine::Time::timeSinceLevelLoad;
    if (now < _nextPowerUpCheck) return;
    _nextPowerUpCheck = now + 0.5f;
    const int reserve = BuySkins ? NextSkinPrice() : 0;
    auto usable = [&](POWER_UP p) {
        const int i = static_cast<int>(p);
        Kestrum::UI::Touch* button = game->PowerUpButton(i);
        return button && button->gameObject()->activeInHierarchy() && PowerUpManager::PowerUpCount(p) > 0 &&
               MoneyBlocks::Blocks() - (PowerUpManager::Cost(p) > 0 ? reserve : 0) >= PowerUpManager::Cost(p);
    };
    auto use = [&](POWER_UP p) { game->OnPowerUp(static_cast<int>(p)); };
    Player* player = game->GetPlayer();
    const int herd = player ? player->HerdSize() : 0;
    // Saving for the next skin: only what is above its price goes on power-ups.
    const int coins = MoneyBlocks::Blocks() - (BuySkins ? NextSkinPrice() : 0);

    // Free zombies first; a berserker saves a small herd heading into danger; a boost hurries
    // through empty stretches while there are coins to spare.
    if (Skill.Videos && (Skill.VideosPerLevel < 0 || _increaseHerdUses < Skill.VideosPerLevel) &&
        usable(POWER_UP::INCREASE_HORDE) && PowerUpManager::Cost(POWER_UP::INCREASE_HORDE) == 0) {
        use(POWER_UP::INCREASE_HORDE);
        ++_increaseHerdUses;
        return;
    }
    if (!Skill.PowerUps) return;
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
                _startBalance = MoneyBlocks::Blocks();
            }
            if (game->State() == STATE::STORMING_BEACH) _counting = false;
            {
                const size_t d = static_cast<size_t>(std::max(0, Difficulty::CurrentDifficulty));
                if (_difficultyTime.size() <= d) _difficultyTime.resize(d + 1, 0.0f);
                _difficultyTime[d] += engine::Time::deltaTime;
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
