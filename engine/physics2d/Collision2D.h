#pragma once
// What OnCollisionEnter2D/Stay2D/Exit2D receive, seen from the receiving object: `collider`,
// `rigidbody` and `gameObject` are the other side's, `otherCollider` and `otherRigidbody` its own.
// Valid only during the call.
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics2d/ContactPoint2D.h"

namespace engine {

class Collider2D;
class Rigidbody2D;
class GameObject;
class Transform;

class Collision2D {
public:
    Collider2D* collider = nullptr;
    Collider2D* otherCollider = nullptr;
    Rigidbody2D* rigidbody = nullptr;  // null when the other side is static
    Rigidbody2D* otherRigidbody = nullptr;
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    // The other body's velocity minus this one's, when the contact began (Enter) or after
    // the step (Stay, Exit).
    Vector2 relativeVelocity;
    std::vector<ContactPoint2D> contacts;  // empty on Exit

    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint2D& GetContact(int index) const { return contacts.at(static_cast<size_t>(index)); }
};

}  // namespace engine
