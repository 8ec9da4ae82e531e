/*
 * Produces a small displacement per physics step, from a cycle of waiting, going out and coming
 * back. PickDirection sets the direction and length of a trip, and Travel uses them for both legs,
 * with the sign reversed on the way back. Other code reads Offset and does the moving; this
 * component never touches a transform.
 */
#include "game/level/animals/WanderAroundPoint.h"

#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"

using namespace engine;

HT_ENUM(WanderAroundPoint::STATE, {"IDLE", WanderAroundPoint::STATE::IDLE},
        {"MOVING_AWAY", WanderAroundPoint::STATE::MOVING_AWAY},
        {"MOVING_BACK", WanderAroundPoint::STATE::MOVING_BACK});
HT_ENUM(WanderAroundPoint::DIRECTION, {"LEFT", WanderAroundPoint::DIRECTION::LEFT},
        {"RIGHT", WanderAroundPoint::DIRECTION::RIGHT}, {"UP", WanderAroundPoint::DIRECTION::UP},
        {"DOWN", WanderAroundPoint::DIRECTION::DOWN});

HT_COMPONENT(WanderAroundPoint) {
    t.Field("_minDistance", &WanderAroundPoint::_minDistance)
        .Field("_maxDistance", &WanderAroundPoint::_maxDistance)
        .Field("_speed", &WanderAroundPoint::_speed);
}

void WanderAroundPoint::Awake() {
    // A random first wait keeps zombies created together from jittering in step.
    _timeToPickDirection = Time::timeSinceLevelLoad + Random::Range(0.0f, 2.0f);
}

void WanderAroundPoint::PickDirection() {
    // The upper bound is exclusive, so the draw is 0 to 3 and matches the DIRECTION values, which
    // must stay consecutive from 0.
    _direction = static_cast<DIRECTION>(Random::Range(0, 4));
    _travelDistance = Random::Range(_minDistance, _maxDistance);
    _distanceTraveled = 0.0f;
}

bool WanderAroundPoint::Travel(float sign) {
    // At speed 0.5 and a physics step of 0.02 s this is 0.01 units, so a trip of 0.025 ends on its
    // third step.
    float s = _speed * Time::fixedDeltaTime;
    _distanceTraveled += s;
    float c = s * sign;
    switch (_direction) {
        case DIRECTION::LEFT:
            Offset = {c, 0, 0};
            break;
        case DIRECTION::RIGHT:
            Offset = {-c, 0, 0};
            break;
        case DIRECTION::UP:
            Offset = {0, c, 0};
            break;
        case DIRECTION::DOWN:
            Offset = {0, -c, 0};
            break;
    }
    // The last step may overshoot the drawn length. Both legs overshoot alike while speed and step
    // length are unchanged, so their offsets cancel out.
    return _distanceTraveled >= _travelDistance;
}

void WanderAroundPoint::FixedUpdate() {
    float now = Time::timeSinceLevelLoad;
    switch (_state) {
        case STATE::IDLE:
            // Offset keeps the last step's value here; the herd instinct goes on adding it.
            if (now >= _timeToPickDirection) {
                PickDirection();
                _state = STATE::MOVING_AWAY;
            }
            break;
        case STATE::MOVING_AWAY:
            if (Travel(1.0f)) {
                // The way back measures the same length again from zero; without the reset it
                // would end after one step.
                _distanceTraveled = 0.0f;
                _state = STATE::MOVING_BACK;
            }
            break;
        case STATE::MOVING_BACK:
            if (Travel(-1.0f)) {
                _distanceTraveled = 0.0f;
                _timeToPickDirection = now + Random::Range(0.0f, 2.0f);
                _state = STATE::IDLE;
            }
            break;
    }
}
