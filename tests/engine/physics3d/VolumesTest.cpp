// The 3D volumes: shape tests, trigger messages, pair rules and ray casts.
#include <set>
#include <utility>

#include "support/PhysicsFixture.h"

#include "engine/content/ProjectSettings.h"
#include "engine/core/Random.h"
#include "engine/physics3d/VolumeShape.h"

using namespace engine;
using namespace physics_test;

namespace {

class Volumes : public PhysicsTest {};

// Creates an object that listens but has no volume yet; the caller adds one with Box or Sphere.
// The Recorder supplies the lines that Take() returns, such as "sword enter shape".
GameObject* At(const std::string& name, Vector3 p, Vector3 euler = {}, Vector3 scale = {1, 1, 1},
               int layer = 0) {
    auto* go = GameObject::Create(name);
    go->layer = layer;
    go->transform()->SetPosition(p);
    go->transform()->SetEulerAngles(euler);
    go->transform()->SetLocalScale(scale);
    go->AddComponent<Recorder>();
    return go;
}

// The size is in local units, before the object's scale. Volumes are triggers unless the caller
// asks for a solid one, and no test here adds a body: 3D pairs report without one.
BoxCollider* Box(GameObject* go, Vector3 size = {1, 1, 1}, bool trigger = true) {
    auto* b = go->AddComponent<BoxCollider>();
    b->size = size;
    b->isTrigger = trigger;
    return b;
}

SphereCollider* Sphere(GameObject* go, float radius = 0.5f, bool trigger = true) {
    auto* s = go->AddComponent<SphereCollider>();
    s->radius = radius;
    s->isTrigger = trigger;
    return s;
}

// Measures the shapes straight from their colliders, with no step in between, so a failure here
// lies in the shape test and not in the pairing or the messages.
TEST_F(Volumes, ShapesOverlapByRotationAndScale) {
    struct Shape {
        bool sphere;
        Vector3 pos, euler, scale, size;  // size.x is the radius of a sphere
    };
    struct Case {
        const char* name;
        Shape a, b;
        bool overlap;
    };
    const Vector3 one{1, 1, 1}, none{};
    // Most cases sit just to one side of a limit. The turned box reaches 0.707 and its neighbour
    // 0.5, together 1.207, so 1.2 overlaps and 1.25 does not. The turned pair is 1.414 apart along
    // the diagonal, where the half widths add up to only 1. The sphere scaled by {1, 2, 1} takes
    // the largest factor: radius 1 plus 0.5 covers 1.45, which the x factor alone would not. Flat
    // boxes of zero depth still overlap when they share a plane.
    const Case cases[] = {
        {"unit boxes apart",
         {false, {0, 0, 0}, none, one, one},
         {false, {1.05f, 0, 0}, none, one, one},
         false},
        {"unit boxes touching",
         {false, {0, 0, 0}, none, one, one},
         {false, {0.99f, 0, 0}, none, one, one},
         true},
        // A square turned by 45 degrees reaches sqrt(2)/2 = 0.707 along x.
        {"turned box reaches",
         {false, {0, 0, 0}, {0, 0, 45}, one, one},
         {false, {1.2f, 0, 0}, none, one, one},
         true},
        {"turned box misses",
         {false, {0, 0, 0}, {0, 0, 45}, one, one},
         {false, {1.25f, 0, 0}, none, one, one},
         false},
        // Turned boxes side by side: the box axes alone would call these overlapping.
        {"turned pair apart",
         {false, {0, 0, 0}, {0, 0, 45}, one, one},
         {false, {1.0f, 1.0f, 0}, {0, 0, 45}, one, one},
         false},
        {"scaled box reaches",
         {false, {0, 0, 0}, none, {3, 1, 1}, one},
         {false, {1.9f, 0, 0}, none, one, one},
         true},
        {"scaled box misses in y",
         {false, {0, 0, 0}, none, {3, 1, 1}, one},
         {false, {0, 1.05f, 0}, none, one, one},
         false},
        {"flat boxes side by side",
         {false, {0, 0, 0}, none, one, {1, 1, 0}},
         {false, {1.5f, 0, 0}, none, one, {1, 1, 0}},
         false},
        {"flat boxes overlapping",
         {false, {0, 0, 0}, none, one, {1, 1, 0}},
         {false, {0.5f, 0.5f, 0}, none, one, {1, 1, 0}},
         true},
        {"spheres apart",
         {true, {0, 0, 0}, none, one, {0.5f, 0, 0}},
         {true, {1.01f, 0, 0}, none, one, {0.5f, 0, 0}},
         false},
        {"scaled sphere reaches",
         {true, {0, 0, 0}, none, {1, 2, 1}, {0.5f, 0, 0}},
         {true, {1.45f, 0, 0}, none, one, {0.5f, 0, 0}},
         true},
        // The box's corner is 0.707 from its centre: a sphere off the corner misses.
        {"sphere off a corner",
         {true, {0.9f, 0.9f, 0}, none, one, {0.5f, 0, 0}},
         {false, {0, 0, 0}, none, one, one},
         false},
        {"sphere on a face",
         {true, {0.95f, 0, 0}, none, one, {0.5f, 0, 0}},
         {false, {0, 0, 0}, none, one, one},
         true},
        {"sphere by a turned box",
         {true, {1.15f, 0, 0}, none, one, {0.5f, 0, 0}},
         {false, {0, 0, 0}, {0, 0, 45}, one, one},
         true},
        {"sphere by a box turned about y",
         {true, {0, 0, 0.95f}, none, one, {0.5f, 0, 0}},
         {false, {0, 0, 0}, {0, 90, 0}, {1, 1, 0.2f}, one},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts each case with an empty world, as every case creates two more objects.
        Engine::Reset();
        auto make = [](const Shape& s) -> const Collider* {
            auto* go = At("shape", s.pos, s.euler, s.scale);
            if (s.sphere) return Sphere(go, s.size.x);
            return Box(go, s.size);
        };
        VolumeShape a = VolumeShape::Of(*make(c.a)), b = VolumeShape::Of(*make(c.b));
        // Asked in both orders, since the answer must not depend on which shape comes first, least
        // of all for a sphere and a box.
        EXPECT_EQ(VolumeShape::Overlap(a, b), c.overlap);
        EXPECT_EQ(VolumeShape::Overlap(b, a), c.overlap);
    }
}

TEST_F(Volumes, TriggerMessagesEnterStayExit) {
    auto* sword = At("sword", {-3, 0, 0});
    Box(sword, {0.5f, 0.5f, 1});
    auto* shape = At("shape", {0, 0, 0});
    Box(shape, {1, 1, 1}, false);  // only one side need be a trigger
    auto* wall = At("wall", {0, 0, 0});
    Box(wall, {1, 1, 1}, false);  // solid against solid: nothing
    std::vector<std::string> log;
    // After pass i the sword is at x = -2.5 + 0.5 * i: it enters at i = 4 (x = -0.5), stays at 5
    // and 6, and exits at 7 (x = 1). The first step with overlap gives an enter and no stay, hence
    // two stays for three overlapping positions.
    for (int i = 0; i < 12; ++i) {
        sword->transform()->Translate(Vector3{0.5f, 0, 0}, Space::World);
        Step();
        for (auto& l : Take()) log.push_back(l);
    }
    // Overlapping while x is within 0.75 of 0: x = -0.5, 0, 0.5.
    EXPECT_EQ(Count(log, "sword enter shape"), 1);
    EXPECT_EQ(Count(log, "shape enter sword"), 1);
    EXPECT_EQ(Count(log, "sword stay shape"), 2);
    EXPECT_EQ(Count(log, "sword exit shape"), 1);
    EXPECT_EQ(Count(log, "shape exit sword"), 1);
    EXPECT_EQ(Count(log, "shape enter wall"), 0);
    EXPECT_EQ(Count(log, "sword enter wall"), 1);
    // Enter before stay before exit.
    auto pos = [&](const std::string& l) { return std::find(log.begin(), log.end(), l) - log.begin(); };
    // These are first occurrences, and a missing line would rank at the end of the log, so the
    // counts above are needed as well.
    EXPECT_LT(pos("sword enter shape"), pos("sword stay shape"));
    EXPECT_LT(pos("sword stay shape"), pos("sword exit shape"));
}

// A volume that keeps still is not measured again, so a change to its fields or to a parent
// must still count on the next step.
TEST_F(Volumes, StillVolumesFollowTheirFieldsAndParents) {
    auto* holder = At("holder", {0, 0, 0});
    auto* sword = At("sword", {3, 0, 0});
    // The holder is at the origin, unturned and unscaled, so the sword is at x = 3 in both local
    // and world space.
    sword->transform()->SetParent(holder->transform());
    auto* blade = Box(sword, {0.5f, 0.5f, 1});
    auto* ball = At("ball", {0, 0, 0});
    auto* sphere = Sphere(ball, 0.5f, false);
    // Runs n steps and returns their messages together, so no line is left over for the next
    // check.
    auto steps = [&](int n) {
        std::vector<std::string> log;
        for (int i = 0; i < n; ++i) {
            Step();
            for (auto& l : Take()) log.push_back(l);
        }
        return log;
    };
    // The second step meets volumes that have not changed since the first, the state in which a
    // later change could be missed.
    EXPECT_EQ(Count(steps(2), "sword enter ball"), 0);
    // The near edge is now 3 - 2.5 = 0.5, exactly the ball's radius, so this also shows that a
    // bare touch counts as overlap.
    blade->size = {5, 0.5f, 1};  // reaches x = 0.5 now
    EXPECT_EQ(Count(steps(2), "sword enter ball"), 1);
    // Only the offset changes: the near edge moves to 4 - 2.5 = 1.5, clear of the ball.
    blade->center = {1, 0, 0};
    EXPECT_EQ(Count(steps(1), "sword exit ball"), 1);
    blade->center = {};
    EXPECT_EQ(Count(steps(1), "sword enter ball"), 1);
    // The sword's own local position stays the same; its world position becomes 8 and the near
    // edge 5.5.
    holder->transform()->SetPosition({5, 0, 0});  // the parent carries the blade away
    EXPECT_EQ(Count(steps(1), "sword exit ball"), 1);
    holder->transform()->SetPosition({0, 0, 0});
    // The blade is back with its edge at 0.5, but the ball now ends at 0.4 + 0.01 = 0.41 and stays
    // clear. With radius 0.2 it reaches 0.6 and enters, though nothing has moved since the last
    // step.
    sphere->radius = 0.01f;
    ball->transform()->SetPosition({0.4f, 0, 0});
    EXPECT_EQ(Count(steps(1), "sword enter ball"), 0);
    sphere->radius = 0.2f;
    EXPECT_EQ(Count(steps(1), "sword enter ball"), 1);
}

TEST_F(Volumes, DisableAndDestroyEndOverlapsAtOnce) {
    auto* claw = At("claw", {0, 0, 0});
    auto* clawBox = Box(claw);
    auto* victim = At("victim", {0.2f, 0, 0});
    Sphere(victim);
    // Its right edge is at -0.45, inside the claw's -0.5 but short of the victim's left edge at
    // -0.3.
    auto* bystander = At("bystander", {-0.75f, 0, 0});  // meets the claw, not the victim
    Sphere(bystander, 0.3f, false);
    Step();
    ASSERT_EQ(Count(Take(), "claw enter victim"), 1);

    clawBox->SetEnabled(false);
    // Read before any step: the exits must be sent from within SetEnabled, to both sides and for
    // every pair the claw was in.
    auto log = Take();
    EXPECT_EQ(Count(log, "victim exit claw"), 1);
    EXPECT_EQ(Count(log, "claw exit victim"), 1);
    EXPECT_EQ(Count(log, "bystander exit claw"), 1);
    Step(2);
    EXPECT_TRUE(Take().empty());
    clawBox->SetEnabled(true);
    Step();
    EXPECT_EQ(Count(Take(), "claw enter victim"), 1);

    victim->SetActive(false);
    // Compared with the whole list, because the deactivated victim must not hear an exit of its
    // own. The bystander's pair with the claw goes on and adds nothing until the next step.
    EXPECT_EQ(Take(), (std::vector<std::string>{"claw exit victim"}));
    victim->SetActive(true);
    Step();
    // Drops the messages of the renewed contact, so that the next check sees only what the
    // destruction sends.
    Take();
    Destroy(victim);
    // Destroy waits for the end of the frame, and a frame of zero length gets there without
    // running a physics step that would add stays.
    Engine::Frame(0.0);
    EXPECT_EQ(Take(), (std::vector<std::string>{"claw exit victim"}));
    Step();
    // The log need not be empty here, as the claw and the bystander still overlap; it just may not
    // name the victim.
    for (auto& l : Take()) EXPECT_EQ(l.find("victim"), std::string::npos) << l;
}

TEST_F(Volumes, VolumesOnOneObjectNeverMeet) {
    auto* go = At("cell", {0, 0, 0});
    Box(go);
    Sphere(go);
    // A second object in the same place shows that overlapping volumes are reported at all.
    auto* other = At("other", {0, 0, 0});
    Box(other);
    Step(2);
    auto log = Take();
    // The cell has two volumes inside the other's box, so more than one enter is allowed.
    EXPECT_GE(Count(log, "cell enter other"), 1);
    // Looks for a line that has the cell on both ends, whatever the message between them.
    for (auto& l : log) EXPECT_FALSE(l.rfind("cell ", 0) == 0 && l.ends_with(" cell")) << l;
}

TEST_F(Volumes, LayerMatrixAndIgnoreCollision) {
    constexpr int kSwords = 13, kShapes = 24, kButtons = 19;
    auto* sword = At("sword", {0, 0, 0}, {}, {1, 1, 1}, kSwords);
    auto* swordBox = Box(sword);
    auto* shape = At("shape", {0, 0, 0}, {}, {1, 1, 1}, kShapes);
    auto* shapeBox = Box(shape);
    auto* other = At("other", {0, 0, 0}, {}, {1, 1, 1}, kShapes);
    Box(other);
    // All three volumes are triggers in the same place, so only this rule keeps shape and other
    // from reporting each other.
    Physics::IgnoreLayerCollision(kShapes, kShapes);
    Step();
    auto log = Take();
    EXPECT_EQ(Count(log, "sword enter shape"), 1);
    EXPECT_EQ(Count(log, "sword enter other"), 1);
    EXPECT_EQ(Count(log, "shape enter other"), 0);

    Physics::IgnoreCollision(swordBox, shapeBox);
    // Asked with the colliders swapped: the ignored pair has no order.
    EXPECT_TRUE(Physics::GetIgnoreCollision(shapeBox, swordBox));
    Step();
    log = Take();
    EXPECT_EQ(Count(log, "sword exit shape"), 1);
    // Other shares shape's layer and place, so its unbroken stay shows that one pair was ignored
    // and not the layers.
    EXPECT_EQ(Count(log, "sword stay other"), 1);
    Physics::IgnoreCollision(swordBox, shapeBox, false);
    Step();
    // A pair allowed again begins with a new enter; it does not resume with a stay.
    EXPECT_EQ(Count(Take(), "sword enter shape"), 1);

    // A layer change is seen on the next step.
    ProjectSettings::SetLayersCollide3D(kButtons, kSwords, false);
    // The object itself has not moved, so the exit has to come from the new layer alone.
    shape->layer = kButtons;
    Step();
    EXPECT_EQ(Count(Take(), "sword exit shape"), 1);
}

// The ray runs along z from -10. Front's near face is at z = -1 and back's at 4.5, which gives the
// distances 9 and 14.5; the ball spans x = 2 to 4 and is out of its way.
TEST_F(Volumes, RaycastFindsTheNearestVolumeOnTheMask) {
    constexpr int kUI = 5, kButtons = 19;
    auto* back = At("back", {0, 0, 5}, {}, {1, 1, 1}, kButtons);
    Box(back, {4, 4, 1});
    auto* front = At("front", {0, 0, 0}, {0, 0, 45}, {2, 2, 2}, kUI);
    Box(front);  // a button: triggers are hit too
    auto* ball = At("ball", {3, 0, 0}, {}, {1, 1, 1}, kButtons);
    Sphere(ball, 1.0f);
    Ray ray{{0, 0, -10}, {0, 0, 1}};

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.collider->gameObject(), front);
    EXPECT_NEAR(hit.distance, 9.0f, 1e-4);  // the scaled box is 2 deep
    EXPECT_NEAR(hit.point.z, -1.0f, 1e-4);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4);

