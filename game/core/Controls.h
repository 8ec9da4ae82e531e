#pragma once
// What the player's keys and pad buttons do: one table of actions, each bound to keyboard keys and
// pad buttons (any key code). Game code asks for an action (Held, Pressed), never for a key, so a
// player can rebind any action. Bindings live in the preference store (one value per action,
// "Controls.<ACTION>", key names joined by commas); a damaged value falls back to the action's
// defaults with a log line.
//
// Actions come in two groups that are never active at once: play (steering, power-ups, pause) and
// menus (confirm, back). A key may serve one action of each group (pad A uses power-up 1 in a level
// and confirms in a menu) but never two actions of one group. The menus' movement (arrows, Tab,
// the d-pad) and Escape as back on the keyboard are fixed, so the menus can always be walked.
#include <string>
#include <vector>

#include "engine/core/Result.h"
#include "engine/input/KeyCode.h"

class Controls {
public:
    enum class ACTION {
        STEER_UP = 0,
        STEER_DOWN = 1,
        POWER_UP_1 = 2,
        POWER_UP_2 = 3,
        POWER_UP_3 = 4,
        POWER_UP_4 = 5,
        PAUSE = 6,
        CONFIRM = 7,
        BACK = 8,
        COUNT = 9
    };
    static constexpr int ACTION_COUNT = static_cast<int>(ACTION::COUNT);

    static bool Held(ACTION action);
    static bool Pressed(ACTION action);
    static bool Released(ACTION action);
    // A power-up action by the power-up's index (0..3).
    static ACTION PowerUp(int index);

    static const std::vector<engine::KeyCode>& Bindings(ACTION action);
    static const std::vector<engine::KeyCode>& Defaults(ACTION action);
    // Replaces the action's keyboard binding (a keyboard key) or its pad binding (a pad button)
    // with `key`, keeping the other kind. Refused with the reason when another action of the same
    // group already uses the key, or the key is one the menus keep for themselves.
    static engine::Result<> Rebind(ACTION action, engine::KeyCode key);
    static void ResetToDefaults();

    static bool IsPadButton(engine::KeyCode key);
    // How the player sees a key ("W", "↑", "Pad A"), and an action's keyboard keys for on-screen
    // hints ("W/↑"; the pad's buttons when only those are bound).
    static std::string KeyLabel(engine::KeyCode key);
    static std::string Hint(ACTION action);
    // Changes whenever a binding does, so a hint on screen knows when to read its keys again.
    static int Version();
    // The action's name for the log and the preference store ("STEER_UP").
    static std::string Name(ACTION action);

    // Reads the bindings from the preference store (done on first use).
    static void Load();
    static void ResetStatics();

private:
    static void Save(ACTION action);
};
