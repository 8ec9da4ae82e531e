// Misuse and edge cases the engine core must survive: hooks that destroy or reparent while a
// tree is being torn down, scene changes started from hooks, templates handed to Destroy,
// very deep hierarchies, broken clocks, extreme random ranges, timers cleared from inside a
// callback, out-of-range numbers and malformed JSON in content files, and transform maths
// near its singular cases. Faults here tend to show as use after free: run it under ASan too.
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

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/content/Resources.h"
#include "engine/content/SceneManager.h"
#include "engine/platform/Storage.h"
#include "engine/core/Time.h"
#include "engine/core/Timers.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
// Shared record of hook calls as "id.Hook" strings, in the order they ran. It is global because
// the components that write to it are usually destroyed before the test reads it. The fixture's
// SetUp empties it, and some tests clear it again after a warm-up frame so that only later hooks
// are counted.
std::vector<std::string> g_log;

// Matches whole entries, so "c.OnDestroy" does not pick up an id that merely ends in c. Objects
// that share an id are added together, which the deep hierarchy test uses to count an original and
// its copy.
size_t Count(const std::string& entry) { return std::count(g_log.begin(), g_log.end(), entry); }

// Logs its hooks and runs whatever a test plugs into them.
class RbHooks : public Component {
public:
    // The one member registered as a field below; the plugged-in callbacks are not registered. An
    // instantiated copy logs under the same id as its source.
    std::string id = "h";
    std::function<void(RbHooks*)> onDisable, onDestroy, onUpdate;
    void OnDisable() override {
        // The entry is written before the callback runs, so a hook that re-enters destruction and
        // is called a second time shows up as a count of 2, even if the inner call comes from the
        // callback itself.
        g_log.push_back(id + ".OnDisable");
        if (onDisable) onDisable(this);
    }
    void OnDestroy() override {
        g_log.push_back(id + ".OnDestroy");
        if (onDestroy) onDestroy(this);
    }
    void Update() override {
        g_log.push_back(id + ".Update");
        if (onUpdate) onUpdate(this);
    }
};
HT_COMPONENT(RbHooks) { t.Field("id", &RbHooks::id); }

// Leaves debris behind when destroyed (an explosion, a dropped coin); `chain` more generations.
class RbDebris : public Component {
public:
    // With chain = 2 the destroyed object leaves debris with chain 1, which leaves debris with
    // chain 0, which leaves a bare object without this component. That makes three further
    // objects, one after another, and then it ends.
    int chain = 0;
    void OnDestroy() override {
        // Created in the middle of the owner's destruction, so whoever is tearing down the scene
        // gets a new object after it has started.
        GameObject* d = GameObject::Create("debris");
        if (chain > 0) d->AddComponent<RbDebris>()->chain = chain - 1;
    }
};
HT_COMPONENT(RbDebris) { t.Field("chain", &RbDebris::chain); }

// Asks for another scene while its own scene is being unloaded.
class RbReloader : public Component {
public:
    // Static because the component is gone by the time the test looks at the outcome. SetUp puts
    // both back to their starting values for the next test.
    static inline std::string loadNowError;
    // Starts as true so that finding false later proves two things: the hook ran, and the
    // immediate load was turned down.
    static inline bool loadNowResult = true;
    void OnDestroy() override {
        // Tries both ways in: the request that waits for a frame, and the load that happens at
        // once. The first has no return value used here, so the test looks for its warning
        // instead.
        SceneManager::LoadScene("three");
        loadNowResult = SceneManager::LoadSceneNow("three", loadNowError);
    }
};
HT_COMPONENT(RbReloader) {}

// The gap between 0 and 3 is deliberate test data: an integer such as 2 lies between the known
// values yet is not one of them, and the content reader has to tell the difference.
enum class RbMood { CALM = 0, ANGRY = 3 };
HT_ENUM(RbMood, {"CALM", RbMood::CALM}, {"ANGRY", RbMood::ANGRY});

// One member for each kind of value the content tests feed in: unsigned and signed 64-bit
// integers, a float, an enum, a list of numbers and a list of links to other objects.
class RbFields : public Component {
public:
    uint64_t big = 0;
    int64_t wide = 0;
    float speed = 0;
    RbMood mood = RbMood::CALM;
    std::vector<int> list;
    std::vector<Ref<Transform>> links;
};
HT_COMPONENT(RbFields) {
    t.Field("big", &RbFields::big)
        .Field("wide", &RbFields::wide)
        .Field("speed", &RbFields::speed).Field("mood", &RbFields::mood).Field("list", &RbFields::list)
        .Field("links", &RbFields::links);
}

// Captures errors and warnings; gives each test its own content folder.
class RobustTest : public testing::Test {
protected:
    // Filled by the sink installed in SetUp, so a test can check both that a misuse was reported
    // and that a legal action stayed quiet.
    std::vector<std::string> errors, warnings;
    fs::path dir;

    void SetUp() override {
        g_log.clear();
        RbReloader::loadNowError.clear();
        RbReloader::loadNowResult = true;
        // The sink captures this fixture, so it must not outlive it; TearDown replaces it with an
        // empty one for that reason. Messages of other levels are dropped.
        Debug::SetSink([this](LogLevel level, const std::string& m) {
            if (level == LogLevel::ERROR) errors.push_back(m);
            if (level == LogLevel::WARNING) warnings.push_back(m);
        });
        dir = fs::path(Storage::DataFolder()) / "content";
        fs::create_directories(dir);
        // Makes the folder the only search root, so "P/Crate" resolves to a file the test itself
        // wrote.
        Resources::SetSearchRoots({dir.string()});
    }
    void TearDown() override { Debug::SetSink({}); }

    void Write(const std::string& rel, const std::string& text) {
        fs::create_directories((dir / rel).parent_path());
        // The stream is a temporary and closes at the end of this statement, so the text is on
        // disk before the caller asks for it to be loaded.
        std::ofstream(dir / rel) << text;
    }
    // Looks for a fragment, not a whole line, so the tests do not depend on the full wording of a
    // message.
    static bool Has(const std::vector<std::string>& lines, const std::string& fragment) {
        for (auto& l : lines)
            if (l.find(fragment) != std::string::npos) return true;
        return false;
    }
    // Builds an object whose name and log id are the same string, so it can be looked up by name
    // and counted in the log. The parent is set before the component is added, so the component
    // starts its life already in its final place in the tree. With no parent the object stays at
    // the root.
    static RbHooks* Hooked(const std::string& id, Transform* parent = nullptr) {
        GameObject* go = GameObject::Create(id);
        if (parent) go->transform()->SetParent(parent, false);
        auto* h = go->AddComponent<RbHooks>();
        h->id = id;
        return h;
    }
};

// ---- hooks that destroy or reparent while their tree is being destroyed ---------------------

enum class Start { DEFERRED_ROOT, IMMEDIATE_ROOT, IMMEDIATE_CHILD };
// Picks which of the two callbacks on RbHooks carries the action. They are separate cases because
// the tree is in a different stage of teardown in each.
enum class Hook { ON_DISABLE, ON_DESTROY };
enum class Act { DESTROY_OWN_OBJECT, DESTROY_IMMEDIATE_OWN_OBJECT, DESTROY_IMMEDIATE_ROOT, DESTROY_ROOT,
                 DESTROY_IMMEDIATE_OWN_COMPONENT };

