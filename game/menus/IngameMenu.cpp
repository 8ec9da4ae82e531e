/*
 * Passes the pause button's release on as OnPause and switches the bar's object on or off.
 */
#include "game/menus/IngameMenu.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

void IngameMenu::Start() {
    // With no button set, OnPauseButton can still be called directly.
    if (auto* b = _pauseButton.Get()) _pauseUp = b->OnUp.Attach([this](int id) { OnPauseButton(id); });
}

void IngameMenu::Show(bool show) {
    if (auto* m = _ingameMenu.Get()) m->SetActive(show);
}

void IngameMenu::OnPauseButton(int) {
    if (!OnPause.Empty()) OnPause.Invoke();
}

HT_COMPONENT(IngameMenu) {
    t.Field("_ingameMenu", &IngameMenu::_ingameMenu).Field("_pauseButton", &IngameMenu::_pauseButton);
}
