/*
 * Takes a level from sprite loading through hints, world set-up and intro to play, then to an end
 * screen and the next scene. Update reads the keys first and then runs the single step that
 * matches _state, so a state set by one step is acted on in the next frame. Event handlers mostly
 * leave flags in _requests, _effects and _announced, and the steps consume them in a fixed order.
 * Play runs in IDLE until the herd reaches its target and in STORMING_BEACH until the level
 * reports done; a level animation can interrupt the first. Scrolling speed and time scale are
 * shared engine-wide values, so whatever halts them here must also be undone here.
 */
#include "game/play/Game.h"
#include "game/core/Controls.h"

#include <algorithm>

#include "engine/content/SceneManager.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "game/animation/SkinAnimationSets.h"
#include "game/animation/SpriteAnimationManager.h"
#include "game/cellengine/CellAI.h"
#include "game/core/CooldownTimer.h"
#include "game/core/SoundManager.h"
#include "game/herd/Herd.h"
#include "game/herd/HerdDamage.h"
#include "game/herd/Loadout.h"
#include "game/herd/MoneyBlocks.h"
#include "game/herd/Player.h"
#include "game/herd/PowerUpManager.h"
#include "game/level/pirates/PirateList.h"
#include "game/level/progress/Difficulty.h"
#include "game/level/progress/LevelManager.h"
#include "game/level/world/BackgroundScroller.h"
#include "game/level/world/EnvironmentSettings.h"
#include "game/level/world/ILevelAnimation.h"
#include "game/menus/MainMenu.h"
#include "game/menus/MenuManager.h"
#include "game/platform/AdsModify.h"
#include "game/play/Leaderboards.h"
#include "game/play/LevelEndSave.h"
#include "game/play/ScoreCatcher.h"
#include "game/play/ScoreStore.h"
#include "game/ui/SpriteNumber.h"
#include "game/ui/Touch.h"
#include "game/ui/TouchRaycastEvent.h"

using Kestrum::Animation::SkinAnimationSets;
using Kestrum::Animation::SpriteAnimationManager;
using Kestrum::CellEngine::CellAI;
using Kestrum::Core::SoundManager;
using Kestrum::UI::SpriteNumber;
using Kestrum::UI::Touch;
using POWER_UP = PowerUpManager::POWER_UP;

namespace {
// Hands ResetStatics to the engine's reset mechanism; running it puts the run mode back to EAT.
engine::ResetHook resetGame(&Game::ResetStatics);

constexpr int SOUND_BOOST = 18;
constexpr int SOUND_BERSERKER = 19;
constexpr int SOUND_INCREASE_HERD = 20;
constexpr int SOUND_GAME_OVER = 21;
constexpr int SOUND_TARGET_REACHED = 22;
constexpr int SOUND_LEVEL_COMPLETE = 23;
constexpr float BOOST_TIME = 6.0f;
constexpr float STANDARD_BOOST_SPEED = 2.0f;
constexpr float HERD_MAX_MESSAGE_TIME = 3.0f;
// An intro is announced as soon as the first tiles are placed; this long without one, there is none.
constexpr float INTRO_WAIT = 10.0f;
// An announced intro walks in with the world and starts within some twenty seconds.
constexpr float INTRO_START_WAIT = 40.0f;
// Up to this level index every zombie gained counts towards the target; later only living ones.
constexpr int LAST_LEVEL_COUNTING_ALL_ZOMBIES = 6;

const engine::Color kCostAffordable{1.0f, 0.85f, 0.1f, 1.0f};
const engine::Color kCostTooDear{0.95f, 0.15f, 0.1f, 1.0f};

void PlaySound(int clip) {
    SoundManager::PlaySound(clip, false);
}

// Reads a request and clears it.
bool Take(bool& flag) {
    // Requests are flags and not counters: several presses before the step that takes them count
    // as one.
    const bool was = flag;
    flag = false;
    return was;
}

bool PauseKeyDown() {
    return Controls::Pressed(Controls::ACTION::PAUSE) || Controls::Pressed(Controls::ACTION::BACK);
}

// The world's scrolling speed, which the herd, the tiles and the hazards all follow.
void HaltWorld() {
    // Zero doubles as the mark of a halted world: OnBoost refuses to start on it and OnRevert
    // leaves it alone, so neither can set a stopped world moving.
    EnvironmentSettings::Speed = 0.0f;
}
void RunWorld() {
    EnvironmentSettings::Speed = 1.0f;
}

// Game time: frozen while the pause menu shows.
void FreezeGameTime() {
    // Separate from HaltWorld: this stops scaled time altogether, while a halted world still lets
    // animations and timers run. RealTime reads the unscaled clock and is not affected.
    engine::Time::timeScale = 0.0f;
}
void RunGameTime() {
    engine::Time::timeScale = 1.0f;
}

// The cells stop catching and scoring once the level is over.
void SetCellsLevelOver(bool over) {
    // The flag is static and outlives the scene. LevelComplete raises it, and StepLimbo must lower
    // it for the next level.
    CellAI::EndOfLevel = over;
}

void ReloadLevelScene() {
    engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().buildIndex);
}
void LoadMainMenuScene() {
    engine::SceneManager::LoadScene("MainMenu");
}