// One way of re-entering destruction: how the teardown starts, whose hook interferes, which hook
// it is, and what that hook does.
struct ReentryCase {
    const char* name;
    Start start;
    bool childActs;  // the child's hook acts, else the root's
    Hook hook;
    Act act;
};

class ReentrantDestroyTest : public RobustTest, public testing::WithParamInterface<ReentryCase> {};

// Builds p with child c, plus an unrelated b, and plugs one destructive action into one hook.
// Whatever the action, p and c must each see OnDisable and OnDestroy exactly once, and b must not
// be disturbed.
TEST_P(ReentrantDestroyTest, EveryHookRunsOnceAndTheTreeIsGone) {
    const ReentryCase& c = GetParam();
    RbHooks* root = Hooked("p");
    RbHooks* child = Hooked("c", root->transform());
    RbHooks* bystander = Hooked("b");
    // These handles test as false once their object is gone, which a raw pointer could not show.
    Ref<GameObject> rRoot = root->gameObject(), rChild = child->gameObject();
    RbHooks* actor = c.childActs ? child : root;
    // Taken up front so the action can name the root while it is dying, without going through the
    // root's component.
    GameObject* rootGo = root->gameObject();
    auto act = [&c, rootGo](RbHooks* self) {
        switch (c.act) {
            case Act::DESTROY_OWN_OBJECT: Destroy(self->gameObject()); break;
            case Act::DESTROY_IMMEDIATE_OWN_OBJECT: DestroyImmediate(self->gameObject()); break;
            case Act::DESTROY_IMMEDIATE_ROOT: DestroyImmediate(rootGo); break;
            case Act::DESTROY_ROOT: Destroy(rootGo); break;
            case Act::DESTROY_IMMEDIATE_OWN_COMPONENT: DestroyImmediate(self); break;
        }
    };
    (c.hook == Hook::ON_DISABLE ? actor->onDisable : actor->onDestroy) = act;
    // A first ordinary frame lets the objects run before anything is destroyed. The log is then
    // cleared, so the counts below cover the teardown alone.
    Engine::Frame(0.02);
    g_log.clear();

    // Destroy only queues the root and the work happens in the next frame, while DestroyImmediate
    // runs the hooks inside this call. In the third form only the child is destroyed here, and the
    // root goes because the child's hook asks for it.
    switch (c.start) {
        case Start::DEFERRED_ROOT: Destroy(rootGo); break;
        case Start::IMMEDIATE_ROOT: DestroyImmediate(rootGo); break;
        case Start::IMMEDIATE_CHILD: DestroyImmediate(child->gameObject()); break;
    }
    Engine::Frame(0.02);
    Engine::Frame(0.02);  // anything left pointing at freed memory trips here

    // The root is expected to be gone in the child-first cases too, since their actions all target
    // the root.
    for (const char* id : {"p", "c"}) {
        EXPECT_EQ(Count(std::string(id) + ".OnDisable"), 1u) << id;
        EXPECT_EQ(Count(std::string(id) + ".OnDestroy"), 1u) << id;
    }
    EXPECT_FALSE(rRoot);
    EXPECT_FALSE(rChild);
    // One update for each of the two frames after the log was cleared. The live count of 1 below
    // is this same object.
    EXPECT_EQ(Count("b.Update"), 2u) << "the bystander keeps running";
    EXPECT_EQ(World::LiveObjectCount(), 1u);
    EXPECT_EQ(bystander->transform()->childCount(), 0);
}

// A chosen set, not every combination. A new case with IMMEDIATE_CHILD has to use an action that
// destroys the root, because the test body expects p to die in each case. The name becomes part of
// the test's name, so it must be unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReentrantDestroyTest,
    testing::Values(
        ReentryCase{"RootOnDisableDestroysItself", Start::IMMEDIATE_ROOT, false, Hook::ON_DISABLE,
                    Act::DESTROY_IMMEDIATE_OWN_OBJECT},
        ReentryCase{"RootOnDestroyDestroysItself", Start::IMMEDIATE_ROOT, false, Hook::ON_DESTROY,
                    Act::DESTROY_IMMEDIATE_OWN_OBJECT},
        ReentryCase{"DeferredRootOnDestroyDestroysItself", Start::DEFERRED_ROOT, false, Hook::ON_DESTROY,
                    Act::DESTROY_IMMEDIATE_OWN_OBJECT},
        ReentryCase{"DeferredRootOnDisableQueuesItselfAgain", Start::DEFERRED_ROOT, false, Hook::ON_DISABLE,
                    Act::DESTROY_OWN_OBJECT},
        ReentryCase{"ChildOnDisableDestroysItself", Start::IMMEDIATE_ROOT, true, Hook::ON_DISABLE,
                    Act::DESTROY_IMMEDIATE_OWN_OBJECT},
        ReentryCase{"ChildOnDestroyDestroysTheRoot", Start::IMMEDIATE_ROOT, true, Hook::ON_DESTROY,
                    Act::DESTROY_IMMEDIATE_ROOT},
        ReentryCase{"DyingChildDestroysItsParentAtOnce", Start::IMMEDIATE_CHILD, true, Hook::ON_DESTROY,
                    Act::DESTROY_IMMEDIATE_ROOT},
        ReentryCase{"DyingChildOnDisableDestroysItsParentAtOnce", Start::IMMEDIATE_CHILD, true, Hook::ON_DISABLE,
                    Act::DESTROY_IMMEDIATE_ROOT},
        ReentryCase{"DyingChildQueuesItsParent", Start::IMMEDIATE_CHILD, true, Hook::ON_DESTROY, Act::DESTROY_ROOT},
        ReentryCase{"OnDestroyDestroysItsOwnComponent", Start::IMMEDIATE_ROOT, false, Hook::ON_DESTROY,
                    Act::DESTROY_IMMEDIATE_OWN_COMPONENT},
        ReentryCase{"OnDisableDestroysItsOwnComponent", Start::DEFERRED_ROOT, true, Hook::ON_DISABLE,
                    Act::DESTROY_IMMEDIATE_OWN_COMPONENT}),
    [](const testing::TestParamInfo<ReentryCase>& i) { return std::string(i.param.name); });

// Says which root hook edits the tree and whether destruction is immediate or waits for the frame,
// giving the four combinations listed further down.
struct TreeEditCase {
    const char* name;
    Hook hook;
    bool immediate;
};

// Shared steps for tests where the root's hook changes the tree's shape while the tree is dying.
// HookOf plugs in the edit, then Run destroys the root and plays two frames.
class DyingTreeEditTest : public RobustTest, public testing::WithParamInterface<TreeEditCase> {
protected:
    void Run(RbHooks* root) {
        if (GetParam().immediate) {
            DestroyImmediate(root->gameObject());
        } else {
            Destroy(root->gameObject());
        }
        // The first frame carries out a deferred destroy and frees what is dead; the second would
        // touch any pointer that was left behind.
        Engine::Frame(0.02);
        Engine::Frame(0.02);
    }
    // Returns a reference so that a test can assign its action directly to whichever hook the case
    // selects.
    std::function<void(RbHooks*)>& HookOf(RbHooks* h) {
        return GetParam().hook == Hook::ON_DISABLE ? h->onDisable : h->onDestroy;
    }
};

