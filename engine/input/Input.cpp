/*
 * Turns window-system events and scripted calls into a per-frame picture of keys, mouse, touches
 * and typed text. HandleEvent and the Script calls leave that picture alone: they append to one
 * queue in the shared State, or to the pending text. InputPhase::BeginFrame then clears the last
 * frame's edges and applies queued events in order until one would flip a key or touch a second
 * time in the frame; that one and those behind it wait. The getters read the result, which holds
 * still between frames. Mouse and gamepad buttons are key codes too and share the key tables.
 */
#include "engine/input/Input.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <set>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PlatformEvents.h"
#include "engine/platform/Storage.h"

namespace engine {

// Set by the pointer-event pass when it is linked in; runs after each frame's input is applied.

namespace {

constexpr int KEY_COUNT = static_cast<int>(KeyCode::COUNT);
constexpr int MOUSE_BUTTONS = 5;

// Who holds a key: a key counts as held while any of its sources does (the keyboard's Escape
// and the phone's back button both hold Escape; a d-pad and a stick both hold UpArrow).
enum SourceKind : uint64_t { KEYBOARD = 1, SCRIPT = 2, MOUSE = 3, PAD = 4 };
// Packs the kind into the top 16 bits and the detail below it, so a detail has to stay under 2^48
// or it would change the kind.
constexpr uint64_t Source(SourceKind kind, uint64_t detail = 0) {
    return (uint64_t(kind) << 48) | detail;
}
constexpr SourceKind KindOf(uint64_t source) {
    return SourceKind(source >> 48);
}
// Layout from the top: kind, 32-bit instance, 8-bit input. Pad instance 2 with button 1 gives
// detail 0x201. The cast through uint32_t keeps a negative instance from spreading its sign bits
// into the kind.
constexpr uint64_t PadSource(int32_t instance, int input) {
    return Source(PAD, (uint64_t(uint32_t(instance)) << 8) | uint64_t(input & 0xff));
}
// The left stick's directions hold the d-pad codes from sources of their own.
constexpr int PAD_STICK_UP = 0x80, PAD_STICK_DOWN = 0x81, PAD_STICK_LEFT = 0x82, PAD_STICK_RIGHT = 0x83;

enum class EvType {
    KEY_DOWN,
    KEY_UP,
    RELEASE_ALL,
    MOUSE_MOVE,
    WHEEL,
    TOUCH_BEGIN,
    TOUCH_MOVE,
    TOUCH_END,
    TOUCH_CANCEL,
    CANCEL_TOUCHES
};

struct Ev {
    explicit Ev(EvType t) : type(t) {}
    EvType type;
    KeyCode key = KeyCode::None;
    uint64_t source = 0;  // for RELEASE_ALL: the kind, or a pad's source with input 0
    bool padOnly = false;
    bool fromTouch = false;  // mouse events the window system made up from a touch
    int finger = -1;
    bool hasPosition = false;
    // In pixels with y counted up from the bottom; a WHEEL event carries its scroll amounts here
    // instead.
    Vector2 position;
};

struct TouchSlot {
    TouchPoint touch;
    // Where the touch stood when the frame began, the base for deltaPosition however many moves
    // arrive in the frame.
    Vector2 framePrevious;
    bool beganThisFrame = false;
};

// Everything the module remembers. The queue and pendingText collect input between frames; the key
// tables, mouse, scroll, touches and frameText are what the getters show, and they change only in
// StartFrame or on Reset.
struct State {
    std::deque<Ev> queue;
    // For each key, the sources holding it, without duplicates; an empty list means the key is up.
    std::array<std::vector<uint64_t>, KEY_COUNT> holders;
    // Edges of the current frame. changed is set with either edge and allows one flip per key and
    // frame, so down and up are never both true for a key.
    std::array<bool, KEY_COUNT> down{}, up{}, changed{};
    Vector3 mouse;
    Vector2 scroll;
    bool mousePressFromTouch = false;
    std::vector<TouchSlot> touches;
    // Entries live from finger down to finger up or focus loss; while one exists, its number is
    // not given to another finger.
    std::map<std::pair<int64_t, int64_t>, int> sdlFingers;  // (device, finger) -> our finger id
    std::map<std::pair<int32_t, int>, int> stick;  // (pad instance, axis) -> -1 up/left, 0, +1 down/right
    std::map<int32_t, SDL_GameController*> pads;
    bool padSubsystem = false;
    std::set<int32_t> unmappedReported;  // joystick instances named in the log already
    std::string pendingText, frameText;  // typed text, handed out one frame at a time
    bool textInput = false;
};
// Created at first use, so static initialisers may call it, and never freed, so it stays valid
// while other statics are destroyed.
State& S() {
    static State* s = new State;
    return *s;
}

// Maps codes outside the table to slot 0, which Press and Release ignore, so a bad key code can't
// index out of bounds.
int Index(KeyCode k) {
    int i = static_cast<int>(k);
    return (i > 0 && i < KEY_COUNT) ? i : 0;
}

// ---- applying one queued event; false = it conflicts with a change already made this frame
// (a second flip of the same key or finger), so it and everything after it waits a frame.

bool Press(KeyCode key, uint64_t source) {
    auto& s = S();
    int i = Index(key);
    if (!i) return true;
    auto& h = s.holders[i];
    // A repeated press from the same source is one hold, so a single release ends it.
    if (std::find(h.begin(), h.end(), source) != h.end()) return true;
    if (h.empty()) {
        // Only the first holder makes an edge. If the list is empty and the key has already
        // changed, it went up in this frame, so the press waits; otherwise the gap between two
        // presses would not be seen.
        if (s.changed[i]) return false;
        s.changed[i] = s.down[i] = true;
    }
    h.push_back(source);
    return true;
}

// The mirror of Press: only the last holder leaving makes an up edge. With Escape held by both the
// keyboard and the back button, letting go of one changes nothing visible. A release from a source
// that holds nothing is used up without effect.
bool Release(KeyCode key, uint64_t source) {
    auto& s = S();
    int i = Index(key);
    if (!i) return true;
    auto& h = s.holders[i];
    auto it = std::find(h.begin(), h.end(), source);
    if (it == h.end()) return true;
    if (h.size() == 1) {
        // A quick tap queues down and up together. The down is applied first and sets changed, so
        // the up stops here and is seen one frame later; GetKeyDown and GetKeyUp each get their
        // own frame.
        if (s.changed[i]) return false;
        s.changed[i] = s.up[i] = true;
    }
    h.erase(it);
    return true;
}

// Shifting by 8 drops the input byte, so a pad's buttons and stick directions all match; without
// padOnly, only the kind is compared.
bool Matches(const Ev& e, uint64_t source) {
    if (e.padOnly) return (source >> 8) == (e.source >> 8);
    return KindOf(source) == KindOf(e.source);
}

bool ReleaseAll(const Ev& e) {
    auto& s = S();
    // All or nothing, so a focus loss never leaves half the keys released.
    for (int i = 1; i < KEY_COUNT; ++i) {
        auto& h = s.holders[i];
        size_t n = std::count_if(h.begin(), h.end(), [&](uint64_t src) { return Matches(e, src); });
        // Refuses only when the event would empty a key that already flipped in this frame. A key
        // that another source still holds doesn't flip, so it is no conflict.
        if (n && n == h.size() && s.changed[i]) return false;
    }
    for (int i = 1; i < KEY_COUNT; ++i) {
        auto& h = s.holders[i];
        if (h.empty()) continue;
        // Takes out the matching holders and leaves the others, so a key that a script also holds
        // stays down with no up edge.
        h.erase(std::remove_if(h.begin(), h.end(), [&](uint64_t src) { return Matches(e, src); }), h.end());
        if (h.empty()) s.changed[i] = s.up[i] = true;
    }
    return true;
}

// The pointer goes into a vector, so it is good only until a touch is added or removed. Ended
// touches are found too, and callers have to check for them.
TouchSlot* FindTouch(int finger) {
    for (auto& t : S().touches)
        if (t.touch.fingerId == finger) return &t;
    return nullptr;
}

bool Ended(const TouchSlot& t) {
    return t.touch.phase == TouchPhase::Ended || t.touch.phase == TouchPhase::Canceled;
}

// Measures from the start of the frame, not from the last event: with framePrevious at x 10, moves
// to 12 and then 15 give a delta of 5. A touch that returns to its start within the frame reads as
// Stationary.
void MoveTouch(TouchSlot& t, const Vector2& p) {
    t.touch.position = p;
    if (t.beganThisFrame) return;  // a touch keeps Began for its first frame
    t.touch.deltaPosition = p - t.framePrevious;
    t.touch.phase = (p == t.framePrevious) ? TouchPhase::Stationary : TouchPhase::Moved;
}

// Applies one event to the visible state. True means used up, including events that have no
// effect; false leaves it at the head of the queue for the next frame.
bool Apply(const Ev& e) {
    auto& s = S();
    switch (e.type) {
        case EvType::KEY_DOWN:
            if (!Press(e.key, e.source)) return false;
            if (e.key == KeyCode::Mouse0 && s.down[Index(KeyCode::Mouse0)])
                s.mousePressFromTouch = e.fromTouch;
            return true;
        case EvType::KEY_UP:
            return Release(e.key, e.source);
        case EvType::RELEASE_ALL:
            return ReleaseAll(e);
        case EvType::MOUSE_MOVE:
            s.mouse = {e.position.x, e.position.y, 0};
            return true;
        case EvType::WHEEL:
            s.scroll += e.position;
            return true;
        case EvType::TOUCH_BEGIN: {
            TouchSlot* t = FindTouch(e.finger);
            // The finger's last touch ended in this frame and must stay visible as such; the new
            // one waits until StartFrame has removed the old slot.
            if (t && Ended(*t)) return false;
            // A begin for a finger that is still down counts as a move, so a finger never has two
            // slots.
            if (t) {
                MoveTouch(*t, e.position);
                return true;
            }
            TouchSlot slot;
            slot.touch.fingerId = e.finger;
            slot.touch.position = slot.framePrevious = e.position;
            slot.touch.phase = TouchPhase::Began;
            slot.beganThisFrame = true;
            s.touches.push_back(slot);
            return true;
        }
        case EvType::TOUCH_MOVE: {
            TouchSlot* t = FindTouch(e.finger);
            if (t && !Ended(*t)) MoveTouch(*t, e.position);
            return true;
        }
        case EvType::TOUCH_END:
        case EvType::TOUCH_CANCEL: {
            TouchSlot* t = FindTouch(e.finger);
            if (!t || Ended(*t)) return true;
            if (t->beganThisFrame) return false;  // a tap inside one frame still shows its Began
            // Without a position the touch ends where it was and keeps the delta of the moves in
            // this frame.
            if (e.hasPosition) {
                t->touch.position = e.position;
                t->touch.deltaPosition = e.position - t->framePrevious;
            }
            t->touch.phase = e.type == EvType::TOUCH_END ? TouchPhase::Ended : TouchPhase::Canceled;
            return true;
        }
        case EvType::CANCEL_TOUCHES:
            // Checks before changing a single touch: one that began in this frame has to show its
            // Began first, and then all of them wait.
            for (auto& t : s.touches) {
                if (Ended(t)) continue;
                if (t.beganThisFrame) return false;
            }
            for (auto& t : s.touches)
                if (!Ended(t)) t.touch.phase = TouchPhase::Canceled;
            return true;
    }
    return true;
}

// Order of arrival is kept across all kinds of input, so a press stays behind the pointer move
// queued before it.
void Queue(Ev e) {
    S().queue.push_back(e);
}

void QueueKey(bool down, KeyCode key, uint64_t source, bool fromTouch = false) {
    Ev e{down ? EvType::KEY_DOWN : EvType::KEY_UP};
    e.key = key;
    e.source = source;
    e.fromTouch = fromTouch;
    Queue(e);
}

// ---- window-system events -------------------------------------------------------------------

KeyCode FromScancode(SDL_Scancode sc) {
    // Scancodes name physical keys, not the letters of the user's layout. The ranges rely on
    // KeyCode running in the same order as SDL's codes: SDL_SCANCODE_C is A plus 2 and becomes
    // KeyCode::C. Reordering the enum would break these sums without a compile error.
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (sc - SDL_SCANCODE_A));
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + (sc - SDL_SCANCODE_1));
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (sc - SDL_SCANCODE_F1));
    if (sc >= SDL_SCANCODE_KP_1 && sc <= SDL_SCANCODE_KP_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Keypad1) + (sc - SDL_SCANCODE_KP_1));
    switch (sc) {
        case SDL_SCANCODE_0:
            return KeyCode::Alpha0;
        case SDL_SCANCODE_KP_0:
            return KeyCode::Keypad0;
        case SDL_SCANCODE_ESCAPE:
        case SDL_SCANCODE_AC_BACK:
            return KeyCode::Escape;
        case SDL_SCANCODE_BACKSPACE:
            return KeyCode::Backspace;
        case SDL_SCANCODE_TAB:
            return KeyCode::Tab;
        case SDL_SCANCODE_RETURN:
            return KeyCode::Return;
        case SDL_SCANCODE_SPACE:
            return KeyCode::Space;
        case SDL_SCANCODE_DELETE:
            return KeyCode::Delete;
        case SDL_SCANCODE_INSERT:
            return KeyCode::Insert;
        case SDL_SCANCODE_HOME:
            return KeyCode::Home;
        case SDL_SCANCODE_END:
            return KeyCode::End;
        case SDL_SCANCODE_PAGEUP:
            return KeyCode::PageUp;
        case SDL_SCANCODE_PAGEDOWN:
            return KeyCode::PageDown;
        case SDL_SCANCODE_UP:
            return KeyCode::UpArrow;
        case SDL_SCANCODE_DOWN:
            return KeyCode::DownArrow;
        case SDL_SCANCODE_LEFT:
            return KeyCode::LeftArrow;
        case SDL_SCANCODE_RIGHT:
            return KeyCode::RightArrow;
        case SDL_SCANCODE_LSHIFT:
            return KeyCode::LeftShift;
        case SDL_SCANCODE_RSHIFT:
            return KeyCode::RightShift;
        case SDL_SCANCODE_LCTRL:
            return KeyCode::LeftControl;
        case SDL_SCANCODE_RCTRL:
            return KeyCode::RightControl;
        case SDL_SCANCODE_LALT:
            return KeyCode::LeftAlt;
        case SDL_SCANCODE_RALT:
            return KeyCode::RightAlt;
        case SDL_SCANCODE_KP_ENTER:
            return KeyCode::KeypadEnter;
        case SDL_SCANCODE_KP_PLUS:
            return KeyCode::KeypadPlus;
        case SDL_SCANCODE_KP_MINUS:
            return KeyCode::KeypadMinus;
        case SDL_SCANCODE_MINUS:
            return KeyCode::Minus;
        case SDL_SCANCODE_EQUALS:
            return KeyCode::Equals;
        case SDL_SCANCODE_COMMA:
            return KeyCode::Comma;
        case SDL_SCANCODE_PERIOD:
            return KeyCode::Period;
        case SDL_SCANCODE_SLASH:
            return KeyCode::Slash;
        case SDL_SCANCODE_BACKSLASH:
            return KeyCode::Backslash;
        case SDL_SCANCODE_SEMICOLON:
            return KeyCode::Semicolon;
        case SDL_SCANCODE_APOSTROPHE:
            return KeyCode::Quote;
        case SDL_SCANCODE_LEFTBRACKET:
            return KeyCode::LeftBracket;
        case SDL_SCANCODE_RIGHTBRACKET:
            return KeyCode::RightBracket;
        case SDL_SCANCODE_GRAVE:
            return KeyCode::BackQuote;
        default:
            return KeyCode::None;
    }
}

