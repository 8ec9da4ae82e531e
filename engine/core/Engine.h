#pragma once
// The frame loop. One Frame() runs: input -> fixed steps (FixedUpdate, physics, contact
// messages) on scaled time -> Update -> animators -> LateUpdate -> timers -> render ->
// end-of-frame timers -> deferred destruction and scene change.
//
// Platform pieces (input, physics, animation, rendering, audio) plug in as systems.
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
    virtual void EndFrame() {}       // after destruction and scene change
    virtual void SceneUnloaded() {}  // the old scene's objects are gone
    virtual void Reset() {}          // back to a fresh process state (tests)
};

class Engine;

// Registers a reset hook from a static initialiser: `static engine::ResetHook h(&MyStatics::Reset);`
struct ResetHook {
    explicit ResetHook(void (*hook)());
};

class Engine {
public:
    // Systems are not owned; they live as long as the process.
    static void RegisterSystem(EngineSystem* system);
    template <class T>
    static T* FindSystem() {
        for (EngineSystem* s : Systems())
            if (auto* t = dynamic_cast<T*>(s)) return t;
        return nullptr;
    }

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
    // Game-wide static state registers how to return to its process-start values.
    static void AddResetHook(void (*hook)());

private:
    static const std::vector<EngineSystem*>& Systems();
};

}  // namespace engine
