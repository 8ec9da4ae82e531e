#pragma once
// The window, renderer, sound device and input behind the engine. Headless runs use null
// backends; the game never talks to the windowing library directly.
#include <string>

union SDL_Event;

namespace engine {

struct PlatformOptions {
    bool headless = false;
    int width = 960;
    int height = 540;
    bool fullscreen = false;
    bool vsync = true;
    std::string screenshotPath;  // written after the frame numbered screenshotFrame
    int screenshotFrame = 1;
    // Headless, but frames are drawn into an offscreen surface anyway (tests, benchmarks).
    // A screenshot path implies it.
    bool offscreen = false;
    // Renderer of a window: "auto" (the accelerated one, unless it would be a software GL
    // driver, which is slower than SDL's own software renderer and heavier), "software" or
    // "accelerated".
    std::string renderer = "auto";
};

class Platform {
public:
    // Opens what the options ask for; false with a one-line reason when that is impossible.
    static bool Start(const PlatformOptions& options, std::string& error);
    static void Shutdown();
    // Monotonic seconds.
    static double Now();
    // Waits for the next frame (vsync or the target frame rate).
    static void WaitForNextFrame(double frameStart);
    static const PlatformOptions& Options();

    // Drains the window system's events: each goes to PlatformEvents handlers; quit, focus and
    // the fullscreen keys (F11, Alt+Enter) are handled here.
    static void PumpEvents();
    static void HandleEvent(const SDL_Event& e);
    // Whether the screenshot asked for in the options has been written.
    static bool ScreenshotWritten();
};

}  // namespace engine
