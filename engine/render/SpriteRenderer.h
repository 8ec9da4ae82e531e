#pragma once
// Draws a sprite at its object's transform (rotation, any scale, parents), tinted with
// `color` times the material's colour. flipX / flipY mirror the sprite around its pivot.
#include <memory>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteRenderer final : public Renderer {
public:
    std::shared_ptr<Sprite> sprite;
    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;

    // World-space box of the drawn quad (empty at the object's position without a sprite).
    Bounds bounds() const override;
};

}  // namespace engine
