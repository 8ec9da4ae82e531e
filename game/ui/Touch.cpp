/*
 * Runs a pressable control as a state machine fed by pending flags for press, release and leave,
 * and eases its graphic between an up pose and a down pose. Each Update first turns the HoldAction
 * key into Down and Up calls, then caches the time, advances the state and finally moves the
 * graphic. With StateDelay a change passes through a waiting state, otherwise ChangeState acts at
 * once. Events and sounds come from ChangeState, so a state assigned directly is silent.
 */
#include "game/ui/Touch.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "game/core/SoundManager.h"

namespace Kestrum::UI {

namespace {

// Shortest-way difference from `current` to `target`, in [-180, 180].
float DeltaAngle(float current, float target) {
    // fmod keeps the sign of its first argument, hence the two corrections. From 350 to 10 it
    // gives -340, which becomes 20; from 10 to 350 it gives 340, which becomes -20. Opposite
    // angles give +180.
    float d = std::fmod(target - current, 360.0f);
    if (d < 0) d += 360.0f;
    if (d > 180.0f) d -= 360.0f;
    return d;
}

float MaxAbsDiff(const engine::Vector3& a, const engine::Vector3& b) {
    return std::max({std::fabs(a.x - b.x), std::fabs(a.y - b.y), std::fabs(a.z - b.z)});
}

float StepLinear(float current, float target, float speed, float dt, float margin) {
    float d = target - current;
    if (d > margin) return std::min(current + dt * speed, target);
    if (d < -margin) return std::max(current - dt * speed, target);
    return current;  // inside the dead band: left as it is, not set to the target
}

float StepAngle(float current, float target, float speed, float dt, float margin) {
    float d = DeltaAngle(current, target);
    if (d > margin) {
        float r = current + speed * dt;
        return r > target ? target : r;
    }
    if (d < -margin) {
        float r = current - speed * dt;
        return r < target ? target : r;
    }
    return current;
}

// Applies fn to each axis on its own with a shared speed, so an axis with less distance to cover
// arrives earlier.
engine::Vector3 Step(const engine::Vector3& c, const engine::Vector3& t, float speed, float dt, float margin,
                     float (*fn)(float, float, float, float, float)) {
    return {fn(c.x, t.x, speed, dt, margin), fn(c.y, t.y, speed, dt, margin),
            fn(c.z, t.z, speed, dt, margin)};
}

}  // namespace

void Touch::OnEnable() {
    // Back from being disabled: up again, silently. A first enabling waits for the first step.
    if (_state == STATE::LIMBO) return;
    // Assigned directly because ChangeState would play UpSound and could raise OnUp.
    _state = STATE::UP;
    _up = _down = _leave = false;
    Snap(false);
}

// Each speed lets the axis with the largest difference cross in the configured time. For a move of
// (0, -0.2, 0.1) in 0.1 s the speed is 2, so y needs 0.1 s and z 0.05 s. Update calls this only in
// LIMBO, so poses or times changed later keep the old speeds.
void Touch::ComputeSpeeds() {
    _translationSpeed = MaxAbsDiff(UpTranslation, DownTranslation) / _translationTime;
    _scaleSpeed = MaxAbsDiff(UpScale, DownScale) / _scaleTime;
    float rot = std::max({std::fabs(DeltaAngle(UpRotation.x, DownRotation.x)),
                          std::fabs(DeltaAngle(UpRotation.y, DownRotation.y)),
                          std::fabs(DeltaAngle(UpRotation.z, DownRotation.z))});
    _rotationSpeed = rot / _rotationTime;
    // A zero time would make the speed infinite or NaN; such a pose simply jumps.
    if (!std::isfinite(_translationSpeed)) _translationSpeed = 1e9f;
    if (!std::isfinite(_scaleSpeed)) _scaleSpeed = 1e9f;
    if (!std::isfinite(_rotationSpeed)) _rotationSpeed = 1e9f;
}

// Sets rotation and scale at once; the position is left to Animate.
void Touch::Snap(bool downPose) {
    engine::Transform* g = GraphicContainer.Get();
    if (!g) return;
    g->SetLocalRotation(engine::Quaternion::Euler(downPose ? DownRotation : UpRotation));
    g->SetLocalScale(downPose ? DownScale : UpScale);
}

// The event is raised before _state is assigned, so a handler still sees the old state, and a
// state it sets would be overwritten. A negative sound index means no sound.
void Touch::ChangeState(STATE state) {
    switch (state) {
        case STATE::UP:
            // Leaving cancels the press: OnUp is withheld whether the leave came through LEAVING
            // or is still pending in _leave. UpSound plays either way.
            if (_state != STATE::LEAVING && !_leave) OnUp.Invoke(ID);
            if (UpSound >= 0) Kestrum::Core::SoundManager::PlaySound(UpSound, false);
            _state = STATE::UP;
            break;
        case STATE::DOWN:
            OnDown.Invoke(ID);
            if (DownSound >= 0) Kestrum::Core::SoundManager::PlaySound(DownSound, false);
            _state = STATE::DOWN;
            break;
        case STATE::LEAVING:
        case STATE::GOING_UP:
        case STATE::GOING_DOWN:
            _timeToChangeState = _time + _stateDelayTime;
            _state = state;
            break;
        default:
            _state = state;
            break;
    }
}

void Touch::Update() {
    // COUNT means no key is bound. Comparing with the previous step calls Down and Up once per
    // press rather than in every step.
    if (HoldAction != Controls::ACTION::COUNT) {
        const bool held = Controls::Held(HoldAction);
        if (held && !_keyHeld) Down();
        if (!held && _keyHeld) Up();
        _keyHeld = held;
    }
    _time = engine::Time::unscaledTime;
    _deltaTime = engine::Time::unscaledDeltaTime;
    if (_time < 0) _time = 0;
    // A negative step would move the pose away from its target.
    if (_deltaTime < 0) _deltaTime = 0.1f;
    const float now = _time;
    const float delay = _stateDelayTime;

    switch (_state) {
        // The flags are not touched here, so a press that arrives before the first step is taken
        // by UP in the next one.
        case STATE::LIMBO:
            ComputeSpeeds();
            Snap(false);
            _state = STATE::UP;
            break;
        case STATE::UP:
            // The press is taken first and a pending release stays, so a press and release between
            // two steps still play out, one step after the other.
            if (_down) {
                _down = false;
                if (StateDelay) {
                    _state = STATE::GOING_DOWN;
                    _timeToChangeState = now + delay;
                } else {
                    ChangeState(STATE::DOWN);
                }
            } else if (_up || _leave) {
                // With no press to end, these are dropped so that they cannot cut short a later
                // one.
                _up = _leave = false;
            }
            break;
        case STATE::GOING_DOWN:
            // A leave wins over a release when both are pending. Either one turns back before DOWN
            // is reached, so OnDown is not raised for this press.
            if (_leave) {
                _leave = false;
                _state = STATE::LEAVING;
                _timeToChangeState = now + delay;
            } else if (_up) {
                _up = false;
                _state = STATE::GOING_UP;
                _timeToChangeState = now + delay;
            } else if (now >= _timeToChangeState) {
                ChangeState(STATE::DOWN);
            }
            break;
        case STATE::DOWN:
            if (_up || _leave) {
                if (StateDelay) {
                    _state = _up ? STATE::GOING_UP : STATE::LEAVING;
                    _timeToChangeState = now + delay;
                } else {
                    ChangeState(STATE::UP);
                }
            }
            // Cleared only after ChangeState, which reads _leave to decide whether OnUp is raised.
            _up = _leave = _down = false;
            break;
        case STATE::LEAVING:
        case STATE::GOING_UP:
            // A new press during the wait turns back towards DOWN, and the interrupted release
            // raises no OnUp and plays no sound.
            if (_down) {
                _down = false;
                _state = STATE::GOING_DOWN;
                _timeToChangeState = now + delay;
            } else if (now >= _timeToChangeState) {
                ChangeState(STATE::UP);
            }
            break;
    }
    Animate();
}

// Runs in every state, so a pose change halfway through continues from where the graphic is
// instead of jumping.
void Touch::Animate() {
    engine::Transform* g = GraphicContainer.Get();
    if (!g) return;
    const bool down = IsDown();
    const engine::Vector3& tPos = down ? DownTranslation : UpTranslation;
    const engine::Vector3& tScale = down ? DownScale : UpScale;
    const engine::Vector3& tRot = down ? DownRotation : UpRotation;
    const float dt = _deltaTime;
    g->SetLocalPosition(
        Step(g->localPosition(), tPos, _translationSpeed, dt, _translationMargin, StepLinear));
    g->SetLocalScale(Step(g->localScale(), tScale, _scaleSpeed, dt, _scaleMargin, StepLinear));
    engine::Vector3 euler = g->localEulerAngles();
    engine::Vector3 next = Step(euler, tRot, _rotationSpeed, dt, _rotationMargin, StepAngle);
    // Rewriting unchanged angles would round-trip them through a quaternion for nothing.
    if (!(next == euler)) g->SetLocalEulerAngles(next);
}

HT_ENUM(Touch::STATE, {"LIMBO", Touch::STATE::LIMBO}, {"LEAVING", Touch::STATE::LEAVING},
        {"GOING_UP", Touch::STATE::GOING_UP}, {"UP", Touch::STATE::UP},
        {"GOING_DOWN", Touch::STATE::GOING_DOWN}, {"DOWN", Touch::STATE::DOWN});

// The speeds are not registered, since ComputeSpeeds derives them from the times and poses listed
// here.
HT_COMPONENT(Touch) {
    t.Field("_stateDelayTime", &Touch::_stateDelayTime)
        .Field("_scaleMargin", &Touch::_scaleMargin)
        .Field("_scaleTime", &Touch::_scaleTime)
        .Field("_rotationMargin", &Touch::_rotationMargin)
        .Field("_rotationTime", &Touch::_rotationTime)
        .Field("_translationMargin", &Touch::_translationMargin)
        .Field("_translationTime", &Touch::_translationTime)
        .Field("ID", &Touch::ID)
        .Field("StateDelay", &Touch::StateDelay)
        .Field("DownSound", &Touch::DownSound)
        .Field("UpSound", &Touch::UpSound)
        .Field("GraphicContainer", &Touch::GraphicContainer)
        .Field("HoldAction", &Touch::HoldAction)
        .Field("UpScale", &Touch::UpScale)
        .Field("DownScale", &Touch::DownScale)
        .Field("UpRotation", &Touch::UpRotation)
        .Field("DownRotation", &Touch::DownRotation)
        .Field("UpTranslation", &Touch::UpTranslation)
        .Field("DownTranslation", &Touch::DownTranslation);
}

}  // namespace Kestrum::UI
