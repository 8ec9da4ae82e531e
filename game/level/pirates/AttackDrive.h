#pragma once
// On a child of a herd zombie's cell: lunges the zombie at the victim in front of it (an
// Offset the cell adds to its movement, clamped per axis) and swings its weapon, whose
// collider is live only on the animation's event frames. Never chases the same victim twice
// in a row, so a zombie that missed lets its neighbours have a go.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Reflect.h"

namespace engine {
class BoxCollider;
class Collider;
class GameObject;
}  // namespace engine
namespace Kestrum::Animation {
class SpriteAnimator;
}
namespace Kestrum::CellEngine {
class Cell;
}

class AttackDrive : public engine::Component {
    HT_REFLECT(AttackDrive);

public:
    enum class STATE { IDLE = 0, ATTACKING = 1, COOLDOWN = 2 };
    enum class CHASE_STATE { IDLE = 0, CHASING = 1 };

    // Physics layers read by the drive.
    static constexpr int VICTIM_LAYER = 9;
    static constexpr int REMOVAL_LAYER = 20;

    // The lunge offset of this physics step; the cell adds it to its movement.
    engine::Vector2 Offset;

    // Requests a swing (and lets a seen victim be chased).
    void StartAttack() { _attack = true; }

    STATE State() const { return _state; }
    CHASE_STATE ChaseState() const { return _chaseState; }
    Kestrum::CellEngine::Cell* Target() const { return _target.Get(); }
    engine::GameObject* LastTarget() const { return _lastTarget.Get(); }
    engine::BoxCollider* WeaponCollider() const { return _collider.Get(); }
    bool AttackRequested() const { return _attack; }

    void Update() override;
    void FixedUpdate() override;
    // A contact counts from its first step (enter) and on every step after (stay).
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerStay(engine::Collider* other) override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerStay2D(engine::Collider2D* other) override;

private:
    void StepChase();
    void StepSwing();
    // True when there is no target or it is behind the drive (greater x).
    bool TargetBehind() const;
    bool TargetUsable() const;
    void SetWeapon(bool enabled);
    void Touch(engine::GameObject* other);

    STATE _state = STATE::IDLE;
    CHASE_STATE _chaseState = CHASE_STATE::IDLE;
    bool _attack = false;
    engine::Ref<engine::GameObject> _lastTarget;
    engine::Ref<engine::GameObject> _newTarget;
    engine::Ref<Kestrum::CellEngine::Cell> _target;
    engine::Vector3 _newPos;
    float _speed = 1.0f;
    float _maxStep = 1.0f;
    engine::Ref<Kestrum::Animation::SpriteAnimator> _spriteAnimator;
    engine::Ref<engine::BoxCollider> _collider;
    float _attackFrequency = 1.0f;
    float _timeToAttack = 0.0f;
};
