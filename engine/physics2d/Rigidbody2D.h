#pragma once
// A 2D rigid body. The fields are read by the physics world before every step, so setting
// them at any time takes effect on the next step; the methods act on the simulated body now.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class b2Body;

namespace engine {

class PhysicsWorld2D;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

class Rigidbody2D final : public Component {
public:
    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    float mass = 1.0f;  // whatever the colliders' areas are
    float drag = 0.0f;  // linear damping
    float angularDrag = 0.05f;
    float gravityScale = 1.0f;
    bool freezeRotation = false;

    bool isKinematic() const { return bodyType == RigidbodyType2D::Kinematic; }
    // Switching to kinematic stops the body: a kinematic body only moves when told to.
    void SetIsKinematic(bool kinematic);

    Vector2 velocity() const;
    void SetVelocity(const Vector2& v);
    float angularVelocity() const;  // degrees per second
    void SetAngularVelocity(float degreesPerSecond);

    // The body's pose. A transform moved by hand is picked up first, so this reads the
    // transform's latest position rather than the one from the last step.
    Vector2 position() const;
    float rotation() const;  // degrees about z
    // Teleports the body (and its transform) without sweeping through what lies between.
    void SetPosition(const Vector2& p);
    void SetRotation(float degrees);

    // Reaches `target` during the next physics step by moving there (not jumping), so it pushes
    // the dynamic bodies it meets. A kinematic body then stops again; a dynamic body keeps its
    // own motion (gravity, forces, drag) on top of the move. Moves longer than 1.9 units in one
    // step are teleports.
    void MovePosition(const Vector2& target);
    void MoveRotation(float degrees);

    // Force: continuous, acts during the next step. Impulse: changes the velocity at once.
    // Both only act on dynamic bodies.
    void AddForce(const Vector2& force, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    bool IsTouching(const class Collider2D* collider) const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld2D;
    b2Body* _body = nullptr;
    // Pose last exchanged with the transform, to tell hand moves from physics moves.
    Vector3 _syncedPosition;
    Quaternion _syncedRotation;
    uint64_t _syncedStamp = 0;  // the transform's worldStamp() when the pose above was taken
    uint64_t _syncPass = 0;     // the world's sync pass that last synced it
    bool _hasMove = false, _hasMoveRotation = false;
    Vector2 _moveTarget;
    float _moveRotationTarget = 0;
    Vector2 _stepForce;  // continuous force gathered for the coming step
    float _stepTorque = 0;
    // What was last handed to the simulated body, to apply field changes only when needed.
    RigidbodyType2D _appliedType = RigidbodyType2D::Dynamic;
    float _appliedMass = -1, _appliedDrag = -1, _appliedAngularDrag = -1, _appliedGravityScale = -1;
    bool _appliedFreezeRotation = false;
    bool _massDirty = true;
    // Move bookkeeping during one step.
    Vector2 _moveVelocity, _velocityBeforeMove;
    float _moveAngularVelocity = 0, _angularVelocityBeforeMove = 0;
    bool _moving = false;
    bool _registered = false;
    // Kept while there is no simulated body (inactive object), handed to the next one.
    Vector2 _velocity;
    float _angularVelocity = 0;
};

}  // namespace engine
