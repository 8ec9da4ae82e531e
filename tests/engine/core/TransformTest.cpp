// Hierarchy maths: world/local conversion, reparenting with and without keeping the world pose.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"

using namespace engine;

namespace {
// Checks how positions and rotations pass between local and world space as parents are moved,
// turned, scaled or swapped. Each test builds a small hierarchy, changes it through one space and
// reads the result through the other. Vectors are compared per axis within 1e-4, because the
// rotations leave small float errors.
void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4);
    EXPECT_NEAR(a.y, b.y, 1e-4);
    EXPECT_NEAR(a.z, b.z, 1e-4);
}
}  // namespace

TEST(TransformTest, WorldPositionThroughRotatedScaledParents) {
    GameObject* p = GameObject::Create("p");
    p->transform()->SetLocalPosition({10, 0, 0});
    p->transform()->SetLocalEulerAngles({0, 0, 90});
    p->transform()->SetLocalScale({2, 2, 1});
    GameObject* c = GameObject::Create("c");
    c->transform()->SetParent(p->transform(), false);
    c->transform()->SetLocalPosition({1, 0, 0});
    // Scale, then rotation, then translation: (1,0,0) doubles to (2,0,0), turns to (0,2,0) and
    // moves to (10,2,0).
    ExpectNear(c->transform()->position(), {10, 2, 0});
    c->transform()->SetPosition({10, 4, 0});
    // The inverse runs backwards: (10,4,0) less (10,0,0) is (0,4,0), turned back (4,0,0), halved
    // (2,0,0).
    ExpectNear(c->transform()->localPosition(), {2, 0, 0});
    EXPECT_NEAR(c->transform()->eulerAngles().z, 90, 1e-3);
}

TEST(TransformTest, SetParentKeepsWorldPoseOrLocalValues) {
    GameObject* p = GameObject::Create("p");
    p->transform()->SetPosition({5, 5, 0});
    GameObject* a = GameObject::Create("a");
    a->transform()->SetPosition({1, 1, 0});
    a->transform()->SetParent(p->transform(), true);
    ExpectNear(a->transform()->position(), {1, 1, 0});
    // Keeping the world pose rewrites the local position: 1 - 5 = -4 on x and y.
    ExpectNear(a->transform()->localPosition(), {-4, -4, 0});
    GameObject* b = GameObject::Create("b");
    b->transform()->SetPosition({1, 1, 0});
    b->transform()->SetParent(p->transform(), false);
    // Here the local (1,1,0) is kept instead, so the parent's (5,5,0) is added to it.
    ExpectNear(b->transform()->position(), {6, 6, 0});
    EXPECT_EQ(p->transform()->childCount(), 2);
    b->transform()->SetAsFirstSibling();
    EXPECT_EQ(p->transform()->GetChild(0), b->transform());
    EXPECT_EQ(p->transform()->Find("a"), a->transform());
    p->transform()->SetParent(a->transform());  // would make a cycle: refused
    EXPECT_EQ(p->transform()->parent(), nullptr);
}

TEST(TransformTest, EulerRoundTripAndTranslateInSelfSpace) {
    Quaternion q = Quaternion::Euler(30, 45, 60);
    Vector3 e = q.eulerAngles();
    // Compared as an angle between rotations, since different Euler triples can describe the same
    // rotation.
    EXPECT_NEAR(Quaternion::Angle(q, Quaternion::Euler(e)), 0, 1e-2);
    GameObject* g = GameObject::Create("g");
    g->transform()->SetEulerAngles({0, 0, 90});
    g->transform()->Translate({1, 0, 0});
    // Translate defaults to the object's own axes, and after the quarter turn its x axis points
    // along world y.
    ExpectNear(g->transform()->position(), {0, 1, 0});
    g->transform()->Translate({1, 0, 0}, Space::World);
    ExpectNear(g->transform()->position(), {1, 1, 0});
}
