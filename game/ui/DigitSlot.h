#pragma once
// Both counters show their digits on child objects of their own, one per slot.
#include "engine/core/Math.h"

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace Kestrum::UI {

// A child of the counter's object named after its slot, on the counter's layer, placed and
// turned as the counter is, with the given local scale.
engine::GameObject* CreateDigitSlot(const engine::Component& counter, int index,
                                    const engine::Vector3& scale);

}  // namespace Kestrum::UI