KeyCode FromPadButton(int button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return KeyCode::PadA;
        case SDL_CONTROLLER_BUTTON_B:
            return KeyCode::PadB;
        case SDL_CONTROLLER_BUTTON_X:
            return KeyCode::PadX;
        case SDL_CONTROLLER_BUTTON_Y:
            return KeyCode::PadY;
        case SDL_CONTROLLER_BUTTON_BACK:
            return KeyCode::PadBack;
        case SDL_CONTROLLER_BUTTON_START:
            return KeyCode::PadStart;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return KeyCode::PadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return KeyCode::PadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return KeyCode::PadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return KeyCode::PadRight;
        case SDL_CONTROLLER_BUTTON_LEFTSHOULDER:
            return KeyCode::PadLeftShoulder;
        case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER:
            return KeyCode::PadRightShoulder;
        case SDL_CONTROLLER_BUTTON_LEFTSTICK:
            return KeyCode::PadLeftStick;
        case SDL_CONTROLLER_BUTTON_RIGHTSTICK:
            return KeyCode::PadRightStick;
        default:
            return KeyCode::None;
    }
}

// SDL counts left, middle, right; here the right button is Mouse1 and the middle one Mouse2.
KeyCode FromMouseButton(int sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return KeyCode::Mouse0;
        case SDL_BUTTON_RIGHT:
            return KeyCode::Mouse1;
        case SDL_BUTTON_MIDDLE:
            return KeyCode::Mouse2;
        case SDL_BUTTON_X1:
            return KeyCode::Mouse3;
        case SDL_BUTTON_X2:
            return KeyCode::Mouse4;
        default:
            return KeyCode::None;
    }
}

