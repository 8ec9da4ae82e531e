/*
 * Registers BoxCollider2D as a component, adding its size field to the Collider2D base.
 */
#include "engine/physics2d/BoxCollider2D.h"

#include "engine/core/Registry.h"

namespace engine {

HT_COMPONENT(BoxCollider2D) {
    t.Base<Collider2D>().Field("size", &BoxCollider2D::size);
}

}  // namespace engine
