/*
 * Implements the longer maths routines: spring-like damping and the quaternion conversions and
 * blends. Angles enter and leave in degrees and are radians only inside a function. Euler builds a
 * rotation from three AngleAxis turns and eulerAngles reads them back, so their axis order must
 * change together.
 */
#include "engine/core/Math.h"

namespace engine {

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                        float maxSpeed) {
    // The floor keeps omega finite, and stops an infinite maxSpeed times zero from giving NaN
    // below.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // Approximates exp(-x) without calling it: at x = 1 this is 1 / 2.715 = 0.3683, against
    // 0.3679.
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTo = target;
    float maxChange = maxSpeed * smoothTime;
    change = Clamp(change, -maxChange, maxChange);
    // Follows the clamped change, so the spring pulls from a nearer point when maxSpeed limits it;
    // originalTo keeps the real goal for the overshoot test.
    target = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * e;
    float output = target + (change + temp) * e;
    if ((originalTo - current > 0.0f) == (output > originalTo)) {
        output = originalTo;
        velocity = (output - originalTo) / deltaTime;
    }
    return output;
}

Quaternion Quaternion::AngleAxis(float degrees, const Vector3& axis) {
    Vector3 n = axis.normalized();
    float h = degrees * Mathf::Deg2Rad * 0.5f;
    float s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

// The rightmost factor acts first, which gives the z, x, y order.
Quaternion Quaternion::Euler(float ex, float ey, float ez) {
    Quaternion qx = AngleAxis(ex, {1, 0, 0});
    Quaternion qy = AngleAxis(ey, {0, 1, 0});
    Quaternion qz = AngleAxis(ez, {0, 0, 1});
    return qy * qx * qz;
}

Quaternion Quaternion::normalized() const {
    float m = std::sqrt(x * x + y * y + z * z + w * w);
    if (m < 1e-9f) return identity();
    return {x / m, y / m, z / m, w / m};
}

// Expects a unit quaternion. For 90 degrees about y, (0, 0.7071, 0, 0.7071), and v = (0, 0, 1): t
// = (1.414, 0, 0), t * w = (1, 0, 0), u x t = (0, 0, -1), so the result is (1, 0, 0).
Vector3 Quaternion::operator*(const Vector3& v) const {
    // v' = q v q^-1, expanded.
    Vector3 u{x, y, z};
    Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * w + Vector3::Cross(u, t);
}

// Brings an angle into [0, 360): -90 becomes 270, and 359.99995 becomes 0 so that rounding noise
// just under a full turn does not show as 360.
static float WrapDegrees(float d) {
    d = std::fmod(d, 360.0f);
    if (d < 0) d += 360.0f;
    if (d >= 360.0f - 1e-4f || d == 0.0f) d = 0.0f;  // also turns -0 into 0
    return d;
}

Vector3 Quaternion::eulerAngles() const {
    // Inverse of Euler(): R = Ry * Rx * Rz, read from the rotation matrix in double precision.
    // x comes from atan2 rather than asin, which loses half its digits near +-90 degrees.
    double n = std::sqrt(double(x) * x + double(y) * y + double(z) * z + double(w) * w);
    if (n < 1e-12) return {0, 0, 0};
    double qx = x / n, qy = y / n, qz = z / n, qw = w / n;
    double m12 = 2.0 * (qy * qz - qw * qx);
    double m10 = 2.0 * (qx * qy + qw * qz), m11 = 1.0 - 2.0 * (qx * qx + qz * qz);
    double m02 = 2.0 * (qx * qz + qw * qy), m22 = 1.0 - 2.0 * (qx * qx + qy * qy);
    // Never negative, so x stays within -90 to 90 and other inputs return as an equal rotation:
    // Euler(120, 0, 0) reads back as (60, 180, 180).
    double cosx = std::sqrt(m10 * m10 + m11 * m11);
    double ex = std::atan2(-m12, cosx), ey, ez;
    if (cosx > 1e-7) {
        ey = std::atan2(m02, m22);
        ez = std::atan2(m10, m11);
    } else {
        // Gimbal lock: only y + z (or y - z) is defined; put it all in y.
        double m20 = 2.0 * (qx * qz - qw * qy), m00 = 1.0 - 2.0 * (qy * qy + qz * qz);
        ey = std::atan2(-m20, m00);
        ez = 0.0;
    }
    constexpr double toDeg = 180.0 / 3.14159265358979323846;
    return {WrapDegrees(static_cast<float>(ex * toDeg)), WrapDegrees(static_cast<float>(ey * toDeg)),
            WrapDegrees(static_cast<float>(ez * toDeg))};
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    // q and -q are the same rotation, so the sign of the dot product is dropped.
    float d = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
    return d > 0.999999f ? 0.0f : 2.0f * std::acos(std::min(d, 1.0f)) * Mathf::Rad2Deg;
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b0, float t) {
    t = Mathf::Clamp01(t);
    Quaternion b = b0;
    float c = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    if (c < 0) {
        // Negating b keeps its rotation but makes the blend take the shorter arc.
        b = {-b.x, -b.y, -b.z, -b.w};
        c = -c;
    }
    // Close to parallel, sin(th) nears zero and the division below loses precision, so blend
    // linearly and restore unit length.
    if (c > 0.9995f) {
        return Quaternion{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                          a.w + (b.w - a.w) * t}
            .normalized();
    }
    float th = std::acos(c), s = std::sin(th);
    float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

}  // namespace engine
