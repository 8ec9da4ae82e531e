// The action table: defaults, rebinding with its refusals, what the menus keep, the hints, and the
// bindings surviving a restart (and a damaged stored value falling back with a log line).
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/core/Controls.h"
#include "support/LogCapture.h"

using engine::Input;
using engine::KeyCode;
using ACTION = Controls::ACTION;

namespace {

// Holds `key` for a frame and reports whether `action` was held in it.
bool HeldBy(KeyCode key, ACTION action) {
    Input::ScriptKeyDown(key);
    engine::Engine::Frame(1.0 / 60);
    const bool held = Controls::Held(action);
    Input::ScriptKeyUp(key);
    engine::Engine::Frame(1.0 / 60);
    return held;
}

TEST(Controls, DefaultsSteerWithKeysAndPadAndPressPowerUpsWithDigitsAndFaceButtons) {
    struct Case {
        KeyCode Key;
        ACTION Action;
    };
    const Case cases[] = {
        {KeyCode::W, ACTION::STEER_UP},
        {KeyCode::UpArrow, ACTION::STEER_UP},
        {KeyCode::PadUp, ACTION::STEER_UP},
        {KeyCode::S, ACTION::STEER_DOWN},
        {KeyCode::PadDown, ACTION::STEER_DOWN},
        {KeyCode::Alpha1, ACTION::POWER_UP_1},
        {KeyCode::PadA, ACTION::POWER_UP_1},
        {KeyCode::PadY, ACTION::POWER_UP_4},
        {KeyCode::P, ACTION::PAUSE},
        {KeyCode::PadStart, ACTION::PAUSE},
        {KeyCode::Return, ACTION::CONFIRM},
        {KeyCode::PadA, ACTION::CONFIRM},
        {KeyCode::Escape, ACTION::BACK},
        {KeyCode::PadBack, ACTION::BACK},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(HeldBy(c.Key, c.Action))
            << Controls::KeyLabel(c.Key) << " for " << Controls::Name(c.Action);
    EXPECT_FALSE(HeldBy(KeyCode::S, ACTION::STEER_UP));
    EXPECT_EQ(Controls::Hint(ACTION::STEER_UP), "W / \u2191");
    EXPECT_EQ(Controls::Hint(ACTION::POWER_UP_2), "2");
}

TEST(Controls, RebindingReplacesOneKindAndKeepsTheOther) {
    ASSERT_TRUE(Controls::Rebind(ACTION::STEER_UP, KeyCode::I));
    EXPECT_TRUE(HeldBy(KeyCode::I, ACTION::STEER_UP));
    EXPECT_FALSE(HeldBy(KeyCode::W, ACTION::STEER_UP)) << "the old keyboard keys go";
    EXPECT_TRUE(HeldBy(KeyCode::PadUp, ACTION::STEER_UP)) << "the pad keeps its button";
    EXPECT_EQ(Controls::Hint(ACTION::STEER_UP), "I");

    ASSERT_TRUE(Controls::Rebind(ACTION::POWER_UP_1, KeyCode::PadRightShoulder));
    EXPECT_TRUE(HeldBy(KeyCode::PadRightShoulder, ACTION::POWER_UP_1));
    EXPECT_TRUE(HeldBy(KeyCode::Alpha1, ACTION::POWER_UP_1));
    EXPECT_FALSE(HeldBy(KeyCode::PadA, ACTION::POWER_UP_1));
    EXPECT_TRUE(HeldBy(KeyCode::PadA, ACTION::CONFIRM)) << "confirm's own binding is untouched";
}

TEST(Controls, ConflictsAndTheMenusOwnKeysAreRefusedWithTheReason) {
    struct Case {
        ACTION Action;
        KeyCode Key;
        const char* Reason;
    };
    const Case cases[] = {
        {ACTION::POWER_UP_1, KeyCode::S, "STEER_DOWN"},  // two play actions on one key
        {ACTION::PAUSE, KeyCode::PadB, "POWER_UP_2"},    // the same for a pad button
        {ACTION::STEER_UP, KeyCode::Escape, "BACK"},     // back pauses a level too
        {ACTION::CONFIRM, KeyCode::LeftArrow, "menus"},  // the menus move with it
        {ACTION::CONFIRM, KeyCode::PadDown, "menus"},
        {ACTION::BACK, KeyCode::Mouse0, "cannot be bound"},  // the mouse clicks the buttons
    };
    for (const Case& c : cases) {
        auto r = Controls::Rebind(c.Action, c.Key);
        EXPECT_FALSE(r) << Controls::Name(c.Action) << " took " << Controls::KeyLabel(c.Key);
        EXPECT_NE(r.error.find(c.Reason), std::string::npos) << r.error;
    }
    // One action of each group may share a key: pad X confirms in menus and fires power-up 3 in play.
    EXPECT_TRUE(Controls::Rebind(ACTION::CONFIRM, KeyCode::PadX));
    EXPECT_EQ(Controls::Bindings(ACTION::POWER_UP_3), Controls::Defaults(ACTION::POWER_UP_3));
}

TEST(Controls, EscapeAndReturnKeepWorkingInTheMenusWhateverIsBound) {
    ASSERT_TRUE(Controls::Rebind(ACTION::BACK, KeyCode::Q));
    ASSERT_TRUE(Controls::Rebind(ACTION::CONFIRM, KeyCode::E));
    EXPECT_TRUE(HeldBy(KeyCode::Q, ACTION::BACK));
    EXPECT_TRUE(HeldBy(KeyCode::Escape, ACTION::BACK));
    EXPECT_TRUE(HeldBy(KeyCode::Return, ACTION::CONFIRM));
    EXPECT_FALSE(HeldBy(KeyCode::Space, ACTION::CONFIRM));
}

TEST(Controls, BindingsSurviveARestartAndResetRestoresTheDefaults) {
    ASSERT_TRUE(Controls::Rebind(ACTION::STEER_DOWN, KeyCode::K));
    ASSERT_TRUE(Controls::Rebind(ACTION::STEER_DOWN, KeyCode::PadLeftShoulder));
    Controls::ResetStatics();  // as a new start does
    EXPECT_EQ(Controls::Bindings(ACTION::STEER_DOWN),
              (std::vector<KeyCode>{KeyCode::K, KeyCode::PadLeftShoulder}));

    Controls::ResetToDefaults();
    Controls::ResetStatics();
    EXPECT_EQ(Controls::Bindings(ACTION::STEER_DOWN), Controls::Defaults(ACTION::STEER_DOWN));
}

TEST(Controls, ADamagedStoredValueFallsBackToTheDefaultsWithALogLine) {
    const char* damaged[] = {"", "Nonsense", "W,,S", "Mouse0", "None"};
    for (const char* value : damaged) {
        SCOPED_TRACE(value);
        engine::PlayerPrefs::SetString("Controls.PAUSE", value);
        Controls::ResetStatics();
        testsupport::LogCapture log;
        EXPECT_EQ(Controls::Bindings(ACTION::PAUSE), Controls::Defaults(ACTION::PAUSE));
        EXPECT_TRUE(log.Has("Controls.PAUSE")) << "no log line";
    }
    // Stored bindings that clash (edited by hand) are refused the same way.
    engine::PlayerPrefs::SetString("Controls.PAUSE", "W");
    Controls::ResetStatics();
    testsupport::LogCapture log;
    EXPECT_EQ(Controls::Bindings(ACTION::PAUSE), Controls::Defaults(ACTION::PAUSE));
    EXPECT_TRUE(log.Has("another action"));
}

}  // namespace
