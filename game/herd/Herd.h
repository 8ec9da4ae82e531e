#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Reflect.h"
#include "game/cellengine/CellShapeList.h"
#include "game/herd/HerdNode.h"

namespace engine {
class Prefab;
class Transform;
}  // namespace engine
namespace Kestrum::CellEngine {
class Cell;
}

// The player's crowd of zombies as a tree of places. Only the root is steered by the player;
// every other zombie follows a place. The herd creates zombies into free places, moves zombies
// up into places that lost theirs, and tells each zombie whom to follow at what offset.
class Herd : public engine::Component {
    HT_REFLECT(Herd);

public:
    enum class STATE { LIMBO = 0, READY = 1 };
    enum class FORMATION { PYRAMID = 0, SINGLE_FILE = 1, BLOCK = 2, SINGLE_FILE_MERGED = 3 };
    using SHAPE = Kestrum::CellEngine::CellShapeList::SHAPE;
    using Cell = Kestrum::CellEngine::Cell;

    FORMATION Formation = FORMATION::PYRAMID;
    // x of the root's target while the herd is at most 2 rows deep.
    float RootStartX = -3.0f;
    // Target of the root: only x steers.
    engine::Vector3 RootTargetPos;
    // Zombie template. Empty: the level's shared zombie template (below), and the herd waits
    // until it is ready. Set (the cell engine's own mode has no pirate list): this path.
    std::string ZombieTemplatePath;

    // The level's shared zombie template, passed in by whoever loads the level's templates (the
    // pirate list): whether they are loaded, and the slot the template is loaded into.
    struct SharedTemplate {
        bool (*ready)();
        const std::shared_ptr<engine::Prefab>* prefab;
    };
    static inline SharedTemplate LevelZombieTemplate{nullptr, nullptr};

    engine::Callback<int> OnDepthChange;  // whenever the root target is recomputed
    engine::Callback<> OnSizeChance;      // a zombie was added to or removed from a place

    // A zombie of `shape` in the first free place or a new place; null when the tree is full
    // (or the template cannot be made, with a log line).
    Cell* AddNode(SHAPE shape = SHAPE::ZOMBIE_1_1);
    // Empties the first place that holds `cell` (no depth recompute); nothing when none does.
    void DeleteCell(Cell* cell);
    // Re-targets every place and the root.
    void ChangeFormation(FORMATION f);
    bool IsReady() const { return _state == STATE::READY; }
    // Sleep() / WakeUp() every existing zombie.
    void StandStill();
    void ResumeWalking();

    // Places that hold an existing zombie.
    int Size() const;
    HerdNode* Root() const { return _root; }
    // Rows, scanned by leftmost places from the root, that hold at least one zombie.
    int Depth() const;
    int NodeCount() const { return static_cast<int>(_nodes.size()); }
    HerdNode* Node(int index) const { return _nodes[index].get(); }
    int MaxNodes() const { return static_cast<int>(_maxNodes); }
    engine::Vector3 Spacing() const { return _offset; }
    void SetSpawnPoint(engine::Transform* t) { _spawnPoint = t; }

    void Update() override;

private:
    HerdNode* FindEmptyPlace() const;
    HerdNode* CreatePlace(Cell* zombie);
    void ComputeTarget(HerdNode* n, bool reset);
    void ComputeAllTargets(bool reset);
    void RecomputeRootTarget();
    void FixHoles();
    HerdNode* SwapPlace(HerdNode* n) const;
    engine::GameObject* MakeZombie(SHAPE shape);
    bool TemplateReady() const;
    engine::Vector3 SpawnPosition() const;

    STATE _nextState = STATE::LIMBO, _state = STATE::LIMBO;
    HerdNode* _root = nullptr;
    int _nodeNumber = 0;
    float _maxWidth = 4.0f;
    float _maxNodes = 30.0f;
    engine::Vector3 _offset{0.7f, 0.7f, 0.0f};
    std::vector<std::unique_ptr<HerdNode>> _nodes;
    engine::Ref<engine::Transform> _spawnPoint;
    std::shared_ptr<engine::Prefab> _ownTemplate;
    bool _rootFailed = false;  // the root could not be made: logged once, retried no more
};
