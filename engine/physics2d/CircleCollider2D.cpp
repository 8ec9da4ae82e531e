/*
 * Registers the radius as an extra field beside those of Collider2D.
 */
#include "engine/physics2d/CircleCollider2D.h"

#include "engine/core/Registry.h"

namespace engine {

HT_COMPONENT(CircleCollider2D) {
    t.Base<Collider2D>().Field("radius", &CircleCollider2D::radius);
}

}  // namespace engine
