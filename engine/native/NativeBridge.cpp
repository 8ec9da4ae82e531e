/*
 * Holds the bridge in use and a queue of functions that other threads hand to the main thread.
 * Messages are queued as functions too, so both kinds run in the order they were queued when the
 * frame phase calls DeliverQueued. The mutex covers only the queue; the current bridge has no
 * lock.
 */
#include "engine/native/NativeBridge.h"

#include <mutex>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/native/DesktopNativeBridge.h"

namespace engine {

namespace {

struct State {
    std::shared_ptr<NativeBridge> desktop = std::make_shared<DesktopNativeBridge>();
    std::shared_ptr<NativeBridge> current;  // main thread only
    std::mutex mutex;
    std::vector<std::function<void()>> queued;  // guarded
};
State& S() {
    static State* s = new State;  // native threads may still queue while the process exits
    return *s;
}

void Deliver(const std::string& objectName, const std::string& method, const std::string& argument) {
    GameObject* go = GameObject::Find(objectName);
    if (!go) {
        Debug::LogWarning("native message " + method + " dropped: no active object named \"" + objectName +
                          "\"");
        return;
    }
    // Weak handles, because a called method may destroy components of this object.
    std::vector<Ref<Component>> comps;
    for (auto& c : go->components()) comps.emplace_back(c.get());
    bool received = false;
    // CallMethod stands left of the ||, so every live component is asked; the other way round, the
    // first receiver would end the delivery.
    for (auto& r : comps)
        if (Component* c = r.Get()) received = Registry::CallMethod(*c, method, argument) || received;
    if (!received)
        Debug::LogWarning("native message " + method + " has no receiver on \"" + objectName + "\"");
}

struct BridgePhase final : EngineSystem {
    const char* Name() const override { return "native bridge"; }
    void BeginFrame() override { NativeBridge::DeliverQueued(); }
    void Reset() override { NativeBridge::Reset(); }
};
}  // namespace

EngineSystem& NativeBridgeSystem() {
    static BridgePhase system;
    return system;
}

// The reference is not owning: Set or Reset may destroy the bridge behind it, so fetch it anew
// instead of keeping it.
NativeBridge& NativeBridge::Current() {
    auto& s = S();
    return s.current ? *s.current : *s.desktop;
}

void NativeBridge::Set(std::shared_ptr<NativeBridge> bridge) {
    S().current = std::move(bridge);
}

void NativeBridge::QueueMessage(const std::string& objectName, const std::string& method,
                                const std::string& argument) {
    // The strings are copied into the function, and the object is looked up at delivery, so one
    // created after queueing can still receive the message.
    RunOnMainThread([objectName, method, argument] { Deliver(objectName, method, argument); });
}

void NativeBridge::RunOnMainThread(std::function<void()> fn) {
    auto& s = S();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.queued.push_back(std::move(fn));
}

void NativeBridge::DeliverQueued() {
    // The batch is swapped out under the lock and run after it is released. A function that queues
    // another would otherwise lock the same mutex twice and hang.
    std::vector<std::function<void()>> batch;
    {
        auto& s = S();
        std::lock_guard<std::mutex> lock(s.mutex);
        batch.swap(s.queued);
    }
    // What these queue in turn waits for the next frame.
    for (auto& fn : batch) fn();
}

void NativeBridge::Reset() {
    auto& s = S();
    s.current = nullptr;
    std::lock_guard<std::mutex> lock(s.mutex);
    s.queued.clear();
}

}  // namespace engine
