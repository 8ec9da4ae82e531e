#pragma once

#include <string>

#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflect.h"

namespace engine {
class TextMesh;
}

namespace Kestrum::UI {

// A one-line text input on the system's text input: click or touch it to give it the focus
// (Tab focuses the field marked for it, and moves on to the next), type, move the caret with
// Left/Right/Home/End, delete with Backspace/Delete; Return, Tab or a press elsewhere commits, Escape leaves
// without the edit. A numeric field accepts only what can become a number.
class TextField : public engine::Component {
    HT_REFLECT(TextField);

public:
    // Accept only digits, one leading minus and one decimal point.
    bool Numeric = false;
    int MaxLength = 32;
    // Raised with the text when an edit is committed (Return, or the focus moving away).
    engine::Callback<const std::string&> OnEndEdit;
    // Raised on every change while editing.
    engine::Callback<const std::string&> OnValueChanged;

    const std::string& Text() const { return _text; }
    // Sets the text without raising events (filtered like typing); the caret goes to the end.
    void SetText(const std::string& text);
    bool Focused() const { return _focused; }
    void Focus();
    // Commits and leaves the field.
    void Blur();
    // Caret position in bytes of Text().
    int Caret() const { return _caret; }
    // Applies typed text as if it came from the keyboard (used by the input step and tests).
    void Type(const std::string& utf8);
    // The field that holds the focus, if any.
    static TextField* Current();
    // The frame in which a field last took the back key for itself (leaving an edit), so a
    // screen does not also treat that press as "back".
    static int LastEscapeFrame();

    void Update() override;
    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnDisable() override;

private:
    bool Accepts(const std::string& candidate) const;
    void Refresh();
    void Changed();

    std::string _text;
    std::string _committed;
    int _caret = 0;
    bool _focused = false;
    engine::Ref<engine::TextMesh> _label;
    float _blinkTime = 0;
    int _pressedFrame = -1;
    bool _focusOnTab = false;  // the field Tab gives the focus to when none has it
};

}  // namespace Kestrum::UI
