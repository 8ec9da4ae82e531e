#pragma once
// A small jitter source for a herd zombie: now and then a short excursion in one of four
// directions and back. Offset is this physics step's displacement; the herd instinct adds it.
// While idle Offset keeps its last value (the zombie leans off its place until the next leg).
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Reflect.h"

class WanderAroundPoint : public engine::Component {
    HT_REFLECT(WanderAroundPoint);

public:
    enum class STATE { IDLE = 0, MOVING_AWAY = 1, MOVING_BACK = 2 };
    enum class DIRECTION { LEFT = 0, RIGHT = 1, UP = 2, DOWN = 3 };

    engine::Vector3 Offset;

    STATE State() const { return _state; }
    DIRECTION Direction() const { return _direction; }
    float TravelDistance() const { return _travelDistance; }

    void Awake() override;
    void FixedUpdate() override;

private:
    void PickDirection();
    // One step of the leg, forward (+1) or back (-1); true when the leg is complete.
    bool Travel(float sign);

    STATE _state = STATE::IDLE;
    DIRECTION _direction = DIRECTION::LEFT;
    float _distanceTraveled = 0.0f;
    float _travelDistance = 0.0f;
    float _minDistance = 0.01f;
    float _maxDistance = 0.05f;
    float _speed = 0.5f;
    float _timeToPickDirection = 0.0f;
};
