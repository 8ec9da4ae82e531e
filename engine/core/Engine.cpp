/*
 * Drives the game one frame at a time: it turns wall time into capped, scaled time, publishes it
 * in Time, and then calls World, Timers and the systems phase by phase. The fixed-step accumulator
 * carries unused scaled time from one frame to the next. Quit and pause are flags shared with the
 * platform side, and a full reset returns all of this to its starting values.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Timers.h"
#include "engine/core/World.h"

namespace engine {

namespace {
struct State {
    std::vector<void (*)()> resetHooks;
    double fixedAccumulator = 0;
    bool quit = false;
    bool paused = false;
};
State& S() {
    // Created on first call, so reset hooks can register from static initialisers in whatever
    // order those run. It is never deleted and so stays usable during static destruction.
    static State* s = new State;
    return *s;
}
}  // namespace

std::vector<std::string> Engine::SystemNames() {
    std::vector<std::string> names;
    for (EngineSystem* sys : FrameOrder()) names.emplace_back(sys->Name());
    return names;
}

void Engine::Frame(double realDelta) {
    auto& s = S();
    const auto systems = FrameOrder();
    if (!std::isfinite(realDelta) || realDelta < 0) realDelta = 0;  // a broken clock must not stall time
    // With a maximum of 0.1, a 0.5 s frame at scale 0.5 gives 0.05, and a 0.08 s frame at scale 3
    // gives 0.1 instead of 0.24. Unscaled time below is not capped.
    const double maxDelta = Time::maximumDeltaTime;
    // The cap holds for the scaled delta too: a fast time scale cannot jump further per frame.
    double scaled = std::min(std::min(realDelta, maxDelta) * std::max(0.0f, Time::timeScale), maxDelta);

    ++Time::frameCount;
    Time::unscaledDeltaTime = static_cast<float>(realDelta);
    Time::unscaledTimeAsDouble += realDelta;
    Time::unscaledTime = static_cast<float>(Time::unscaledTimeAsDouble);
    Time::realtimeSinceStartup = Time::unscaledTime;

    {
        // Game code runs from here to the end-of-frame timers: nothing is freed meanwhile.
        World::CallbackScope callbacks;
        for (EngineSystem* sys : systems) sys->BeginFrame();
        World::RunStarts();

        // Fixed steps catch up with scaled time; time scale 0 runs none.
        const double fixedDt = Time::fixedDeltaTime;
        double frameStart = Time::timeAsDouble;
        s.fixedAccumulator += scaled;
        // With a step of 0.02 and 0.05 accumulated, two steps run and 0.01 waits for the next
        // frame. The small tolerance keeps rounding from delaying a step that is due; a step of
        // zero or less would never end the loop, so it runs none.
        while (fixedDt > 0 && s.fixedAccumulator + 1e-7 >= fixedDt) {
            s.fixedAccumulator -= fixedDt;
            Time::inFixedTimeStep = true;
            Time::deltaTime = static_cast<float>(fixedDt);
            Time::fixedTimeAsDouble += fixedDt;
            Time::fixedTime = static_cast<float>(Time::fixedTimeAsDouble);
            // Leftover time can make the steps outrun the frame: 0.015 left plus 0.01 new runs a
            // 0.02 step, and the clock stops at 0.01.
            Time::timeAsDouble = std::min(frameStart + scaled, Time::timeAsDouble + fixedDt);
            Time::time = static_cast<float>(Time::timeAsDouble);
            Time::timeSinceLevelLoad = static_cast<float>(Time::timeAsDouble - Time::levelLoadTimeAsDouble);
            World::RunFixedUpdate();
            for (EngineSystem* sys : systems) sys->FixedStep();
            Time::inFixedTimeStep = false;
            // Lets objects made during this step start before the next step or Update.
            World::RunStarts();
        }
        // The tolerance can leave a tiny negative remainder.
        if (s.fixedAccumulator < 0) s.fixedAccumulator = 0;

        Time::timeAsDouble = frameStart + scaled;
        Time::time = static_cast<float>(Time::timeAsDouble);
        Time::deltaTime = static_cast<float>(scaled);
        Time::timeSinceLevelLoad = static_cast<float>(Time::timeAsDouble - Time::levelLoadTimeAsDouble);

        World::RunStarts();
        World::RunUpdate();
        for (EngineSystem* sys : systems) sys->Animate();
        World::RunLateUpdate();
        Timers::RunFrameTimers();
        for (EngineSystem* sys : systems) sys->Render();
        Timers::RunEndOfFrame();
    }
    World::ProcessDestroyQueue();
    for (EngineSystem* sys : systems) sys->SceneChange();
    {
        World::CallbackScope callbacks;
        for (EngineSystem* sys : systems) sys->EndFrame();
    }
}

void Engine::RunFrames(int count, double dt) {
    // A quit requested during a frame lets that frame finish.
    for (int i = 0; i < count && !S().quit; ++i) Frame(dt);
}

void Engine::RequestQuit() {
    S().quit = true;
}
bool Engine::QuitRequested() {
    return S().quit;
}

void Engine::SetApplicationPaused(bool paused) {
    if (S().paused == paused) return;
    S().paused = paused;
    World::BroadcastApplicationPause(paused);
}
bool Engine::ApplicationPaused() {
    return S().paused;
}

void Engine::NotifySceneUnloaded() {
    for (EngineSystem* sys : FrameOrder()) sys->SceneUnloaded();
}

void Engine::Reset() {
    auto& s = S();
    World::Reset();
    Timers::Reset();
    // Drains the queue before the clock, random state and systems are reset.
    World::ProcessDestroyQueue();
    Time::Reset();
    Random::InitState(0);
    s.fixedAccumulator = 0;
    s.quit = false;
    s.paused = false;
    for (EngineSystem* sys : FrameOrder()) sys->Reset();
    for (auto hook : s.resetHooks) hook();
}

ResetHook::ResetHook(void (*hook)()) {
    S().resetHooks.push_back(hook);
}

}  // namespace engine
