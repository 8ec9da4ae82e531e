/*
 * Edits a line of UTF-8 text while the field has the focus and shows it, with a blinking caret, in
 * a text mesh. A slot shared by all fields names the one in focus: Focus blurs the previous holder
 * before taking it, and Blur frees it and reports the text. Typed text passes through Accepts
 * before it is stored. Caret positions are byte offsets that the helpers keep on character
 * boundaries.
 */
#include "game/ui/TextField.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/TextMesh.h"

namespace Kestrum::UI {

namespace {

engine::Ref<TextField>& CurrentSlot() {
    static engine::Ref<TextField> current;
    return current;
}

// In UTF-8 every byte of a character after its first has the form 10xxxxxx.
bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// Caret moves and deletions step over whole UTF-8 characters.
int PrevChar(const std::string& s, int i) {
    if (i <= 0) return 0;
    // In "aé", which takes 3 bytes, caret 3 passes the continuation byte at 2 and stops at 1.
    --i;
    while (i > 0 && IsContinuation(static_cast<unsigned char>(s[static_cast<size_t>(i)]))) --i;
    return i;
}

// Steps to the start of the next character, or to the size of the string at its end. Type also
// uses it to cut input into whole characters.
int NextChar(const std::string& s, int i) {
    int n = static_cast<int>(s.size());
    if (i >= n) return n;
    ++i;
    while (i < n && IsContinuation(static_cast<unsigned char>(s[static_cast<size_t>(i)]))) ++i;
    return i;
}

// Counts the bytes that start a character, so MaxLength limits characters and not bytes.
int CharCount(const std::string& s) {
    int n = 0;
    for (unsigned char c : s) n += IsContinuation(c) ? 0 : 1;
    return n;
}

}  // namespace

TextField* TextField::Current() {
    return CurrentSlot().Get();
}

namespace {
// Shared by all fields; stays -1 until one is left with Escape.
int g_lastEscapeFrame = -1;
}
int TextField::LastEscapeFrame() {
    return g_lastEscapeFrame;
}

// Judges the whole resulting text, since a minus or point is allowed or not by its place and by
// what is already there. Unfinished entries such as "-" or "." pass so that "-1.5" can be typed,
// so a reader of a numeric field must expect text that is not yet a number.
bool TextField::Accepts(const std::string& candidate) const {
    if (CharCount(candidate) > MaxLength) return false;
    if (!Numeric) return true;
    bool point = false;
    for (size_t i = 0; i < candidate.size(); ++i) {
        char c = candidate[i];
        if (c >= '0' && c <= '9') continue;
        if (c == '-' && i == 0) continue;
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        return false;
    }
    return true;
}

// Text that is refused leaves the field empty; it is not cut to fit. The result also becomes what
// Escape goes back to.
void TextField::SetText(const std::string& text) {
    _text = Accepts(text) ? text : std::string();
    _committed = _text;
    _caret = static_cast<int>(_text.size());
    Refresh();
}

void TextField::Focus() {
    if (_focused) return;
    // The old holder must leave while the slot still names it: only then does its Blur stop text
    // input, and that has to come before the start below.
    if (TextField* other = Current(); other && other != this) other->Blur();
    CurrentSlot() = this;
    _focused = true;
    _committed = _text;
    _caret = static_cast<int>(_text.size());
    _blinkTime = engine::Time::unscaledTime;
    engine::Input::StartTextInput();
    Refresh();
}

// A second call does nothing, so OnEndEdit is raised once per focus. Leaving with Escape raises it
// as well, with the restored text. The focus is already given up when listeners run.
void TextField::Blur() {
    if (!_focused) return;
    _focused = false;
    if (Current() == this) {
        CurrentSlot() = nullptr;
        engine::Input::StopTextInput();
    }
    _committed = _text;
    Refresh();
    OnEndEdit.Invoke(_text);
}

void TextField::Type(const std::string& utf8) {
    if (utf8.empty()) return;
    std::string candidate = _text;
    candidate.insert(static_cast<size_t>(_caret), utf8);
    if (!Accepts(candidate)) {
        // Keep what fits: insert character by character so one bad key does not drop the rest.
        for (size_t i = 0; i < utf8.size();) {
            // In a numeric field holding "1", typing "2x3" at the end drops only the x and gives
            // "123".
            size_t j = static_cast<size_t>(NextChar(utf8, static_cast<int>(i)));
            std::string one = _text;
            one.insert(static_cast<size_t>(_caret), utf8.substr(i, j - i));
            if (Accepts(one)) {
                _text = one;
                _caret += static_cast<int>(j - i);
            }
            i = j;
        }
    } else {
        _text = candidate;
        _caret += static_cast<int>(utf8.size());
    }
    Changed();
}

// Restarting the blink keeps the caret visible right after an edit.
void TextField::Changed() {
    _blinkTime = engine::Time::unscaledTime;
    Refresh();
    OnValueChanged.Invoke(_text);
}

void TextField::OnPointerDown(const engine::PointerEvent&) {
    _pressedFrame = engine::Time::frameCount;
    Focus();
}

void TextField::Update() {
    using engine::Input;
    using engine::KeyCode;
    if (!_focused) {
        if (_focusOnTab && Input::GetKeyDown(KeyCode::Tab) && !Current()) Focus();
        return;
    }
    // A press anywhere else leaves the field.
    bool pressed = Input::GetMouseButtonDown(0);
    for (int i = 0; i < Input::touchCount(); ++i)
        pressed = pressed || Input::GetTouch(i).phase == engine::TouchPhase::Began;
    // A press that OnPointerDown recorded in this frame was on this field and keeps the focus.
    if (pressed && _pressedFrame != engine::Time::frameCount) {
        Blur();
        return;
    }
    if (Input::GetKeyDown(KeyCode::Escape)) {
        // Recorded before Blur, so a listener called from there already sees it.
        g_lastEscapeFrame = engine::Time::frameCount;
        _text = _committed;  // leave without the edit
        _caret = static_cast<int>(_text.size());
        Blur();
        return;
    }
    // Typed text goes in before the editing keys, so a Backspace in the same step removes the
    // newest character.
    Type(Input::inputString());
    if (Input::GetKeyDown(KeyCode::Backspace) && _caret > 0) {
        int from = PrevChar(_text, _caret);
        _text.erase(static_cast<size_t>(from), static_cast<size_t>(_caret - from));
        _caret = from;
        Changed();
    }
    if (Input::GetKeyDown(KeyCode::Delete) && _caret < static_cast<int>(_text.size())) {
        int to = NextChar(_text, _caret);
        _text.erase(static_cast<size_t>(_caret), static_cast<size_t>(to - _caret));
        Changed();
    }
    if (Input::GetKeyDown(KeyCode::LeftArrow)) _caret = PrevChar(_text, _caret);
    if (Input::GetKeyDown(KeyCode::RightArrow)) _caret = NextChar(_text, _caret);
    if (Input::GetKeyDown(KeyCode::Home)) _caret = 0;
    if (Input::GetKeyDown(KeyCode::End)) _caret = static_cast<int>(_text.size());
    if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter)) {
        Blur();
        return;
    }
    if (Input::GetKeyDown(KeyCode::Tab)) {
        // On to the next field of the screen, round to the first.
        auto fields = engine::FindObjectsOfType<TextField>();
        Blur();
        // A lone field is simply left; wrapping round would hand the focus back to it.
        for (size_t i = 0; i < fields.size(); ++i)
            if (fields[i] == this && fields.size() > 1) {
                // With three fields, index 2 wraps to (2 + 1) % 3 = 0.
                TextField* next = fields[(i + 1) % fields.size()];
                next->Focus();
                // Marked as pressed now, so a press in this same frame does not take the focus
                // away again.
                next->_pressedFrame = engine::Time::frameCount;
                break;
            }
        return;
    }
    // Needed on every focused step, for the blink and for caret moves, which do not go through
    // Changed.
    Refresh();
}

void TextField::Refresh() {
    auto* label = _label.Get();
    if (!label) return;
    std::string shown = _text;
    // The caret blinks twice a second while the field has the focus.
    bool caretOn = _focused && static_cast<int>((engine::Time::unscaledTime - _blinkTime) * 2.0f) % 2 == 0;
    // The caret goes into a copy, never into _text. At 0.3 s the product 0.6 truncates to 0 and it
    // shows; at 0.7 s 1.4 truncates to 1 and it hides.
    if (caretOn) shown.insert(static_cast<size_t>(_caret), "|");
    label->text = shown;
}

// A disabled field must not keep the shared focus; if it had it, the edit is committed here.
void TextField::OnDisable() {
    Blur();
}

HT_COMPONENT(TextField) {
    t.Field("Numeric", &TextField::Numeric)
        .Field("MaxLength", &TextField::MaxLength)
        .Field("_label", &TextField::_label)
        .Field("_focusOnTab", &TextField::_focusOnTab)
        .Field("_text", &TextField::_text);
}

}  // namespace Kestrum::UI
