// Contact messages of the 2D world: which pairs report, in which order, and what ends them.
#include "support/PhysicsFixture.h"

#include "engine/content/ProjectSettings.h"

using namespace engine;
using namespace physics_test;

namespace {

class Messages2D : public PhysicsTest {};

// A dynamic trigger box sliding through a static trigger area along x.
struct Slide {
    GameObject* mover;
    GameObject* area;
    Rigidbody2D* rb;
};
Slide MakeSlide(float speed) {
    Slide s;
    s.area = Spawn("area", {0, 0});
    Shape2D(s.area, true)->size = {1, 1};
    s.mover = Spawn("mover", {-2, 0});
    s.rb = Body(s.mover, RigidbodyType2D::Dynamic);
    Shape2D(s.mover, true)->size = {0.5f, 0.5f};
    s.rb->SetVelocity({speed, 0});
    return s;
}

TEST_F(Messages2D, TriggerEntersStaysEveryStepAndExitsOnLeaving) {
    // 0.02 units per step: the edges meet at x = -0.75, and the mover is clear past x = 0.75.
    MakeSlide(1.0f);
    std::vector<std::string> all;
    for (int i = 0; i < 160; ++i) {
        Step();
        for (auto& l : Take()) all.push_back(std::to_string(i) + " " + l);
    }
    // Per side: one enter, a stay on every step in between, one exit, nothing else.
    for (const char* side : {"mover", "area"}) {
        SCOPED_TRACE(side);
        std::string other = std::string(side) == "mover" ? "area" : "mover";
        int enter = -1, exit = -1, stays = 0, lastStay = -1;
        bool gap = false;
        for (auto& l : all) {
            int step = std::stoi(l);
            std::string msg = l.substr(l.find(' ') + 1);
            if (msg == std::string(side) + " enter2D " + other) {
                EXPECT_EQ(enter, -1);
                enter = step;
            } else if (msg == std::string(side) + " stay2D " + other) {
                gap = gap || (lastStay >= 0 ? step != lastStay + 1 : step != enter + 1);
                lastStay = step;
                ++stays;
            } else if (msg == std::string(side) + " exit2D " + other) {
                EXPECT_EQ(exit, -1);
                exit = step;
            } else if (msg.rfind(side, 0) == 0) {
                ADD_FAILURE() << "unexpected " << l;
            }
        }
        ASSERT_GE(enter, 0);
        ASSERT_GT(exit, enter);
        EXPECT_FALSE(gap);
        EXPECT_EQ(lastStay, exit - 1);
        EXPECT_EQ(stays, exit - enter - 1);
        // The boxes overlap while the mover's centre is within 0.75 of the area's: 75 steps.
        EXPECT_NEAR(exit - enter, 75, 2);
    }
}

TEST_F(Messages2D, EveryComponentOnBothObjectsHearsAndTheBodysObjectToo) {
    auto* area = Spawn("area", {0, 0});
    area->AddComponent<Recorder>();  // a second listener on the same object
    Shape2D(area, true);
    auto* root = Spawn("root", {0, 0});
    Body(root, RigidbodyType2D::Dynamic);
    auto* child = Spawn("child", {0, 0});
    child->transform()->SetParent(root->transform());
    Shape2D(child, false);
    Step();
    auto log = Take();
    EXPECT_EQ(Count(log, "area enter2D child"), 2);
    EXPECT_EQ(Count(log, "child enter2D area"), 1);
    EXPECT_EQ(Count(log, "root enter2D area"), 1);  // the collider's body lives on the parent
}

TEST_F(Messages2D, DisablingOrDestroyingEndsTheContactAtOnce) {
    auto* area = Spawn("area", {0, 0});
    auto* areaCollider = Shape2D(area, true);
    auto* mover = Spawn("mover", {0, 0});
    Body(mover, RigidbodyType2D::Dynamic);
    Shape2D(mover, false);
    Step();
    ASSERT_EQ(Count(Take(), "mover enter2D area"), 1);

    // A deactivated object hears nothing more; the other side gets its exit right away.
    mover->SetActive(false);
    EXPECT_EQ(Take(), (std::vector<std::string>{"area exit2D mover"}));
    Step(3);
    EXPECT_TRUE(Take().empty());
    mover->SetActive(true);
    Step();
    EXPECT_EQ(Count(Take(), "area enter2D mover"), 1);

    // A collider switched off on an active object: both sides hear the exit.
    areaCollider->SetEnabled(false);
    auto log = Take();
    EXPECT_EQ(Count(log, "area exit2D mover"), 1);
    EXPECT_EQ(Count(log, "mover exit2D area"), 1);
    areaCollider->SetEnabled(true);
    Step();
    Take();

    // Destroyed at the end of the frame: the survivor's exit, then silence.
    Destroy(area);
    Engine::Frame(0.0);  // a frame without a fixed step still ends with the destruction
    EXPECT_EQ(Take(), (std::vector<std::string>{"mover exit2D area"}));
    Step(3);
    EXPECT_TRUE(Take().empty());
}

// A handler that destroys the other object at once must not leave the world reporting it.
class Eater : public Component {
public:
    void OnTriggerEnter2D(Collider2D* other) override { DestroyImmediate(other->gameObject()); }
};

TEST_F(Messages2D, AHandlerMayDestroyTheOtherObjectOnTheSpot) {
    auto* mouth = Spawn("mouth", {0, 0});
    mouth->AddComponent<Eater>();
    Shape2D(mouth, true);
    for (int i = 0; i < 3; ++i) {
        auto* food = Spawn("food" + std::to_string(i), {0, 0});
        Body(food, RigidbodyType2D::Dynamic);
        Shape2D<CircleCollider2D>(food, false);
    }
    Step();
    Step(2);
    auto log = Take();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Count(log, "food" + std::to_string(i) + " stay2D mouth"), 0);
        EXPECT_EQ(Count(log, "mouth stay2D food" + std::to_string(i)), 0);
    }
    for (int i = 0; i < 3; ++i) EXPECT_EQ(GameObject::Find("food" + std::to_string(i)), nullptr) << i;
}

