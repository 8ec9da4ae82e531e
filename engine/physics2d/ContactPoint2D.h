#pragma once
#include "engine/core/Math.h"

namespace engine {

class Collider2D;

struct ContactPoint2D {
    Vector2 point;                        // world space
    Vector2 normal;                       // points from the other collider towards this one
    float separation = 0;                 // negative while the shapes overlap
    Collider2D* collider = nullptr;       // the other collider
    Collider2D* otherCollider = nullptr;  // this object's collider
};

}  // namespace engine
