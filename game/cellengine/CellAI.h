#pragma once

#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Reflect.h"
#include "game/cellengine/CellShapeList.h"

namespace engine {
class BoxCollider;
class Collider2D;
class Collision2D;
}  // namespace engine
namespace Kestrum::Animation {
class SpriteAnimator;
}
class AttackMode;

namespace Kestrum::CellEngine {

class Cell;

// Makes a non-player cell act: moves it relative to the scrolling world by one of four
// behaviours, attacks on a timer with the weapon its AttackMode names (optionally throwing
// bombs), taunts, swims in water and reports its death to the score.
class CellAI : public engine::Component {
    HT_REFLECT(CellAI);

public:
    enum class SPEED_MODE { RANDOM = 0, SET = 1, MASS_DRIVEN = 2 };
    enum class BEHAVIOUR { STATIONARY = 0, STATIONARY_RUN_AWAY = 1, BERSERKER = 2, STOP_N_GO = 3 };
    enum class BEHAVIOUR_STATE { STANDING_STILL = 0, MOVING = 1, RUNNING_AWAY = 2 };
    enum class STATE { LIMBO = 0, IDLE = 1, MOVING = 2, SPLITTING = 3, DYING = 4 };

    // Set by the level controller when the level ends, cleared when a level scene starts.
    static inline bool EndOfLevel = false;
    // A pirate the herd killed, at its position; the score counts it. Process-wide, so the cells
    // need not know who keeps the score.
    static engine::Callback<engine::Vector3>& PirateKilled() {
        static engine::Callback<engine::Vector3> killed;
        return killed;
    }
    static void ResetStatics() { EndOfLevel = false; }

    SPEED_MODE SpeedMode = SPEED_MODE::MASS_DRIVEN;
    // Also throw a bomb whenever an attack fires.
    bool HasBombs = false;

    // Configuration, called right after creation, before the first step.
    // Stores all three; with SET the speed becomes minSpeed at once.
    void SetSpeedMode(SPEED_MODE mode, float minSpeed, float maxSpeed);
    // Any of the four behaviours starts STANDING_STILL.
    void SetBehaviour(BEHAVIOUR behaviour);
    void SetAttackRate(float frequency, float duration, float bulletInterval);
    // Stored as -|speed|.
    void SetRunAwaySpeed(float speed);
    void SetShape(CellShapeList::SHAPE shape);
    void SetShape(CellShapeList::SHAPE shape, int skin);
    void SetRandomShape(CellShapeList::SHAPE_SET shapeSet);
    void SetShapeSet(CellShapeList::SHAPE_SET set);
    void DestroyShield();
    // Requests the start.
    void Go() { _go = true; }
    void SetCellGroup(int group) { _cellGroup = group; }

    Cell* GetCell() const { return _cell.Get(); }
    STATE State() const { return _state; }
    BEHAVIOUR Behaviour() const { return _behaviour; }
    BEHAVIOUR_STATE BehaviourState() const { return _behaviourState; }
    float SpeedX() const { return _speedX; }
    float MinSpeed() const { return _minSpeed; }
    float MaxSpeed() const { return _maxSpeed; }
    float RunAwaySpeed() const { return _runAwaySpeed; }
    bool AttackBlocked() const { return _attackBlocked; }
    bool Attacking() const { return _attacking; }
    bool Swimming() const { return _swimming; }
    engine::BoxCollider* WeaponCollider() const { return _collider.Get(); }

    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerStay2D(engine::Collider2D* other) override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnCollisionStay2D(const engine::Collision2D& collision) override;

private:
    void StepLimbo();
    void StepIdle();
    void StepMoving();
    void Move();
    void UpdateBehaviour();
    void Attack();
    void StartSwimming();
    void EnterDying();
    void TriggerContact(engine::Collider2D* other);
    void SetWeapon(bool enabled);
    void OnCellSplit(Cell* a, Cell* b);
    void OnCellDie(Cell* cell);
    void OnCellMassChange(Cell* cell);
    void PlaySlot(int slot, bool returnToPrevious = false);
    static float Now();

    engine::Ref<Cell> _cell;
    engine::Ref<Kestrum::Animation::SpriteAnimator> _animator;
    engine::Ref<engine::BoxCollider> _collider;
    int _cellGroup = 2;
    float _speedX = 1.0f;
    float _minSpeed = 0.5f;
    float _maxSpeed = 2.0f;
    float _runAwaySpeed = -0.5f;
    BEHAVIOUR _behaviour = BEHAVIOUR::BERSERKER;
    BEHAVIOUR_STATE _behaviourState = BEHAVIOUR_STATE::MOVING;
    engine::Ref<::AttackMode> _attackMode;
    bool _attackBlocked = true;
    bool _swimming = false;
    bool _swim = false;
    STATE _state = STATE::LIMBO;
    bool _go = false;
    bool _die = false;
    float _attackFrequency = 5.0f;
    float _attackDuration = 1.0f;
    float _bulletInterval = 2.0f;
    float _timeToAttack = 0.0f;
    float _timeToStopAttacking = 0.0f;
    bool _attacking = false;
    float _timeToStop = 0.0f, _timeToMove = 0.0f;
    float _stopTimeMin = 1.0f, _stopTimeMax = 2.0f;
    float _moveTimeMin = 1.0f, _moveTimeMax = 5.0f;
    bool _inRange = false;
    engine::Subscription _splitSub, _dieSub, _massSub;
};

}  // namespace Kestrum::CellEngine
