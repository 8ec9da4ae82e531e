#pragma once
#include "engine/core/Math.h"

namespace engine {

class Collider;

struct RaycastHit {
    Collider* collider = nullptr;
    Vector3 point;
    float distance = 0;
    Vector3 normal;  // of the surface the ray entered through
};

}  // namespace engine
