#pragma once
// The window, renderer, sound device and input behind the engine. Headless runs use null
// backends; the game never talks to the windowing library directly.
#include <string>

#include "engine/core/Result.h"
#include "engine/render/RenderDevice.h"  // PlatformOptions

union SDL_Event;

namespace engine {

class Platform {
public:
    // Opens what the options ask for, or says in one line why that is impossible.
    static Result<> Start(const PlatformOptions& options);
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
    // Frames run without drawing while set (the device and its textures stay): tests that need
    // the pictures of a few frames of a long run.
    static void SetDrawing(bool on);
};

class EngineSystem;
// The platform's two places in the frame order: window events, and drawing the frame.
EngineSystem& PlatformEventsSystem();
EngineSystem& RenderSystem();

}  // namespace engine