    // The mask takes front out of the search, so the ray passes through it to the volume behind.
    ASSERT_TRUE(Physics::Raycast(ray, hit, 100, 1 << kButtons));
    EXPECT_EQ(hit.collider->gameObject(), back);
    EXPECT_NEAR(hit.distance, 14.5f, 1e-4);
    // The face is 14.5 away, so a limit of 14 ends the ray just short of it.
    EXPECT_FALSE(Physics::Raycast(ray, hit, 14.0f, 1 << kButtons));
    EXPECT_FALSE(Physics::Raycast(ray, 100, 1 << 0));

    auto all = Physics::RaycastAll(ray);
    // Both hits come back, nearest first.
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].collider->gameObject(), front);
    EXPECT_EQ(all[1].collider->gameObject(), back);

    // Through the turned box's corner region: 45 degrees turned, 2 wide, so it reaches 1.41.
    EXPECT_TRUE(Physics::Raycast(Ray{{1.3f, 0, -10}, {0, 0, 1}}, hit, 100, 1 << kUI));
    // Seen along the ray, the turned box covers the points where |x| + |y| is at most 1.41. {1.3,
    // 0} is inside and {1, 1} is not, although an upright box around the turned one would hold
    // both.
    EXPECT_FALSE(Physics::Raycast(Ray{{1.0f, 1.0f, -10}, {0, 0, 1}}, hit, 100, 1 << kUI));

    // Sideways into the sphere; a ray that starts inside a volume does not hit it.
    ASSERT_TRUE(Physics::Raycast(Ray{{10, 0, 0}, {-1, 0, 0}}, hit, 100, 1 << kButtons));
    EXPECT_EQ(hit.collider->gameObject(), ball);
    // The near side of the sphere is at x = 3 + 1 = 4, six units from the start, and its normal
    // points back at the ray.
    EXPECT_NEAR(hit.distance, 6.0f, 1e-4);
    EXPECT_NEAR(hit.normal.x, 1.0f, 1e-4);
    EXPECT_FALSE(Physics::Raycast(Ray{{3, 0, 0}, {1, 0, 0}}, hit, 100, 1 << kButtons));

    // A disabled volume is not there.
    front->GetComponent<BoxCollider>()->SetEnabled(false);
    // There is no step after the switch: ray casts see the change at once.
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.collider->gameObject(), back);
}

