#pragma once
// The process-wide seedable generator (xorshift128). Float ranges include both ends, integer
// ranges exclude the upper bound, `value` is in [0, 1] with both ends possible.
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class Random {
public:
    struct State {
        uint32_t s0, s1, s2, s3;
        bool operator==(const State& o) const { return s0 == o.s0 && s1 == o.s1 && s2 == o.s2 && s3 == o.s3; }
    };
    static void InitState(int seed);
    static float value();
    static float Range(float minInclusive, float maxInclusive);
    static int Range(int minInclusive, int maxExclusive);
    static Vector2 insideUnitCircle();
    static State state();
    static void SetState(const State& s);
    static uint32_t NextUInt();
};

}  // namespace engine
