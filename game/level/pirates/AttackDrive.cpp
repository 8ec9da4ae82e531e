/*
 * Trigger contacts, 2D and 3D alike, end in Touch, which remembers the victim and raises _attack.
 * Update then runs two small state machines, the chase before the swing, and FixedUpdate turns the
 * chased target into this step's Offset. The order in Update matters: an idle swing consumes
 * _attack, and the chase needs to see that same flag to accept a new victim.
 */
#include "game/level/pirates/AttackDrive.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics3d/BoxCollider.h"
#include "game/animation/SpriteAnimator.h"
#include "game/cellengine/Cell.h"
#include "game/core/SoundManager.h"

using namespace engine;
using Kestrum::Animation::SpriteAnimator;
using Kestrum::CellEngine::Cell;
using Kestrum::Core::SoundManager;

HT_ENUM(AttackDrive::STATE, {"IDLE", AttackDrive::STATE::IDLE}, {"ATTACKING", AttackDrive::STATE::ATTACKING},
        {"COOLDOWN", AttackDrive::STATE::COOLDOWN});
HT_ENUM(AttackDrive::CHASE_STATE, {"IDLE", AttackDrive::CHASE_STATE::IDLE},
        {"CHASING", AttackDrive::CHASE_STATE::CHASING});

HT_COMPONENT(AttackDrive) {
    t.Field("_speed", &AttackDrive::_speed)
        .Field("_maxStep", &AttackDrive::_maxStep)
        .Field("_attackFrequency", &AttackDrive::_attackFrequency);
}

namespace {
constexpr int SWING_SOUND = 5;
constexpr int SWING_SLOT = 2;
}  // namespace

// An equal x is not behind: with both at 3.0 the difference is 0, so the target stays usable.
bool AttackDrive::TargetBehind() const {
    Cell* target = _target.Get();
    if (!target) return true;
    // The herd runs toward lower x: anything at a greater x is behind the zombie.
    return target->transform()->position().x - transform()->position().x > 0.0f;
}

bool AttackDrive::TargetUsable() const {
    Cell* target = _target.Get();
    return target && target->IsActive() && !TargetBehind();
}

// A chase starts only while _attack is up and the touched object differs from the last one chased.
// After victim A, touching A again does nothing, but touching B makes A eligible once more.
void AttackDrive::StepChase() {
    switch (_chaseState) {
        case CHASE_STATE::CHASING:
            if (!TargetUsable()) {
                _target = nullptr;
                _chaseState = CHASE_STATE::IDLE;
            }
            break;
        case CHASE_STATE::IDLE: {
            GameObject* seen = _newTarget.Get();
            if (_attack && seen && seen != _lastTarget.Get()) {
                // The victim's collider may sit below its Cell, hence the search through parents.
                // If no Cell is found the state still becomes CHASING, and the next Update drops
                // back to IDLE because a null target is not usable.
                _target = seen->GetComponentInParent<Cell>();
                _chaseState = CHASE_STATE::CHASING;
                _lastTarget = seen;
            }
            break;
        }
    }
}

void AttackDrive::SetWeapon(bool enabled) {
    if (BoxCollider* weapon = _collider.Get()) weapon->SetEnabled(enabled);
}

// _attackFrequency is a pause in seconds, not a rate. With 1.0 and ATTACKING handled at time 10.0,
// COOLDOWN lasts until the first Update at 11.0 or later.
void AttackDrive::StepSwing() {
    float now = Time::timeSinceLevelLoad;
    switch (_state) {
        case STATE::IDLE:
            if (!_attack) break;
            // The request is spent even when no animator turns up below; a later contact or
            // StartAttack must raise it again.
            _attack = false;
            if (!_spriteAnimator.Get()) {
                // The drive sits on a child, so the search starts at the parent to reach animators
                // on sibling branches. Both references are cached and looked up again only while
                // the animator reference is null.
                Transform* parent = transform()->parent();
                GameObject* root = parent ? parent->gameObject() : gameObject();
                if (SpriteAnimator* animator = root->GetComponentInChildren<SpriteAnimator>(true)) {
                    _spriteAnimator = animator;
                    _collider = animator->GetComponentInChildren<BoxCollider>(true);
                }
            }
            if (SpriteAnimator* animator = _spriteAnimator.Get()) {
                animator->Play(SWING_SLOT, true);
                SoundManager::PlaySound(SWING_SOUND, false);
                _state = STATE::ATTACKING;
            }
            break;
        case STATE::ATTACKING: {
            _timeToAttack = now + _attackFrequency;
            SpriteAnimator* animator = _spriteAnimator.Get();
            SetWeapon(animator && animator->IsEventFrame());
            _state = STATE::COOLDOWN;
            break;
        }
        case STATE::COOLDOWN:
            if (now >= _timeToAttack) {
                // Switched off before leaving, because IDLE never touches the collider and a last
                // event frame would otherwise leave the weapon live. Requests raised during the
                // cooldown are dropped with it.
                SetWeapon(false);
                _attack = false;
                _state = STATE::IDLE;
            } else {
                SpriteAnimator* animator = _spriteAnimator.Get();
                SetWeapon(animator && animator->IsEventFrame());
            }
            break;
    }
}

void AttackDrive::Update() {
    StepChase();
    StepSwing();
}

void AttackDrive::FixedUpdate() {
    // Cleared first so that a step without a usable target adds no leftover movement. The target
    // is tested again here because it may have become unusable since the last Update.
    Offset = {0.0f, 0.0f};
    if (_chaseState != CHASE_STATE::CHASING || !TargetUsable()) return;
    Vector3 p = transform()->position();
    Vector3 q = _target.Get()->transform()->position();
    // With _speed 1 and a 0.02 s step the lunge covers 2% of the gap: 10 units gives 0.2, while
    // 100 units gives 2, which the default _maxStep cuts to 1.
    _newPos = Vector3::Lerp(p, q, _speed * Time::fixedDeltaTime);
    // The lunge is clamped per axis so a far victim pulls no faster than _maxStep a step.
    if (std::fabs(_newPos.x - p.x) > _maxStep) _newPos.x = p.x + std::copysign(_maxStep, _newPos.x - p.x);
    if (std::fabs(_newPos.y - p.y) > _maxStep) _newPos.y = p.y + std::copysign(_maxStep, _newPos.y - p.y);
    Offset = {_newPos.x - p.x, _newPos.y - p.y};
}

void AttackDrive::Touch(GameObject* other) {
    if (!other) return;
    if (other->layer == REMOVAL_LAYER) {
        // Removal takes the parent, and so the whole zombie, rather than just this child.
        Transform* parent = transform()->parent();
        Destroy(parent ? parent->gameObject() : gameObject());
    } else if (other->layer == VICTIM_LAYER) {
        _attack = true;
        _newTarget = other;
    }
}

void AttackDrive::OnTriggerEnter(Collider* other) {
    if (other) Touch(other->gameObject());
}

void AttackDrive::OnTriggerEnter2D(Collider2D* other) {
    if (other) Touch(other->gameObject());
}

void AttackDrive::OnTriggerStay(Collider* other) {
    if (other) Touch(other->gameObject());
}

void AttackDrive::OnTriggerStay2D(Collider2D* other) {
    if (other) Touch(other->gameObject());
}
