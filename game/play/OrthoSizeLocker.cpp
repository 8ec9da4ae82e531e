/*
 * Start fits the camera's size once, and Update repeats it while Continuous is set.
 */
#include "game/play/OrthoSizeLocker.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/render/Camera.h"

namespace Kestrum::UI {

void OrthoSizeLocker::Start() {
    Lock();
}

void OrthoSizeLocker::Update() {
    if (Continuous) Lock();
}

void OrthoSizeLocker::Lock() {
    engine::Camera* cam = _camera.Get();
    if (!cam) return;
    const float a = cam->aspect();
    // Written as a negation so that NaN is refused too; the size is divided by this value.
    if (!(a > 0.0f) || !std::isfinite(a) || DesiredAspectHeight <= 0) return;
    // With the defaults on a 4:3 screen: 5 * (16/9) / (4/3) = 6.67. At aspect 2 it gives 4.44, so
    // a camera at 5 stays at 5 unless AllowSmallerSize is set.
    _newSize =
        DesiredSize * (static_cast<float>(DesiredAspectWidth) / static_cast<float>(DesiredAspectHeight)) / a;
    if (_newSize < cam->orthographicSize)
        cam->orthographicSize = AllowSmallerSize ? _newSize : DesiredSize;
    else
        cam->orthographicSize = _newSize;
}

HT_COMPONENT(OrthoSizeLocker) {
    t.Field("_camera", &OrthoSizeLocker::_camera)
        .Field("DesiredAspectWidth", &OrthoSizeLocker::DesiredAspectWidth)
        .Field("DesiredAspectHeight", &OrthoSizeLocker::DesiredAspectHeight)
        .Field("DesiredSize", &OrthoSizeLocker::DesiredSize)
        .Field("Continuous", &OrthoSizeLocker::Continuous)
        .Field("AllowSmallerSize", &OrthoSizeLocker::AllowSmallerSize);
}

}  // namespace Kestrum::UI
