// The shape overlap test behind sensors and queries answers as Box2D's distance algorithm
// does, for boxes and circles in every pose, the near misses and near touches included.
#include <box2d/b2_distance.h>
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <random>

namespace {

// Gives the reference answer: the two outlines count as overlapping once the distance between
// them, with circle radii and the polygon skin taken off by useRadii, is below ten epsilons. A
// touch with a hair of rounding error therefore still counts.
bool ByDistance(const b2Shape& a, const b2Transform& xa, const b2Shape& b, const b2Transform& xb) {
    b2DistanceInput input;
    input.proxyA.Set(&a, 0);
    input.proxyB.Set(&b, 0);
    input.transformA = xa;
    input.transformB = xb;
    input.useRadii = true;
    b2SimplexCache cache;
    // b2Distance reads the cache as a warm start, so the count must be zero before a first call.
    cache.count = 0;
    b2DistanceOutput output;
    b2Distance(&output, &cache, &input);
    return output.distance < 10.0f * b2_epsilon;
}

TEST(Overlap2D, BoxesAndCirclesAgreeWithTheDistanceAlgorithm) {
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> size(0.05f, 2.0f), angle(-3.2f, 3.2f), unit(-1.0f, 1.0f);
    b2PolygonShape boxA, boxB;
    b2CircleShape circleA, circleB;
    int overlapping = 0, apart = 0, near = 0;
    const int kinds[][2] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};  // 0 box, 1 circle
    for (const auto& kind : kinds) {
        for (int i = 0; i < 20000; ++i) {
            boxA.SetAsBox(size(rng), size(rng), b2Vec2(0.3f * unit(rng), 0.3f * unit(rng)), angle(rng));
            boxB.SetAsBox(size(rng), size(rng));
            circleA.m_radius = size(rng);
            circleA.m_p.Set(0.2f * unit(rng), 0.2f * unit(rng));
            circleB.m_radius = size(rng);
            // The cast gives both branches of the conditional a common type; a circle and a
            // polygon shape have none of their own.
            const b2Shape& a = kind[0] ? static_cast<const b2Shape&>(circleA) : boxA;
            const b2Shape& b = kind[1] ? static_cast<const b2Shape&>(circleB) : boxB;
            b2Transform xa(b2Vec2(10 * unit(rng), 5 * unit(rng)), b2Rot(angle(rng)));
            // Place b somewhere about where it first touches a along a random direction, so
            // many cases lie close to the boundary.
            b2Vec2 dir(unit(rng), unit(rng));
            if (dir.Normalize() < 1e-3f) dir.Set(1, 0);
            b2Transform xb(xa.p, b2Rot(angle(rng)));
            // At 8 the shapes are sure to be apart: corners reach at most 2.83 from each box's
            // centre and box a's centre is off by at most 0.42, 6.08 in all. Thirty halvings then
            // narrow the gap to float precision.
            float lo = 0, hi = 8;
            for (int k = 0; k < 30; ++k) {
                float mid = 0.5f * (lo + hi);
                xb.p = xa.p + mid * dir;
                (ByDistance(a, xa, b, xb) ? lo : hi) = mid;
            }
            // A third of the cases stay within 1e-5 of the boundary, a third within 2e-3 and the
            // rest within 0.5. Positive values move b outwards.
            float jitter =
                i % 3 == 0 ? 1e-5f * unit(rng) : (i % 3 == 1 ? 2e-3f * unit(rng) : 0.5f * unit(rng));
            xb.p = xa.p + (lo + jitter) * dir;
            bool expected = ByDistance(a, xa, b, xb);
            ASSERT_EQ(b2TestOverlap(&a, 0, &b, 0, xa, xb), expected)
                << "kind " << kind[0] << kind[1] << " case " << i;
            ASSERT_EQ(b2TestOverlap(&b, 0, &a, 0, xb, xa), expected) << "swapped, case " << i;
            (expected ? overlapping : apart)++;
            near += std::fabs(jitter) < 1e-3f;
        }
    }
    // Agreement would mean little if nearly all 80000 cases fell on one side or far from the
    // boundary.
    EXPECT_GT(overlapping, 10000);
    EXPECT_GT(apart, 10000);
    EXPECT_GT(near, 10000);
}

}  // namespace
