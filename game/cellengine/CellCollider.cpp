/*
 * Passes the game object behind each touching collider to whoever attached to the two callbacks,
 * such as CellShape; a null collider is dropped silently.
 */
#include "game/cellengine/CellCollider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/physics3d/Collider.h"

namespace Kestrum::CellEngine {

void CellCollider::OnTriggerEnter(engine::Collider* other) {
    if (other) OnCellEnter.Invoke(other->gameObject());
}

void CellCollider::OnTriggerStay(engine::Collider* other) {
    if (other) OnCellStay.Invoke(other->gameObject());
}

HT_COMPONENT(CellCollider) {}

}  // namespace Kestrum::CellEngine
