/*
 * Swaps the shape object under a cell and relays its trigger contacts. SetShape drops the old
 * subscriptions and object, loads TemplateString, hangs a copy under the cell and attaches to its
 * CellCollider, whose events then come out as CellEnter and CellStay.
 */
#include "game/cellengine/CellShape.h"

#include "engine/content/Resources.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "game/cellengine/CellCollider.h"
#include "game/cellengine/CellSkin.h"

namespace Kestrum::CellEngine {

bool CellShape::SetShape(bool /*randomShape*/, int skin) {
    _enterSub.Reset();
    _staySub.Reset();
    _shapeCollider = nullptr;
    if (auto* old = _shapeObject.Get()) {
        // Detaching takes the old shape out of the cell's children at once, whenever the
        // destruction itself takes effect.
        old->transform()->SetParent(nullptr);
        engine::Destroy(old);
    }
    _shapeObject = nullptr;

    // An empty path skips the load and leaves the error text empty, so the message below ends
    // without a reason.
    auto loaded = TemplateString.empty() ? engine::Result<std::shared_ptr<engine::Prefab>>{}
                                         : engine::Resources::TryLoad<engine::Prefab>(TemplateString);
    const std::string& error = loaded.error;
    const auto& prefab = loaded.value;
    if (!prefab) {
        _lastError =
            "cell shape \"" + TemplateString + "\" cannot be loaded" + (error.empty() ? "" : ": " + error);
        engine::Debug::LogError(_lastError);
        return false;
    }
    _lastError.clear();

    // The copy is made under an unscaled cell, so it keeps its template's scale relative to the cell.
    engine::Transform* cell = transform();
    engine::Vector3 scale = cell->localScale();
    // For example, a template at 0.5 under a cell at 4 keeps 0.5 as its local scale and shows at 2
    // once the cell's scale is back.
    cell->SetLocalScale({1, 1, 1});
    engine::GameObject* copy =
        engine::Instantiate(*prefab, cell->position(), engine::Quaternion::identity(), cell);
    cell->SetLocalScale(scale);
    if (!copy) return false;
    _shapeObject = copy;

    // A shape without a CellCollider still counts as success; it just forwards no contacts.
    if (auto* collider = copy->GetComponentInChildren<CellCollider>(true)) {
        _shapeCollider = collider;
        _enterSub = collider->OnCellEnter.Attach([this](engine::GameObject* o) { CellEnter.Invoke(o); });
        _staySub = collider->OnCellStay.Attach([this](engine::GameObject* o) { CellStay.Invoke(o); });
    }
    if (auto* s = copy->GetComponentInChildren<CellSkin>(true)) s->SetSkin(skin);
    return true;
}

// The choice is not stored, so a shape made by a later SetShape does not inherit it.
void CellShape::DisableShape(bool disable) {
    if (auto* s = _shapeObject.Get()) s->SetActive(!disable);
}

// The attached lambdas capture this, so they must be gone before the component is.
void CellShape::OnDestroy() {
    _enterSub.Reset();
    _staySub.Reset();
}

HT_COMPONENT(CellShape) {
    t.Field("TemplateString", &CellShape::TemplateString);
}

}  // namespace Kestrum::CellEngine
