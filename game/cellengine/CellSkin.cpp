/*
 * Replaces the renderer's shared material with the chosen entry of the skin list; an index the
 * list does not have leaves the current material in place.
 */
#include "game/cellengine/CellSkin.h"

#include "engine/core/Registry.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace Kestrum::CellEngine {

void CellSkin::SetSkin(int skin) {
    auto* r = _renderer.Get();
    if (!r || skin < 0 || skin >= static_cast<int>(_skins.size())) return;
    r->sharedMaterial = _skins[static_cast<size_t>(skin)];
}

HT_COMPONENT(CellSkin) {
    t.Field("_skins", &CellSkin::_skins).Field("_renderer", &CellSkin::_renderer);
}

}  // namespace Kestrum::CellEngine
