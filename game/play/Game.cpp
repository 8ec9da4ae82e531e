#include "game/play/Game.h"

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
#include "game/herd/Loadout.h"
#include "game/herd/MoneyBlocks.h"
#include "game/herd/Player.h"
#include "game/herd/PowerUpManager.h"
#include "game/level/hazards/DestructableObject.h"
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

// A tap area is held by a finger or the mouse (its pointer flag) or by its keys, which hold its button.
bool TapAreaHeld(const TouchRaycastEvent* area) {
    if (!area) return false;
    const Touch* button = area->currentTouch.Get();
    return area->IsDown || (button && button->IsDown());
}
}  // namespace

float Game::LevelClock() {
    return engine::Time::timeSinceLevelLoad;
}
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

ILevelAnimation* Game::Animation() const {
    if (!_animation) return nullptr;
    if (_animationIsComponent && !_animationObject) return nullptr;  // destroyed since it was announced
    return _animation;
}

void Game::Awake() {
    engine::Time::timeScale = 1.0f;
}

void Game::OnApplicationPause(bool paused) {
    if (paused) _pause = true;
}

void Game::OnDestroy() {
    // Process-wide events first, so a reloaded scene never calls a destroyed controller.
    _globalSubscriptions.clear();
    _subscriptions.clear();
    AdsModify::ShowInstal();
}

void Game::OnPowerUp(int buttonId) {
    if (buttonId < 0 || buttonId >= static_cast<int>(_powerUp.size())) return;
    _powerUp[static_cast<size_t>(buttonId)] = true;
}

void Game::PowerUpUsed(int powerUp) {
    switch (static_cast<POWER_UP>(powerUp)) {
        case POWER_UP::INCREASE_HORDE:
            _increaseHerd = true;
            break;
        case POWER_UP::BOOST:
            _boost = true;
            break;
        case POWER_UP::FLAME_ON:
            _flameOn = true;
            break;
        case POWER_UP::BERSERKER:
            _berserker = true;
            break;
        default:
            break;
    }
}

void Game::UpdatePowerUpUI() {
    const size_t n =
        std::min({_powerUpButton.size(), _powerUpCost.size(), _powerUpNum.size(), _powerUpSprite.size()});
    for (size_t i = 0; i < n; ++i) {
        const auto kind = static_cast<POWER_UP>(i);
        Touch* button = _powerUpButton[i].Get();
        if (button && kind != POWER_UP::FLAME_ON) button->gameObject()->SetActive(true);
        if (auto* sprite = _powerUpSprite[i].Get()) sprite->sprite = PowerUpManager::Background(kind);
        const int cost = PowerUpManager::Cost(kind);
        if (SpriteNumber* c = _powerUpCost[i].Get()) {
            c->Colour = MoneyBlocks::Blocks() < cost ? kCostTooDear : kCostAffordable;
            c->SetNumber(cost);
            c->UpdateColour();
        }
        const int count = PowerUpManager::PowerUpCount(kind);
        if (SpriteNumber* num = _powerUpNum[i].Get()) {
            num->SetNumber(count);
            num->UpdateColour();
        }
        if (button && kind == POWER_UP::INCREASE_HORDE && count == 0) button->gameObject()->SetActive(false);
    }
}

void Game::OnBlocksChanged(int blocks) {
    UpdatePowerUpUI();
    if (SpriteNumber* m = _money.Get()) m->SetNumber(blocks);
}

void Game::OnBoost() {
    if (EnvironmentSettings::Speed <= 0.0f) return;
    if (Player* p = _player.Get()) p->ChangeFormation(Herd::FORMATION::SINGLE_FILE_MERGED);
    const float scale = PowerUpManager::StartBoostScale();
    EnvironmentSettings::Speed = scale > 0.0f ? scale : STANDARD_BOOST_SPEED;
}

void Game::OnRevert() {
    if (Player* p = _player.Get()) p->ChangeFormation(Herd::FORMATION::PYRAMID);
    if (EnvironmentSettings::Speed > 0.0f) EnvironmentSettings::Speed = 1.0f;
    PowerUpManager::SetStartBoostScale(0.0f);
}

