/*
 * Feeds the level with money boxes, splitters and AI cells in timed batches. Start seeds the
 * shared generator and fills the random tables, so it has to run before Update spawns anything.
 * Update then loads the tunables, waits for the go flag and, while spawning, calls SpawnOne for
 * each cell of a batch and CleanUp once per frame. SpawnOne takes an AI cell's mass from BandMass
 * or from the player's largest mass, and records objects with a CellAI in the list CleanUp prunes.
 */
#include "game/cellengine/CellSpawner.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "game/cellengine/Cell.h"
#include "game/cellengine/GameSettings.h"
#include "game/herd/Player.h"

namespace Kestrum::CellEngine {

namespace {

// A local static, so the slot exists even when another static initializer sets a clock first.
// While it is empty, Start seeds from UtcTicks.
CellSpawner::Clock& ClockSlot() {
    static CellSpawner::Clock clock;
    return clock;
}

engine::ResetHook g_reset(&CellSpawner::ResetStatics);

constexpr const char* kMoneyBox = "Prefabs/MoneyBox";
constexpr const char* kSplitter = "Prefabs/Splitter";
constexpr const char* kAICell = "Prefabs/AICell";

engine::GameObject* Spawn(const char* path, const engine::Vector3& pos) {
    auto prefab = engine::Resources::Load<engine::Prefab>(path);  // a failure is logged with its reason
    return prefab ? engine::Instantiate(*prefab, pos, engine::Quaternion::identity()) : nullptr;
}

}  // namespace

// .NET-style ticks (100 ns since 0001-01-01) of the current UTC time.
uint32_t CellSpawner::UtcTicks() {
    constexpr uint64_t kEpochTicks = 621355968000000000ull;
    auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                  std::chrono::system_clock::now().time_since_epoch())
                  .count();
    // Dividing by 100 turns nanoseconds into ticks. The cast keeps the low 32 bits, which wrap
    // about every 429 seconds: enough for a seed, not for telling time.
    return static_cast<uint32_t>(kEpochTicks + static_cast<uint64_t>(ns / 100));
}

void CellSpawner::SetClock(Clock clock) {
    ClockSlot() = std::move(clock);
}
void CellSpawner::ResetStatics() {
    ClockSlot() = nullptr;
}

CellSpawner::SpawnGroup::SpawnGroup(float percentage, float minMass, float maxMass)
    : PercentageOfTotalCells(percentage), MinMass(minMass), MaxMass(maxMass) {
    _randomMasses.resize(static_cast<size_t>(_maxSize));
    for (float& m : _randomMasses) m = engine::Random::Range(minMass, maxMass);
}

float CellSpawner::SpawnGroup::GetMass() {
    // A group without a table falls back to its lower bound, which also keeps the modulo below
    // from dividing by zero.
    if (_randomMasses.empty()) return MinMass;
    float m = _randomMasses[static_cast<size_t>(_randomIndex)];
    _randomIndex = (_randomIndex + 1) % static_cast<int>(_randomMasses.size());
    return m;
}

void CellSpawner::Start() {
    _minSpeed = GameSettings::MinSpeed().Get();
    _maxSpeed = GameSettings::MaxSpeed().Get();
    const Clock& clock = ClockSlot();
    // Seeding comes before the tables are filled, so a clock that returns a fixed value gives the
    // same masses and band choices each run.
    engine::Random::InitState(static_cast<int>(clock ? clock() : UtcTicks()));
    static constexpr float kBands[7][2] = {{1, 25},     {26, 100},    {101, 200},   {201, 500},
                                           {501, 1000}, {1001, 5000}, {5001, 10000}};
    for (int i = 0; i < 7; ++i)
        _spawnGroup[static_cast<size_t>(i)] =
            SpawnGroup(GameSettings::SpawnGroup(i).Get(), kBands[i][0], kBands[i][1]);
    for (float& v : _spawnGroupRandom) v = engine::Random::value();
    _spawnGroupRandomIndex = 0;
    _splitterOrEaterRandom.Init();
    _posRandom.Init();
}

void CellSpawner::Update() {
    switch (_state) {
        case STATE::LIMBO: {
            _percentageOfSplitters = GameSettings::PercentageOfSplitters().Get();
            // Stored tunables are clamped: a zero interval or a huge count would spawn without end.
            _spawnInterval = std::clamp(GameSettings::SpawnInterval().Get(), MinInterval, MaxInterval);
            float count =
                std::clamp(GameSettings::CellsPerInterval().Get(), 0.0f, float(MaxCellsPerInterval));
            _cellsPerInterval = static_cast<int>(count);
            _state = STATE::IDLE;
            break;
        }
        case STATE::IDLE:
            if (_go) {
                _go = false;
                _timeToSpawn = engine::Time::timeSinceLevelLoad + _spawnInterval;
                _state = STATE::SPAWNING;
            }
            break;
        case STATE::SPAWNING: {
            float now = engine::Time::timeSinceLevelLoad;
            if (now >= _timeToSpawn) {
                // Counted from now, not from the missed due time: with an interval of 2, a batch
                // due at 10 but run at 10.3 puts the next at 12.3. A long frame thus causes one
                // batch, not several.
                _timeToSpawn = now + _spawnInterval;
                for (int i = 0; i < _cellsPerInterval; ++i) SpawnOne();
            }
            CleanUp();
            break;
        }
    }
}

