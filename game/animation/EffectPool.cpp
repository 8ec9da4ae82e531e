/*
 * Collects spawn requests for one template and, when drained, places the copies in a fixed ring of
 * slots. Initialize has to come before the first drain: without a template or slots, requests are
 * used up with nothing shown.
 */
#include "game/animation/EffectPool.h"

#include <algorithm>

#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"

namespace Kestrum::Animation {

void EffectPool::Initialize(const std::string& templatePath) {
    _template = engine::Resources::Load<engine::Prefab>(templatePath);  // a failure is logged with its reason
    // A negative MaxEffects counts as 0 and gives an empty ring, which SpawnEffect rejects before
    // it divides by the ring size.
    _effects.assign(static_cast<size_t>(std::max(0, MaxEffects)), nullptr);
    _currentEffect = 0;
}

void EffectPool::RequestSpawn(const engine::Vector3& position, engine::Transform* parent) {
    if (!_spawnRequest) _spawnRequest.emplace();
    _spawnRequest->push_back(SpawnRequest{position, parent});
}

void EffectPool::HanldeSpawnRequest() {
    if (!_spawnRequest || _spawnRequest->empty()) return;
    // Requests made while these are carried out wait for the next step.
    std::vector<SpawnRequest> pending = std::move(*_spawnRequest);
    // A moved-from vector has no guaranteed content, so it is emptied before new requests can be
    // appended.
    _spawnRequest->clear();
    for (const SpawnRequest& r : pending) SpawnEffect(r);
}

engine::GameObject* EffectPool::Slot(int index) const {
    if (index < 0 || index >= static_cast<int>(_effects.size())) return nullptr;
    engine::GameObject* go = _effects[static_cast<size_t>(index)].Get();
    return go && !go->IsDestroying() ? go : nullptr;
}

void EffectPool::SpawnEffect(const SpawnRequest& request) {
    if (!_template || _effects.empty()) return;
    auto& slot = _effects[static_cast<size_t>(_currentEffect)];
    // The slot may still hold a copy whose lifetime has not run out; it is removed first so the
    // ring never tracks more copies than slots.
    if (engine::GameObject* old = slot.Get()) engine::DestroyImmediate(old);
    engine::GameObject* copy =
        engine::Instantiate(*_template, request.Position, engine::Quaternion::identity(), nullptr);
    slot = copy;
    if (copy) {
        if (engine::Transform* parent = request.Parent.Get()) copy->transform()->SetParent(parent, true);
        if (MaxLifeTime > 0) engine::Destroy(copy, MaxLifeTime);
    }
    // With 10 slots, index 9 wraps to 0, so the eleventh spawn replaces the first copy.
    _currentEffect = (_currentEffect + 1) % static_cast<int>(_effects.size());
}

}  // namespace Kestrum::Animation
