#pragma once
// Root component of every template the world places: moves with the world and is destroyed
// once it passes the end-of-the-world marker.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"

namespace engine {
class SpriteRenderer;
}

class EnvironmentObject : public engine::Component {
    HT_REFLECT(EnvironmentObject);

public:
    enum class STATE { LIMBO = 0, IDLE = 1, MOVING = 2, DESTROYED = 3 };

    // Starts the object on the tile `syncObject`, tinted with `backgroundColor`.
    void Go(engine::GameObject* syncObject, float endOfTheWorldX, const engine::Color& backgroundColor);
    // One world step; true when the object has just been destroyed.
    bool Move();

    STATE State() const { return _state; }
    bool AutoMove() const { return _autoMove; }
    void SetAutoMove(bool autoMove) { _autoMove = autoMove; }

    void FixedUpdate() override;

private:
    bool StepAndCheckEnd();

    STATE _state = STATE::LIMBO;
    engine::Ref<engine::GameObject> _sync;
    bool _go = false;
    float _endOfTheWorldX = 0.0f;
    bool _autoMove = false;
    std::vector<engine::Ref<engine::SpriteRenderer>> _renderers;
};
