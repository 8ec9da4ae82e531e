#pragma once
#include "engine/core/Math.h"

namespace engine {

// A half-line for picking: cameras make them, 3D trigger volumes answer them.
struct Ray {
    Vector3 origin;
    Vector3 direction{0, 0, 1};  // normalised
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
