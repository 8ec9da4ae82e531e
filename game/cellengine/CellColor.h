#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Reflect.h"

namespace engine {
class Renderer;
}

namespace Kestrum::CellEngine {

// Optional part of a shape object: tints its renderer by the cell's mass, green for the
// smallest through cyan, blue and magenta to red at the largest mass a cell can have.
class CellColor : public engine::Component {
    HT_REFLECT(CellColor);

public:
    // Tints the renderer's own material copy (nothing without a renderer).
    void SetColor(float mass);
    // The tint SetColor would give for `mass` with these bands (alpha 1).
    engine::Color ColorFor(float mass) const;

    float range1 = 150.0f;
    float range2 = 1250.0f;
    float range3 = 1250.0f;

private:
    engine::Ref<engine::Renderer> _renderer;
};

}  // namespace Kestrum::CellEngine
