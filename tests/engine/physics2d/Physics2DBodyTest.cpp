// Bodies of the 2D world: gravity, drag, forces, moves, kinematic switching and the exchange of
// poses with transforms.
#include <cmath>

#include "support/PhysicsFixture.h"

#include "engine/core/Registry.h"

using namespace engine;
using namespace physics_test;

namespace {

// Checks 2D rigid bodies, colliders and queries by building small scenes, advancing the world by
// fixed steps and comparing transforms, velocities and hits with values worked out by hand. Most
// tests spawn an object, give it a body and a shape, change something through the body or the
// transform, then step, because forces and requested moves take effect in a step. Queries,
// impulses and positions read back from the body are checked without a step in between. Contact
// reports pile up in a log that taking empties, so a test drains it before the action it wants to
// observe.
class Bodies2D : public PhysicsTest {};

// Recomputes the integration beside the engine and compares after 25 steps. With a step of 0.02 s
// and drag 2 the divisor is 1.04, so the first step takes vx from 1 to about 0.9615 and vy from 0
// to -0.1962 / 1.04, about -0.1887.
TEST_F(Bodies2D, GravityAndDragFollowTheStepRecurrence) {
    struct Case {
        float gravityScale, drag;
    };
    for (Case c : {Case{1, 0}, Case{0.1f, 0}, Case{1, 2}, Case{0, 5}}) {
        SCOPED_TRACE(testing::Message() << "gravityScale " << c.gravityScale << " drag " << c.drag);
        // The four cases share one test body, so the reset has to come before the spawn to part
        // each case from the one before it.
        Engine::Reset();
        auto* go = Spawn("cell", {0, 10});
        auto* rb = Body(go, RigidbodyType2D::Dynamic, c.gravityScale);
        rb->drag = c.drag;
        Shape2D<CircleCollider2D>(go, true);
        rb->SetVelocity({1, 0});
        const float h = Time::fixedDeltaTime, g = -9.81f * c.gravityScale;
        // Kept in double so that 25 rounded additions add next to no error of their own to the
        // expected values.
        double vx = 1, vy = 0, y = 10, x = 0;
        for (int i = 0; i < 25; ++i) {
            vx = vx / (1 + h * c.drag);
            // Gravity is added before the drag divides, so drag also damps the speed gained in
            // this same step. The positions below then use the new velocities; using the old ones
            // would leave y one step behind.
            vy = (vy + h * g) / (1 + h * c.drag);
            x += h * vx;
            y += h * vy;
        }
        Step(25);
        EXPECT_NEAR(rb->velocity().y, vy, 1e-4);
        EXPECT_NEAR(rb->velocity().x, vx, 1e-4);
        EXPECT_NEAR(go->transform()->position().y, y, 1e-3);
        EXPECT_NEAR(go->transform()->position().x, x, 1e-3);
    }
}

TEST_F(Bodies2D, ContinuousForceActsForOneStepAndGravityIsASetting) {
    auto* go = Spawn("cell", {0, 0});
    auto* rb = Body(go, RigidbodyType2D::Dynamic, 0);
    rb->mass = 2;
    Shape2D(go, true)->size = {3, 3};  // the mass is the component's, not the area's
    Step();
    // A force of 4 on mass 2 accelerates by 2, which over one 0.02 s step gives 0.04.
    rb->AddForce({0, 4});
    Step();
    EXPECT_NEAR(rb->velocity().y, 4.0f / 2.0f * Time::fixedDeltaTime, 1e-5);
    Step();
    EXPECT_NEAR(rb->velocity().y, 0.04f, 1e-5);  // the force did not linger
    // An impulse changes the velocity at once by impulse over mass, here -1 / 2, so the check
    // needs no step and expects -0.46.
    rb->AddForce({0, -1}, ForceMode2D::Impulse);
    EXPECT_NEAR(rb->velocity().y, 0.04f - 0.5f, 1e-5);

    rb->gravityScale = 1;
    // Clears the -0.46 left by the impulse, so the next check sees one step of the new gravity
    // alone: -1 * 0.02.
    rb->SetVelocity({0, 0});
    Physics2D::gravity = {0, -1};
    Step();
    EXPECT_NEAR(rb->velocity().y, -Time::fixedDeltaTime, 1e-5);
    // Kinematic bodies ignore forces.
    rb->SetIsKinematic(true);
    // On a dynamic body of mass 2 this force would leave a velocity of 1 along x after the step.
    rb->AddForce({100, 0});
    Step();
    EXPECT_EQ(rb->velocity().x, 0.0f);
}

TEST_F(Bodies2D, KinematicMovePositionArrivesInOneStepAndStops) {
    auto* go = Spawn("cell", {0, 0});
    auto* rb = Body(go, RigidbodyType2D::Kinematic);
    Shape2D(go, true);
    rb->MovePosition({0.5f, -0.25f});
    EXPECT_EQ(rb->position().x, 0.0f);  // not before the step
    Step();
    EXPECT_NEAR(go->transform()->position().x, 0.5f, 1e-5);
    EXPECT_NEAR(go->transform()->position().y, -0.25f, 1e-5);
    EXPECT_EQ(rb->velocity().x, 0.0f);
    // Further steps without a new target show that the speed used to reach it is not kept.
    Step(3);
    EXPECT_NEAR(go->transform()->position().x, 0.5f, 1e-5);

    // Moves beyond what a step can sweep still arrive.
    rb->MovePosition({40, 0});
    Step();
    EXPECT_NEAR(go->transform()->position().x, 40.0f, 1e-4);
}

TEST_F(Bodies2D, KinematicMovePushesDynamicBodiesOnTheWay) {
    auto* pusher = Spawn("pusher", {0, 0});
    auto* rb = Body(pusher, RigidbodyType2D::Kinematic);
    Shape2D(pusher, false);
    auto* box = Spawn("box", {1.2f, 0});
    Body(box, RigidbodyType2D::Dynamic);
    Shape2D(box, false);
    for (int i = 0; i < 20; ++i) {
        rb->MovePosition(rb->position() + Vector2{0.05f, 0});
        Step();
    }
    EXPECT_NEAR(pusher->transform()->position().x, 1.0f, 1e-4);
    EXPECT_GT(box->transform()->position().x, 1.9f);  // shoved ahead, not overlapped
}

TEST_F(Bodies2D, DynamicMovePositionAddsToTheBodysOwnMotion) {
    // Gravity off: each step moves by exactly the offset and leaves no velocity behind.
    auto* still = Spawn("still", {0, 0});
    auto* rbStill = Body(still, RigidbodyType2D::Dynamic, 0);
    Shape2D(still, true);
    for (int i = 0; i < 10; ++i) {
        // The target is built from the current position each time, so the offsets add up: about
        // 0.0588 a step, 0.588 after ten.
        rbStill->MovePosition(rbStill->position() + Vector2{0, 2.941988f * Time::fixedDeltaTime});
        Step();
    }
    EXPECT_NEAR(still->transform()->position().y, 10 * 2.941988f * Time::fixedDeltaTime, 1e-4);
    EXPECT_NEAR(rbStill->velocity().y, 0.0f, 1e-4);

    // Gravity on: the fall goes on while the move carries the body sideways.
    auto* falling = Spawn("falling", {0, 0});
    auto* rbFall = Body(falling, RigidbodyType2D::Dynamic, 0.1f);
    Shape2D(falling, true);
    for (int i = 0; i < 10; ++i) {
        // The target repeats the current y, yet the body must still fall: the offset is added to
        // its own motion and does not pin it to the target.
        rbFall->MovePosition(rbFall->position() + Vector2{0.01f, 0});
        Step();
    }
    const float h = Time::fixedDeltaTime, g = -0.981f;
    EXPECT_NEAR(falling->transform()->position().x, 0.1f, 1e-4);
    // After step i the fall speed is i * g * h and that step moves the body by i * g * h * h, so
    // ten steps give -0.981 * 0.0004 * 55, about -0.0216.
    EXPECT_NEAR(falling->transform()->position().y, g * h * h * 55, 1e-4);  // sum of 1..10 steps
    EXPECT_NEAR(rbFall->velocity().y, g * h * 10, 1e-4);
    EXPECT_NEAR(rbFall->velocity().x, 0.0f, 1e-4);
}

TEST_F(Bodies2D, SwitchingToKinematicStopsTheBodyWhereItIs) {
    auto* go = Spawn("cell", {0, 0});
    auto* rb = Body(go, RigidbodyType2D::Dynamic, 1);
    Shape2D(go, true);
    Step(10);
    float y = go->transform()->position().y;
    // Ten steps of full gravity drop the body by about 0.216. Without this check a body that never
    // fell would pass the test of standing still below.
    ASSERT_LT(y, -0.05f);
    rb->SetIsKinematic(true);
    EXPECT_TRUE(rb->isKinematic());
    Step(10);
    // Compared exactly, since a kinematic body without a target must not drift even by a rounding
    // error.
    EXPECT_EQ(go->transform()->position().y, y);
    rb->SetIsKinematic(false);
    Step(5);
    EXPECT_LT(go->transform()->position().y, y);
}

TEST_F(Bodies2D, HandMovedTransformsTeleportTheirBodies) {
    auto* go = Spawn("cell", {0, 0});
    auto* rb = Body(go, RigidbodyType2D::Dynamic, 0);
    Shape2D(go, true);
    Step();
    go->transform()->Translate(Vector3{0, 0.3f, 0}, Space::World);
    // The body reads the hand move at once, as move-to-target code expects.
    EXPECT_NEAR(rb->position().y, 0.3f, 1e-6);
    // The target becomes (0.1, 0.3) only because the body already reports the hand move; a stale
    // position would give y 0 and undo the translation.
    rb->MovePosition(rb->position() + Vector2{0.1f, 0});
    Step();
    EXPECT_NEAR(go->transform()->position().x, 0.1f, 1e-5);
    EXPECT_NEAR(go->transform()->position().y, 0.3f, 1e-5);

    // Teleported into an area: reported on the very next step.
    auto* area = Spawn("area", {5, 5});
    Shape2D(area, true);
    Step();
    // Discards what was reported so far, so that the count below covers the teleport alone.
    Take();
    go->transform()->SetPosition({5, 5, 0});
    Step();
    EXPECT_EQ(Count(Take(), "cell enter2D area"), 1);
}

TEST_F(Bodies2D, StaticCollidersFollowTheirTransforms) {
    auto* area = Spawn("area", {10, 0});
    // The area gets a collider but no body, which makes it static; its place in the world comes
    // from its transform.
    Shape2D(area, true);
    auto* cell = Spawn("cell", {0, 0});
    Body(cell, RigidbodyType2D::Dynamic);
    Shape2D(cell, false);
    Step();
    EXPECT_TRUE(Take().empty());
    // The island scrolls: areas are moved by their transforms (here a parent's).
    auto* island = GameObject::Create("island");
    area->transform()->SetParent(island->transform());
    // Moves the area from x 10 to x 0, onto the cell, without touching the area's own local
    // position.
    island->transform()->SetPosition({-10, 0, 0});
    Step();
    EXPECT_EQ(Count(Take(), "cell enter2D area"), 1);
    EXPECT_EQ(Physics2D::OverlapPointAll({0.4f, 0.4f}).size(), 2u);  // the area and the cell's own box
}

TEST_F(Bodies2D, ShapesFollowRotationAndLossyScale) {
    auto* parent = GameObject::Create("parent");
    parent->transform()->SetLocalScale({2, 2, 1});
    auto* box = GameObject::Create("box");
    // Passing false keeps the local values, so the box takes on the parent's scale of 2 instead of
    // being adjusted to keep its world size.
    box->transform()->SetParent(parent->transform(), false);
    box->transform()->SetEulerAngles({0, 0, 45});
    box->AddComponent<BoxCollider2D>()->offset = {0, 0};  // 2x2 once scaled, turned by 45 degrees
    auto* ball = GameObject::Create("ball");
    ball->transform()->SetPosition({10, 0, 0});
    ball->transform()->SetLocalScale({1, 3, 1});
    ball->AddComponent<CircleCollider2D>()->radius = 0.5f;  // the larger scale wins: radius 1.5
    struct Case {
        Vector2 point;
        bool box, ball;
    };
    // The turned square holds points with |x| + |y| up to about 1.414: 1.35 is inside, while 0.95
    // + 0.95 = 1.9 is outside, though an unturned 2x2 square would hold it. The ball stays round,
    // so it reaches 1.5 along x as well, where its scale is 1.
    const Case cases[] = {
        {{1.35f, 0}, true, false},       // the turned square reaches sqrt(2) along x
        {{0.95f, 0.95f}, false, false},  // but not its old corner
        {{0, -1.35f}, true, false},     {{10, 1.45f}, false, true},
        {{11.45f, 0}, false, true},     {{10, 1.6f}, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.point.x << ", " << c.point.y);
        EXPECT_EQ(box->GetComponent<BoxCollider2D>()->OverlapPoint(c.point), c.box);
        EXPECT_EQ(ball->GetComponent<CircleCollider2D>()->OverlapPoint(c.point), c.ball);
    }
}

TEST_F(Bodies2D, QueriesFilterByLayerMaskAndTriggers) {
    auto* near = Spawn("near", {2, 0}, 8);
    Shape2D(near, false);
    auto* far = Spawn("far", {5, 0}, 9);
    Shape2D(far, false);
    auto* ghost = Spawn("ghost", {1, 0}, 9);
    Shape2D(ghost, true);
    // Along x the ghost covers 0.5 to 1.5, near 1.5 to 2.5 and far 4.5 to 5.5, so the nearest hit
    // is the trigger at distance 0.5.
    RaycastHit2D hit = Physics2D::Raycast({0, 0}, {1, 0});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject(), ghost);
    EXPECT_NEAR(hit.distance, 0.5f, 1e-4);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4);
    Physics2D::queriesHitTriggers = false;
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}).collider->gameObject(), near);
    // Ghost is on layer 9 too, but triggers are still switched off here, which leaves far.
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 100, 1 << 9).collider->gameObject(), far);
    // The ray ends at 1.4, just short of near's face at 1.5.
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 1.4f, 1 << 8));
    Physics2D::queriesHitTriggers = true;
    EXPECT_EQ(Physics2D::RaycastAll({0, 0}, {1, 0}).size(), 3u);
    // The circle spans x 2.3 to 4.7 and so touches near and far but not the ghost, which ends at
    // 1.5.
    EXPECT_EQ(Physics2D::OverlapCircleAll({3.5f, 0}, 1.2f).size(), 2u);
    EXPECT_EQ(Physics2D::OverlapCircle({3.5f, 0}, 1.2f, 1 << 9), far->GetComponent<BoxCollider2D>());
    EXPECT_EQ(Physics2D::OverlapBox({3.5f, 0}, {0.5f, 0.5f}, 0), nullptr);
}

