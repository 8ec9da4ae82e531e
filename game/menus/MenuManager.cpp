/*
 * Passes the level menus' button events outward and switches the screen between its states. Start
 * attaches to the menus, and their events are then raised again as the manager's own; the Show
 * operations run the other way, from the caller to the menus. Menus are switched through their own
 * Show or ShowCanvas, plain screen parts by activating the object. An empty reference is skipped,
 * so a scene may leave parts out.
 */
#include "game/menus/MenuManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "game/menus/GameOverMenu.h"
#include "game/menus/IngameMenu.h"
#include "game/menus/LanguageMenu.h"
#include "game/menus/PauseMenu.h"

namespace {
// Raises `event` only when someone listens, as every forwarding here does.
void Raise(engine::Callback<>& event) {
    if (!event.Empty()) event.Invoke();
}
}  // namespace

void MenuManager::Start() {
    auto forward = [this](engine::Callback<>& from, engine::Callback<>& to) {
        // The target event is captured by reference and belongs to this manager, so the attached
        // function must not run after the manager is gone. Listeners are looked up when the event
        // arrives, so they may attach after Start.
        _forwarding.push_back(from.Attach([&to] { Raise(to); }));
    };
    auto toMainMenu = [this](engine::Callback<>& from) {
        _forwarding.push_back(from.Attach([this] {
            // The menus raise this event without an argument, while the manager's version carries
            // an int, which is 0 from here.
            if (!OnMainMenu.Empty()) OnMainMenu.Invoke(0);
        }));
    };
    if (auto* m = _gameMenu.Get()) forward(m->OnPause, OnPause);
    if (auto* m = _pauseMenu.Get()) {
        forward(m->OnResume, OnResume);
        forward(m->OnRestart, OnRestart);
        toMainMenu(m->OnMainMenu);
        forward(m->OnLanguage, OnLanguage);
    }
    if (auto* m = _gameOverMenu.Get()) {
        toMainMenu(m->OnMainMenu);
        forward(m->OnRestart, OnRestart);
    }
    if (auto* m = _languageMenu.Get()) {
        // Going back and choosing a language both end in OnLanguageSelected, so a listener has one
        // event for leaving the language menu.
        forward(m->OnBack, OnLanguageSelected);
        forward(m->OnLanguageSelected, OnLanguageSelected);
        // Started last, so that whatever the menu raises from here on is already forwarded.
        m->Go();
    }
}

void MenuManager::Activate(const engine::Ref<engine::GameObject>& part, bool show) {
    if (auto* p = part.Get()) p->SetActive(show);
}

void MenuManager::ShowGameMenu(bool show) {
    if (auto* m = _gameMenu.Get()) m->Show(show);
}

void MenuManager::ShowPause(bool show) {
    if (auto* m = _pauseMenu.Get()) m->ShowCanvas(show);
}

void MenuManager::ShowGameOver(bool show) {
    if (auto* m = _gameOverMenu.Get()) m->Show(show);
}

void MenuManager::ShowTapCamera(bool show) {
    Activate(_tap, show);
}

void MenuManager::ShowIntroMenu(bool show) {
    Activate(_introMenu, show);
}

// The game menu is hidden for either value of show; passing false does not bring it back.
void MenuManager::ShowEndLevelMenu(bool show) {
    ShowGameMenu(false);
    Activate(_endLevelMenu, show);
}

void MenuManager::ShowAnimationMenu() {
    ShowGameMenu(false);
}

// The mode is not used. The tap, intro, end-level and language parts stay as they are, so a caller
// coming from one of those has to hide it separately.
void MenuManager::ShowIngameMenu(GAME_MODE) {
    ShowGameMenu(true);
    ShowPause(false);
    Activate(_loading, false);
    ShowGameOver(false);
}

void MenuManager::ShowPauseMenu() {
    ShowGameMenu(false);
    ShowPause(true);
    Activate(_loading, false);
    ShowGameOver(false);
    // This is also the way back from ShowLanguageMenu, which hid the pause panel.
    if (auto* m = _languageMenu.Get()) m->Show(false);
}

// Showing clears the game, pause and game-over menus; hiding removes the loading part alone and
// restores none of them.
void MenuManager::ShowLoading(bool show) {
    if (show) {
        ShowGameMenu(false);
        ShowPause(false);
        ShowGameOver(false);
    }
    Activate(_loading, show);
}

void MenuManager::ShowGameOverMenu(GAME_MODE mode, bool won, int score, const std::string& time,
                                   bool showButtons) {
    Activate(_tap, false);
    ShowGameMenu(false);
    ShowPause(false);
    Activate(_loading, false);
    if (auto* m = _gameOverMenu.Get()) {
        // The result is handed over before the menu is asked to show, so it does not open with the
        // previous values.
        m->SetUI(mode, won, score, time, showButtons);
        m->Show(true);
    }
}

void MenuManager::ShowLanguageMenu() {
    ShowPause(false);
    if (auto* m = _languageMenu.Get()) m->Show(true);
}

HT_COMPONENT(MenuManager) {
    t.Field("_gameMenu", &MenuManager::_gameMenu)
        .Field("_pauseMenu", &MenuManager::_pauseMenu)
        .Field("_gameOverMenu", &MenuManager::_gameOverMenu)
        .Field("_languageMenu", &MenuManager::_languageMenu)
        .Field("_loading", &MenuManager::_loading)
        .Field("_introMenu", &MenuManager::_introMenu)
        .Field("_endLevelMenu", &MenuManager::_endLevelMenu)
        .Field("_tap", &MenuManager::_tap);
}
