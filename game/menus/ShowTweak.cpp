/*
 * Shows a panel of tuning buttons on Escape and offers the actions behind them: loading a tuning
 * scene, reloading the current one or quitting.
 */
#include "game/menus/ShowTweak.h"

#include "engine/content/SceneManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"

void ShowTweak::Update() {
    if (engine::Input::GetKey(engine::KeyCode::Escape))
        if (auto* t = _tweakings.Get()) t->SetActive(true);
}

void ShowTweak::OnWaveSetting() {
    // The time scale is global, not part of a scene, so it is set back to 1 before loading;
    // otherwise a stopped clock could carry over.
    engine::Time::timeScale = 1;
    engine::SceneManager::LoadScene("wavesettings");
}

void ShowTweak::OnControlSetting() {
    engine::Time::timeScale = 1;
    engine::SceneManager::LoadScene("controltest");
}

void ShowTweak::OnReload() {
    engine::Time::timeScale = 1;
    engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().buildIndex);
}

void ShowTweak::OnQuit() {
    engine::Application::Quit();
}

// The methods are registered by name so that they can be looked up by string; renaming one here
// breaks such references.
HT_COMPONENT(ShowTweak) {
    t.Field("_tweakings", &ShowTweak::_tweakings)
        .Method("OnWaveSetting", &ShowTweak::OnWaveSetting)
        .Method("OnControlSetting", &ShowTweak::OnControlSetting)
        .Method("OnReload", &ShowTweak::OnReload)
        .Method("OnQuit", &ShowTweak::OnQuit);
}