TEST_P(DyingTreeEditTest, ObjectParentedIntoTheDyingTreeGoesWithIt) {
    RbHooks* root = Hooked("p");
    RbHooks* child = Hooked("c", root->transform());
    Ref<GameObject> late;
    // The capture by reference is fine because the hook fires inside Run, while the test's locals
    // still exist.
    HookOf(root) = [&](RbHooks*) {
        RbHooks* n = Hooked("n");
        // Hangs the newcomer under the child, not under the root whose hook is running, so the
        // teardown has to notice an addition deeper in the tree than the point it has reached.
        n->transform()->SetParent(child->transform());
        late = n->gameObject();
    };
    Run(root);
    // The first check stops the test if the newcomer never took part, since the remaining checks
    // would then say little. OnDisable can only be logged for an object that had been enabled.
    ASSERT_EQ(Count("n.OnDisable"), 1u) << "the newcomer woke and was taken along";
    EXPECT_EQ(Count("n.OnDestroy"), 1u);
    EXPECT_FALSE(late);
    EXPECT_EQ(World::LiveObjectCount(), 0u);
    EXPECT_EQ(Count("n.Update"), 0u);
}

TEST_P(DyingTreeEditTest, ChildMovedOutOfTheDyingTreeStillDiesAndLeavesItsNewParent) {
    RbHooks* root = Hooked("p");
    RbHooks* child = Hooked("c", root->transform());
    RbHooks* keeper = Hooked("k");
    Ref<GameObject> rChild = child->gameObject();
    // Moves the child out from under the root in the middle of the root's teardown. Membership is
    // settled when destruction begins, so the move does not save the child, but the new parent
    // must then drop it from its list.
    HookOf(root) = [&](RbHooks*) { child->transform()->SetParent(keeper->transform()); };
    Run(root);
    EXPECT_EQ(Count("c.OnDestroy"), 1u);
    EXPECT_FALSE(rChild) << "it belonged to the tree when its destruction began";
    EXPECT_EQ(keeper->transform()->childCount(), 0) << "no pointer to the freed child is left behind";
    EXPECT_EQ(keeper->transform()->Find("c"), nullptr);
    // Run plays two frames and the log was not cleared, so the keeper is updated once in each. It
    // is also the one live object left.
    EXPECT_EQ(Count("k.Update"), 2u);
    EXPECT_EQ(World::LiveObjectCount(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Cases, DyingTreeEditTest,
                         testing::Values(TreeEditCase{"OnDisableImmediate", Hook::ON_DISABLE, true},
                                         TreeEditCase{"OnDestroyImmediate", Hook::ON_DESTROY, true},
                                         TreeEditCase{"OnDisableDeferred", Hook::ON_DISABLE, false},
                                         TreeEditCase{"OnDestroyDeferred", Hook::ON_DESTROY, false}),
                         [](const testing::TestParamInfo<TreeEditCase>& i) { return std::string(i.param.name); });

TEST_F(RobustTest, ChildrenOfAnObjectPendingDestructionAreDestroyingAndGetNoUpdate) {
    RbHooks* root = Hooked("p");
    RbHooks* child = Hooked("c", root->transform());
    RbHooks* grandchild = Hooked("g", child->transform());
    Engine::Frame(0.02);
    g_log.clear();
    int timerRuns = 0;
    // A delay of 0 would be due in the very next frame, so a count of 0 afterwards comes from the
    // owner being doomed and not from the timer being early. It is set before the Destroy call,
    // when the owner is still healthy.
    Timers::After(grandchild, 0, [&] { ++timerRuns; });
    Destroy(root->gameObject());
    // Checked before any frame runs: the state reaches the descendants as soon as Destroy is
    // called on the root, although their hooks come later.
    EXPECT_TRUE(child->gameObject()->IsDestroying());
    EXPECT_TRUE(grandchild->gameObject()->IsDestroying());
    // Parented in after the Destroy call: it goes too.
    RbHooks* late = Hooked("l");
    late->transform()->SetParent(grandchild->transform());
    // Joining a doomed tree marks the newcomer at once as well, so it gets neither an Update nor a
    // reprieve.
    EXPECT_TRUE(late->gameObject()->IsDestroying());
    Engine::Frame(0.02);
    for (const char* id : {"p", "c", "g", "l"}) {
        EXPECT_EQ(Count(std::string(id) + ".Update"), 0u) << id;
        EXPECT_EQ(Count(std::string(id) + ".OnDestroy"), 1u) << id;
    }
    EXPECT_EQ(timerRuns, 0) << "a timer owned by a doomed child does not run";
    EXPECT_EQ(World::LiveObjectCount(), 0u);
}

// Walks the chain a, b, c through changes that each affect whether a descendant counts as active.
// The value is stored, not worked out on demand, so each operation has to refresh the whole
// subtree below the object it touches.
TEST_F(RobustTest, CachedActiveInHierarchyFollowsSetActiveSetParentAndInstantiate) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    GameObject* c = GameObject::Create("c");
    // Joined from the bottom up, so the second call moves a b that already has c below it.
    c->transform()->SetParent(b->transform());
    b->transform()->SetParent(a->transform());
    a->SetActive(false);
    EXPECT_FALSE(b->activeInHierarchy());
    EXPECT_FALSE(c->activeInHierarchy());
    // An object's own switch is untouched by an ancestor being off; only the value for the
    // hierarchy changes. That is why c comes back by itself when b leaves a.
    EXPECT_TRUE(c->activeSelf());

    b->transform()->SetParent(nullptr);  // leaves the inactive parent, takes c along
    EXPECT_TRUE(b->activeInHierarchy());
    EXPECT_TRUE(c->activeInHierarchy());
    b->transform()->SetParent(a->transform());
    EXPECT_FALSE(c->activeInHierarchy());
    a->SetActive(true);
    EXPECT_TRUE(c->activeInHierarchy());
    b->SetActive(false);
    // Switching b off affects what is below it and must not leak upwards to a.
    EXPECT_TRUE(a->activeInHierarchy());
    EXPECT_FALSE(c->activeInHierarchy());

    // A clone of c at the root is active (c itself is); one made under an inactive parent is not.
    GameObject* free = Instantiate(c);
    EXPECT_TRUE(free->activeInHierarchy());
    // This adds a second child to b, after c. Index 0 of b, and of a copy of b, is therefore still
    // c.
    GameObject* under = Instantiate(c, b->transform());
    EXPECT_FALSE(under->activeInHierarchy());
    // A clone of a tree copies the inactive member and what hangs below it.
    GameObject* tree = Instantiate(a);
    // Follows a's copy down to the copies of b and c by position. At this point b is switched off
    // and a is on, and the copy must show the same mix.
    GameObject* innerB = tree->transform()->GetChild(0)->gameObject();
    GameObject* innerC = innerB->transform()->GetChild(0)->gameObject();
    EXPECT_TRUE(tree->activeInHierarchy());
    EXPECT_FALSE(innerB->activeInHierarchy());
    EXPECT_FALSE(innerC->activeInHierarchy());
    innerB->SetActive(true);
    EXPECT_TRUE(innerC->activeInHierarchy());
    b->SetActive(true);
    // This clone was made while b was off, so it has to pick up the change when b is switched on
    // later.
    EXPECT_TRUE(under->activeInHierarchy());
    EXPECT_EQ(GameObject::Find("c"), c) << "Find sees the cached state";
}

// ---- scene changes started or extended from hooks --------------------------------------------

TEST_F(RobustTest, ObjectsCreatedInOnDestroyDuringASceneChangeGoWithTheOldScene) {
    // Crate leaves three generations of debris and Barrel leaves one object, the latter from a
    // nested child. Each new piece appears only when the previous one is destroyed, so a single
    // pass over the objects that existed at the start would miss some.
    Write("Scenes/one.scene.json", R"({"objects": [
      {"name": "Crate", "components": [{"type": "RbDebris", "chain": 2}]},
      {"name": "Nested", "children": [{"name": "Barrel", "components": [{"type": "RbDebris"}]}]}]})");
    Write("Scenes/two.scene.json", R"({"objects": [{"name": "Fresh"}]})");
    std::string error;
    ASSERT_TRUE(SceneManager::LoadSceneNow("one", error)) << error;
    // Only requests the change; the old scene is unloaded and the new one loaded during the frame
    // that follows.
    SceneManager::LoadScene("two");
    Engine::Frame(0.02);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "two");
    EXPECT_EQ(GameObject::Find("debris"), nullptr);
    EXPECT_EQ(World::LiveObjectCount(), 1u) << "only the new scene's object";
    EXPECT_TRUE(warnings.empty());
}

