/*
 * Keeps a drawable in the scene's draw list while it is enabled and gives it a private material on
 * demand. Adding and removing share one slot number, which SceneRenderer updates. The material
 * counts as private while both pointers are equal: material() tests this and SetMaterial
 * establishes it.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/content/ProjectSettings.h"
#include "engine/core/Registry.h"
#include "engine/render/Material.h"
#include "engine/render/SceneRenderer.h"

namespace engine {

HT_COMPONENT(Renderer) {
    t.Field("sortingLayerName", &Renderer::sortingLayerName)
        .Field("sortingOrder", &Renderer::sortingOrder)
        .Field("material", &Renderer::sharedMaterial);
}

std::shared_ptr<Material> Renderer::material() {
    // A material assigned to sharedMaterial since the last call is shared again: copy it.
    if (!_ownMaterial || sharedMaterial != _ownMaterial) {
        _ownMaterial = sharedMaterial ? sharedMaterial->Clone() : std::make_shared<Material>();
        sharedMaterial = _ownMaterial;
    }
    return _ownMaterial;
}

void Renderer::SetMaterial(std::shared_ptr<Material> m) {
    sharedMaterial = m;
    _ownMaterial = std::move(m);
}

void Renderer::OnEnable() {
    SceneRenderer::Add(this, _drawSlot);
}
void Renderer::OnDisable() {
    SceneRenderer::Remove(this, _drawSlot);
}
Renderer::~Renderer() {
    // Covers destruction without a prior disable; after OnDisable the slot is -1 and this does
    // nothing.
    SceneRenderer::Remove(this, _drawSlot);
}

int Renderer::sortingLayerOrder() const {
    int o = ProjectSettings::SortingLayerOrder(sortingLayerName);
    return o >= 0 ? o : std::max(0, ProjectSettings::SortingLayerOrder("Default"));
}

}  // namespace engine
