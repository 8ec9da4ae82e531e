// Misuse the object model must survive: hooks that destroy or reparent while a tree is being
// torn down, templates handed to Destroy, very deep hierarchies. Faults here tend to show as
// use after free: run it under ASan too.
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

#include "support/ContentFolderTest.h"
#include "support/EdgeCaseComponents.h"

using namespace engine;
using testsupport::RbFields;
namespace fs = std::filesystem;

namespace {

// Builds small trees whose hooks destroy, move or create objects in the middle of a teardown, then
// checks which hooks ran and what is still alive. RbHooks writes entries such as "p.OnDestroy"
// into this shared log before it calls the function a test plugged in, and Count reads them back.
// Destruction is finished by the frames that follow the call, so the tests run those before they
// check. Other tests cover the cached active state, templates, refused parents and a chain of
// 100000 objects.
std::vector<std::string> g_log;

// Counts whole entries only, so the caller has to give the id together with the hook's name.
size_t Count(const std::string& entry) {
    return std::count(g_log.begin(), g_log.end(), entry);
}

// Logs its hooks and runs whatever a test plugs into them.
class RbHooks : public Component {
public:
    std::string id = "h";
    // Left empty, a hook only logs. Each function receives the component it runs on, so one lambda
    // can serve the root as well as the child.
    std::function<void(RbHooks*)> onDisable, onDestroy, onUpdate;
    void OnDisable() override {
        // Logged before the plugged function runs, because that function may destroy this very
        // component. For the same reason nothing here touches a member after the call; OnDestroy
        // follows the same order.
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
// Only id is a registered field; the plugged functions are set from code.
HT_COMPONENT(RbHooks) {
    t.Field("id", &RbHooks::id);
}

// Each test gets its own content folder and captured log.
class RobustTest : public testsupport::ContentFolderTest {
protected:
    void SetUp() override { g_log.clear(); }
    // Makes an object that carries the id both as its name and in its log entries. The parent is
    // set before the component is added, so the hooks begin their life inside the tree.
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
// The two hooks come at different stages of a teardown, so a reentrant call is tried from each.
enum class Hook { ON_DISABLE, ON_DESTROY };
// Destroy queues the object for the frame, while DestroyImmediate acts within the call. The two
// ROOT acts let a child's hook reach up to the object above it.
enum class Act {
    DESTROY_OWN_OBJECT,
    DESTROY_IMMEDIATE_OWN_OBJECT,
    DESTROY_IMMEDIATE_ROOT,
    DESTROY_ROOT,
    DESTROY_IMMEDIATE_OWN_COMPONENT
};

struct ReentryCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    Start start;
    bool childActs;  // the child's hook acts, else the root's
    Hook hook;
    Act act;
};

class ReentrantDestroyTest : public RobustTest, public testing::WithParamInterface<ReentryCase> {};

// Plugs one act into one hook of the root or the child, starts a destruction from outside and lets
// the hook start another in the middle of it.
TEST_P(ReentrantDestroyTest, EveryHookRunsOnceAndTheTreeIsGone) {
    const ReentryCase& c = GetParam();
    RbHooks* root = Hooked("p");
    RbHooks* child = Hooked("c", root->transform());
    // A separate root that nothing destroys. It shows that the frames go on as normal around the
    // teardown.
    RbHooks* bystander = Hooked("b");
    Ref<GameObject> rRoot = root->gameObject(), rChild = child->gameObject();
    RbHooks* actor = c.childActs ? child : root;
    // Taken now, so the hook can name the root without going through a component that may already
    // be on its way out.
    GameObject* rootGo = root->gameObject();
    auto act = [&c, rootGo](RbHooks* self) {
        switch (c.act) {
            case Act::DESTROY_OWN_OBJECT:
                Destroy(self->gameObject());
                break;
            case Act::DESTROY_IMMEDIATE_OWN_OBJECT:
                DestroyImmediate(self->gameObject());
                break;
            case Act::DESTROY_IMMEDIATE_ROOT:
                DestroyImmediate(rootGo);
                break;
            case Act::DESTROY_ROOT:
                Destroy(rootGo);
                break;
            case Act::DESTROY_IMMEDIATE_OWN_COMPONENT:
                DestroyImmediate(self);
                break;
        }
    };
    (c.hook == Hook::ON_DISABLE ? actor->onDisable : actor->onDestroy) = act;
    Engine::Frame(0.02);
    // The frame above lets everything start up. Clearing the log afterwards makes the counts below
    // cover only the teardown and the two frames after it.
    g_log.clear();

    switch (c.start) {
        case Start::DEFERRED_ROOT:
            Destroy(rootGo);
            break;
        case Start::IMMEDIATE_ROOT:
            DestroyImmediate(rootGo);
            break;
        case Start::IMMEDIATE_CHILD:
            // Only the child is destroyed from here; the root goes because the child's hook takes
            // it along.
            DestroyImmediate(child->gameObject());
            break;
    }
    Engine::Frame(0.02);
    Engine::Frame(0.02);  // anything left pointing at freed memory trips here

    // Exactly one entry for each hook rules out both faults: a nested call that runs the hooks
    // again and one that makes the outer teardown skip them.
    for (const char* id : {"p", "c"}) {
        EXPECT_EQ(Count(std::string(id) + ".OnDisable"), 1u) << id;
        EXPECT_EQ(Count(std::string(id) + ".OnDestroy"), 1u) << id;
    }
    EXPECT_FALSE(rRoot);
    EXPECT_FALSE(rChild);
    EXPECT_EQ(Count("b.Update"), 2u) << "the bystander keeps running";
    EXPECT_EQ(World::LiveObjectCount(), 1u);
    EXPECT_EQ(bystander->transform()->childCount(), 0);
}

// A case added here must end with both p and c gone, since the test checks both. A case that
// starts with IMMEDIATE_CHILD therefore needs an act aimed at the root.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReentrantDestroyTest,
    testing::Values(ReentryCase{"RootOnDisableDestroysItself", Start::IMMEDIATE_ROOT, false, Hook::ON_DISABLE,
                                Act::DESTROY_IMMEDIATE_OWN_OBJECT},
                    ReentryCase{"RootOnDestroyDestroysItself", Start::IMMEDIATE_ROOT, false, Hook::ON_DESTROY,
                                Act::DESTROY_IMMEDIATE_OWN_OBJECT},
                    ReentryCase{"DeferredRootOnDestroyDestroysItself", Start::DEFERRED_ROOT, false,
                                Hook::ON_DESTROY, Act::DESTROY_IMMEDIATE_OWN_OBJECT},
                    ReentryCase{"DeferredRootOnDisableQueuesItselfAgain", Start::DEFERRED_ROOT, false,
                                Hook::ON_DISABLE, Act::DESTROY_OWN_OBJECT},
                    ReentryCase{"ChildOnDisableDestroysItself", Start::IMMEDIATE_ROOT, true, Hook::ON_DISABLE,
                                Act::DESTROY_IMMEDIATE_OWN_OBJECT},
                    ReentryCase{"ChildOnDestroyDestroysTheRoot", Start::IMMEDIATE_ROOT, true,
                                Hook::ON_DESTROY, Act::DESTROY_IMMEDIATE_ROOT},
                    ReentryCase{"DyingChildDestroysItsParentAtOnce", Start::IMMEDIATE_CHILD, true,
                                Hook::ON_DESTROY, Act::DESTROY_IMMEDIATE_ROOT},
                    ReentryCase{"DyingChildOnDisableDestroysItsParentAtOnce", Start::IMMEDIATE_CHILD, true,
                                Hook::ON_DISABLE, Act::DESTROY_IMMEDIATE_ROOT},
                    ReentryCase{"DyingChildQueuesItsParent", Start::IMMEDIATE_CHILD, true, Hook::ON_DESTROY,
                                Act::DESTROY_ROOT},
                    ReentryCase{"OnDestroyDestroysItsOwnComponent", Start::IMMEDIATE_ROOT, false,
                                Hook::ON_DESTROY, Act::DESTROY_IMMEDIATE_OWN_COMPONENT},
                    ReentryCase{"OnDisableDestroysItsOwnComponent", Start::DEFERRED_ROOT, true,
                                Hook::ON_DISABLE, Act::DESTROY_IMMEDIATE_OWN_COMPONENT}),
    [](const testing::TestParamInfo<ReentryCase>& i) { return std::string(i.param.name); });

struct TreeEditCase {
    const char* name;
    Hook hook;
    bool immediate;
};

class DyingTreeEditTest : public RobustTest, public testing::WithParamInterface<TreeEditCase> {
protected:
    // Destroys the root in the way the case asks for, then runs two frames. The tests run no frame
    // before this, so an object that survives has exactly two Update entries.
    void Run(RbHooks* root) {
        if (GetParam().immediate) {
            DestroyImmediate(root->gameObject());
        } else {
            Destroy(root->gameObject());
        }
        Engine::Frame(0.02);
        Engine::Frame(0.02);
    }
    // Returns a reference, so that an assignment to the result plugs the function into the
    // component itself.
    std::function<void(RbHooks*)>& HookOf(RbHooks* h) {
        return GetParam().hook == Hook::ON_DISABLE ? h->onDisable : h->onDestroy;
    }
};

TEST_P(DyingTreeEditTest, ObjectParentedIntoTheDyingTreeGoesWithIt) {
    RbHooks* root = Hooked("p");
    RbHooks* child = Hooked("c", root->transform());
    Ref<GameObject> late;
    HookOf(root) = [&](RbHooks*) {
        // The newcomer is made as a root of its own and then moved, so it enters the dying tree
        // through SetParent and was not there when the destruction began.
        RbHooks* n = Hooked("n");
        n->transform()->SetParent(child->transform());
        late = n->gameObject();
    };
    Run(root);
    ASSERT_EQ(Count("n.OnDisable"), 1u) << "the newcomer woke and was taken along";
    EXPECT_EQ(Count("n.OnDestroy"), 1u);
    EXPECT_FALSE(late);
    EXPECT_EQ(World::LiveObjectCount(), 0u);
    // It came and went within the teardown and never reached an Update.
    EXPECT_EQ(Count("n.Update"), 0u);
}

TEST_P(DyingTreeEditTest, ChildMovedOutOfTheDyingTreeStillDiesAndLeavesItsNewParent) {
    RbHooks* root = Hooked("p");
    RbHooks* child = Hooked("c", root->transform());
    RbHooks* keeper = Hooked("k");
    Ref<GameObject> rChild = child->gameObject();
    // The move takes place while the root's hook runs, so the child has a new, living parent
    // before its own destruction is finished.
    HookOf(root) = [&](RbHooks*) { child->transform()->SetParent(keeper->transform()); };
    Run(root);
    EXPECT_EQ(Count("c.OnDestroy"), 1u);
    EXPECT_FALSE(rChild) << "it belonged to the tree when its destruction began";
    EXPECT_EQ(keeper->transform()->childCount(), 0) << "no pointer to the freed child is left behind";
    EXPECT_EQ(keeper->transform()->Find("c"), nullptr);
    EXPECT_EQ(Count("k.Update"), 2u);
    // Only the keeper is left.
    EXPECT_EQ(World::LiveObjectCount(), 1u);
}

// Covers all four combinations of hook and kind of destruction.
INSTANTIATE_TEST_SUITE_P(Cases, DyingTreeEditTest,
                         testing::Values(TreeEditCase{"OnDisableImmediate", Hook::ON_DISABLE, true},
                                         TreeEditCase{"OnDestroyImmediate", Hook::ON_DESTROY, true},
                                         TreeEditCase{"OnDisableDeferred", Hook::ON_DISABLE, false},
                                         TreeEditCase{"OnDestroyDeferred", Hook::ON_DESTROY, false}),
                         [](const testing::TestParamInfo<TreeEditCase>& i) {
                             return std::string(i.param.name);
                         });

TEST_F(RobustTest, ChildrenOfAnObjectPendingDestructionAreDestroyingAndGetNoUpdate) {
    RbHooks* root = Hooked("p");
    RbHooks* child = Hooked("c", root->transform());
    RbHooks* grandchild = Hooked("g", child->transform());
    // One frame first, so that a missing Update later comes from the pending destruction and not
    // from objects that have yet to start.
    Engine::Frame(0.02);
    g_log.clear();
    int timerRuns = 0;
    // With a delay of 0 it would be due in the next frame, so only the fate of its owner can stop
    // it.
    Timers::After(grandchild, 0, [&] { ++timerRuns; });
    Destroy(root->gameObject());
    // The state shows at once, before any frame has run, and reaches down past the direct
    // children.
    EXPECT_TRUE(child->gameObject()->IsDestroying());
    EXPECT_TRUE(grandchild->gameObject()->IsDestroying());
    // Parented in after the Destroy call: it goes too.
    RbHooks* late = Hooked("l");
    late->transform()->SetParent(grandchild->transform());
    EXPECT_TRUE(late->gameObject()->IsDestroying());
    // The queued destruction is carried out in this frame, so each object gets its OnDestroy here
    // but no Update before it.
    Engine::Frame(0.02);
    for (const char* id : {"p", "c", "g", "l"}) {
        EXPECT_EQ(Count(std::string(id) + ".Update"), 0u) << id;
        EXPECT_EQ(Count(std::string(id) + ".OnDestroy"), 1u) << id;
    }
    EXPECT_EQ(timerRuns, 0) << "a timer owned by a doomed child does not run";
    EXPECT_EQ(World::LiveObjectCount(), 0u);
}

// Checks the cached value after each kind of change that can alter it. A change high up has to
// reach every level below, or a deep object would keep an outdated answer.
TEST_F(RobustTest, CachedActiveInHierarchyFollowsSetActiveSetParentAndInstantiate) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    GameObject* c = GameObject::Create("c");
    // c goes under b before b goes under a, so the second call has to carry along an object that
    // already has a child.
    c->transform()->SetParent(b->transform());
    b->transform()->SetParent(a->transform());
    a->SetActive(false);
    EXPECT_FALSE(b->activeInHierarchy());
    EXPECT_FALSE(c->activeInHierarchy());
    // The object's own flag is untouched by its ancestors; only the combined state went false.
    EXPECT_TRUE(c->activeSelf());

