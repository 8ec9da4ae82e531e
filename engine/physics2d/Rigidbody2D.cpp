/*
 * Registers the 2D body component's fields and forwards its calls to the simulated Box2D body.
 * Nearly every accessor goes through Sync first, so hand-made transform and field changes reach
 * the body before it is read or changed. When Sync returns null, velocities fall back to values
 * kept in the component and poses to the transform, while forces are dropped. Angles are degrees
 * here and radians in Box2D.
 */
#include "engine/physics2d/Rigidbody2D.h"

#include <box2d/box2d.h>

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/PhysicsWorld2D.h"

namespace engine {

HT_ENUM(RigidbodyType2D, {"Dynamic", RigidbodyType2D::Dynamic}, {"Kinematic", RigidbodyType2D::Kinematic},
        {"Static", RigidbodyType2D::Static});
HT_ENUM(ForceMode2D, {"Force", ForceMode2D::Force}, {"Impulse", ForceMode2D::Impulse});

HT_COMPONENT(Rigidbody2D) {
    t.Field("bodyType", &Rigidbody2D::bodyType)
        .Field("mass", &Rigidbody2D::mass)
        .Field("drag", &Rigidbody2D::drag)
        .Field("angularDrag", &Rigidbody2D::angularDrag)
        .Field("gravityScale", &Rigidbody2D::gravityScale)
        .Field("freezeRotation", &Rigidbody2D::freezeRotation);
}

namespace {
constexpr float kRadToDeg = 180.0f / b2_pi;
constexpr float kDegToRad = b2_pi / 180.0f;
// The cast lets const getters sync too, so even a read may update the simulated body.
b2Body* Sync(const Rigidbody2D* rb) {
    return PhysicsWorld2D::Get().SyncBody(const_cast<Rigidbody2D*>(rb));
}
}  // namespace

void Rigidbody2D::OnEnable() {
    PhysicsWorld2D::Get().AddBody(this);
}
void Rigidbody2D::OnDisable() {
    PhysicsWorld2D::Get().RemoveBody(this);
}
void Rigidbody2D::OnDestroy() {
    PhysicsWorld2D::Get().RemoveBody(this);
}

void Rigidbody2D::SetIsKinematic(bool kinematic) {
    bodyType = kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic;
    // With a live body, Sync hands over the new type. Without one, the kept velocities are cleared
    // here, or the next body would start with them.
    if (!Sync(this)) {
        if (kinematic) {
            _velocity = {};
            _angularVelocity = 0;
        }
    }
}

Vector2 Rigidbody2D::velocity() const {
    if (b2Body* b = Sync(this)) return {b->GetLinearVelocity().x, b->GetLinearVelocity().y};
    return _velocity;
}

void Rigidbody2D::SetVelocity(const Vector2& v) {
    // Stored even when a body exists, though the getter then reads the body instead.
    _velocity = v;
    if (b2Body* b = Sync(this)) b->SetLinearVelocity(b2Vec2(v.x, v.y));
}

float Rigidbody2D::angularVelocity() const {
    if (b2Body* b = Sync(this)) return b->GetAngularVelocity() * kRadToDeg;
    return _angularVelocity;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    _angularVelocity = degreesPerSecond;
    if (b2Body* b = Sync(this)) b->SetAngularVelocity(degreesPerSecond * kDegToRad);
}

Vector2 Rigidbody2D::position() const {
    if (b2Body* b = Sync(this)) return {b->GetPosition().x, b->GetPosition().y};
    return transform()->position();
}

float Rigidbody2D::rotation() const {
    if (b2Body* b = Sync(this)) return b->GetAngle() * kRadToDeg;
    return transform()->eulerAngles().z;
}

void Rigidbody2D::SetPosition(const Vector2& p) {
    Transform* t = transform();
    // Keeps z, which the 2D simulation does not hold.
    t->SetPosition(Vector3{p.x, p.y, t->position().z});
    Sync(this);  // picks the move up as a teleport and wakes the body
}

void Rigidbody2D::SetRotation(float degrees) {
    Transform* t = transform();
    Vector3 e = t->eulerAngles();
    t->SetEulerAngles({e.x, e.y, degrees});
    Sync(this);
}

void Rigidbody2D::MovePosition(const Vector2& target) {
    // Only records the target, without syncing; a second call before the step replaces the first.
    _hasMove = true;
    _moveTarget = target;
}

void Rigidbody2D::MoveRotation(float degrees) {
    _hasMoveRotation = true;
    _moveRotationTarget = degrees;
}

void Rigidbody2D::AddForce(const Vector2& force, ForceMode2D mode) {
    b2Body* b = Sync(this);
    if (!b || b->GetType() != b2_dynamicBody) return;
    if (mode == ForceMode2D::Impulse) {
        b->ApplyLinearImpulseToCenter(b2Vec2(force.x, force.y), true);
    } else {
        b->ApplyForceToCenter(b2Vec2(force.x, force.y), true);
        // Continuous force is also summed here for the coming step; an impulse is not, as it has
        // already changed the velocity.
        _stepForce += force;
    }
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    b2Body* b = Sync(this);
    // Torque is dropped as well while freezeRotation is set.
    if (!b || b->GetType() != b2_dynamicBody || freezeRotation) return;
    if (mode == ForceMode2D::Impulse)
        b->ApplyAngularImpulse(torque, true);
    else {
        b->ApplyTorque(torque, true);
        _stepTorque += torque;
    }
}

bool Rigidbody2D::IsTouching(const Collider2D* collider) const {
    if (!collider) return false;
    for (Collider2D* own : gameObject()->GetComponentsInChildren<Collider2D>())
        if (own->attachedRigidbody() == this && PhysicsWorld2D::Get().AreTouching(own, collider)) return true;
    return false;
}

}  // namespace engine
