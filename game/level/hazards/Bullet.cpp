/*
 * Moves a bullet along its own axes and destroys it when its lifetime on the level clock runs out.
 */
#include "game/level/hazards/Bullet.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"

using namespace engine;

HT_COMPONENT(Bullet) {
    t.Field("_speed", &Bullet::_speed).Field("_lifeTime", &Bullet::_lifeTime);
}

void Bullet::Start() {
    _timeToDie = Time::timeSinceLevelLoad + _lifeTime;
}

void Bullet::Update() {
    float dt = Time::deltaTime;
    // A frame too long for movement still counts toward the lifetime.
    if (dt < LONGEST_MOVING_FRAME) transform()->Translate(_speed * dt, Space::Self);
    if (Time::timeSinceLevelLoad >= _timeToDie) Destroy(gameObject());
}