// A tap area is held by a finger or the mouse (its pointer flag) or by its keys, which hold its button.
bool TapAreaHeld(const TouchRaycastEvent* area) {
    if (!area) return false;
    const Touch* button = area->currentTouch.Get();
    return area->IsDown || (button && button->IsDown());
}
}  // namespace

// Clock for the invincible period and the intro waits.
float Game::LevelClock() {
    return engine::Time::timeSinceLevelLoad;
}
// Clock for the hint screen's minimum time, independent of the time scale.
float Game::RealTime() {
    return engine::Time::unscaledTime;
}

Player* Game::GetPlayer() const {
    return _player.Get();
}
BackgroundScroller* Game::World() const {
    return _backgroundScroller.Get();
}
MenuManager* Game::Menus() const {
    return _menuManager.Get();
}
Kestrum::Core::Timers::CooldownTimer* Game::Booster() const {
    return _booster.Get();
}
// Gives null for an index outside the button list as well as for a button that is gone, so callers
// need one check.
Touch* Game::PowerUpButton(int index) const {
    return index >= 0 && index < PowerUpButtonCount() ? _powerUpButton[static_cast<size_t>(index)].Get()
                                                      : nullptr;
}
TouchRaycastEvent* Game::TapAreaUp() const {
    return _tapAreaUp.Get();
}
TouchRaycastEvent* Game::TapAreaDown() const {
    return _tapAreaDown.Get();
}
bool Game::TopUpRunning() const {
    return engine::Timers::IsPending(_topUp);
}

// Go through this instead of reading _animation, which can dangle once its component is destroyed.
// An animation that is not a component has no handle to test, so its pointer is returned as it
// stands.
ILevelAnimation* Game::Animation() const {
    if (!_animation) return nullptr;
    if (_animationIsComponent && !_animationObject) return nullptr;  // destroyed since it was announced
    return _animation;
}

// The time scale belongs to the engine and not to the scene, so a new controller makes sure it
// does not start with a frozen clock.
void Game::Awake() {
    RunGameTime();
}

// The request is taken by a play step. If it arrives during loading or an intro it stays set, and
// the game pauses at the first play step. Coming back does not resume; the player does that from
// the menu.
void Game::OnApplicationPause(bool paused) {
    if (paused) _requests.pause = true;
}

void Game::OnDestroy() {
    // Process-wide events first, so a reloaded scene never calls a destroyed controller.
    _globalSubscriptions.clear();
    _subscriptions.clear();
    AdsModify::ShowInstal();
}

// The id is used as an index into the request flags. These are empty until SetUpLevel sizes them,
// so earlier presses are dropped.
void Game::OnPowerUp(int buttonId) {
    if (buttonId < 0 || buttonId >= static_cast<int>(_requests.powerUp.size())) return;
    _requests.powerUp[static_cast<size_t>(buttonId)] = true;
}

// Attached to the PowerUpManager event in SetUpLevel. It leaves the herd untouched and sets a flag
// that TakePowerUpEffect applies during a play step; kinds without a case here are ignored.
void Game::PowerUpUsed(int powerUp) {
    switch (static_cast<POWER_UP>(powerUp)) {
        case POWER_UP::INCREASE_HORDE:
            _effects.increaseHerd = true;
            break;
        case POWER_UP::BOOST:
            _effects.boost = true;
            break;
        case POWER_UP::FLAME_ON:
            _effects.flameOn = true;
            break;
        case POWER_UP::BERSERKER:
            _effects.berserker = true;
            break;
        default:
            break;
    }
}

// The list index is also the POWER_UP value, so the four scene lists must be in enum order. The
// shortest list sets the limit, which keeps a partly filled scene from being read out of range.
void Game::UpdatePowerUpUI() {
    const size_t n =
        std::min({_powerUpButton.size(), _powerUpCost.size(), _powerUpNum.size(), _powerUpSprite.size()});
    for (size_t i = 0; i < n; ++i) {
        const auto kind = static_cast<POWER_UP>(i);
        Touch* button = _powerUpButton[i].Get();
        // FLAME_ON keeps whatever visibility it already has. The others are shown again on each
        // refresh, which brings back an INCREASE_HORDE button hidden earlier for a count of zero.
        if (button && kind != POWER_UP::FLAME_ON) button->gameObject()->SetActive(true);
        if (auto* sprite = _powerUpSprite[i].Get()) sprite->sprite = PowerUpManager::Background(kind);
        const int cost = PowerUpManager::Cost(kind);
        if (SpriteNumber* c = _powerUpCost[i].Get()) {
            // An exact match is affordable: at a cost of 50, a balance of 50 gives the affordable
            // colour and 49 the other one.
            c->Colour = MoneyBlocks::Blocks() < cost ? kCostTooDear : kCostAffordable;
            c->SetNumber(cost);
            c->UpdateColour();
        }
        const int count = PowerUpManager::PowerUpCount(kind);
        if (SpriteNumber* num = _powerUpNum[i].Get()) {
            num->SetNumber(count);
            num->UpdateColour();
        }
        // Must come after the activation above, which would otherwise show the button again. A
        // hidden button is also ignored by its key in ReadDesktopKeys.
        if (button && kind == POWER_UP::INCREASE_HORDE && count == 0) button->gameObject()->SetActive(false);
    }
}

