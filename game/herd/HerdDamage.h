#pragma once
// How hard the herd hits obstacles, from its size: (herdSize - 1) x 0.1 + 1. The player sets it
// whenever the herd's size changes and the level controller from 1 at set-up; the obstacles
// read it. Kept with the herd so the herd needs nothing from the obstacles.
struct HerdDamage {
    static inline float Multiplier = 1.0f;
    static void SetFromHerdSize(int herdSize) { Multiplier = static_cast<float>(herdSize - 1) * 0.1f + 1.0f; }
    static void ResetStatics() { Multiplier = 1.0f; }
};