void Game::IncomingAnimation(ILevelAnimation* animation) {
    _animation = animation;
    auto* component = dynamic_cast<engine::Component*>(animation);
    _animationIsComponent = component != nullptr;
    _animationObject = component;
    if (!animation) return;
    _subscriptions.push_back(animation->OnStart().Attach([this](ILevelAnimation*) { OnStartAnimation(); }));
    _subscriptions.push_back(animation->OnDone().Attach([this](ILevelAnimation*) { OnAnimationDone(); }));
}

void Game::StopForAnimation() {
    MenuManager* menus = _menuManager.Get();
    if (menus) menus->ShowIntroMenu(true);
    Difficulty::PauseDifficultyTimer(true);
    EnvironmentSettings::Speed = 0.0f;
    if (Player* p = _player.Get()) p->StopHerd(true);
    if (menus) {
        menus->ShowTapCamera(false);
        menus->ShowAnimationMenu();
    }
}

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

    _powerUp.assign(_powerUpButton.size(), false);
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
    DestructableObject::SetHerdDamageMultiplier(1);
}

void Game::StartTopUp() {
    // One top-up at a time: a later level animation begins play again and must not add a second.
    if (TopUpRunning() || Loadout::HerdStartSize() <= 1) return;
    _topUp = engine::Timers::Every(this, 1.0f, [this] {
        if (Loadout::HerdStartSize() <= 1) {
            engine::Timers::Cancel(_topUp);
            return;
        }
        if (Player* p = _player.Get()) p->IncreaseHerd();
        Loadout::SetHerdStartSize(Loadout::HerdStartSize() - 1);
        if (Loadout::HerdStartSize() <= 1) engine::Timers::Cancel(_topUp);
    });
}

void Game::BeginPlay() {
    if (ILevelAnimation* a = Animation()) {
        a->StopAnimation();
        a->SetActive(false);
    }
    EnvironmentSettings::Speed = 1.0f;
    if (Player* p = _player.Get()) {
        p->Go();
        p->StopHerd(false);
    }
    if (MenuManager* menus = _menuManager.Get()) {
        menus->ShowIntroMenu(false);
        menus->ShowIngameMenu(GameMode);
        menus->ShowTapCamera(true);
    }
    _invincible = true;
    _timeToBeMortal = LevelClock() + _invinciblePeriod;
    StartTopUp();
    PowerUpManager::InitSkinsPowerUp();
    Difficulty::PauseDifficultyTimer(false);
    _startAnimation = false;
    if (auto* label = _herdSizeLabel.Get()) label->SetActive(true);
}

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

bool Game::TakePowerUpEffect() {
    // A boost asked for while one runs waits for the booster to be ready again: the booster
    // would drop the start, and the coins are already spent.
    auto* booster = _booster.Get();
    const bool boosterFree = !booster || (!booster->Active && !booster->CoolingDown);
    if (_boost && boosterFree) {
        _boost = false;
        PlaySound(SOUND_BOOST);
        if (booster) booster->Go();
        return true;
    }
    Player* p = _player.Get();
    if (_flameOn) {
        _flameOn = false;
        if (p) p->BurnNext();
        return true;
    }
    if (_increaseHerd) {
        _increaseHerd = false;
        PlaySound(SOUND_INCREASE_HERD);
        if (p) {
            p->IncreaseHerd();
            p->IncreaseHerd();
        }
        return true;
    }
    if (_berserker) {
        _berserker = false;
        PlaySound(SOUND_BERSERKER);
        if (p) p->DoubleRootSize();
        return true;
    }
    return false;
}

