/*
 * Each update either tries to make the lead zombie, until that succeeds or fails for good, or
 * closes holes in a tree that already has its root. AddNode refills the first empty place or lets
 * CreatePlace link a new one, and ComputeTarget then turns the tree links into a follow target and
 * offset for the zombie's instinct. Places are never taken out of _nodes, so the raw links between
 * them stay valid while zombies come and go. Instincts hold transforms, not places, which is why
 * FixHoles re-targets the whole herd after a swap.
 */
#include "game/herd/Herd.h"

#include <utility>

#include "engine/content/Resources.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "game/cellengine/Cell.h"
#include "game/cellengine/CellLayers.h"
#include "game/herd/HerdInstinct.h"
#include "game/herd/Player.h"

using Kestrum::CellEngine::Cell;

namespace {
// How far a deeper herd moves its root forward per row beyond the second (fixed, not the spacing).
constexpr float kRootStepPerRow = 0.7f;
// Hole fixing moves zombies only upwards, so it ends; the cap guards against a broken tree.
constexpr int kMaxFixPasses = 64;

// Searches the children only when the cell itself reports no instinct. Both lookups can fail, so
// callers must accept null.
HerdInstinct* InstinctOf(Cell* zombie) {
    if (!zombie) return nullptr;
    if (auto* h = zombie->Instinct()) return h;
    return zombie->gameObject()->GetComponentInChildren<HerdInstinct>(true);
}
}  // namespace

// ---- queries --------------------------------------------------------------------------------

int Herd::Size() const {
    int n = 0;
    // Holes add nothing, so the result can be lower than NodeCount().
    for (auto& node : _nodes) n += node->HasZombie() ? 1 : 0;
    return n;
}

int Herd::Depth() const {
    int depth = 0;
    // Each row is entered at its leftmost place and walked by Right. A row without zombies is
    // skipped rather than ending the count, so rows below a gap still count.
    for (HerdNode* row = _root; row; row = row->Pyramid.LeftChild) {
        for (HerdNode* n = row; n; n = n->Pyramid.Right)
            if (n->HasZombie()) {
                ++depth;
                break;
            }
    }
    return depth;
}

// Scans top row first and left to right, so the hole nearest the root is refilled first. Null
// tells AddNode that the tree has to grow.
HerdNode* Herd::FindEmptyPlace() const {
    for (HerdNode* row = _root; row; row = row->Pyramid.LeftChild)
        for (HerdNode* n = row; n; n = n->Pyramid.Right)
            if (!n->HasZombie()) return n;
    return nullptr;
}

engine::Vector3 Herd::SpawnPosition() const {
    if (auto* p = _spawnPoint.Get()) return p->position();
    return transform()->position();
}

// ---- adding and removing --------------------------------------------------------------------

bool Herd::TemplateReady() const {
    // A path counts as ready before anything is loaded, so a bad path shows up only when
    // MakeZombie tries it.
    if (!ZombieTemplatePath.empty()) return true;
    return LevelZombieTemplate.ready && LevelZombieTemplate.ready();
}

engine::GameObject* Herd::MakeZombie(SHAPE shape) {
    // This copy of the shared pointer keeps the prefab alive through Instantiate, whatever happens
    // to the slot it came from.
    std::shared_ptr<engine::Prefab> prefab;
    if (!ZombieTemplatePath.empty()) {
        // Loaded on first use and kept for later zombies. A failed load leaves this null, so
        // another call would try again.
        if (!_ownTemplate) {
            auto loaded = engine::Resources::TryLoad<engine::Prefab>(ZombieTemplatePath);
            _ownTemplate = loaded.value;
            if (!_ownTemplate) {
                engine::Debug::LogError("herd: zombie template \"" + ZombieTemplatePath +
                                        "\" cannot be loaded: " + loaded.error);
                return nullptr;
            }
        }
        prefab = _ownTemplate;
    } else {
        if (LevelZombieTemplate.prefab) prefab = *LevelZombieTemplate.prefab;
        if (!prefab) {
            engine::Debug::LogError("herd: the pirate list has no zombie template");
            return nullptr;
        }
    }
    engine::GameObject* go =
        engine::Instantiate(*prefab, transform()->position(), engine::Quaternion::identity(), transform());
    if (!go) return nullptr;
    Cell* cell = go->GetComponent<Cell>();
    if (!cell) {
        engine::Debug::LogError("herd: the zombie template has no Cell");
        // Without this the useless instance would stay in the scene as a child of the herd.
        engine::Destroy(go);
        return nullptr;
    }
    go->name = "Zombie" + std::to_string(_nodeNumber);
    cell->SetShape(shape);
    // Counts zombies made, not places: refilling a hole still takes a new number, so names are not
    // reused.
    ++_nodeNumber;
    cell->HerdContainer = this;
    return go;
}

