#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflect.h"
#include "game/cellengine/CellAI.h"
#include "game/cellengine/CellShapeList.h"
#include "game/core/MyRandom.h"

class Player;

namespace Kestrum::CellEngine {

// The free-roaming spawner of the cell engine's own mode: streams AI cells, splitters and
// money boxes in from one side at a fixed rate, sized from fixed mass bands or relative to
// the player's largest cell.
class CellSpawner : public engine::Component {
    HT_REFLECT(CellSpawner);

public:
    enum class SPAWN_MODE { ADAPTIVE = 0, CONSTANT = 1 };
    enum class STATE { LIMBO = 0, IDLE = 1, SPAWNING = 2 };

    // One mass band: pre-draws its masses uniformly in [MinMass, MaxMass].
    class SpawnGroup {
    public:
        SpawnGroup() = default;
        SpawnGroup(float percentage, float minMass, float maxMass);
        // The next pre-drawn mass (wraps after _maxSize).
        float GetMass();
        float PercentageOfTotalCells = 0, MinMass = 0, MaxMass = 0;

    private:
        int _maxSize = 1000;
        int _randomIndex = 0;
        std::vector<float> _randomMasses;
    };

    // The clock the spawner seeds the shared generator from at start (UTC ticks, truncated
    // to 32 bits). Injectable so a seeded run repeats itself.
    using Clock = std::function<uint32_t()>;
    static void SetClock(Clock clock);
    static uint32_t UtcTicks();
    static void ResetStatics();

    // Whose largest cell sizes adaptive spawns.
    engine::Ref<::Player> PlayerCell;

    // Requests spawning.
    void Go() { _go = true; }

    STATE State() const { return _state; }
    int TrackedCount() const { return static_cast<int>(_cells.size()); }
    int CellsPerBatch() const { return _cellsPerInterval; }
    float Interval() const { return _spawnInterval; }
    void SetSpawnMode(SPAWN_MODE mode) { _spawnMode = mode; }
    void SetShapeSet(CellShapeList::SHAPE_SET set) { _set = set; }
    // Band mass as the spawner picks it (advances the pre-drawn values).
    float BandMass();

    // Bounds applied to the stored tunables: a count or interval out of these would stall
    // the frame or spawn nothing.
    static constexpr float MinInterval = 0.01f, MaxInterval = 60.0f;
    static constexpr int MaxCellsPerInterval = 50;

    void Start() override;
    void Update() override;

private:
    void SpawnOne();
    void CleanUp();

    float _spawnInterval = 0.1f;
    int _cellsPerInterval = 1;
    float _percentageOfSplitters = 0.1f;
    MyRandom _splitterOrEaterRandom;
    MyRandom _posRandom;
    std::array<SpawnGroup, 7> _spawnGroup;
    std::array<float, 250> _spawnGroupRandom{};
    int _spawnGroupRandomIndex = 0;
    float _percentageLargerThanPlayer = 0.1f;
    float _largerMinSizeFactor = 1.1f, _largerMaxSizeFactor = 10.0f;
    float _smallerMinSizeFactor = 0.1f, _smallerMaxSizeFactor = 0.25f;
    CellAI::SPEED_MODE _speedMode = CellAI::SPEED_MODE::RANDOM;
    float _minSpeed = 0.5f, _maxSpeed = 2.0f;
    float _timeToSpawn = 0.0f;
    std::vector<engine::Ref<CellAI>> _cells;
    CellShapeList::SHAPE_SET _set = CellShapeList::SHAPE_SET::GEO;
    SPAWN_MODE _spawnMode = SPAWN_MODE::CONSTANT;
    STATE _state = STATE::LIMBO;
    bool _go = false;
};

}  // namespace Kestrum::CellEngine
