#pragma once
// A thrown bomb: flies toward the herd along a half sine on top of the world's motion, lands,
// burns its fuse, then grows a push collider and a damaging blast collider (with its picture)
// to their ranges and removes itself. The cells' contact rules do the damage.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Reflect.h"

namespace engine {
class CircleCollider2D;
class GameObject;
class Prefab;
class SphereCollider;
}  // namespace engine

class Bomb : public engine::Component {
    HT_REFLECT(Bomb);

public:
    enum class STATE {
        LIMBO = 0,
        IDLE = 1,
        MOVING = 2,
        DELAYING = 3,
        EXPLODING = 4,
        DONE = 5,
        CLEANING_UP = 6
    };

    static constexpr const char* WEAPON_BOMB_TAG = "WEAPON_BOMB";
    static constexpr int EXPLOSION_SOUND = 12;

    // Throw progress per second and the progress at which the flight ends.
    float ThrowSpeed = 2.0f;
    float ThrowDistance = 2.0f;
    // Height of the throw arc.
    float Amplitude = 1.0f;
    // Fuse after landing, seconds.
    float DetonationDelay = 1.0f;
    // Final radii of the damage and push colliders.
    float BlastRange = 1.0f;
    float PushRange = 1.0f;

    // Requests a throw; a bomb asks for one itself when it starts.
    void Throw() { _throw = true; }

    STATE State() const { return _state; }
    float CurrentDistance() const { return _currentDistance; }
    float TimeToBlow() const { return _timeToBlow; }
    engine::SphereCollider* DamageCollider() const { return _damage.Get(); }
    engine::CircleCollider2D* PushCollider() const { return _push.Get(); }

    void Start() override;
    void Update() override;

private:
    // One frame of flight; true when it has ended.
    bool FlightStep(float dt);
    void Explode();
    void GrowBlast(float dt);

    engine::Ref<engine::CircleCollider2D> _push;
    engine::Ref<engine::SphereCollider> _damage;
    engine::Ref<engine::GameObject> _sprite;
    std::shared_ptr<engine::Prefab> _explosionTemplate;
    STATE _state = STATE::LIMBO;
    bool _throw = false;
    float _pushSpeed = 5.0f;
    float _damageSpeed = 5.0f;
    float _currentDistance = 0.0f;
    float _lastAmplitude = 0.0f;
    float _timeToBlow = 0.0f;
    engine::Vector3 _offset;
};