// The balance decides the price colours, so the power-up display is refreshed along with the money
// number.
void Game::OnBlocksChanged(int blocks) {
    UpdatePowerUpUI();
    if (SpriteNumber* m = _money.Get()) m->SetNumber(blocks);
}

void Game::OnBoost() {
    // Boosting a halted world would start it scrolling in the middle of an animation or after the
    // level's end.
    if (EnvironmentSettings::Speed <= 0.0f) return;
    if (Player* p = _player.Get()) p->ChangeFormation(Herd::FORMATION::SINGLE_FILE_MERGED);
    // A start scale of zero means none was set: 0 gives a speed of 2.0, while 3.5 would be used as
    // it is.
    const float scale = PowerUpManager::StartBoostScale();
    EnvironmentSettings::Speed = scale > 0.0f ? scale : STANDARD_BOOST_SPEED;
}

// Undoes OnBoost when the booster stops. The start scale is cleared, so the next boost runs at the
// standard speed unless a new scale is set first.
void Game::OnRevert() {
    if (Player* p = _player.Get()) p->ChangeFormation(Herd::FORMATION::PYRAMID);
    if (EnvironmentSettings::Speed > 0.0f) EnvironmentSettings::Speed = 1.0f;
    PowerUpManager::SetStartBoostScale(0.0f);
}

void Game::IncomingAnimation(ILevelAnimation* animation) {
    _animation = animation;
    // The interface says nothing about lifetime. When the object is also a component, a Ref to it
    // can tell Animation() that the scene has destroyed it.
    auto* component = dynamic_cast<engine::Component*>(animation);
    _animationIsComponent = component != nullptr;
    _animationObject = component;
    // A null announcement forgets the previous animation and attaches nothing.
    if (!animation) return;
    _subscriptions.push_back(animation->OnStart().Attach([this](ILevelAnimation*) { OnStartAnimation(); }));
    _subscriptions.push_back(animation->OnDone().Attach([this](ILevelAnimation*) { OnAnimationDone(); }));
}

// Hands the screen to a level animation: difficulty timer, scrolling, herd and tap camera all
// stop. BeginPlay is the counterpart that starts them again, so a change here usually needs one
// there.
void Game::StopForAnimation() {
    MenuManager* menus = _menuManager.Get();
    if (menus) menus->ShowIntroMenu(true);
    Difficulty::PauseDifficultyTimer(true);
    HaltWorld();
    if (Player* p = _player.Get()) p->StopHerd(true);
    if (menus) {
        menus->ShowTapCamera(false);
        menus->ShowAnimationMenu();
    }
}

// Runs once per controller, from StepInitializing; a second call would attach the handlers twice.
// Events that outlive the scene go into _globalSubscriptions and those of scene objects into
// _subscriptions, an order OnDestroy relies on.
void Game::SetUpLevel() {
    if (SpriteNumber* m = _money.Get()) m->SetNumber(MoneyBlocks::Blocks());
    _globalSubscriptions.push_back(
        MoneyBlocks::OnChanged.Attach([this](int blocks) { OnBlocksChanged(blocks); }));
    MoneyBlocks::SetCurrentLevelGetMoney(0);
    if (Touch* reward = _rewardButton.Get())
        _subscriptions.push_back(reward->OnUp.Attach([this](int id) { OnReward(id); }));
    AdsModify::SetLowerUserCount(AdsModify::LowerUserCount() - 1);

    if (MenuManager* menus = _menuManager.Get()) {
        _subscriptions.push_back(menus->OnPause.Attach([this] { OnPause(); }));
        _subscriptions.push_back(menus->OnResume.Attach([this] { OnResume(); }));
        _subscriptions.push_back(menus->OnRestart.Attach([this] { OnRestart(); }));
        _subscriptions.push_back(menus->OnMainMenu.Attach([this](int id) { OnMainMenu(id); }));
        _subscriptions.push_back(menus->OnLanguage.Attach([this] { OnLanguage(); }));
        _subscriptions.push_back(menus->OnLanguageSelected.Attach([this] { OnBack(); }));
    }
    _globalSubscriptions.push_back(AdsModify::OnPause.Attach([this] { OnPause(); }));
    _globalSubscriptions.push_back(AdsModify::OnResume.Attach([this] { OnResume(); }));

    // One flag per button, sized before the buttons are attached, because OnPowerUp rejects ids
    // beyond this size.
    _requests.powerUp.assign(_powerUpButton.size(), false);
    for (auto& b : _powerUpButton)
        if (Touch* t = b.Get()) _subscriptions.push_back(t->OnUp.Attach([this](int id) { OnPowerUp(id); }));
    if (Touch* skip = _skipButton.Get())
        _subscriptions.push_back(skip->OnUp.Attach([this](int id) { OnSkipIntro(id); }));

    _globalSubscriptions.push_back(
        PowerUpManager::PowerUpUsed.Attach([this](POWER_UP p) { PowerUpUsed(static_cast<int>(p)); }));
    _globalSubscriptions.push_back(PowerUpManager::OnPowerUpsChanged.Attach([this] { UpdatePowerUpUI(); }));
    if (Player* p = _player.Get()) {
        _subscriptions.push_back(p->OnGrow.Attach([this](float amount) { OnGrow(amount); }));
        _subscriptions.push_back(p->OnDie.Attach([this] { OnDie(); }));
        _subscriptions.push_back(p->OnSplit.Attach([this] { OnSplit(); }));
    }
    if (auto* booster = _booster.Get()) {
        _subscriptions.push_back(booster->OnStart.Attach([this] { OnBoost(); }));
        _subscriptions.push_back(booster->OnReady.Attach([this] { OnBoostReady(); }));
        _subscriptions.push_back(booster->OnStop.Attach([this] { OnRevert(); }));
    }

    if (Touch* b = _nextLevelButton.Get())
        _subscriptions.push_back(b->OnUp.Attach([this](int id) { OnNextLevel(id); }));
    if (Touch* b = _mainMenuButton.Get())
        _subscriptions.push_back(b->OnUp.Attach([this](int id) { OnMainMenu(id); }));
    if (Touch* b = _newSkinButton.Get())
        _subscriptions.push_back(b->OnUp.Attach([this](int id) { OnSkinMenu(id); }));

    if (auto* booster = _booster.Get()) booster->Init(BOOST_TIME, 0.0f);
    HerdDamage::SetFromHerdSize(1);
}