// Back-to-back queries with nothing moved in between still see every field set between them.
TEST_F(Bodies2D, QueriesSeeFieldChangesMadeBetweenThem) {
    auto* wall = Spawn("wall", {2, 0}, 8);
    auto* box = Shape2D(wall, false);
    auto* ball = Spawn("ball", {-2, 0}, 8);
    auto* circle = Shape2D<CircleCollider2D>(ball, false);
    circle->radius = 0.5f;
    auto* body = Body(ball, RigidbodyType2D::Dynamic);
    // The size is the full width, so the query covers x -1.1 to 1.1. At first the wall starts at
    // 1.5 and the ball ends at -1.5, both outside.
    auto found = [] { return Physics2D::OverlapBoxAll({0, 0}, {2.2f, 1}, 0).size(); };
    EXPECT_EQ(found(), 0u);
    box->size = {2, 1};  // now reaches x = 1
    EXPECT_EQ(found(), 1u);
    circle->radius = 1.2f;  // now reaches x = -0.8
    EXPECT_EQ(found(), 2u);
    // Moves the circle's centre to x -3, so its edge at -1.8 no longer reaches the query.
    circle->offset = {-1, 0};
    EXPECT_EQ(found(), 1u);
    // Put back before the next change, so that each count differs from 2 through one cause alone.
    circle->offset = {};
    wall->layer = 2;  // left out by the default mask
    EXPECT_EQ(found(), 1u);
    wall->layer = 8;
    box->isTrigger = true;
    Physics2D::queriesHitTriggers = false;
    // The one left is the circle, which is not a trigger.
    EXPECT_EQ(found(), 1u);
    Physics2D::queriesHitTriggers = true;
    EXPECT_EQ(found(), 2u);
    body->SetEnabled(false);  // a switched-off body takes its collider out
    EXPECT_EQ(found(), 1u);
    body->SetEnabled(true);
    EXPECT_EQ(found(), 2u);
}

