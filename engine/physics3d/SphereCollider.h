#pragma once
#include "engine/physics3d/Collider.h"

namespace engine {

// The radius scales with the largest of the transform's lossy scale components.
class SphereCollider final : public Collider {
public:
    float radius = 0.5f;
    ShapeKind shapeKind() const override { return ShapeKind::SPHERE; }
};

}  // namespace engine
