/*
 * Turns stored local position, rotation and scale into world values and back, and edits the parent
 * tree that links transforms. World reads climb the parent pointers on each call; only the local
 * matrix is cached. World setters convert their argument through the parent and end in the local
 * setters, which drop that cached matrix and take a new stamp. Reparenting records the world pose
 * first, relinks both sides, has World update scene and active state, then restores the pose and
 * lets lifecycle hooks run last.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

// Each of the first three columns is a local axis, scaled and then rotated; the fourth is the
// translation. A point is therefore scaled first, rotated second and moved last.
Matrix3x4 Matrix3x4::TRS(const Vector3& t, const Quaternion& r, const Vector3& s) {
    Vector3 cx = r * Vector3{s.x, 0, 0}, cy = r * Vector3{0, s.y, 0}, cz = r * Vector3{0, 0, s.z};
    Matrix3x4 m;
    m.m[0][0] = cx.x;
    m.m[0][1] = cy.x;
    m.m[0][2] = cz.x;
    m.m[0][3] = t.x;
    m.m[1][0] = cx.y;
    m.m[1][1] = cy.y;
    m.m[1][2] = cz.y;
    m.m[1][3] = t.y;
    m.m[2][0] = cx.z;
    m.m[2][1] = cy.z;
    m.m[2][2] = cz.z;
    m.m[2][3] = t.z;
    return m;
}

Matrix3x4 Matrix3x4::operator*(const Matrix3x4& o) const {
    Matrix3x4 r;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 4; ++j) {
            float v = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j];
            // The missing fourth row counts as 0 0 0 1, so only the translation column picks up
            // the left matrix's own translation.
            if (j == 3) v += m[i][3];
            r.m[i][j] = v;
        }
    }
    return r;
}

Vector3 Matrix3x4::MultiplyPoint(const Vector3& p) const {
    return {m[0][0] * p.x + m[0][1] * p.y + m[0][2] * p.z + m[0][3],
            m[1][0] * p.x + m[1][1] * p.y + m[1][2] * p.z + m[1][3],
            m[2][0] * p.x + m[2][1] * p.y + m[2][2] * p.z + m[2][3]};
}

Vector3 Matrix3x4::MultiplyVector(const Vector3& v) const {
    return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z, m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
            m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
}

// Inverts the 3x3 part as cofactors over the determinant, then sends the negated translation
// through it. With scale 2 and translation 6 on x, the result scales by 0.5 and translates by -3.
Matrix3x4 Matrix3x4::Inverse() const {
    const float a = m[0][0], b = m[0][1], c = m[0][2], d = m[1][0], e = m[1][1], f = m[1][2], g = m[2][0],
                h = m[2][1], i = m[2][2];
    float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
    float det = a * A + b * B + c * C;
    Matrix3x4 r;
    // The determinant is the product of the three scales, so a uniform 0.001 gives 1e-9 and still
    // inverts. In this branch r keeps its identity 3x3 part.
    if (std::fabs(det) < 1e-12f) {
        // A zero scale has no inverse; keep only the translation so callers stay finite.
        r.m[0][3] = -m[0][3];
        r.m[1][3] = -m[1][3];
        r.m[2][3] = -m[2][3];
        return r;
    }
    float inv = 1.0f / det;
    r.m[0][0] = A * inv;
    r.m[0][1] = -(b * i - c * h) * inv;
    r.m[0][2] = (b * f - c * e) * inv;
    r.m[1][0] = B * inv;
    r.m[1][1] = (a * i - c * g) * inv;
    r.m[1][2] = -(a * f - c * d) * inv;
    r.m[2][0] = C * inv;
    r.m[2][1] = -(a * h - b * g) * inv;
    r.m[2][2] = (a * e - b * d) * inv;
    Vector3 t{m[0][3], m[1][3], m[2][3]};
    Vector3 it = r.MultiplyVector(t);
    r.m[0][3] = -it.x;
    r.m[1][3] = -it.y;
    r.m[2][3] = -it.z;
    return r;
}

// World values are folded up the parent chain in a loop: a deep hierarchy must not cost stack.
const Matrix3x4& Transform::LocalMatrix() const {
    if (!_localMatrixValid) {
        _localMatrix = Matrix3x4::TRS(_localPosition, _localRotation, _localScale);
        _localMatrixValid = true;
    }
    return _localMatrix;
}

Matrix3x4 Transform::localToWorldMatrix() const {
    Matrix3x4 m = LocalMatrix();
    for (const Transform* p = _parent; p; p = p->_parent) m = p->LocalMatrix() * m;
    return m;
}

// The local position is already in the parent's space, so this transform's own rotation and scale
// play no part.
Vector3 Transform::position() const {
    return _parent ? _parent->localToWorldMatrix().MultiplyPoint(_localPosition) : _localPosition;
}

void Transform::SetPosition(const Vector3& p) {
    SetLocalPosition(_parent ? _parent->worldToLocalMatrix().MultiplyPoint(p) : p);
}

Quaternion Transform::rotation() const {
    Quaternion q = _localRotation;
    for (const Transform* p = _parent; p; p = p->_parent) q = p->_localRotation * q;
    return q;
}

// Solves parent * local = q for local; the inverse must stand on the left because rotations do not
// commute.
void Transform::SetRotation(const Quaternion& q) {
    SetLocalRotation(_parent ? Quaternion::Inverse(_parent->rotation()) * q : q);
}

static Vector3 ScaleProduct(const Transform* t) {
    Vector3 s = t->localScale();
    for (const Transform* p = t->parent(); p; p = p->parent()) s = Vector3::Scale(p->localScale(), s);
    return s;
}

bool Transform::ScaleIsSkewed() const {
    auto rotated = [](const Quaternion& q) { return q.x != 0 || q.y != 0 || q.z != 0; };
    auto nonUniform = [](const Vector3& s) { return s.x != s.y || s.y != s.z; };
    bool rotatedBelow = rotated(_localRotation);
    for (const Transform* p = _parent; p; p = p->_parent) {
        // A node's scale acts before its own rotation, so its scale is tested against rotations
        // strictly below it, and its rotation is added only afterwards. A rotated child under a
        // parent scaled (2, 1, 1) is skewed; a rotated parent with that scale over an unrotated
        // child is not.
        if (rotatedBelow && nonUniform(p->_localScale)) return true;
        rotatedBelow = rotatedBelow || rotated(p->_localRotation);
    }
    return false;
}

// The diagonal of the matrix's rotation-and-scale part seen along `rotation`'s axes: exact
// when the matrix is that rotation times an axis-aligned scale, the closest such scale otherwise.
Vector3 Transform::ScaleFromMatrix(const Matrix3x4& m, const Quaternion& rotation) const {
    Quaternion inv = Quaternion::Inverse(rotation.normalized());
    Vector3 ax = inv * m.MultiplyVector({1, 0, 0});
    Vector3 ay = inv * m.MultiplyVector({0, 1, 0});
    Vector3 az = inv * m.MultiplyVector({0, 0, 1});
    return {ax.x, ay.y, az.z};
}

Vector3 Transform::lossyScale() const {
    if (!ScaleIsSkewed()) return ScaleProduct(this);  // the common case, exact as a product
    return ScaleFromMatrix(localToWorldMatrix(), rotation());
}

void Transform::Translate(const Vector3& v, Space relativeTo) {
    // Self turns v by the rotation alone, so the distance moved is in world units whatever the
    // scale.
    SetPosition(position() + (relativeTo == Space::Self ? TransformDirection(v) : v));
}

// Self multiplies on the right, turning about the transform's own axes; World multiplies on the
// left, turning about the world axes.
void Transform::Rotate(const Vector3& eulers, Space relativeTo) {
    Quaternion q = Quaternion::Euler(eulers);
    if (relativeTo == Space::Self)
        SetLocalRotation(_localRotation * q);
    else
        SetRotation(q * rotation());
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) return;
    if (parent && (parent == this || parent->IsChildOf(this))) return;  // no cycles
    GameObject* go = gameObject();
    // A destroyed object is freed at the end of the frame: linking it either way would leave
    // a pointer to freed memory behind.
    if (!go->IsAlive() || (parent && !parent->gameObject()->IsAlive())) {
        Debug::LogError("SetParent: " + (go->IsAlive() ? parent->gameObject()->name : go->name) +
                        " has been destroyed");
        return;
    }
    if (parent && parent->gameObject()->isTemplate() != go->isTemplate()) {
        Debug::LogError("SetParent: " + go->name + " and " + parent->gameObject()->name +
                        " are not both templates or both scene objects");
        return;
    }
    // All world values derive from the parent chain, so they must be read before the link changes.
    Matrix3x4 world = localToWorldMatrix();
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();
    if (_parent) _parent->RemoveChild(this);
    _parent = parent;
    // The local values are unchanged and the cached local matrix stays valid, but the world pose
    // may differ under the new parent, so the stamp must move.
    Touch();
    GameObject::TouchStructure();
    if (parent) {
        parent->_children.push_back(this);
        World::SetSceneRecursive(go, parent->gameObject()->sceneHandle());
    }
    World::RefreshHierarchy(go);
    if (worldPositionStays) {
        // Scale comes last: both the skew test and the fit below read the local rotation just set.
        SetPosition(wp);
        SetRotation(wr);
        if (ScaleIsSkewed()) {
            Matrix3x4 local = (parent ? parent->worldToLocalMatrix() : Matrix3x4{}) * world;
            SetLocalScale(ScaleFromMatrix(local, _localRotation));
        } else {
            // Without skew here the parent's chain has none either, so plain division works: world
            // scale 6 under a parent scale of 2 gives local 3. A parent scale near zero leaves the
            // world value undivided.
            Vector3 ps = parent ? parent->lossyScale() : Vector3::one();
            auto div = [](float a, float b) { return std::fabs(b) > 1e-9f ? a / b : a; };
            SetLocalScale({div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)});
        }
    }
    // Must follow RefreshHierarchy, whose active flags it reads; hooks it calls see the final
    // pose.
    if (!go->isTemplate()) World::ApplyActivation(go);
}

// Clears only the parent's side of the link, keeping sibling order; the caller must update the
// child's _parent.
void Transform::RemoveChild(Transform* child) {
    _children.erase(std::remove(_children.begin(), _children.end(), child), _children.end());
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->_parent) t = t->_parent;
    return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return _children[index];
}

int Transform::GetSiblingIndex() const {
    if (!_parent) return 0;
    auto& s = _parent->_children;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

// The index counts positions after removal: moving A to 1 in A, B, C gives B, A, C. Out-of-range
// values clamp to either end, and a root is left alone.
void Transform::SetSiblingIndex(int index) {
    if (!_parent) return;
    auto& s = _parent->_children;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (_parent) SetSiblingIndex(static_cast<int>(_parent->_children.size()));
}

// A transform counts as a child of itself, which SetParent's cycle check can rely on.
bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->_parent)
        if (t == other) return true;
    return false;
}

Transform* Transform::Find(const std::string& path) const {
    const Transform* cur = this;
    size_t start = 0;
    while (cur && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Transform* next = nullptr;
        // The first living match is final, with no backtracking: if two children are named "a" and
        // only the second holds "b", "a/b" yields null.
        for (Transform* c : cur->_children)
            if (c->gameObject()->name == part && c->gameObject()->IsAlive()) {
                next = c;
                break;
            }
        cur = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(cur);
}

void Transform::DetachChildren() {
    // SetParent removes entries from _children, so the loop needs a copy.
    auto kids = _children;
    for (Transform* c : kids) c->SetParent(nullptr, true);
}

}  // namespace engine
