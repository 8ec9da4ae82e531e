/*
 * Registers BoxCollider's size field on top of the Collider base.
 */
#include "engine/physics3d/BoxCollider.h"

#include "engine/core/Registry.h"

namespace engine {

HT_COMPONENT(BoxCollider) {
    t.Base<Collider>().Field("size", &BoxCollider::size);
}

}  // namespace engine
