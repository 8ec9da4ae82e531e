// Input state per frame: keys, mouse and touches from the scripted source and from window-system
// events (keyboard, mouse, touch, gamepad), each change showing for exactly one frame.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "engine/input/Input.h"
#include "engine/platform/PlatformEvents.h"

using namespace engine;

namespace {

// "D" went down, "H" held, "U" went up, "-" nothing: one letter group per frame.
std::string KeyFrame(KeyCode k) {
    // The letters combine within a frame: a fresh press reads "DH", because the key is already
    // held in the frame that reports it going down, and a release reads "U" alone, because it is
    // no longer held.
    std::string s;
    if (Input::GetKeyDown(k)) s += "D";
    if (Input::GetKey(k)) s += "H";
    if (Input::GetKeyUp(k)) s += "U";
    return s.empty() ? "-" : s;
}

// The same letters as KeyFrame, for a mouse button index: 0 is left and 1 is right.
std::string MouseFrame(int b) {
    std::string s;
    if (Input::GetMouseButtonDown(b)) s += "D";
    if (Input::GetMouseButton(b)) s += "H";
    if (Input::GetMouseButtonUp(b)) s += "U";
    return s.empty() ? "-" : s;
}

const char* PhaseName(TouchPhase p) {
    switch (p) {
        case TouchPhase::Began:
            return "B";
        case TouchPhase::Moved:
            return "M";
        case TouchPhase::Stationary:
            return "S";
        case TouchPhase::Ended:
            return "E";
        case TouchPhase::Canceled:
            return "C";
    }
    // Reached only by a value outside the phases listed above, so an unexpected phase shows up in
    // the compared text.
    return "?";
}

// Every touch of this frame as "<finger><phase>", in list order.
std::string Touches() {
    std::string s;
    for (int i = 0; i < Input::touchCount(); ++i) {
        TouchPoint t = Input::GetTouch(i);
        if (!s.empty()) s += " ";
        s += std::to_string(t.fingerId) + PhaseName(t.phase);
    }
    return s.empty() ? "-" : s;
}

// Runs one whole engine frame at a 60 Hz step. Input scripted or sent before this call is what the
// queries after it report.
void Frame() {
    Engine::Frame(1.0 / 60.0);
}

// Only the scancode is filled in, not the key symbol, so these tests hold the mapping to physical
// keys. A nonzero repeat marks the event as the system's auto-repeat.
SDL_Event Key(Uint32 type, SDL_Scancode sc, int repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = sc;
    e.key.repeat = static_cast<Uint8>(repeat);
    return e;
}
SDL_Event PadButton(Uint32 type, SDL_JoystickID pad, int button) {
    SDL_Event e{};
    e.type = type;
    e.cbutton.which = pad;
    e.cbutton.button = static_cast<Uint8>(button);
    return e;
}
// The value is SDL's signed 16-bit axis range, -32768 to 32767. On a vertical stick axis negative
// is up.
SDL_Event PadAxis(SDL_JoystickID pad, int axis, int value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = pad;
    e.caxis.axis = static_cast<Uint8>(axis);
    e.caxis.value = static_cast<Sint16>(value);
    return e;
}
// SDL gives finger positions as fractions of the window, 0 to 1, with y growing downwards. All
// fingers share one touch device id, so they are told apart by finger id alone.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 7;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}
// Hands the event straight to the dispatcher without going through SDL's event queue, so no window
// is needed. The effect is read after the next Frame().
void Send(const SDL_Event& e) {
    PlatformEvents::Dispatch(e);
}

TEST(InputKeys, ScriptedPressHoldReleaseLastsOneFrameEach) {
    std::vector<std::string> seen;
    Input::ScriptKeyDown(KeyCode::W);
    for (int i = 0; i < 3; ++i) {
        // The release is queued before the third frame runs, so the three passes read "DH", "H"
        // and "U". The extra frame after the loop shows that "U" does not linger.
        if (i == 2) Input::ScriptKeyUp(KeyCode::W);
        Frame();
        seen.push_back(KeyFrame(KeyCode::W));
    }
    Frame();
    seen.push_back(KeyFrame(KeyCode::W));
    EXPECT_EQ(seen, (std::vector<std::string>{"DH", "H", "U", "-"}));
    EXPECT_EQ(KeyFrame(KeyCode::S), "-");
}

TEST(InputKeys, TapInsideOneFrameIsNotLost) {
    Input::ScriptKeyDown(KeyCode::Space);
    Input::ScriptKeyUp(KeyCode::Space);
    Input::ScriptKeyDown(KeyCode::P);  // queued after the tap: waits with it, order kept
    // Press and release of one key cannot both show in one frame, so the release moves to the
    // second frame and P, queued behind it, goes along. Frame by frame: Space down; Space up and P
    // down; P held.
    std::vector<std::string> space, p;
    for (int i = 0; i < 3; ++i) {
        Frame();
        space.push_back(KeyFrame(KeyCode::Space));
        p.push_back(KeyFrame(KeyCode::P));
    }
    EXPECT_EQ(space, (std::vector<std::string>{"DH", "U", "-"}));
    EXPECT_EQ(p, (std::vector<std::string>{"-", "DH", "H"}));
}

TEST(InputKeys, AnyKeyAndUnknownKeys) {
    // The check after this frame needs nothing to be held when the test starts.
    Frame();
    EXPECT_FALSE(Input::anyKey());
    Input::ScriptKeyDown(KeyCode::Alpha3);
    Frame();
    EXPECT_TRUE(Input::anyKeyDown());
    EXPECT_TRUE(Input::anyKey());
    Frame();
    EXPECT_FALSE(Input::anyKeyDown());
    EXPECT_TRUE(Input::anyKey());
    // None is never held, and codes below or above the key range must answer false instead of
    // indexing outside the key state.
    EXPECT_FALSE(Input::GetKey(KeyCode::None));
    EXPECT_FALSE(Input::GetKey(static_cast<KeyCode>(-5)));
    EXPECT_FALSE(Input::GetKey(static_cast<KeyCode>(100000)));
}

TEST(InputKeys, KeyNamesAreRegisteredForContent) {
    // Names resolve in both directions, text to value and value to text, and mouse buttons are
    // registered in the same enum as keyboard keys.
    EXPECT_EQ(Registry::EnumValue(typeid(KeyCode), "Escape"), static_cast<int>(KeyCode::Escape));
    EXPECT_EQ(Registry::EnumValue(typeid(KeyCode), "Mouse4"), static_cast<int>(KeyCode::Mouse4));
    EXPECT_EQ(Registry::EnumName(typeid(KeyCode), static_cast<int>(KeyCode::UpArrow)), "UpArrow");
}

TEST(InputMouse, ScriptedButtonsAndPosition) {
    Input::ScriptMouseMove({120, 80});
    Input::ScriptMouseButtonDown(0);
    std::vector<std::string> left, right;
    for (int i = 0; i < 3; ++i) {
        // The move between press and release must not disturb the button, which still reads "H" in
        // that frame.
        if (i == 1) Input::ScriptMouseMove({130, 90});
        if (i == 2) Input::ScriptMouseButtonUp(0);
        Frame();
        left.push_back(MouseFrame(0));
        right.push_back(MouseFrame(1));
    }
    EXPECT_EQ(left, (std::vector<std::string>{"DH", "H", "U"}));
    EXPECT_EQ(right, (std::vector<std::string>{"-", "-", "-"}));
    EXPECT_EQ(Input::mousePosition(), (Vector3{130, 90, 0}));
    // Button numbers out of range answer false, as unknown key codes do.
    EXPECT_FALSE(Input::GetMouseButton(-1));
    EXPECT_FALSE(Input::GetMouseButton(7));
}

TEST(InputMouse, WindowEventsFlipToBottomLeftPixels) {
    // No window in tests: the configured 960 x 540 stands in for it.
    SDL_Event e{};
    // SDL numbers the right button 3, while the engine's index for it is 1. The button event
    // carries its own position, so the pointer moves without a separate motion event.
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_RIGHT;
    e.button.x = 100;
    e.button.y = 40;
    Send(e);
    Frame();
    EXPECT_EQ(MouseFrame(1), "DH");
    EXPECT_TRUE(Input::GetKey(KeyCode::Mouse1));
    // SDL counts y from the top row and the engine from the bottom row, so y = 540 - 1 - 40 = 499,
    // while x stays the same.
    EXPECT_EQ(Input::mousePosition(), (Vector3{100, 499, 0}));
    EXPECT_FALSE(Input::mouseFromTouch());

    SDL_Event w{};
    w.type = SDL_MOUSEWHEEL;
    w.wheel.preciseY = 2;
    Send(w);
    // The scroll amount belongs to one frame only: it reads 2 here and must be back at zero after
    // the next frame without a wheel event.
    Frame();
    EXPECT_EQ(Input::mouseScrollDelta(), (Vector2{0, 2}));
    Frame();
    EXPECT_EQ(Input::mouseScrollDelta(), (Vector2{0, 0}));
}

TEST(InputTouch, TwoFingersThroughEveryPhase) {
    std::vector<std::string> seen;
    // Each step runs one frame and records the whole touch list, so the expected strings below
    // line up one to one with the calls to step.
    auto step = [&] {
        Frame();
        seen.push_back(Touches());
    };
    Input::ScriptTouchBegin(0, {100, 100});
    step();  // 0 begins
    Input::ScriptTouchBegin(1, {500, 300});
    Input::ScriptTouchMove(0, {110, 95});
    step();  // 0 moves, 1 begins
    step();  // both rest
    Input::ScriptTouchMove(1, {520, 300});
    // An ended touch stays listed for the frame that reports it, as "0E", and is dropped in the
    // next. A cancelled touch does the same as "1C".
    Input::ScriptTouchEnd(0);
    step();  // 0 ends, 1 moves
    step();  // 0 is gone
    Input::ScriptTouchCancel(1);
    step();
    step();
    EXPECT_EQ(seen, (std::vector<std::string>{"0B", "0M 1B", "0S 1S", "0E 1M", "1S", "1C", "-"}));
}

TEST(InputTouch, PositionsAndDeltas) {
    Input::ScriptTouchBegin(3, {10, 20});
    Frame();
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{10, 20}));
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{0, 0}));
    Input::ScriptTouchMove(3, {15, 20});
    // The delta is measured from the last frame's position, not from the previous move: (18, 26) -
    // (10, 20) = (8, 6).
    Input::ScriptTouchMove(3, {18, 26});  // moves of one frame add up
    Frame();
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{18, 26}));
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{8, 6}));
    Input::ScriptTouchMove(3, {18, 26});  // no movement is no Moved
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{0, 0}));
    // An end may carry a final position. The travel still counts in the delta, 30 - 18 = 12, but
    // the phase is Ended and not Moved.
    Input::ScriptTouchEnd(3, {30, 26});
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{30, 26}));
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{12, 0}));

    // An index outside the list, too high or negative, returns a touch with finger id -1, so
    // callers can test for that.
    TouchPoint none = Input::GetTouch(5);
    EXPECT_EQ(none.fingerId, -1);
    EXPECT_EQ(Input::GetTouch(-1).fingerId, -1);
}