Cell* Herd::AddNode(SHAPE shape) {
    HerdNode* place = FindEmptyPlace();
    // The limit is on places, not zombies. With 30 places and one hole, place is set and the
    // refill goes ahead; with 30 filled places nothing is instantiated.
    if (!place && static_cast<float>(_nodes.size()) >= _maxNodes) return nullptr;
    engine::GameObject* go = MakeZombie(shape);
    if (!go) return nullptr;
    Cell* cell = go->GetComponent<Cell>();
    if (place) {
        // The zombie must be in its place before ComputeTarget runs, which returns early for an
        // empty one.
        place->Zombie = cell;
        ComputeTarget(place, true);
    } else {
        CreatePlace(cell);
    }
    // Raised after the zombie is placed, so a handler that reads Size() already counts it.
    OnSizeChance.Invoke();
    RecomputeRootTarget();
    return cell;
}

// Fills the tree row by row, left to right, taking the first missing child slot and linking the
// new place to its parents and neighbours. Growing _nodes moves only the owning pointers, so links
// to existing places survive.
HerdNode* Herd::CreatePlace(Cell* zombie) {
    _nodes.push_back(std::make_unique<HerdNode>());
    HerdNode* n = _nodes.back().get();
    n->Zombie = zombie;
    if (!_root) {
        _root = n;
        // Set before Offset and ComputeTarget, which both read it.
        RootTargetPos.x = RootStartX;
        n->Offset = {RootStartX, RootTargetPos.y, RootTargetPos.z};
        ComputeTarget(n, true);
        return n;
    }
    HerdNodePyramid& np = n->Pyramid;
    HerdNode* r = _root;
    while (r) {
        HerdNodePyramid& rp = r->Pyramid;
        if (!rp.LeftChild) {
            rp.LeftChild = n;
            np.RightParent = r;
            np.Left = rp.Left ? rp.Left->Pyramid.RightChild : nullptr;
            np.Right = rp.RightChild;
            break;
        }
        if (!rp.RightChild) {
            rp.RightChild = n;
            np.LeftParent = r;
            np.RightParent = rp.Right;
            np.Left = rp.LeftChild;
            rp.LeftChild->Pyramid.Right = n;
            np.Right = rp.Right ? rp.Right->Pyramid.RightChild : nullptr;
            // Keeps the shared child reachable from both sides: the fifth place is the right child
            // of the second and the left child of the third. Without this link the third would
            // look as if it had no left child.
            if (rp.Right) rp.Right->Pyramid.LeftChild = n;
            break;
        }
        // This place is full: look along its row for one that still lacks its right child.
        HerdNode* c = rp.Right;
        int k = 2;  // position of c in its row (r is the row's leftmost place here)
        for (HerdNode* left = r; left->Pyramid.Left; left = left->Pyramid.Left) ++k;
        HerdNode* next = nullptr;
        // The first place of a row gives two children and each later one adds one. With _maxWidth
        // 4 only positions 2 and 3 get a turn, so rows hold 1, 2, 3, 4 and from then on 4 places.
        while (c && static_cast<float>(k) < _maxWidth) {
            if (!c->Pyramid.RightChild) {
                next = c;
                break;
            }
            c = c->Pyramid.Right;
            ++k;
        }
        r = next ? next : rp.LeftChild;
    }
    ComputeTarget(n, true);
    return n;
}

