#pragma once
// Keyboard, mouse, touch and gamepad state as the game sees it. Window-system events are
// queued as they arrive and applied once per frame in the input phase, so "went down" and
// "went up" last exactly one frame. A press and a release of the same key (or a touch that
// begins and ends) inside one frame are not lost: the release shows in the next frame.
//
// Screen positions are pixels of the window with the origin at the bottom-left.
//
// Gamepads press the Pad... key codes (the left stick counts as the d-pad); what each one does is
// the game's binding, not the input layer's. Pads are opened as they are plugged in and closed as
// they go; SDL's own mappings, SDL_GAMECONTROLLERCONFIG and the mapping file (LoadPadMappings)
// say which buttons a pad has. A pad SDL cannot map is named in the log with its GUID.
//
// Headless runs read only the scripted source (Script... calls, applied at the next frame).
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Result.h"
#include "engine/input/KeyCode.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct TouchPoint {
    int fingerId = -1;
    Vector2 position;       // pixels, origin bottom-left
    Vector2 deltaPosition;  // movement since the last frame
    TouchPhase phase = TouchPhase::Canceled;
};

class Input {
public:
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    static bool anyKey();
    static bool anyKeyDown();

    // 0 primary (left), 1 secondary (right), 2 middle, 3 and 4 the side buttons.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    static Vector3 mousePosition();
    static Vector2 mouseScrollDelta();  // wheel steps this frame, y positive away from the user
    // The primary button's press was made up from a touch by the window system (phones do
    // that), so pointer handling can skip it and use the touch itself.
    static bool mouseFromTouch();

    static int touchCount();
    // The touch at `index` in [0, touchCount()); outside that range a touch with fingerId -1.
    static TouchPoint GetTouch(int index);

    // The back key (Escape, or the phone's back button) went down this frame.
    static bool GetBackKey();

    // Text typed this frame (UTF-8, from the system's text input, so layouts and composed
    // characters come out right); empty when nothing was typed.
    static const std::string& inputString();
    // Text fields ask for the system's text input while they hold the focus (it raises the
    // on-screen keyboard on phones).
    static void StartTextInput();
    static void StopTextInput();
    static bool textInputActive();

    // Starts the pad subsystem now; windowed runs do it themselves once a window exists, headless
    // ones never (they read only the script), tests of pads call it.
    static void StartPads();
    // The pads plugged in and mapped, by name.
    static std::vector<std::string> PadNames();
    // Reads extra pad mappings (SDL's gamecontrollerdb.txt format, one pad a line) from a file,
    // for pads SDL does not know; pads already plugged in that become mappable are opened. A
    // missing file is no error (0 mappings). Takes effect once the pad subsystem runs (a window).
    static Result<int> LoadPadMappings(const std::string& path);
    // Where LoadPadMappings reads at start-up and on request: gamecontrollerdb.txt in the data folder.
    static std::string PadMappingsPath();

    // ---- scripted source (tests and headless runs): each call takes effect at the next frame
    static void ScriptKeyDown(KeyCode key);
    static void ScriptKeyUp(KeyCode key);
    static void ScriptMouseMove(const Vector2& position);
    static void ScriptMouseButtonDown(int button);
    static void ScriptMouseButtonUp(int button);
    static void ScriptTouchBegin(int fingerId, const Vector2& position);
    static void ScriptTouchMove(int fingerId, const Vector2& position);
    static void ScriptTouchEnd(int fingerId);  // where it last was
    static void ScriptTouchEnd(int fingerId, const Vector2& position);
    static void ScriptTouchCancel(int fingerId);
    static void ScriptText(const std::string& utf8);
};

class EngineSystem;
// Input's place in the frame order: applies what was queued since the last frame.
EngineSystem& InputSystem();

}  // namespace engine
