#pragma once

#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Reflect.h"

namespace engine {
class Rigidbody2D;
}

namespace Kestrum::CellEngine {

// The physical body of every cell: owns its 2D rigid body and moves it vertically by mass
// (light cells are quick, heavy ones slow), plus an outside displacement, Offset, on each
// physics step. Requests (push, stop, sleep, wake) are flags: the frame step consumes them,
// at most one vertical transition per step.
class CellBase : public engine::Component {
    HT_REFLECT(CellBase);

public:
    enum class STATE { LIMBO = 0, IDLE = 1, INERT = 2 };
    enum class VERTICAL_STATE { RISING = 0, FREE_FALLING = 1, DROPPING = 2 };
    enum class GRAVITY_MODE { REAL = 0, FAKE = 1, OFF = 2 };

    // Gravity modes FAKE and OFF: move the transform directly instead of the body move.
    bool ImmediateControl = false;
    // Whether the body wakes by itself on its first frame step (split halves start without).
    bool WakeOnStart = true;
    // Added to the body on every physics step while IDLE; written each frame by the cell.
    engine::Vector2 Offset;
    // Side: 1 the player's herd, 2 opponents, 3 opponents carrying a power-up card.
    int Group = 0;

    // Each sets its triple (min speed, max speed, threshold mass) and recomputes the speeds.
    void SetRiseProperties(float min, float max, float mass);
    void SetDropProperties(float min, float max, float mass);
    void SetFallProperties(float min, float max, float mass);

    // Requests, consumed by the next frame step.
    void PushUp() { _pushUp = true; }
    void StopPushingUp() { _stopPushingUp = true; }
    void PushDown() { _pushDown = true; }
    void StopPushingDown() { _stopPushingDown = true; }
    void Sleep() { _sleep = true; }
    void WakeUp() { _wakeUp = true; }

    // The heights the body move keeps to (the level's playable band; none by default): a move
    // past an edge stops on it, and a body outside comes back in at most kBandReturnStep a step.
    // Transform moves (FAKE, ImmediateControl) and forces (REAL) are not held.
    void SetHeightBand(float bottom, float top);
    void ClearHeightBand();
    float BandBottom() const { return _bandBottom; }
    float BandTop() const { return _bandTop; }
    static constexpr float kBandReturnStep = 0.025f;

    // REAL: the body's linear drag becomes `drag`; FAKE and OFF: 0.
    void SetDrag(float drag);
    void SetPushUpForce(float pushForce) { _pushUpForce = pushForce; }

    float RiseSpeedMax() const { return _riseSpeedMax; }
    float RiseSpeedMin() const { return _riseSpeedMin; }
    float RiseSpeedMass() const { return _riseSpeedMinMass; }
    float FallSpeedMax() const { return _fallSpeedMax; }
    float FallSpeedMin() const { return _fallSpeedMin; }
    float FallSpeedMass() const { return _fallSpeedMinMass; }
    float RiseSpeed() const { return _riseSpeed; }
    float DropSpeed() const { return _dropSpeed; }
    float FallSpeed() const { return _fallSpeed; }

    // Read-only views for callers and tests.
    STATE BodyState() const { return _state; }
    VERTICAL_STATE VerticalState() const { return _verticalState; }
    GRAVITY_MODE GravityMode() const { return _gravityMode; }
    bool IsAwake() const { return _awake; }
    engine::Rigidbody2D* Body() const { return _body.Get(); }

    void Update() override;
    void FixedUpdate() override;

protected:
    // Recomputes the rise, fall and drop speeds from _mass.
    void SetSpeed();
    // The CellBase part of the frame step; Cell runs it first in its own.
    void BaseUpdate();

    GRAVITY_MODE _gravityMode = GRAVITY_MODE::REAL;
    bool _awake = false;
    engine::Ref<engine::Rigidbody2D> _body;
    float _mass = 100.0f;
    float _minMass = 1.0f;
    float _maxMass = 10000.0f;
    float _pushUpForce = 4.0f;
    float _pushDownForce = 0.2f;

private:
    void WakeBody();
    void SleepBody();
    void UpdateVerticalState();
    static float SpeedFor(float mass, float minMass, float min, float max, float threshold);

    STATE _state = STATE::LIMBO;
    VERTICAL_STATE _verticalState = VERTICAL_STATE::FREE_FALLING;
    bool _pushUp = false, _stopPushingUp = false, _pushDown = false, _stopPushingDown = false;
    bool _sleep = false, _wakeUp = false;
    float _riseSpeed = 0.5f, _riseSpeedMax = 3.0f, _riseSpeedMin = 0.1f, _riseSpeedMinMass = 5000.0f;
    float _dropSpeed = 0.5f, _dropSpeedMax = 3.0f, _dropSpeedMin = 0.1f, _dropSpeedMinMass = 5000.0f;
    float _fallSpeed = 3.0f, _fallSpeedMax = 3.0f, _fallSpeedMin = 0.1f, _fallSpeedMinMass = 5000.0f;
    float _bandBottom = -std::numeric_limits<float>::infinity();
    float _bandTop = std::numeric_limits<float>::infinity();
    engine::Vector2 _pushForce;  // last force applied in REAL mode; kept for inspection only
};

}  // namespace Kestrum::CellEngine
