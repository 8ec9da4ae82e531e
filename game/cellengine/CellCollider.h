#pragma once

#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Reflect.h"

namespace engine {
class GameObject;
}

namespace Kestrum::CellEngine {

// Sits on a shape object beside its 3D trigger box and reports the objects that enter and
// stay in it, so the cell that wears the shape can tell weapons from anything else.
class CellCollider : public engine::Component {
    HT_REFLECT(CellCollider);

public:
    engine::Callback<engine::GameObject*> OnCellEnter;
    engine::Callback<engine::GameObject*> OnCellStay;

    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerStay(engine::Collider* other) override;
};

}  // namespace Kestrum::CellEngine
