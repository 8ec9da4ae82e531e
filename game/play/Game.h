#pragma once

#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflect.h"
#include "engine/core/Timers.h"
#include "game/play/GameMode.h"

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
    static inline GAME_MODE GameMode = GAME_MODE::EAT;
    static void ResetStatics() { GameMode = GAME_MODE::EAT; }

    // Handlers: each only records a request for the next frame step.
    void OnPause() { _pause = true; }
    void OnResume() { _resume = true; }
    void OnRestart() { _restart = true; }
    void OnMainMenu(int) { _mainMenu = true; }
    void OnLanguage() { _language = true; }
    void OnBack() { _back = true; }
    void OnSkinMenu(int) { _newSkin = true; }
    void OnNextLevel(int) { _nextLevel = true; }
    void OnReward(int) { _reward = true; }
    void OnSkipIntro(int) { _skipAnimation = true; }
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
    void OnStartAnimation() { _startAnimation = true; }
    void OnAnimationDone() { _animationDone = true; }
    void OnBackgroundScrollerInitialized() { _backgroundScrollerInitialized = true; }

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
    void StopForAnimation();
    void SetUpLevel();
    void BeginPlay();
    void RefreshHerdCount();
    // The play step of IDLE and STORMING_BEACH; may change the state.
    void PlayStep();
    bool TakePowerUpEffect();
    void GameOver();
    void LevelComplete();
    void StartTopUp();
    void ReadDesktopKeys();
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
    std::vector<bool> _powerUp;
    bool _boost = false;
    bool _flameOn = false;
    bool _increaseHerd = false;
    bool _berserker = false;
    bool _reward = false;
    bool _invincible = false;
    float _invinciblePeriod = 1.0f;
    float _timeToBeMortal = 0.0f;
    bool _nextLevel = false;
    bool _restart = false;
    bool _mainMenu = false;
    bool _newSkin = false;
    bool _language = false;
    bool _back = false;
    bool _pause = false;
    bool _resume = false;
    bool _skipAnimation = false;
    STATE _pauseReturnState = STATE::LIMBO;
    STATE _state = STATE::LIMBO;
    float _timeToContinue = 0.0f;
    float _introDeadline = 0.0f;
    bool _animationDone = false;
    bool _startAnimation = false;
    bool _deadPlayer = false;
    bool _backgroundScrollerInitialized = false;
    engine::TimerHandle _topUp;

    // Scene-wide subscriptions, dropped with the controller.
    std::vector<engine::Subscription> _subscriptions;
    // Process-wide ones, detached first when the controller goes.
    std::vector<engine::Subscription> _globalSubscriptions;
};
