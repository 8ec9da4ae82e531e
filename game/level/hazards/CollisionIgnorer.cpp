/*
 * On waking, asks the physics system to ignore contacts between the two colliders set in the
 * template; with either one unset it does nothing.
 */
#include "game/level/hazards/CollisionIgnorer.h"

#include "engine/core/Registry.h"
#include "engine/physics3d/Collider.h"
#include "engine/physics3d/Physics.h"

using namespace engine;

HT_COMPONENT(CollisionIgnorer) {
    t.Field("_colliderA", &CollisionIgnorer::_colliderA).Field("_colliderB", &CollisionIgnorer::_colliderB);
}

void CollisionIgnorer::Awake() {
    Collider* a = _colliderA.Get();
    Collider* b = _colliderB.Get();
    if (a && b) Physics::IgnoreCollision(a, b, true);
}
