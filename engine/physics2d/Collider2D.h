#pragma once
// Base of the 2D colliders. A collider belongs to the nearest Rigidbody2D on its object or
// above it; without one it is static and follows its transform when moved. Its shape follows
// the transform's rotation and lossy scale. Trigger colliders report OnTriggerEnter2D/Stay2D/
// Exit2D, solid ones OnCollisionEnter2D/Stay2D/Exit2D, to every component of both objects.
#include <array>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class b2Body;
class b2Fixture;

namespace engine {

class PhysicsWorld2D;
class Rigidbody2D;

class Collider2D : public Component {
public:
    enum class ShapeKind { BOX, CIRCLE };

    bool isTrigger = false;
    Vector2 offset;  // in the object's local space

    virtual ShapeKind shapeKind() const = 0;

    // The body this collider moves with; null when it is static.
    Rigidbody2D* attachedRigidbody() const;
    bool OverlapPoint(const Vector2& point) const;
    bool IsTouching(const Collider2D* other) const;
    // Whether it touches any collider on the layers of `layerMask` (Physics2D's contact list).
    bool IsTouchingLayers(int layerMask = -1) const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld2D;
    b2Fixture* _fixture = nullptr;
    b2Body* _staticBody = nullptr;     // own body when no Rigidbody2D carries it
    Rigidbody2D* _owner = nullptr;     // the Rigidbody2D whose body holds the fixture
    bool _unsimulated = false;         // its Rigidbody2D is disabled
    std::array<float, 8> _geometry{};  // shape as last built, in body space
    int _geometrySize = 0;
    Vector3 _staticPosition;
    Quaternion _staticRotation;
    int _layer = -1;
    bool _trigger = false;
    bool _hasIgnores = false;
    // What the last sync found and measured, so a collider that did not change since is not
    // looked up or measured again (queries sync the whole world, often many times a frame).
    Rigidbody2D* _parentBody = nullptr;
    uint64_t _parentBodyVersion = ~uint64_t{0};  // GameObject::StructureVersion() of the lookup
    uint64_t _staticStamp = 0;                   // worldStamp() the static body was placed at
    uint64_t _measuredStamp = 0;                 // worldStamp() the geometry below was built at
    const b2Body* _measuredBody = nullptr;
    std::array<float, 4> _measuredFrame{};   // the body's pose then
    std::array<float, 4> _measuredFields{};  // size or radius, and offset
    std::array<float, 8> _measured{};
    int _measuredSize = 0;
    bool _measuredValid = false;
};

}  // namespace engine
