#pragma once
// The frame loop. One Frame() runs: input -> fixed steps (FixedUpdate, physics, contact
// messages) on scaled time -> Update -> animators -> LateUpdate -> timers -> render ->
// end-of-frame timers -> deferred destruction and scene change.
//
// Platform pieces (input, physics, animation, rendering, audio) plug in as systems. Which
// systems run, and in which order, is written down once, in engine/runtime/FrameOrder.cpp;
// systems never register themselves, so moving a file cannot reorder a frame.
#include <span>
#include <string>
#include <vector>

namespace engine {

class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual const char* Name() const = 0;
    virtual void BeginFrame() {}     // input
    virtual void FixedStep() {}      // after every FixedUpdate pass
    virtual void Animate() {}        // after Update
    virtual void Render() {}         // after timers
    virtual void SceneChange() {}    // after deferred destruction, outside game callbacks
    virtual void EndFrame() {}       // after destruction and scene change
    virtual void SceneUnloaded() {}  // the old scene's objects are gone
    virtual void Reset() {}          // back to a fresh process state (tests)
};

// The engine's systems in the order every phase visits them. Defined by the runtime module
// (engine/runtime/FrameOrder.cpp), which sits above every other engine module.
std::span<EngineSystem* const> FrameOrder();

// The one way static state returns to its process-start values on Engine::Reset: register
// a hook from a static initialiser, `static engine::ResetHook h(&MyStatics::Reset);`.
// Hooks run after every system has reset, in registration order (their order must not matter).
struct ResetHook {
    explicit ResetHook(void (*hook)());
};

class Engine {
public:
    template <class T>
    static T* FindSystem() {
        for (EngineSystem* s : FrameOrder())
            if (auto* t = dynamic_cast<T*>(s)) return t;
        return nullptr;
    }
    // The systems' names in frame order (diagnostics and tests).
    static std::vector<std::string> SystemNames();

    // Runs one frame that took `realDeltaSeconds` of wall time.
    static void Frame(double realDeltaSeconds);
    // Runs `count` frames of `dt` seconds each (tests and headless runs).
    static void RunFrames(int count, double dt = 1.0 / 60.0);

    static void RequestQuit();
    static bool QuitRequested();
    // Application focus/pause as the platform reports them.
    static void SetApplicationPaused(bool paused);
    static bool ApplicationPaused();
    static void NotifySceneUnloaded();

    // A fresh process state: no objects, time at zero, no timers, random seeded with 0,
    // no scene, caches emptied, every system reset, every registered reset hook run.
    static void Reset();
};

}  // namespace engine
