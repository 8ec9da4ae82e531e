/*
 * Registers the sprite's fields by name and derives its world box from the quad SceneRenderer
 * computes.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/Registry.h"
#include "engine/render/SceneRenderer.h"

namespace engine {

HT_COMPONENT(SpriteRenderer) {
    t.Base<Renderer>()
        .Field("sprite", &SpriteRenderer::sprite)
        .Field("color", &SpriteRenderer::color)
        .Field("flipX", &SpriteRenderer::flipX)
        .Field("flipY", &SpriteRenderer::flipY);
}

Bounds SpriteRenderer::bounds() const {
    Vector3 corners[4];
    Vector2 uv[4];
    if (!SceneRenderer::SpriteCorners(*this, corners, uv)) return Bounds(transform()->position(), {});
    // Starting from a corner with zero size keeps the world origin out; a rotated quad gets a
    // larger, axis-aligned box.
    Bounds b(corners[0], {});
    for (int i = 1; i < 4; ++i) b.Encapsulate(corners[i]);
    return b;
}

}  // namespace engine