TEST(InputTouch, TapInsideOneFrameShowsBeganThenEnded) {
    Input::ScriptTouchBegin(0, {5, 5});
    // As with keys, a begin and an end queued together are spread over two frames, so code that
    // waits for Began sees the tap.
    Input::ScriptTouchEnd(0);
    std::vector<std::string> seen;
    for (int i = 0; i < 3; ++i) {
        Frame();
        seen.push_back(Touches());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"0B", "0E", "-"}));
}

TEST(InputTouch, WindowFingersBecomeSmallIdsAndPixels) {
    Send(Finger(SDL_FINGERDOWN, 9001, 0.25f, 0.25f));
    Send(Finger(SDL_FINGERDOWN, 42, 0.5f, 1.0f));
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    // Fractions scale to the 960 x 540 window with y flipped: x = 0.25 * 960 = 240 and y = (1 -
    // 0.25) * 540 = 405. For the second finger, y = 1.0 is the bottom edge and gives 0.
    EXPECT_EQ(Input::GetTouch(0).position, (Vector2{240, 405}));
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).position, (Vector2{480, 0}));

    Send(Finger(SDL_FINGERUP, 9001, 0.25f, 0.25f));
    Send(Finger(SDL_FINGERMOTION, 555, 0.1f, 0.1f));  // never went down: ignored
    Frame();
    EXPECT_EQ(Touches(), "0E 1S");
    Send(Finger(SDL_FINGERDOWN, 77, 0.0f, 0.0f));  // the freed number is taken again
    Frame();
    // The new finger takes the lowest free number, 0, but is appended to the list. List order
    // therefore follows arrival and not the id, and a finger's index may change while its id
    // stays.
    EXPECT_EQ(Touches(), "1S 0B");
}

