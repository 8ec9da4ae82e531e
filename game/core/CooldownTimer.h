#pragma once

#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

namespace Kestrum::Core::Timers {

// A timed ability: ready, then active for a while, then cooling down, then ready again.
// Requests are only recorded; the next frame step acts on them, at most one change per step.
class CooldownTimer : public engine::Component {
    HT_REFLECT(CooldownTimer);

public:
    enum class STATE { LIMBO = 0, IDLE = 1, ACTIVE = 2, COOLING_DOWN = 3 };

    void Init(float activeTime, float cooldownTime);
    void ReInitialize();
    void Go();
    void Abort();

    bool Ready = false;
    bool Active = false;
    bool CoolingDown = false;
    engine::Callback<> OnReady;
    engine::Callback<> OnStart;
    engine::Callback<> OnStop;

    STATE State() const { return _state; }
    float ActiveTime() const { return _activeTime; }
    float CooldownTime() const { return _cooldownTime; }

    void Update() override;

private:
    void SetState(STATE state);
    void ResetToIdle();
    // The scene clock: scaled seconds since the scene was loaded, frozen at time scale 0.
    static float Now();

    STATE _state = STATE::LIMBO;
    float _activeTime = 4.0f;
    float _cooldownTime = 5.0f;
    float _timeToRevert = 0.0f;
    float _timeToUnFreeze = 0.0f;
    bool _initialize = false;
    bool _go = false;
    bool _abort = false;
};

}  // namespace Kestrum::Core::Timers
