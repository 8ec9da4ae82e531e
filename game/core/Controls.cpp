/*
 * Answers questions about game actions by testing the keys bound to them. A fixed table gives each
 * action its groups and default keys, and one shared State holds the current bindings, which Load
 * fills from the table and then from the preference store. Held, Pressed and Released each hand a
 * different key test to the same search over those bindings. Rebind checks a key against the
 * groups first, then changes the list, raises the version and saves. The public functions that use
 * the bindings call Load themselves, so callers need no set-up step.
 */
#include "game/core/Controls.h"

#include <algorithm>
#include <array>
#include <optional>
#include <sstream>
#include <typeindex>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "engine/input/Input.h"
#include "engine/platform/PlayerPrefs.h"

using engine::Input;
using engine::KeyCode;
using ACTION = Controls::ACTION;

namespace {

// Bit flags, so one action can be in both groups (PLAY | MENU is 3) and a plain & tells whether
// two actions share one.
constexpr int PLAY = 1, MENU = 2;

struct ActionInfo {
    const char* Name;
    int Groups;
    std::vector<KeyCode> Defaults;
};

// Rows are looked up by the number of the ACTION, so their order must match the enum. The names
// also form the preference keys: renaming a row leaves a player's stored binding unread.
const std::array<ActionInfo, Controls::ACTION_COUNT>& Table() {
    static const std::array<ActionInfo, Controls::ACTION_COUNT> table = {{
        {"STEER_UP", PLAY, {KeyCode::W, KeyCode::UpArrow, KeyCode::PadUp}},
        {"STEER_DOWN", PLAY, {KeyCode::S, KeyCode::DownArrow, KeyCode::PadDown}},
        {"POWER_UP_1", PLAY, {KeyCode::Alpha1, KeyCode::PadA}},
        {"POWER_UP_2", PLAY, {KeyCode::Alpha2, KeyCode::PadB}},
        {"POWER_UP_3", PLAY, {KeyCode::Alpha3, KeyCode::PadX}},
        {"POWER_UP_4", PLAY, {KeyCode::Alpha4, KeyCode::PadY}},
        {"PAUSE", PLAY, {KeyCode::P, KeyCode::PadStart}},
        {"CONFIRM", MENU, {KeyCode::Return, KeyCode::Space, KeyCode::KeypadEnter, KeyCode::PadA}},
        // Back also pauses a level, so it counts in both groups.
        {"BACK", PLAY | MENU, {KeyCode::Escape, KeyCode::PadBack}},
    }};
    return table;
}

// Kept by the menus whatever the bindings say, so the player can never lock themselves out.
constexpr KeyCode MENU_KEYS[] = {KeyCode::UpArrow,    KeyCode::DownArrow, KeyCode::LeftArrow,
                                 KeyCode::RightArrow, KeyCode::Tab,       KeyCode::PadUp,
                                 KeyCode::PadDown,    KeyCode::PadLeft,   KeyCode::PadRight,
                                 KeyCode::Escape,     KeyCode::Return};

struct State {
    bool loaded = false;
    int version = 0;
    std::array<std::vector<KeyCode>, Controls::ACTION_COUNT> bindings;
};
State& S() {
    static State s;
    return s;
}
engine::ResetHook g_reset(&Controls::ResetStatics);

}  // namespace

// COUNT goes by the name NONE here and stands for no action. It must not reach Info or the
// bindings, whose arrays end at index 8.
HT_ENUM(Controls::ACTION, {"STEER_UP", ACTION::STEER_UP}, {"STEER_DOWN", ACTION::STEER_DOWN},
        {"POWER_UP_1", ACTION::POWER_UP_1}, {"POWER_UP_2", ACTION::POWER_UP_2},
        {"POWER_UP_3", ACTION::POWER_UP_3}, {"POWER_UP_4", ACTION::POWER_UP_4}, {"PAUSE", ACTION::PAUSE},
        {"CONFIRM", ACTION::CONFIRM}, {"BACK", ACTION::BACK}, {"NONE", ACTION::COUNT});