TEST_F(Volumes, BroadPhaseFindsExactlyThePairsTheShapesDo) {
    // Hundreds of volumes wandering about: the sweep must agree with testing every pair.
    Random::InitState(7);
    // The index in this list is also the number in the object's name, which lets the messages be
    // matched to the pairs computed below.
    std::vector<Collider*> all;
    for (int i = 0; i < 300; ++i) {
        auto* go = At("v" + std::to_string(i), {Random::Range(-20.0f, 20.0f), Random::Range(-3.0f, 3.0f), 0},
                      {0, 0, Random::Range(0.0f, 90.0f)});
        // Every third volume is a sphere and every second one a trigger, so the crowd has pairs of
        // all shapes, and solid pairs that must stay silent.
        if (i % 3 == 0)
            all.push_back(Sphere(go, Random::Range(0.1f, 0.6f), i % 2 == 0));
        else
            all.push_back(Box(go, {Random::Range(0.2f, 1.5f), Random::Range(0.2f, 1.5f), 1}, i % 2 == 0));
    }
    for (int frame = 0; frame < 5; ++frame) {
        for (Collider* c : all)
            c->transform()->Translate(Vector3{Random::Range(-0.8f, 0.8f), Random::Range(-0.3f, 0.3f), 0},
                                      Space::World);
        Step();
        // Throws away the messages of the step that follows the move, among them the exits of
        // pairs that have just parted.
        Take();
        std::set<std::pair<int, int>> expected;
        for (size_t i = 0; i < all.size(); ++i)
            for (size_t j = i + 1; j < all.size(); ++j)
                if ((all[i]->isTrigger || all[j]->isTrigger) &&
                    VolumeShape::Overlap(VolumeShape::Of(*all[i]), VolumeShape::Of(*all[j])))
                    expected.insert({static_cast<int>(i), static_cast<int>(j)});
        // One more step without moving: every overlapping pair stays (or enters), nothing else.
        Step();
        // Both sides report, so "v12 stay v40" and "v40 stay v12" have to become the one pair {12,
        // 40}; the smaller index goes first, as in the expected set.
        std::set<std::pair<int, int>> reported;
        for (auto& l : Take()) {
            int a = -1, b = -1;
            // The width of 15 in the format leaves room for the terminating zero.
            char what[16];
            if (sscanf(l.c_str(), "v%d %15s v%d", &a, what, &b) == 3 && std::string(what) != "exit")
                reported.insert({std::min(a, b), std::max(a, b)});
        }
        // Two empty sets would be equal and prove nothing.
        ASSERT_FALSE(expected.empty());
        EXPECT_EQ(reported, expected) << "frame " << frame;
    }
}

