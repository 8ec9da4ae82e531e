#pragma once
// An obstacle the herd hacks down, or a pirate's shield. Sits on a child of what it guards:
// zombie swords and claws wear its health down (harder with a big or burning herd, doubled on
// the first levels), and when it breaks its parent goes, with a chance of a coin reward.
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Reflect.h"
#include "game/animation/EffectManager.h"
#include "game/herd/HerdDamage.h"

namespace engine {
class Animation;
class Collider;
class GameObject;
}  // namespace engine
namespace Kestrum::CellEngine {
class Cell;
}

class DestructableObject : public engine::Component {
    HT_REFLECT(DestructableObject);

public:
    enum class STATE { IDLE = 0, TAKING_DAMAGE = 1, DESTROYED = 2 };

    static constexpr int SWORD_LAYER = 13;
    static constexpr int CLAW_LAYER = 21;
    static constexpr const char* ZOMBIE_SWORD_TAG = "ZOMBIE_SWORD";

    // The damage factor from the herd's size (HerdDamage): (herdSize - 1) x 0.1 + 1.
    static inline float& HerdDamageMultiplier = HerdDamage::Multiplier;
    static void SetHerdDamageMultiplier(int herdSize) { HerdDamage::SetFromHerdSize(herdSize); }
    static void ResetStatics() { HerdDamage::ResetStatics(); }

    // A broken obstacle's reward, process-wide so the obstacles need not know who shows it: the
    // coins it scores, at its position (the score counts them), then, unless the coin balance is
    // at its limit, the coin pictures thrown from there (the coin counter catches them).
    static engine::Callback<int, engine::Vector3>& CoinsScored() {
        static engine::Callback<int, engine::Vector3> scored;
        return scored;
    }
    static engine::Callback<int, engine::Vector3>& CoinsThrown() {
        static engine::Callback<int, engine::Vector3> thrown;
        return thrown;
    }

    float OverallRewardChance = 0.33f;
    std::vector<int> Reward{6, 9, 15};
    // Weights of the amounts, parallel to Reward.
    std::vector<float> ChanceForRewaRD{0.65f, 0.25f, 0.1f};
    Kestrum::Animation::EffectManager::EFFECT DestroyEffect =
        Kestrum::Animation::EffectManager::EFFECT::ROCK_HIT;

    // Damage a hit by `attacker` deals now: mass x multiplier / 20, doubled when burning and
    // again on levels 0 to 2 (0-based). 0 without an attacker.
    static float DamageFrom(const Kestrum::CellEngine::Cell* attacker);
    // The coin amount the weight walk picks for r2 (strict <, zero amounts skipped); 0 for none.
    int ChooseReward(float r2) const;
    // Applies a hit as a contact would (sound by kind, damage from the attacker's cell).
    void Hit(engine::GameObject* weapon);

    float Health() const { return _health; }
    void SetHealth(float health) { _health = health; }
    STATE State() const { return _state; }

    void Update() override;
    void OnTriggerEnter(engine::Collider* other) override;

private:
    void DestroyGuarded();
    void PayReward(const engine::Vector3& position);

    float _health = 10.0f;
    STATE _state = STATE::IDLE;
    engine::Ref<engine::Animation> _animation;
    bool _hit = false;
};
