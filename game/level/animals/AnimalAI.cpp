/*
 * Runs an animal as a state machine stepped once per Update, from waiting for its animator through
 * standing and walking to dying and removal. The cell and animator callbacks only raise flags;
 * Update reads them later, so state changes stay in the state machine. While standing or walking,
 * the animal is carried along x at the environment's speed, and passing the world's end destroys
 * it without a death animation.
 */
#include "game/level/animals/AnimalAI.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "game/animation/SpriteAnimator.h"
#include "game/cellengine/Cell.h"
#include "game/level/taunts/Taunt.h"
#include "game/level/world/EnvironmentSettings.h"

using namespace engine;
using Kestrum::Animation::ANIMATION_ID;
using Kestrum::Animation::SpriteAnimator;
using Kestrum::CellEngine::Cell;
using SHAPE = Kestrum::CellEngine::CellShapeList::SHAPE;

HT_ENUM(AnimalAI::STATE, {"LIMBO", AnimalAI::STATE::LIMBO}, {"IDLE", AnimalAI::STATE::IDLE},
        {"MOVING", AnimalAI::STATE::MOVING}, {"DYING", AnimalAI::STATE::DYING},
        {"DEAD", AnimalAI::STATE::DEAD});
HT_ENUM(AnimalAI::DIRECTION, {"LEFT", AnimalAI::DIRECTION::LEFT}, {"RIGHT", AnimalAI::DIRECTION::RIGHT});

HT_COMPONENT(AnimalAI) {
    t.Field("_cell", &AnimalAI::_cell).Field("_taunt", &AnimalAI::_taunt).Field("_speed", &AnimalAI::_speed);
}

namespace {
// The same slots serve chickens and pigs; the animator reports which animation finished by its ID,
// not by these numbers.
constexpr int STAND_SLOT = 0;
constexpr int WALK_SLOT = 1;
constexpr int DIE_SLOT = 2;
}  // namespace

void AnimalAI::OnDie(Cell*) {
    _die = true;
}

// Stand and walk animations finishing are ignored, so only a death animation can let DYING move
// on.
void AnimalAI::OnAnimationDone(ANIMATION_ID animation, int) {
    if (animation == ANIMATION_ID::CHICKEN_DIE || animation == ANIMATION_ID::PIG_DIE) _dead = true;
}

void AnimalAI::Die() {
    _die = false;
    if (SpriteAnimator* animator = _animator.Get()) animator->Play(DIE_SLOT);
    _state = STATE::DYING;
}

// An animal nobody caught drifts on past the end of the world like the hazard it came with; it
// is removed there as the hazard is, or it would go on being simulated for the rest of the run.
bool AnimalAI::LeftTheWorld() {
    // Returns true once removal is requested and the state is DEAD. Callers must then leave their
    // case at once, or a timer that is due could put the state back to MOVING or IDLE.
    if (!(transform()->position().x > EnvironmentSettings::EndOfTheWorldX)) return false;
    Destroy(gameObject());
    _state = STATE::DEAD;
    return true;
}

void AnimalAI::Update() {
    float now = Time::timeSinceLevelLoad;
    float dt = Time::deltaTime;
    float v = EnvironmentSettings::Speed;
    switch (_state) {
        case STATE::LIMBO: {
            // The cell builds its shape (and so the animator) on its first step.
            SpriteAnimator* animator = gameObject()->GetComponentInChildren<SpriteAnimator>();
            // Stays in LIMBO and tries again next frame, so the subscriptions below are made once,
            // when the animator exists.
            if (!animator) break;
            _animator = animator;
            if (Cell* cell = _cell.Get()) _dieSub = cell->OnDie.Attach([this](Cell* c) { OnDie(c); });
            _doneSub =
                animator->OnDone.Attach([this](ANIMATION_ID id, int index) { OnAnimationDone(id, index); });
            animator->Play(STAND_SLOT);
            _timeToMove = now + Random::Range(0.0f, 2.0f);
            if (Cell* cell = _cell.Get(); cell && cell->GetShape() == SHAPE::CHICKEN)
                if (Taunt* taunt = _taunt.Get()) taunt->SetMode(Taunt::MODE::CHICKEN);
            _state = STATE::IDLE;
            break;
        }
        case STATE::IDLE:
            if (_die) {
                Die();
                break;
            }
            transform()->Translate(Vector3{v * dt, 0, 0}, Space::World);
            if (LeftTheWorld()) break;
            if (now >= _timeToMove) {
                // The starting value is RIGHT, so this flip makes the first walk go LEFT.
                _direction = _direction == DIRECTION::LEFT ? DIRECTION::RIGHT : DIRECTION::LEFT;
                if (SpriteAnimator* animator = _animator.Get()) {
                    // A half turn per flip keeps the sprite's facing in step with _direction;
                    // standing keeps the last facing.
                    animator->transform()->Rotate(0.0f, 180.0f, 0.0f, Space::Self);
                    animator->Play(WALK_SLOT);
                }
                _timeToStopMoving = now + Random::Range(1.0f, 2.0f);
                _state = STATE::MOVING;
            }
            break;
        case STATE::MOVING: {
            if (_die) {
                Die();
                break;
            }
            // LEFT is towards positive x, along with the drift. With v = 2 and _speed = 0.5, the
            // animal moves at 2.5 going LEFT and 1.5 going RIGHT.
            float step = _direction == DIRECTION::LEFT ? v + _speed : v - _speed;
            transform()->Translate(Vector3{dt * step, 0, 0}, Space::World);
            if (LeftTheWorld()) break;
            if (now >= _timeToStopMoving) {
                if (SpriteAnimator* animator = _animator.Get()) animator->Play(STAND_SLOT);
                _timeToMove = now + Random::Range(0.0f, 5.0f);
                _state = STATE::IDLE;
            }
            break;
        }
        case STATE::DYING:
            if (_dead) {
                _dead = false;
                // Moving to DEAD in the same step means the delayed removal is requested only
                // once.
                Destroy(gameObject(), REMOVAL_DELAY);
                _state = STATE::DEAD;
            }
            break;
        case STATE::DEAD:
            break;
    }
}
