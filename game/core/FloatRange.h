#pragma once

namespace Kestrum::Core::Random {

// A pair of floats to draw a uniform value from; Min need not be the smaller one.
struct FloatRange {
    float Min = 0.0f;
    float Max = 0.0f;

    // Min when both are equal (no random number used), else uniform between the two, both ends possible.
    float GetRandomValue() const;
};

}  // namespace Kestrum::Core::Random
