#pragma once
// A rectangle of a sprite sheet with a pivot, drawn by SpriteRenderer.
//
// Resource path "<sheet>:<frame>", e.g. "Sprites/Zombie1_1:Zombie1_1Idle_0": the frame of the
// sheet "<sheet>.png" + "<sheet>.json".
#include <memory>
#include <string>

#include "engine/core/Asset.h"
#include "engine/core/Math.h"
#include "engine/render/Bounds.h"

namespace engine {

class Texture2D;

class Sprite final : public Asset {
public:
    std::string name;           // the frame name
    Rect rect;                  // pixels of the sheet; x, y from its top-left corner
    Vector2 pivot{0.5f, 0.5f};  // normalised within rect, (0, 0) the bottom-left corner
    float pixelsPerUnit = 100.0f;
    std::shared_ptr<Texture2D> texture;

    // The sprite in its own space, world units: the pivot sits at the origin.
    Bounds bounds() const;
    // Corners of the quad around the pivot (left, bottom, right, top), world units.
    float left() const { return -pivot.x * rect.width / pixelsPerUnit; }
    float right() const { return (1.0f - pivot.x) * rect.width / pixelsPerUnit; }
    float bottom() const { return -pivot.y * rect.height / pixelsPerUnit; }
    float top() const { return (1.0f - pivot.y) * rect.height / pixelsPerUnit; }

    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, const Rect& rect,
                                          const Vector2& pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f);
};

}  // namespace engine
