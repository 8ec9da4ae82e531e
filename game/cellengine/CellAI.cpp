/*
 * Drives a cell through a per-frame state machine: hook the cell's events, wait for a go request,
 * then move, update the behaviour and attack on each frame until death. Physics contacts and cell
 * events mostly raise flags, which the next frame step reads and clears, so the real work happens
 * inside Update. Movement is horizontal and is added to the scroll speed of the world, while the
 * attack timing runs on absolute times of the level clock. Speed, behaviour and cell group are
 * meant to be set before the first Update, because the early steps hand them on or derive values
 * from them.
 */
#include "game/cellengine/CellAI.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Collision2D.h"
#include "engine/physics3d/BoxCollider.h"
#include "game/animation/SpriteAnimator.h"
#include "game/cellengine/Cell.h"
#include "game/cellengine/CellLayers.h"
#include "game/core/SoundManager.h"
#include "game/level/pirates/AttackMode.h"
#include "game/level/pirates/PirateList.h"
#include "game/level/world/EnvironmentSettings.h"

namespace Kestrum::CellEngine {

namespace {
// Clip numbers passed to SoundManager. The sword clip also sounds for attacks in mode NONE.
constexpr int kSoundSword = 6;
constexpr int kSoundGun = 3;
// Cells ahead of this x taunt the herd.
constexpr float kTauntX = -1.5f;

void Play(int clip) {
    Kestrum::Core::SoundManager::PlaySound(clip, false);
}
}  // namespace

// All timers hold absolute times on this clock. They start at 0, so the first attack or move is
// due as soon as its other conditions hold.
float CellAI::Now() {
    return engine::Time::timeSinceLevelLoad;
}

// RANDOM draws its speed later, in StepIdle. MASS_DRIVEN keeps the present speed until the next
// mass change event.
void CellAI::SetSpeedMode(SPEED_MODE mode, float minSpeed, float maxSpeed) {
    SpeedMode = mode;
    _minSpeed = minSpeed;
    _maxSpeed = maxSpeed;
    if (mode == SPEED_MODE::SET) _speedX = minSpeed;
}

// The reset matters for BERSERKER: it then waits for the attack release, whereas the header
// default of MOVING would let it advance at once.
void CellAI::SetBehaviour(BEHAVIOUR behaviour) {
    _behaviour = behaviour;
    switch (behaviour) {
        case BEHAVIOUR::STATIONARY:
        case BEHAVIOUR::STATIONARY_RUN_AWAY:
        case BEHAVIOUR::BERSERKER:
        case BEHAVIOUR::STOP_N_GO:
            _behaviourState = BEHAVIOUR_STATE::STANDING_STILL;
            break;
    }
}

// Despite its name, frequency is the pause in seconds between the end of one sword swing and the
// start of the next. The bullet interval spaces attacks in modes GUN and NONE, and duration is not
// used there.
void CellAI::SetAttackRate(float frequency, float duration, float bulletInterval) {
    _attackFrequency = frequency;
    _attackDuration = duration;
    _bulletInterval = bulletInterval;
}

// Flight goes towards negative x whatever sign the caller passes: 0.5 and -0.5 both store -0.5.
void CellAI::SetRunAwaySpeed(float speed) {
    _runAwaySpeed = -std::fabs(speed);
}

// StepLimbo looks the cell up only on the first Update, so a call before that relies on _cell
// being filled already. With an empty reference the request is dropped, not kept for later. The
// same holds for the four methods below.
void CellAI::SetShape(CellShapeList::SHAPE shape) {
    if (auto* c = _cell.Get()) c->SetShape(shape);
}

void CellAI::SetShape(CellShapeList::SHAPE shape, int skin) {
    if (auto* c = _cell.Get()) c->SetShape(shape, skin);
}

void CellAI::SetRandomShape(CellShapeList::SHAPE_SET shapeSet) {
    if (auto* c = _cell.Get()) c->SetRandomShape(shapeSet, 0);
}

void CellAI::SetShapeSet(CellShapeList::SHAPE_SET set) {
    if (auto* c = _cell.Get()) c->SetShapeSet(set);
}

void CellAI::DestroyShield() {
    if (auto* c = _cell.Get()) c->DestroyShield();
}

// Slots used here: 0 for starting and standing, 1 for walking or fleeing, 2 for a sword swing, 5
// for swimming. Until StepIdle has found the animator this does nothing.
void CellAI::PlaySlot(int slot, bool returnToPrevious) {
    if (auto* a = _animator.Get()) a->Play(slot, returnToPrevious);
}

void CellAI::SetWeapon(bool enabled) {
    if (auto* c = _collider.Get()) c->SetEnabled(enabled);
}

// ---- frame step -----------------------------------------------------------------------------

void CellAI::Update() {
    // One step runs per frame, so a new cell needs two Updates to hook its events and start, and
    // moves in the third at the earliest. DYING has no step and is final.
    switch (_state) {
        case STATE::LIMBO:
            StepLimbo();
            break;
        case STATE::IDLE:
            StepIdle();
            break;
        case STATE::MOVING:
            StepMoving();
            break;
        case STATE::SPLITTING:
        case STATE::DYING:
            break;
    }
}

void CellAI::StepLimbo() {
    if (!_cell) _cell = GetComponent<Cell>();
    if (Cell* c = _cell.Get()) {
        // The group reaches the cell only here, so SetCellGroup has no effect on it after the
        // first Update.
        c->Group = _cellGroup;
        c->SetSplitTemplate("Prefabs/AICell");
        // The callbacks capture this, so they must not run once the component is gone. Their
        // subscriptions are held as members.
        _splitSub = c->OnSplit.Attach([this](Cell* a, Cell* b) { OnCellSplit(a, b); });
        _dieSub = c->OnDie.Attach([this](Cell* cell) { OnCellDie(cell); });
        _massSub = c->OnMassChange.Attach([this](Cell* cell) { OnCellMassChange(cell); });
    }
    _state = STATE::IDLE;
}

void CellAI::StepIdle() {
    Cell* c = _cell.Get();
    // Without a cell, only Go() can start the component. A go request made during LIMBO stays set
    // until this step reads it.
    if (!_go && !(c && c->WakeOnStart)) return;
    _go = false;
    // MASS_DRIVEN is left out on purpose of this choice: it keeps the speed last stored by
    // OnCellMassChange.
    if (SpeedMode == SPEED_MODE::SET)
        _speedX = _minSpeed;
    else if (SpeedMode == SPEED_MODE::RANDOM)
        _speedX = engine::Random::Range(_minSpeed, _maxSpeed);
    _animator = gameObject()->GetComponentInChildren<Kestrum::Animation::SpriteAnimator>();
    if (auto* a = _animator.Get()) {
        // The weapon is searched for below the animator's object, so a cell without an animator
        // has no weapon collider either.
        _collider = a->gameObject()->GetComponentInChildren<engine::BoxCollider>(true);
        a->Play(0);
    }
    _attackMode = gameObject()->GetComponentInChildren<AttackMode>();
    _state = STATE::MOVING;
}

void CellAI::StepMoving() {
    // Water contacts keep raising _swim, but _swimming is never cleared, so the switch to swimming
    // happens once.
    if (_swim && !_swimming) {
        _swim = false;
        StartSwimming();
    }
    if (_die) {
        _die = false;
        // The position is read before the state changes. Since DYING never returns to this step, a
        // death is reported at most once.
        if (Cell* c = _cell.Get()) PirateKilled().Invoke(c->transform()->position());
        EnterDying();
        return;  // a corpse swings no more
    }
    // Move still uses the behaviour state of the previous frame, while Attack sees the new one. A
    // cell that begins to flee therefore stops attacking at once and gains its flight speed one
    // frame later.
    Move();
    UpdateBehaviour();
    Attack();
}

void CellAI::StartSwimming() {
    if (auto* box = gameObject()->GetComponentInChildren<engine::BoxCollider2D>()) box->SetEnabled(false);
    PlaySlot(5);
    _swimming = true;
}

void CellAI::EnterDying() {
    // The animator may still show the attack slot on the death frame: the weapon goes off now.
    _attacking = false;
    SetWeapon(false);
    _state = STATE::DYING;
}

void CellAI::Move() {
    Cell* c = _cell.Get();
    if (c) {
        // A fleeing cell taunts at any x. The others must first have passed kTauntX.
        if (_behaviourState == BEHAVIOUR_STATE::RUNNING_AWAY)
            c->RunawayTaunt();
        else if (c->transform()->position().x > kTauntX)
            c->Taunt();
    }
    const float v = EnvironmentSettings::Speed;
    float speed = v;  // standing still drifts with the world
    switch (_behaviour) {
        case BEHAVIOUR::STATIONARY:
            break;
        // MOVING cancels the scroll and holds the cell at its x. In flight only the cell's own
        // speed doubles at the end of the level: with -0.5 and a scroll of -1 the sum is -1.5,
        // then -2.
        case BEHAVIOUR::STATIONARY_RUN_AWAY:
            if (_behaviourState == BEHAVIOUR_STATE::MOVING)
                speed = 0;
            else if (_behaviourState == BEHAVIOUR_STATE::RUNNING_AWAY)
                speed = _runAwaySpeed * (EndOfLevel ? 2.0f : 1.0f) + v;
            break;
        case BEHAVIOUR::BERSERKER:
            if (_behaviourState == BEHAVIOUR_STATE::MOVING) speed = _speedX + v;
            break;
        case BEHAVIOUR::STOP_N_GO:
            if (_behaviourState == BEHAVIOUR_STATE::MOVING)
                speed = _speedX + v;
            else if (_behaviourState == BEHAVIOUR_STATE::RUNNING_AWAY)
                speed = 0;
            break;
    }
    // World space is needed because UpdateBehaviour turns a fleeing cell by 180 degrees about y.
    // In local space the same speed would carry it the opposite way.
    if (speed != 0) transform()->Translate({speed * engine::Time::deltaTime, 0, 0}, engine::Space::World);
}

void CellAI::UpdateBehaviour() {
    const float now = Now();
    switch (_behaviour) {
        case BEHAVIOUR::STATIONARY:
            break;
        case BEHAVIOUR::STATIONARY_RUN_AWAY: {
            // Flight starts only from STANDING_STILL, so the half turn below is applied once and
            // not on every frame.
            if (_behaviourState != BEHAVIOUR_STATE::STANDING_STILL || !(_inRange || EndOfLevel)) break;
            _inRange = false;
            auto* mode = _attackMode.Get();
            // A cell with a sword stands its ground, even at the end of the level. Its _inRange
            // has been cleared by now, and a lasting contact raises it again.
            if (mode && mode->Mode != AttackMode::MODE::GUN && mode->Mode != AttackMode::MODE::NONE) break;
            transform()->Rotate(0, 180, 0, engine::Space::World);
            PlaySlot(1);
            _behaviourState = BEHAVIOUR_STATE::RUNNING_AWAY;
            break;
        }
        case BEHAVIOUR::BERSERKER:
            if (!_attackBlocked) _behaviourState = BEHAVIOUR_STATE::MOVING;
            break;
        case BEHAVIOUR::STOP_N_GO:
            // The deadlines alternate: starting at 10 with a draw of 3, the cell stops at 13, and
            // with a draw of 1.5 it starts again at 14.5.
            if (_behaviourState == BEHAVIOUR_STATE::STANDING_STILL && now >= _timeToMove) {
                _timeToStop = now + engine::Random::Range(_moveTimeMin, _moveTimeMax);
                PlaySlot(1);
                _behaviourState = BEHAVIOUR_STATE::MOVING;
            } else if (_behaviourState == BEHAVIOUR_STATE::MOVING && now >= _timeToStop) {
                _timeToMove = now + engine::Random::Range(_stopTimeMin, _stopTimeMax);
                PlaySlot(0);
                _behaviourState = BEHAVIOUR_STATE::STANDING_STILL;
            }
            break;
    }
}

void CellAI::Attack() {
    auto* mode = _attackMode.Get();
    // This also skips the weapon update at the end, so the collider keeps its last setting while
    // attacks are blocked.
    if (!mode || _attackBlocked) return;
    const float now = Now();
    bool fired = false;
    if (_behaviourState == BEHAVIOUR_STATE::RUNNING_AWAY) {
        _attacking = false;
    } else {
        const engine::Vector3 pos = transform()->position();
        switch (mode->Mode) {
            case AttackMode::MODE::SWORD:
                if (_attacking) {
                    // The pause counts from the end of the swing. With a duration of 1 and a
                    // frequency of 5, a swing begun at 10 ends at 11 and the next is due at 16.
                    if (now >= _timeToStopAttacking) {
                        _attacking = false;
                        _timeToAttack = now + _attackFrequency;
                    }
                } else if (now >= _timeToAttack) {
                    _timeToStopAttacking = now + _attackDuration;
                    PlaySlot(2, true);
                    _attacking = true;
                    Play(kSoundSword);
                    fired = true;
                }
                break;
            case AttackMode::MODE::GUN:
                if (now >= _timeToAttack) {
                    // Counted from the actual shot, so a late frame shifts the later ones: due at
                    // 4, fired at 4.02 with an interval of 2, next due at 6.02. The timer and
                    // sound run even without a bullet template.
                    _timeToAttack = now + _bulletInterval;
                    if (auto& bullet = PirateList::BulletTemplate)
                        engine::Instantiate(*bullet, pos, engine::Quaternion::identity());
                    Play(kSoundGun);
                    fired = true;
                }
                break;
            // No weapon is used, but the beat still sets fired, which lets a cell with bombs throw
            // them.
            case AttackMode::MODE::NONE:
                if (now >= _timeToAttack) {
                    _timeToAttack = now + _bulletInterval;
                    Play(kSoundSword);
                    fired = true;
                }
                break;
            default:
                break;
        }
        if (fired && HasBombs)
            if (auto& bomb = PirateList::BombTemplate)
                engine::Instantiate(*bomb, pos, engine::Quaternion::identity());
    }
    // The collider follows the slot being shown, not _attacking, so it goes off as soon as the
    // animator leaves slot 2, even if the attack duration is not over.
    if (_collider) {
        auto* a = _animator.Get();
        SetWeapon(a && a->GetCurrentAnimationIndex() == 2);
    }
}

// ---- cell events ----------------------------------------------------------------------------

void CellAI::OnCellSplit(Cell* a, Cell* b) {
    // Speed, speed mode and the go request are handed on here. Behaviour and attack settings are
    // not.
    for (Cell* half : {a, b}) {
        if (!half) continue;
        auto* ai = half->GetComponent<CellAI>();
        if (!ai) continue;
        // RANDOM becomes SET so that StepIdle does not draw again: a parent that drew 1.4 gives
        // both halves 1.4.
        ai->SpeedMode = SpeedMode == SPEED_MODE::RANDOM ? SPEED_MODE::SET : SpeedMode;
        ai->_speedX = _speedX;
        // SET mode takes the minimum at go: the half keeps the parent's speed instead.
        if (ai->SpeedMode == SPEED_MODE::SET) ai->_minSpeed = _speedX;
        ai->_go = true;
    }
}

void CellAI::OnCellDie(Cell*) {
    _die = true;
    // The event can arrive between frame steps, so the weapon goes off now and the rest waits for
    // StepMoving.
    SetWeapon(false);
}

void CellAI::OnCellMassChange(Cell* cell) {
    if (SpeedMode != SPEED_MODE::MASS_DRIVEN || !cell) return;
    // Heavier cells are slower, by the square root of mass. With speeds 0.5 to 2, mass 0 gives 2,
    // mass 2500 gives 2 - 1.5 * 50 / 100 = 1.25, and mass 10000 gives 0.5.
    _speedX = _maxSpeed - (_maxSpeed - _minSpeed) * std::sqrt(cell->Mass()) / 100.0f;
}

// ---- contacts -------------------------------------------------------------------------------

void CellAI::TriggerContact(engine::Collider2D* other) {
    if (!other) return;
    // _inRange is consumed by UpdateBehaviour and must be raised again by stay contacts. Nothing
    // here sets _attackBlocked back, so one touch of a release zone lasts.
    int layer = other->gameObject()->layer;
    if (layer == CellLayers::HERD || layer == CellLayers::HERD_LEAD)
        _inRange = true;
    else if (layer == CellLayers::ATTACK_RELEASE)
        _attackBlocked = false;
}

void CellAI::OnTriggerEnter2D(engine::Collider2D* other) {
    TriggerContact(other);
}
void CellAI::OnTriggerStay2D(engine::Collider2D* other) {
    TriggerContact(other);
}

void CellAI::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (collision.gameObject && collision.gameObject->layer == CellLayers::SEA_WATER) _swim = true;
}
void CellAI::OnCollisionStay2D(const engine::Collision2D& collision) {
    OnCollisionEnter2D(collision);
}