TEST_F(RobustTest, SceneLoadRequestedWhileTheOldSceneUnloadsIsIgnored) {
    Write("Scenes/one.scene.json", R"({"objects": [{"name": "Stubborn", "components": [{"type": "RbReloader"}]}]})");
    Write("Scenes/two.scene.json", R"({"objects": [{"name": "Two"}]})");
    Write("Scenes/three.scene.json", R"({"objects": [{"name": "Three"}]})");
    std::string error;
    ASSERT_TRUE(SceneManager::LoadSceneNow("one", error)) << error;
    // RbReloader's OnDestroy fires while this change is being carried out, and asks for "three"
    // twice in different ways.
    SceneManager::LoadScene("two");
    Engine::Frame(0.02);
    // A second frame gives a wrongly queued request for "three" the chance to be carried out,
    // which would change the active scene checked next.
    Engine::Frame(0.02);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "two");
    EXPECT_NE(GameObject::Find("Two"), nullptr);
    EXPECT_EQ(GameObject::Find("Three"), nullptr);
    EXPECT_FALSE(SceneManager::HasPendingLoad());
    EXPECT_TRUE(Has(warnings, "\"three\"")) << "the ignored request is reported";
    EXPECT_FALSE(RbReloader::loadNowResult);
    EXPECT_NE(RbReloader::loadNowError.find("being unloaded"), std::string::npos) << RbReloader::loadNowError;
}

// ---- templates are not scene objects ------------------------------------------------------

enum class TemplateHit { DESTROY_ROOT, DESTROY_IMMEDIATE_ROOT, DESTROY_CHILD, DESTROY_COMPONENT,
                         DESTROY_IMMEDIATE_COMPONENT };

// The parameter picks the object or component of a loaded prefab that is handed to Destroy or
// DestroyImmediate. A prefab's root is shared by later instantiations, so losing any part of it
// would spoil the resource for everyone.
class TemplateDestroyTest : public RobustTest, public testing::WithParamInterface<TemplateHit> {};

