/*
 * Turns a mass into a tint by finding its band and blending linearly inside it, then writes the
 * tint to the renderer's material.
 */
#include "game/cellengine/CellColor.h"

#include "engine/core/Registry.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace Kestrum::CellEngine {

engine::Color CellColor::ColorFor(float m) const {
    const float r1 = range1, r2 = range2, r3 = range3;
    if (m < r1) return {0, 1, m / r1, 1};
    if (m < r1 + r2) return {0, 1 - (m - r1) / r2, 1, 1};
    if (m < r1 + r2 + r3) return {(m - r1 - r2) / r3, 0, 1, 1};
    // The last band ends at 10000: with the default ranges a mass of 6325 gives 1 - 3675 / 7350, a
    // blue of 0.5.
    return {1, 0, 1 - (m - r1 - r2 - r3) / (10000 - r1 - r2 - r3), 1};
}

void CellColor::SetColor(float mass) {
    auto* r = _renderer.Get();
    if (!r) return;
    if (auto m = r->material()) m->color = ColorFor(mass);
}

HT_COMPONENT(CellColor) {
    t.Field("_renderer", &CellColor::_renderer)
        .Field("range1", &CellColor::range1)
        .Field("range2", &CellColor::range2)
        .Field("range3", &CellColor::range3);
}

}  // namespace Kestrum::CellEngine
