#pragma once

#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Reflect.h"
#include "game/cellengine/CellShapeList.h"
#include "game/herd/Herd.h"

class KeepTargetInView;
namespace Kestrum::CellEngine {
class Cell;
}

// The player's side of a level: the list of the player's living cells and their events, the
// steering of the herd's lead zombie, and the herd-wide actions the level controller triggers.
class Player : public engine::Component {
    HT_REFLECT(Player);

public:
    enum class STATE { LIMBO = 0, INITIALIZING = 1, SLEEPING = 2, IDLE = 3 };
    using Cell = Kestrum::CellEngine::Cell;
    using SHAPE = Kestrum::CellEngine::CellShapeList::SHAPE;

    // Shape of the root zombie, set by the main menu from the chosen skin.
    static inline SHAPE Shape = SHAPE::ZOMBIE_1_1;
    // The cell type chosen in the menu, a MainMenu::CELL_TYPE value (the menu always sets STANDARD, 0).
    static inline int CellType = 0;
    static void ResetStatics();

    // Every zombie gained in this level (root, caught victims, bigger-horde zombies), whether
    // or not a place was free. Never decreases.
    int AllHerdSize = 0;
    // Result of the last lead-cell lookup.
    engine::Ref<Cell> LargestMassCell;

    engine::Callback<float> OnGrow;  // growth of a player cell caused by another group
    engine::Callback<> OnSplit;      // a player cell has split
    engine::Callback<> OnDie;        // a player cell has died

    // The herd wakes on the next frame step (while SLEEPING).
    void Go() { _go = true; }
    // Pushes the root zombie (every cell without a herd) up or down.
    void Push(bool up);
    // Stops both pushes on the root zombie (every cell without a herd).
    void Stop();
    // true: the herd stands still; false: it walks on.
    void StopHerd(bool stop);
    void ChangeFormation(Herd::FORMATION f);
    // Adds one zombie at the herd's spawn point (counts even when the herd is full).
    void IncreaseHerd();
    // Makes one zombie a berserker (mass and health 200): the root, else the first other.
    void DoubleRootSize();
    void BurnAll();
    // Burns the root if it can catch fire, else the first cell that can; nothing if none can.
    // True when a cell was set alight.
    bool BurnNext();
    // Lighter than a berserker, with a flammable part that has not burned yet.
    static bool CanCatchFire(const Cell* cell);
    // No living cell remains.
    bool IsDead() const;
    int HerdSize() const;
    // Largest mass among the living cells, 0 when none.
    float GetLargestMass() const;
    // The lead cell's rise speed, 0 without one.
    float GetSpeed();
    // Moves the lead cell to `pos` now, or once the player is IDLE when there is none yet.
    void SetPos(const engine::Vector3& pos);
    // Handler of every player cell's OnHerd: a zombie caught `other`.
    void OnHerd(Cell* other);

    STATE State() const { return _state; }
    Herd* GetHerd() const { return _herd.Get(); }
    // The living cells (dead and destroyed ones are pruned first).
    std::vector<Cell*> Cells() const;
    // The lead cell: the root's zombie with a herd, else the heaviest cell.
    Cell* FindLeadCell();

    void Update() override;

private:
    void AttachCell(Cell* cell);
    void AdoptCell(Cell* cell);
    void OnCellSplit(Cell* a, Cell* b);
    void OnCellDie(Cell* cell);
    void OnCellGrow(float amount, int group);
    void OnDepthChange(int depth);
    void OnSizeChange();
    void PointTracker();
    void Prune() const;
    Cell* RootZombie() const;

    engine::Ref<Herd> _herd;
    int _cellGroup = 1;
    // Weak: a zombie removed without dying must not keep the player alive.
    mutable std::vector<engine::Ref<Cell>> _cells;
    engine::Ref<KeepTargetInView> _tracker;
    STATE _state = STATE::LIMBO;
    float _targetMass = 0.0f;
    bool _resetPos = false;
    engine::Vector3 _newPos;
    bool _go = false;
    bool _warnedNoCell = false;
    std::vector<engine::Subscription> _subs;
};
