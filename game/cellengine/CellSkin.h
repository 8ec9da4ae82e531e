#pragma once

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflect.h"

namespace engine {
class Material;
class Renderer;
}  // namespace engine

namespace Kestrum::CellEngine {

// Optional part of a shape object: swaps its renderer's material to one of several skins.
class CellSkin : public engine::Component {
    HT_REFLECT(CellSkin);

public:
    // Ignores a negative or out-of-range skin, a missing list and a missing renderer.
    void SetSkin(int skin);

    int SkinCount() const { return static_cast<int>(_skins.size()); }

private:
    std::vector<std::shared_ptr<engine::Material>> _skins;
    engine::Ref<engine::Renderer> _renderer;
};

}  // namespace Kestrum::CellEngine
