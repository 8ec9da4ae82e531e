/*
 * Tracks the player's cells in _cells and steers them, with or without a Herd on the same object.
 * Update goes from finding the herd, through collecting the cells and waiting for _go, to the idle
 * state. New herd zombies come from Herd::AddNode and are then adopted here, which subscribes to
 * their events; a death removes the cell from both the herd's place and the list. With a herd,
 * pushes go to the root zombie alone and the others follow it; without one they go to every cell.
 */
#include "game/herd/Player.h"
#include "game/herd/HerdDamage.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "game/cellengine/Cell.h"
#include "game/cellengine/GameSettings.h"
#include "game/herd/PowerUpManager.h"
#include "game/level/hazards/Flammable.h"
#include "game/level/pirates/ReincarnationList.h"
#include "game/play/KeepTargetInView.h"

using Kestrum::CellEngine::Cell;
using Kestrum::CellEngine::GameSettings;

namespace {
// Also the mark of a cell that has already been raised. The exact float comparisons work because
// the mass is set from this same constant.
constexpr float kBerserkerMass = 200.0f;
engine::ResetHook g_reset(&Player::ResetStatics);
}  // namespace

// These two are static and outlive any one Player, so they have to be put back explicitly.
void Player::ResetStatics() {
    Shape = SHAPE::ZOMBIE_1_1;
    CellType = 0;
}

// ---- the cell list --------------------------------------------------------------------------

void Player::Prune() const {
    // Runs before each read through Cells() or IsDead(), so dying cells drop out even if no event
    // removed them. It is const because it only tidies the list.
    std::erase_if(_cells, [](const engine::Ref<Cell>& c) {
        Cell* cell = c.Get();
        if (!cell || cell->IsDestroying()) return true;
        auto s = cell->CellState();
        return s == Cell::STATE::DEAD || s == Cell::STATE::DESTROYED;
    });
}

// Returns a separate list, so a loop over it is not upset when a split or death event changes
// _cells midway.
std::vector<Cell*> Player::Cells() const {
    Prune();
    std::vector<Cell*> out;
    out.reserve(_cells.size());
    for (auto& c : _cells) out.push_back(c.Get());
    return out;
}

bool Player::IsDead() const {
    Prune();
    return _cells.empty();
}

int Player::HerdSize() const {
    return _herd ? _herd->Size() : 0;
}

float Player::GetLargestMass() const {
    float largest = 0;
    for (Cell* c : Cells()) largest = std::max(largest, c->Mass());
    return largest;
}

Cell* Player::RootZombie() const {
    Herd* herd = _herd.Get();
    HerdNode* root = herd ? herd->Root() : nullptr;
    return root ? root->LiveZombie() : nullptr;
}

// Once the herd has a root place, only its zombie can lead: a hole there gives null, not the
// heaviest cell. Without such a place the heaviest leads, the first one winning a tie. The result
// is also stored for SetPos, so even GetSpeed() refreshes it.
Cell* Player::FindLeadCell() {
    Cell* lead = nullptr;
    if (_herd && _herd->Root()) {
        lead = RootZombie();
    } else {
        for (Cell* c : Cells())
            if (!lead || c->Mass() > lead->Mass()) lead = c;
    }
    LargestMassCell = lead;
    return lead;
}

float Player::GetSpeed() {
    Cell* lead = FindLeadCell();
    return lead ? lead->RiseSpeed() : 0.0f;
}

// ---- steering and herd-wide actions ---------------------------------------------------------

void Player::Push(bool up) {
    auto push = [up](Cell* c) { up ? c->PushUp() : c->PushDown(); };
    if (_herd) {
        if (Cell* root = RootZombie()) push(root);
        return;
    }
    for (Cell* c : Cells()) push(c);
}

void Player::Stop() {
    auto stop = [](Cell* c) {
        // Both directions are released because the caller does not say which one was pushed.
        c->StopPushingUp();
        c->StopPushingDown();
    };
    if (_herd) {
        if (Cell* root = RootZombie()) stop(root);
        return;
    }
    for (Cell* c : Cells()) stop(c);
}

void Player::StopHerd(bool stop) {
    if (Herd* h = _herd.Get()) stop ? h->StandStill() : h->ResumeWalking();
}

void Player::ChangeFormation(Herd::FORMATION f) {
    if (Herd* h = _herd.Get()) h->ChangeFormation(f);
}