TEST_P(TemplateDestroyTest, IsRefusedAndTheResourceStillInstantiates) {
    Write("P/Crate.prefab.json", R"({"name": "Crate", "components": [{"type": "RbFields", "speed": 2}],
      "children": [{"name": "Lid", "components": [{"type": "RbFields"}]}]})");
    auto prefab = Resources::Load<Prefab>("P/Crate");
    ASSERT_NE(prefab, nullptr);
    GameObject* root = prefab->root();
    switch (GetParam()) {
        case TemplateHit::DESTROY_ROOT: Destroy(root); break;
        case TemplateHit::DESTROY_IMMEDIATE_ROOT: DestroyImmediate(root); break;
        case TemplateHit::DESTROY_CHILD: Destroy(root->transform()->GetChild(0)->gameObject()); break;
        case TemplateHit::DESTROY_COMPONENT: Destroy(root->GetComponent<RbFields>()); break;
        case TemplateHit::DESTROY_IMMEDIATE_COMPONENT: DestroyImmediate(root->GetComponent<RbFields>()); break;
    }
    EXPECT_TRUE(Has(errors, "template")) << "refused with an error";
    // A deferred Destroy that was reported but still queued would take effect in this frame, so
    // the template is examined only afterwards.
    Engine::Frame(0.02);
    ASSERT_TRUE(root->IsAlive());
    ASSERT_NE(root->GetComponent<RbFields>(), nullptr);
    EXPECT_EQ(root->transform()->childCount(), 1);
    // Asks for the same path again and makes a copy, which checks the resource as other code would
    // see it. The speed of 2 from the file shows that the component's data survived, not just the
    // component.
    GameObject* copy = Instantiate(*Resources::Load<Prefab>("P/Crate"));
    ASSERT_NE(copy, nullptr);
    ASSERT_NE(copy->GetComponent<RbFields>(), nullptr);
    EXPECT_FLOAT_EQ(copy->GetComponent<RbFields>()->speed, 2);
    EXPECT_NE(copy->transform()->Find("Lid"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Ways, TemplateDestroyTest,
                         testing::Values(TemplateHit::DESTROY_ROOT, TemplateHit::DESTROY_IMMEDIATE_ROOT,
                                         TemplateHit::DESTROY_CHILD, TemplateHit::DESTROY_COMPONENT,
                                         TemplateHit::DESTROY_IMMEDIATE_COMPONENT));

// Tries four forbidden pairings of parent and child. Each must leave the child where it was and
// report an error.
TEST_F(RobustTest, SetParentRefusesDestroyedObjectsAndMixingTemplatesWithSceneObjects) {
    Write("P/Plank.prefab.json", R"({"name": "Plank"})");
    auto prefab = Resources::Load<Prefab>("P/Plank");
    ASSERT_NE(prefab, nullptr);
    Transform* tmpl = prefab->root()->transform();
    GameObject* live = GameObject::Create("live");
    GameObject* gone = GameObject::Create("gone");
    GameObject* other = GameObject::Create("other");
    // Puts a child under the object about to be destroyed, so the refusals are tested while a
    // dying tree, not just a lone object, is waiting to be freed.
    other->transform()->SetParent(gone->transform());
    DestroyImmediate(gone);  // freed at the end of the frame

    struct Attempt {
        const char* what;
        Transform* child;
        Transform* parent;
    } attempts[] = {
        {"live under destroyed", live->transform(), gone->transform()},
        {"destroyed under live", gone->transform(), live->transform()},
        {"scene object under template", live->transform(), tmpl},
        {"template under scene object", tmpl, live->transform()},
    };
    for (const Attempt& a : attempts) {
        // Emptied for each attempt, otherwise the error from the first would satisfy the check for
        // the rest.
        errors.clear();
        // Compared with the parent after the call, so the check also holds for a child that
        // already had a parent. No frame may run inside this loop, as the destroyed object's
        // transform is still being read.
        Transform* before = a.child->parent();
        a.child->SetParent(a.parent);
        EXPECT_EQ(a.child->parent(), before) << a.what;
        EXPECT_FALSE(errors.empty()) << a.what;
    }
    Engine::Frame(0.02);
    EXPECT_EQ(live->transform()->parent(), nullptr);
    // After the frame has freed the destroyed objects, the survivor and the template must hold no
    // trace of the attempts, neither as child nor as parent.
    EXPECT_EQ(live->transform()->childCount(), 0);
    EXPECT_EQ(tmpl->childCount(), 0);
    EXPECT_EQ(live->transform()->position(), Vector3{});
    ASSERT_NE(Instantiate(*prefab), nullptr);
}

// ---- a very deep hierarchy ---------------------------------------------------------------

TEST_F(RobustTest, VeryDeepHierarchyIsBuiltMovedCopiedAndDestroyedWithoutRecursion) {
    // 100 chains of 1000 objects. At this depth, code that calls itself once per level risks
    // exhausting the stack.
    constexpr int DEPTH = 100000, CHUNK = 1000;
    // Built in chains of CHUNK hung end to end: linking one object at a time under the deepest
    // would make each cycle check walk the whole chain.
    GameObject* top = nullptr;
    Transform* bottom = nullptr;
    // With a cycle check that walks up to the root, links inside the chains cost about 50 million
    // steps in total (about 500 on average, 100000 times) and hanging the chains on each other
    // about 5 million. Linking one at a time at the bottom would take about 5 billion.
    for (int made = 0; made < DEPTH; made += CHUNK) {
        GameObject* chainTop = GameObject::Create("n");
        Transform* chainBottom = chainTop->transform();
        for (int i = 1; i < CHUNK; ++i) {
            GameObject* g = GameObject::Create("n");
            g->transform()->SetParent(chainBottom, false);
            chainBottom = g->transform();
        }
        if (bottom) chainTop->transform()->SetParent(bottom, false);
        else top = chainTop;
        bottom = chainBottom;
    }
    // Adds one object below the chain, so the hierarchy is DEPTH + 1 = 100001 objects deep. It is
    // the only one with hooks, so its log shows whether an operation on the top reached the very
    // bottom.
    RbHooks* leaf = Hooked("leaf", bottom);
    Ref<GameObject> rTop = top, rLeaf = leaf->gameObject();
    EXPECT_EQ(leaf->transform()->root(), top->transform());
    Engine::Frame(0.02);
    EXPECT_EQ(Count("leaf.Update"), 1u);

    top->SetActive(false);
    // Read straight after the call, with no frame in between: both the stored state and OnDisable
    // must have reached the leaf by then.
    EXPECT_FALSE(leaf->gameObject()->activeInHierarchy());
    EXPECT_EQ(Count("leaf.OnDisable"), 1u);
    top->SetActive(true);
    EXPECT_TRUE(leaf->gameObject()->activeInHierarchy());
    Engine::Frame(0.02);
    EXPECT_EQ(Count("leaf.Update"), 2u);

    // World values fold the whole chain; a copy clones it.
    top->transform()->SetPosition({0, 3, 0});
    // The objects below the top have no offset or turn of their own, so the leaf's world position
    // and rotation must equal those set on the top. Errors that pile up over 100000
    // multiplications would show here.
    top->transform()->SetEulerAngles({0, 0, 90});
    EXPECT_NEAR(leaf->transform()->position().y, 3.0f, 1e-4f);
    EXPECT_NEAR(leaf->transform()->eulerAngles().z, 90.0f, 1e-3f);
    GameObject* copy = Instantiate(top);
    int depth = 1;
    // Follows the first child down in a loop, which is enough because no object here has more than
    // one child.
    for (Transform* t = copy->transform(); t->childCount() > 0; t = t->GetChild(0)) ++depth;
    EXPECT_EQ(depth, DEPTH + 1);
    // Original and copy together: 2 x 100001 = 200002 objects.
    EXPECT_EQ(World::LiveObjectCount(), 2u * (DEPTH + 1));
    // Both trees are only queued here and by the next Destroy, so the one frame below has to take
    // down all 200002 objects.
    Destroy(copy);

    Destroy(top);
    EXPECT_TRUE(leaf->gameObject()->IsDestroying());
    Engine::Frame(0.02);
    EXPECT_EQ(Count("leaf.OnDestroy"), 2u) << "the copy's leaf went too";
    EXPECT_FALSE(rTop);
    EXPECT_FALSE(rLeaf);
    EXPECT_EQ(World::LiveObjectCount(), 0u);
}

// ---- the frame clock -----------------------------------------------------------------------

class BrokenDeltaTest : public testing::TestWithParam<double> {};

// Plays a good frame, a broken one and another good one. The broken one must add nothing to either
// clock, and the one after must count in full. The absolute values expected here assume that the
// clock starts from zero.
TEST_P(BrokenDeltaTest, CountsAsAnEmptyFrameAndTimeGoesOn) {
    int unscaledFired = 0;
    // On unscaled time the good frames add up to only 0.2 seconds, so this timer is never rightly
    // due. An infinite delta let through would fire it.
    Timers::After(nullptr, 0.5f, [&] { ++unscaledFired; }, TimeKind::UNSCALED);
    Engine::Frame(0.1);
    Engine::Frame(GetParam());
    for (float v : {Time::time, Time::unscaledTime, Time::deltaTime, Time::unscaledDeltaTime, Time::fixedTime})
        EXPECT_TRUE(std::isfinite(v)) << v;
    EXPECT_NEAR(Time::time, 0.1f, 1e-6);
    EXPECT_NEAR(Time::unscaledTime, 0.1f, 1e-6);
    EXPECT_EQ(Time::deltaTime, 0.0f);
    EXPECT_EQ(Time::unscaledDeltaTime, 0.0f);
    EXPECT_EQ(unscaledFired, 0) << "a broken clock reading does not jump the timers ahead";
    Engine::Frame(0.1);
    EXPECT_NEAR(Time::time, 0.2f, 1e-6);
    EXPECT_NEAR(Time::unscaledTime, 0.2f, 1e-6);
    EXPECT_NEAR(Time::deltaTime, 0.1f, 1e-6);
}

// NaN needs its own case because any ordering comparison with it is false, so a test such as "less
// than zero" lets it pass. The last value is a tiny step backwards, which must be treated like the
// large one.
INSTANTIATE_TEST_SUITE_P(Deltas, BrokenDeltaTest,
                         testing::Values(std::numeric_limits<double>::quiet_NaN(),
                                         std::numeric_limits<double>::infinity(),
                                         -std::numeric_limits<double>::infinity(), -1.0, -1e-9));

// The frame is the real time passed in, and the expected delta is what remains after capping and
// scaling.
struct ScaleCase {
    float timeScale;
    double frame;
    double expectedDelta;
};

class ScaledDeltaTest : public testing::TestWithParam<ScaleCase> {};

// The real delta is capped first, then multiplied by the scale, then capped again. For scale 4 and
// a frame of 1 second: 1 becomes 1/3, times 4 is 4/3, and the second cap brings it back to 1/3.
// For scale 0.5 it is 1/3 x 0.5 = 1/6, where scaling before capping would have given 1/3.
TEST_P(ScaledDeltaTest, ScaledDeltaNeverExceedsMaximumDeltaTime) {
    const ScaleCase& c = GetParam();
    Time::timeScale = c.timeScale;
    Engine::Frame(c.frame);
    // Recovers the number of fixed steps from the fixed clock. Rounding is needed because the
    // quotient of two floats may fall just beside the whole number.
    int fixed = static_cast<int>(std::lround(Time::fixedTime / Time::fixedDeltaTime));
    EXPECT_NEAR(Time::deltaTime, c.expectedDelta, 1e-6);
    EXPECT_NEAR(Time::time, c.expectedDelta, 1e-6);
    EXPECT_NEAR(Time::unscaledDeltaTime, c.frame, 1e-6) << "the unscaled delta is the real one";
    // Only whole steps that fit in the scaled delta may run. The small addition keeps a quotient
    // such as 9.9999999 from being cut down to 9.
    EXPECT_EQ(fixed, static_cast<int>(c.expectedDelta / Time::fixedDeltaTime + 1e-6));
}

INSTANTIATE_TEST_SUITE_P(Scales, ScaledDeltaTest,
                         testing::Values(ScaleCase{4.0f, 1.0, 1.0 / 3},   // capped twice over
                                         ScaleCase{2.0f, 0.25, 1.0 / 3},  // 0.5 scaled, capped
                                         ScaleCase{4.0f, 0.05, 0.2},      // under the cap
                                         ScaleCase{0.5f, 1.0, 1.0 / 6},   // real delta capped first
                                         ScaleCase{1.0f, 0.1, 0.1}));

// Compares the fixed clock with the main clock after many frames of the largest allowed length.
// With the cap of a third of a second, 3750 frames come to 1250 seconds, just above the 1200
// required below.
TEST(LongRunTest, FixedTimeKeepsStepWithTimeOverHours) {
    // Enough fixed steps that a float running sum drifts by far more than one step.
    for (int i = 0; i < 3750; ++i) Engine::Frame(Time::maximumDeltaTime);
    double expected = Time::timeAsDouble;
    EXPECT_GT(expected, 1200.0);
    // The fixed clock moves in whole steps, so it may trail by up to one step. The extra 1e-3
    // covers float rounding, as neighbouring floats near 1250 are about 0.00012 apart.
    EXPECT_LE(std::fabs(Time::fixedTime - expected), Time::fixedDeltaTime + 1e-3);
    EXPECT_LE(Time::fixedTime, Time::time + 1e-3f) << "fixed time never runs ahead of time";
}

// ---- Random -------------------------------------------------------------------------------

struct IntSpan {
    int lo, hi;
};

class RandomExtremeTest : public testing::TestWithParam<IntSpan> {};

TEST_P(RandomExtremeTest, IntRangeStaysInsideAndIsNotBiasedTowardOneEnd) {
    const auto [lo, hi] = GetParam();
    Random::InitState(7);
    // Needs 64 bits: INT_MAX - INT_MIN is 4294967295, which does not fit in an int.
    const int64_t span = static_cast<int64_t>(hi) - lo;  // negative when reversed
    // The third of the range next to lo: uniform draws land there a third of the time; a plain
    // modulo of a 32-bit draw lands there half the time for spans of 3 * 2^30.
    constexpr int N = 30000;
    int nearLo = 0;
    for (int i = 0; i < N; ++i) {
        int v = Random::Range(lo, hi);
        // For {0, 3} the results are 0, 1 and 2; for {3, 0} they are 3, 2 and 1. The start is
        // included and the end left out in both directions, so the comparisons swap.
        if (span > 0) {
            ASSERT_GE(v, lo);
            ASSERT_LT(v, hi);
        } else {
            ASSERT_LE(v, lo);
            ASSERT_GT(v, hi);
        }
        // Distance from lo in either direction. With {3, 0} the three results have distances 0, 1
        // and 2, and a third of the span is 1, so only the result 3 counts as near.
        int64_t offset = std::llabs(static_cast<int64_t>(v) - lo);
        nearLo += offset < std::llabs(span) / 3;
    }
    // With 30000 draws the share of a fair generator has a standard deviation of about 0.003, so
    // 0.02 leaves ample room, yet stays far from the 0.5 a plain modulo would give.
    EXPECT_NEAR(nearLo / double(N), 1.0 / 3, 0.02);
}

// The spans around 3 * 2^30 show modulo bias most clearly. 2^32 is four blocks of 2^30, so the
// fourth block wraps onto the first, and that third of the range gets two of the four. The tiny
// spans check the bounds where one step off is a large error.
INSTANTIATE_TEST_SUITE_P(Spans, RandomExtremeTest,
                         testing::Values(IntSpan{INT_MIN, INT_MAX}, IntSpan{INT_MAX, INT_MIN},
                                         IntSpan{INT_MIN, 1 << 30},      // span 3 * 2^30
                                         IntSpan{1 << 30, INT_MIN},      // the same, reversed
                                         IntSpan{-(1 << 30), INT_MAX},   // span 3 * 2^30 - 1
                                         IntSpan{0, 3}, IntSpan{3, 0}));

// The distance between the ends is twice FLT_MAX, which overflows a float to infinity. The usual
// lo + (hi - lo) * t would then give infinity, or NaN at t = 0, so the range has to be computed
// another way.
TEST(RandomFloatTest, RangeIsFiniteAcrossTheWholeFloatLine) {
    Random::InitState(3);
    bool sawNegative = false, sawPositive = false;
    for (int i = 0; i < 10000; ++i) {
        float v = Random::Range(-FLT_MAX, FLT_MAX);
        ASSERT_TRUE(std::isfinite(v)) << v;
        sawNegative |= v < 0;
        sawPositive |= v > 0;
        float w = Random::Range(FLT_MAX, -FLT_MAX);
        ASSERT_TRUE(std::isfinite(w)) << w;
    }
    // Guards against a result that is finite but stuck on one side, for example from clamping an
    // overflow.
    EXPECT_TRUE(sawNegative && sawPositive);
}

TEST(RandomFloatTest, BothEndsAreReachedExactlyAndNeverPassed) {
    // States whose next draw is the largest and the smallest value() can return.
    const Random::State top{0, 1, 2, 0x7FFFF0u}, bottom{0, 1, 2, 0};
    // Confirms first that the prepared states really give 1 and 0. If the generator's mapping ever
    // changes, the test stops here and not in the confusing range checks below.
    Random::SetState(top);
    ASSERT_EQ(Random::value(), 1.0f);
    Random::SetState(bottom);
    ASSERT_EQ(Random::value(), 0.0f);
    // lo + (hi - lo) * 1 rounds past hi for these.
    struct Ends {
        float lo, hi;
    } cases[] = {{-165.955994f, 994.369629f}, {915.779053f, -176.424255f}, {-FLT_MAX, FLT_MAX}, {1, 1}};
    // The pairs cover a rising range, a reversed one, the widest possible one and one whose ends
    // are equal. Unlike the integer version, a float range can return hi itself.
    for (const Ends& e : cases) {
        // Set again before each draw, because drawing a number moves the state on.
        Random::SetState(top);
        EXPECT_EQ(Random::Range(e.lo, e.hi), e.hi) << e.lo << ".." << e.hi;
        Random::SetState(bottom);
        EXPECT_EQ(Random::Range(e.lo, e.hi), e.lo) << e.lo << ".." << e.hi;
    }
}

// ---- timers --------------------------------------------------------------------------------

TEST(TimerEdgeTest, NaNDelayAndIntervalStillRunAndEnd) {
    int after = 0, every = 0;
    Timers::After(nullptr, std::nanf(""), [&] { ++after; });
    TimerHandle h = Timers::Every(nullptr, std::nanf(""), [&] { ++every; });
    Engine::RunFrames(3, 0.02);
    EXPECT_EQ(after, 1) << "runs as if due at once";
    EXPECT_EQ(every, 3) << "repeats at most once per frame";
    Timers::Cancel(h);
    Engine::Frame(0.02);
    EXPECT_EQ(every, 3);
    EXPECT_EQ(Timers::PendingCount(), 0u) << "nothing is left behind forever";
}

// The first of six due timers removes the others, by a full reset or by handle, while the timer
// pass is under way. The pass must notice and run none of them.
TEST(TimerEdgeTest, CallbackThatClearsEveryTimerStopsThePass) {
    struct Case {
        const char* what;
        bool reset;  // Timers::Reset, else cancel every handle
    };
    for (Case c : {Case{"reset", true}, Case{"cancel all", false}}) {
        Timers::Reset();
        std::vector<TimerHandle> handles(6);
        int ran = 0;
        handles[0] = Timers::After(nullptr, 0, [&] {
            ++ran;
            if (c.reset) {
                Timers::Reset();
            } else {
                // Includes the handle of the callback that is running, so a timer must also
                // tolerate being cancelled from inside itself.
                for (auto& h : handles) Timers::Cancel(h);
            }
            // Adds 100 and not 1, so that the total tells this timer apart from the five that
            // should have been removed.
            Timers::After(nullptr, 0, [&] { ran += 100; });  // added meanwhile: runs later
        });
        for (size_t i = 1; i < handles.size(); ++i) handles[i] = Timers::After(nullptr, 0, [&] { ++ran; });
        Engine::Frame(0.02);
        // Exactly 1 means that the five others did not run and that the newly added timer waited.
        // The next frame then takes the total to 101.
        EXPECT_EQ(ran, 1) << c.what;
        Engine::Frame(0.02);
        EXPECT_EQ(ran, 101) << c.what;
        EXPECT_EQ(Timers::PendingCount(), 0u) << c.what;
    }
}

// ---- numbers and shapes in content files ---------------------------------------------------

struct FieldCase {
    const char* name;
    // The whole prefab file as text, written out by the test and loaded back.
    const char* json;
    const char* expected;  // a fragment of the error; empty: loads
};

class ContentNumberTest : public RobustTest, public testing::WithParamInterface<FieldCase> {};

// A case with an expected fragment must fail to load, and its error must give both the file and
// the place inside it, so that an author can find the mistake. A case without one must load.
TEST_P(ContentNumberTest, ReadsOrNamesTheJsonPath) {
    const FieldCase& c = GetParam();
    Write("N/X.prefab.json", c.json);
    std::string error;
    auto prefab = Resources::TryLoad<Prefab>("N/X", error);
    if (*c.expected == 0) {
        EXPECT_NE(prefab, nullptr) << error;
        return;
    }
    EXPECT_EQ(prefab, nullptr);
    EXPECT_NE(error.find("N/X.prefab.json"), std::string::npos) << error;
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
}

// The numbers sit just past a limit. 9223372036854775808 is 2^63, one more than a signed 64-bit
// integer holds; 9007199254740993 is 2^53 + 1, which a double cannot hold exactly; 1e300 fits a
// double but not a float; and 1e400 does not even fit a double, so it is refused as JSON before
// any field is considered.
INSTANTIATE_TEST_SUITE_P(
    Cases, ContentNumberTest,
    testing::Values(
        FieldCase{"NegativeUnsigned", R"({"name": "X", "components": [{"type": "RbFields", "big": -1}]})",
                  "/components/0/big: number out of range"},
        FieldCase{"UnsignedFits", R"({"name": "X", "components": [{"type": "RbFields", "big": 9007199254740993}]})",
                  ""},
        FieldCase{"SignedPastItsMaximum",
                  R"({"name": "X", "components": [{"type": "RbFields", "wide": 9223372036854775808}]})",
                  "/components/0/wide: number out of range"},
        FieldCase{"HugeFloatField", R"({"name": "X", "components": [{"type": "RbFields", "speed": 1e300}]})",
                  "/components/0/speed: number out of range"},
        FieldCase{"HugeNegativeFloatField",
                  R"({"name": "X", "components": [{"type": "RbFields", "speed": -1e300}]})",
                  "/components/0/speed: number out of range"},
        FieldCase{"HugePosition", R"({"name": "X", "position": [0, 1e300, 0]})", "/position/1: number out of range"},
        FieldCase{"HugeUniformScale", R"({"name": "X", "scale": 1e300})", "/scale: number out of range"},
        FieldCase{"EnumIntegerNotAValue", R"({"name": "X", "components": [{"type": "RbFields", "mood": 2}]})",
                  "/components/0/mood: 2 is not a value of RbMood"},
        FieldCase{"EnumIntegerThatIsAValue", R"({"name": "X", "components": [{"type": "RbFields", "mood": 3}]})",
                  ""},
        FieldCase{"DuplicateTopKey", R"({"name": "X", "name": "Y"})", "/name: duplicate key \"name\""},
        FieldCase{"DuplicateFieldKey",
                  R"({"name": "X", "components": [{"type": "RbFields", "speed": 1, "speed": 2}]})",
                  "/components/0/speed: duplicate key \"speed\""},
        FieldCase{"SameKeyInSiblingObjectsIsFine",
                  R"({"name": "X", "children": [{"name": "A"}, {"name": "B"}]})", ""},
        FieldCase{"NumberBeyondDouble", R"({"name": "X", "components": [{"type": "RbFields", "speed": 1e400}]})",
                  "not valid JSON"},
        // Read anyway, the overrides would replace the list a pending link still points into.
        FieldCase{"OverridesWithoutATemplate",
                  R"({"name": "X", "components": [{"type": "RbFields", "links": ["."]}],)"
                  R"( "overrides": {"": {"RbFields": {"links": []}}}})",
                  "/overrides: unknown key \"overrides\""},
        FieldCase{"ComponentsAsAnObject", R"({"name": "X", "components": {"type": "RbFields"}})",
                  "/components: expected a list of components"}),
    [](const testing::TestParamInfo<FieldCase>& i) { return std::string(i.param.name); });

// Reading these through a double would round them: 18446744073709551615 is 2^64 - 1 and would
// become 2^64. Integers must therefore keep their full 64 bits from the text to the field.
TEST_F(RobustTest, SixtyFourBitFieldsReadTheirExtremesExactly) {
    Write("N/Big.prefab.json", R"({"name": "Big", "components": [
      {"type": "RbFields", "big": 18446744073709551615, "wide": -9223372036854775808},
      {"type": "RbFields", "big": 9223372036854775808, "wide": 9223372036854775807}]})");
    auto prefab = Resources::Load<Prefab>("N/Big");
    ASSERT_NE(prefab, nullptr);
    auto fields = prefab->root()->GetComponents<RbFields>();
    ASSERT_EQ(fields.size(), 2u);
    EXPECT_EQ(fields[0]->big, UINT64_MAX);
    EXPECT_EQ(fields[0]->wide, INT64_MIN);
    // This is 2^63, too large for a signed integer, so it also checks that the upper half of the
    // unsigned range is not taken for negative numbers.
    EXPECT_EQ(fields[1]->big, 9223372036854775808ull);
    EXPECT_EQ(fields[1]->wide, INT64_MAX);
}

