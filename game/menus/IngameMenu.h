/*
 * Declares a component that reports a button release through OnPause and leaves the pausing itself
 * to whoever listens.
 */
#pragma once

#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflect.h"
#include "game/ui/Touch.h"

namespace engine {
class GameObject;
}

// The bar shown during play; its one button pauses the game.
class IngameMenu : public engine::Component {
    HT_REFLECT(IngameMenu);

public:
    engine::Callback<> OnPause;

    void Show(bool show);
    void OnPauseButton(int buttonId);

    void Start() override;

private:
    engine::Ref<engine::GameObject> _ingameMenu;
    engine::Ref<Kestrum::UI::Touch> _pauseButton;
    // Filled in Start, and left empty when no pause button is set.
    engine::Subscription _pauseUp;
};