void Player::IncreaseHerd() {
    // Counted before AddNode, so the total rises even when no zombie can be added.
    ++AllHerdSize;
    Herd* h = _herd.Get();
    Cell* zombie = h ? h->AddNode(SHAPE::ZOMBIE_1_1) : nullptr;
    if (!zombie) return;
    AdoptCell(zombie);
    zombie->SetGravityMode(Cell::GRAVITY_MODE::OFF);
    zombie->WakeUp();
}

// Sets mass and health to the fixed berserker value, whatever they were before. The root goes
// first; if it already has that mass, the first tracked cell without it is taken, and if there is
// none nothing happens.
void Player::DoubleRootSize() {
    Cell* root = RootZombie();
    if (!root) return;
    Cell* chosen = nullptr;
    if (root->Mass() != kBerserkerMass) {
        chosen = root;
    } else {
        for (Cell* c : Cells())
            if (c->Mass() != kBerserkerMass) {
                chosen = c;
                break;
            }
    }
    if (!chosen) return;
    chosen->SetMass(kBerserkerMass);
    chosen->Health = static_cast<int>(kBerserkerMass);
}

void Player::BurnAll() {
    for (Cell* c : Cells()) c->Burn();
}

bool Player::CanCatchFire(const Cell* cell) {
    const Flammable* f = cell ? cell->Ignitable() : nullptr;
    // A null cell gives a null f, so the first test also guards the cell->Mass() call.
    return f && cell->Mass() < kBerserkerMass && f->State() == Flammable::STATE::NOT_ON_FIRE;
}

// A berserker root cannot burn: the flame goes to the first zombie that can, so a paid
// flame-on is never wasted while anyone can catch fire.
bool Player::BurnNext() {
    Cell* target = CanCatchFire(RootZombie()) ? RootZombie() : nullptr;
    if (!target)
        for (Cell* c : Cells())
            if (CanCatchFire(c)) {
                target = c;
                break;
            }
    // Nobody could catch fire; the caller learns that the request had no effect.
    if (!target) return false;
    target->Burn();
    return true;
}

void Player::SetPos(const engine::Vector3& pos) {
    if (Cell* lead = LargestMassCell.Get()) {
        lead->transform()->SetPosition(pos);
        return;
    }
    // No lead is known yet, so the position waits until Update reaches IDLE. A second call before
    // then replaces it.
    _newPos = pos;
    _resetPos = true;
}

// ---- events of the player's cells -----------------------------------------------------------

void Player::AttachCell(Cell* cell) {
    cell->SetGroup(_cellGroup);
    // The handlers capture this, and their subscriptions are kept in _subs together with those on
    // the herd.
    _subs.push_back(cell->OnSplit.Attach([this](Cell* a, Cell* b) { OnCellSplit(a, b); }));
    _subs.push_back(cell->OnDie.Attach([this](Cell* c) { OnCellDie(c); }));
    _subs.push_back(cell->OnGrow.Attach([this](float amount, int group) { OnCellGrow(amount, group); }));
    cell->SetTargetMass(_targetMass);
    cell->SetSplitTemplate("Prefabs/PlayerCell");
    cell->SetShape();
    float riseMass = GameSettings::RiseSpeedMass().Get();
    cell->SetRiseProperties(1, 1, riseMass);
    cell->SetDropProperties(1, 1, riseMass);
    cell->SetFallProperties(1, 1, GameSettings::FallSpeedMass().Get());
    _subs.push_back(cell->OnHerd.Attach([this](Cell* other) { OnHerd(other); }));
}

// Attach, hang under the player's object, and track.
void Player::AdoptCell(Cell* cell) {
    AttachCell(cell);
    // Zombies made by the herd are already children of this object, since the herd is a component
    // on it; cells from elsewhere are moved here.
    if (cell->transform()->parent() != transform()) cell->transform()->SetParent(transform());
    _cells.push_back(cell);
}

void Player::OnHerd(Cell* other) {
    ++AllHerdSize;  // counts even when the herd is full
    Herd* h = _herd.Get();
    if (!other || !h) return;
    // The new zombie's shape is looked up from the shape of the cell that was caught, unlike
    // IncreaseHerd, which uses a fixed one.
    Cell* zombie = h->AddNode(ReincarnationList::For(other->GetShape()));
    if (!zombie) return;
    AdoptCell(zombie);
    zombie->SetGravityMode(Cell::GRAVITY_MODE::OFF);
    // Waking is tied to the other cell here, where IncreaseHerd wakes its zombie at once.
    zombie->WakeOnDone(other);
}

void Player::PointTracker() {
    if (IsDead()) return;
    Cell* lead = FindLeadCell();
    if (auto* t = _tracker.Get(); t && lead) t->SetTarget(lead->transform());
}