TEST_F(Bodies2D, ComponentsAreRegisteredForTemplates) {
    auto* original = GameObject::Create("original");
    auto* rb = original->AddComponent<Rigidbody2D>();
    rb->bodyType = RigidbodyType2D::Kinematic;
    rb->gravityScale = 0.1f;
    rb->drag = 3;
    auto* box = original->AddComponent<BoxCollider2D>();
    box->isTrigger = true;
    box->size = {2, 3};
    box->offset = {0.5f, 0};
    original->AddComponent<CircleCollider2D>()->radius = 0.7f;
    // The copy must carry over the values set on the components above, not just have components of
    // the same types.
    GameObject* copy = Instantiate(original);
    auto* rb2 = copy->GetComponent<Rigidbody2D>();
    ASSERT_NE(rb2, nullptr);
    EXPECT_EQ(rb2->bodyType, RigidbodyType2D::Kinematic);
    EXPECT_EQ(rb2->gravityScale, 0.1f);
    EXPECT_EQ(rb2->drag, 3.0f);
    auto* box2 = copy->GetComponent<BoxCollider2D>();
    ASSERT_NE(box2, nullptr);
    EXPECT_TRUE(box2->isTrigger);
    EXPECT_EQ(box2->size, (Vector2{2, 3}));
    EXPECT_EQ(box2->offset, (Vector2{0.5f, 0}));
    EXPECT_EQ(copy->GetComponent<CircleCollider2D>()->radius, 0.7f);
    // Looks the enumerator up by its name, so the name and its number must both stay as
    // registered.
    EXPECT_EQ(Registry::EnumValue(typeid(RigidbodyType2D), "Kinematic"), 1);
}

}  // namespace
