#pragma once

#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflect.h"
#include "engine/core/Timers.h"
#include "game/menus/GameMode.h"

namespace engine {
class GameObject;
class SpriteRenderer;
}  // namespace engine
namespace Kestrum::UI {
class Touch;
class SpriteNumber;
}  // namespace Kestrum::UI
namespace Kestrum::Core::Timers {
class CooldownTimer;
}
class BackgroundScroller;
class ILevelAnimation;
class MenuManager;
class Player;
class TouchRaycastEvent;

// The level controller: runs one level of the level scene from loading to leaving. A state
// machine stepped once per frame; buttons, menus and other components only record requests,
// which the next step acts on.
class Game : public engine::Component {
    HT_REFLECT(Game);

public:
    enum class STATE {
        LIMBO = 0,
        INITIALIZING = 1,
        INITIALIZE_COOLDOWN = 2,
        WAITING_FOR_INTRO = 3,
        SHOWING_ANIMATION = 4,
        IDLE = 5,
        PAUSED = 6,
        LOADING_MAIN_MENU = 7,
        LOADING = 8,
        LOADING_AD = 9,
        SHOWING_AD = 10,
        SHOWING_GAME_OVER = 11,
        SHOWING_OUTTRO = 12,
        STORMING_BEACH = 13,
        SHOWING_LEVEL_COMPLETE = 14,
        PRE_LOADING_NEXT_LEVEL = 15,
        LOADING_NEXT_LEVEL = 16,
        LOADING_SPRITES = 17,
        LOADING_REWARDED_AD = 18,
        SHOWING_REWARDED_AD = 19,
        SHOWING_HINTS = 20,
        SHOWING_LANGUAGE_MENU = 21
    };
    using GAME_MODE = ::GAME_MODE;

    // The mode of the current run; the main menu sets EAT before every level.
    static inline GAME_MODE& GameMode = CurrentGameMode::Mode;
    static void ResetStatics() { GameMode = GAME_MODE::EAT; }

    // Handlers: each only records a request for the next frame step.
    void OnPause() { _requests.pause = true; }
    void OnResume() { _requests.resume = true; }
    void OnRestart() { _requests.restart = true; }
    void OnMainMenu(int) { _requests.mainMenu = true; }
    void OnLanguage() { _requests.language = true; }
    void OnBack() { _requests.back = true; }
    void OnSkinMenu(int) { _requests.newSkin = true; }
    void OnNextLevel(int) { _requests.nextLevel = true; }
    void OnReward(int) { _requests.reward = true; }
    void OnSkipIntro(int) { _requests.skipAnimation = true; }
    // Ids outside the power-up buttons are ignored.
    void OnPowerUp(int buttonId);
    void PowerUpUsed(int powerUp);
    void UpdatePowerUpUI();
    void OnBlocksChanged(int blocks);
    void OnBoost();
    void OnBoostReady() {}
    void OnRevert();
    void OnGrow(float) {}
    void OnSplit() {}
    void OnDie() {}
    void IncomingAnimation(ILevelAnimation* animation);
    void OnStartAnimation() { _announced.animationStarted = true; }
    void OnAnimationDone() { _announced.animationDone = true; }
    void OnBackgroundScrollerInitialized() { _announced.worldInitialized = true; }

    STATE State() const { return _state; }
    int LastHerdSize() const { return _lastHerdSize; }
    bool Invincible() const { return _invincible; }
    bool DeadPlayer() const { return _deadPlayer; }
    bool TopUpRunning() const;
    Player* GetPlayer() const;
    BackgroundScroller* World() const;
    MenuManager* Menus() const;
    Kestrum::Core::Timers::CooldownTimer* Booster() const;
    int PowerUpButtonCount() const { return static_cast<int>(_powerUpButton.size()); }
    Kestrum::UI::Touch* PowerUpButton(int index) const;
    TouchRaycastEvent* TapAreaUp() const;
    TouchRaycastEvent* TapAreaDown() const;
    // The live level animation last announced by the world, or null.
    ILevelAnimation* Animation() const;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    // One step per state; each may change the state.
    void StepLimbo();
    void StepLoadingSprites();
    void StepShowingHints();
    void StepInitializing();
    void StepInitializeCooldown();
    void StepWaitingForIntro();
    void StepShowingAnimation();
    void StepIdle();
    void StepStormingBeach();
    void StepLevelComplete();
    void StepPreLoadingNextLevel();
    void StepLoadingMainMenu();
    void StepPaused();
    void StepLanguageMenu();
    void StepGameOver();
    // The play step of IDLE and STORMING_BEACH; may change the state.
    void PlayStep();