TEST_F(RobustTest, RunawayNestingIsRejectedWithItsPath) {
    // Deep enough for a recursive reader to exhaust the stack if the file got through.
    std::string deep(100000, '[');
    // The brackets are never closed. The error must still be about the nesting, so the limit has
    // to act while the text is being read and not after it has been parsed in full.
    Write("N/Deep.prefab.json", R"({"name": "Deep", "components": [{"type": "RbFields", "list": )" + deep);
    std::string children = R"({"name": "X")";
    // Well-formed this time. Each round opens a list and an object, so 150 rounds inside the outer
    // object make 301 levels. The limit applies to files; hierarchies built in code may go far
    // deeper, as tested above.
    for (int i = 0; i < 150; ++i) children += R"(, "children": [{"name": "X")";
    for (int i = 0; i < 150; ++i) children += "}]";
    children += "}";
    Write("N/Tall.prefab.json", children);
    std::string error;
    EXPECT_EQ(Resources::TryLoad<Prefab>("N/Deep", error), nullptr);
    // The path in the message shows where the nesting ran away. Only the first 200 characters are
    // printed on failure, as the full path may be very long.
    EXPECT_NE(error.find("N/Deep.prefab.json: /components/0/list/0/0/"), std::string::npos) << error.substr(0, 200);
    EXPECT_NE(error.find("nested more than"), std::string::npos) << error.substr(0, 200);
    EXPECT_EQ(Resources::TryLoad<Prefab>("N/Tall", error), nullptr);
    EXPECT_NE(error.find("nested more than"), std::string::npos) << error.substr(0, 200);
}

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

