#pragma once
// The world speed of the level scene, read by everything that moves with the island.
class EnvironmentSettings {
public:
    // World units per second: 0 while the world stands still, 1 in normal play, the boost factor while
    // boosting.
    static inline float Speed = 0.0f;
    // How far the world moves in the current physics step (Speed x step length).
    static inline float Distance = 0.0f;

    static void ResetStatics() {
        Speed = 0.0f;
        Distance = 0.0f;
    }
};