// Feeds in the rest of a bought starting herd, one IncreaseHerd call per second. A start size of 4
// gives three calls while the stored size falls to 3, 2 and 1, where the timer cancels itself;
// size 1 needs no timer.
void Game::StartTopUp() {
    // One top-up at a time: a later level animation begins play again and must not add a second.
    if (TopUpRunning() || Loadout::HerdStartSize() <= 1) return;
    _topUp = engine::Timers::Every(this, 1.0f, [this] {
        // The size is shared through Loadout and may have changed since the last tick, so it is
        // tested again before the herd grows.
        if (Loadout::HerdStartSize() <= 1) {
            engine::Timers::Cancel(_topUp);
            return;
        }
        if (Player* p = _player.Get()) p->IncreaseHerd();
        Loadout::SetHerdStartSize(Loadout::HerdStartSize() - 1);
        if (Loadout::HerdStartSize() <= 1) engine::Timers::Cancel(_topUp);
    });
}

// Common way into play, whether the intro finished, was skipped, was destroyed or did not come. It
// also runs after a later level animation, so what it does must bear repeating within a level.
void Game::BeginPlay() {
    if (ILevelAnimation* a = Animation()) {
        a->StopAnimation();
        a->SetActive(false);
    }
    RunWorld();
    if (Player* p = _player.Get()) {
        p->Go();
        p->StopHerd(false);
    }
    if (MenuManager* menus = _menuManager.Get()) {
        menus->ShowIntroMenu(false);
        menus->ShowIngameMenu(GameMode);
        menus->ShowTapCamera(true);
    }
    // A fresh invincible period, one second by default, keeps a herd found dead just as play
    // starts from ending the game at once.
    _invincible = true;
    _timeToBeMortal = LevelClock() + _invinciblePeriod;
    StartTopUp();
    PowerUpManager::InitSkinsPowerUp();
    Difficulty::PauseDifficultyTimer(false);
    // A start announced before this point is used up. Left set, StepIdle would take it for a new
    // animation and halt play again.
    _announced.animationStarted = false;
    if (auto* label = _herdSizeLabel.Get()) label->SetActive(true);
}

// While storming the beach the count is held at the target, so later losses do not lower the
// display or the saved result. Otherwise the level decides: index 6, shown as level 7, uses
// AllHerdSize and index 7 uses HerdSize. Without a player the count is zero.
void Game::RefreshHerdCount() {
    int count = 0;
    if (_state == STATE::STORMING_BEACH) {
        count = LevelManager::TargetHerdSize();
    } else if (Player* p = _player.Get()) {
        count =
            LevelManager::CurrentLevel() > LAST_LEVEL_COUNTING_ALL_ZOMBIES ? p->HerdSize() : p->AllHerdSize;
    }
    _lastHerdSize = count;
    if (SpriteNumber* v = _herdSizeValue.Get()) v->SetNumber(count);
    if (SpriteNumber* t = _herdSizeTotal.Get()) t->SetNumber(LevelManager::TargetHerdSize());
}

// Applies at most one effect and returns true when it did, which ends the play step. The order is
// boost, flame, herd, berserker.
bool Game::TakePowerUpEffect() {
    // A boost asked for while one runs waits for the booster to be ready again: the booster
    // would drop the start, and the coins are already spent.
    auto* booster = _booster.Get();
    const bool boosterFree = !booster || (!booster->Active && !booster->CoolingDown);
    // This flag is tested before it is cleared, unlike the others: a boost that must wait stays
    // pending and lets the effects below go ahead.
    if (_effects.boost && boosterFree) {
        _effects.boost = false;
        PlaySound(SOUND_BOOST);
        if (booster) booster->Go();
        return true;
    }
    Player* p = _player.Get();
    // The flag is cleared even when there is no player, so an effect cannot stay pending for ever.
    if (Take(_effects.flameOn)) {
        if (p) p->BurnNext();
        return true;
    }
    if (Take(_effects.increaseHerd)) {
        PlaySound(SOUND_INCREASE_HERD);
        if (p) {
            p->IncreaseHerd();
            p->IncreaseHerd();
        }
        return true;
    }
    if (Take(_effects.berserker)) {
        PlaySound(SOUND_BERSERKER);
        if (p) p->DoubleRootSize();
        return true;
    }
    return false;
}

