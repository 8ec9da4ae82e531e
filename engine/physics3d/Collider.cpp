/*
 * Ties a volume's life cycle to the shared TriggerWorld: enabling registers it, disabling takes it
 * out. Its own ray cast builds a VolumeShape on the spot, so it follows the current transform and
 * needs no registration.
 */
#include "engine/physics3d/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/physics3d/TriggerWorld.h"
#include "engine/physics3d/VolumeShape.h"

namespace engine {

HT_COMPONENT(Collider) {
    t.Field("center", &Collider::center).Field("isTrigger", &Collider::isTrigger);
}

void Collider::OnEnable() {
    TriggerWorld::Get().Add(this);
}
void Collider::OnDisable() {
    TriggerWorld::Get().Remove(this);
}
void Collider::OnDestroy() {
    // After OnDisable the slot is already -1 and Remove returns at once.
    TriggerWorld::Get().Remove(this);
    TriggerWorld::Get().Forget(this);
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const {
    float d;
    Vector3 n;
    if (!VolumeShape::Of(*this).Raycast(ray, maxDistance, d, n)) return false;
    hit.collider = const_cast<Collider*>(this);
    hit.distance = d;
    hit.normal = n;
    hit.point = ray.origin + ray.direction.normalized() * d;
    return true;
}

Vector3 Collider::worldCenter() const {
    return transform()->TransformPoint(center);
}

}  // namespace engine
