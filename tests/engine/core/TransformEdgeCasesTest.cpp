// Transform maths near its singular cases: Euler angles at the poles, skewed scale.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/content/Resources.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/Timers.h"
#include "engine/platform/Storage.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// ---- transform maths near its singular cases ------------------------------------------------

void ExpectSameRotation(const Quaternion& a, const Quaternion& b, const std::string& what) {
    for (Vector3 axis : {Vector3{1, 0, 0}, Vector3{0, 1, 0}, Vector3{0, 0, 1}}) {
        Vector3 u = a * axis, v = b * axis;
        EXPECT_NEAR(u.x, v.x, 2e-4) << what;
        EXPECT_NEAR(u.y, v.y, 2e-4) << what;
        EXPECT_NEAR(u.z, v.z, 2e-4) << what;
    }
}

class EulerNearPoleTest : public testing::TestWithParam<Vector3> {};

TEST_P(EulerNearPoleTest, RoundTripGivesTheSameRotation) {
    Vector3 in = GetParam();
    Quaternion q = Quaternion::Euler(in);
    Vector3 out = q.eulerAngles();
    std::string what = std::to_string(in.x) + "," + std::to_string(in.y) + "," + std::to_string(in.z);
    ExpectSameRotation(q, Quaternion::Euler(out), what);
    for (float a : {out.x, out.y, out.z}) {
        EXPECT_GE(a, 0.0f) << what;
        EXPECT_LT(a, 360.0f) << what;
    }
    if (std::fabs(std::fabs(in.x) - 90) > 0.05f) {  // away from the lock itself the angles come back
        auto wrapped = [](float d) { return std::fmod(d + 720.0f, 360.0f); };
        EXPECT_NEAR(out.x, wrapped(in.x), 2e-2) << what;
        EXPECT_NEAR(out.y, wrapped(in.y), 2e-2) << what;
        EXPECT_NEAR(out.z, wrapped(in.z), 2e-2) << what;
    }
}

INSTANTIATE_TEST_SUITE_P(Angles, EulerNearPoleTest,
                         testing::Values(Vector3{89.5f, 30, 40}, Vector3{-89.5f, 30, 40},
                                         Vector3{89.9f, 10, 20}, Vector3{-89.9f, 200, 300},
                                         Vector3{89.99f, 0, 45}, Vector3{90, 45, 0}, Vector3{-90, 0, 30},
                                         Vector3{90, 120, 60}, Vector3{88, 15, 75}));

void ExpectSameMatrix(const Matrix3x4& a, const Matrix3x4& b, float tol, const char* what) {
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 4; ++j)
            EXPECT_NEAR(a.m[i][j], b.m[i][j], tol) << what << " [" << i << "][" << j << "]";
}

TEST(SkewedScaleTest, LossyScaleOfARotatedChildUnderANonUniformParent) {
    GameObject* p = GameObject::Create("p");
    p->transform()->SetLocalScale({2, 1, 1});
    GameObject* c = GameObject::Create("c");
    c->transform()->SetParent(p->transform(), false);
    c->transform()->SetLocalEulerAngles({0, 0, 90});
    c->transform()->SetLocalScale({1, 3, 1});
    // The child's x axis lies along the parent's y (scale 1), its y along the parent's x (scale 2).
    Vector3 s = c->transform()->lossyScale();
    EXPECT_NEAR(s.x, 1, 1e-4);
    EXPECT_NEAR(s.y, 6, 1e-4);
    EXPECT_NEAR(s.z, 1, 1e-4);
    // Unrotated, it stays the plain product.
    c->transform()->SetLocalRotation(Quaternion::identity());
    s = c->transform()->lossyScale();
    EXPECT_NEAR(s.x, 2, 1e-6);
    EXPECT_NEAR(s.y, 3, 1e-6);
}

TEST(SkewedScaleTest, SetParentKeepingWorldPoseUnderANonUniformParent) {
    GameObject* p = GameObject::Create("p");
    p->transform()->SetPosition({1, 2, 0});
    p->transform()->SetLocalScale({2, 1, 1});
    // Rotated a quarter turn: representable exactly under the parent, so the matrix is kept.
    GameObject* c = GameObject::Create("c");
    c->transform()->SetPosition({3, 3, 0});
    c->transform()->SetEulerAngles({0, 0, 90});
    c->transform()->SetLocalScale({1, 2, 1});
    Matrix3x4 before = c->transform()->localToWorldMatrix();
    c->transform()->SetParent(p->transform(), true);
    ExpectSameMatrix(c->transform()->localToWorldMatrix(), before, 1e-4f, "quarter turn");
    c->transform()->SetParent(nullptr, true);  // and back out again
    ExpectSameMatrix(c->transform()->localToWorldMatrix(), before, 1e-4f, "back at the root");
    EXPECT_NEAR(c->transform()->localScale().y, 2, 1e-4);

    // A 30 degree turn would need a shear, which no scale gives: position and rotation are kept,
    // and the scale stays positive and finite.
    GameObject* d = GameObject::Create("d");
    d->transform()->SetEulerAngles({0, 0, 30});
    d->transform()->SetPosition({-1, 4, 0});
    d->transform()->SetParent(p->transform(), true);
    Vector3 wp = d->transform()->position();
    EXPECT_NEAR(wp.x, -1, 1e-4);
    EXPECT_NEAR(wp.y, 4, 1e-4);
    ExpectSameRotation(d->transform()->rotation(), Quaternion::Euler(0, 0, 30), "30 degrees");
    Vector3 ls = d->transform()->localScale();
    for (float v : {ls.x, ls.y, ls.z}) {
        EXPECT_TRUE(std::isfinite(v));
        EXPECT_GT(v, 0);
    }
}

}  // namespace
