#pragma once
#include <limits>

// The world speed of the level scene, read by everything that moves with the island.
class EnvironmentSettings {
public:
    // World units per second: 0 while the world stands still, 1 in normal play, the boost factor while
    // boosting.
    static inline float Speed = 0.0f;
    // How far the world moves in the current physics step (Speed x step length).
    static inline float Distance = 0.0f;
    // Where things that drift with the world have left it for good (the scroller's end of the
    // world); free movers such as animals are removed there. Infinite until a scroller sets it.
    static inline float EndOfTheWorldX = std::numeric_limits<float>::infinity();

    static void ResetStatics() {
        Speed = 0.0f;
        Distance = 0.0f;
        EndOfTheWorldX = std::numeric_limits<float>::infinity();
    }
};
