#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Reflect.h"

namespace engine {
class Camera;
class Transform;
}  // namespace engine

// Moves the level camera rig up and down behind the herd's lead, within borders and with a dead
// zone, on physics steps. The rig never moves sideways.
class KeepTargetInView : public engine::Component {
    HT_REFLECT(KeepTargetInView);

public:
    enum class STATE { LIMBO = 0, IDLE = 1, TRACKING_UP = 2, TRACKING_DOWN = 3 };

    void SetTarget(engine::Transform* target);
    // The rig's height range from the _top and _bottom markers and the camera's view.
    void RecalculateVerticalBorders();

    STATE State() const { return _state; }
    float MaxY() const { return _maxY; }
    float MinY() const { return _minY; }

    void FixedUpdate() override;

private:
    float AimedHeight();
    void Move(float d, bool up);

    engine::Ref<engine::Camera> _camera;
    engine::Ref<engine::Transform> _target;
    engine::Vector3 _targetPos;
    engine::Vector3 _noTargetTargetPos;
    engine::Ref<engine::Transform> _top;
    engine::Ref<engine::Transform> _bottom;
    float _maxY = 4.0f;
    float _minY = -1.0f;
    float _lag = 0.0f;
    float _speed = 1.0f;
    float _offsetX = 0.0f;
    STATE _state = STATE::LIMBO;
};
