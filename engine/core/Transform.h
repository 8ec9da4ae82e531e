#pragma once
// Position, rotation and scale in a parent hierarchy. Local values are stored; world values
// are derived through the parents on request.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

enum class Space { World, Self };

// Affine 3x4 matrix (rotation/scale columns plus translation), enough for a scene graph.
struct Matrix3x4 {
    float m[3][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};
    static Matrix3x4 TRS(const Vector3& t, const Quaternion& r, const Vector3& s);
    Matrix3x4 operator*(const Matrix3x4& o) const;
    Vector3 MultiplyPoint(const Vector3& p) const;
    Vector3 MultiplyVector(const Vector3& v) const;
    Matrix3x4 Inverse() const;
};

class Transform final : public Component {
public:
    Vector3 localPosition() const { return _localPosition; }
    void SetLocalPosition(const Vector3& p) {
        _localPosition = p;
        _localMatrixValid = false;
        Touch();
    }
    Quaternion localRotation() const { return _localRotation; }
    void SetLocalRotation(const Quaternion& q) {
        _localRotation = q;
        _localMatrixValid = false;
        Touch();
    }
    Vector3 localScale() const { return _localScale; }
    void SetLocalScale(const Vector3& s) {
        _localScale = s;
        _localMatrixValid = false;
        Touch();
    }
    Vector3 localEulerAngles() const { return _localRotation.eulerAngles(); }
    void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Quaternion::Euler(e)); }

    Vector3 position() const;
    void SetPosition(const Vector3& p);
    Quaternion rotation() const;
    void SetRotation(const Quaternion& q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }
    // World scale along this transform's own axes. Under a non-uniformly scaled parent with a
    // rotated child it is the best axis-aligned fit (a skew has no exact scale).
    Vector3 lossyScale() const;
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
        SetPosition(p);
        SetRotation(q);
    }

    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    Vector3 forward() const { return rotation() * Vector3::forward(); }

    void Translate(const Vector3& v, Space relativeTo = Space::Self);
    void Rotate(const Vector3& eulers, Space relativeTo = Space::Self);
    void Rotate(float x, float y, float z, Space relativeTo = Space::Self) {
        Rotate(Vector3{x, y, z}, relativeTo);
    }

    Matrix3x4 localToWorldMatrix() const;

    // A stamp that changes whenever the world pose may have: a local value here or above, or a
    // parent, changed. Every change takes the next number of one counter shared by all
    // transforms, so the largest stamp along the parent chain is new after any of them.
    // Goes up with every change to any transform.
    static uint64_t ChangeCount() { return s_stampCounter; }
    uint64_t worldStamp() const {
        uint64_t s = _stamp;
        for (const Transform* p = _parent; p; p = p->_parent) s = s > p->_stamp ? s : p->_stamp;
        return s;
    }
    Matrix3x4 worldToLocalMatrix() const { return localToWorldMatrix().Inverse(); }
    Vector3 TransformPoint(const Vector3& p) const { return localToWorldMatrix().MultiplyPoint(p); }
    Vector3 InverseTransformPoint(const Vector3& p) const { return worldToLocalMatrix().MultiplyPoint(p); }
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const { return Quaternion::Inverse(rotation()) * d; }

    Transform* parent() const { return _parent; }
    // Moves this transform under `parent` (null: to the root). With worldPositionStays the
    // world position, rotation and scale are kept; otherwise the local values are.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root() const;
    int childCount() const { return static_cast<int>(_children.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return _children; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform* other) const;
    // A child by name, or a path "a/b/c" of names.
    Transform* Find(const std::string& path) const;
    void DetachChildren();

private:
    friend class World;
    friend class GameObject;
    void RemoveChild(Transform* child);
    void Touch() { _stamp = ++s_stampCounter; }
    // Whether a non-uniform scale above meets a rotation below it, where plain products of
    // local scales stop being exact.
    bool ScaleIsSkewed() const;
    Vector3 ScaleFromMatrix(const Matrix3x4& world, const Quaternion& worldRotation) const;
    // The local values as a matrix, kept until one of them changes: every world query folds the
    // parents' matrices, and most transforms sit still between queries. Same arithmetic as
    // building it anew, so results do not change by a bit.
    const Matrix3x4& LocalMatrix() const;
    Vector3 _localPosition;
    Quaternion _localRotation;
    Vector3 _localScale{1, 1, 1};
    mutable Matrix3x4 _localMatrix;
    mutable bool _localMatrixValid = false;
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    inline static uint64_t s_stampCounter = 0;
    uint64_t _stamp = ++s_stampCounter;
};

}  // namespace engine