void Game::PlayStep() {
    if (_invincible && LevelClock() >= _timeToBeMortal) _invincible = false;

    const bool pauseKey = engine::Input::GetBackKey() || engine::Input::GetKeyDown(engine::KeyCode::P);
    if ((_pause || pauseKey) && (_state == STATE::IDLE || _state == STATE::STORMING_BEACH)) {
        _pause = false;
        _resume = false;
        engine::Time::timeScale = 0.0f;
        if (MenuManager* menus = _menuManager.Get()) {
            menus->ShowTapCamera(false);
            menus->ShowPauseMenu();
        }
        _pauseReturnState = _state;
        SetState(STATE::PAUSED);
        return;
    }

    const bool up = TapAreaHeld(_tapAreaUp.Get());
    const bool down = TapAreaHeld(_tapAreaDown.Get());
    Player* p = _player.Get();
    if (up || down) {
        if (p && up) p->Push(true);
        if (p && down) p->Push(false);
        return;
    }

    if (TakePowerUpEffect()) return;

    for (size_t i = 0; i < _powerUp.size(); ++i) {
        if (!_powerUp[i]) continue;
        _powerUp[i] = false;
        PowerUpManager::UsePowerUp(static_cast<int>(i));
        return;
    }

    if (!_invincible && p && p->IsDead()) {
        GameOver();
        return;
    }
    if (p) p->Stop();
}

void Game::GameOver() {
    _deadPlayer = true;
    if (GameMode == GAME_MODE::EAT) {
        ScoreCatcher::SaveScore();
        Leaderboards::SubmitScore(0, ScoreStore::SavedScore(), true, true);
    }
    Loadout::ResetPerks();
    ScoreStore::SetSavedScore(0);
    if (auto* music = _musicLoop.Get()) music->SetActive(false);
    PlaySound(SOUND_GAME_OVER);
    if (_state == STATE::STORMING_BEACH) EnvironmentSettings::Speed = 0.0f;
    if (MenuManager* menus = _menuManager.Get()) menus->ShowGameOverMenu(GameMode, false, 0, "", true);
    SetState(STATE::SHOWING_GAME_OVER);
}

void Game::LevelComplete() {
    CellAI::EndOfLevel = true;
    EnvironmentSettings::Speed = 0.0f;
    if (Player* p = _player.Get()) p->StopHerd(true);
    if (MenuManager* menus = _menuManager.Get()) {
        menus->ShowTapCamera(false);
        menus->ShowEndLevelMenu(true);
    }
    ScoreCatcher::AddZombieScore(_lastHerdSize, engine::Vector3{0, 0, 0});
    ScoreCatcher::SaveScore();
    Leaderboards::SubmitScore(0, ScoreStore::SavedScore(), true, true);
    LevelManager::UnlockNextLevel();
    PlaySound(SOUND_LEVEL_COMPLETE);
}

void Game::ReadDesktopKeys() {
    using engine::Input;
    using engine::KeyCode;
    // On the end screens Escape (the back key) leaves for the menu. Return and Space press the
    // focused button (the menu keyboard starts it on Next, or on Restart after a game over).
    if (_state == STATE::SHOWING_LEVEL_COMPLETE || _state == STATE::SHOWING_GAME_OVER) {
        if (Input::GetBackKey()) _mainMenu = true;
        return;
    }
    // Keys 1-4 (and the pad's face buttons, which the input layer maps to them) press the
    // power-up buttons; they count only while the herd can be steered.
    if (_state != STATE::IDLE && _state != STATE::STORMING_BEACH) return;
    static constexpr engine::KeyCode kKeys[] = {engine::KeyCode::Alpha1, engine::KeyCode::Alpha2,
                                                engine::KeyCode::Alpha3, engine::KeyCode::Alpha4};
    for (int i = 0; i < 4; ++i) {
        if (!engine::Input::GetKeyDown(kKeys[i])) continue;
        Touch* button = PowerUpButton(i);
        if (button && button->gameObject()->activeInHierarchy()) OnPowerUp(i);
    }
}

