/*
 * Turns a press and drag on a track, or the arrow keys, into a limited value and moves a handle to
 * match. A press starts the drag and takes the focus; while the drag lasts, each frame step maps
 * the pointer through the main camera to a local x on the track and that to a value. Changes go
 * through Clamp before they are stored, and Start passes the initial value through it too.
 */
#include "game/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

namespace Kestrum::UI {

// Min and Max may come in either order, so they are sorted first: std::clamp needs the lower bound
// first. NaN and both infinities become the lower bound.
float Slider::Clamp(float v) const {
    float lo = std::min(Min, Max), hi = std::max(Min, Max);
    if (!std::isfinite(v)) v = lo;
    v = std::clamp(v, lo, hi);
    return WholeNumbers ? std::round(v) : v;
}

void Slider::SetValueWithoutNotify(float value) {
    _value = Clamp(value);
    PlaceHandle();
}

void Slider::SetValue(float value) {
    float v = Clamp(value);
    // Compared after clamping, so pushing on against an end of the track raises no event.
    if (v == _value) return;
    _value = v;
    PlaceHandle();
    OnValueChanged.Invoke(_value);
}

// With Min 0, Max 10 and a half width of 2, local x 1 gives t = 3 / 4 and the value 7.5, or 8 with
// WholeNumbers. A track without width would divide by zero, so it gives Min.
float Slider::ValueAt(float localX) const {
    if (TrackHalfWidth <= 0) return Min;
    float t = std::clamp((localX + TrackHalfWidth) / (2 * TrackHalfWidth), 0.0f, 1.0f);
    return Clamp(Min + t * (Max - Min));
}

// The inverse of ValueAt. Equal limits leave the handle where it is, since t would divide by zero.
void Slider::PlaceHandle() {
    auto* h = _handle.Get();
    if (!h || Max == Min) return;
    float t = (_value - Min) / (Max - Min);
    engine::Vector3 p = h->localPosition();
    p.x = -TrackHalfWidth + t * 2 * TrackHalfWidth;
    h->SetLocalPosition(p);
}

void Slider::Start() {
    SetValueWithoutNotify(_value);
}

void Slider::DragTo(const engine::Vector3& world) {
    SetValue(ValueAt(transform()->InverseTransformPoint(world).x));
}

void Slider::OnPointerDown(const engine::PointerEvent& e) {
    _dragging = true;
    _pointer = e.pointerId;
    _focused = true;
    // Lets Update tell this press from one that landed elsewhere.
    _pressedFrame = engine::Time::frameCount;
    DragTo(e.worldPosition);
}

void Slider::OnPointerUp(const engine::PointerEvent&) {
    _dragging = false;
}

void Slider::Update() {
    using engine::Input;
    using engine::KeyCode;
    if (_dragging) {
        // Follow the pointer that pressed the track until it lets go, even off the track.
        engine::Camera* cam = engine::Camera::main();
        bool held = false;
        engine::Vector2 screen;
        // A negative pointer id stands for the mouse; other ids are matched against the touches.
        if (_pointer < 0) {
            held = Input::GetMouseButton(0);
            screen = {Input::mousePosition().x, Input::mousePosition().y};
        } else {
            for (int i = 0; i < Input::touchCount(); ++i) {
                auto t = Input::GetTouch(i);
                if (t.fingerId == _pointer && t.phase != engine::TouchPhase::Ended &&
                    t.phase != engine::TouchPhase::Canceled) {
                    held = true;
                    screen = t.position;
                }
            }
        }
        // Ends the drag even when no OnPointerUp reaches this object.
        if (!held)
            _dragging = false;
        else if (cam)
            DragTo(cam->ScreenToWorldPoint({screen.x, screen.y, 0}));
    }
    if (!_focused) return;
    bool pressed = Input::GetMouseButtonDown(0) ||
                   (Input::touchCount() > 0 && Input::GetTouch(0).phase == engine::TouchPhase::Began);
    if (pressed && _pressedFrame != engine::Time::frameCount) _focused = false;
    // With WholeNumbers a step of 0.1 would round back to the old value (3.1 to 3), so a key moves
    // by at least 1.
    float step = WholeNumbers ? std::max(1.0f, std::round(Step)) : Step;
    if (Input::GetKeyDown(KeyCode::LeftArrow)) SetValue(_value - step);
    if (Input::GetKeyDown(KeyCode::RightArrow)) SetValue(_value + step);
}

HT_COMPONENT(Slider) {
    t.Field("Min", &Slider::Min)
        .Field("Max", &Slider::Max)
        .Field("Step", &Slider::Step)
        .Field("WholeNumbers", &Slider::WholeNumbers)
        .Field("_value", &Slider::_value)
        .Field("TrackHalfWidth", &Slider::TrackHalfWidth)
        .Field("_handle", &Slider::_handle);
}

}  // namespace Kestrum::UI
