/*
 * Ties a collider's life to the shared PhysicsWorld2D: enabling registers it, disabling or
 * destroying removes it. OverlapPoint syncs the world before it tests the fixture, while the touch
 * queries answer from the pairs the world already holds.
 */
#include "engine/physics2d/Collider2D.h"

#include <box2d/box2d.h>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/physics2d/PhysicsWorld2D.h"
#include "engine/physics2d/Rigidbody2D.h"

namespace engine {

HT_COMPONENT(Collider2D) {
    t.Field("isTrigger", &Collider2D::isTrigger).Field("offset", &Collider2D::offset);
}

void Collider2D::OnEnable() {
    PhysicsWorld2D::Get().AddCollider(this);
}
void Collider2D::OnDisable() {
    PhysicsWorld2D::Get().RemoveCollider(this);
}
void Collider2D::OnDestroy() {
    PhysicsWorld2D::Get().RemoveCollider(this);
    PhysicsWorld2D::Get().ForgetCollider(this);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    // The parent search answers for a collider that no sync has given an owner yet.
    if (_owner) return _owner;
    return GetComponentInParent<Rigidbody2D>();
}

bool Collider2D::OverlapPoint(const Vector2& point) const {
    PhysicsWorld2D::Get().SyncAll();
    return _fixture && _fixture->TestPoint(b2Vec2(point.x, point.y));
}

bool Collider2D::IsTouching(const Collider2D* other) const {
    return PhysicsWorld2D::Get().AreTouching(this, other);
}

bool Collider2D::IsTouchingLayers(int layerMask) const {
    return PhysicsWorld2D::Get().TouchesLayers(this, layerMask);
}

}  // namespace engine
