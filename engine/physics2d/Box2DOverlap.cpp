// Box2D decides whether two shapes overlap (every sensor contact on every contact update, and
// the overlap queries) with its general distance algorithm, which is most of the cost of a
// step full of trigger areas. Boxes and circles have closed forms: this version settles the
// clear cases with them and hands the ones within a hair of the boundary to Box2D's own test,
// so every answer is the one Box2D would give. As with the timers, the definition here takes
// the place of the shared library's own; a static Box2D keeps its version.
#if defined(HT_BOX2D_SHARED) && defined(__linux__)
#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace {

// Closer to the boundary than this (in units of length) the exact test decides.
constexpr float kBand = 1.0e-3f;

bool DistanceTest(const b2Shape* shapeA, int32 indexA, const b2Shape* shapeB, int32 indexB,
                  const b2Transform& xfA, const b2Transform& xfB) {
    b2DistanceInput input;
    input.proxyA.Set(shapeA, indexA);
    input.proxyB.Set(shapeB, indexB);
    input.transformA = xfA;
    input.transformB = xfB;
    input.useRadii = true;
    b2SimplexCache cache;
    cache.count = 0;
    b2DistanceOutput output;
    b2Distance(&output, &cache, &input);
    return output.distance < 10.0f * b2_epsilon;
}

float SegmentDistanceSquared(const b2Vec2& p, const b2Vec2& a, const b2Vec2& b) {
    b2Vec2 e = b - a;
    float len2 = b2Dot(e, e);
    float t = len2 > 0 ? std::clamp(b2Dot(p - a, e) / len2, 0.0f, 1.0f) : 0.0f;
    b2Vec2 d = p - (a + t * e);
    return b2Dot(d, d);
}

// 1: clearly overlapping, 0: clearly apart, -1: too close to call.
int Classify(float distance, float reach) {
    if (distance < reach - kBand) return 1;
    if (distance > reach + kBand) return 0;
    return -1;
}

int CirclesOverlap(const b2CircleShape& a, const b2Transform& xfA, const b2CircleShape& b,
                   const b2Transform& xfB) {
    b2Vec2 d = b2Mul(xfB, b.m_p) - b2Mul(xfA, a.m_p);
    return Classify(d.Length(), a.m_radius + b.m_radius);
}

// `p` in the polygon's own frame.
float PointPolygonDistance(const b2PolygonShape& poly, const b2Vec2& p) {
    float separation = -b2_maxFloat;
    for (int i = 0; i < poly.m_count; ++i)
        separation = std::max(separation, b2Dot(poly.m_normals[i], p - poly.m_vertices[i]));
    if (separation <= 0) return 0.0f;  // inside
    float best = b2_maxFloat;
    for (int i = 0; i < poly.m_count; ++i)
        best = std::min(
            best, SegmentDistanceSquared(p, poly.m_vertices[i], poly.m_vertices[(i + 1) % poly.m_count]));
    return std::sqrt(best);
}

int PolygonCircleOverlap(const b2PolygonShape& poly, const b2Transform& xfP, const b2CircleShape& circle,
                         const b2Transform& xfC) {
    b2Vec2 c = b2MulT(xfP, b2Mul(xfC, circle.m_p));
    return Classify(PointPolygonDistance(poly, c), poly.m_radius + circle.m_radius);
}

// The largest separation of b from a along a's face normals (b's vertices in a's frame),
// stopping early once one exceeds `enough`.
float FaceSeparation(const b2PolygonShape& a, const b2Vec2* b, int nb, float enough) {
    float best = -b2_maxFloat;
    for (int i = 0; i < a.m_count && best <= enough; ++i) {
        float s = b2_maxFloat;
        for (int j = 0; j < nb; ++j) s = std::min(s, b2Dot(a.m_normals[i], b[j] - a.m_vertices[i]));
        best = std::max(best, s);
    }
    return best;
}

// Whether `p` (in the polygon's frame) lies in the polygon.
bool Inside(const b2PolygonShape& poly, const b2Vec2& p) {
    for (int i = 0; i < poly.m_count; ++i)
        if (b2Dot(poly.m_normals[i], p - poly.m_vertices[i]) > 0) return false;
    return true;
}

int PolygonsOverlap(const b2PolygonShape& a, const b2Transform& xfA, const b2PolygonShape& b,
                    const b2Transform& xfB) {
    const float reach = a.m_radius + b.m_radius;
    b2Vec2 bInA[b2_maxPolygonVertices], aInB[b2_maxPolygonVertices];
    b2Transform bToA = b2MulT(xfA, xfB);
    for (int j = 0; j < b.m_count; ++j) bInA[j] = b2Mul(bToA, b.m_vertices[j]);
    for (int i = 0; i < a.m_count; ++i) aInB[i] = b2MulT(bToA, a.m_vertices[i]);
    // A centre inside the other shape: the cores overlap.
    if (Inside(a, b2Mul(bToA, b.m_centroid)) || Inside(b, b2MulT(bToA, a.m_centroid))) return 1;
    // Convex shapes are at least as far apart as any separating axis says.
    const float enough = reach + kBand;
    float separation = FaceSeparation(a, bInA, b.m_count, enough);
    if (separation > enough) return 0;
    separation = std::max(separation, FaceSeparation(b, aInB, a.m_count, enough));
    if (separation > enough) return 0;
    if (separation <= 0) return 1;  // no face separates them: the cores overlap
    // Apart but near: the distance is the shortest from a vertex of one to an edge of the other.
    float best = b2_maxFloat;
    for (int j = 0; j < b.m_count; ++j)
        for (int i = 0; i < a.m_count; ++i)
            best = std::min(
                best, SegmentDistanceSquared(bInA[j], a.m_vertices[i], a.m_vertices[(i + 1) % a.m_count]));
    for (int i = 0; i < a.m_count; ++i)
        for (int j = 0; j < b.m_count; ++j)
            best = std::min(
                best, SegmentDistanceSquared(aInB[i], b.m_vertices[j], b.m_vertices[(j + 1) % b.m_count]));
    return Classify(std::sqrt(best), reach);
}

}  // namespace

bool b2TestOverlap(const b2Shape* shapeA, int32 indexA, const b2Shape* shapeB, int32 indexB,
                   const b2Transform& xfA, const b2Transform& xfB) {
    const b2Shape::Type ta = shapeA->GetType(), tb = shapeB->GetType();
    int verdict = -1;
    if (ta == b2Shape::e_circle && tb == b2Shape::e_circle) {
        verdict = CirclesOverlap(*static_cast<const b2CircleShape*>(shapeA), xfA,
                                 *static_cast<const b2CircleShape*>(shapeB), xfB);
    } else if (ta == b2Shape::e_polygon && tb == b2Shape::e_circle) {
        verdict = PolygonCircleOverlap(*static_cast<const b2PolygonShape*>(shapeA), xfA,
                                       *static_cast<const b2CircleShape*>(shapeB), xfB);
    } else if (ta == b2Shape::e_circle && tb == b2Shape::e_polygon) {
        verdict = PolygonCircleOverlap(*static_cast<const b2PolygonShape*>(shapeB), xfB,
                                       *static_cast<const b2CircleShape*>(shapeA), xfA);
    } else if (ta == b2Shape::e_polygon && tb == b2Shape::e_polygon) {
        verdict = PolygonsOverlap(*static_cast<const b2PolygonShape*>(shapeA), xfA,
                                  *static_cast<const b2PolygonShape*>(shapeB), xfB);
    }
    if (verdict >= 0) return verdict == 1;
    return DistanceTest(shapeA, indexA, shapeB, indexB, xfA, xfB);
}
#endif
