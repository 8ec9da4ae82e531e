/*
 * Declares the single point through which the level scene drives its menus. Requests come in
 * through the Show operations, and the player's choices go out through the callbacks, so a
 * listener need not subscribe to each menu itself. Four parts are typed menus with getters for
 * direct access, while the other four are plain scene objects that stay private.
 */
#pragma once

#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflect.h"
#include "game/menus/GameMode.h"

namespace engine {
class GameObject;
}
class IngameMenu;
class PauseMenu;
class GameOverMenu;
class LanguageMenu;

// Owner of the level scene's menus and screen parts: forwards the menus' buttons as its own
// events and offers one operation per screen state, which shows the parts of that state and
// hides the others.
class MenuManager : public engine::Component {
    HT_REFLECT(MenuManager);

public:
    engine::Callback<> OnPause;
    engine::Callback<> OnResume;
    engine::Callback<> OnRestart;
    engine::Callback<> OnLanguage;
    engine::Callback<> OnLanguageSelected;
    engine::Callback<int> OnMainMenu;

    void ShowTapCamera(bool show);
    void ShowIntroMenu(bool show);
    void ShowEndLevelMenu(bool show);
    // Takes no flag, unlike the operations with a bool: it only enters its state.
    void ShowAnimationMenu();
    void ShowIngameMenu(GAME_MODE mode);
    void ShowPauseMenu();
    void ShowLoading(bool show);
    void ShowGameOverMenu(GAME_MODE mode, bool won, int score, const std::string& time, bool showButtons);
    void ShowLanguageMenu();

    // The getters hand out a plain pointer from a reference, so check it for null and don't keep
    // it beyond the menu's life.
    IngameMenu* GameMenu() const { return _gameMenu.Get(); }
    PauseMenu* Pause() const { return _pauseMenu.Get(); }
    GameOverMenu* GameOver() const { return _gameOverMenu.Get(); }
    LanguageMenu* Language() const { return _languageMenu.Get(); }

    void Start() override;

private:
    void Activate(const engine::Ref<engine::GameObject>& part, bool show);
    void ShowGameMenu(bool show);
    void ShowPause(bool show);
    void ShowGameOver(bool show);

    engine::Ref<IngameMenu> _gameMenu;
    engine::Ref<PauseMenu> _pauseMenu;
    engine::Ref<GameOverMenu> _gameOverMenu;
    engine::Ref<LanguageMenu> _languageMenu;
    engine::Ref<engine::GameObject> _loading;
    engine::Ref<engine::GameObject> _introMenu;
    engine::Ref<engine::GameObject> _endLevelMenu;
    engine::Ref<engine::GameObject> _tap;
    // Holds the subscriptions to the menus' events, since a handler stays attached only while its
    // subscription is held.
    std::vector<engine::Subscription> _forwarding;
};
