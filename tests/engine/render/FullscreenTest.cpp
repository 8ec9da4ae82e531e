// Fullscreen follows what the window system does, not what was asked for. On SDL's dummy
// driver (a display of 1024x768) the window system is played by a probe: a bare X server
// leaves a window as it is when asked for fullscreen (nobody is there to grant it) but resizes
// it directly; a window manager grants fullscreen. Either way the frame is drawn for the
// window as it really is, and F11 toggles back and forth.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/platform/Platform.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Screen.h"
#include "support/Unwrap.h"

using namespace engine;

namespace {

class FullscreenTest : public testing::Test {
protected:
    void TearDown() override {
        Platform::Shutdown();
        RenderDevice::SetGeometryProbe({});
    }
    // A bare X server: a fullscreen request changes nothing, a plain resize or move happens.
    void BareServer() {
        RenderDevice::SetGeometryProbe([this](SDL_Window* w, SDL_Rect& r) {
            if (!(SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN)) {
                SDL_GetWindowPosition(w, &real.x, &real.y);
                SDL_GetWindowSize(w, &real.w, &real.h);
            }
            r = real;
            return true;
        });
    }
    // A window manager: the window is what SDL says it is.
    void WindowManager() {
        RenderDevice::SetGeometryProbe([](SDL_Window* w, SDL_Rect& r) {
            SDL_GetWindowPosition(w, &r.x, &r.y);
            SDL_GetWindowSize(w, &r.w, &r.h);
            return true;
        });
    }
    void Open(bool fullscreen) {
        PlatformOptions o;
        o.fullscreen = fullscreen;
        o.renderer = "software";
        std::string error;
        ASSERT_TRUE(Unwrap(Platform::Start(o), error)) << error;
        ASSERT_NE(RenderDevice::window(), nullptr);
    }
    static void PressF11() {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = SDLK_F11;
        Platform::HandleEvent(e);
    }
    static SDL_Rect Window() {
        SDL_Rect r;
        SDL_GetWindowPosition(RenderDevice::window(), &r.x, &r.y);
        SDL_GetWindowSize(RenderDevice::window(), &r.w, &r.h);
        return r;
    }
    static void ExpectDrawnForTheRealWindow() {
        SDL_Rect real;
        ASSERT_TRUE(RenderDevice::WindowGeometry(real));
        EXPECT_EQ(Screen::width(), real.w);
        EXPECT_EQ(Screen::height(), real.h);
    }
    static bool SdlFullscreen() { return SDL_GetWindowFlags(RenderDevice::window()) & SDL_WINDOW_FULLSCREEN; }
    void ExpectCoversTheDisplay() {
        EXPECT_TRUE(RenderDevice::fullscreen());
        EXPECT_FALSE(SdlFullscreen()) << "SDL must not believe in a fullscreen nobody granted";
        ExpectDrawnForTheRealWindow();
        const SDL_Rect w = Window();
        EXPECT_EQ(w.x, 0);
        EXPECT_EQ(w.y, 0);
        EXPECT_EQ(w.w, 1024);
        EXPECT_EQ(w.h, 768);
        EXPECT_EQ(Screen::width(), 1024);
        EXPECT_EQ(Screen::height(), 768);
    }
    void ExpectWindowed() {
        EXPECT_FALSE(RenderDevice::fullscreen());
        EXPECT_FALSE(SdlFullscreen());
        ExpectDrawnForTheRealWindow();
        EXPECT_EQ(Window().w, 960);
        EXPECT_EQ(Window().h, 540);
        EXPECT_EQ(Screen::width(), 960);
        EXPECT_EQ(Screen::height(), 540);
    }

    SDL_Rect real{32, 114, 960, 540};  // where the bare server has the window (centred)
};

TEST_F(FullscreenTest, WithoutAWindowManagerTheWindowCoversTheDisplayAndComesBack) {
    BareServer();
    Open(true);
    ExpectCoversTheDisplay();
    PressF11();
    ExpectWindowed();
    PressF11();
    ExpectCoversTheDisplay();
    // Back where it was before, not at the display's corner.
    PressF11();
    ExpectWindowed();
    EXPECT_EQ(Window().x, 32);
    EXPECT_EQ(Window().y, 114);
}

TEST_F(FullscreenTest, AGrantedFullscreenIsLeftToTheWindowSystem) {
    WindowManager();
    Open(false);
    ExpectWindowed();
    PressF11();
    EXPECT_TRUE(RenderDevice::fullscreen());
    EXPECT_TRUE(SdlFullscreen());
    EXPECT_EQ(Screen::width(), 1024);
    PressF11();
    EXPECT_FALSE(RenderDevice::fullscreen());
    EXPECT_FALSE(SdlFullscreen());
}

}  // namespace
