#pragma once
// Base of everything that draws: where it sits in the draw order and what it is tinted with.
// Draw order: cameras by depth, then sorting layer (content/ProjectSettings.json order), then
// order in layer, then distance from the camera (farther first).
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/render/Bounds.h"

namespace engine {

class Material;

class Renderer : public Component {
public:
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    // Shared between renderers; its colour multiplies the renderer's own.
    std::shared_ptr<Material> sharedMaterial;

    // This renderer's own material: the shared one is copied on first use (and again after
    // sharedMaterial was reassigned), so changing it changes only this renderer.
    std::shared_ptr<Material> material();
    // Makes `m` this renderer's own material, without copying.
    void SetMaterial(std::shared_ptr<Material> m);

    // The drawn extent in world space.
    virtual Bounds bounds() const = 0;
    // The sorting layer's position in the project's list (unknown names draw as "Default").
    int sortingLayerOrder() const;

    void OnEnable() override;
    void OnDisable() override;
    ~Renderer() override;

private:
    std::shared_ptr<Material> _ownMaterial;
    int _drawSlot = -1;
};

}  // namespace engine
