/*
 * Polls the input and the key bindings in every step and touches the child components only when
 * one of them has changed. Awake calls Show unconditionally, so the children match _shown from the
 * start.
 */
#include "game/ui/KeyboardHint.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

namespace Kestrum::UI {

void KeyboardHint::Awake() {
    Show(engine::Input::keyboardUsed());
    WriteKeys();
}

void KeyboardHint::OnEnable() {
    WriteKeys();
}

void KeyboardHint::Update() {
    if (_shown != engine::Input::keyboardUsed()) Show(!_shown);
    WriteKeys();
}

void KeyboardHint::WriteKeys() {
    // The version last written is remembered, so the hint is rebuilt once per change of bindings.
    if (Action == Controls::ACTION::COUNT || _keysVersion == Controls::Version()) return;
    _keysVersion = Controls::Version();
    if (auto* text = gameObject()->GetComponentInChildren<engine::TextMesh>(true))
        text->text = Controls::Hint(Action);
}

void KeyboardHint::Show(bool shown) {
    _shown = shown;
    for (auto* t : gameObject()->GetComponentsInChildren<engine::TextMesh>(true)) t->SetEnabled(shown);
    for (auto* r : gameObject()->GetComponentsInChildren<engine::SpriteRenderer>(true)) r->SetEnabled(shown);
}

HT_COMPONENT(KeyboardHint) {
    t.Field("Action", &KeyboardHint::Action);
}

}  // namespace Kestrum::UI