// Does one thing per frame, in order of priority: pause, steering, a pending effect, a power-up
// request, death, and last letting the herd settle. The early returns keep that order, and
// whatever was not reached stays recorded for a later frame.
void Game::PlayStep() {
    if (_invincible && LevelClock() >= _timeToBeMortal) _invincible = false;

    if (Take(_requests.pause) || PauseKeyDown()) {
        Pause();
        return;
    }

    const bool up = TapAreaHeld(_tapAreaUp.Get());
    const bool down = TapAreaHeld(_tapAreaDown.Get());
    Player* p = _player.Get();
    // Steering takes the whole step, so bought effects and power-up requests wait until the tap
    // areas are released. With both held, the herd is pushed up and then down.
    if (up || down) {
        if (p && up) p->Push(true);
        if (p && down) p->Push(false);
        return;
    }

    if (TakePowerUpEffect()) return;

    // Uses the lowest requested index and leaves the rest. With buttons 0 and 2 pressed together,
    // 0 is used now and 2 in a later step, after any effect that is pending by then.
    for (size_t i = 0; i < _requests.powerUp.size(); ++i) {
        if (!_requests.powerUp[i]) continue;
        _requests.powerUp[i] = false;
        PowerUpManager::UsePowerUp(static_cast<int>(i));
        return;
    }

    // Death counts only after the invincible period has run out.
    if (!_invincible && p && p->IsDead()) {
        GameOver();
        return;
    }
    // Reached when nothing else claimed the frame; ends the push from earlier steering.
    if (p) p->Stop();
}

void Game::GameOver() {
    _deadPlayer = true;
    LevelEndSave::GameOver(GameMode == GAME_MODE::EAT);
    if (auto* music = _musicLoop.Get()) music->SetActive(false);
    PlaySound(SOUND_GAME_OVER);
    // Depends on the state play was in, so it has to stay ahead of the SetState call below.
    if (_state == STATE::STORMING_BEACH) HaltWorld();
    if (MenuManager* menus = _menuManager.Get()) menus->ShowGameOverMenu(GameMode, false, 0, "", true);
    SetState(STATE::SHOWING_GAME_OVER);
}

// Stops play and saves, but leaves the state change to StepStormingBeach.
void Game::LevelComplete() {
    SetCellsLevelOver(true);
    HaltWorld();
    if (Player* p = _player.Get()) p->StopHerd(true);
    if (MenuManager* menus = _menuManager.Get()) {
        menus->ShowTapCamera(false);
        menus->ShowEndLevelMenu(true);
    }
    // The caller has just refreshed the count in STORMING_BEACH, so this is the level's target
    // herd size.
    LevelEndSave::Complete(_lastHerdSize);
    PlaySound(SOUND_LEVEL_COMPLETE);
}

// Turns keys into the same requests the buttons make. Update calls it ahead of the state step, so
// a press can be acted on in the same frame.
void Game::ReadDesktopKeys() {
    using engine::Input;
    using engine::KeyCode;
    // On the end screens Escape (the back key) leaves for the menu, Return or Space takes the
    // big button: the next level, or another try.
    const bool accept = Controls::Pressed(Controls::ACTION::CONFIRM);
    if (_state == STATE::SHOWING_LEVEL_COMPLETE || _state == STATE::SHOWING_GAME_OVER) {
        if (Controls::Pressed(Controls::ACTION::BACK))
            _requests.mainMenu = true;
        else if (accept && _state == STATE::SHOWING_LEVEL_COMPLETE)
            _requests.nextLevel = true;
        else if (accept)
            _requests.restart = true;
        return;
    }
    // Keys 1-4 (and the pad's face buttons, which the input layer maps to them) press the
    // power-up buttons; they count only while the herd can be steered.
    if (_state != STATE::IDLE && _state != STATE::STORMING_BEACH) return;
    for (int i = 0; i < 4; ++i) {
        if (!Controls::Pressed(Controls::PowerUp(i))) continue;
        Touch* button = PowerUpButton(i);
        // A key must not do what its button cannot, such as when INCREASE_HORDE is hidden at a
        // count of zero.
        if (button && button->gameObject()->activeInHierarchy()) OnPowerUp(i);
    }
}

