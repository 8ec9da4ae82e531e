/*
 * Turns mouse clicks or the first touch into signals for the buttons in a 3D scene. A press or
 * release is cast as a ray from the camera, and the button on the collider it hits gets Down or
 * Up. _lastDown remembers the pressed button, so it can be told to Leave when the release lands
 * elsewhere, and _fingerID names the tracked finger, with -1 for none.
 */
#include "game/ui/TouchInput.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/input/Input.h"
#include "engine/physics3d/Collider.h"
#include "engine/physics3d/Physics.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"

namespace Kestrum::UI {

void TouchInput::SetCamera(engine::Camera* camera) {
    _camera = camera;
}

void TouchInput::Update() {
    // Decided once, on the first step; a platform that is already set is kept.
    if (_platform == PLATFORM::NONE)
        _platform = engine::Application::isMobilePlatform() ? PLATFORM::MOBILE : PLATFORM::PC;
    if (_platform == PLATFORM::PC)
        UpdatePc();
    else
        UpdateMobile();
}

void TouchInput::UpdatePc() {
    engine::Vector3 m = engine::Input::mousePosition();
    if (engine::Input::GetMouseButtonDown(0))
        PressRay({m.x, m.y});
    else if (engine::Input::GetMouseButtonUp(0))
        ReleaseRay({m.x, m.y});
}

void TouchInput::UpdateMobile() {
    const int count = engine::Input::touchCount();
    if (count == 0) {
        if (_fingerID != -1) {
            LeaveStep();
            // With every finger gone none can be tracked any more; a finger that pressed nothing
            // would otherwise stay tracked and keep every later touch from reaching a button.
            _fingerID = -1;
        }
        return;
    }
    // Only the first touch in the list is followed.
    const engine::TouchPoint t = engine::Input::GetTouch(0);
    const bool finished = t.phase == engine::TouchPhase::Ended || t.phase == engine::TouchPhase::Canceled;
    if (_fingerID == -1) {
        _fingerID = t.fingerId;
        if (!finished)
            PressRay(t.position);
        else
            ReleaseRay(t.position);
    } else if (t.fingerId == _fingerID) {
        if (!finished) return;  // a moving finger is not followed
        if (count == 1) {
            // Reset here because ReleaseRay frees the finger only when it goes through LeaveStep.
            _fingerID = -1;
            ReleaseRay(t.position);
        } else {
            // While other fingers are still down, lifting this one counts as leaving the button
            // and not as a release.
            LeaveStep();
        }
    } else {
        LeaveStep();
    }
}

// The return value tells only whether there is a camera. A hit with a null button means the ray
// met a collider without a Touch. The camera's culling mask limits the ray to the layers it draws.
bool TouchInput::Cast(const engine::Vector2& screen, bool& hit, Touch*& button) const {
    hit = false;
    button = nullptr;
    engine::Camera* cam = _camera.Get();
    if (!cam) return false;
    engine::Ray ray = cam->ScreenPointToRay(engine::Vector3{screen.x, screen.y, 0.0f});
    engine::RaycastHit h{};
    if (engine::Physics::Raycast(ray, h, INFINITY, cam->cullingMask) && h.collider) {
        hit = true;
        button = h.collider->gameObject()->GetComponent<Touch>();
    }
    return true;
}

void TouchInput::PressRay(const engine::Vector2& screen) {
    bool hit = false;
    Touch* b = nullptr;
    if (!Cast(screen, hit, b)) return;  // no camera: nothing can be pressed
    // Stored even when null, so a press beside the buttons forgets the earlier one.
    _lastDown = b;
    if (b) b->Down();
}

void TouchInput::ReleaseRay(const engine::Vector2& screen) {
    bool hit = false;
    Touch* b = nullptr;
    if (!Cast(screen, hit, b)) return;
    if (hit) {
        // Pressing A and releasing over B sends Up to B and then Leave to A.
        if (b) b->Up();
        if (b != _lastDown.Get() && _lastDown) LeaveStep();
    } else if (_lastDown) {
        LeaveStep();
    }
}

// Also frees the finger, so the next step can take up whichever touch is then first in the list.
void TouchInput::LeaveStep() {
    Touch* last = _lastDown.Get();
    if (!last) return;  // a tracked finger stays tracked
    last->Leave();
    _lastDown = nullptr;
    _fingerID = -1;
}

HT_ENUM(TouchInput::PLATFORM, {"NONE", TouchInput::PLATFORM::NONE}, {"MOBILE", TouchInput::PLATFORM::MOBILE},
        {"PC", TouchInput::PLATFORM::PC});

HT_COMPONENT(TouchInput) {
    t.Field("_camera", &TouchInput::_camera).Field("_platform", &TouchInput::_platform);
}

}  // namespace Kestrum::UI
