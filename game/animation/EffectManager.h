#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/animation/EffectPool.h"

namespace engine {
class Transform;
}

namespace Kestrum::Animation {

// The level's short visual effects: one template per kind, loaded over the first frame steps,
// each played from a pool of ten. Requests are queued and carried out on the next frame step.
class EffectManager : public engine::Component {
public:
    enum class EFFECT { COIN = 0, DEATH = 1, ROCK_HIT = 2, WOOD_HIT = 3, SHIELD_DESTROYED = 4, TOTAL = 5 };
    enum class STATE { LIMBO = 0, LOADING = 1, READY = 2 };

    static const std::array<std::string, 5> _templatePath;

    // Forwards to the current live manager; dropped when there is none.
    static void RequestSpawn(EFFECT effect, const engine::Vector3& position,
                             engine::Transform* parent = nullptr);
    static EffectManager* Instance();

    // Plays the kind's sound and queues the request on its pool.
    void Spawn(EFFECT effect, const engine::Vector3& position, engine::Transform* parent = nullptr);

    STATE State() const { return _state; }
    // The pool of a kind once created, else null.
    EffectPool* Pool(EFFECT effect) const;

    void Update() override;
    void OnDestroy() override;

private:
    static engine::Ref<EffectManager> _instance;
    std::vector<std::unique_ptr<EffectPool>> _effects;
    // Requests for kinds whose pool is not created yet; handed over when it is.
    std::vector<std::vector<EffectPool::SpawnRequest>> _early;
    int _currentLoadIndex = 0;
    STATE _state = STATE::LIMBO;
};

}  // namespace Kestrum::Animation
