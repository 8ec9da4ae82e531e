/*
 * Exercises the master that forwards the engine's fixed and frame steps to registered slaves.
 * Slaves sit in numbered slots: Add returns the slot, Delete frees it, and a pass walks the slots
 * in order. The tests cover growth and reuse of slots, calls with bad indices, and slaves that are
 * added or destroyed while the engine runs. Plain slaves write their calls to a shared log, while
 * the component slave counts them in a global that its test resets first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/core/UpdateMaster.h"

using Kestrum::Core::IUpdateSlave;
using Kestrum::Core::UpdateMaster;

namespace {
struct Slave : IUpdateSlave {
    std::vector<std::string>* log = nullptr;
    std::string name;
    std::function<void()> onUpdate;
    void SlaveUpdate() override {
        if (log) log->push_back(name + ".u");
        if (onUpdate) onUpdate();
    }
    void SlaveFixedUpdate() override {
        if (log) log->push_back(name + ".f");
    }
};

int g_componentUpdates = 0;
class SlaveComponent : public engine::Component, public IUpdateSlave {
public:
    void SlaveUpdate() override { ++g_componentUpdates; }
    void SlaveFixedUpdate() override {}
};

UpdateMaster* MakeMaster() {
    return engine::GameObject::Create("Master")->AddComponent<UpdateMaster>();
}
}  // namespace

TEST(UpdateMaster, GrowsByHundredAndReusesFreedSlots) {
    std::vector<std::string> lines;
    // The sink captures the local list by reference, so it must be replaced before the test
    // returns; otherwise a later log line would write to a dead vector.
    engine::Debug::SetSink([&](engine::LogLevel, const std::string& m) { lines.push_back(m); });
    auto* m = MakeMaster();
    EXPECT_EQ(m->Capacity(), 0);
    std::vector<Slave> slaves(101);
    // Slots 0 to 99 fill the first block of 100, so the next Add gets slot 100 and forces the
    // growth to 200.
    for (int i = 0; i < 100; ++i) ASSERT_EQ(m->Add(&slaves[static_cast<size_t>(i)]), i);
    EXPECT_EQ(m->Capacity(), 100);
    EXPECT_EQ(m->Add(&slaves[100]), 100);
    EXPECT_EQ(m->Capacity(), 200);
    m->Delete(5);
    // Slot 5 is filled before the unused slot 101.
    EXPECT_EQ(m->Add(&slaves[5]), 5);
    engine::Debug::SetSink({});
    EXPECT_EQ(lines, (std::vector<std::string>{"Resize:100", "Resize:200"}));
}

TEST(UpdateMaster, DeleteOutsideTheArrayDoesNothing) {
    auto* m = MakeMaster();
    m->Delete(0);  // before any Add
    Slave s;
    m->Add(&s);
    m->Delete(-1);
    // With a capacity of 100 the last valid index is 99, so 100 tests the edge itself.
    m->Delete(100);
    m->Delete(1000);
    EXPECT_EQ(m->Capacity(), 100);
    EXPECT_EQ(m->Add(&s), 1) << "slot 0 is still taken";
}

TEST(UpdateMaster, ForwardsBothStepsInSlotOrder) {
    auto* m = MakeMaster();
    std::vector<std::string> log;
    Slave a, b, c;
    a.log = b.log = c.log = &log;
    a.name = "a";
    b.name = "b";
    c.name = "c";
    m->Add(&a);
    int bi = m->Add(&b);
    m->Add(&c);
    m->Delete(bi);
    engine::Engine::Frame(0.02);  // one fixed step, then the frame step
    EXPECT_EQ(log, (std::vector<std::string>{"a.f", "c.f", "a.u", "c.u"}));
}

TEST(UpdateMaster, SlaveAddedDuringThePassRunsIfItsSlotLiesFurtherOn) {
    auto* m = MakeMaster();
    std::vector<std::string> log;
    Slave first, late;
    first.log = late.log = &log;
    first.name = "first";
    late.name = "late";
    bool added = false;
    first.onUpdate = [&] {
        // The flag keeps a later pass from registering the same slave again.
        if (!added) {
            added = true;
            m->Add(&late);
        }
    };
    m->Add(&first);
    engine::Engine::Frame(0.001);  // no fixed step
    EXPECT_EQ(log, (std::vector<std::string>{"first.u", "late.u"}));
}

TEST(UpdateMaster, DestroyedComponentSlaveIsSkipped) {
    auto* m = MakeMaster();
    auto* go = engine::GameObject::Create("Slave");
    g_componentUpdates = 0;
    m->Add(go->AddComponent<SlaveComponent>());
    engine::Engine::Frame(0.001);
    EXPECT_EQ(g_componentUpdates, 1);
    engine::Destroy(go);
    engine::Engine::Frame(0.001);  // still alive this frame; freed at its end
    engine::Engine::Frame(0.001);
    engine::Engine::Frame(0.001);
    // One call comes from the frame before Destroy and one from the frame in which it takes
    // effect; the last two frames add none.
    EXPECT_EQ(g_componentUpdates, 2) << "a freed slave must never be called";
}