void Game::Update() {
    // Level indexes start at zero, so index 0 is shown as 1.
    if (SpriteNumber* level = _currentLevel.Get()) level->SetNumber(LevelManager::CurrentLevel() + 1);
    ReadDesktopKeys();
    switch (_state) {
        case STATE::LIMBO:
            StepLimbo();
            break;
        case STATE::LOADING_SPRITES:
            StepLoadingSprites();
            break;
        case STATE::SHOWING_HINTS:
            StepShowingHints();
            break;
        case STATE::INITIALIZING:
            StepInitializing();
            break;
        case STATE::INITIALIZE_COOLDOWN:
            StepInitializeCooldown();
            break;
        case STATE::WAITING_FOR_INTRO:
            StepWaitingForIntro();
            break;
        case STATE::SHOWING_ANIMATION:
            StepShowingAnimation();
            break;
        case STATE::IDLE:
            StepIdle();
            break;
        case STATE::STORMING_BEACH:
            StepStormingBeach();
            break;
        case STATE::SHOWING_LEVEL_COMPLETE:
            StepLevelComplete();
            break;
        case STATE::LOADING_REWARDED_AD:
            // No rewarded ads in this build: straight back to the end screen.
            SetState(STATE::SHOWING_LEVEL_COMPLETE);
            break;
        case STATE::PRE_LOADING_NEXT_LEVEL:
            StepPreLoadingNextLevel();
            break;
        case STATE::LOADING_MAIN_MENU:
            StepLoadingMainMenu();
            break;
        case STATE::PAUSED:
            StepPaused();
            break;
        case STATE::SHOWING_LANGUAGE_MENU:
            StepLanguageMenu();
            break;
        case STATE::SHOWING_GAME_OVER:
            StepGameOver();
            break;
        // Nothing to step here. In the two loading states the controller waits for the requested
        // scene to replace it.
        case STATE::LOADING_NEXT_LEVEL:
        case STATE::LOADING:
        case STATE::LOADING_AD:
        case STATE::SHOWING_AD:
        case STATE::SHOWING_OUTTRO:
        case STATE::SHOWING_REWARDED_AD:
            break;
    }
}

// First step of a new scene. The chosen skin's animation row, if it has one, is put in place
// before the sprites are loaded.
void Game::StepLimbo() {
    SetCellsLevelOver(false);
    if (const auto* row = SkinAnimationSets::TemplateStrings(Loadout::Skin()))
        SpriteAnimationManager::OverrideAnimation(SkinAnimationSets::_animationID, *row);
    SpriteAnimationManager::Load();
    SetState(STATE::LOADING_SPRITES);
}

void Game::StepLoadingSprites() {
    if (!SpriteAnimationManager::IsReady()) return;
    // Hints stay up for at least _loadDelay seconds of real time, and the pirate list loads
    // meanwhile.
    _timeToContinue = RealTime() + _loadDelay;
    HaltWorld();
    ShowHints(true);
    PirateList::Go();
    SetState(STATE::SHOWING_HINTS);
}

void Game::StepShowingHints() {
    // Both conditions must hold. With sprites ready at 10.0 and the default delay of 3, the hints
    // last until 13.0, or until 14.2 if the pirates are ready only then.
    if (RealTime() < _timeToContinue || !PirateList::IsReady()) return;
    BackgroundScroller* world = _backgroundScroller.Get();
    if (world) {
        // Attached before Init, so an event raised during Init is not missed; without
        // worldInitialized, StepInitializing would wait for ever.
        _subscriptions.push_back(world->OnInitialized.Attach([this] { OnBackgroundScrollerInitialized(); }));
        _subscriptions.push_back(
            world->OnIncomingAnimation.Attach([this](ILevelAnimation* a) { IncomingAnimation(a); }));
    }
    Difficulty::Load();
    if (world) world->Init();
    SetState(STATE::INITIALIZING);
}

void Game::StepInitializing() {
    if (!_announced.worldInitialized) return;
    // A level file that could not be read leaves no road to play (the reason is logged).
    if (!LevelManager::HasLevels()) {
        SetState(STATE::LOADING_MAIN_MENU);
        return;
    }
    // The world starts and the handlers are attached before the player is placed and the power-up
    // display is first filled.
    if (BackgroundScroller* world = _backgroundScroller.Get()) world->Go();
    SetUpLevel();
    if (Player* p = _player.Get()) p->SetPos(engine::Vector3{3.5f, 0, 0});
    _invincible = true;
    _timeToBeMortal = LevelClock() + _invinciblePeriod;
    UpdatePowerUpUI();
    SetState(STATE::INITIALIZE_COOLDOWN);
}

void Game::StepInitializeCooldown() {
    MenuManager* menus = _menuManager.Get();
    if (menus) menus->ShowLoading(false);
    ShowHints(false);
    if (menus) {
        menus->ShowIntroMenu(false);
        menus->ShowAnimationMenu();
    }
    Difficulty::PauseDifficultyTimer(true);
    // The world has to scroll here even though play has not begun, because the intro walks in with
    // it. The difficulty timer stays paused so this stretch does not count.
    RunWorld();
    _introDeadline = LevelClock() + INTRO_WAIT;
    SetState(STATE::WAITING_FOR_INTRO);
}

void Game::StepWaitingForIntro() {
    RefreshHerdCount();
    // With the wait begun at 5, the deadline is 15. If no live animation has been announced by
    // then, play begins; if one has, it gets until 55 to start.
    if (!_announced.animationStarted &&
        LevelClock() >= _introDeadline + (Animation() ? INTRO_START_WAIT : 0.0f)) {
        // The level's first parts brought no intro, or one that never starts (a broken
        // template): play rather than wait on an empty beach for ever.
        engine::Debug::LogWarning(_animation ? "the level animation never started; play begins without it"
                                             : "no level animation arrived; play begins without an intro");
        BeginPlay();
        SetState(STATE::IDLE);
        return;
    }
    if (!Take(_announced.animationStarted)) return;
    engine::Debug::Log("Start animation");
    // Play can go on without the object, but the halt below still happens; StepShowingAnimation
    // then finds no live animation and begins play in the next frame.
    if (ILevelAnimation* a = Animation()) a->StartAnimation();
    StopForAnimation();
    SetState(STATE::SHOWING_ANIMATION);
}

