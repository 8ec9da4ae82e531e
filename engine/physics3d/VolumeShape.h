#pragma once
// A volume's shape in world space and the tests on it. A box is a parallelepiped: its centre
// and three half-edge vectors (rotation, scale and any skew of the hierarchy included).
#include "engine/core/Math.h"
#include "engine/core/Ray.h"

namespace engine {

class Collider;

struct VolumeShape {
    enum class Kind { BOX, SPHERE } kind = Kind::BOX;
    Vector3 center;
    Vector3 axis[3];   // half edges of a box
    float radius = 0;  // of a sphere
    Vector3 min, max;  // bounding box

    static VolumeShape Of(const Collider& c);
    static bool Overlap(const VolumeShape& a, const VolumeShape& b);
    // Entry distance along a normalised ray; false when missed, beyond maxDistance, or when
    // the origin lies inside.
    bool Raycast(const Ray& ray, float maxDistance, float& distance, Vector3& normal) const;
};

}  // namespace engine
