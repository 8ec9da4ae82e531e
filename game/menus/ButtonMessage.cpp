/*
 * Sends a named message with its argument to the target when the button on the same object is
 * released.
 */
#include "game/menus/ButtonMessage.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "game/ui/Touch.h"

void ButtonMessage::Awake() {
    if (auto* touch = GetComponent<Kestrum::UI::Touch>())
        _up = touch->OnUp.Attach([this](int) {
            // Looked up at each release, so a target that is gone is skipped.
            if (engine::GameObject* target = _target.Get()) target->SendMessage(_method, _argument);
        });
}

HT_COMPONENT(ButtonMessage) {
    t.Field("_target", &ButtonMessage::_target)
        .Field("_method", &ButtonMessage::_method)
        .Field("_argument", &ButtonMessage::_argument);
}
