#pragma once

#include <string>

#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflect.h"

namespace engine {
class GameObject;
}

namespace Kestrum::CellEngine {

class CellCollider;

// Holds a cell's visible shape object (one at a time, a child of the cell) and forwards the
// shape's trigger contacts to the cell as CellEnter and CellStay.
class CellShape : public engine::Component {
    HT_REFLECT(CellShape);

public:
    // Resource path loaded by the next SetShape; the cell sets it.
    std::string TemplateString;
    engine::Callback<engine::GameObject*> CellEnter;
    engine::Callback<engine::GameObject*> CellStay;

    // Destroys the current shape object and hangs a fresh copy of TemplateString under the
    // cell, keeping the template's own scale relative to the cell; applies `skin` when the
    // shape has a CellSkin. `randomShape` has no effect. Returns false (with the reason in
    // LastError) when the template cannot be loaded; the cell is then left without a shape.
    bool SetShape(bool randomShape, int skin);
    // The shape object becomes inactive when true, active when false.
    void DisableShape(bool disable);

    engine::GameObject* ShapeObject() const { return _shapeObject.Get(); }
    const std::string& LastError() const { return _lastError; }

    void OnDestroy() override;

private:
    engine::Ref<engine::GameObject> _shapeObject;
    engine::Ref<CellCollider> _shapeCollider;
    engine::Subscription _enterSub, _staySub;
    std::string _lastError;
};

}  // namespace Kestrum::CellEngine