void Game::Update() {
    if (SpriteNumber* level = _currentLevel.Get()) level->SetNumber(LevelManager::CurrentLevel() + 1);
    ReadDesktopKeys();
    MenuManager* menus = _menuManager.Get();
    switch (_state) {
        case STATE::LIMBO:
            CellAI::EndOfLevel = false;
            if (const auto* row = SkinAnimationSets::TemplateStrings(Loadout::Skin()))
                SpriteAnimationManager::OverrideAnimation(SkinAnimationSets::_animationID, *row);
            SpriteAnimationManager::Load();
            SetState(STATE::LOADING_SPRITES);
            break;

        case STATE::LOADING_SPRITES:
            if (!SpriteAnimationManager::IsReady()) break;
            _timeToContinue = RealTime() + _loadDelay;
            EnvironmentSettings::Speed = 0.0f;
            if (auto* hints = _hints.Get()) hints->SetActive(true);
            PirateList::Go();
            SetState(STATE::SHOWING_HINTS);
            break;

        case STATE::SHOWING_HINTS:
            if (RealTime() < _timeToContinue || !PirateList::IsReady()) break;
            if (BackgroundScroller* world = _backgroundScroller.Get()) {
                _subscriptions.push_back(
                    world->OnInitialized.Attach([this] { OnBackgroundScrollerInitialized(); }));
                _subscriptions.push_back(
                    world->OnIncomingAnimation.Attach([this](ILevelAnimation* a) { IncomingAnimation(a); }));
            }
            Difficulty::Load();
            if (BackgroundScroller* world = _backgroundScroller.Get()) world->Init();
            SetState(STATE::INITIALIZING);
            break;

        case STATE::INITIALIZING:
            if (!_backgroundScrollerInitialized) break;
            if (BackgroundScroller* world = _backgroundScroller.Get()) world->Go();
            SetUpLevel();
            if (Player* p = _player.Get()) p->SetPos(engine::Vector3{3.5f, 0, 0});
            _invincible = true;
            _timeToBeMortal = LevelClock() + _invinciblePeriod;
            UpdatePowerUpUI();
            SetState(STATE::INITIALIZE_COOLDOWN);
            break;

        case STATE::INITIALIZE_COOLDOWN:
            if (menus) menus->ShowLoading(false);
            if (auto* hints = _hints.Get()) hints->SetActive(false);
            if (menus) {
                menus->ShowIntroMenu(false);
                menus->ShowAnimationMenu();
            }
            Difficulty::PauseDifficultyTimer(true);
            EnvironmentSettings::Speed = 1.0f;
            _introDeadline = LevelClock() + INTRO_WAIT;
            SetState(STATE::WAITING_FOR_INTRO);
            break;

        case STATE::WAITING_FOR_INTRO:
            RefreshHerdCount();
            if (!_startAnimation &&
                LevelClock() >= _introDeadline + (Animation() ? INTRO_START_WAIT : 0.0f)) {
                // The level's first parts brought no intro, or one that never starts (a broken
                // template): play rather than wait on an empty beach for ever.
                engine::Debug::LogWarning(_animation
                                              ? "the level animation never started; play begins without it"
                                              : "no level animation arrived; play begins without an intro");
                BeginPlay();
                SetState(STATE::IDLE);
                break;
            }
            if (!_startAnimation) break;
            _startAnimation = false;
            engine::Debug::Log("Start animation");
            if (ILevelAnimation* a = Animation()) a->StartAnimation();
            StopForAnimation();
            SetState(STATE::SHOWING_ANIMATION);
            break;

        case STATE::SHOWING_ANIMATION:
            RefreshHerdCount();
            // An animation destroyed before it reported done would hold the level forever.
            if (!_animationDone && !_skipAnimation && Animation()) break;
            _animationDone = false;
            if (_skipAnimation) {
                _skipAnimation = false;
                if (ILevelAnimation* a = Animation()) a->Skip();
            }
            BeginPlay();
            SetState(STATE::IDLE);
            break;

        case STATE::IDLE:
            Difficulty::IncreaseDifficulty();
            RefreshHerdCount();
            if (_startAnimation) {
                _startAnimation = false;
                if (ILevelAnimation* a = Animation()) {
                    a->StartAnimation();
                    StopForAnimation();
                    SetState(STATE::SHOWING_ANIMATION);
                    break;
                }
            }
            if (_lastHerdSize < LevelManager::TargetHerdSize()) {
                PlayStep();
            } else {
                LevelManager::GoToLastSequence();
                if (auto* message = _herdMaxMessage.Get()) {
                    message->SetActive(true);
                    engine::Destroy(message, HERD_MAX_MESSAGE_TIME);
                }
                PlaySound(SOUND_TARGET_REACHED);
                SetState(STATE::STORMING_BEACH);
            }
            break;

        case STATE::STORMING_BEACH:
            RefreshHerdCount();
            if (!LevelManager::CurrentLevelDone()) {
                PlayStep();
            } else {
                LevelComplete();
                SetState(STATE::SHOWING_LEVEL_COMPLETE);
            }
            break;

        case STATE::SHOWING_LEVEL_COMPLETE:
            if (_reward) {
                _reward = false;
                if (Touch* reward = _rewardButton.Get()) reward->gameObject()->SetActive(false);
                SetState(STATE::LOADING_REWARDED_AD);
            } else if (_nextLevel) {
                _nextLevel = false;
                if (menus) {
                    menus->ShowEndLevelMenu(false);
                    menus->ShowLoading(true);
                }
                SetState(STATE::PRE_LOADING_NEXT_LEVEL);
            } else if (_mainMenu) {
                _mainMenu = false;
                if (menus) {
                    menus->ShowEndLevelMenu(false);
                    menus->ShowLoading(true);
                }
                MainMenu::Restart = false;
                SetState(STATE::LOADING_MAIN_MENU);
            } else if (_newSkin) {
                _newSkin = false;
                if (menus) {
                    menus->ShowEndLevelMenu(false);
                    menus->ShowLoading(true);
                }
                LevelManager::GoToNextLevel();
                MainMenu::Restart = true;
                SetState(STATE::LOADING_MAIN_MENU);
            }
            break;

        case STATE::LOADING_REWARDED_AD:
            SetState(STATE::SHOWING_LEVEL_COMPLETE);
            break;

        case STATE::PRE_LOADING_NEXT_LEVEL:
            LevelManager::GoToNextLevel();
            SetState(STATE::LOADING_NEXT_LEVEL);
            engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().buildIndex);
            break;

        case STATE::LOADING_NEXT_LEVEL:
        case STATE::LOADING:
            break;

        case STATE::LOADING_MAIN_MENU:
            engine::Time::timeScale = 1.0f;
            engine::SceneManager::LoadScene("MainMenu");
            SetState(STATE::LOADING);
            break;

        case STATE::PAUSED:
            if (_resume || engine::Input::GetBackKey() || engine::Input::GetKeyDown(engine::KeyCode::P)) {
                _pause = false;
                _resume = false;
                engine::Time::timeScale = 1.0f;
                if (menus) {
                    menus->ShowTapCamera(true);
                    menus->ShowIngameMenu(GameMode);
                }
                SetState(_pauseReturnState);
            } else if (_restart) {
                _restart = false;
                MainMenu::Restart = true;
                if (menus) menus->ShowLoading(true);
                SetState(STATE::LOADING_MAIN_MENU);
            } else if (_mainMenu) {
                _mainMenu = false;
                MainMenu::Restart = false;
                if (menus) menus->ShowLoading(true);
                SetState(STATE::LOADING_MAIN_MENU);
            } else if (_language) {
                _language = false;
                if (menus) menus->ShowLanguageMenu();
                SetState(STATE::SHOWING_LANGUAGE_MENU);
            }
            break;

        case STATE::SHOWING_LANGUAGE_MENU:
            if (_back || engine::Input::GetBackKey()) {
                _back = false;
                if (menus) menus->ShowPauseMenu();
                SetState(STATE::PAUSED);
            }
            break;

        case STATE::SHOWING_GAME_OVER:
            if (_mainMenu) {
                _mainMenu = false;
                if (menus) menus->ShowLoading(true);
                MainMenu::Restart = false;
                SetState(STATE::LOADING_MAIN_MENU);
            } else if (_restart) {
                _restart = false;
                ScoreStore::SetSavedScore(0);
                if (menus) menus->ShowLoading(true);
                MainMenu::Restart = true;
                SetState(STATE::LOADING_MAIN_MENU);
            }
            break;

        case STATE::LOADING_AD:
        case STATE::SHOWING_AD:
        case STATE::SHOWING_OUTTRO:
        case STATE::SHOWING_REWARDED_AD:
            break;
    }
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
