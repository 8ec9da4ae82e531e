/*
 * Turns a collider and its transform into a world-space shape and tests such shapes against each
 * other and against rays. A shape is a snapshot and must be built again with Of once the transform
 * moves. Overlap first compares bounding boxes, then picks the exact test by kind: distances where
 * a sphere is involved, separating axes for two boxes. Point and ray tests on a box invert its
 * half edges, which maps it to a cube from -1 to 1 on each axis.
 */
#include "engine/physics3d/VolumeShape.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/physics3d/SphereCollider.h"

namespace engine {

namespace {

Vector3 Abs(const Vector3& v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

Vector3 AnyPerpendicular(const Vector3& u) {
    // A vector mostly along x would give a cross product near zero with right, so up is used
    // there: (1, 0, 0) takes up, (0, 2, 0) takes right.
    Vector3 p = Vector3::Cross(u, std::fabs(u.x) < 0.9f * u.magnitude() ? Vector3::right() : Vector3::up());
    return p.normalized();
}

// Columns a, b, c; false when singular.
bool Invert(const Vector3 (&cols)[3], Vector3 (&rows)[3]) {
    const Vector3 &a = cols[0], &b = cols[1], &c = cols[2];
    // Each row is perpendicular to the two other columns. For half edges (2, 0, 0), (0, 1, 0), (0,
    // 0, 4), r0 is (4, 0, 0) and det is 8, so rows[0] is (0.5, 0, 0). A det near zero means the
    // edges lie in one plane.
    Vector3 r0 = Vector3::Cross(b, c), r1 = Vector3::Cross(c, a), r2 = Vector3::Cross(a, b);
    float det = Vector3::Dot(a, r0);
    if (std::fabs(det) < 1e-30f) return false;
    rows[0] = r0 / det;
    rows[1] = r1 / det;
    rows[2] = r2 / det;
    return true;
}

// Coordinates of v in the frame of the half edges (rows of the inverse).
Vector3 ToLocal(const Vector3 (&rows)[3], const Vector3& v) {
    return {Vector3::Dot(rows[0], v), Vector3::Dot(rows[1], v), Vector3::Dot(rows[2], v)};
}

// Whether the plane normal to cross(u, v) separates the two boxes; nearly parallel u and v
// give no usable axis.
bool Separated(const VolumeShape& a, const VolumeShape& b, const Vector3& u, const Vector3& v,
               const Vector3& d) {
    Vector3 axis = Vector3::Cross(u, v);
    // The limit is relative to the lengths, so it depends on the angle alone: sines up to about
    // 1e-5 count as parallel.
    if (axis.sqrMagnitude() <= 1e-10f * u.sqrMagnitude() * v.sqrMagnitude()) return false;
    float ra = 0, rb = 0;
    for (int i = 0; i < 3; ++i) {
        // The sum of the absolute projections is how far a box reaches from its centre along the
        // axis. The axis needs no normalising, as reach and distance both scale with its length.
        ra += std::fabs(Vector3::Dot(a.axis[i], axis));
        rb += std::fabs(Vector3::Dot(b.axis[i], axis));
    }
    float dist = std::fabs(Vector3::Dot(d, axis));
    // Touching counts as overlap: reaches of 1 and 1 with centres 2 apart do not separate, 2.1
    // apart they do.
    return dist > (ra + rb) * (1.0f + 1e-6f);
}

bool BoxBox(const VolumeShape& a, const VolumeShape& b) {
    Vector3 d = b.center - a.center;
    const Vector3* A = a.axis;
    const Vector3* B = b.axis;
    // Face normals come from crossing two edges, since in a skewed box the third edge is not
    // perpendicular to that face. With the nine edge pairs below this makes 15 axes; one that
    // separates is enough to rule out an overlap.
    for (int i = 0; i < 3; ++i) {
        if (Separated(a, b, A[(i + 1) % 3], A[(i + 2) % 3], d)) return false;
        if (Separated(a, b, B[(i + 1) % 3], B[(i + 2) % 3], d)) return false;
    }
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (Separated(a, b, A[i], B[j], d)) return false;
    return true;
}

// The point of the box nearest to p (exact for rectangular boxes, close for skewed ones).
Vector3 ClosestOnBox(const VolumeShape& box, const Vector3& p) {
    Vector3 rows[3];
    if (!Invert(box.axis, rows)) return box.center;
    Vector3 u = ToLocal(rows, p - box.center);
    // With a half edge of (2, 0, 0), a point 3 along x from the centre has coordinate 1.5, is
    // clamped to 1 and lands on the face at 2.
    u = {Mathf::Clamp(u.x, -1.0f, 1.0f), Mathf::Clamp(u.y, -1.0f, 1.0f), Mathf::Clamp(u.z, -1.0f, 1.0f)};
    return box.center + box.axis[0] * u.x + box.axis[1] * u.y + box.axis[2] * u.z;
}

bool SphereBox(const VolumeShape& s, const VolumeShape& box) {
    Vector3 q = ClosestOnBox(box, s.center);
    return (q - s.center).sqrMagnitude() <= s.radius * s.radius * (1.0f + 1e-6f) + 1e-12f;
}

}  // namespace

VolumeShape VolumeShape::Of(const Collider& c) {
    VolumeShape s;
    Transform* t = c.transform();
    Matrix3x4 m = t->localToWorldMatrix();
    s.center = m.MultiplyPoint(c.center);
    if (c.shapeKind() == Collider::ShapeKind::SPHERE) {
        s.kind = Kind::SPHERE;
        Vector3 ls = Abs(t->lossyScale());
        // Absolute values make mirrored scales and negative radii work: radius 0.5 with scale (1,
        // -3, 2) gives 1.5.
        s.radius = std::fabs(static_cast<const SphereCollider&>(c).radius) * std::max({ls.x, ls.y, ls.z});
        Vector3 e{s.radius, s.radius, s.radius};
        s.min = s.center - e;
        s.max = s.center + e;
        return s;
    }
    s.kind = Kind::BOX;
    Vector3 h = Abs(static_cast<const BoxCollider&>(c).size) * 0.5f;
    s.axis[0] = m.MultiplyVector({h.x, 0, 0});
    s.axis[1] = m.MultiplyVector({0, h.y, 0});
    s.axis[2] = m.MultiplyVector({0, 0, h.z});
    // A box squashed flat (size or scale 0 on an axis) is still a rectangle that overlaps and
    // can be hit: give the lost axis a sliver of thickness so the tests stay well defined.
    float longest = std::max({s.axis[0].magnitude(), s.axis[1].magnitude(), s.axis[2].magnitude()});
    // The thickness grows with the box but has a floor: a longest half edge of 50 gives 5e-4, one
    // of 0.01 gives 1e-5.
    float sliver = 1e-5f * std::max(1.0f, longest);
    int valid[3], missing[3], n = 0, k = 0;
    for (int i = 0; i < 3; ++i) {
        if (s.axis[i].magnitude() >= sliver)
            valid[n++] = i;
        else
            missing[k++] = i;
    }
    // The world axes serve as they are when no edge is left. With one or two left, the
    // replacements must be perpendicular to them, or the box could stay flat and fail to invert.
    Vector3 fill[3] = {Vector3::right(), Vector3::up(), Vector3::forward()};
    if (n == 2) {
        fill[0] = Vector3::Cross(s.axis[valid[0]], s.axis[valid[1]]).normalized();
    } else if (n == 1) {
        fill[0] = AnyPerpendicular(s.axis[valid[0]]);
        fill[1] = Vector3::Cross(s.axis[valid[0]], fill[0]).normalized();
    }
    for (int i = 0; i < k; ++i) s.axis[missing[i]] = fill[i] * sliver;
    // Corners are the centre plus or minus each half edge, so the absolute values add up to the
    // farthest reach: (1, 1, 0), (-1, 1, 0) and (0, 0, 1) give (2, 2, 1).
    Vector3 e = Abs(s.axis[0]) + Abs(s.axis[1]) + Abs(s.axis[2]);
    s.min = s.center - e;
    s.max = s.center + e;
    return s;
}

bool VolumeShape::Overlap(const VolumeShape& a, const VolumeShape& b) {
    if (a.max.x < b.min.x || b.max.x < a.min.x || a.max.y < b.min.y || b.max.y < a.min.y ||
        a.max.z < b.min.z || b.max.z < a.min.z)
        return false;
    if (a.kind == Kind::SPHERE && b.kind == Kind::SPHERE) {
        float r = a.radius + b.radius;
        // The relative margin lets touching spheres count despite rounding; the absolute one still
        // works when both radii are 0.
        return (a.center - b.center).sqrMagnitude() <= r * r * (1.0f + 1e-6f) + 1e-12f;
    }
    if (a.kind == Kind::SPHERE) return SphereBox(a, b);
    if (b.kind == Kind::SPHERE) return SphereBox(b, a);
    return BoxBox(a, b);
}

bool VolumeShape::Raycast(const Ray& ray, float maxDistance, float& distance, Vector3& normal) const {
    Vector3 dir = ray.direction.normalized();
    if (dir.sqrMagnitude() == 0) return false;
    if (kind == Kind::SPHERE) {
        Vector3 m = ray.origin - center;
        float b = Vector3::Dot(m, dir);
        float c = m.sqrMagnitude() - radius * radius;
        if (c <= 0) return false;  // starts inside
        float disc = b * b - c;
        if (disc < 0) return false;
        // The nearer root is the entry. From 5 in front of a sphere of radius 1, b = -5 and c =
        // 24, so disc = 1 and t = 4. With the origin outside, a negative t means the sphere lies
        // behind.
        float t = -b - std::sqrt(disc);
        if (t < 0 || t > maxDistance) return false;
        distance = t;
        normal = (ray.origin + dir * t - center).normalized();
        return true;
    }
    Vector3 rows[3];
    if (!Invert(axis, rows)) return false;
    // In the box's own frame it is the cube [-1, 1]^3, and the ray parameter stays a distance.
    Vector3 o = ToLocal(rows, ray.origin - center);
    Vector3 d = ToLocal(rows, dir);
    float oc[3] = {o.x, o.y, o.z}, dc[3] = {d.x, d.y, d.z};
    float tEnter = -INFINITY, tExit = INFINITY;
    int enterAxis = -1;
    float enterSign = 0;
    for (int i = 0; i < 3; ++i) {
        // The ray runs parallel to this pair of faces: it misses unless it starts between them,
        // and dividing would give no usable distance.
        if (std::fabs(dc[i]) < 1e-20f) {
            if (oc[i] < -1.0f || oc[i] > 1.0f) return false;
            continue;
        }
        // Distances to the two faces. With oc = 3 and dc = -0.5 they are 8 and 4; the swap makes 4
        // the entry, through the +1 face.
        float t1 = (-1.0f - oc[i]) / dc[i], t2 = (1.0f - oc[i]) / dc[i];
        float sign = -1.0f;  // entering through the -1 face
        if (t1 > t2) {
            std::swap(t1, t2);
            sign = 1.0f;
        }
        // The ray is inside only once it has entered all three pairs of faces, so the latest entry
        // counts, and the earliest exit. Leaving one pair before entering another is a miss.
        if (t1 > tEnter) {
            tEnter = t1;
            enterAxis = i;
            enterSign = sign;
        }
        tExit = std::min(tExit, t2);
        if (tEnter > tExit) return false;
    }
    if (enterAxis < 0 || tEnter < 0 || tEnter > maxDistance) return false;  // inside, behind or too far
    distance = tEnter;
    // A row of the inverse is perpendicular to the two edges that span the face, so the normal is
    // right for skewed boxes too, where the half edge itself would lean.
    normal = (rows[enterAxis] * enterSign).normalized();
    return true;
}

}  // namespace engine