// ---- registration ---------------------------------------------------------------------------

HT_ENUM(CellAI::SPEED_MODE, {"RANDOM", CellAI::SPEED_MODE::RANDOM}, {"SET", CellAI::SPEED_MODE::SET},
        {"MASS_DRIVEN", CellAI::SPEED_MODE::MASS_DRIVEN});
HT_ENUM(CellAI::BEHAVIOUR, {"STATIONARY", CellAI::BEHAVIOUR::STATIONARY},
        {"STATIONARY_RUN_AWAY", CellAI::BEHAVIOUR::STATIONARY_RUN_AWAY},
        {"BERSERKER", CellAI::BEHAVIOUR::BERSERKER}, {"STOP_N_GO", CellAI::BEHAVIOUR::STOP_N_GO});
HT_ENUM(CellAI::BEHAVIOUR_STATE, {"STANDING_STILL", CellAI::BEHAVIOUR_STATE::STANDING_STILL},
        {"MOVING", CellAI::BEHAVIOUR_STATE::MOVING}, {"RUNNING_AWAY", CellAI::BEHAVIOUR_STATE::RUNNING_AWAY});
HT_ENUM(CellAI::STATE, {"LIMBO", CellAI::STATE::LIMBO}, {"IDLE", CellAI::STATE::IDLE},
        {"MOVING", CellAI::STATE::MOVING}, {"SPLITTING", CellAI::STATE::SPLITTING},
        {"DYING", CellAI::STATE::DYING});