// Window size in points and in drawn pixels: events come in points, game code works in pixels.
void WindowSize(uint32_t windowId, int& wPt, int& hPt, int& wPx, int& hPx) {
    wPt = wPx = Platform::Options().width;
    hPt = hPx = Platform::Options().height;
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    SDL_Window* w = windowId ? SDL_GetWindowFromID(windowId) : nullptr;
    if (!w) w = SDL_GetMouseFocus();
    if (!w) w = SDL_GetKeyboardFocus();
    if (!w) return;
    SDL_GetWindowSize(w, &wPt, &hPt);
    wPx = wPt;
    hPx = hPt;
    // On high-density screens the renderer draws more pixels than the window has points. Without a
    // renderer or a usable size, pixels and points stay equal.
    if (SDL_Renderer* r = SDL_GetRenderer(w)) {
        int rw = 0, rh = 0;
        if (SDL_GetRendererOutputSize(r, &rw, &rh) == 0 && rw > 0 && rh > 0) {
            wPx = rw;
            hPx = rh;
        }
    }
}

Vector2 FromWindowPoint(uint32_t windowId, float x, float y) {
    int wPt, hPt, wPx, hPx;
    WindowSize(windowId, wPt, hPt, wPx, hPx);
    // A window size of 0 falls back to scale 1 rather than dividing by it. For 400x300 points
    // drawn as 800x600 pixels, the point (10, 299) becomes (20, 1).
    float sx = wPt > 0 ? float(wPx) / float(wPt) : 1.0f, sy = hPt > 0 ? float(hPx) / float(hPt) : 1.0f;
    // Pixel rows flip: the top row (y 0) is row height-1 counted from the bottom.
    return {x * sx, float(hPx) - 1.0f - y * sy};
}

