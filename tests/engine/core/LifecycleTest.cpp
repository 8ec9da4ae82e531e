// Lifecycle order, activation, deferred and delayed destruction, and Ref semantics.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/Timers.h"

using namespace engine;

namespace {
// Shared by all Recorder instances, so one log shows the order of hooks across objects as well as
// within one.
std::vector<std::string> g_log;

class Recorder : public Component {
public:
    std::string id = "r";
    void Awake() override { g_log.push_back(id + ".Awake"); }
    void OnEnable() override { g_log.push_back(id + ".OnEnable"); }
    void Start() override { g_log.push_back(id + ".Start"); }
    void Update() override { g_log.push_back(id + ".Update"); }
    void FixedUpdate() override { g_log.push_back(id + ".FixedUpdate"); }
    void LateUpdate() override { g_log.push_back(id + ".LateUpdate"); }
    void OnDisable() override { g_log.push_back(id + ".OnDisable"); }
    void OnDestroy() override { g_log.push_back(id + ".OnDestroy"); }
};
// id is registered so that a clone takes it over: the Instantiate test below expects the clone to
// log under its template's id.
HT_COMPONENT(Recorder) {
    t.Field("id", &Recorder::id);
}

// Spawns a clone of `original` during its first Update.
class Spawner : public Component {
public:
    Ref<GameObject> original;
    Ref<GameObject> spawned;
    void Update() override {
        // spawned doubles as the "done" mark, so later Updates add no second clone while the first
        // one lives. With no original set, Update does nothing.
        if (!spawned && original) spawned = Instantiate(original.Get());
    }
};
HT_COMPONENT(Spawner) {
    t.Field("original", &Spawner::original);
}

// The log is global and would carry lines from one test into the next, so SetUp clears it. Take
// returns the log and leaves it empty, so each expectation covers only the hooks run since the
// previous Take.
class LifecycleTest : public testing::Test {
protected:
    void SetUp() override { g_log.clear(); }
    static std::vector<std::string> Take() { return std::exchange(g_log, {}); }
};

using Log = std::vector<std::string>;

TEST_F(LifecycleTest, ActiveObjectAwakesAndEnablesAtOnceThenStartsBeforeFirstUpdate) {
    GameObject* go = GameObject::Create("a");
    go->AddComponent<Recorder>()->id = "a";
    EXPECT_EQ(Take(), (Log{"r.Awake", "r.OnEnable"}));  // id is set after AddComponent returns
    // A frame of 0.02 s completes one fixed step, which is why FixedUpdate shows up once in each
    // of these frames. Start comes before even that first FixedUpdate.
    Engine::Frame(0.02);
    EXPECT_EQ(Take(), (Log{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
    Engine::Frame(0.02);
    EXPECT_EQ(Take(), (Log{"a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, InactiveObjectWaitsForActivationAndParentsGateChildren) {
    GameObject* parent = GameObject::Create("p");
    parent->SetActive(false);
    GameObject* child = GameObject::Create("c");
    // The child's own flag stays active; only the inactive parent holds it back. Awake therefore
    // has not run when the id is set, and the later lines read "c." instead of "r.".
    child->transform()->SetParent(parent->transform());
    auto* r = child->AddComponent<Recorder>();
    r->id = "c";
    EXPECT_TRUE(Take().empty());
    Engine::Frame(0.01);
    EXPECT_TRUE(Take().empty());
    parent->SetActive(true);
    EXPECT_EQ(Take(), (Log{"c.Awake", "c.OnEnable"}));
    parent->SetActive(false);
    EXPECT_EQ(Take(), (Log{"c.OnDisable"}));
    // Now both flags are off, so turning on only one of them must not enable the component.
    child->SetActive(false);
    parent->SetActive(true);  // the child itself is still inactive
    EXPECT_TRUE(Take().empty());
    child->SetActive(true);
    EXPECT_EQ(Take(), (Log{"c.OnEnable"}));  // Awake runs only once
}

TEST_F(LifecycleTest, DisabledComponentAwakesButDoesNotEnableOrUpdate) {
    GameObject* go = GameObject::Create("a");
    go->SetActive(false);
    auto* r = go->AddComponent<Recorder>();
    r->id = "a";
    // Disabled before the first activation, so activating the object runs Awake alone. OnEnable
    // follows at once when the component is enabled, and Start waits for the next frame after
    // that.
    r->SetEnabled(false);
    go->SetActive(true);
    EXPECT_EQ(Take(), (Log{"a.Awake"}));
    Engine::Frame(0.01);
    EXPECT_TRUE(Take().empty());
    r->SetEnabled(true);
    EXPECT_EQ(Take(), (Log{"a.OnEnable"}));
    Engine::Frame(0.01);  // the second 0.01 s completes a fixed step
    EXPECT_EQ(Take(), (Log{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, ObjectInstantiatedInsideUpdateStartsNextFrame) {
    GameObject* tmpl = GameObject::Create("template");
    tmpl->SetActive(false);
    // Template and clone share the id "clone", so the counts below add up the lines of both.
    tmpl->AddComponent<Recorder>()->id = "clone";
    GameObject* host = GameObject::Create("host");
    host->AddComponent<Spawner>()->original = tmpl;
    Take();
    tmpl->SetActive(false);
    // The clone copies the inactive flag; activate the template first so the clone is live.
    tmpl->SetActive(true);
    // Drops the template's own Awake and OnEnable, so that a clone.Awake in the next log can only
    // come from the clone.
    Take();
    Engine::Frame(0.01);  // host spawns; the clone awakes and enables inside Update
    Log first = Take();
    // Gives the index of the first match, or the size of the log when there is none; the ASSERT
    // below rules out that case before positions are compared.
    auto pos = [&](const std::string& s) { return std::find(first.begin(), first.end(), s) - first.begin(); };
    ASSERT_NE(pos("clone.Awake"), static_cast<long>(first.size()));
    EXPECT_LT(pos("clone.Awake"), pos("clone.OnEnable"));
    // The clone's Start waits for the next frame; the template (live) updates as usual.
    EXPECT_EQ(std::count(first.begin(), first.end(), "clone.Start"), 1);  // the template's own Start
    Engine::Frame(0.01);
    Log second = Take();
    EXPECT_EQ(std::count(second.begin(), second.end(), "clone.Start"), 1);
    // One Update from the template and one from the clone. A third would mean that the host had
    // spawned again.
    EXPECT_EQ(std::count(second.begin(), second.end(), "clone.Update"), 2);
}

TEST_F(LifecycleTest, DestroyIsDeferredToFrameEndAndTakesChildren) {
    GameObject* parent = GameObject::Create("p");
    GameObject* child = GameObject::Create("c");
    child->transform()->SetParent(parent->transform());
    parent->AddComponent<Recorder>()->id = "p";
    child->AddComponent<Recorder>()->id = "c";
    Ref<GameObject> rp = parent, rc = child;
    Ref<Recorder> rr = child->GetComponent<Recorder>();
    // This frame gets Start out of the way, so a missing p.Update in the next one is due to the
    // pending destruction.
    Engine::Frame(0.01);
    Take();
    Destroy(parent);
    EXPECT_TRUE(rp);  // still there until the end of the frame
    EXPECT_TRUE(Take().empty());
    Engine::Frame(0.01);  // a pending object no longer updates
    Log l = Take();
    EXPECT_EQ(std::count(l.begin(), l.end(), "p.Update"), 0);
    EXPECT_NE(std::find(l.begin(), l.end(), "c.OnDestroy"), l.end());
    EXPECT_NE(std::find(l.begin(), l.end(), "p.OnDisable"), l.end());
    EXPECT_FALSE(rp);
    EXPECT_FALSE(rc);
    EXPECT_FALSE(rr);
    // Counts the whole World, so it also relies on no objects being left over from earlier tests.
    EXPECT_EQ(World::LiveObjectCount(), 0u);
}

TEST_F(LifecycleTest, DelayedDestroyRunsOnScaledTime) {
    GameObject* go = GameObject::Create("a");
    Ref<GameObject> r = go;
    Destroy(go, 0.5f);
    // 100 frames of 0.1 s are 10 s of real frame time but add nothing to scaled time, so the 0.5 s
    // delay does not advance.
    Time::timeScale = 0;
    Engine::RunFrames(100, 0.1);
    EXPECT_TRUE(r) << "time scale 0 holds a delayed destroy";
    // timeScale is static and outlives the test, so it has to return to 1 for later tests too.
    Time::timeScale = 1;
    // Four frames reach 0.4 s and two more reach 0.6 s. Checking on either side of 0.5 s keeps the
    // result independent of rounding in the summed steps.
    Engine::RunFrames(4, 0.1);
    EXPECT_TRUE(r);
    Engine::RunFrames(2, 0.1);
    EXPECT_FALSE(r);
}

TEST_F(LifecycleTest, DestroyImmediateRunsHooksAtOnce) {
    GameObject* go = GameObject::Create("a");
    go->AddComponent<Recorder>()->id = "a";
    Take();
    Ref<GameObject> r = go;
    DestroyImmediate(go);
    // No Start appears because no frame has run since the component was added.
    EXPECT_EQ(Take(), (Log{"a.OnDisable", "a.OnDestroy"}));
    EXPECT_FALSE(r);
    Engine::Frame(0.01);
    EXPECT_TRUE(Take().empty());
}

TEST_F(LifecycleTest, DestroyedOwnersTimersNeverRun) {
    GameObject* go = GameObject::Create("a");
    auto* rec = go->AddComponent<Recorder>();
    int fired = 0;
    Timers::After(rec, 0.1f, [&] { ++fired; });
    Timers::Every(go, 0.05f, [&] { ++fired; });
    Timers::NextFrame(rec, [&] { ++fired; });
    // The object is only pending when the first frame begins, so a callback due in that frame must
    // be held back as well. The component's timers go too, although only its object is destroyed.
    Destroy(go);
    Engine::RunFrames(20, 0.05);
    EXPECT_EQ(fired, 0);
    // Timers of dead owners are removed, not merely skipped each time they come due.
    EXPECT_EQ(Timers::PendingCount(), 0u);
}

TEST_F(LifecycleTest, RemovingOneComponentLeavesTheObject) {
    GameObject* go = GameObject::Create("a");
    auto* r = go->AddComponent<Recorder>();
    r->id = "a";
    Ref<Recorder> ref = r;
    Take();
    // Given a component, Destroy removes just that component at the end of the frame; given an
    // object, it takes the object and its children.
    Destroy(r);
    Engine::Frame(0.01);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(go->IsAlive());
    EXPECT_EQ(go->GetComponent<Recorder>(), nullptr);
}

TEST_F(LifecycleTest, InstantiateRemapsReferencesInsideTheClone) {
    GameObject* root = GameObject::Create("root");
    GameObject* child = GameObject::Create("child");
    child->transform()->SetParent(root->transform());
    GameObject* outside = GameObject::Create("outside");
    auto* sp = root->AddComponent<Spawner>();
    sp->original = child;  // inside the tree: points at the clone's child
    auto* sp2 = child->AddComponent<Spawner>();
    sp2->original = outside;  // outside the tree: kept as is
    GameObject* copy = Instantiate(root, Vector3{3, 4, 0}, Quaternion::identity());
    ASSERT_NE(copy, nullptr);
    auto* csp = copy->GetComponent<Spawner>();
    // Asserted, not just expected, because the next lines dereference child 0.
    ASSERT_EQ(copy->transform()->childCount(), 1);
    // Compares addresses: the reference must lead to the clone's own child, not to the child of
    // the original tree.
    EXPECT_EQ(csp->original.Get(), copy->transform()->GetChild(0)->gameObject());
    EXPECT_EQ(copy->transform()->GetChild(0)->gameObject()->GetComponent<Spawner>()->original.Get(), outside);
    EXPECT_EQ(copy->transform()->position(), (Vector3{3, 4, 0}));
}

}  // namespace