// Turns angles into a rotation, reads angles back and builds a rotation again. The rotation must
// survive in every case, even where the angles read back differ from those put in.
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
    // At x = 90 or -90 the y and z turns share one axis, so only their combination is determined
    // and many pairs are equally right. Inputs of 89.9 are still compared angle by angle; 89.99
    // and 90 are not.
    if (std::fabs(std::fabs(in.x) - 90) > 0.05f) {  // away from the lock itself the angles come back
        // Brings an input into the 0 to 360 range the result uses: -89.5 + 720 = 630.5, and the
        // remainder by 360 is 270.5.
        auto wrapped = [](float d) { return std::fmod(d + 720.0f, 360.0f); };
        EXPECT_NEAR(out.x, wrapped(in.x), 2e-2) << what;
        EXPECT_NEAR(out.y, wrapped(in.y), 2e-2) << what;
        EXPECT_NEAR(out.z, wrapped(in.z), 2e-2) << what;
    }
}

INSTANTIATE_TEST_SUITE_P(Angles, EulerNearPoleTest,
                         testing::Values(Vector3{89.5f, 30, 40}, Vector3{-89.5f, 30, 40}, Vector3{89.9f, 10, 20},
                                         Vector3{-89.9f, 200, 300}, Vector3{89.99f, 0, 45}, Vector3{90, 45, 0},
                                         Vector3{-90, 0, 30}, Vector3{90, 120, 60}, Vector3{88, 15, 75}));

