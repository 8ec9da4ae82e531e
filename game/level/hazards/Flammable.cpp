/*
 * Runs a fire that goes one way, from unlit to burning to burned. A burn request is just a flag,
 * which the next Update picks up to place the flames and fix the end time; later updates darken
 * the sprite until that time comes.
 */
#include "game/level/hazards/Flammable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

HT_ENUM(Flammable::STATE, {"NOT_ON_FIRE", Flammable::STATE::NOT_ON_FIRE},
        {"ON_FIRE", Flammable::STATE::ON_FIRE}, {"BURNED", Flammable::STATE::BURNED});

HT_COMPONENT(Flammable) {
    t.Field("Renderer", &Flammable::Renderer)
        .Field("FireResistantTime", &Flammable::FireResistantTime)
        .Field("_burnTemplate", &Flammable::_burnTemplate);
}

void Flammable::Ignite() {
    _burn = false;
    _timeToBurnUp = Time::timeSinceLevelLoad + FireResistantTime;
    // A time of 10 seconds gives a step of 0.1 per second, so the colour reaches black as the fire
    // ends. A time of 0 takes the fixed step to avoid dividing by zero.
    _burnColorStep = FireResistantTime > 0.0f ? 1.0f / FireResistantTime : 0.1f;
    _burnColor = Color(1, 1, 1, 1);
    for (const auto& original : _burnTemplate) {
        if (!original) continue;
        if (GameObject* flame =
                Instantiate(*original, transform()->position(), Quaternion::identity(), transform()))
            _flame.emplace_back(flame);
    }
    _state = STATE::ON_FIRE;
}

void Flammable::DestroyFlames() {
    for (auto& flame : _flame)
        if (GameObject* go = flame.Get()) Destroy(go);
    _flame.clear();
}

void Flammable::Update() {
    switch (_state) {
        case STATE::NOT_ON_FIRE:
            if (_burn) Ignite();
            break;
        case STATE::ON_FIRE:
            if (Time::timeSinceLevelLoad < _timeToBurnUp) {
                float c = _burnColor.r - Time::deltaTime * _burnColorStep;
                if (c < 0.0f) c = 0.0f;
                _burnColor.r = _burnColor.g = _burnColor.b = c;
                // The sprite keeps its own alpha, so a fade set elsewhere survives.
                if (SpriteRenderer* r = Renderer.Get()) r->color = Color(c, c, c, r->color.a);
            } else {
                DestroyFlames();
                // The state changes before the callback, so listeners already see BURNED.
                _state = STATE::BURNED;
                OnBurned.Invoke();
            }
            break;
        case STATE::BURNED:
            break;
    }
}

void Flammable::OnDestroy() {
    _flame.clear();
}
