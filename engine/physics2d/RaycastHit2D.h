/*
 * Result of a 2D cast; it tests false while collider is null, as in a default-constructed hit.
 */
#pragma once
#include "engine/core/Math.h"

namespace engine {

class Collider2D;
class Rigidbody2D;

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vector2 point;
    Vector2 normal;
    float distance = 0;
    float fraction = 0;  // of the cast's length
    Rigidbody2D* rigidbody = nullptr;
    explicit operator bool() const { return collider != nullptr; }
};

}  // namespace engine
