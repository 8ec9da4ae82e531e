#include "game/play/PlayableBand.h"

#include <algorithm>
#include <functional>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "game/cellengine/Cell.h"
#include "game/herd/Herd.h"
#include "game/herd/HerdInstinct.h"
#include "game/herd/HerdNode.h"
#include "game/herd/Player.h"

using Kestrum::CellEngine::Cell;

void PlayableBand::FormationReach(float& above, float& below) const {
    above = below = 0.0f;
    Player* player = _player.Get();
    Herd* herd = player ? player->GetHerd() : nullptr;
    Cell* lead = herd && herd->Root() ? herd->Root()->LiveZombie() : nullptr;
    if (!lead) return;
    // Each zombie aims at the zombie it follows plus its offset; a chain ends at the lead. One
    // that follows nobody (a hole ahead of it, or no formation) stays at the height it has.
    std::unordered_map<const engine::Transform*, Cell*> byTransform;
    for (int i = 0; i < herd->NodeCount(); ++i)
        if (Cell* z = herd->Node(i)->LiveZombie()) byTransform[z->transform()] = z;
    const float leadY = lead->transform()->position().y;
    std::unordered_map<const Cell*, float> reach{{lead, 0.0f}};
    std::function<float(Cell*, int)> relative = [&](Cell* c, int hops) -> float {
        if (auto it = reach.find(c); it != reach.end()) return it->second;
        auto* instinct = c->GetComponent<HerdInstinct>();
        engine::Transform* t = instinct ? instinct->Target() : nullptr;
        auto next = t ? byTransform.find(t) : byTransform.end();
        // The formation rules make no loops; the hop count only guards against one.
        const float r = next == byTransform.end() || hops > herd->NodeCount()
                            ? c->transform()->position().y - leadY
                            : relative(next->second, hops + 1) + instinct->TargetOffset().y;
        reach[c] = r;
        return r;
    };
    for (auto& [t, z] : byTransform) {
        const float r = relative(z, 0);
        above = std::max(above, r);
        below = std::min(below, r);
    }
}

void PlayableBand::FixedUpdate() {
    Player* player = _player.Get();
    engine::Camera* cam = _camera ? _camera.Get() : engine::Camera::main();
    if (!player || !cam) return;
    const float depth = -cam->transform()->position().z;
    _top = cam->ViewportToWorldPoint(engine::Vector3{0.5f, 1.0f, depth}).y - _headRoom;
    _bottom = cam->ViewportToWorldPoint(engine::Vector3{0.5f, 0.0f, depth}).y + _footRoom;
    if (engine::Transform* t = _islandTop.Get()) _top = std::min(_top, t->position().y);
    if (engine::Transform* b = _islandBottom.Get()) _bottom = std::max(_bottom, b->position().y);
    _bottom = std::min(_bottom, _top);
    const float middle = (_top + _bottom) * 0.5f;

    Herd* herd = player->GetHerd();
    // The front of the herd is at smaller x; a deep herd's lead stops short of the view's edge.
    const float left = cam->ViewportToWorldPoint(engine::Vector3{0.0f, 0.5f, depth}).x;
    const float right = cam->ViewportToWorldPoint(engine::Vector3{1.0f, 0.5f, depth}).x;
    if (herd) herd->SetRootFrontLimit(std::min(left, right) + _frontRoom);

    float above = 0.0f, below = 0.0f;
    FormationReach(above, below);
    Cell* lead = herd && herd->Root() ? herd->Root()->LiveZombie() : nullptr;
    for (Cell* c : player->Cells()) {
        if (c != lead) {
            c->SetHeightBand(_bottom, _top);
            continue;
        }
        // The formation's outermost places stop at the edges, but the lead may always steer
        // _leadRange either way of the band's middle: a herd taller than the view is pressed
        // against an edge rather than left without steering.
        const float lo = std::max(_bottom, std::min(_bottom - below, middle - _leadRange));
        const float hi = std::min(_top, std::max(_top - above, middle + _leadRange));
        c->SetHeightBand(lo, hi);
    }
}

HT_COMPONENT(PlayableBand) {
    t.Field("_camera", &PlayableBand::_camera)
        .Field("_islandTop", &PlayableBand::_islandTop)
        .Field("_islandBottom", &PlayableBand::_islandBottom)
        .Field("_player", &PlayableBand::_player)
        .Field("_headRoom", &PlayableBand::_headRoom)
        .Field("_footRoom", &PlayableBand::_footRoom)
        .Field("_frontRoom", &PlayableBand::_frontRoom)
        .Field("_leadRange", &PlayableBand::_leadRange);
}
