#pragma once
#include "engine/physics2d/Collider2D.h"

namespace engine {

// The radius scales with the larger of the transform's x and y lossy scale.
class CircleCollider2D final : public Collider2D {
public:
    float radius = 0.5f;
    ShapeKind shapeKind() const override { return ShapeKind::CIRCLE; }
};

}  // namespace engine