    b->transform()->SetParent(nullptr);  // leaves the inactive parent, takes c along
    EXPECT_TRUE(b->activeInHierarchy());
    EXPECT_TRUE(c->activeInHierarchy());
    b->transform()->SetParent(a->transform());
    EXPECT_FALSE(c->activeInHierarchy());
    a->SetActive(true);
    EXPECT_TRUE(c->activeInHierarchy());
    b->SetActive(false);
    // Switching b off works downwards only: c follows, its parent a does not.
    EXPECT_TRUE(a->activeInHierarchy());
    EXPECT_FALSE(c->activeInHierarchy());

    // A clone of c at the root is active (c itself is); one made under an inactive parent is not.
    GameObject* free = Instantiate(c);
    EXPECT_TRUE(free->activeInHierarchy());
    GameObject* under = Instantiate(c, b->transform());
    EXPECT_FALSE(under->activeInHierarchy());
    // A clone of a tree copies the inactive member and what hangs below it.
    GameObject* tree = Instantiate(a);
    GameObject* innerB = tree->transform()->GetChild(0)->gameObject();
    // b has two children by now, c and the clone made above. Both are active in themselves, so the
    // checks below hold for either.
    GameObject* innerC = innerB->transform()->GetChild(0)->gameObject();
    EXPECT_TRUE(tree->activeInHierarchy());
    EXPECT_FALSE(innerB->activeInHierarchy());
    EXPECT_FALSE(innerC->activeInHierarchy());
    innerB->SetActive(true);
    EXPECT_TRUE(innerC->activeInHierarchy());
    // The clone was made while b was off and first becomes active in the hierarchy here.
    b->SetActive(true);
    EXPECT_TRUE(under->activeInHierarchy());
    EXPECT_EQ(GameObject::Find("c"), c) << "Find sees the cached state";
}

// ---- templates are not scene objects ------------------------------------------------------

enum class TemplateHit {
    DESTROY_ROOT,
    DESTROY_IMMEDIATE_ROOT,
    DESTROY_CHILD,
    DESTROY_COMPONENT,
    DESTROY_IMMEDIATE_COMPONENT
};

// Runs once for each way of aiming a destruction at a template: its root, its child or its
// component, queued or at once.
class TemplateDestroyTest : public RobustTest, public testing::WithParamInterface<TemplateHit> {};

TEST_P(TemplateDestroyTest, IsRefusedAndTheResourceStillInstantiates) {
    // The speed of 2 is read back from a later copy, which shows that the component kept its value
    // as well as its place.
    Write("P/Crate.prefab.json", R"({"name": "Crate", "components": [{"type": "RbFields", "speed": 2}],
      "children": [{"name": "Lid", "components": [{"type": "RbFields"}]}]})");
    auto prefab = Resources::Load<Prefab>("P/Crate");
    ASSERT_NE(prefab, nullptr);
    GameObject* root = prefab->root();
    switch (GetParam()) {
        case TemplateHit::DESTROY_ROOT:
            Destroy(root);
            break;
        case TemplateHit::DESTROY_IMMEDIATE_ROOT:
            DestroyImmediate(root);
            break;
        case TemplateHit::DESTROY_CHILD:
            Destroy(root->transform()->GetChild(0)->gameObject());
            break;
        case TemplateHit::DESTROY_COMPONENT:
            Destroy(root->GetComponent<RbFields>());
            break;
        case TemplateHit::DESTROY_IMMEDIATE_COMPONENT:
            DestroyImmediate(root->GetComponent<RbFields>());
            break;
    }
    EXPECT_TRUE(Has(errors, "template")) << "refused with an error";
    // A destruction that had been queued in spite of the error would be carried out in this frame.
    Engine::Frame(0.02);
    // Stops the test if the root is gone, since the lines below go through it.
    ASSERT_TRUE(root->IsAlive());
    ASSERT_NE(root->GetComponent<RbFields>(), nullptr);
    EXPECT_EQ(root->transform()->childCount(), 1);
    // Loads by path again instead of using the pointer at hand, so the copy comes from what other
    // code would be given.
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

TEST_F(RobustTest, SetParentRefusesDestroyedObjectsAndMixingTemplatesWithSceneObjects) {
    Write("P/Plank.prefab.json", R"({"name": "Plank"})");
    auto prefab = Resources::Load<Prefab>("P/Plank");
    ASSERT_NE(prefab, nullptr);
    Transform* tmpl = prefab->root()->transform();
    GameObject* live = GameObject::Create("live");
    GameObject* gone = GameObject::Create("gone");
    GameObject* other = GameObject::Create("other");
    // Gives the doomed object a child, so it is not a lone object that gets destroyed.
    other->transform()->SetParent(gone->transform());
    DestroyImmediate(gone);  // freed at the end of the frame

    // The attempts hold transforms of the destroyed object. They may be used only before the next
    // frame, which frees it.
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
        errors.clear();
        // A refused call must leave the parent as it was, whether that was null or an object.
        Transform* before = a.child->parent();
        a.child->SetParent(a.parent);
        EXPECT_EQ(a.child->parent(), before) << a.what;
        EXPECT_FALSE(errors.empty()) << a.what;
    }
    // Lets the freed object go and shows that no attempt left a link or a moved position behind.
    Engine::Frame(0.02);
    EXPECT_EQ(live->transform()->parent(), nullptr);
    EXPECT_EQ(live->transform()->childCount(), 0);
    EXPECT_EQ(tmpl->childCount(), 0);
    EXPECT_EQ(live->transform()->position(), Vector3{});
    ASSERT_NE(Instantiate(*prefab), nullptr);
}

