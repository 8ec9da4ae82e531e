#pragma once
// Triangles in an object's own space, drawn by MeshRenderer (through a MeshFilter).
//
// Resource path "<path>" reads "<path>.mesh.json", either explicit
//   {"vertices": [[x, y, z], ...], "uv": [[u, v], ...], "colors": [[r, g, b, a], ...], "triangles": [0, 1, 2,
//   ...]}
// (uv and colors optional, uv with (0, 0) at the texture's top-left), or a quad cut from a sprite
//   {"sprite": "Sprites/Digits:Digit_7"}
// which also remembers the sprite's texture for materials without one.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Math.h"
#include "engine/core/Result.h"
#include "engine/render/Bounds.h"

namespace engine {

class Sprite;
class Texture2D;

class Mesh final : public Asset {
public:
    std::vector<Vector3> vertices;
    std::vector<Vector2> uv;
    std::vector<Color> colors;
    std::vector<int> triangles;
    // Drawn with this texture when the renderer's material has none.
    std::shared_ptr<Texture2D> texture;

    const Bounds& bounds() const { return _bounds; }
    void RecalculateBounds();
    // Checks indices and array lengths; false with the reason.
    Result<> Validate() const;

    // A quad with the sprite's size, pivot and texture rectangle.
    static std::shared_ptr<Mesh> FromSprite(const Sprite& sprite);

private:
    Bounds _bounds;
};

}  // namespace engine
