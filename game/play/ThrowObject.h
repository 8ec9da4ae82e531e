#pragma once
// A picture flying from where something was earned to its counter on the display: moves along a
// straight line at _speed of the path per second of game time (so it stops while paused),
// reaches the target exactly, then raises OnArrived once and destroys itself.
#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Reflect.h"

class ThrowObject : public engine::Component {
    HT_REFLECT(ThrowObject);

public:
    // Raised once, the frame after the object reached the target.
    engine::Callback<> OnArrived;

    // Sets the path and starts moving.
    void Go(const engine::Vector3& start, const engine::Vector3& target);

    bool Flying() const { return _go; }
    float Percentage() const { return _percentage; }

    void Update() override;

private:
    engine::Vector3 _target;
    engine::Vector3 _start;
    float _speed = 2.0f;  // fraction of the path per second
    float _percentage = 0.0f;
    bool _go = false;
};
