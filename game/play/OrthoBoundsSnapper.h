#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Reflect.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

// Keeps a left and a right marker on the screen edges.
class OrthoBoundsSnapper : public engine::Component {
    HT_REFLECT(OrthoBoundsSnapper);

public:
    void Update() override;

private:
    engine::Ref<engine::Camera> _camera;
    engine::Ref<engine::Transform> _left;
    engine::Ref<engine::Transform> _right;
    float _lastAspectRatio = 0.0f;
    engine::Vector3 _leftPos{0.0f, 0.5f, 0.0f};
    engine::Vector3 _rightPos{1.0f, 0.5f, 0.0f};
};
