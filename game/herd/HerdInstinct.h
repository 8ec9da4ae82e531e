#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Reflect.h"

namespace engine {
class Transform;
}
class WanderAroundPoint;

// Follow-the-herd steering on every zombie: each physics step it works out a small capped
// displacement towards the zombie's formation place, which the zombie's cell applies.
class HerdInstinct : public engine::Component {
    HT_REFLECT(HerdInstinct);

public:
    // Displacement for the current physics step, read by the cell.
    engine::Vector2 Offset;

    // Follow `target` at (xOffset, yOffset); without a target (the root) only xOffset is aimed at.
    void SetTarget(engine::Transform* target, float xOffset, float yOffset);

    engine::Transform* Target() const { return _target.Get(); }
    engine::Vector3 TargetOffset() const { return _offset; }
    float MaxStepForward() const { return _maxStepForward; }
    float MaxStepBackward() const { return _maxStepBackward; }

    void FixedUpdate() override;

private:
    engine::Ref<engine::Transform> _target;
    engine::Ref<WanderAroundPoint> _wander;
    bool _wanderLookedUp = false;
    float _speed = 1.0f;
    engine::Vector3 _offset;
    engine::Vector3 _newPos;
    engine::Vector3 _wanderOffset;
    float _maxStepForward = 0.025f;
    float _maxStepBackward = 0.01f;
};