Vector2 FromNormalised(uint32_t windowId, float x, float y) {
    int wPt, hPt, wPx, hPx;
    WindowSize(windowId, wPt, hPt, wPx, hPx);
    // SDL gives finger positions as fractions of the window with y down, so only the pixel size is
    // needed. At 800x600, (0.5, 0.25) becomes (400, 450).
    return {x * float(wPx), (1.0f - y) * float(hPx)};
}

// Turns SDL's device and finger pair into a small number. Only a finger-down passes create; for
// the others, -1 says the finger isn't known, as happens after a focus loss has cleared the table.
int FingerFor(int64_t device, int64_t finger, bool create) {
    auto& s = S();
    auto key = std::make_pair(device, finger);
    if (auto it = s.sdlFingers.find(key); it != s.sdlFingers.end()) return it->second;
    if (!create) return -1;
    // The smallest free number, as phones number their fingers.
    for (int id = 0;; ++id) {
        const TouchSlot* t = FindTouch(id);
        // A number is taken while its touch is still down or while it is mapped. Both tests are
        // needed: a mapped finger may still be waiting in the queue with no slot, and a lifted one
        // may have a slot whose end is still queued.
        bool used = t && !Ended(*t);
        for (auto& [k, v] : s.sdlFingers) used = used || v == id;
        if (!used) return s.sdlFingers[key] = id;
    }
}