void Herd::DeleteCell(Cell* cell) {
    if (!cell) return;
    for (auto& node : _nodes) {
        if (node->Zombie.Get() == cell) {
            // The place itself stays linked as a hole, to be filled by FixHoles or the next
            // AddNode. It is emptied before the event so that Size() is right for handlers.
            node->Zombie = nullptr;
            OnSizeChance.Invoke();
            return;
        }
    }
}

// ---- targets --------------------------------------------------------------------------------

void Herd::ComputeTarget(HerdNode* n, bool reset) {
    Cell* zombie = n ? n->LiveZombie() : nullptr;
    if (!zombie) return;
    HerdInstinct* instinct = InstinctOf(zombie);
    if (n == _root) {
        // The layer is set on every call because a swap can bring a different zombie into the
        // root; the other places set theirs at the end.
        zombie->gameObject()->layer = Kestrum::CellEngine::CellLayers::HERD_LEAD;
        if (instinct) instinct->SetTarget(nullptr, RootTargetPos.x, RootTargetPos.y);
        if (reset) zombie->transform()->SetPosition(SpawnPosition());
        return;
    }
    const float dx = _offset.x, dy = _offset.y;
    const HerdNodePyramid& p = n->Pyramid;
    engine::Transform* target = nullptr;
    switch (Formation) {
        case FORMATION::PYRAMID:
        case FORMATION::SINGLE_FILE_MERGED: {
            bool pyramid = Formation == FORMATION::PYRAMID;
            float y = 0;
            if (p.RightParent) {
                if (Cell* z = p.RightParent->LiveZombie()) target = z->transform();
                y = pyramid ? dy : 0;
            } else if (p.LeftParent) {
                if (Cell* z = p.LeftParent->LiveZombie()) target = z->transform();
                y = pyramid ? -dy : 0;
            }
            int depth = n->Depth();
            // In rows at full width each place has a RightParent, so all would shift the same way
            // and the herd would drift sideways. Odd rows are turned round instead: with spacing
            // 0.7 and width 4, row 5 gets 0.7 - 1.4 = -0.7 and row 6 gets 0.7 again.
            if (pyramid && depth % 2 == 1 && static_cast<float>(depth) >= _maxWidth) y -= 2 * dy;
            n->Offset = {dx, y, 0};
            break;
        }
        case FORMATION::SINGLE_FILE: {
            // Finds the nearest live zombie earlier in the filling order, passing over holes. The
            // fourth place, first in row 3, follows the third, which is last in row 2.
            HerdNode* rowNode = n;
            HerdNode* q = n->Pyramid.Left;
            while (!target) {
                for (; q; q = q->Pyramid.Left)
                    if (Cell* z = q->LiveZombie()) {
                        target = z->transform();
                        break;
                    }
                if (target) break;
                // Row start: go on from the rightmost place of the row above.
                HerdNode* leftmost = rowNode;
                while (leftmost->Pyramid.Left) leftmost = leftmost->Pyramid.Left;
                HerdNode* above = leftmost->Pyramid.RightParent;
                // The root's row has been searched too, so nobody is ahead and target stays null.
                if (!above) break;
                while (above->Pyramid.Right) above = above->Pyramid.Right;
                rowNode = above;
                // Starts at the rightmost place itself, not at its left neighbour, so that place
                // is a candidate too.
                q = above;
            }
            n->Offset = {dx, 0, 0};
            break;
        }
        case FORMATION::BLOCK:
            break;  // keeps its previous offset and follows nobody
    }
    if (instinct) instinct->SetTarget(target, n->Offset.x, n->Offset.y);
    if (reset) zombie->transform()->SetPosition(SpawnPosition());
    zombie->gameObject()->layer = Kestrum::CellEngine::CellLayers::HERD;
}

// With reset false zombies keep their positions and only get new targets; true puts them back at
// the spawn position.
void Herd::ComputeAllTargets(bool reset) {
    for (auto& node : _nodes) ComputeTarget(node.get(), reset);
}