namespace {

const ActionInfo& Info(ACTION a) {
    return Table()[static_cast<std::size_t>(a)];
}

std::string PrefKey(ACTION a) {
    return std::string("Controls.") + Info(a).Name;
}

std::string KeyName(KeyCode k) {
    return engine::Registry::EnumName(typeid(KeyCode), static_cast<int>(k));
}

bool IsMouse(KeyCode k) {
    return k >= KeyCode::Mouse0 && k <= KeyCode::Mouse4;
}

// The one action (other than `except`) sharing a group with `groups` that `key` already serves.
std::optional<ACTION> UserOf(KeyCode key, int groups, ACTION except) {
    for (int i = 0; i < Controls::ACTION_COUNT; ++i) {
        const auto other = static_cast<ACTION>(i);
        // Pad A can serve both POWER_UP_1 and CONFIRM because 1 & 2 is 0. BACK has both bits, so
        // its keys clash with those of every other action.
        if (other == except || !(Info(other).Groups & groups)) continue;
        const auto& b = S().bindings[i];
        if (std::find(b.begin(), b.end(), key) != b.end()) return other;
    }
    return std::nullopt;
}

// The fixed menu keys count for confirm (Return) and back (Escape) whatever is bound.
bool FixedFor(ACTION a, KeyCode key) {
    return (a == ACTION::BACK && key == KeyCode::Escape) || (a == ACTION::CONFIRM && key == KeyCode::Return);
}

// Tries the bound keys first, then the fixed key of BACK or CONFIRM, so Escape and Return still
// work after those actions are rebound.
template <class Test>
bool AnyBinding(ACTION a, Test test) {
    Controls::Load();
    const auto& b = S().bindings[static_cast<std::size_t>(a)];
    if (std::any_of(b.begin(), b.end(), test)) return true;
    if (a == ACTION::BACK) return test(KeyCode::Escape);
    if (a == ACTION::CONFIRM) return test(KeyCode::Return);
    return false;
}

// Accepts the whole list or nothing: one unknown name, None or a mouse button rejects the text.
// Empty text yields no keys and is rejected too, so a stored value can't leave an action without a
// key.
std::optional<std::vector<KeyCode>> Parse(const std::string& text) {
    std::vector<KeyCode> keys;
    std::stringstream in(text);
    std::string name;
    while (std::getline(in, name, ',')) {
        auto value = engine::Registry::EnumValue(typeid(KeyCode), name);
        if (!value || *value == static_cast<int>(KeyCode::None) || IsMouse(static_cast<KeyCode>(*value)))
            return std::nullopt;
        keys.push_back(static_cast<KeyCode>(*value));
    }
    if (keys.empty()) return std::nullopt;
    return keys;
}

}  // namespace

void Controls::ResetStatics() {
    S() = State{};
}

void Controls::Load() {
    auto& s = S();
    if (s.loaded) return;
    s.loaded = true;
    // Defaults go in for every action before the store is read, so an action with no stored value,
    // or a rejected one, simply keeps them.
    for (int i = 0; i < ACTION_COUNT; ++i) s.bindings[i] = Table()[i].Defaults;
    for (int i = 0; i < ACTION_COUNT; ++i) {
        const auto a = static_cast<ACTION>(i);
        if (!engine::PlayerPrefs::HasKey(PrefKey(a))) continue;
        const std::string stored = engine::PlayerPrefs::GetString(PrefKey(a));
        auto keys = Parse(stored);
        bool clash = false;
        if (keys)
            for (KeyCode k : *keys) clash = clash || UserOf(k, Info(a).Groups, a).has_value();
        if (!keys || clash) {
            // The stored text is not quoted: it comes from outside and may hold anything.
            engine::Debug::LogWarning(
                PrefKey(a) + " is " +
                (keys ? "bound to keys another action uses" : "not a list of key names") +
                "; the defaults are used");
            // The rejected text stays in the store, so the warning returns at each fresh load
            // until the action is rebound or the defaults are restored.
            continue;
        }
        s.bindings[i] = *keys;
    }
}

bool Controls::Held(ACTION action) {
    return AnyBinding(action, [](KeyCode k) { return Input::GetKey(k); });
}
bool Controls::Pressed(ACTION action) {
    return AnyBinding(action, [](KeyCode k) { return Input::GetKeyDown(k); });
}
bool Controls::Released(ACTION action) {
    return AnyBinding(action, [](KeyCode k) { return Input::GetKeyUp(k); });
}

// Relies on the four power-up actions having consecutive values. An index outside 0..3 is clamped:
// 7 gives POWER_UP_4 and -1 gives POWER_UP_1.
ACTION Controls::PowerUp(int index) {
    return static_cast<ACTION>(static_cast<int>(ACTION::POWER_UP_1) + std::clamp(index, 0, 3));
}

// Returns the live list, not a copy: a later Rebind or reset changes it under the caller and can
// invalidate iterators into it.
const std::vector<KeyCode>& Controls::Bindings(ACTION action) {
    Load();
    return S().bindings[static_cast<std::size_t>(action)];
}

const std::vector<KeyCode>& Controls::Defaults(ACTION action) {
    return Info(action).Defaults;
}

bool Controls::IsPadButton(KeyCode key) {
    return key >= KeyCode::PadA && key <= KeyCode::PadRightStick;
}

