#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Reflect.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

// Turns four border objects so that they line up with the edges of a perspective camera's view.
class CameraAspectRatioScanner : public engine::Component {
    HT_REFLECT(CameraAspectRatioScanner);

public:
    float AspectRatio = 0.0f;
    float FieldOfView = 0.0f;
    float Angle = 0.0f;  // half the horizontal view angle, degrees

    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::Camera> _camera;
    engine::Ref<engine::Transform> _cameraBorderLeft;
    engine::Ref<engine::Transform> _cameraBorderRight;
    engine::Ref<engine::Transform> _cameraBorderTop;
    engine::Ref<engine::Transform> _cameraBorderBottom;
    engine::Vector3 _LeftBorderRotation;
    engine::Vector3 _RightBorderRotation;
    engine::Vector3 _TopBorderRotation;
    engine::Vector3 _BottomBorderRotation;
};