TEST(InputWindow, KeyboardScancodesRepeatsAndBackKey) {
    Send(Key(SDL_KEYDOWN, SDL_SCANCODE_W));
    Send(Key(SDL_KEYDOWN, SDL_SCANCODE_W, 1));  // auto-repeat is not a new press
    Send(Key(SDL_KEYDOWN, SDL_SCANCODE_UP));
    Frame();
    EXPECT_EQ(KeyFrame(KeyCode::W), "DH");
    EXPECT_EQ(KeyFrame(KeyCode::UpArrow), "DH");
    // Other keys going down must not count as the back key.
    EXPECT_FALSE(Input::GetBackKey());
    Frame();
    EXPECT_EQ(KeyFrame(KeyCode::W), "H");

    // Escape and the phone's back button are both the back key; it stays held until both let go.
    Send(Key(SDL_KEYDOWN, SDL_SCANCODE_AC_BACK));
    Frame();
    EXPECT_TRUE(Input::GetBackKey());
    EXPECT_EQ(KeyFrame(KeyCode::Escape), "DH");
    Send(Key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE));
    Frame();
    // Escape goes down while the back button already holds the key, so there is no new press.
    // GetBackKey reports the press and not the holding, which is why it is false here although the
    // key is still held.
    EXPECT_FALSE(Input::GetBackKey());
    Send(Key(SDL_KEYUP, SDL_SCANCODE_AC_BACK));
    Frame();
    // One of the two sources has let go and the other has not, so the key reads "H" with no
    // release. The "U" comes only after the second one is up.
    EXPECT_EQ(KeyFrame(KeyCode::Escape), "H");
    Send(Key(SDL_KEYUP, SDL_SCANCODE_ESCAPE));
    Frame();
    EXPECT_EQ(KeyFrame(KeyCode::Escape), "U");
}