void OpenPad(int deviceIndex) {
    auto& s = S();
    if (!SDL_IsGameController(deviceIndex)) return;
    SDL_GameController* gc = SDL_GameControllerOpen(deviceIndex);
    if (!gc) {
        Debug::LogWarning(std::string("gamepad could not be opened: ") + SDL_GetError());
        return;
    }
    // The device index can shift as pads come and go; the instance id stays with a pad while it is
    // connected, so the tables use that.
    int32_t inst = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gc));
    if (s.pads.count(inst)) {
        SDL_GameControllerClose(gc);  // already open: keep one handle
        return;
    }
    s.pads[inst] = gc;
    const char* name = SDL_GameControllerName(gc);
    Debug::Log(std::string("gamepad connected: ") + (name ? name : "unnamed"));
}

void ReportUnmappedPad(int deviceIndex) {
    if (!S().unmappedReported.insert(SDL_JoystickGetDeviceInstanceID(deviceIndex)).second) return;
    char guid[64] = {};
    SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(deviceIndex), guid, sizeof guid);
    const char* name = SDL_JoystickNameForIndex(deviceIndex);
    Debug::LogWarning(std::string("gamepad \"") + (name ? name : "unnamed") + "\" (GUID " + guid +
                      ") has no button mapping, so it is not used: add a line for it to " +
                      Input::PadMappingsPath() +
                      " (SDL's gamecontrollerdb.txt format: GUID,name,a:b0,b:b1,...,platform:Linux,) or set "
                      "SDL_GAMECONTROLLERCONFIG, then restart or reload the mappings in the settings");
}

void OpenAttachedPads() {
    const int n = SDL_NumJoysticks();
    for (int i = 0; i < n; ++i) {
        if (SDL_IsGameController(i))
            OpenPad(i);
        else
            ReportUnmappedPad(i);
    }
}

void PadStick(int32_t instance, int axis, int value) {
    auto& s = S();
    // A new axis starts at 0, centred. The reference stays valid while keys are queued below,
    // since that doesn't touch the map.
    int& dir = s.stick[{instance, axis}];
    // Hysteresis, so a stick resting near the threshold does not chatter.
    const int press = 16384, release = 8192;
    // Pushing to 17000 presses the high key; back at 9000 it is still held, and at 8000 it is let
    // go. Swinging straight to -17000 passes the first test and goes from 1 to -1 in one step.
    int next = dir;
    if (value <= -press)
        next = -1;
    else if (value >= press)
        next = 1;
    else if (dir == -1 && value > -release)
        next = 0;
    else if (dir == 1 && value < release)
        next = 0;
    if (next == dir) return;
    const bool vertical = axis == SDL_CONTROLLER_AXIS_LEFTY;
    const KeyCode low = vertical ? KeyCode::PadUp : KeyCode::PadLeft;
    const KeyCode high = vertical ? KeyCode::PadDown : KeyCode::PadRight;
    const int lowSource = vertical ? PAD_STICK_UP : PAD_STICK_LEFT;
    const int highSource = vertical ? PAD_STICK_DOWN : PAD_STICK_RIGHT;
    if (dir == -1) QueueKey(false, low, PadSource(instance, lowSource));
    if (dir == 1) QueueKey(false, high, PadSource(instance, highSource));
    if (next == -1) QueueKey(true, low, PadSource(instance, lowSource));
    if (next == 1) QueueKey(true, high, PadSource(instance, highSource));
    dir = next;
}

// Queues the release so it stays behind the pad's earlier events, but forgets its stick directions
// at once.
void ReleasePad(int32_t instance) {
    Ev e{EvType::RELEASE_ALL};
    e.source = PadSource(instance, 0);
    e.padOnly = true;
    Queue(e);
    std::erase_if(S().stick, [instance](const auto& entry) { return entry.first.first == instance; });
}

void ReleaseEverything() {
    // Key and button releases may go to another window once focus is lost, which would leave them
    // held here. Pads and scripted keys aren't in the list and stay as they are.
    for (SourceKind k : {KEYBOARD, MOUSE}) {
        Ev e{EvType::RELEASE_ALL};
        e.source = Source(k);
        Queue(e);
    }
    Queue(Ev{EvType::CANCEL_TOUCHES});
    // Without their numbers, later moves and lifts of these fingers are ignored until they touch
    // down again.
    S().sdlFingers.clear();
}

