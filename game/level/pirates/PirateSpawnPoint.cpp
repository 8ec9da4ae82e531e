/*
 * Turns a spawn point into at most one object per spawn. Start leads to Spawn, which takes the
 * settings of the current difficulty, rolls for a kind in PirateList's table and hands it to
 * SpawnKind to place and configure the object. The templates and the table both belong to
 * PirateList, so the list has to be loaded before a spawn point starts. Each step draws from the
 * shared random sequence, so reordering draws changes what later rolls give.
 */
#include "game/level/pirates/PirateSpawnPoint.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "game/cellengine/Cell.h"
#include "game/cellengine/CellAI.h"
#include "game/level/hazards/DestructableObject.h"
#include "game/level/pirates/PirateList.h"
#include "game/level/progress/Difficulty.h"

using namespace engine;
using Kestrum::CellEngine::Cell;
using Kestrum::CellEngine::CellAI;
using SHAPE = Kestrum::CellEngine::CellShapeList::SHAPE;

HT_RECORD(PirateSpawnPoint::SpawnProps) {
    t.Field("ChanceToSpawnAtAll", &PirateSpawnPoint::SpawnProps::ChanceToSpawnAtAll)
        .Field("ChanceForPirateType", &PirateSpawnPoint::SpawnProps::ChanceForPirateType)
        .Field("Pirate", &PirateSpawnPoint::SpawnProps::Pirate);
}

HT_COMPONENT(PirateSpawnPoint) {
    t.Field("AreaWidth", &PirateSpawnPoint::AreaWidth)
        .Field("AreaHeight", &PirateSpawnPoint::AreaHeight)
        .Field("SpawnSettings", &PirateSpawnPoint::SpawnSettings);
}

namespace {
// Mass given to pirates and animals alike; fires keep what their template has.
constexpr float SPAWN_MASS = 50.0f;

Vector3 PointInArea(const Vector3& centre, float width, float height) {
    Vector3 p = centre;
    // x is drawn before y, and a zero extent draws nothing (the random sequence depends on it).
    if (width != 0.0f) p.x += Random::Range(-width / 2.0f, width / 2.0f);
    // Half the extent lies on either side: a height of 4 around y = 10 gives a y between 8 and 12.
    if (height != 0.0f) p.y += Random::Range(-height / 2.0f, height / 2.0f);
    return p;
}

GameObject* Create(const std::shared_ptr<Prefab>& original, const char* path, const Vector3& position,
                   Transform* parent) {
    // A template is null until its loading step has run, or after a failed load, so callers must
    // expect null from here.
    if (!original) {
        Debug::LogWarning(std::string("spawn point: template \"") + path +
                          "\" is not loaded; nothing spawned");
        return nullptr;
    }
    return Instantiate(*original, position, Quaternion::identity(), parent);
}
}  // namespace

// Walks the running sum of the weights. With 0.2, 0.3 and 0.5, an r2 of 0.4 is above 0.2 but not
// above 0.5, so index 1 is chosen. If the weights add up to less than r2, index 0 stands.
int PirateSpawnPoint::SpawnProps::ChooseIndex(float r2) const {
    float sum = 0.0f;
    int chosen = 0;
    for (size_t i = 0; i < ChanceForPirateType.size(); ++i) {
        sum += ChanceForPirateType[i];
        if (r2 <= sum) {
            chosen = static_cast<int>(i);
            break;
        }
    }
    // Weights may outnumber the kinds (or the kinds be empty): an index without a kind spawns nothing.
    return chosen < static_cast<int>(Pirate.size()) ? chosen : -1;
}

const PirateProperties* PirateSpawnPoint::SpawnProps::GetPirate() const {
    float r1 = Random::value();
    // The negated test makes a NaN chance spawn nothing. A failed roll returns before the second
    // draw is made.
    if (!(r1 <= ChanceToSpawnAtAll)) return nullptr;
    int index = ChooseIndex(Random::value());
    if (index < 0) return nullptr;
    return PirateList::PirateByName(Pirate[static_cast<size_t>(index)]);
}

void PirateSpawnPoint::Start() {
    if (_done) return;
    // Set before spawning, so a repeated Start does nothing even if the first one produced no
    // object.
    _done = true;
    Spawn();
}

GameObject* PirateSpawnPoint::Spawn() {
    int d = Difficulty::CurrentDifficulty;
    // A difficulty without an entry spawns nothing and uses up no random number.
    if (d < 0 || d >= static_cast<int>(SpawnSettings.size())) return nullptr;
    const PirateProperties* kind = SpawnSettings[static_cast<size_t>(d)].GetPirate();
    if (!kind) return nullptr;
    GameObject* made = SpawnKind(*kind);
    _spawned = made;
    return made;
}

GameObject* PirateSpawnPoint::SpawnKind(const PirateProperties& kind) {
    Vector3 position = PointInArea(transform()->position(), AreaWidth, AreaHeight);
    SHAPE shape = kind.Pirate();

    if (shape == SHAPE::CHICKEN || shape == SHAPE::PIG) {
        // Animals take shape and mass through Cell; the kind's behaviour, speeds and attack values
        // do not reach them.
        GameObject* animal = Create(PirateList::AnimalTemplate, PirateList::ANIMAL_PATH, position, nullptr);
        if (!animal) return nullptr;
        if (Cell* cell = animal->GetComponent<Cell>()) {
            cell->SetShape(shape);
            cell->SetMass(SPAWN_MASS);
        }
        return animal;
    }
    if (shape == SHAPE::FIRE) {
        // A fire stays with its template, so it scrolls with the ground it burns on.
        return Create(PirateList::FireTemplate, PirateList::FIRE_PATH, position, transform());
    }

    GameObject* pirate = Create(PirateList::PirateTemplate, PirateList::PIRATE_PATH, position, nullptr);
    if (!pirate) return nullptr;
    if (Cell* cell = pirate->GetComponent<Cell>()) cell->SetMass(SPAWN_MASS);
    CellAI* ai = pirate->GetComponent<CellAI>();
    if (!ai) {
        Debug::LogWarning("spawn point: the pirate template has no CellAI");
        return pirate;
    }
    ai->SetSpeedMode(CellAI::SPEED_MODE::RANDOM, kind.ChargeSpeed.Min, kind.ChargeSpeed.Max);
    ai->SetBehaviour(kind.Behaviour);
    // Drawn into locals because C++ leaves the evaluation order of call arguments open; this fixes
    // the order of the three draws. The bullet interval is a second, independent draw from
    // AttackInterval.
    float interval = kind.AttackInterval.GetRandomValue();
    float duration = kind.AttackDuration.GetRandomValue();
    float bulletInterval = kind.AttackInterval.GetRandomValue();
    ai->SetAttackRate(interval, duration, bulletInterval);
    ai->SetRunAwaySpeed(kind.RunAwaySpeed);
    ai->SetShape(shape);
    if (kind.Shield) {
        if (auto* shield = pirate->GetComponentInChildren<DestructableObject>(true))
            shield->SetHealth(kind.ShieldHealth);
    } else {
        ai->DestroyShield();
    }
    ai->HasBombs = kind.Bomb;
    return pirate;
}
