#pragma once
// Removes its object TimeToLive seconds (level clock) after it first runs.
#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

class SelfDestruct : public engine::Component {
    HT_REFLECT(SelfDestruct);

public:
    enum class STATE { LIMBO = 0, WAITING = 1, DESTROYED = 2 };

    float TimeToLive = 3.0f;
    STATE State() const { return _state; }

    void Update() override;

private:
    STATE _state = STATE::LIMBO;
    float _timeToDie = 0.0f;
};
