#pragma once

#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflect.h"
#include "game/ui/Touch.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace Kestrum::UI::Menu {

// A menu with a life of its own: it waits for Go(), lets the subclass initialise over as many
// frames as it needs, wires its buttons, reports ready, and then switches between shown and
// hidden on request. The subclass's per-frame logic runs only while shown.
//
// Keep this component off the objects under `_ui`: hiding deactivates `_ui`, and a component
// under it would stop running and could never be shown again.
class MenuBase : public engine::Component {
    HT_REFLECT(MenuBase);

public:
    enum class STATE { LIMBO = 0, INITIALIZING = 1, SHOWING = 2, HIDDEN = 3 };

    engine::Ref<engine::Camera> AlignCamera;
    engine::Callback<> OnReady;
    engine::Callback<int> OnMenuButtonUp;
    engine::Callback<int> OnMenuButtonDown;

    void Go() { _go = true; }
    bool IsReady() const { return _state == STATE::SHOWING || _state == STATE::HIDDEN; }
    // The switch happens on the next frame step.
    void Show(bool show);
    void Zhow();
    void ShowButtons(bool show);
    STATE State() const { return _state; }

    void Update() override;

protected:
    virtual void OnButtonUp(int id);
    virtual void OnButtonDown(int id);
    virtual void ResetEvents();
    virtual void MenuShow(bool show);
    // Called once per frame step while initialising; true when the subclass is ready.
    virtual bool MenuInitializingUpdate() = 0;
    virtual void MenuShowingUpdate() = 0;

    std::vector<engine::Ref<Touch>> _buttons;
    engine::Ref<engine::GameObject> _ui;

private:
    void WireButtons();
    void SetUiActive(bool active);

    STATE _state = STATE::LIMBO;
    bool _go = false;
    bool _show = false;
    bool _hide = false;
    std::vector<engine::Subscription> _buttonSubscriptions;
};

}  // namespace Kestrum::UI::Menu
