#pragma once
// Inside a hazard template: creates one animal (a chicken, or a pig half of the time) when
// the template is placed.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflect.h"

namespace engine {
class GameObject;
}

class AnimalSpawnPoint : public engine::Component {
    HT_REFLECT(AnimalSpawnPoint);

public:
    static constexpr const char* ANIMAL_PATH = "Prefabs/Animal";

    // Width and height of the spawn rectangle around the point (0 = exactly on the point).
    float AreaWidth = 0.0f;
    float AreaHeight = 0.0f;

    // Runs once at creation; returns the animal made (null when the template is missing).
    engine::GameObject* Spawn();
    engine::GameObject* Spawned() const { return _spawned.Get(); }

    void Start() override;

private:
    bool _done = false;
    engine::Ref<engine::GameObject> _spawned;
};
