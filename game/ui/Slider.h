#pragma once

#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflect.h"

namespace engine {
class Transform;
}

namespace Kestrum::UI {

// A horizontal slider: press or touch its track (a 3D volume on this object) and drag to set
// the value; while it holds the focus (after a press) Left/Right move it by Step. The handle
// sits along the track between -TrackHalfWidth and +TrackHalfWidth in local x.
class Slider : public engine::Component {
    HT_REFLECT(Slider);

public:
    float Min = 0;
    float Max = 1;
    float Step = 0.1f;
    bool WholeNumbers = false;
    engine::Callback<float> OnValueChanged;

    float Value() const { return _value; }
    // Clamped to [Min, Max] (and rounded with WholeNumbers); raises OnValueChanged on a change.
    void SetValue(float value);
    // Sets the value without raising the event.
    void SetValueWithoutNotify(float value);
    // The value at local x along the track.
    float ValueAt(float localX) const;
    bool Focused() const { return _focused; }

    void Start() override;
    void Update() override;
    void OnPointerDown(const engine::PointerEvent& e) override;
    void OnPointerUp(const engine::PointerEvent& e) override;

private:
    float Clamp(float v) const;
    void PlaceHandle();
    void DragTo(const engine::Vector3& world);

    float _value = 0;
    float TrackHalfWidth = 1;
    engine::Ref<engine::Transform> _handle;
    bool _dragging = false;
    int _pointer = -1;
    bool _focused = false;
    int _pressedFrame = -1;
};

}  // namespace Kestrum::UI
