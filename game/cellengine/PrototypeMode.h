#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflect.h"

namespace engine {
class GameObject;
class Prefab;
class TextMesh;
}  // namespace engine
class Player;
class ReincarnationList;

namespace Kestrum::CellEngine {

class CellSpawner;

// The cell engine's own playground ("prototype" scene). Cell mode: the spawner streams money
// boxes, splitters and AI cells at a steerable player cell that eats smaller cells, splits on
// splitters, pays on money boxes and dies on larger cells. Herd mode: the herd runs against a
// drifting stream of pirates, keeps its formation, catches them and grows. M switches the
// mode, T opens the spawn tuning screen. A seeded run repeats itself: the spawner's reseed is
// drawn from the seeded generator instead of the clock.
class PrototypeMode : public engine::Component {
    HT_REFLECT(PrototypeMode);

public:
    enum class MODE { CELLS = 0, HERD = 1 };
    // Kept across reloads of the scene (the tuning screen comes back here).
    static inline MODE Mode = MODE::HERD;
    static void ResetStatics() { Mode = MODE::HERD; }

    int Coins() const { return _coins; }
    int Eaten() const { return _eaten; }
    void SetMode(MODE mode);

    PrototypeMode();
    ~PrototypeMode() override;
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void StepCells();
    void StepHerd();
    void SpawnVictim();
    void Autopilot();
    void RefreshHud();

    engine::Ref<engine::GameObject> _cellMode, _herdMode;
    engine::Ref<CellSpawner> _spawner;
    engine::Ref<::Player> _cellPlayer, _herdPlayer;
    engine::Ref<engine::TextMesh> _hud;
    std::string _victimTemplate = "Prefabs/AICell";
    float _victimInterval = 1.2f;
    float _nextVictim = 0;
    float _deadSince = -1;
    float _lastKey = -10;
    int _coins = 0;
    int _eaten = 0;
    bool _spawning = false;
    std::shared_ptr<engine::Prefab> _victimPrefab;
    std::unique_ptr<::ReincarnationList> _reincarnation;  // the catch table the player reads
};

}  // namespace Kestrum::CellEngine