void HandleEvent(const SDL_Event& e) {
    if (Platform::Options().headless) return;
    auto& s = S();
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Auto-repeat isn't a new press; typed text gets its repeats through SDL_TEXTINPUT
            // instead.
            if (e.key.repeat) return;
            KeyCode k = FromScancode(e.key.keysym.scancode);
            if (k != KeyCode::None)
                QueueKey(e.type == SDL_KEYDOWN, k, Source(KEYBOARD, uint64_t(e.key.keysym.scancode)));
            return;
        }
        case SDL_MOUSEMOTION: {
            Ev m{EvType::MOUSE_MOVE};
            m.position = FromWindowPoint(e.motion.windowID, float(e.motion.x), float(e.motion.y));
            Queue(m);
            return;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            KeyCode k = FromMouseButton(e.button.button);
            if (k == KeyCode::None) return;
            // The move goes in first, so the frame that shows the press also has the pointer at
            // the clicked place.
            Ev m{EvType::MOUSE_MOVE};
            m.position = FromWindowPoint(e.button.windowID, float(e.button.x), float(e.button.y));
            Queue(m);
            QueueKey(e.type == SDL_MOUSEBUTTONDOWN, k, Source(MOUSE), e.button.which == SDL_TOUCH_MOUSEID);
            return;
        }
        case SDL_MOUSEWHEEL: {
            Ev w{EvType::WHEEL};
            float dy = e.wheel.preciseY, dx = e.wheel.preciseX;
            // Undoes the system's flipped scrolling, so the sign means the same under either
            // setting.
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) dx = -dx, dy = -dy;
            w.position = {dx, dy};
            Queue(w);
            return;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            bool down = e.type == SDL_FINGERDOWN;
            int id = FingerFor(e.tfinger.touchId, e.tfinger.fingerId, down);
            if (id < 0) return;  // a finger we never saw go down
            Ev t{down                     ? EvType::TOUCH_BEGIN
                 : e.type == SDL_FINGERUP ? EvType::TOUCH_END
                                          : EvType::TOUCH_MOVE};
            t.finger = id;
            t.hasPosition = true;
            t.position = FromNormalised(e.tfinger.windowID, e.tfinger.x, e.tfinger.y);
            Queue(t);
            if (e.type == SDL_FINGERUP) s.sdlFingers.erase({e.tfinger.touchId, e.tfinger.fingerId});
            return;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // Here which is a device index, while in the removed event it is an instance id.
            if (s.padSubsystem) OpenPad(e.cdevice.which);
            return;
        case SDL_JOYDEVICEADDED:
            // Mapped pads arrive as controller events too; this is for the ones SDL cannot map.
            if (s.padSubsystem && !SDL_IsGameController(e.jdevice.which)) ReportUnmappedPad(e.jdevice.which);
            return;
        case SDL_CONTROLLERDEVICEREMOVED: {
            int32_t inst = e.cdevice.which;
            ReleasePad(inst);
            if (auto it = s.pads.find(inst); it != s.pads.end()) {
                SDL_GameControllerClose(it->second);
                s.pads.erase(it);
            }
            return;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            KeyCode k = FromPadButton(e.cbutton.button);
            if (k != KeyCode::None)
                QueueKey(e.type == SDL_CONTROLLERBUTTONDOWN, k, PadSource(e.cbutton.which, e.cbutton.button));
            return;
        }
        case SDL_CONTROLLERAXISMOTION:
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY || e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
                PadStick(e.caxis.which, e.caxis.axis, e.caxis.value);
            return;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseEverything();
            return;
        case SDL_TEXTINPUT:
            // Text bypasses the queue, so it is handed out in the next frame even when key events
            // have to wait.
            s.pendingText += e.text.text;
            return;
        default:
            return;
    }
}

// Builds the new frame in a fixed order: first the leftovers of the last frame go, then queued
// events are applied. The clearing also guarantees progress: whatever made Apply refuse an event
// is gone by now, so at least the first one goes through. Down, up, down, up for one key, queued
// together, take four frames.
void StartFrame() {
    auto& s = S();
    s.down.fill(false);
    s.up.fill(false);
    s.changed.fill(false);
    s.scroll = {0, 0};
    s.frameText = std::move(s.pendingText);
    s.pendingText.clear();
    std::erase_if(s.touches, [](const TouchSlot& t) { return Ended(t); });
    for (auto& t : s.touches) {
        // A resting finger sends no events, so each touch starts as Stationary and keeps that
        // unless an event says otherwise.
        t.touch.phase = TouchPhase::Stationary;
        t.touch.deltaPosition = {0, 0};
        t.framePrevious = t.touch.position;
        t.beganThisFrame = false;
    }
    while (!s.queue.empty() && Apply(s.queue.front())) s.queue.pop_front();
}

// SDL reads SDL_GAMECONTROLLERCONFIG itself as the subsystem starts; the data folder's file comes next.
void StartPadSubsystem() {
    auto& s = S();
    // Set before the attempt, so a failed start isn't tried again every frame; LoadPadMappings
    // below also looks at it.
    s.padSubsystem = true;  // asked once either way
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Debug::LogWarning(std::string("gamepads unavailable: ") + SDL_GetError());
        return;
    }
    auto loaded = Input::LoadPadMappings(Input::PadMappingsPath());
    if (!loaded) Debug::LogWarning(loaded.error);
    OpenAttachedPads();
}

class InputPhase final : public EngineSystem {
public:
    const char* Name() const override { return "input"; }
    void BeginFrame() override {
        auto& s = S();
        // Gamepads once a window exists; headless runs read nothing but the script.
        if (!s.padSubsystem && !Platform::Options().headless && SDL_WasInit(SDL_INIT_VIDEO))
            StartPadSubsystem();
        StartFrame();
    }
    void Reset() override {
        auto& s = S();
        for (auto& [inst, gc] : s.pads) SDL_GameControllerClose(gc);
        if (s.padSubsystem && SDL_WasInit(SDL_INIT_GAMECONTROLLER))
            SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        // Assigns into the existing object, so references from S() stay good. padSubsystem is
        // false again, which lets a later BeginFrame start the pads anew.
        s = State{};
    }
};