float CellSpawner::BandMass() {
    float value = _spawnGroupRandom[static_cast<size_t>(_spawnGroupRandomIndex)];
    _spawnGroupRandomIndex = (_spawnGroupRandomIndex + 1) % static_cast<int>(_spawnGroupRandom.size());
    // Stays at the first group when the shares add up to less than the drawn value.
    size_t chosen = 0;
    float sum = 0;
    for (size_t i = 0; i < _spawnGroup.size(); ++i) {
        sum += _spawnGroup[i].PercentageOfTotalCells;
        // Walks the running total: shares of 0.5 and 0.3 with a value of 0.6 pass the first group
        // and stop at the second, masses 26 to 100. Testing sum > 0 keeps a value of 0 from
        // picking a leading group whose share is 0.
        if (sum > 0 && value <= sum) {
            chosen = i;
            break;
        }
    }
    return _spawnGroup[chosen].GetMass();
}

void CellSpawner::SpawnOne() {
    int a = engine::Random::Range(0, 100);
    float s = _splitterOrEaterRandom.Value();
    // A value of 0.5 lands at height 0; 0 and 1 give -4.5 and 4.5.
    engine::Vector3 pos{-6.0f, 9.0f * _posRandom.Value() - 4.5f, 0.0f};
    engine::GameObject* go = nullptr;
    if (a < 10) {
        go = Spawn(kMoneyBox, pos);
    } else if (s <= _percentageOfSplitters) {
        go = Spawn(kSplitter, pos);
    } else {
        go = Spawn(kAICell, pos);
        if (Cell* cell = go ? go->GetComponent<Cell>() : nullptr) {
            float m = 0;
            if (_spawnMode == SPAWN_MODE::CONSTANT) {
                m = BandMass();
            } else {
                float largest = PlayerCell ? PlayerCell->GetLargestMass() : 0.0f;
                float r = engine::Random::value();
                // With a largest mass of 200 and factors of 1.5 and 2, the larger branch draws
                // between 300 and 400.
                m = r <= _percentageLargerThanPlayer ? engine::Random::Range(largest * _largerMinSizeFactor,
                                                                             largest * _largerMaxSizeFactor)
                                                     : engine::Random::Range(largest * _smallerMinSizeFactor,
                                                                             largest * _smallerMaxSizeFactor);
            }
            cell->SetMass(m);
        }
    }
    if (!go) return;
    // Outside the mass branch, so money boxes and splitters with a CellAI also get speed and shape
    // set and are tracked.
    if (auto* ai = go->GetComponent<CellAI>()) {
        ai->SpeedMode = _speedMode;
        ai->SetSpeedMode(_speedMode, _minSpeed, _maxSpeed);
        ai->SetShapeSet(_set);
        _cells.push_back(ai);
    }
}

void CellSpawner::CleanUp() {
    // Entries whose object is gone are dropped, so the list cannot grow without bound.
    std::erase_if(_cells,
                  [](const engine::Ref<CellAI>& ai) { return !ai || ai->gameObject()->IsDestroying(); });
    // The pass above has removed dead references, so each entry here can be dereferenced. An
    // inactive cell counts as finished and is destroyed.
    for (auto it = _cells.begin(); it != _cells.end(); ++it) {
        engine::GameObject* go = (*it)->gameObject();
        if (!go->activeInHierarchy()) {
            engine::Destroy(go);
            _cells.erase(it);
            return;  // at most one removal per frame
        }
    }
}

HT_ENUM(CellSpawner::SPAWN_MODE, {"ADAPTIVE", CellSpawner::SPAWN_MODE::ADAPTIVE},
        {"CONSTANT", CellSpawner::SPAWN_MODE::CONSTANT});
HT_ENUM(CellSpawner::STATE, {"LIMBO", CellSpawner::STATE::LIMBO}, {"IDLE", CellSpawner::STATE::IDLE},
        {"SPAWNING", CellSpawner::STATE::SPAWNING});

// Speeds, interval and batch size are not listed, as they come from GameSettings.
HT_COMPONENT(CellSpawner) {
    t.Field("PlayerCell", &CellSpawner::PlayerCell)
        .Field("_percentageLargerThanPlayer", &CellSpawner::_percentageLargerThanPlayer)
        .Field("_largerMinSizeFactor", &CellSpawner::_largerMinSizeFactor)
        .Field("_largerMaxSizeFactor", &CellSpawner::_largerMaxSizeFactor)
        .Field("_smallerMinSizeFactor", &CellSpawner::_smallerMinSizeFactor)
        .Field("_smallerMaxSizeFactor", &CellSpawner::_smallerMaxSizeFactor)
        .Field("_speedMode", &CellSpawner::_speedMode)
        .Field("_set", &CellSpawner::_set)
        .Field("_spawnMode", &CellSpawner::_spawnMode)
        .Method("Go", &CellSpawner::Go);
}

}  // namespace Kestrum::CellEngine
