/*
 * Works out, once per physics step, how far a zombie moves towards its place in the herd.
 * SetTarget stores whom to follow; FixedUpdate aims at that transform plus the offset, goes part
 * of the way, limits the step and leaves the result in Offset and _newPos without moving the
 * transform itself.
 */
#include "game/herd/HerdInstinct.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/level/animals/WanderAroundPoint.h"

void HerdInstinct::SetTarget(engine::Transform* target, float xOffset, float yOffset) {
    _target = target;
    _offset = {xOffset, yOffset, 0};
}

void HerdInstinct::FixedUpdate() {
    if (!_wanderLookedUp) {
        _wander = GetComponent<WanderAroundPoint>();
        _wanderLookedUp = true;
    }
    if (auto* w = _wander.Get()) _wanderOffset = {w->Offset.x, w->Offset.y, 0};
    const engine::Vector3 own = transform()->position();
    const float t = _speed * engine::Time::fixedDeltaTime;
    engine::Vector3 goal;
    if (auto* target = _target.Get()) {
        goal = target->position() + _offset;
        Offset = {_wanderOffset.x, _wanderOffset.y};
    } else {
        goal = {_offset.x, own.y, own.z};
        Offset = {0, 0};
    }
    _newPos = own + (goal - own) * t;
    engine::Vector3 d = _newPos - own;
    // Positive x is backward and has its own limit; y uses the forward limit both ways.
    if (d.x >= 0 && d.x > _maxStepBackward) _newPos.x = own.x + _maxStepBackward;
    if (d.x < 0 && -d.x > _maxStepForward) _newPos.x = own.x - _maxStepForward;
    if (std::fabs(d.y) > _maxStepForward) _newPos.y = own.y + (d.y > 0 ? _maxStepForward : -_maxStepForward);
    // The wander part is already in Offset, so the step limits above do not apply to it.
    Offset += engine::Vector2{_newPos.x - own.x, _newPos.y - own.y};
}

HT_COMPONENT(HerdInstinct) {
    t.Field("_speed", &HerdInstinct::_speed)
        .Field("_maxStepForward", &HerdInstinct::_maxStepForward)
        .Field("_maxStepBackward", &HerdInstinct::_maxStepBackward);
}