// Names for content files, in KeyCode order.
constexpr const char* KEY_NAMES[KEY_COUNT] = {"None",
                                              "Backspace",
                                              "Tab",
                                              "Return",
                                              "Escape",
                                              "Space",
                                              "Delete",
                                              "Insert",
                                              "Home",
                                              "End",
                                              "PageUp",
                                              "PageDown",
                                              "Alpha0",
                                              "Alpha1",
                                              "Alpha2",
                                              "Alpha3",
                                              "Alpha4",
                                              "Alpha5",
                                              "Alpha6",
                                              "Alpha7",
                                              "Alpha8",
                                              "Alpha9",
                                              "A",
                                              "B",
                                              "C",
                                              "D",
                                              "E",
                                              "F",
                                              "G",
                                              "H",
                                              "I",
                                              "J",
                                              "K",
                                              "L",
                                              "M",
                                              "N",
                                              "O",
                                              "P",
                                              "Q",
                                              "R",
                                              "S",
                                              "T",
                                              "U",
                                              "V",
                                              "W",
                                              "X",
                                              "Y",
                                              "Z",
                                              "UpArrow",
                                              "DownArrow",
                                              "LeftArrow",
                                              "RightArrow",
                                              "F1",
                                              "F2",
                                              "F3",
                                              "F4",
                                              "F5",
                                              "F6",
                                              "F7",
                                              "F8",
                                              "F9",
                                              "F10",
                                              "F11",
                                              "F12",
                                              "LeftShift",
                                              "RightShift",
                                              "LeftControl",
                                              "RightControl",
                                              "LeftAlt",
                                              "RightAlt",
                                              "Keypad0",
                                              "Keypad1",
                                              "Keypad2",
                                              "Keypad3",
                                              "Keypad4",
                                              "Keypad5",
                                              "Keypad6",
                                              "Keypad7",
                                              "Keypad8",
                                              "Keypad9",
                                              "KeypadEnter",
                                              "KeypadPlus",
                                              "KeypadMinus",
                                              "Minus",
                                              "Equals",
                                              "Comma",
                                              "Period",
                                              "Slash",
                                              "Backslash",
                                              "Semicolon",
                                              "Quote",
                                              "LeftBracket",
                                              "RightBracket",
                                              "BackQuote",
                                              "Mouse0",
                                              "Mouse1",
                                              "Mouse2",
                                              "Mouse3",
                                              "Mouse4",
                                              "PadA",
                                              "PadB",
                                              "PadX",
                                              "PadY",
                                              "PadBack",
                                              "PadStart",
                                              "PadUp",
                                              "PadDown",
                                              "PadLeft",
                                              "PadRight",
                                              "PadLeftShoulder",
                                              "PadRightShoulder",
                                              "PadLeftStick",
                                              "PadRightStick"};
// Names left out at the end would be null pointers, so a new KeyCode without a name stops the
// build. A name in the wrong place isn't noticed.
static_assert(KEY_NAMES[KEY_COUNT - 1] != nullptr, "a KeyCode without a name");

// Runs as a static initialiser: it hooks HandleEvent up to the platform's events and registers the
// key names, each with its position in the table as value.
struct Registration {
    Registration() {
        PlatformEvents::AddHandler(HandleEvent);
        std::vector<std::pair<std::string, int>> names;
        for (int i = 0; i < KEY_COUNT; ++i) names.emplace_back(KEY_NAMES[i], i);
        Registry::AddEnum(typeid(KeyCode), "KeyCode", std::move(names));
    }
} g_registration;

}  // namespace

EngineSystem& InputSystem() {
    static InputPhase system;
    return system;
}

void Input::StartPads() {
    if (!S().padSubsystem) StartPadSubsystem();
}

std::vector<std::string> Input::PadNames() {
    std::vector<std::string> names;
    for (const auto& [inst, gc] : S().pads) {
        const char* name = SDL_GameControllerName(gc);
        names.emplace_back(name ? name : "unnamed");
    }
    return names;
}

std::string Input::PadMappingsPath() {
    return Storage::DataFolder() + "/gamecontrollerdb.txt";
}

// Returns the number of mappings SDL added. A file that doesn't exist is a success with 0; other
// read errors, an oversized file and SDL failures come back as errors.
Result<int> Input::LoadPadMappings(const std::string& path) {
    ReadResult file = Storage::ReadFile(path);
    if (file.notFound) return Result<int>::Success(0);
    if (!file) return Result<int>::Failure("pad mappings not read: " + file.error);
    // A mapping file of a few thousand pads is well under a megabyte.
    if (file.value.size() > 4u * 1024 * 1024)
        return Result<int>::Failure("pad mappings not read: " + path + " is larger than 4 MB");
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER) && SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        return Result<int>::Failure(std::string("pad mappings not read: gamepads unavailable: ") +
                                    SDL_GetError());
    // SDL reads the bytes in place, so file has to live until the call below is done; the 1 there
    // makes SDL close the stream. The size check above also keeps the cast to int in range.
    SDL_RWops* rw = SDL_RWFromConstMem(file.value.data(), static_cast<int>(file.value.size()));
    const int added = rw ? SDL_GameControllerAddMappingsFromRW(rw, 1) : -1;
    if (added < 0) return Result<int>::Failure("pad mappings not read from " + path + ": " + SDL_GetError());
    Debug::Log("pad mappings: " + std::to_string(added) + " from " + path);
    // A pad plugged in before its mapping was known can be opened now.
    if (S().padSubsystem) OpenAttachedPads();
    return Result<int>::Success(added);
}

