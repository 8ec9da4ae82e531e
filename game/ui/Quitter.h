#pragma once

#include "engine/core/Component.h"

namespace Kestrum::UI {

// Quits the application the first time the back key goes down.
class Quitter : public engine::Component {
public:
    enum class STATE { IDLE = 0, QUITTING = 1 };
    STATE State() const { return _state; }
    void Update() override;

private:
    STATE _state = STATE::IDLE;
};

}  // namespace Kestrum::UI