void Game::StepShowingAnimation() {
    RefreshHerdCount();
    // An animation destroyed before it reported done would hold the level forever.
    if (!_announced.animationDone && !_requests.skipAnimation && Animation()) return;
    // Cleared so that a later animation in the same level is not taken as finished on its first
    // step.
    _announced.animationDone = false;
    if (Take(_requests.skipAnimation)) {
        if (ILevelAnimation* a = Animation()) a->Skip();
    }
    BeginPlay();
    SetState(STATE::IDLE);
}

void Game::StepIdle() {
    Difficulty::IncreaseDifficulty();
    RefreshHerdCount();
    // A later level animation (an outro) stops play while it runs.
    if (Take(_announced.animationStarted)) {
        // A start whose animation has since been destroyed is dropped, and play goes on in this
        // same step.
        if (ILevelAnimation* a = Animation()) {
            a->StartAnimation();
            StopForAnimation();
            SetState(STATE::SHOWING_ANIMATION);
            return;
        }
    }
    if (_lastHerdSize < LevelManager::TargetHerdSize()) {
        PlayStep();
        return;
    }
    // Happens once per level: the state leaves IDLE below, and from then on the count is held at
    // the target.
    LevelManager::GoToLastSequence();
    if (auto* message = _herdMaxMessage.Get()) {
        message->SetActive(true);
        // The message stays for three seconds and is then destroyed, after which its Ref reads
        // empty.
        engine::Destroy(message, HERD_MAX_MESSAGE_TIME);
    }
    PlaySound(SOUND_TARGET_REACHED);
    SetState(STATE::STORMING_BEACH);
}

void Game::StepStormingBeach() {
    RefreshHerdCount();
    if (!LevelManager::CurrentLevelDone()) {
        PlayStep();
        return;
    }
    LevelComplete();
    SetState(STATE::SHOWING_LEVEL_COMPLETE);
}

// Takes one request per frame: reward, next level, main menu, then new skin.
void Game::StepLevelComplete() {
    if (Take(_requests.reward)) {
        if (Touch* reward = _rewardButton.Get()) reward->gameObject()->SetActive(false);
        SetState(STATE::LOADING_REWARDED_AD);
    } else if (Take(_requests.nextLevel)) {
        HideEndLevelMenu();
        SetState(STATE::PRE_LOADING_NEXT_LEVEL);
    } else if (Take(_requests.mainMenu)) {
        HideEndLevelMenu();
        LeaveForMainMenu(false);
    } else if (Take(_requests.newSkin)) {
        // The skin menu lives in the main menu; the level after it starts from there.
        HideEndLevelMenu();
        // This way out bypasses StepPreLoadingNextLevel, so the level is advanced here; otherwise
        // the finished level would be started again.
        LevelManager::GoToNextLevel();
        LeaveForMainMenu(true);
    }
}

void Game::StepPreLoadingNextLevel() {
    // Levels share one scene, so the level index must move on before the reload. Leaving this
    // state right away keeps the index from advancing twice while the scene loads.
    LevelManager::GoToNextLevel();
    SetState(STATE::LOADING_NEXT_LEVEL);
    ReloadLevelScene();
}

void Game::StepLoadingMainMenu() {
    // Leaving from the pause menu arrives here with the time scale at zero, which would carry over
    // into the menu scene.
    RunGameTime();
    LoadMainMenuScene();
    SetState(STATE::LOADING);
}

void Game::StepPaused() {
    // The resume flag is only read here, because Resume clears it on both the button and the key
    // path.
    if (_requests.resume || PauseKeyDown()) {
        Resume();
    } else if (Take(_requests.restart)) {
        // A restart also goes by way of the main menu, which starts the level at once.
        LeaveForMainMenu(true);
    } else if (Take(_requests.mainMenu)) {
        LeaveForMainMenu(false);
    } else if (Take(_requests.language)) {
        if (MenuManager* menus = _menuManager.Get()) menus->ShowLanguageMenu();
        SetState(STATE::SHOWING_LANGUAGE_MENU);
    }
}

void Game::StepLanguageMenu() {
    if (!_requests.back && !Controls::Pressed(Controls::ACTION::BACK)) return;
    // Cleared on the key path too; a leftover request would close the language menu as soon as it
    // is next opened. Game time stays frozen, since this returns to the pause menu.
    _requests.back = false;
    if (MenuManager* menus = _menuManager.Get()) menus->ShowPauseMenu();
    SetState(STATE::PAUSED);
}

void Game::StepGameOver() {
    if (Take(_requests.mainMenu)) {
        LeaveForMainMenu(false);
    } else if (Take(_requests.restart)) {
        // Another try starts from a score of zero, while leaving for the menu keeps the saved
        // score.
        ScoreStore::SetSavedScore(0);
        LeaveForMainMenu(true);
    }
}

