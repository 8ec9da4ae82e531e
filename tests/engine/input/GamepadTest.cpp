// Gamepads through the real event pump, with SDL's virtual joysticks standing in for pads: plugged
// in, buttons and stick pressed, pulled out; a pad SDL cannot map is named in the log with what to
// do; extra mappings come from the data folder's mapping file.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Storage.h"
#include "support/LogCapture.h"
#include "support/Unwrap.h"

using namespace engine;

namespace {

class Gamepads : public testing::Test {
protected:
    void SetUp() override {
        // The test window never has the focus, and SDL drops pad buttons of unfocused windows.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        PlatformOptions o;
        o.vsync = false;
        std::string error;
        ASSERT_TRUE(Unwrap(Platform::Start(o), error)) << error;
        Engine::Frame(kDt);  // the pad subsystem starts once a window exists
    }
    void TearDown() override {
        for (int index : _attached) SDL_JoystickDetachVirtual(index);
        Platform::Shutdown();
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, nullptr);
    }
    // Plugs in a virtual pad in the standard layout; returns its joystick handle for pressing.
    SDL_Joystick* PlugInPad() {
        const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                    SDL_CONTROLLER_BUTTON_MAX, 0);
        EXPECT_GE(index, 0) << SDL_GetError();
        _attached.push_back(index);
        Engine::Frame(kDt);
        return SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index)) ?: SDL_JoystickOpen(index);
    }
    static constexpr double kDt = 1.0 / 60.0;
    std::vector<int> _attached;
};

TEST_F(Gamepads, APluggedInPadPressesItsButtonsAndLetsGoWhenPulledOut) {
    SDL_Joystick* pad = PlugInPad();
    ASSERT_NE(pad, nullptr) << SDL_GetError();
    EXPECT_EQ(Input::PadNames().size(), 1u);

    ASSERT_EQ(SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 1), 0);
    Engine::Frame(kDt);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::PadA));
    EXPECT_FALSE(Input::GetKey(KeyCode::Alpha1)) << "a pad button is its own key, not a keyboard's";

    ASSERT_EQ(SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_A, 0), 0);
    ASSERT_EQ(SDL_JoystickSetVirtualButton(pad, SDL_CONTROLLER_BUTTON_START, 1), 0);
    Engine::Frame(kDt);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::PadA));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::PadStart));

    // The left stick pushed down counts as the d-pad's down, with hysteresis on the way back.
    ASSERT_EQ(SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, 30000), 0);
    Engine::Frame(kDt);
    EXPECT_TRUE(Input::GetKey(KeyCode::PadDown));
    ASSERT_EQ(SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, 12000), 0);
    Engine::Frame(kDt);
    EXPECT_TRUE(Input::GetKey(KeyCode::PadDown));
    ASSERT_EQ(SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, -30000), 0);
    Engine::Frame(kDt);
    EXPECT_TRUE(Input::GetKey(KeyCode::PadLeft));

    // Pulled out with buttons held: everything it held lets go.
    ASSERT_EQ(SDL_JoystickDetachVirtual(_attached.back()), 0);
    _attached.pop_back();
    Engine::Frame(kDt);
    Engine::Frame(kDt);
    EXPECT_FALSE(Input::GetKey(KeyCode::PadStart));
    EXPECT_FALSE(Input::GetKey(KeyCode::PadDown));
    EXPECT_FALSE(Input::GetKey(KeyCode::PadLeft));
    EXPECT_TRUE(Input::PadNames().empty());
}

TEST_F(Gamepads, APadWithoutAMappingIsNamedWithItsGuidAndHowToMapIt) {
    testsupport::LogCapture log;
    const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_UNKNOWN, 2, 4, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    _attached.push_back(index);
    Engine::Frame(kDt);
    char guid[64] = {};
    SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(index), guid, sizeof guid);
    EXPECT_TRUE(log.Has(guid)) << "no warning names the pad's GUID " << guid;
    EXPECT_TRUE(log.Has("gamecontrollerdb.txt"));
    EXPECT_TRUE(log.Has("SDL_GAMECONTROLLERCONFIG"));
    EXPECT_TRUE(Input::PadNames().empty());
    // Named once, not on every frame or reload.
    Engine::Frame(kDt);
    auto loaded = Input::LoadPadMappings(Input::PadMappingsPath());
    ASSERT_TRUE(loaded) << loaded.error;
    int mentions = 0;
    for (const auto& l : log.warnings) mentions += l.find(guid) != std::string::npos;
    EXPECT_EQ(mentions, 1);
}

TEST(PadMappings, TheDataFolderFileAddsMappingsAndABrokenOneSaysSo) {
    const std::string path = Input::PadMappingsPath();
    // No file is the usual case: nothing to add, nothing wrong.
    auto none = Input::LoadPadMappings(path);
    ASSERT_TRUE(none) << none.error;
    EXPECT_EQ(none.value, 0);

    const char* guid = "03000000aaaa0000bbbb000001000000";
    std::ofstream(path) << "# a pad nobody has\n"
                        << guid << ",Hollowtide Test Pad,a:b0,b:b1,x:b2,y:b3,start:b4,back:b5,platform:"
                        << SDL_GetPlatform() << ",\n";
    auto loaded = Input::LoadPadMappings(path);
    ASSERT_TRUE(loaded) << loaded.error;
    EXPECT_EQ(loaded.value, 1);
    char* mapping = SDL_GameControllerMappingForGUID(SDL_JoystickGetGUIDFromString(guid));
    ASSERT_NE(mapping, nullptr);
    EXPECT_NE(std::string(mapping).find("Hollowtide Test Pad"), std::string::npos);
    SDL_free(mapping);

    // A folder in the file's place cannot be read: the caller hears why, and nothing is added.
    std::filesystem::remove(path);
    std::filesystem::create_directory(path);
    auto broken = Input::LoadPadMappings(path);
    EXPECT_FALSE(broken);
    EXPECT_NE(broken.error.find("gamecontrollerdb.txt"), std::string::npos) << broken.error;
}

}  // namespace
