#pragma once
// How a renderer tints and textures what it draws. A data asset:
//   Materials/Digits.asset.json = {"$type": "Material", "color": "#ffcc00", "mainTexture": "Sprites/Digits"}
// `mainTexture` is the resource path of a PNG.
#include <memory>

#include "engine/core/Asset.h"
#include "engine/core/Math.h"

namespace engine {

class Texture2D;

class Material final : public ScriptableObject {
public:
    Color color = Color::white();
    std::shared_ptr<Texture2D> mainTexture;

    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }
};

}  // namespace engine
