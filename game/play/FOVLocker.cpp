/*
 * Fits a design aspect ratio into the camera's actual one by adjusting the vertical field of view,
 * once at Start or on each Update when Continuous is set.
 */
#include "game/play/FOVLocker.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Registry.h"
#include "engine/render/Camera.h"

namespace Kestrum::UI {

void FOVLocker::Start() {
    Lock();
}

void FOVLocker::Update() {
    if (Continuous) Lock();
}

void FOVLocker::Lock() {
    engine::Camera* cam = _camera.Get();
    if (!cam) return;
    const float a = cam->aspect();
    // A minimised window has no shape to fit.
    if (!(a > 0.0f) || !std::isfinite(a) || DesiredAspectHeight <= 0) return;
    // Design aspect divided by actual aspect. A 16:9 design in a 4:3 window gives 1.333, and a
    // desired 60 degrees then becomes about 75, which keeps the full design width in view.
    const float design =
        static_cast<float>(DesiredAspectWidth) / (a * static_cast<float>(DesiredAspectHeight));
    _newFOV = 2.0f * std::atan(design * std::tan(DesiredFOV * 0.5f * engine::Mathf::Deg2Rad)) *
              engine::Mathf::Rad2Deg;
    if (_newFOV < cam->fieldOfView)
        cam->fieldOfView = AllowSmallerFOV ? _newFOV : DesiredFOV;
    else
        cam->fieldOfView = _newFOV;
}

HT_COMPONENT(FOVLocker) {
    t.Field("_camera", &FOVLocker::_camera)
        .Field("DesiredAspectWidth", &FOVLocker::DesiredAspectWidth)
        .Field("DesiredAspectHeight", &FOVLocker::DesiredAspectHeight)
        .Field("DesiredFOV", &FOVLocker::DesiredFOV)
        .Field("AllowSmallerFOV", &FOVLocker::AllowSmallerFOV)
        .Field("Continuous", &FOVLocker::Continuous);
}

}  // namespace Kestrum::UI
