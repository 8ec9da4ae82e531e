#include "engine/platform/Platform.h"

#include <SDL.h>

#include <chrono>
#include <thread>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlatformEvents.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SceneRenderer.h"

namespace engine {

namespace {
struct State {
    PlatformOptions options;
    bool started = false;
    bool screenshotWritten = false;
    bool screenshotTried = false;  // one attempt: a path that cannot be written stays so
    bool focused = true;
    bool minimized = false;
    bool drawing = true;
    double nextFrameDue = 0;  // the frame beat, on the Now() clock; 0 until the first wait
};
State& S() {
    static State* s = new State;
    return *s;
}

void UpdatePause() {
    auto& s = S();
    // A game set to run in the background keeps running without focus, but not minimised.
    Engine::SetApplicationPaused(s.minimized || (!s.focused && !Application::runInBackground));
}

// The platform's share of every frame: window events first (before input, so what arrives
// this frame is seen this frame), drawing and screenshots last.
class EventsPhase final : public EngineSystem {
public:
    const char* Name() const override { return "platform events"; }
    void BeginFrame() override { Platform::PumpEvents(); }
};

class RenderPhase final : public EngineSystem {
public:
    const char* Name() const override { return "render"; }
    void Render() override {
        auto& s = S();
        if (!RenderDevice::renderer() || !s.drawing) return;
        SceneRenderer::RenderFrame();
        const auto& o = s.options;
        if (!o.screenshotPath.empty() && !s.screenshotTried && Time::frameCount >= o.screenshotFrame) {
            s.screenshotTried = true;
            if (auto saved = RenderDevice::SavePng(o.screenshotPath))
                s.screenshotWritten = true;
            else
                Debug::LogError("screenshot: " + saved.error);
        }
        RenderDevice::Present();
    }
    void Reset() override { SceneRenderer::Reset(); }
};

}  // namespace

EngineSystem& PlatformEventsSystem() {
    static EventsPhase system;
    return system;
}

EngineSystem& RenderSystem() {
    static RenderPhase system;
    return system;
}

Result<> Platform::Start(const PlatformOptions& options) {
    auto& s = S();
    if (s.started) Shutdown();
    s.options = options;
    s.screenshotWritten = false;
    s.screenshotTried = false;
    s.nextFrameDue = 0;
    s.focused = true;
    s.minimized = false;
    s.drawing = true;
    auto opened = RenderDevice::Open(options);
    if (!opened) return opened;
    s.started = true;
    return Result<>::Success();
}

void Platform::Shutdown() {
    auto& s = S();
    if (!s.started) return;
    if (!s.options.screenshotPath.empty() && !s.screenshotTried)
        Debug::LogError("screenshot: frame " + std::to_string(s.options.screenshotFrame) +
                        " was never drawn, so " + s.options.screenshotPath + " was not written");
    SceneRenderer::Reset();
    RenderDevice::Close();
    s.started = false;
}

double Platform::Now() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void Platform::WaitForNextFrame(double frameStart) {
    const int fps = Application::targetFrameRate > 0 ? Application::targetFrameRate : 60;
    const double period = 1.0 / fps;
    // Frames are due on a fixed beat. Sleeping a period after each frame began would add every
    // sleep's overshoot to the next frame (58 instead of 60 frames a second); a frame that fell
    // more than a period behind starts a new beat instead of rushing to catch up.
    auto& s = S();
    if (s.nextFrameDue <= 0 || frameStart - s.nextFrameDue > period) s.nextFrameDue = frameStart;
    s.nextFrameDue += period;
    const double wait = s.nextFrameDue - Now();
    if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
    // Whatever arrived while waiting is queued before the next frame's input phase.
    PumpEvents();
}

const PlatformOptions& Platform::Options() {
    return S().options;
}

bool Platform::ScreenshotWritten() {
    return S().screenshotWritten;
}

void Platform::SetDrawing(bool on) {
    S().drawing = on;
}

void Platform::PumpEvents() {
    if (!RenderDevice::window() || !SDL_WasInit(SDL_INIT_VIDEO)) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e);
}

void Platform::HandleEvent(const SDL_Event& e) {
    auto& s = S();
    switch (e.type) {
        case SDL_QUIT:
            Engine::RequestQuit();
            break;
        case SDL_WINDOWEVENT:
            RenderDevice::RefreshScreenSize();
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    if (!s.focused) {
                        s.focused = true;
                        World::BroadcastApplicationFocus(true);
                        UpdatePause();
                    }
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    if (s.focused) {
                        s.focused = false;
                        World::BroadcastApplicationFocus(false);
                        UpdatePause();
                    }
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    s.minimized = true;
                    UpdatePause();
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED:
                    s.minimized = false;
                    UpdatePause();
                    break;
                default:
                    break;
            }
            break;
        case SDL_KEYDOWN:
            if (!e.key.repeat && (e.key.keysym.sym == SDLK_F11 ||
                                  ((e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) &&
                                   (e.key.keysym.mod & KMOD_ALT))))
                RenderDevice::SetFullscreen(!RenderDevice::fullscreen());
            break;
        default:
            break;
    }
    PlatformEvents::Dispatch(e);
}

}  // namespace engine
