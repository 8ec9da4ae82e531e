/*
 * Counts down on the level clock and destroys the object once, moving from LIMBO through WAITING
 * to DESTROYED.
 */
#include "game/level/hazards/SelfDestruct.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"

using namespace engine;

HT_ENUM(SelfDestruct::STATE, {"LIMBO", SelfDestruct::STATE::LIMBO}, {"WAITING", SelfDestruct::STATE::WAITING},
        {"DESTROYED", SelfDestruct::STATE::DESTROYED});

HT_COMPONENT(SelfDestruct) {
    t.Field("TimeToLive", &SelfDestruct::TimeToLive);
}

void SelfDestruct::Update() {
    switch (_state) {
        case STATE::LIMBO:
            // The deadline is set on the first Update, not at creation: first run at 10 s with
            // TimeToLive 3 gives 13 s.
            _timeToDie = Time::timeSinceLevelLoad + TimeToLive;
            _state = STATE::WAITING;
            break;
        case STATE::WAITING:
            if (Time::timeSinceLevelLoad >= _timeToDie) {
                _state = STATE::DESTROYED;
                Destroy(gameObject());
            }
            break;
        case STATE::DESTROYED:
            break;
    }
}