// ---- a very deep hierarchy ---------------------------------------------------------------

TEST_F(RobustTest, VeryDeepHierarchyIsBuiltMovedCopiedAndDestroyedWithoutRecursion) {
    // A walk that called itself for each level would need 100000 nested calls and could exhaust
    // the stack. The objects are built as 100 chains of 1000, so only 99 links are made under an
    // already long chain.
    constexpr int DEPTH = 100000, CHUNK = 1000;
    // Built in chains of CHUNK hung end to end: linking one object at a time under the deepest
    // would make each cycle check walk the whole chain.
    GameObject* top = nullptr;
    // The deepest object so far; null in the first pass, when the new chain becomes the top.
    Transform* bottom = nullptr;
    for (int made = 0; made < DEPTH; made += CHUNK) {
        GameObject* chainTop = GameObject::Create("n");
        Transform* chainBottom = chainTop->transform();
        for (int i = 1; i < CHUNK; ++i) {
            GameObject* g = GameObject::Create("n");
            g->transform()->SetParent(chainBottom, false);
            chainBottom = g->transform();
        }
        if (bottom)
            chainTop->transform()->SetParent(bottom, false);
        else
            top = chainTop;
        bottom = chainBottom;
    }
    // One more object below the chain, which makes DEPTH + 1 in total. It is the only one with
    // hooks, so what it logs has come through every level.
    RbHooks* leaf = Hooked("leaf", bottom);
    Ref<GameObject> rTop = top, rLeaf = leaf->gameObject();
    EXPECT_EQ(leaf->transform()->root(), top->transform());
    Engine::Frame(0.02);
    EXPECT_EQ(Count("leaf.Update"), 1u);

    top->SetActive(false);
    EXPECT_FALSE(leaf->gameObject()->activeInHierarchy());
    // The hook ran within the SetActive call, as no frame lies between the two.
    EXPECT_EQ(Count("leaf.OnDisable"), 1u);
    top->SetActive(true);
    EXPECT_TRUE(leaf->gameObject()->activeInHierarchy());
    Engine::Frame(0.02);
    // The log is not cleared in this test, so this is the first Update plus one after the object
    // was switched on again.
    EXPECT_EQ(Count("leaf.Update"), 2u);

    // World values fold the whole chain; a copy clones it.
    top->transform()->SetPosition({0, 3, 0});
    top->transform()->SetEulerAngles({0, 0, 90});
    // Turning the top does not move the leaf, because the links have no offset of their own; only
    // its angle follows.
    EXPECT_NEAR(leaf->transform()->position().y, 3.0f, 1e-4f);
    EXPECT_NEAR(leaf->transform()->eulerAngles().z, 90.0f, 1e-3f);
    GameObject* copy = Instantiate(top);
    // Starts at 1 for the top itself and adds one for each link down, so the leaf brings it to
    // 100001.
    int depth = 1;
    for (Transform* t = copy->transform(); t->childCount() > 0; t = t->GetChild(0)) ++depth;
    EXPECT_EQ(depth, DEPTH + 1);
    EXPECT_EQ(World::LiveObjectCount(), 2u * (DEPTH + 1));
    // Only queued, like the next call, so both trees of 100001 objects are torn down in the same
    // frame.
    Destroy(copy);

    Destroy(top);
    EXPECT_TRUE(leaf->gameObject()->IsDestroying());
    Engine::Frame(0.02);
    // The copy's leaf logs under the same id as the original, so the two together give 2.
    EXPECT_EQ(Count("leaf.OnDestroy"), 2u) << "the copy's leaf went too";
    EXPECT_FALSE(rTop);
    EXPECT_FALSE(rLeaf);
    EXPECT_EQ(World::LiveObjectCount(), 0u);
}

}  // namespace
