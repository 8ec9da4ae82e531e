#pragma once
// A chicken or pig: drifts with the world, turns about and trots a little at random
// intervals (the first trot to the left), and plays its death before it is removed.
#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflect.h"
#include "game/animation/AnimationId.h"

namespace Kestrum::Animation {
class SpriteAnimator;
}
namespace Kestrum::CellEngine {
class Cell;
}
class Taunt;

class AnimalAI : public engine::Component {
    HT_REFLECT(AnimalAI);

public:
    enum class STATE { LIMBO = 0, IDLE = 1, MOVING = 2, DYING = 3, DEAD = 4 };
    enum class DIRECTION { LEFT = 0, RIGHT = 1 };

    // Seconds between the end of the death animation and the removal.
    static constexpr float REMOVAL_DELAY = 5.0f;

    // Attached to the cell's OnDie.
    void OnDie(Kestrum::CellEngine::Cell* cell);
    // Attached to the animator's OnDone: the death animations end the dying.
    void OnAnimationDone(Kestrum::Animation::ANIMATION_ID animation, int animationIndex);

    STATE State() const { return _state; }
    DIRECTION Direction() const { return _direction; }
    float Speed() const { return _speed; }

    void Update() override;

private:
    void Die();
    bool LeftTheWorld();

    engine::Ref<Kestrum::Animation::SpriteAnimator> _animator;
    engine::Ref<Kestrum::CellEngine::Cell> _cell;
    engine::Ref<Taunt> _taunt;
    STATE _state = STATE::LIMBO;
    DIRECTION _direction = DIRECTION::RIGHT;
    float _timeToMove = 0.0f;
    float _timeToStopMoving = 0.0f;
    float _speed = 0.5f;
    bool _die = false;
    bool _dead = false;
    engine::Subscription _dieSub, _doneSub;
};