// The state, the timers and the animator and weapon references are not registered. They begin at
// their header values and are filled in by the steps.
HT_COMPONENT(CellAI) {
    t.Field("_cell", &CellAI::_cell)
        .Field("_cellGroup", &CellAI::_cellGroup)
        .Field("_speedX", &CellAI::_speedX)
        .Field("_minSpeed", &CellAI::_minSpeed)
        .Field("_maxSpeed", &CellAI::_maxSpeed)
        .Field("_runAwaySpeed", &CellAI::_runAwaySpeed)
        .Field("_behaviour", &CellAI::_behaviour)
        .Field("_behaviourState", &CellAI::_behaviourState)
        .Field("SpeedMode", &CellAI::SpeedMode)
        .Field("HasBombs", &CellAI::HasBombs)
        .Field("_attackBlocked", &CellAI::_attackBlocked)
        .Field("_attackFrequency", &CellAI::_attackFrequency)
        .Field("_attackDuration", &CellAI::_attackDuration)
        .Field("_bulletInterval", &CellAI::_bulletInterval)
        .Field("_stopTimeMin", &CellAI::_stopTimeMin)
        .Field("_stopTimeMax", &CellAI::_stopTimeMax)
        .Field("_moveTimeMin", &CellAI::_moveTimeMin)
        .Field("_moveTimeMax", &CellAI::_moveTimeMax);
}

}  // namespace Kestrum::CellEngine
