/*
 * Runs a thrown bomb as a state machine that Update advances. Start requests a throw, which
 * carries the bomb from LIMBO through IDLE into flight; it then waits out its fuse, switches its
 * colliders on, grows them and destroys its object. Flight leaves its movement in _offset, the
 * world's motion is added to it, and both are applied in one world-space move. The fuse runs on
 * the level clock, while flight and growth advance by frame time.
 */
#include "game/level/hazards/Bomb.h"

#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics3d/SphereCollider.h"
#include "game/core/SoundManager.h"
#include "game/level/world/EnvironmentSettings.h"

using namespace engine;
using Kestrum::Core::SoundManager;

HT_ENUM(Bomb::STATE, {"LIMBO", Bomb::STATE::LIMBO}, {"IDLE", Bomb::STATE::IDLE},
        {"MOVING", Bomb::STATE::MOVING}, {"DELAYING", Bomb::STATE::DELAYING},
        {"EXPLODING", Bomb::STATE::EXPLODING}, {"DONE", Bomb::STATE::DONE},
        {"CLEANING_UP", Bomb::STATE::CLEANING_UP});

HT_COMPONENT(Bomb) {
    t.Field("ThrowSpeed", &Bomb::ThrowSpeed)
        .Field("ThrowDistance", &Bomb::ThrowDistance)
        .Field("Amplitude", &Bomb::Amplitude)
        .Field("DetonationDelay", &Bomb::DetonationDelay)
        .Field("BlastRange", &Bomb::BlastRange)
        .Field("PushRange", &Bomb::PushRange)
        .Field("_push", &Bomb::_push)
        .Field("_damage", &Bomb::_damage)
        .Field("_sprite", &Bomb::_sprite)
        .Field("_explosionTemplate", &Bomb::_explosionTemplate)
        .Field("_pushSpeed", &Bomb::_pushSpeed)
        .Field("_damageSpeed", &Bomb::_damageSpeed);
}

namespace {
constexpr float EXPLOSION_LIFETIME = 1.0f;

// Switching on also activates the owning object, but switching off disables only the component. A
// null component is ignored.
void SwitchOn(Component* c, bool on) {
    if (!c) return;
    if (on && !c->gameObject()->activeSelf()) c->gameObject()->SetActive(true);
    c->SetEnabled(on);
}
}  // namespace

void Bomb::Start() {
    Throw();
}

bool Bomb::FlightStep(float dt) {
    _currentDistance += ThrowSpeed * dt;
    // A zero distance would divide by zero, so such a throw has no arc.
    float h = ThrowDistance != 0.0f
                  ? Amplitude * std::sin(std::numbers::pi_v<float> * _currentDistance / ThrowDistance)
                  : 0.0f;
    // Only the change in height since the last frame is moved, so the steps add up to the arc.
    // With the defaults, height is 1 at distance 1 and back to about 0 at distance 2.
    _offset = Vector3{ThrowSpeed * dt + dt, h - _lastAmplitude, 0.0f};
    _lastAmplitude = h;
    return _currentDistance >= ThrowDistance;
}

void Bomb::Explode() {
    SwitchOn(_push.Get(), true);
    SwitchOn(_damage.Get(), true);
    SoundManager::PlaySound(EXPLOSION_SOUND, false);
    if (_explosionTemplate) {
        if (GameObject* blast = Instantiate(*_explosionTemplate, transform()->position(),
                                            Quaternion::identity(), transform()))
            Destroy(blast, EXPLOSION_LIFETIME);
    }
}

void Bomb::GrowBlast(float dt) {
    CircleCollider2D* push = _push.Get();
    SphereCollider* damage = _damage.Get();
    GameObject* sprite = _sprite.Get();
    // A template without one of the colliders counts that one as grown.
    bool pushDone = !push || push->radius >= PushRange;
    bool damageDone = !damage || damage->radius >= BlastRange;
    if (!pushDone) push->radius += _pushSpeed * dt;
    if (!damageDone) {
        damage->radius += _damageSpeed * dt;
        // The picture's width and height scale grow by the same amount as the damage radius.
        if (sprite) {
            Vector3 s = sprite->transform()->localScale();
            sprite->transform()->SetLocalScale({s.x + _damageSpeed * dt, s.y + _damageSpeed * dt, s.z});
        }
    } else if (sprite) {
        // Hides the picture once the blast is full size, even if the push collider is still
        // growing.
        sprite->SetActive(false);
    }
    // Tested again after growing, so the blast ends in the frame that reaches the ranges. From
    // radius 0 at speed 5 and range 1, frames of 0.125 s give 0.625, then 1.25, and growth stops
    // there.
    if ((!push || push->radius >= PushRange) && (!damage || damage->radius >= BlastRange)) {
        SwitchOn(push, false);
        SwitchOn(damage, false);
        if (sprite) sprite->SetActive(false);
        _state = STATE::DONE;
    }
}

void Bomb::Update() {
    float dt = Time::deltaTime;
    // Cleared each frame so that states other than MOVING add no movement of their own.
    _offset = Vector3{};
    switch (_state) {
        case STATE::LIMBO:
            _state = STATE::IDLE;
            break;
        case STATE::IDLE:
            if (_throw) {
                // Uses up the request. No state leads back to IDLE, so a bomb flies once.
                _throw = false;
                _currentDistance = 0.0f;
                _lastAmplitude = 0.0f;
                _state = STATE::MOVING;
            }
            break;
        case STATE::MOVING:
            if (FlightStep(dt)) {
                // Landing at 12.5 with a delay of 1 sets the blast for the first frame at or after
                // 13.5.
                _timeToBlow = Time::timeSinceLevelLoad + DetonationDelay;
                _state = STATE::DELAYING;
            }
            break;
        case STATE::DELAYING:
            if (Time::timeSinceLevelLoad >= _timeToBlow) {
                Explode();
                _state = STATE::EXPLODING;
            }
            break;
        case STATE::EXPLODING:
            GrowBlast(dt);
            break;
        case STATE::DONE:
            // Leaves DONE before destroying, so a further update would not call Destroy again.
            _state = STATE::CLEANING_UP;
            Destroy(gameObject());
            break;
        case STATE::CLEANING_UP:
            break;
    }
    // Applied in every state, so the bomb also drifts with the world while its fuse burns.
    _offset.x += EnvironmentSettings::Speed * dt;
    transform()->Translate(_offset, Space::World);
}