// Checks all twelve entries against an absolute tolerance and names the row and column that
// differ.
void ExpectSameMatrix(const Matrix3x4& a, const Matrix3x4& b, float tol, const char* what) {
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_NEAR(a.m[i][j], b.m[i][j], tol) << what << " [" << i << "][" << j << "]";
}

// After the quarter turn, multiplying the scales axis by axis would give (2, 3, 1), which is
// wrong. The child's y has scale 3 and lies along the parent's stretched x, so its world scale is
// 3 x 2 = 6, while its x stays 1.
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
    // Without a turn the axes line up again, so x is 2 x 1 and y is 1 x 3, and the tolerance can
    // be tighter.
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
    // Under the parent this becomes local position ((3 - 1) / 2, 3 - 2) = (1, 1). The child's y
    // lies along the parent's x, so its local scale there is 2 / 2 = 1.
    c->transform()->SetPosition({3, 3, 0});
    c->transform()->SetEulerAngles({0, 0, 90});
    c->transform()->SetLocalScale({1, 2, 1});
    Matrix3x4 before = c->transform()->localToWorldMatrix();
    c->transform()->SetParent(p->transform(), true);
    ExpectSameMatrix(c->transform()->localToWorldMatrix(), before, 1e-4f, "quarter turn");
    c->transform()->SetParent(nullptr, true);  // and back out again
    ExpectSameMatrix(c->transform()->localToWorldMatrix(), before, 1e-4f, "back at the root");
    // The local scale was changed to fit the stretched parent, so leaving has to undo that and
    // give back the original 2.
    EXPECT_NEAR(c->transform()->localScale().y, 2, 1e-4);

    // A 30 degree turn would need a shear, which no scale gives: position and rotation are kept,
    // and the scale stays positive and finite.
    GameObject* d = GameObject::Create("d");
    d->transform()->SetEulerAngles({0, 0, 30});
    d->transform()->SetPosition({-1, 4, 0});
    d->transform()->SetParent(p->transform(), true);
    // Only position, rotation and a usable scale are checked, not the matrix, because the exact
    // shape cannot be kept under this parent.
    Vector3 wp = d->transform()->position();
    EXPECT_NEAR(wp.x, -1, 1e-4);
    EXPECT_NEAR(wp.y, 4, 1e-4);
    ExpectSameRotation(d->transform()->rotation(), Quaternion::Euler(0, 0, 30), "30 degrees");
    Vector3 ls = d->transform()->localScale();
    // A zero, negative or non-finite scale would flatten, mirror or destroy the object, and would
    // make a later move out of this parent impossible to undo.
    for (float v : {ls.x, ls.y, ls.z}) {
        EXPECT_TRUE(std::isfinite(v));
        EXPECT_GT(v, 0);
    }
}

}  // namespace
