/*
 * Go stores the path and Update walks it, moving first and advancing the fraction afterwards, so
 * the first step shows the start point.
 */
#include "game/play/ThrowObject.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/play/Coin.h"

void ThrowObject::Go(const engine::Vector3& start, const engine::Vector3& target) {
    _start = start;
    _target = target;
    _percentage = 0.0f;
    _go = true;
}

void ThrowObject::Update() {
    if (!_go) return;
    transform()->SetPosition(engine::Vector3::Lerp(_start, _target, _percentage));
    if (_percentage >= 1.0f) {
        // Cleared before listeners run, so they already see Flying() as false.
        _go = false;
        OnArrived.Invoke();
        engine::Destroy(gameObject());
        return;
    }
    // Game time: a paused level freezes the flight.
    _percentage += _speed * engine::Time::deltaTime;
}

HT_COMPONENT(ThrowObject) {
    t.Field("_speed", &ThrowObject::_speed);
}
// Coin takes over the reflected fields of ThrowObject, including _speed.
HT_COMPONENT(Coin) {
    t.Base<ThrowObject>();
}
