/*
 * Steps a timed ability through idle, active and cooling down, driven by flags that the public
 * calls set and Update consumes. Init or ReInitialize must be called once, since LIMBO is left
 * only on that request. With 4 s active and 5 s cooldown, a start at 10 ends on the first step at
 * or after 14, and the cooldown runs 5 s from that step.
 */
#include "game/core/CooldownTimer.h"

#include "engine/core/Registry.h"
#include "engine/core/Time.h"

namespace Kestrum::Core::Timers {

void CooldownTimer::Init(float activeTime, float cooldownTime) {
    _activeTime = activeTime;
    _cooldownTime = cooldownTime;
    _initialize = true;
}

void CooldownTimer::ReInitialize() {
    _initialize = true;
}
void CooldownTimer::Go() {
    _go = true;
}
void CooldownTimer::Abort() {
    _abort = true;
}

float CooldownTimer::Now() {
    return engine::Time::timeSinceLevelLoad;
}

void CooldownTimer::SetState(STATE state) {
    // Flags first, then the callback, and the new state value last: a handler still sees the
    // state that is being left.
    Ready = state == STATE::IDLE;
    Active = state == STATE::ACTIVE;
    CoolingDown = state == STATE::COOLING_DOWN;
    switch (state) {
        case STATE::IDLE:
            OnReady.Invoke();
            break;
        case STATE::ACTIVE:
            OnStart.Invoke();
            break;
        case STATE::COOLING_DOWN:
            OnStop.Invoke();
            break;
        case STATE::LIMBO:
            break;
    }
    _state = state;
}

void CooldownTimer::ResetToIdle() {
    _initialize = false;
    // A Go made while active or cooling down is dropped here, not queued. Clearing the flag before
    // SetState lets a Go made inside an OnReady handler survive to the next step.
    _go = false;
    SetState(STATE::IDLE);
}

void CooldownTimer::Update() {
    const float now = Now();
    switch (_state) {
        case STATE::LIMBO:
            if (_initialize) {
                // A start asked for before the first initialization survives this step.
                _initialize = false;
                SetState(STATE::IDLE);
            }
            break;
        case STATE::IDLE:
            if (_initialize) {
                ResetToIdle();
            } else if (_go) {
                _go = false;
                _timeToRevert = now + _activeTime;
                SetState(STATE::ACTIVE);
            }
            break;
        case STATE::ACTIVE:
            if (_initialize) {
                ResetToIdle();
            } else if (_abort || now >= _timeToRevert) {
                _abort = false;
                // An abort also gets the full cooldown, counted from now: with 5 s, stopped at 12
                // means ready at 17.
                _timeToUnFreeze = now + _cooldownTime;
                SetState(STATE::COOLING_DOWN);
            }
            break;
        case STATE::COOLING_DOWN:
            if (_initialize || now >= _timeToUnFreeze) ResetToIdle();
            break;
    }
}

HT_ENUM(CooldownTimer::STATE, {"LIMBO", CooldownTimer::STATE::LIMBO}, {"IDLE", CooldownTimer::STATE::IDLE},
        {"ACTIVE", CooldownTimer::STATE::ACTIVE}, {"COOLING_DOWN", CooldownTimer::STATE::COOLING_DOWN});

HT_COMPONENT(CooldownTimer) {
    t.Field("_activeTime", &CooldownTimer::_activeTime).Field("_cooldownTime", &CooldownTimer::_cooldownTime);
}

}  // namespace Kestrum::Core::Timers
