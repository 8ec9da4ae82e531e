#pragma once
// The burn behaviour of a cell: once lit it places its flame templates, darkens its picture
// over FireResistantTime seconds and then reports that it has burned out (the cell dies).
// Burns once.
#include <memory>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Reflect.h"

namespace engine {
class GameObject;
class Prefab;
class SpriteRenderer;
}  // namespace engine

class Flammable : public engine::Component {
    HT_REFLECT(Flammable);

public:
    enum class STATE { NOT_ON_FIRE = 0, ON_FIRE = 1, BURNED = 2 };

    // Darkened while burning; optional.
    engine::Ref<engine::SpriteRenderer> Renderer;
    float FireResistantTime = 10.0f;
    // Raised once the fire has burned out.
    engine::Callback<> OnBurned;

    // Requests ignition (a second request while burning or burned does nothing).
    void Burn() { _burn = true; }
    bool IsOnFire() const { return _state == STATE::ON_FIRE; }
    STATE State() const { return _state; }
    const engine::Color& BurnColor() const { return _burnColor; }
    size_t FlameCount() const { return _flame.size(); }

    void Update() override;
    void OnDestroy() override;

private:
    void Ignite();
    void DestroyFlames();

    std::vector<std::shared_ptr<engine::Prefab>> _burnTemplate;
    float _timeToBurnUp = 0.0f;
    STATE _state = STATE::NOT_ON_FIRE;
    bool _burn = false;
    std::vector<engine::Ref<engine::GameObject>> _flame;
    float _burnColorStep = 0.1f;
    engine::Color _burnColor{1, 1, 1, 1};
};
