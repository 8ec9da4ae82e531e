/*
 * Declares the pause panel as a set of outgoing events and the handlers that raise them, which
 * leaves the meaning of each button to the panel's owner.
 */
#pragma once

#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflect.h"
#include "game/core/SoundToggle.h"
#include "game/ui/Touch.h"

namespace engine {
class GameObject;
}

// The pause panel: resume, restart, main menu, the sound switch and the language menu.
class PauseMenu : public engine::Component {
    HT_REFLECT(PauseMenu);

public:
    engine::Callback<> OnResume;
    engine::Callback<> OnRestart;
    engine::Callback<> OnMainMenu;
    engine::Callback<> OnLanguage;

    void ShowCanvas(bool show);
    // The handlers ignore the id, since each button is wired to a handler of its own.
    void OnResumeButton(int buttonId);
    void OnRestartButton(int buttonId);
    void OnMainMenuButton(int buttonId);
    void OnLanguageButton(int buttonId);
    void OnSoundButton(int buttonId);

    void Start() override;

private:
    engine::Ref<engine::GameObject> _menu;
    engine::Ref<Kestrum::UI::Touch> _resumeButton;
    engine::Ref<Kestrum::UI::Touch> _restartButton;
    engine::Ref<Kestrum::UI::Touch> _mainMenuButton;
    // The touch area of the sound switch; the switch it flips is _soundToggle, and a press does
    // nothing if either is missing.
    engine::Ref<Kestrum::UI::Touch> _soundToggleButton;
    engine::Ref<Kestrum::UI::Touch> _languageButton;
    engine::Ref<SoundToggle> _soundToggle;
    std::vector<engine::Subscription> _subscriptions;
};
