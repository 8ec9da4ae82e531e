/*
 * Moves a cell up and down according to its mass, its gravity mode and pending push requests.
 * BaseUpdate puts the cell to sleep or wakes it and turns request flags into a vertical state, and
 * FixedUpdate turns that state into a force, a direct transform move or a body step. The speeds
 * are cached values derived from the mass, so they must be recomputed when their inputs change.
 * Vertical motion from this code happens only while the cell is IDLE.
 */
#include "game/cellengine/CellBase.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/Rigidbody2D.h"

namespace Kestrum::CellEngine {

// The third value is a mass threshold: from it upwards the cell rises at min, and lighter cells
// rise faster. The drop and fall setters work alike.
void CellBase::SetRiseProperties(float min, float max, float mass) {
    _riseSpeedMin = min;
    _riseSpeedMax = max;
    _riseSpeedMinMass = mass;
    SetSpeed();
}

void CellBase::SetDropProperties(float min, float max, float mass) {
    _dropSpeedMin = min;
    _dropSpeedMax = max;
    _dropSpeedMinMass = mass;
    SetSpeed();
}

void CellBase::SetFallProperties(float min, float max, float mass) {
    _fallSpeedMin = min;
    _fallSpeedMax = max;
    _fallSpeedMinMass = mass;
    SetSpeed();
}

// The numerator is the plain mass, not the mass above the minimum: masses just below the
// threshold come out a little under the min speed. Kept, tuned values depend on it.
float CellBase::SpeedFor(float mass, float minMass, float min, float max, float threshold) {
    // With minMass 100, threshold 500 and speeds 1 to 3, the span is 400. Mass 100 gives a factor
    // of 0.25 and speed 2.5, mass 300 gives 0.75 and 1.5, and mass 500 or more gives 1.
    float factor = 1.0f;
    if (mass < threshold) {
        float span = threshold - minMass;
        // A threshold at the minimum mass leaves no span: every cell counts as at the threshold.
        factor = span > 0.0f ? mass / span : 1.0f;
    }
    return max - factor * (max - min);
}

// FixedUpdate reads only these cached results, so a change to _mass or _minMass has no effect
// until this runs again.
void CellBase::SetSpeed() {
    _riseSpeed = SpeedFor(_mass, _minMass, _riseSpeedMin, _riseSpeedMax, _riseSpeedMinMass);
    _fallSpeed = SpeedFor(_mass, _minMass, _fallSpeedMin, _fallSpeedMax, _fallSpeedMinMass);
    _dropSpeed = SpeedFor(_mass, _minMass, _dropSpeedMin, _dropSpeedMax, _dropSpeedMinMass);
}

void CellBase::SetDrag(float drag) {
    auto* body = _body.Get();
    if (!body) return;
    // Drag is applied only under REAL, where forces move the body. In the other modes the
    // requested value is not stored, so a later change of mode needs a new call.
    switch (_gravityMode) {
        case GRAVITY_MODE::REAL:
            body->drag = drag;
            break;
        case GRAVITY_MODE::FAKE:
        case GRAVITY_MODE::OFF:
            body->drag = 0.0f;
            break;
    }
}

void CellBase::WakeBody() {
    if (auto* body = _body.Get()) {
        body->SetIsKinematic(false);
        // Outside REAL the engine's gravity must be off, or it would add to the speeds applied in
        // FixedUpdate.
        body->gravityScale = _gravityMode == GRAVITY_MODE::REAL ? 0.1f : 0.0f;
    }
    SetSpeed();
}

// Clears _awake itself, while WakeBody leaves setting it to the caller.
void CellBase::SleepBody() {
    _awake = false;
    if (auto* body = _body.Get()) body->SetIsKinematic(true);
}

void CellBase::Update() {
    BaseUpdate();
}

void CellBase::BaseUpdate() {
    switch (_state) {
        case STATE::LIMBO:
            // The first update settles LIMBO for good. Until then FixedUpdate does nothing.
            if (WakeOnStart) {
                _awake = true;
                WakeBody();
                _state = STATE::IDLE;
            } else {
                SleepBody();
                _state = STATE::INERT;
            }
            break;
        case STATE::IDLE:
            // Sleep comes before vertical requests, which stay pending for that update.
            if (_sleep) {
                _sleep = false;
                SleepBody();
                _state = STATE::INERT;
            } else {
                UpdateVerticalState();
            }
            break;
        case STATE::INERT:
            if (_wakeUp) {
                _awake = true;
                // Down requests survive a sleep; up requests and stale sleeps do not.
                _pushUp = _stopPushingUp = _sleep = _wakeUp = false;
                WakeBody();
                _state = STATE::IDLE;
            }
            break;
    }
}

// At most one transition happens per update. A request that the present state does not test stays
// raised until a state that tests it is reached. In free fall, up wins over down if both are set.
void CellBase::UpdateVerticalState() {
    switch (_verticalState) {
        case VERTICAL_STATE::RISING:
            if (_pushDown) {
                _pushDown = false;
                _verticalState = VERTICAL_STATE::DROPPING;
            } else if (_stopPushingUp) {
                _stopPushingUp = false;
                _verticalState = VERTICAL_STATE::FREE_FALLING;
            }
            break;
        case VERTICAL_STATE::FREE_FALLING:
            if (_pushUp) {
                _pushUp = false;
                _verticalState = VERTICAL_STATE::RISING;
            } else if (_pushDown) {
                _pushDown = false;
                _verticalState = VERTICAL_STATE::DROPPING;
            }
            break;
        case VERTICAL_STATE::DROPPING:
            if (_pushUp) {
                _pushUp = false;
                _verticalState = VERTICAL_STATE::RISING;
            } else if (_stopPushingDown) {
                _stopPushingDown = false;
                _verticalState = VERTICAL_STATE::FREE_FALLING;
            }
            break;
    }
}

void CellBase::FixedUpdate() {
    // A sleeping cell also skips Offset and the height band.
    if (_state != STATE::IDLE) return;
    auto* body = _body.Get();
    const float dt = engine::Time::fixedDeltaTime;
    engine::Vector2 step;
    auto translate = [this](float dy) { transform()->Translate({0, dy, 0}, engine::Space::World); };
    switch (_verticalState) {
        case VERTICAL_STATE::RISING:
            // REAL pushes with a force. Otherwise ImmediateControl moves the transform directly,
            // and without it the step goes through the body's MovePosition below.
            if (_gravityMode == GRAVITY_MODE::REAL) {
                _pushForce = {0, _pushUpForce};
                if (body) body->AddForce(_pushForce, engine::ForceMode2D::Force);
            } else if (ImmediateControl) {
                translate(_riseSpeed * dt);
            } else {
                step = {0, _riseSpeed * dt};
            }
            break;
        case VERTICAL_STATE::FREE_FALLING:
            // Under REAL the body's own gravity does the falling, and under OFF the cell hovers.
            if (_gravityMode == GRAVITY_MODE::FAKE) translate(-_fallSpeed * dt);
            break;
        case VERTICAL_STATE::DROPPING:
            if (_gravityMode == GRAVITY_MODE::REAL) {
                _pushForce = {0, -_pushDownForce};
                if (body) body->AddForce(_pushForce, engine::ForceMode2D::Force);
            } else if (_gravityMode == GRAVITY_MODE::FAKE) {
                // A push down adds to the fake fall: drop speed 2 and fall speed 1 over 0.02
                // seconds move the cell 0.06 down. ImmediateControl plays no part in this case.
                translate(-(_dropSpeed + _fallSpeed) * dt);
            } else if (ImmediateControl) {
                translate(-_dropSpeed * dt);
            } else {
                step = {0, -_dropSpeed * dt};
            }
            break;
    }
    // Without a body the transform moves above still count, but the step, Offset and the band do
    // not apply.
    if (!body) return;
    const engine::Vector2 from = body->position();
    // Offset is added on every physics step, so it acts as a displacement per step and not as a
    // fixed shift.
    engine::Vector2 to = from + step + Offset;
    // Held to the band: never across an edge, and back inside at a walk when outside.
    to.y = std::min(to.y, std::max(_bandTop, from.y - kBandReturnStep));
    // From inside, the limit is the edge itself. From outside it moves with the cell: with bottom
    // 0, position -1 and a return step of 0.1, the floor is -0.9, then -0.8, until it reaches 0.
    to.y = std::max(to.y, std::min(_bandBottom, from.y + kBandReturnStep));
    body->MovePosition(to);
}

void CellBase::SetHeightBand(float bottom, float top) {
    _bandBottom = bottom;
    // A top below the bottom is raised to it, so the band is never inverted: bottom 2 and top 1
    // give a band of just 2.
    _bandTop = std::max(bottom, top);
}

// Infinite edges make both limits in FixedUpdate have no effect, so no separate flag is needed.
void CellBase::ClearHeightBand() {
    _bandBottom = -std::numeric_limits<float>::infinity();
    _bandTop = std::numeric_limits<float>::infinity();
}

HT_ENUM(CellBase::STATE, {"LIMBO", CellBase::STATE::LIMBO}, {"IDLE", CellBase::STATE::IDLE},
        {"INERT", CellBase::STATE::INERT});
HT_ENUM(CellBase::VERTICAL_STATE, {"RISING", CellBase::VERTICAL_STATE::RISING},
        {"FREE_FALLING", CellBase::VERTICAL_STATE::FREE_FALLING},
        {"DROPPING", CellBase::VERTICAL_STATE::DROPPING});
HT_ENUM(CellBase::GRAVITY_MODE, {"REAL", CellBase::GRAVITY_MODE::REAL},
        {"FAKE", CellBase::GRAVITY_MODE::FAKE}, {"OFF", CellBase::GRAVITY_MODE::OFF});

// The cached speeds are not registered. WakeBody derives them from the mass and speed ranges
// listed here.
HT_COMPONENT(CellBase) {
    t.Field("_gravityMode", &CellBase::_gravityMode)
        .Field("ImmediateControl", &CellBase::ImmediateControl)
        .Field("WakeOnStart", &CellBase::WakeOnStart)
        .Field("_body", &CellBase::_body)
        .Field("_mass", &CellBase::_mass)
        .Field("_minMass", &CellBase::_minMass)
        .Field("_maxMass", &CellBase::_maxMass)
        .Field("_pushUpForce", &CellBase::_pushUpForce)
        .Field("_pushDownForce", &CellBase::_pushDownForce)
        .Field("_riseSpeedMax", &CellBase::_riseSpeedMax)
        .Field("_riseSpeedMin", &CellBase::_riseSpeedMin)
        .Field("_riseSpeedMinMass", &CellBase::_riseSpeedMinMass)
        .Field("_dropSpeedMax", &CellBase::_dropSpeedMax)
        .Field("_dropSpeedMin", &CellBase::_dropSpeedMin)
        .Field("_dropSpeedMinMass", &CellBase::_dropSpeedMinMass)
        .Field("_fallSpeedMax", &CellBase::_fallSpeedMax)
        .Field("_fallSpeedMin", &CellBase::_fallSpeedMin)
        .Field("_fallSpeedMinMass", &CellBase::_fallSpeedMinMass)
        .Field("Offset", &CellBase::Offset)
        .Field("Group", &CellBase::Group);
}

}  // namespace Kestrum::CellEngine