void Game::Pause() {
    _requests.pause = false;
    // A resume left over from before would close the pause menu in the next frame.
    _requests.resume = false;
    FreezeGameTime();
    if (MenuManager* menus = _menuManager.Get()) {
        menus->ShowTapCamera(false);
        menus->ShowPauseMenu();
    }
    // Must be read before SetState. Only PlayStep pauses, so this is IDLE or STORMING_BEACH.
    _pauseReturnState = _state;
    SetState(STATE::PAUSED);
}

void Game::Resume() {
    // Drops pause requests made while the menu was already open, which would otherwise pause again
    // in the first play step.
    _requests.pause = false;
    _requests.resume = false;
    RunGameTime();
    if (MenuManager* menus = _menuManager.Get()) {
        menus->ShowTapCamera(true);
        menus->ShowIngameMenu(GameMode);
    }
    SetState(_pauseReturnState);
}

// Shows the loading screen now and leaves the scene change to the step of the next frame.
void Game::LeaveForMainMenu(bool restartLevel) {
    if (MenuManager* menus = _menuManager.Get()) menus->ShowLoading(true);
    MainMenu::Restart = restartLevel;
    SetState(STATE::LOADING_MAIN_MENU);
}

void Game::HideEndLevelMenu() {
    if (MenuManager* menus = _menuManager.Get()) menus->ShowEndLevelMenu(false);
}

void Game::ShowHints(bool shown) {
    if (auto* hints = _hints.Get()) hints->SetActive(shown);
}

HT_ENUM(Game::STATE, {"LIMBO", Game::STATE::LIMBO}, {"INITIALIZING", Game::STATE::INITIALIZING},
        {"INITIALIZE_COOLDOWN", Game::STATE::INITIALIZE_COOLDOWN},
        {"WAITING_FOR_INTRO", Game::STATE::WAITING_FOR_INTRO},
        {"SHOWING_ANIMATION", Game::STATE::SHOWING_ANIMATION}, {"IDLE", Game::STATE::IDLE},
        {"PAUSED", Game::STATE::PAUSED}, {"LOADING_MAIN_MENU", Game::STATE::LOADING_MAIN_MENU},
        {"LOADING", Game::STATE::LOADING}, {"LOADING_AD", Game::STATE::LOADING_AD},
        {"SHOWING_AD", Game::STATE::SHOWING_AD}, {"SHOWING_GAME_OVER", Game::STATE::SHOWING_GAME_OVER},
        {"SHOWING_OUTTRO", Game::STATE::SHOWING_OUTTRO}, {"STORMING_BEACH", Game::STATE::STORMING_BEACH},
        {"SHOWING_LEVEL_COMPLETE", Game::STATE::SHOWING_LEVEL_COMPLETE},
        {"PRE_LOADING_NEXT_LEVEL", Game::STATE::PRE_LOADING_NEXT_LEVEL},
        {"LOADING_NEXT_LEVEL", Game::STATE::LOADING_NEXT_LEVEL},
        {"LOADING_SPRITES", Game::STATE::LOADING_SPRITES},
        {"LOADING_REWARDED_AD", Game::STATE::LOADING_REWARDED_AD},
        {"SHOWING_REWARDED_AD", Game::STATE::SHOWING_REWARDED_AD},
        {"SHOWING_HINTS", Game::STATE::SHOWING_HINTS},
        {"SHOWING_LANGUAGE_MENU", Game::STATE::SHOWING_LANGUAGE_MENU});

// Exposes the scene references and the two adjustable times to reflection; the running state, such
// as _state and the request flags, stays out.
HT_COMPONENT(Game) {
    t.Field("_herdMaxMessage", &Game::_herdMaxMessage)
        .Field("_herdSizeLabel", &Game::_herdSizeLabel)
        .Field("_herdSizeValue", &Game::_herdSizeValue)
        .Field("_herdSizeTotal", &Game::_herdSizeTotal)
        .Field("_currentLevel", &Game::_currentLevel)
        .Field("_rewardButton", &Game::_rewardButton)
        .Field("_hints", &Game::_hints)
        .Field("_musicLoop", &Game::_musicLoop)
        .Field("_backgroundScroller", &Game::_backgroundScroller)
        .Field("_nextLevelButton", &Game::_nextLevelButton)
        .Field("_mainMenuButton", &Game::_mainMenuButton)
        .Field("_newSkinButton", &Game::_newSkinButton)
        .Field("_tapAreaUp", &Game::_tapAreaUp)
        .Field("_tapAreaDown", &Game::_tapAreaDown)
        .Field("_powerUpButton", &Game::_powerUpButton)
        .Field("_skipButton", &Game::_skipButton)
        .Field("_powerUpCost", &Game::_powerUpCost)
        .Field("_powerUpNum", &Game::_powerUpNum)
        .Field("_powerUpSprite", &Game::_powerUpSprite)
        .Field("_booster", &Game::_booster)
        .Field("_player", &Game::_player)
        .Field("_menuManager", &Game::_menuManager)
        .Field("_money", &Game::_money)
        .Field("_loadDelay", &Game::_loadDelay)
        .Field("_invinciblePeriod", &Game::_invinciblePeriod);
}
