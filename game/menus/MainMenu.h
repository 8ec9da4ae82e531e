#pragma once
// The whole main menu scene: title, loadout, skins, free coins, offline reward, language,
// exit confirmation and the loading screen. Buttons only set request flags; the state of the
// next frame step decides what a flag means, at most one request per step. SetView alone
// decides which panels are visible.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflect.h"

namespace engine {
class GameObject;
class TextMesh;
}  // namespace engine
namespace Kestrum::UI {
class Touch;
class SpriteNumber;
}  // namespace Kestrum::UI
class SkinButton;
class SoundToggle;
class LoadoutMenu;
class LanguageMenu;

class MainMenu : public engine::Component {
    HT_REFLECT(MainMenu);

public:
    enum class STATE {
        LIMBO = 0,
        INITIALIZING = 1,
        SHOWING_MAIN_MENU = 2,
        SHOWING_MODE_MENU = 3,
        SHOWING_CELL_MENU = 4,
        SHOWING_GOLD_OFFER = 5,
        LOADING_AD = 6,
        SHOWING_AD = 7,
        LOADING_LEVEL = 8,
        SHOWING_LOADOUT_MENU = 9,
        SHOWING_LANGUAGE_MENU = 10,
        SHOWING_EXIT_CONFIRM = 11,
        QUITTING = 12,
        SHOWING_FREE_MONEY = 13,
        SHOWING_OFFLINE_MENU = 14,
        DONE = 15
    };
    enum class VIEW {
        MAIN = 0,
        MODE = 1,
        SKIN = 2,
        LOADOUT = 3,
        LOADING = 4,
        LANGUAGE = 5,
        LANGUAGE_FIRST_TIME = 6,
        EXIT_CONFIRM = 7,
        GET_FREE_MONEY = 8,
        OFFLINE_REWARD_MONEY = 9
    };
    enum class CELL_TYPE { STANDARD = 0, FAST = 1, DOUBLE_MASS = 2, SPIKED = 3 };

    static constexpr const char* OFFLINE_KEY = "OfflineDateStr";
    static constexpr const char* LEVEL_SCENE = "piratebay";
    static constexpr int FREE_MONEY = 200;
    static constexpr int MORE_GAMES_ID = 1022;
    static constexpr int OFFLINE_CAP_MINUTES = 600;
    static constexpr int OFFLINE_PANEL_THRESHOLD = 10;
    static constexpr int UNLOCK_ALL_COINS = 10000;

    // Set by the level controller before it returns here: open on the loadout screen.
    static inline bool Restart = false;

    // Button handlers: each sets its request flag for the next frame step.
    void OnStart(int);
    void OnLanguageButton(int) { _showLanguageMenu = true; }
    void OnContinue(int) { _continue = true; }
    void OnNewGame(int) { _newGame = true; }
    void OnBack() { _back = true; }
    void OnBack(int) { _back = true; }
    void OnSkin(int) { _skinMenu = true; }
    void OnCell(int cellType);
    void OnUnlockAllCell(int) { _isUnlockAllSkin = true; }
    void OnYes(int) { _yes = true; }
    void OnNo(int) { _no = true; }
    void OnGo(int) { _startGame = true; }
    void OnNextLevel(int) { _nextLevel = true; }
    void OnPrevLevel(int) { _prevLevel = true; }
    void OnGetFreeMoney(int) { _getFreeMoney = true; }
    void OnBiggerHerd(int) { _biggerHerd = true; }
    void OnGetOfflineReward(int id);
    void OnSoundToggle(int);
    void OnBlocksChanged(int);
    void OnMoreGames(int);
    // The title screen's exit button: the same as the back key there.
    void OnExit(int) { _exit = true; }

    void SetView(VIEW view);
    void Hook();
    void UnHook();

    // The offline reward for the time since the last stamp (at the first step and every resume).
    void LoadOfflineCoin();
    void StampClock();
    // The reward for `minutesAway` (clamped to 0..10 h) at highest level `highestLevel`.
    static int OfflineRewardFor(double minutesAway, int highestLevel);

    STATE State() const { return _state; }
    VIEW CurrentView() const { return _view; }
    int OfflineReward() const { return offlineReward; }
    bool IsShowingOfflineMenu() const { return isShowingOfflineMenu; }
    bool IsShowingMoreGame() const { return isShowingMoreGame; }
    const std::vector<engine::Ref<SkinButton>>& CellButtons() const { return _cellButtons; }

    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    void StepInitializing();
    void StepMainMenu();
    void StepCellMenu();
    void StepLoadoutMenu();
    void StepLoadingLevel();
    void StepLanguageMenu();
    void StepExitConfirm();
    void StepFreeMoney();
    void StepOfflineMenu();
    void OfflineInterruption(STATE began);
    void SelectSkin(int index);
    void RefreshSkinView();
    void RefreshLoadout();
    void BiggerHerd();
    void ReturnFromOffline();
    static bool BackKeyDown();
    static VIEW ViewOf(STATE state);
    void Activate(const engine::Ref<engine::GameObject>& panel, bool active);
    void ActivateLoadout(bool active);
    void ActivateLanguage(bool active);

    // panels
    engine::Ref<engine::GameObject> _exitConfirm, _mainMenu, _modeMenu, _getMoneyMenu, _getOfflineMoneyMenu,
        _cellMenu, _loading, _logo, _poles;
    // displays
    engine::Ref<Kestrum::UI::SpriteNumber> _money;
    std::vector<engine::Ref<engine::TextMesh>> _freeGetMoneyButtonText;
    std::vector<engine::Ref<engine::TextMesh>> _offlineRewardTipText;
    // buttons
    engine::Ref<Kestrum::UI::Touch> _yesButton, _noButton, _startButton, _languageButton, _moreGamesButton,
        _soundToggleButton, _continueButton, _newGameButton, _backButton, _skinBackButton,
        _skinUnlockAllButton, _freeMoneyBackButton, _freeGetMoneyButton, _getOfflineRewardButton,
        _doubleOfflineRewardButton, _exitButton;
    // components
    std::vector<engine::Ref<SkinButton>> _cellButtons;
    engine::Ref<SoundToggle> _soundToggle;
    engine::Ref<LoadoutMenu> _loadoutMenu;
    engine::Ref<LanguageMenu> _languageMenu;

    // request flags
    bool _start = false, _showLanguageMenu = false, _continue = false, _newGame = false, _back = false,
         _skinMenu = false, _cell = false, _startGame = false, _no = false, _yes = false, _nextLevel = false,
         _prevLevel = false, _biggerHerd = false, _getFreeMoney = false, _getOfflineReward = false,
         _getDoubleOfflineReward = false, _isUnlockAllSkin = false, _exit = false;

    STATE _state = STATE::LIMBO;
    VIEW _view = VIEW::MAIN;
    int _skin = 0;
    bool _hooked = false;
    bool isShowingMoreGame = false;
    int offlineReward = 0;
    bool isShowingOfflineMenu = false;
    STATE offlinePreState = STATE::SHOWING_MAIN_MENU;
    VIEW offlinePreView = VIEW::MAIN;
    // Each computed offline reward has a number; a reward is paid once, whichever claim gets there first.
    int64_t _offlineSerial = 0;
    int64_t _offlinePaidSerial = -1;
    std::vector<engine::Subscription> _subscriptions;
};