TEST(InputWindow, FocusLossReleasesEverything) {
    Send(Key(SDL_KEYDOWN, SDL_SCANCODE_S));
    SDL_Event b{};
    b.type = SDL_MOUSEBUTTONDOWN;
    b.button.button = SDL_BUTTON_LEFT;
    Send(b);
    // A key, a mouse button and a finger are all down before the focus goes, so each kind of state
    // is covered.
    Send(Finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f));
    Frame();
    SDL_Event f{};
    f.type = SDL_WINDOWEVENT;
    f.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // Once the focus is gone, the matching key-up may go to another window, so without this
    // release a key could stay held for good.
    Send(f);
    Frame();
    EXPECT_EQ(KeyFrame(KeyCode::S), "U");
    EXPECT_EQ(MouseFrame(0), "U");
    // The touch is reported as cancelled, not ended, so game code can tell an interruption from a
    // finger the player lifted.
    EXPECT_EQ(Touches(), "0C");
}

// Pairs an SDL controller button with the engine key it must press.
struct PadCase {
    int button;
    KeyCode key;
};

// Pad buttons are keys of their own (PadA ...): what they do is the game's binding, so a pad can
// be given any action without the keyboard's keys moving with it.
TEST(InputGamepad, ButtonsPressThePadsOwnKeys) {
    const PadCase cases[] = {
        {SDL_CONTROLLER_BUTTON_DPAD_UP, KeyCode::PadUp},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, KeyCode::PadDown},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, KeyCode::PadLeft},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, KeyCode::PadRight},
        {SDL_CONTROLLER_BUTTON_A, KeyCode::PadA},
        {SDL_CONTROLLER_BUTTON_B, KeyCode::PadB},
        {SDL_CONTROLLER_BUTTON_X, KeyCode::PadX},
        {SDL_CONTROLLER_BUTTON_Y, KeyCode::PadY},
        {SDL_CONTROLLER_BUTTON_START, KeyCode::PadStart},
        {SDL_CONTROLLER_BUTTON_BACK, KeyCode::PadBack},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, KeyCode::PadLeftShoulder},
    };
    for (const auto& c : cases) {
        // Adds SDL's name for the button to a failure message, since the expectations inside the
        // loop look alike for every case.
        SCOPED_TRACE(SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(c.button)));
        Send(PadButton(SDL_CONTROLLERBUTTONDOWN, 3, c.button));
        Frame();
        EXPECT_EQ(KeyFrame(c.key), "DH");
        Send(PadButton(SDL_CONTROLLERBUTTONUP, 3, c.button));
        Frame();
        EXPECT_EQ(KeyFrame(c.key), "U");
    }
    Send(PadButton(SDL_CONTROLLERBUTTONDOWN, 3, SDL_CONTROLLER_BUTTON_A));
    Frame();
    EXPECT_FALSE(Input::GetKey(KeyCode::Alpha1)) << "a pad does not press keyboard keys";
    Send(PadButton(SDL_CONTROLLERBUTTONDOWN, 3, SDL_CONTROLLER_BUTTON_GUIDE));  // the system's own button
    Frame();
    // PadA is still held here, but its press was in an earlier frame, so anyKeyDown can only be
    // true if the guide button pressed something.
    EXPECT_FALSE(Input::anyKeyDown());
}

