#pragma once
#include "engine/physics3d/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
public:
    Vector3 size{1, 1, 1};  // local units, scaled by the transform
    ShapeKind shapeKind() const override { return ShapeKind::BOX; }
};

}  // namespace engine
