#pragma once
#include "engine/physics2d/Collider2D.h"

namespace engine {

class BoxCollider2D final : public Collider2D {
public:
    Vector2 size{1, 1};  // local units, scaled by the transform
    ShapeKind shapeKind() const override { return ShapeKind::BOX; }
};

}  // namespace engine