void Herd::RecomputeRootTarget() {
    int depth = Depth();
    // With RootStartX -3, two rows give -3 and four rows give -3 - 0.7 x 2 = -4.4.
    RootTargetPos.x = depth < 3 ? RootStartX : RootStartX - kRootStepPerRow * static_cast<float>(depth - 2);
    ComputeTarget(_root, false);
    // Raised even when the depth is unchanged, so handlers must cope with repeats.
    OnDepthChange.Invoke(depth);
}

void Herd::ChangeFormation(FORMATION f) {
    // Must come first, as ComputeTarget reads it.
    Formation = f;
    ComputeAllTargets(false);
    RecomputeRootTarget();
}

// ---- holes ----------------------------------------------------------------------------------

HerdNode* Herd::SwapPlace(HerdNode* n) const {
    // An inactive zombie gives up its place just as a hole does.
    auto usable = [](HerdNode* s) {
        if (!s) return false;
        Cell* z = s->LiveZombie();
        return !z || !z->IsActive();
    };
    const HerdNodePyramid& p = n->Pyramid;
    // All candidates lie in the row above, so a swap always lifts the active zombie by one row.
    HerdNode* candidates[4] = {p.LeftParent, p.LeftParent ? p.LeftParent->Pyramid.Right : nullptr,
                               p.RightParent, p.RightParent ? p.RightParent->Pyramid.Right : nullptr};
    for (HerdNode* s : candidates)
        if (usable(s)) return s;
    return nullptr;
}

void Herd::FixHoles() {
    bool any = false;
    for (int pass = 0; pass < kMaxFixPasses; ++pass) {
        bool swapped = false;
        for (auto& node : _nodes) {
            Cell* z = node->LiveZombie();
            if (!z || !z->IsActive()) continue;
            if (HerdNode* s = SwapPlace(node.get())) {
                // A swap rather than a move, so an inactive zombie goes down to the freed place
                // and is not lost from the tree.
                std::swap(node->Zombie, s->Zombie);
                swapped = true;
            }
        }
        if (!swapped) break;
        any = true;
    }
    if (any) {
        ComputeAllTargets(false);
        // The lowest row may have emptied, which changes the depth and with it the root's target.
        RecomputeRootTarget();
    }
}

// ---- frame step and herd-wide requests ------------------------------------------------------

void Herd::StandStill() {
    for (auto& node : _nodes)
        if (Cell* z = node->LiveZombie()) z->Sleep();
}

void Herd::ResumeWalking() {
    for (auto& node : _nodes)
        if (Cell* z = node->LiveZombie()) z->WakeUp();
}

void Herd::Update() {
    // A state requested in one update takes effect in the next, so IsReady() turns true only after
    // the lead zombie exists.
    _state = _nextState;
    if (_state == STATE::READY) {
        FixHoles();
        return;
    }
    if (_rootFailed || !TemplateReady()) return;
    if (AddNode(Player::Shape)) {
        _nextState = STATE::READY;
    } else {
        // Without a root the herd cannot be steered: say so once and stay unready.
        engine::Debug::LogError("herd: the lead zombie could not be made; the herd stays empty");
        _rootFailed = true;
    }
}

// The text names are written by hand, so a new enum value needs its pair here as well.
HT_ENUM(Herd::STATE, {"LIMBO", Herd::STATE::LIMBO}, {"READY", Herd::STATE::READY});
HT_ENUM(Herd::FORMATION, {"PYRAMID", Herd::FORMATION::PYRAMID}, {"SINGLE_FILE", Herd::FORMATION::SINGLE_FILE},
        {"BLOCK", Herd::FORMATION::BLOCK}, {"SINGLE_FILE_MERGED", Herd::FORMATION::SINGLE_FILE_MERGED});

HT_COMPONENT(Herd) {
    t.Field("Formation", &Herd::Formation)
        .Field("RootStartX", &Herd::RootStartX)
        .Field("ZombieTemplatePath", &Herd::ZombieTemplatePath)
        .Field("_maxWidth", &Herd::_maxWidth)
        .Field("_maxNodes", &Herd::_maxNodes)
        .Field("_offset", &Herd::_offset)
        .Field("_spawnPoint", &Herd::_spawnPoint);
}
