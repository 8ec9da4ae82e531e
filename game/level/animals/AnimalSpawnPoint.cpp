/*
 * Places one animal at a random point in a rectangle centred on this object, then sets its mass
 * and perhaps its shape. Start spawns at most once, but Spawn has no such guard, so each direct
 * call makes another animal and Spawned returns the latest.
 */
#include "game/level/animals/AnimalSpawnPoint.h"

#include "engine/content/Resources.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "game/cellengine/Cell.h"

using namespace engine;
using Kestrum::CellEngine::Cell;
using SHAPE = Kestrum::CellEngine::CellShapeList::SHAPE;

HT_COMPONENT(AnimalSpawnPoint) {
    t.Field("AreaWidth", &AnimalSpawnPoint::AreaWidth).Field("AreaHeight", &AnimalSpawnPoint::AreaHeight);
}

namespace {
constexpr float ANIMAL_MASS = 50.0f;
}

void AnimalSpawnPoint::Start() {
    if (_done) return;
    _done = true;
    Spawn();
}

GameObject* AnimalSpawnPoint::Spawn() {
    Vector3 p = transform()->position();
    // A width of 4 shifts x by -2 to 2; the depth stays that of the point.
    if (AreaWidth != 0.0f) p.x += Random::Range(-AreaWidth / 2.0f, AreaWidth / 2.0f);
    if (AreaHeight != 0.0f) p.y += Random::Range(-AreaHeight / 2.0f, AreaHeight / 2.0f);
    auto original = Resources::TryLoad<Prefab>(ANIMAL_PATH);
    if (!original) {
        // A failed load is logged and leaves _spawned as it was.
        Debug::LogError("AnimalSpawnPoint: " + original.error);
        return nullptr;
    }
    GameObject* animal = Instantiate(*original.value, p, Quaternion::identity());
    if (!animal) return nullptr;
    if (Cell* cell = animal->GetComponent<Cell>()) {
        cell->SetMass(ANIMAL_MASS);
        // Half the animals are pigs; the others keep the template's own shape.
        if (Random::Range(0, 2) == 0) cell->SetShape(SHAPE::PIG);
    }
    _spawned = animal;
    return animal;
}