TEST_F(Messages2D, PairsNeedADynamicBody) {
    struct Case {
        const char* name;
        bool aHasBody;
        RigidbodyType2D a;
        bool bHasBody;
        RigidbodyType2D b;
        bool reports;
    };
    const Case cases[] = {
        {"static-static", false, RigidbodyType2D::Static, false, RigidbodyType2D::Static, false},
        {"static-kinematic", false, RigidbodyType2D::Static, true, RigidbodyType2D::Kinematic, false},
        {"kinematic-kinematic", true, RigidbodyType2D::Kinematic, true, RigidbodyType2D::Kinematic, false},
        {"static-dynamic", false, RigidbodyType2D::Static, true, RigidbodyType2D::Dynamic, true},
        {"kinematic-dynamic", true, RigidbodyType2D::Kinematic, true, RigidbodyType2D::Dynamic, true},
        {"dynamic-dynamic", true, RigidbodyType2D::Dynamic, true, RigidbodyType2D::Dynamic, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Reset();
        Take();
        auto* a = Spawn("a", {0, 0});
        if (c.aHasBody) Body(a, c.a);
        Shape2D(a, true);
        auto* b = Spawn("b", {0.2f, 0});
        if (c.bHasBody) Body(b, c.b);
        Shape2D(b, false);
        Step();
        EXPECT_EQ(Count(Take(), "a enter2D b"), c.reports ? 1 : 0);
    }
}

TEST_F(Messages2D, SolidContactsCarryPointsNormalAndSpeed) {
    auto* ground = Spawn("ground", {0, 0});
    Shape2D(ground, false)->size = {10, 1};  // top at y = 0.5
    auto* ball = Spawn("ball", {0, 2});
    auto* rb = Body(ball, RigidbodyType2D::Dynamic, 1.0f);
    Shape2D<CircleCollider2D>(ball, false)->radius = 0.5f;
    auto* rec = ball->GetComponent<Recorder>();
    int frame = 0;
    while (rec->collisions.empty() && frame < 200) {
        Step();
        ++frame;
    }
    ASSERT_FALSE(rec->collisions.empty()) << "the ball never landed";
    const Collision2D& hit = rec->collisions.front();
    EXPECT_EQ(hit.gameObject, ground);
    EXPECT_EQ(hit.otherCollider, ball->GetComponent<CircleCollider2D>());
    EXPECT_EQ(hit.rigidbody, nullptr);  // the ground is static
    EXPECT_EQ(hit.otherRigidbody, rb);
    ASSERT_GE(hit.contactCount(), 1);
    EXPECT_NEAR(hit.GetContact(0).normal.y, 1.0f, 1e-3f);  // pushes the ball up, away from the ground
    EXPECT_NEAR(hit.GetContact(0).point.y, 0.5f, 0.05f);
    EXPECT_GT(hit.relativeVelocity.y, 1.0f);  // the ground comes up at the falling ball

    Step(30);
    auto log = Take();
    EXPECT_EQ(Count(log, "ball hit2D ground"), 1);
    EXPECT_GT(Count(log, "ball rest2D ground"), 25);
    EXPECT_NEAR(ball->transform()->position().y, 1.0f, 0.03f);  // resting on top

    rb->SetPosition({0, 5});
    Step();
    log = Take();
    EXPECT_EQ(Count(log, "ball part2D ground"), 1);
    EXPECT_EQ(Count(log, "ground part2D ball"), 1);
}

TEST_F(Messages2D, LayerMatrixDecidesAndChangesTakeEffectOnTheNextStep) {
    constexpr int kHerd = 11, kDeadly = 16;
    auto* area = Spawn("area", {0, 0}, kDeadly);
    Shape2D(area, true);
    auto* zombie = Spawn("zombie", {0, 0}, kHerd);
    Body(zombie, RigidbodyType2D::Dynamic);
    Shape2D(zombie, false);
    Step();
    EXPECT_EQ(Count(Take(), "zombie enter2D area"), 1);

    Physics2D::IgnoreLayerCollision(kHerd, kDeadly);
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(kDeadly, kHerd));
    Step();
    EXPECT_EQ(Count(Take(), "zombie exit2D area"), 1);
    Step(2);
    EXPECT_TRUE(Take().empty());

    Physics2D::IgnoreLayerCollision(kHerd, kDeadly, false);
    Step();
    EXPECT_EQ(Count(Take(), "zombie enter2D area"), 1);

    // Moving an object to a layer the matrix keeps apart ends its contacts too.
    ProjectSettings::SetLayersCollide2D(12, kDeadly, false);
    zombie->layer = 12;
    Step();
    EXPECT_EQ(Count(Take(), "zombie exit2D area"), 1);
}

