/*
 * Runs a menu as a state machine stepped once per Update. Go and Show merely raise flags, and
 * Update consumes them in the state where they apply: from LIMBO through INITIALIZING to HIDDEN,
 * then back and forth between HIDDEN and SHOWING. Button events travel from each Touch through the
 * virtual handlers to the OnMenuButton callbacks.
 */
#include "game/menus/MenuBase.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/render/Camera.h"
#include "game/play/AlignToCamera.h"

namespace Kestrum::UI::Menu {

// A request waits for the state that reads it: Show(true) during INITIALIZING takes effect on the
// first Update in HIDDEN.
void MenuBase::Show(bool show) {
    if (show)
        _show = true;
    else
        _hide = true;
}

void MenuBase::Zhow() {
    engine::Debug::Log("SHOW!");
    _show = true;
}

void MenuBase::ShowButtons(bool show) {
    for (auto& b : _buttons)
        if (Touch* t = b.Get()) t->gameObject()->SetActive(show);
}

void MenuBase::OnButtonUp(int id) {
    if (!OnMenuButtonUp.Empty()) OnMenuButtonUp.Invoke(id);
}

void MenuBase::OnButtonDown(int id) {
    if (!OnMenuButtonDown.Empty()) OnMenuButtonDown.Invoke(id);
}

void MenuBase::ResetEvents() {
    _hide = false;
    _go = false;
    _show = false;
}

void MenuBase::MenuShow(bool) {}

void MenuBase::SetUiActive(bool active) {
    if (engine::GameObject* ui = _ui.Get()) ui->SetActive(active);
}

void MenuBase::WireButtons() {
    _buttonSubscriptions.clear();
    for (auto& b : _buttons) {
        Touch* t = b.Get();
        if (!t) continue;
        // Through the virtual calls, so a subclass's override is what the buttons reach.
        _buttonSubscriptions.push_back(t->OnUp.Attach([this](int id) { OnButtonUp(id); }));
        _buttonSubscriptions.push_back(t->OnDown.Attach([this](int id) { OnButtonDown(id); }));
        // Without a menu camera the buttons keep the one they already have.
        if (AlignCamera)
            if (auto* align = t->GetComponent<AlignToCamera>()) align->AlignCamera = AlignCamera;
    }
}

void MenuBase::Update() {
    switch (_state) {
        case STATE::LIMBO:
            if (_go) {
                _go = false;
                _state = STATE::INITIALIZING;
            }
            break;
        case STATE::INITIALIZING:
            // Wiring waits for the subclass, which may fill _buttons while it initialises. OnReady
            // fires before the state changes, so IsReady() is still false inside its listeners.
            if (MenuInitializingUpdate()) {
                WireButtons();
                if (!OnReady.Empty()) OnReady.Invoke();
                SetUiActive(false);
                _state = STATE::HIDDEN;
            }
            break;
        case STATE::HIDDEN:
            if (_show) {
                // Also drops a hide raised while already hidden, which would otherwise close the
                // menu one frame after it opens.
                ResetEvents();
                // The subclass hook runs before _ui becomes active.
                MenuShow(true);
                SetUiActive(true);
                _state = STATE::SHOWING;
            }
            break;
        case STATE::SHOWING:
            if (_hide) {
                ResetEvents();
                MenuShow(false);
                SetUiActive(false);
                _state = STATE::HIDDEN;
            } else {
                MenuShowingUpdate();
            }
            break;
    }
}

HT_COMPONENT(MenuBase) {
    t.Field("_buttons", &MenuBase::_buttons)
        .Field("_ui", &MenuBase::_ui)
        .Field("AlignCamera", &MenuBase::AlignCamera);
}

}  // namespace Kestrum::UI::Menu