// Index 0 (None) is never held, so unknown keys read as up.
bool Input::GetKey(KeyCode key) {
    return !S().holders[Index(key)].empty();
}
// Stays true for the whole frame. A second source pressing a held key gives no new edge.
bool Input::GetKeyDown(KeyCode key) {
    return S().down[Index(key)];
}
bool Input::GetKeyUp(KeyCode key) {
    return S().up[Index(key)];
}

bool Input::anyKey() {
    for (int i = 1; i < KEY_COUNT; ++i)
        if (!S().holders[i].empty()) return true;
    return false;
}
bool Input::anyKeyDown() {
    for (int i = 1; i < KEY_COUNT; ++i)
        if (S().down[i]) return true;
    return false;
}

// Relies on Mouse0 to Mouse4 being consecutive codes. Other numbers give None, so the getters
// return false and the Script calls queue nothing.
static KeyCode MouseKey(int button) {
    if (button < 0 || button >= MOUSE_BUTTONS) return KeyCode::None;
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button);
}
bool Input::GetMouseButton(int button) {
    return GetKey(MouseKey(button));
}
bool Input::GetMouseButtonDown(int button) {
    return GetKeyDown(MouseKey(button));
}
bool Input::GetMouseButtonUp(int button) {
    return GetKeyUp(MouseKey(button));
}
Vector3 Input::mousePosition() {
    return S().mouse;
}
Vector2 Input::mouseScrollDelta() {
    return S().scroll;
}

// Includes touches that ended or were cancelled in this frame, so callers can see the last phase.
int Input::touchCount() {
    return static_cast<int>(S().touches.size());
}
// The index is a place in the list, not a finger id, and can shift between frames as ended touches
// are removed. A bad index gives a default TouchPoint.
TouchPoint Input::GetTouch(int index) {
    auto& t = S().touches;
    if (index < 0 || index >= static_cast<int>(t.size())) return TouchPoint{};
    return t[index].touch;
}

// The reference is to a buffer that the next BeginFrame overwrites; copy it to keep the text.
const std::string& Input::inputString() {
    return S().frameText;
}

// The flag is kept even when SDL isn't running video, so textInputActive gives the same answer in
// a headless run.
void Input::StartTextInput() {
    auto& s = S();
    if (s.textInput) return;
    s.textInput = true;
    if (!Platform::Options().headless && SDL_WasInit(SDL_INIT_VIDEO)) SDL_StartTextInput();
}

void Input::StopTextInput() {
    auto& s = S();
    if (!s.textInput) return;
    s.textInput = false;
    if (!Platform::Options().headless && SDL_WasInit(SDL_INIT_VIDEO)) SDL_StopTextInput();
}

bool Input::textInputActive() {
    return S().textInput;
}

void Input::ScriptText(const std::string& utf8) {
    S().pendingText += utf8;
}

bool Input::GetBackKey() {
    return GetKeyDown(KeyCode::Escape);
}

// Scripted input has one source for each key, so two downs need a single up. It adds to real
// holders: a key also held on the keyboard stays down after the scripted up.
void Input::ScriptKeyDown(KeyCode key) {
    QueueKey(true, key, Source(SCRIPT));
}
void Input::ScriptKeyUp(KeyCode key) {
    QueueKey(false, key, Source(SCRIPT));
}
void Input::ScriptMouseMove(const Vector2& position) {
    Ev e{EvType::MOUSE_MOVE};
    e.position = position;
    Queue(e);
}
void Input::ScriptMouseButtonDown(int button) {
    if (KeyCode k = MouseKey(button); k != KeyCode::None) QueueKey(true, k, Source(SCRIPT));
}
void Input::ScriptMouseButtonUp(int button) {
    if (KeyCode k = MouseKey(button); k != KeyCode::None) QueueKey(false, k, Source(SCRIPT));
}
namespace {
// A scripted touch event; without a position the finger stays where it last was.
void QueueTouch(EvType type, int fingerId, const Vector2* position) {
    Ev e{type};
    e.finger = fingerId;
    if (position) {
        e.hasPosition = true;
        e.position = *position;
    }
    Queue(e);
}
}  // namespace

// Scripted finger ids skip FingerFor and go into the slots as given, so the caller picks them. A
// begin and an end queued together show as Began in one frame and Ended in the next.
void Input::ScriptTouchBegin(int fingerId, const Vector2& position) {
    QueueTouch(EvType::TOUCH_BEGIN, fingerId, &position);
}
void Input::ScriptTouchMove(int fingerId, const Vector2& position) {
    QueueTouch(EvType::TOUCH_MOVE, fingerId, &position);
}
void Input::ScriptTouchEnd(int fingerId) {
    QueueTouch(EvType::TOUCH_END, fingerId, nullptr);
}
void Input::ScriptTouchEnd(int fingerId, const Vector2& position) {
    QueueTouch(EvType::TOUCH_END, fingerId, &position);
}
void Input::ScriptTouchCancel(int fingerId) {
    QueueTouch(EvType::TOUCH_CANCEL, fingerId, nullptr);
}

// Describes the latest press of Mouse0 and keeps its value after the release, until a new press.
bool Input::mouseFromTouch() {
    return S().mousePressFromTouch;
}

HT_ENUM(TouchPhase, {"Began", TouchPhase::Began}, {"Moved", TouchPhase::Moved},
        {"Stationary", TouchPhase::Stationary}, {"Ended", TouchPhase::Ended},
        {"Canceled", TouchPhase::Canceled});

}  // namespace engine