    void StopForAnimation();
    void SetUpLevel();
    void BeginPlay();
    void RefreshHerdCount();
    bool TakePowerUpEffect();
    void GameOver();
    void LevelComplete();
    void StartTopUp();
    void ReadDesktopKeys();
    void Pause();
    void Resume();
    // Shows the loading screen and leaves for the main menu, which starts the next level at once
    // when restartLevel is set.
    void LeaveForMainMenu(bool restartLevel);
    void HideEndLevelMenu();
    void ShowHints(bool shown);
    void SetState(STATE state) { _state = state; }
    static float LevelClock();
    static float RealTime();

    // Scene references.
    engine::Ref<engine::GameObject> _herdMaxMessage;
    engine::Ref<engine::GameObject> _herdSizeLabel;
    engine::Ref<Kestrum::UI::SpriteNumber> _herdSizeValue;
    engine::Ref<Kestrum::UI::SpriteNumber> _herdSizeTotal;
    engine::Ref<Kestrum::UI::SpriteNumber> _currentLevel;
    engine::Ref<Kestrum::UI::Touch> _rewardButton;
    engine::Ref<engine::GameObject> _hints;
    engine::Ref<engine::GameObject> _musicLoop;
    engine::Ref<BackgroundScroller> _backgroundScroller;
    engine::Ref<Kestrum::UI::Touch> _nextLevelButton;
    engine::Ref<Kestrum::UI::Touch> _mainMenuButton;
    engine::Ref<Kestrum::UI::Touch> _newSkinButton;
    engine::Ref<TouchRaycastEvent> _tapAreaUp;
    engine::Ref<TouchRaycastEvent> _tapAreaDown;
    std::vector<engine::Ref<Kestrum::UI::Touch>> _powerUpButton;
    engine::Ref<Kestrum::UI::Touch> _skipButton;
    std::vector<engine::Ref<Kestrum::UI::SpriteNumber>> _powerUpCost;
    std::vector<engine::Ref<Kestrum::UI::SpriteNumber>> _powerUpNum;
    std::vector<engine::Ref<engine::SpriteRenderer>> _powerUpSprite;
    engine::Ref<Kestrum::Core::Timers::CooldownTimer> _booster;
    engine::Ref<Player> _player;
    engine::Ref<MenuManager> _menuManager;
    engine::Ref<Kestrum::UI::SpriteNumber> _money;

    // Internal state.
    int _lastHerdSize = -1;
    float _loadDelay = 3.0f;
    // The announced animation and, when it is a component, a handle that reads empty once it is destroyed.
    ILevelAnimation* _animation = nullptr;
    engine::Ref<engine::Component> _animationObject;
    bool _animationIsComponent = false;
    bool _invincible = false;
    float _invinciblePeriod = 1.0f;
    float _timeToBeMortal = 0.0f;
    bool _deadPlayer = false;

    // What buttons, menus and keys asked for since the last step; the step that acts on one clears it.
    struct Requests {
        bool pause = false;
        bool resume = false;
        bool restart = false;
        bool mainMenu = false;
        bool language = false;
        bool back = false;
        bool newSkin = false;
        bool nextLevel = false;
        bool reward = false;
        bool skipAnimation = false;
        std::vector<bool> powerUp;  // one per power-up button
    } _requests;
    // Power-ups bought and waiting to act on the herd, one per play step.
    struct PendingEffects {
        bool boost = false;
        bool flameOn = false;
        bool increaseHerd = false;
        bool berserker = false;
    } _effects;
    // What the world and the level animation announced.
    struct Announced {
        bool worldInitialized = false;
        bool animationStarted = false;
        bool animationDone = false;
    } _announced;

    STATE _pauseReturnState = STATE::LIMBO;
    STATE _state = STATE::LIMBO;
    float _timeToContinue = 0.0f;
    float _introDeadline = 0.0f;
    engine::TimerHandle _topUp;

    // Scene-wide subscriptions, dropped with the controller.
    std::vector<engine::Subscription> _subscriptions;
    // Process-wide ones, detached first when the controller goes.
    std::vector<engine::Subscription> _globalSubscriptions;
};
