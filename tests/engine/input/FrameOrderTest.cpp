// What arrives from the window system before a frame is seen in that frame, through the real
// event pump and the real frame order (not the scripted source, which bypasses the pump).
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "support/Unwrap.h"

using namespace engine;

namespace {

class WindowInput : public testing::Test {
protected:
    void SetUp() override {
        PlatformOptions o;  // the configured 960 x 540, which later tests assume
        o.vsync = false;
        std::string error;
        ASSERT_TRUE(Unwrap(Platform::Start(o), error)) << error;
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);  // window creation noise
    }
    void TearDown() override { Platform::Shutdown(); }

    static void Push(Uint32 type, SDL_Scancode sc) {
        SDL_Event e{};
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = sc;
        e.key.keysym.sym = SDL_GetKeyFromScancode(sc);
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }
};

TEST_F(WindowInput, KeyPressedBeforeAFrameIsSeenInThatFrame) {
    Push(SDL_KEYDOWN, SDL_SCANCODE_SPACE);
    Engine::Frame(1.0 / 60.0);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKey(KeyCode::Space));

    Push(SDL_KEYUP, SDL_SCANCODE_SPACE);
    Engine::Frame(1.0 / 60.0);
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
}

TEST(FrameOrder, WindowEventsComeBeforeInputAndPointerEventsAfterIt) {
    auto names = Engine::SystemNames();
    auto at = [&](const std::string& n) { return std::find(names.begin(), names.end(), n) - names.begin(); };
    ASSERT_LT(at("pointer events"), static_cast<long>(names.size()));
    EXPECT_LT(at("platform events"), at("input"));
    EXPECT_EQ(at("input") + 1, at("pointer events"));
}

}  // namespace