engine::Result<> Controls::Rebind(ACTION action, KeyCode key) {
    Load();
    if (key == KeyCode::None || IsMouse(key) || key >= KeyCode::COUNT)
        return engine::Result<>::Failure(KeyLabel(key) + " cannot be bound");
    const int groups = Info(action).Groups;
    // Only actions in the menu group are held to this, so STEER_UP may take an arrow key while
    // CONFIRM may not. FixedFor lets BACK take Escape and CONFIRM take Return, which they answer
    // to anyway.
    if ((groups & MENU) && !FixedFor(action, key) &&
        std::find(std::begin(MENU_KEYS), std::end(MENU_KEYS), key) != std::end(MENU_KEYS))
        return engine::Result<>::Failure(KeyLabel(key) + " moves through the menus");
    if (auto other = UserOf(key, groups, action))
        return engine::Result<>::Failure(KeyLabel(key) + " is already " + Name(*other));
    auto& b = S().bindings[static_cast<std::size_t>(action)];
    const bool pad = IsPadButton(key);
    // Drops all keys of the same kind as the new one, then puts keyboard keys in front and pad
    // buttons at the end. Binding K to the default STEER_UP turns W, UpArrow, PadUp into K, PadUp.
    std::erase_if(b, [pad](KeyCode k) { return IsPadButton(k) == pad; });
    b.insert(pad ? b.end() : b.begin(), key);
    ++S().version;
    Save(action);
    return engine::Result<>::Success();
}

void Controls::ResetToDefaults() {
    Load();
    for (int i = 0; i < ACTION_COUNT; ++i) {
        S().bindings[i] = Table()[i].Defaults;
        // Deletes the stored values instead of writing the defaults out, so the next load takes
        // whatever the table then holds.
        engine::PlayerPrefs::DeleteKey(PrefKey(static_cast<ACTION>(i)));
    }
    ++S().version;
    engine::PlayerPrefs::Save();
}

// Writes the complete list, both kinds of key, in the form Parse reads back, such as "K,PadUp".
void Controls::Save(ACTION action) {
    std::string text;
    for (KeyCode k : S().bindings[static_cast<std::size_t>(action)])
        text += (text.empty() ? "" : ",") + KeyName(k);
    engine::PlayerPrefs::SetString(PrefKey(action), text);
    engine::PlayerPrefs::Save();
}

std::string Controls::Name(ACTION action) {
    return Info(action).Name;
}

std::string Controls::KeyLabel(KeyCode key) {
    switch (key) {
        case KeyCode::UpArrow:
            return "\u2191";
        case KeyCode::DownArrow:
            return "\u2193";
        case KeyCode::LeftArrow:
            return "\u2190";
        case KeyCode::RightArrow:
            return "\u2192";
        case KeyCode::Escape:
            return "Esc";
        case KeyCode::Return:
            return "Enter";
        case KeyCode::KeypadEnter:
            return "Enter";
        case KeyCode::PadA:
            return "Pad A";
        case KeyCode::PadB:
            return "Pad B";
        case KeyCode::PadX:
            return "Pad X";
        case KeyCode::PadY:
            return "Pad Y";
        case KeyCode::PadBack:
            return "Back";
        case KeyCode::PadStart:
            return "Start";
        case KeyCode::PadUp:
            return "Pad \u2191";
        case KeyCode::PadDown:
            return "Pad \u2193";
        case KeyCode::PadLeft:
            return "Pad \u2190";
        case KeyCode::PadRight:
            return "Pad \u2192";
        case KeyCode::PadLeftShoulder:
            return "LB";
        case KeyCode::PadRightShoulder:
            return "RB";
        case KeyCode::PadLeftStick:
            return "L3";
        case KeyCode::PadRightStick:
            return "R3";
        default:
            break;
    }
    std::string name = KeyName(key);
    if (name.rfind("Alpha", 0) == 0) return name.substr(5);
    // Only a single character after "Keypad" is shortened, so Keypad1 becomes "Num 1" while longer
    // names stay whole.
    if (name.rfind("Keypad", 0) == 0 && name.size() == 7) return "Num " + name.substr(6);
    return name;
}

int Controls::Version() {
    Load();
    return S().version;
}

// Sorts the labels into two strings and uses the pad one only when no keyboard key is bound. The
// default STEER_UP gives "W / ↑" and leaves out its pad button.
std::string Controls::Hint(ACTION action) {
    const auto& b = Bindings(action);
    std::string keys, pads;
    for (KeyCode k : b) {
        std::string& into = IsPadButton(k) ? pads : keys;
        into += (into.empty() ? "" : " / ") + KeyLabel(k);
    }
    return keys.empty() ? pads : keys;
}
