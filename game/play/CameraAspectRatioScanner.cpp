/*
 * Keeps four border transforms turned to the edges of a perspective camera's view. Start records
 * their rotations, and Update replaces one axis of each when the camera's aspect or field of view
 * changes.
 */
#include "game/play/CameraAspectRatioScanner.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

// The recorded angles supply the axes that Update leaves alone.
void CameraAspectRatioScanner::Start() {
    if (auto* t = _cameraBorderLeft.Get()) _LeftBorderRotation = t->eulerAngles();
    if (auto* t = _cameraBorderRight.Get()) _RightBorderRotation = t->eulerAngles();
    if (auto* t = _cameraBorderTop.Get()) _TopBorderRotation = t->eulerAngles();
    if (auto* t = _cameraBorderBottom.Get()) _BottomBorderRotation = t->eulerAngles();
}

void CameraAspectRatioScanner::Update() {
    engine::Camera* cam = _camera.Get();
    if (!cam) return;
    const float aspect = cam->aspect();
    const float fov = cam->fieldOfView;
    // Exact comparison works because these are plain copies of the camera's values. Both start at
    // 0, so a camera with real values triggers the first calculation.
    if (aspect == AspectRatio && fov == FieldOfView) return;
    AspectRatio = aspect;
    FieldOfView = fov;
    // fieldOfView is the vertical angle, so the horizontal half angle follows from the aspect. For
    // 60 degrees at 16:9, atan(1.778 * 0.577) is about 45.7 degrees.
    Angle = std::atan(aspect * std::tan(fov * 0.5f * engine::Mathf::Deg2Rad)) * engine::Mathf::Rad2Deg;
    _RightBorderRotation.y = Angle;
    _LeftBorderRotation.y = -Angle;
    _TopBorderRotation.x = -fov / 2;
    _BottomBorderRotation.x = fov / 2;
    if (auto* t = _cameraBorderLeft.Get()) t->SetLocalEulerAngles(_LeftBorderRotation);
    if (auto* t = _cameraBorderRight.Get()) t->SetLocalEulerAngles(_RightBorderRotation);
    if (auto* t = _cameraBorderTop.Get()) t->SetEulerAngles(_TopBorderRotation);
    if (auto* t = _cameraBorderBottom.Get()) t->SetEulerAngles(_BottomBorderRotation);
}

HT_COMPONENT(CameraAspectRatioScanner) {
    t.Field("_camera", &CameraAspectRatioScanner::_camera)
        .Field("_cameraBorderLeft", &CameraAspectRatioScanner::_cameraBorderLeft)
        .Field("_cameraBorderRight", &CameraAspectRatioScanner::_cameraBorderRight)
        .Field("_cameraBorderTop", &CameraAspectRatioScanner::_cameraBorderTop)
        .Field("_cameraBorderBottom", &CameraAspectRatioScanner::_cameraBorderBottom);
}