TEST(InputGamepad, LeftStickWithHysteresisAndSharedKeys) {
    std::vector<std::string> up, down;
    // One axis event and one frame per step. Both directions are recorded, because a single event
    // can release one key and press the other.
    auto step = [&](int value) {
        Send(PadAxis(1, SDL_CONTROLLER_AXIS_LEFTY, value));
        Frame();
        up.push_back(KeyFrame(KeyCode::PadUp));
        down.push_back(KeyFrame(KeyCode::PadDown));
    };
    step(-10000);  // below the press threshold
    step(-20000);  // up
    step(-12000);  // still up (inside the hysteresis band)
    step(-4000);   // released
    step(30000);   // down
    step(-30000);  // straight across: down released, up pressed
    // The steps place the press threshold between 10000 and 20000 and the release threshold
    // between 4000 and 12000. At -12000 the key is kept only because it was already down, so a
    // stick resting near one threshold does not make it flicker.
    EXPECT_EQ(up, (std::vector<std::string>{"-", "DH", "H", "U", "-", "DH"}));
    EXPECT_EQ(down, (std::vector<std::string>{"-", "-", "-", "-", "DH", "U"}));

    // The d-pad also holds PadUp: letting the stick go keeps it held.
    Send(PadButton(SDL_CONTROLLERBUTTONDOWN, 1, SDL_CONTROLLER_BUTTON_DPAD_UP));
    // The button and the stick are separate holders of PadUp. The key is released only when
    // neither holds it, so this frame shows neither a press nor a release.
    Send(PadAxis(1, SDL_CONTROLLER_AXIS_LEFTY, 0));
    Frame();
    EXPECT_EQ(KeyFrame(KeyCode::PadUp), "H");
    // Sideways is the d-pad's left and right, for the menus.
    Send(PadAxis(1, SDL_CONTROLLER_AXIS_LEFTX, -30000));
    Frame();
    EXPECT_EQ(KeyFrame(KeyCode::PadLeft), "DH");
    // PadLeft went down in the frame before, so a press seen after this event could only come from
    // the right stick.
    Send(PadAxis(1, SDL_CONTROLLER_AXIS_RIGHTY, 30000));  // the right stick is not used
    Frame();
    EXPECT_FALSE(Input::anyKeyDown());
}

TEST(InputGamepad, UnpluggingReleasesItsKeysOnly) {
    Send(PadButton(SDL_CONTROLLERBUTTONDOWN, 4, SDL_CONTROLLER_BUTTON_A));
    Send(PadButton(SDL_CONTROLLERBUTTONDOWN, 5, SDL_CONTROLLER_BUTTON_B));
    // Pad 4 now holds two keys, PadA by its button and PadDown by its stick, and the removal must
    // release both.
    Send(PadAxis(4, SDL_CONTROLLER_AXIS_LEFTY, 32000));
    Frame();
    SDL_Event gone{};
    gone.type = SDL_CONTROLLERDEVICEREMOVED;
    gone.cdevice.which = 4;
    Send(gone);
    Frame();
    EXPECT_EQ(KeyFrame(KeyCode::PadA), "U");
    EXPECT_EQ(KeyFrame(KeyCode::PadDown), "U");
    // PadB belongs to pad 5, so keys have to be tracked per pad for it to survive the removal of
    // pad 4.
    EXPECT_EQ(KeyFrame(KeyCode::PadB), "H");
}

TEST(InputReset, FreshStateForgetsEverything) {
    Input::ScriptKeyDown(KeyCode::A);
    Input::ScriptTouchBegin(0, {1, 1});
    Frame();
    Input::ScriptKeyDown(KeyCode::B);  // still queued
    // The reset has to clear the state already applied, A and the touch, and also the queue. If B
    // stayed queued, the next frame would press it and anyKey would be true.
    Engine::Reset();
    Frame();
    EXPECT_FALSE(Input::anyKey());
    EXPECT_EQ(Input::touchCount(), 0);
}

}  // namespace