// A button that switches itself off when touched.
class OneShot : public Component {
public:
    // Ends the pair from inside its own enter message, possibly before the other side has been
    // told of it.
    void OnTriggerEnter(Collider*) override { GetComponent<BoxCollider>()->SetEnabled(false); }
};

TEST_F(Volumes, AHandlerEndingThePairHalfwayLeavesBothSidesBalanced) {
    auto* button = At("button", {0, 0, 0});
    Box(button);
    button->AddComponent<OneShot>();
    auto* finger = At("finger", {0, 0, 0});
    Sphere(finger, 0.2f);
    // Whichever side hears first, no side may hear an exit without its enter, or an enter
    // after the pair is gone.
    Step(2);
    auto log = Take();
    for (const char* side : {"button", "finger"}) {
        std::string other = std::string(side) == "button" ? "finger" : "button";
        int enters = Count(log, std::string(side) + " enter " + other);
        int exits = Count(log, std::string(side) + " exit " + other);
        // The finger may hear both messages or neither, depending on who is told first; one
        // without the other is the error.
        EXPECT_EQ(enters, exits) << side;
        auto at = [&](const std::string& l) { return std::find(log.begin(), log.end(), l) - log.begin(); };
        // With neither message in the log both searches return the end, and the strict comparison
        // would fail for no reason.
        if (enters) {
            EXPECT_LT(at(std::string(side) + " enter " + other), at(std::string(side) + " exit " + other));
        }
        EXPECT_EQ(Count(log, std::string(side) + " stay " + other), 0) << side;
    }
    // Makes sure the handler ran at all, since a log without messages would pass every check
    // above.
    EXPECT_EQ(Count(log, "button enter finger"), 1);
}

}  // namespace
