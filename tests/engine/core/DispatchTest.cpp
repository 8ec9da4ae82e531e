// The frame loop's per-hook lists: only types that override a hook are called for it, in
// waking order whatever was disabled, deactivated or destroyed in between, and the lists stay
// flat over a long run. Also the liveness of objects seen through weak references.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

using namespace engine;

namespace {
std::vector<std::string> g_calls;
using Log = std::vector<std::string>;

Log Take() {
    return std::exchange(g_calls, {});
}

class OnlyUpdate : public Component {
public:
    std::string id = "u";
    std::function<void()> onUpdate;
    void Update() override {
        g_calls.push_back(id + ".Update");
        if (onUpdate) onUpdate();
    }
};
HT_COMPONENT(OnlyUpdate) {
    t.Field("id", &OnlyUpdate::id);
}

class OnlyLate : public Component {
public:
    std::string id = "l";
    void LateUpdate() override { g_calls.push_back(id + ".LateUpdate"); }
};

// Overrides nothing itself: its base's Update must still run.
class DerivedUpdate : public OnlyUpdate {};

// Hooks declared private, as many game components do.
class PrivateHooks : public Component {
    void FixedUpdate() override { g_calls.push_back("p.FixedUpdate"); }
    void Update() override { g_calls.push_back("p.Update"); }
};

class Plain : public Component {};

template <class T>
T* Make(const std::string& name, const std::string& id) {
    auto* c = GameObject::Create(name)->AddComponent<T>();
    c->id = id;
    return c;
}

TEST(DispatchTest, EachHookCallsExactlyTheTypesThatOverrideIt) {
    Make<OnlyUpdate>("a", "a");
    Make<OnlyLate>("b", "b");
    GameObject::Create("c")->AddComponent<DerivedUpdate>()->id = "c";
    GameObject::Create("d")->AddComponent<PrivateHooks>();
    GameObject::Create("e")->AddComponent<Plain>();
    Engine::Frame(0.02);
    EXPECT_EQ(Take(), (Log{"p.FixedUpdate", "a.Update", "c.Update", "p.Update", "b.LateUpdate"}));
}

// Contact messages are only handed to types that may take them.
class HitOnce : public Component {
public:
    void OnCollisionExit2D(const Collision2D&) override {}
};
class DerivedHit : public HitOnce {};
class Sensor3D : public Component {
    void OnTriggerStay(Collider*) override {}  // private, as game components often have them
};

TEST(DispatchTest, ContactHooksAreKnownPerType) {
    struct Case {
        const char* name;
        Component* c;
        bool hears2D, hears3D;
    } cases[] = {
        {"plain", GameObject::Create("a")->AddComponent<Plain>(), false, false},
        {"frame hooks only", GameObject::Create("b")->AddComponent<OnlyUpdate>(), false, false},
        {"one 2D hook", GameObject::Create("c")->AddComponent<HitOnce>(), true, false},
        {"inherited 2D hook", GameObject::Create("d")->AddComponent<DerivedHit>(), true, false},
        {"private 3D hook", GameObject::Create("e")->AddComponent<Sensor3D>(), false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.c->HearsContacts2D(), c.hears2D);
        EXPECT_EQ(c.c->HearsTriggers3D(), c.hears3D);
    }
    // A type the loop does not know (made without its static type) hears everything.
    Plain unknown;
    unknown.SetFrameHooks(ALL_FRAME_HOOKS);
    EXPECT_TRUE(unknown.HearsContacts2D() && unknown.HearsTriggers3D());
}

TEST(DispatchTest, FactoryMadeComponentsKeepTheirHooks) {
    // Templates and clones are made through the registry, not AddComponent<T>.
    const TypeInfo* ti = Registry::FindComponent(typeid(OnlyUpdate));
    ASSERT_TRUE(ti && ti->create);
    auto* go = GameObject::Create("loaded");
    static_cast<OnlyUpdate*>(go->AddComponent(std::unique_ptr<Component>(ti->create())))->id = "loaded";
    Instantiate(go)->GetComponent<OnlyUpdate>()->id = "clone";
    Engine::Frame(0.02);
    EXPECT_EQ(Take(), (Log{"loaded.Update", "clone.Update"}));
}

// Each change happens during the Update pass, from the first component; the log of the
// following frames shows who runs and in what order.
struct OrderCase {
    const char* name;
    std::function<void(std::vector<OnlyUpdate*>&)> change;
    Log nextFrame;
};

class DispatchOrderTest : public testing::TestWithParam<OrderCase> {};

TEST_P(DispatchOrderTest, OrderIsWakingOrderAndOnlyRunningComponentsAreCalled) {
    std::vector<OnlyUpdate*> c;
    for (const char* id : {"a", "b", "c", "d"}) c.push_back(Make<OnlyUpdate>(id, id));
    Engine::Frame(0.02);
    Take();
    c[0]->onUpdate = [&] {
        GetParam().change(c);
        c[0]->onUpdate = nullptr;
    };
    Engine::Frame(0.02);
    Engine::Frame(0.02);
    Log log = Take();
    Log second(log.begin() + (log.size() - GetParam().nextFrame.size()), log.end());
    EXPECT_EQ(second, GetParam().nextFrame);
}

INSTANTIATE_TEST_SUITE_P(Changes, DispatchOrderTest,
                         testing::Values(OrderCase{"DisableLater",
                                                   [](auto& c) { c[2]->SetEnabled(false); },
                                                   {"a.Update", "b.Update", "d.Update"}},
                                         OrderCase{"DisableAndEnableKeepsPlace",
                                                   [](auto& c) {
                                                       c[1]->SetEnabled(false);
                                                       c[1]->SetEnabled(true);
                                                   },
                                                   {"a.Update", "b.Update", "c.Update", "d.Update"}},
                                         OrderCase{"DeactivateObject",
                                                   [](auto& c) { c[3]->gameObject()->SetActive(false); },
                                                   {"a.Update", "b.Update", "c.Update"}},
                                         OrderCase{"DestroyPending",
                                                   [](auto& c) { Destroy(c[1]->gameObject()); },
                                                   {"a.Update", "c.Update", "d.Update"}},
                                         OrderCase{"DestroyComponentNow",
                                                   [](auto& c) { DestroyImmediate(c[2]); },
                                                   {"a.Update", "b.Update", "d.Update"}},
                                         OrderCase{"ParentUnderInactive",
                                                   [](auto& c) {
                                                       auto* off = GameObject::Create("off");
                                                       off->SetActive(false);
                                                       c[1]->transform()->SetParent(off->transform());
                                                   },
                                                   {"a.Update", "c.Update", "d.Update"}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DispatchTest, ChangesInsideThePassTakeEffectForLaterComponentsAtOnce) {
    std::vector<OnlyUpdate*> c;
    for (const char* id : {"a", "b", "c"}) c.push_back(Make<OnlyUpdate>(id, id));
    Engine::Frame(0.02);
    c[2]->SetEnabled(false);  // started, then disabled
    Take();
    // a disables b and enables c while the pass runs: b is skipped, c runs in the same pass.
    c[0]->onUpdate = [&] {
        c[1]->SetEnabled(false);
        c[2]->SetEnabled(true);
        c[0]->onUpdate = nullptr;
    };
    Engine::Frame(0.02);
    EXPECT_EQ(Take(), (Log{"a.Update", "c.Update"}));
}

TEST(DispatchTest, ListsStayFlatOverManySpawnsAndDestructions) {
    auto* original = GameObject::Create("original");
    original->AddComponent<OnlyUpdate>();
    original->AddComponent<OnlyLate>();
    Engine::Frame(0.02);
    const size_t before = World::HookSlotCount();
    for (int i = 0; i < 200; ++i) {
        Destroy(Instantiate(original));
        Engine::Frame(0.02);
    }
    EXPECT_EQ(World::HookSlotCount(), before);
}

TEST(DispatchTest, WeakReferencesSeeDestructionWhenMadeBeforeOrAfterIt) {
    auto* a = GameObject::Create("a");
    auto* b = GameObject::Create("b");
    Ref<GameObject> early(a);
    Destroy(a);
    Destroy(b);
    EXPECT_TRUE(early);  // still alive until the end of the frame
    Engine::Frame(0.02);
    EXPECT_FALSE(early);
    EXPECT_EQ(early.Get(), nullptr);
    // The second object is freed by now, so only the first handle is checked after the frame.
    auto* c = GameObject::Create("c");
    DestroyImmediate(c);
    Ref<GameObject> late(c);  // made from a dead object that never had a handle: empty
    EXPECT_FALSE(late);
}

}  // namespace