TEST_F(Messages2D, IgnoreCollisionSeparatesOnePairOnly) {
    auto* area = Spawn("area", {0, 0});
    auto* areaCollider = Shape2D(area, true);
    auto* a = Spawn("a", {0, 0});
    Body(a, RigidbodyType2D::Dynamic);
    auto* aCollider = Shape2D(a, false);
    auto* b = Spawn("b", {0, 0});
    Body(b, RigidbodyType2D::Dynamic);
    Shape2D(b, true);
    Physics2D::IgnoreCollision(areaCollider, aCollider);
    EXPECT_TRUE(Physics2D::GetIgnoreCollision(aCollider, areaCollider));
    Step();
    auto log = Take();
    EXPECT_EQ(Count(log, "a enter2D area"), 0);
    EXPECT_EQ(Count(log, "b enter2D area"), 1);
    EXPECT_EQ(Count(log, "a enter2D b"), 1);

    Physics2D::IgnoreCollision(areaCollider, aCollider, false);
    Step();
    EXPECT_EQ(Count(Take(), "a enter2D area"), 1);
}

TEST_F(Messages2D, IgnoredSolidBodiesPassThroughEachOther) {
    auto* wall = Spawn("wall", {0, 0});
    auto* wallCollider = Shape2D(wall, false);
    auto* runner = Spawn("runner", {-2, 0});
    auto* rb = Body(runner, RigidbodyType2D::Dynamic);
    auto* runnerCollider = Shape2D(runner, false);
    Physics2D::IgnoreCollision(wallCollider, runnerCollider);
    rb->SetVelocity({5, 0});
    Step(50);  // one second: from x = -2 to x = 3
    EXPECT_NEAR(runner->transform()->position().x, 3.0f, 0.01f);
    EXPECT_TRUE(Take().empty());
}

TEST_F(Messages2D, GrowingCircleEntersOnceWithoutChurn) {
    // A blast's push circle grows every frame; the pair must not exit and re-enter as it does.
    auto* blast = Spawn("blast", {0, 0});
    auto* circle = Shape2D<CircleCollider2D>(blast, true);
    circle->radius = 0;
    auto* cell = Spawn("cell", {1.5f, 0});
    Body(cell, RigidbodyType2D::Dynamic);
    Shape2D<CircleCollider2D>(cell, false)->radius = 0.25f;
    std::vector<std::string> log;
    for (int i = 0; i < 40; ++i) {
        circle->radius += 0.05f;
        Step();
        for (auto& l : Take()) log.push_back(l);
    }
    EXPECT_EQ(Count(log, "cell enter2D blast"), 1);
    EXPECT_EQ(Count(log, "cell exit2D blast"), 0);
    // Touching from radius 1.25 (step 25) onwards.
    EXPECT_NEAR(Count(log, "cell stay2D blast"), 15, 1);
}

TEST_F(Messages2D, BodyAndTriggerChangesEndTheOldContact) {
    auto* area = Spawn("area", {0, 0});
    Shape2D(area, false)->size = {4, 1};
    auto* mover = Spawn("mover", {0, 0.6f});
    auto* rb = Body(mover, RigidbodyType2D::Dynamic);
    auto* box = Shape2D(mover, true);
    Step();
    ASSERT_EQ(Count(Take(), "mover enter2D area"), 1);

    // A trigger turned solid: the trigger contact ends and a collision begins.
    box->isTrigger = false;
    Step();
    auto log = Take();
    EXPECT_EQ(Count(log, "mover exit2D area"), 1);
    EXPECT_EQ(Count(log, "mover hit2D area"), 1);

    // A switched-off body takes its colliders out of the world until it is back.
    rb->SetEnabled(false);
    Step();
    EXPECT_EQ(Count(Take(), "area part2D mover"), 1);
    Step();
    EXPECT_TRUE(Take().empty());
    rb->SetEnabled(true);
    Step();
    EXPECT_EQ(Count(Take(), "area hit2D mover"), 1);

    // Without its body the collider is static, and static pairs report nothing.
    Destroy(rb);
    Step();
    EXPECT_EQ(Count(Take(), "area part2D mover"), 1);
}

}  // namespace
