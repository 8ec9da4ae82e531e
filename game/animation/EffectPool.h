#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Prefab;
class Transform;
}  // namespace engine

namespace Kestrum::Animation {

// The copies of one effect template: a ring of slots reused oldest first, each copy destroying
// itself after its lifetime.
class EffectPool {
public:
    struct SpawnRequest {
        engine::Vector3 Position;
        engine::Ref<engine::Transform> Parent;
    };

    int MaxEffects = 10;
    float MaxLifeTime = 10.0f;  // seconds of game time; 0 or less: until the slot is reused

    // Loads the template (a missing one leaves the pool unable to spawn) and empties the ring.
    void Initialize(const std::string& templatePath);
    void RequestSpawn(const engine::Vector3& position, engine::Transform* parent);
    // Carries out every pending request, oldest first.
    void HanldeSpawnRequest();

    bool HasTemplate() const { return _template != nullptr; }
    int CurrentEffect() const { return _currentEffect; }
    int PendingRequests() const { return _spawnRequest ? static_cast<int>(_spawnRequest->size()) : 0; }
    // The live effect in a slot, or null.
    engine::GameObject* Slot(int index) const;

private:
    void SpawnEffect(const SpawnRequest& request);

    std::shared_ptr<engine::Prefab> _template;
    std::vector<engine::Ref<engine::GameObject>> _effects;
    int _currentEffect = 0;
    std::optional<std::vector<SpawnRequest>> _spawnRequest;
};

}  // namespace Kestrum::Animation
