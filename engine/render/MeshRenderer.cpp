/*
 * Registers MeshRenderer with its Renderer base and works out its world box from the mesh, else
 * from a TextMesh, else as a point at the object's position.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/TextMesh.h"

namespace engine {

HT_COMPONENT(MeshRenderer) {
    t.Base<Renderer>();
}

Bounds MeshRenderer::bounds() const {
    auto* filter = GetComponent<MeshFilter>();
    if (filter && filter->mesh && !filter->mesh->vertices.empty()) {
        Matrix3x4 m = transform()->localToWorldMatrix();
        Bounds b(m.MultiplyPoint(filter->mesh->vertices[0]), {});
        // Transforming each vertex, not the local box's corners, keeps the box tight under
        // rotation.
        for (const auto& v : filter->mesh->vertices) b.Encapsulate(m.MultiplyPoint(v));
        return b;
    }
    if (auto* text = GetComponent<TextMesh>()) return text->bounds();
    return Bounds(transform()->position(), {});
}

}  // namespace engine
