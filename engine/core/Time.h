#pragma once
// Frame clock. Scaled values stop at timeScale 0; unscaled ones always run. During a fixed
// step deltaTime reads fixedDeltaTime. The engine loop writes these; game code reads them
// (and sets timeScale).
namespace engine {

struct Time {
    static inline float time = 0;                // scaled seconds since start
    static inline float timeSinceLevelLoad = 0;  // scaled seconds since the last scene load
    static inline float deltaTime = 0;           // scaled, capped at maximumDeltaTime
    static inline float unscaledTime = 0;
    static inline float unscaledDeltaTime = 0;
    static inline float fixedTime = 0;
    static inline float fixedDeltaTime = 0.02f;
    static inline float maximumDeltaTime = 1.0f / 3.0f;
    static inline float timeScale = 1.0f;
    static inline float realtimeSinceStartup = 0;
    static inline int frameCount = 0;
    static inline bool inFixedTimeStep = false;
    // Full-precision clocks behind the float views.
    static inline double timeAsDouble = 0, unscaledTimeAsDouble = 0, levelLoadTimeAsDouble = 0;
    static inline double fixedTimeAsDouble = 0;

    static void Reset() {
        time = timeSinceLevelLoad = deltaTime = unscaledTime = unscaledDeltaTime = fixedTime = 0;
        realtimeSinceStartup = 0;
        fixedDeltaTime = 0.02f;
        maximumDeltaTime = 1.0f / 3.0f;
        timeScale = 1.0f;
        frameCount = 0;
        inFixedTimeStep = false;
        timeAsDouble = unscaledTimeAsDouble = levelLoadTimeAsDouble = fixedTimeAsDouble = 0;
    }
};

}  // namespace engine