void Player::OnCellSplit(Cell* a, Cell* b) {
    // Either half may be null. Both are adopted before PointTracker so that they can be chosen as
    // lead.
    if (a) AdoptCell(a);
    if (b) AdoptCell(b);
    PointTracker();
    OnSplit.Invoke();
}

void Player::OnCellDie(Cell* cell) {
    // The herd's place is emptied first, which also updates the damage multiplier through
    // OnSizeChange. The explicit erase below does not depend on the cell's state, so IsDead() then
    // speaks only of the others.
    if (Herd* h = _herd.Get()) h->DeleteCell(cell);
    std::erase_if(_cells, [cell](const engine::Ref<Cell>& c) { return c.Get() == cell; });
    if (!IsDead()) {
        PointTracker();
        PowerUpManager::PowerUpUsed.Invoke(PowerUpManager::POWER_UP::BERSERKER);
    }
    // Raised for each cell that dies, not just the last; a listener has to ask IsDead() to tell
    // them apart.
    OnDie.Invoke();
}

void Player::OnCellGrow(float amount, int group) {
    if (group != 1) OnGrow.Invoke(amount);
}

void Player::OnDepthChange(int) {
    // A depth event also follows hole fixing, when another zombie may have become the root, so the
    // tracker is aimed again.
    PointTracker();
}

void Player::OnSizeChange() {
    // The herd raises its event after the change, so Size() is current: 11 zombies give a
    // multiplier of 2.
    if (Herd* h = _herd.Get()) HerdDamage::SetFromHerdSize(h->Size());
}

// ---- frame step -----------------------------------------------------------------------------

void Player::Update() {
    // Handles one state per call, so a change of state is acted on in the next update.
    switch (_state) {
        case STATE::LIMBO:
            _herd = GetComponent<Herd>();
            if (Herd* h = _herd.Get()) {
                _subs.push_back(h->OnDepthChange.Attach([this](int d) { OnDepthChange(d); }));
                _subs.push_back(h->OnSizeChance.Attach([this] { OnSizeChange(); }));
            }
            _state = STATE::INITIALIZING;
            break;
        case STATE::INITIALIZING: {
            // Without a herd (the cell engine's own mode) the player's cells are already there.
            if (_herd && !_herd->IsReady()) break;
            _targetMass = GameSettings::TargetMass().Get();
            _cells.clear();
            std::vector<Cell*> found = gameObject()->GetComponentsInChildren<Cell>();
            // Stays in this state and looks again next update; the flag keeps the warning from
            // repeating every frame.
            if (found.empty()) {
                if (!_warnedNoCell) engine::Debug::LogWarning("player: no cell to lead yet");
                _warnedNoCell = true;
                break;
            }
            found.front()->SetTargetMass(_targetMass);
            // Only the first cell found gets the start mass; the others keep their own.
            found.front()->SetMass(GameSettings::StartMass().Get());
            for (Cell* c : found) {
                AttachCell(c);
                // AdoptCell is not used, as these cells are already below this object and it would
                // pull deeper ones up to direct children.
                _cells.push_back(c);
            }
            _state = STATE::SLEEPING;
            // Overwrites the count, so increases made before this point are not kept.
            AllHerdSize = 1;
            break;
        }
        case STATE::SLEEPING:
            // The request stays set until this state is reached, so one made earlier still takes
            // effect.
            if (!_go) break;
            _go = false;
            for (Cell* c : Cells()) c->WakeUp();
            if (auto* t = _tracker.Get()) {
                t->RecalculateVerticalBorders();
                if (Cell* lead = FindLeadCell()) t->SetTarget(lead->transform());
            }
            _state = STATE::IDLE;
            break;
        case STATE::IDLE:
            if (_resetPos) {
                _resetPos = false;
                // Prefers the stored lead and searches only when there is none.
                Cell* lead = LargestMassCell ? LargestMassCell.Get() : FindLeadCell();
                if (lead) lead->transform()->SetPosition(_newPos);
            }
            break;
    }
}

// A state added to the enum needs its name here too.
HT_ENUM(Player::STATE, {"LIMBO", Player::STATE::LIMBO}, {"INITIALIZING", Player::STATE::INITIALIZING},
        {"SLEEPING", Player::STATE::SLEEPING}, {"IDLE", Player::STATE::IDLE});

HT_COMPONENT(Player) {
    t.Field("_cellGroup", &Player::_cellGroup).Field("_tracker", &Player::_tracker).Method("Go", &Player::Go);
}
