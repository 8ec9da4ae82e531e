/*
 * Builds sprites from a sheet rectangle and measures them around their pivot.
 */
#include "engine/render/Sprite.h"

#include "engine/render/Texture2D.h"

namespace engine {

Bounds Sprite::bounds() const {
    // A 200 x 100 rect with centred pivot at 100 pixels per unit spans (-1, -0.5) to (1, 0.5).
    return Bounds::FromMinMax({left(), bottom(), 0.0f}, {right(), top(), 0.0f});
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, const Rect& rect,
                                       const Vector2& pivot, float pixelsPerUnit) {
    auto s = std::make_shared<Sprite>();
    s->texture = std::move(texture);
    s->rect = rect;
    s->pivot = pivot;
    // Keeps the divisor in left() to top() above zero.
    s->pixelsPerUnit = pixelsPerUnit > 0 ? pixelsPerUnit : 100.0f;
    return s;
}

}  // namespace engine
