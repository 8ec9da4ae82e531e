/*
 * Creates the child object for one digit of a counter, taking layer, position and rotation from
 * the counter before attaching it. The caller adds whatever draws the digit, as MeshNumber does
 * with its mesh filter and renderer.
 */
#include "game/ui/DigitSlot.h"

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Kestrum::UI {

engine::GameObject* CreateDigitSlot(const engine::Component& counter, int index,
                                    const engine::Vector3& scale) {
    engine::Transform* parent = counter.transform();
    engine::GameObject* slot = engine::GameObject::Create(std::to_string(index));
    slot->layer = counter.gameObject()->layer;
    slot->transform()->SetPosition(parent->position());
    slot->transform()->SetRotation(parent->rotation());
    slot->transform()->SetLocalScale(scale);
    slot->transform()->SetParent(parent, true);
    return slot;
}

}  // namespace Kestrum::UI
