/*
 * Polls the back action; leaving IDLE before the call to Quit keeps later presses from asking
 * again.
 */
#include "game/ui/Quitter.h"
#include "game/core/Controls.h"

#include "engine/core/Registry.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"

namespace Kestrum::UI {

void Quitter::Update() {
    if (_state == STATE::IDLE && Controls::Pressed(Controls::ACTION::BACK)) {
        _state = STATE::QUITTING;
        engine::Application::Quit();
    }
}

HT_COMPONENT(Quitter) {}

}  // namespace Kestrum::UI
