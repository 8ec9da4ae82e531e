/*
 * Connects the pause panel's buttons to their handlers in Start and passes the presses on as
 * events without arguments, which MenuManager raises again as its own. Resuming, restarting and
 * leaving are decided by the listeners; the sound switch alone is handled on the spot.
 */
#include "game/menus/PauseMenu.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

void PauseMenu::Start() {
    // These buttons answer on release. Taking the handler as a member pointer lets one function
    // wire all four, and a button missing from the scene is skipped.
    auto onUp = [this](engine::Ref<Kestrum::UI::Touch>& button, void (PauseMenu::*handler)(int)) {
        if (auto* b = button.Get())
            _subscriptions.push_back(b->OnUp.Attach([this, handler](int id) { (this->*handler)(id); }));
    };
    onUp(_resumeButton, &PauseMenu::OnResumeButton);
    onUp(_restartButton, &PauseMenu::OnRestartButton);
    onUp(_mainMenuButton, &PauseMenu::OnMainMenuButton);
    onUp(_languageButton, &PauseMenu::OnLanguageButton);
    // The switch flips on the press, so it answers at once.
    if (auto* b = _soundToggleButton.Get())
        _subscriptions.push_back(b->OnDown.Attach([this](int id) { OnSoundButton(id); }));
}

// The subscriptions from Start are not touched, so the buttons need no new wiring when the panel
// is shown again.
void PauseMenu::ShowCanvas(bool show) {
    if (auto* m = _menu.Get()) m->SetActive(show);
}

void PauseMenu::OnResumeButton(int) {
    if (!OnResume.Empty()) OnResume.Invoke();
}

void PauseMenu::OnRestartButton(int) {
    if (!OnRestart.Empty()) OnRestart.Invoke();
}

void PauseMenu::OnMainMenuButton(int) {
    if (!OnMainMenu.Empty()) OnMainMenu.Invoke();
}

void PauseMenu::OnLanguageButton(int) {
    if (!OnLanguage.Empty()) OnLanguage.Invoke();
}

// Flips the switch directly and raises no event, so the panel's owner is not told.
void PauseMenu::OnSoundButton(int) {
    if (auto* s = _soundToggle.Get()) s->Toggle();
}

HT_COMPONENT(PauseMenu) {
    t.Field("_menu", &PauseMenu::_menu)
        .Field("_resumeButton", &PauseMenu::_resumeButton)
        .Field("_restartButton", &PauseMenu::_restartButton)
        .Field("_mainMenuButton", &PauseMenu::_mainMenuButton)
        .Field("_soundToggleButton", &PauseMenu::_soundToggleButton)
        .Field("_languageButton", &PauseMenu::_languageButton)
        .Field("_soundToggle", &PauseMenu::_soundToggle);
}
