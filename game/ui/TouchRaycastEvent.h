#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/ui/Touch.h"

// Feeds the Touch on its own object from the engine's pointer events and keeps an IsDown flag
// of its own. Entering counts as pressing and leaving as releasing, so a finger sliding from
// one tap area into the other switches the pressed area.
class TouchRaycastEvent : public engine::Component {
public:
    bool IsDown = false;
    engine::Ref<Kestrum::UI::Touch> currentTouch;

    void Awake() override;
    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e) override;
    void OnPointerEnter(const engine::PointerEvent& e) override;
    void OnPointerExit(const engine::PointerEvent& e) override;

private:
    void Press();
    void Release();
};
