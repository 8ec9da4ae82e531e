/*
 * Turns effect requests into pooled copies: the sound plays at once, the visual follows later.
 * Update first makes this object the current manager, then builds one pool per frame step, and
 * drains the pools only after the last one is built. Requests for a kind whose pool is still to
 * come wait in _early and move over when it is made. With five kinds, steps 2 to 6 build the pools
 * and step 7 is the first that can show a copy.
 */
#include "game/animation/EffectManager.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "game/core/SoundManager.h"

namespace Kestrum::Animation {

// Indexed by the EFFECT value, so the order must follow the enum: WOOD_HIT is 3 and takes the
// fourth path.
const std::array<std::string, 5> EffectManager::_templatePath = {
    "Prefabs/Coins", "Prefabs/ZombieDeath", "Prefabs/Hollowtide/RockHit", "Prefabs/Hollowtide/WoodHit",
    "Prefabs/Hollowtide/ShieldDestroyed"};

engine::Ref<EffectManager> EffectManager::_instance;

namespace {
constexpr int kKinds = static_cast<int>(EffectManager::EFFECT::TOTAL);

// TOTAL is refused too, although it has a registered name: 5 is not below kKinds.
bool ValidKind(EffectManager::EFFECT effect) {
    const int k = static_cast<int>(effect);
    if (k >= 0 && k < kKinds) return true;
    // Kinds come from per-object settings in content; a wrong number must not reach the pools.
    engine::Debug::LogWarning("effect " + std::to_string(k) + " does not exist; request dropped");
    return false;
}
}  // namespace

EffectManager* EffectManager::Instance() {
    EffectManager* m = _instance.Get();
    return m && !m->IsDestroying() ? m : nullptr;
}

void EffectManager::RequestSpawn(EFFECT effect, const engine::Vector3& position, engine::Transform* parent) {
    if (EffectManager* m = Instance()) m->Spawn(effect, position, parent);
}

// Checks against the vector's own size because _effects is empty before the first Update; during
// loading, kinds not reached yet give null.
EffectPool* EffectManager::Pool(EFFECT effect) const {
    const int k = static_cast<int>(effect);
    if (k < 0 || k >= static_cast<int>(_effects.size())) return nullptr;
    return _effects[static_cast<size_t>(k)].get();
}

void EffectManager::Spawn(EFFECT effect, const engine::Vector3& position, engine::Transform* parent) {
    if (!ValidKind(effect)) return;
    // The sound does not wait for the pool, so it plays even while the template is still to be
    // loaded. COIN and DEATH play none.
    switch (effect) {
        case EFFECT::ROCK_HIT:
            Kestrum::Core::SoundManager::PlaySound(1, false);
            break;
        case EFFECT::WOOD_HIT:
        case EFFECT::SHIELD_DESTROYED:
            Kestrum::Core::SoundManager::PlaySound(2, false);
            break;
        default:
            break;
    }
    const size_t k = static_cast<size_t>(effect);
    if (EffectPool* pool = Pool(effect))
        pool->RequestSpawn(position, parent);
    else if (k < _early.size())
        _early[k].push_back({position, parent});
}

void EffectManager::Update() {
    switch (_state) {
        case STATE::LIMBO:
            _instance = this;
            _effects.clear();
            _effects.resize(kKinds);
            _early.assign(kKinds, {});
            _currentLoadIndex = 0;
            _state = STATE::LOADING;
            break;
        case STATE::LOADING: {
            const size_t k = static_cast<size_t>(_currentLoadIndex);
            auto pool = std::make_unique<EffectPool>();
            // Both limits are set before Initialize, which sizes the ring from MaxEffects.
            pool->MaxEffects = 10;
            pool->MaxLifeTime = 10.0f;
            pool->Initialize(_templatePath[k]);
            for (const auto& r : _early[k]) pool->RequestSpawn(r.Position, r.Parent.Get());
            _early[k].clear();
            _effects[k] = std::move(pool);
            if (++_currentLoadIndex >= kKinds) _state = STATE::READY;
            break;
        }
        case STATE::READY:
            for (auto& pool : _effects)
                if (pool) pool->HanldeSpawnRequest();
            break;
    }
}

void EffectManager::OnDestroy() {
    // A newer manager may have taken over in its own first Update, so the reference is cleared
    // only if it still points to this one.
    if (_instance.Get() == this) _instance = nullptr;
}

HT_ENUM(EffectManager::EFFECT, {"COIN", EffectManager::EFFECT::COIN}, {"DEATH", EffectManager::EFFECT::DEATH},
        {"ROCK_HIT", EffectManager::EFFECT::ROCK_HIT}, {"WOOD_HIT", EffectManager::EFFECT::WOOD_HIT},
        {"SHIELD_DESTROYED", EffectManager::EFFECT::SHIELD_DESTROYED},
        {"TOTAL", EffectManager::EFFECT::TOTAL});

HT_COMPONENT(EffectManager) {}

}  // namespace Kestrum::Animation
