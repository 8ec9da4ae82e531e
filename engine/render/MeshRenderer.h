#pragma once
// Draws the MeshFilter's mesh of its object with the material's texture (or the mesh's own)
// and colour. A TextMesh on the same object takes this renderer's enabled flag, sorting layer,
// order and material colour.
#include "engine/render/Renderer.h"

namespace engine {

class MeshRenderer final : public Renderer {
public:
    Bounds bounds() const override;
};

}  // namespace engine
