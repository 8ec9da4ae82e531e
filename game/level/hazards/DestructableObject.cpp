/*
 * Turns weapon contacts into lost health, and lost health into a broken obstacle with a possible
 * reward. A contact reaches Hit, which subtracts DamageFrom the attacker's cell and raises a flag;
 * it never breaks anything itself. Update reads health and flag on a later call and moves the
 * state between idle, taking damage and destroyed, so reward, effect and removal all start there,
 * once.
 */
#include "game/level/hazards/DestructableObject.h"

#include <algorithm>

#include "engine/animation/Animation.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/physics3d/Collider.h"
#include "game/cellengine/Cell.h"
#include "game/core/SoundManager.h"
#include "game/herd/MoneyBlocks.h"
#include "game/level/progress/LevelManager.h"

using namespace engine;

static engine::ResetHook g_reset(&DestructableObject::ResetStatics);
using Kestrum::Animation::EffectManager;
using Kestrum::CellEngine::Cell;
using Kestrum::Core::SoundManager;

HT_ENUM(DestructableObject::STATE, {"IDLE", DestructableObject::STATE::IDLE},
        {"TAKING_DAMAGE", DestructableObject::STATE::TAKING_DAMAGE},
        {"DESTROYED", DestructableObject::STATE::DESTROYED});

HT_COMPONENT(DestructableObject) {
    t.Field("_health", &DestructableObject::_health)
        .Field("OverallRewardChance", &DestructableObject::OverallRewardChance)
        .Field("Reward", &DestructableObject::Reward)
        .Field("ChanceForRewaRD", &DestructableObject::ChanceForRewaRD)
        .Field("_animation", &DestructableObject::_animation)
        .Field("DestroyEffect", &DestructableObject::DestroyEffect);
}

namespace {
constexpr int SWORD_HIT_SOUND = 4;
constexpr int CLAW_HIT_SOUND = 9;
constexpr int COINS_THROWN = 3;
// Levels 0 to 2 (the first three the player sees) break obstacles twice as fast.
constexpr int EASY_LEVELS_UP_TO = 2;
}  // namespace

// The doublings stack: mass 10 at multiplier 2 gives 10 x 2 / 20 = 1, and a burning attacker on
// level 2 deals 4.
float DestructableObject::DamageFrom(const Cell* attacker) {
    if (!attacker) return 0.0f;
    float d = attacker->Mass() * HerdDamage::Multiplier / 20.0f;
    if (attacker->Burning()) d *= 2.0f;
    if (LevelManager::CurrentLevel() <= EASY_LEVELS_UP_TO) d *= 2.0f;
    return d;
}

void DestructableObject::Hit(GameObject* weapon) {
    if (!weapon || _state == STATE::DESTROYED) return;
    // A sword without the zombie tag falls through to the last branch, so it makes neither sound
    // nor damage.
    if (weapon->layer == SWORD_LAYER && weapon->CompareTag(ZOMBIE_SWORD_TAG)) {
        SoundManager::PlaySound(SWORD_HIT_SOUND, false);
    } else if (weapon->layer == CLAW_LAYER) {
        SoundManager::PlaySound(CLAW_HIT_SOUND, false);
    } else {
        return;
    }
    // A weapon that belongs to no cell (a loose prop on the weapon layer) makes the sound but no dent.
    const Cell* attacker = weapon->GetComponentInParent<Cell>();
    if (!attacker) return;
    _health -= DamageFrom(attacker);
    _hit = true;
}

void DestructableObject::OnTriggerEnter(Collider* other) {
    if (other) Hit(other->gameObject());
}

int DestructableObject::ChooseReward(float r2) const {
    // Walk only as far as both lists go: a longer weight list has no amounts to pay.
    size_t n = std::min(Reward.size(), ChanceForRewaRD.size());
    // Running sum of the weights: with 0.65, 0.25, 0.1 a draw of 0.7 passes the first bound and
    // stops below 0.9, giving 9.
    float sum = 0.0f;
    for (size_t i = 0; i < n; ++i) {
        sum += ChanceForRewaRD[i];
        // A skipped zero amount still adds its weight, so its share of draws goes to the next
        // nonzero entry.
        if (r2 < sum && Reward[i] != 0) return Reward[i];
    }
    return 0;
}

void DestructableObject::PayReward(const Vector3& position) {
    // Tested apart from the draw, because a draw of exactly 0 would pass the <= below even at
    // chance 0.
    if (!(OverallRewardChance > 0.0f)) return;
    if (!(Random::value() <= OverallRewardChance)) return;
    int coins = ChooseReward(Random::value());
    if (coins == 0) return;
    CoinsScored().Invoke(coins, position);
    if (MoneyBlocks::IsLimit()) return;
    CoinsThrown().Invoke(COINS_THROWN, position);
    MoneyBlocks::AddBlocks(coins);
}

void DestructableObject::DestroyGuarded() {
    Vector3 position = transform()->position();
    PayReward(position);
    Transform* parent = transform()->parent();
    Transform* grandparent = parent ? parent->parent() : nullptr;
    // The effect hangs on the grandparent because the parent is about to be destroyed and would
    // take its children along.
    EffectManager::RequestSpawn(DestroyEffect, position, grandparent);
    _state = STATE::DESTROYED;
    // The component guards its parent; one placed at a root takes only itself away.
    Destroy(parent ? parent->gameObject() : gameObject());
}

void DestructableObject::Update() {
    switch (_state) {
        case STATE::IDLE:
            // Health comes before the flag, so a killing blow breaks the obstacle without starting
            // the hit animation.
            if (_health <= 0.0f) {
                DestroyGuarded();
            } else if (_hit) {
                _hit = false;
                if (Animation* animation = _animation.Get()) animation->Play();
                _state = STATE::TAKING_DAMAGE;
            }
            break;
        case STATE::TAKING_DAMAGE: {
            if (_health <= 0.0f) {
                DestroyGuarded();
                break;
            }
            Animation* animation = _animation.Get();
            // With no animation set, this state ends on its next Update.
            if (!animation || !animation->isPlaying()) {
                _state = STATE::IDLE;
                // Hits landed during the animation have already cost health; dropping the flag
                // only keeps them from replaying it.
                _hit = false;
            }
            break;
        }
        case STATE::DESTROYED:
            break;
    }
}
