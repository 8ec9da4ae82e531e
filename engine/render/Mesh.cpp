/*
 * Computes a mesh's bounding box, checks that its arrays fit together, and builds a textured quad
 * from a sprite. The box is not kept up to date by itself: code that changes vertices has to call
 * RecalculateBounds again, as FromSprite does once its corners are set.
 */
#include "engine/render/Mesh.h"

#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"

namespace engine {

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        _bounds = {};
        return;
    }
    // Starts from the first vertex, not from a default box, which would pull the origin into the
    // bounds of a mesh lying away from it.
    _bounds = Bounds(vertices[0], {});
    for (const auto& v : vertices) _bounds.Encapsulate(v);
}

Result<> Mesh::Validate() const {
    if (!uv.empty() && uv.size() != vertices.size()) {
        return Result<>::Failure("uv has " + std::to_string(uv.size()) + " entries for " +
                                 std::to_string(vertices.size()) + " vertices");
    }
    if (!colors.empty() && colors.size() != vertices.size()) {
        return Result<>::Failure("colors has " + std::to_string(colors.size()) + " entries for " +
                                 std::to_string(vertices.size()) + " vertices");
    }
    if (triangles.size() % 3 != 0) {
        return Result<>::Failure("triangles holds " + std::to_string(triangles.size()) +
                                 " indices, not a multiple of 3");
    }
    for (size_t i = 0; i < triangles.size(); ++i)
        if (triangles[i] < 0 || static_cast<size_t>(triangles[i]) >= vertices.size()) {
            return Result<>::Failure("triangles[" + std::to_string(i) +
                                     "] = " + std::to_string(triangles[i]) + " names no vertex");
        }
    return Result<>::Success();
}

std::shared_ptr<Mesh> Mesh::FromSprite(const Sprite& s) {
    auto m = std::make_shared<Mesh>();
    m->vertices = {{s.left(), s.bottom(), 0},
                   {s.right(), s.bottom(), 0},
                   {s.right(), s.top(), 0},
                   {s.left(), s.top(), 0}};
    float tw = s.texture ? static_cast<float>(s.texture->width()) : 1.0f;
    float th = s.texture ? static_cast<float>(s.texture->height()) : 1.0f;
    // Pixels become fractions of the texture: x 32 and width 32 in a texture 128 wide give u from
    // 0.25 to 0.5. Without a texture the divisor is 1.
    float u0 = s.rect.x / tw, u1 = (s.rect.x + s.rect.width) / tw;
    float v0 = s.rect.y / th, v1 = (s.rect.y + s.rect.height) / th;  // v0 top, v1 bottom
    // Same corner order as the vertices, so the bottom corners take v1.
    m->uv = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
    m->triangles = {0, 1, 2, 0, 2, 3};
    m->texture = s.texture;
    m->RecalculateBounds();
    return m;
}

}  // namespace engine
