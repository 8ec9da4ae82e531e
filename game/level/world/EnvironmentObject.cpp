/*
 * Carries a placed object along world X and destroys it once it passes a limit. Go tints the
 * sprites and stores a start request, which FixedUpdate takes up when the state is IDLE. From then
 * on StepAndCheckEnd moves the object each step if _autoMove is set, and Move lets a caller take
 * the same step directly.
 */
#include "game/level/world/EnvironmentObject.h"

#include "engine/core/Registry.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/world/EnvironmentSettings.h"

using namespace engine;

HT_ENUM(EnvironmentObject::STATE, {"LIMBO", EnvironmentObject::STATE::LIMBO},
        {"IDLE", EnvironmentObject::STATE::IDLE}, {"MOVING", EnvironmentObject::STATE::MOVING},
        {"DESTROYED", EnvironmentObject::STATE::DESTROYED});

HT_COMPONENT(EnvironmentObject) {
    t.Field("_autoMove", &EnvironmentObject::_autoMove);
}

void EnvironmentObject::Go(GameObject* syncObject, float endOfTheWorldX, const Color& backgroundColor) {
    _go = true;
    _sync = syncObject;
    _endOfTheWorldX = endOfTheWorldX;
    _renderers.clear();
    for (SpriteRenderer* r : gameObject()->GetComponentsInChildren<SpriteRenderer>(false)) {
        r->color = backgroundColor;
        _renderers.emplace_back(r);
    }
}

bool EnvironmentObject::StepAndCheckEnd() {
    transform()->Translate(Vector3{EnvironmentSettings::Distance, 0, 0}, Space::World);
    if (transform()->position().x > _endOfTheWorldX) {
        Destroy(gameObject());
        _state = STATE::DESTROYED;
        return true;
    }
    return false;
}

bool EnvironmentObject::Move() {
    return StepAndCheckEnd();
}

void EnvironmentObject::FixedUpdate() {
    switch (_state) {
        // If Go is called before the first step, step 1 only leaves LIMBO, step 2 starts the
        // object and step 3 is the first to move it.
        case STATE::LIMBO:
            _state = STATE::IDLE;
            break;
        case STATE::IDLE:
            if (_go) {
                _go = false;
                // Read here, not in Go, so the object lands where the tile is now.
                if (GameObject* sync = _sync.Get()) transform()->SetPosition(sync->transform()->position());
                _state = STATE::MOVING;
            }
            break;
        case STATE::MOVING:
            if (_autoMove) StepAndCheckEnd();
            break;
        case STATE::DESTROYED:
            break;
    }
}
