/*
 * A static front for game code: volume queries and pair rules go to the TriggerWorld singleton,
 * layer rules to the project settings' matrix. The ray cast overloads that return bool all end in
 * the first one, which holds the distance check.
 */
#include "engine/physics3d/Physics.h"

#include <cmath>

#include "engine/content/ProjectSettings.h"
#include "engine/physics3d/Collider.h"
#include "engine/physics3d/TriggerWorld.h"

namespace engine {

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
    // NaN compares false with everything, so the second test alone would let it through. Infinity
    // passes and sets no limit.
    if (std::isnan(maxDistance) || maxDistance < 0) return false;
    return TriggerWorld::Get().Raycast(ray, hit, maxDistance, layerMask);
}

bool Physics::Raycast(const Ray& ray, float maxDistance, int layerMask) {
    RaycastHit hit;
    return Raycast(ray, hit, maxDistance, layerMask);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask) {
    return Raycast(Ray{origin, direction.normalized()}, hit, maxDistance, layerMask);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask) {
    if (std::isnan(maxDistance) || maxDistance < 0) return {};
    return TriggerWorld::Get().RaycastAll(ray, maxDistance, layerMask);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& position, float radius, int layerMask) {
    return TriggerWorld::Get().OverlapSphere(position, radius, layerMask);
}

void Physics::IgnoreCollision(Collider* a, Collider* b, bool ignore) {
    TriggerWorld::Get().SetIgnore(a, b, ignore);
}

bool Physics::GetIgnoreCollision(const Collider* a, const Collider* b) {
    return TriggerWorld::Get().IsIgnored(a, b);
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    // The matrix stores which layers do collide, hence the negation here and in the getter.
    ProjectSettings::SetLayersCollide3D(layer1, layer2, !ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2) {
    return !ProjectSettings::LayersCollide3D(layer1, layer2);
}

}  // namespace engine
