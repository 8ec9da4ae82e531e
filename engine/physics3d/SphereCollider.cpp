/*
 * Registers the sphere's radius next to the fields Collider already has.
 */
#include "engine/physics3d/SphereCollider.h"

#include "engine/core/Registry.h"

namespace engine {

HT_COMPONENT(SphereCollider) {
    t.Base<Collider>().Field("radius", &SphereCollider::radius);
}

}  // namespace engine
