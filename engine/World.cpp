/*
 * Owns the game objects and drives their components through Awake, OnEnable, Start, the per-frame
 * calls, OnDisable and OnDestroy. Activation puts a component on the behaviour list and queues its
 * Start; RunStarts drains that queue and the Run passes walk the list. Destruction has two stages:
 * DestroyNow runs the callbacks and marks things dead, and ProcessDestroyQueue later frees the
 * memory and compacts the lists. Objects and components remember their slot in those lists, so
 * slots are nulled in between and not erased. The state is shared and unlocked, so calls belong on
 * one thread.
 */
#include "engine/World.h"

#include <algorithm>
#include <cstdio>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Registry.h"

namespace engine {

namespace {
struct State {
    // The owner of the objects; the order list holds plain pointers to them.
    std::unordered_map<GameObject*, std::unique_ptr<GameObject>> objects;
    std::vector<GameObject*> order;            // creation order; nulls are compacted at frame end
    std::vector<Component*> behaviours;        // awoken components; nulls compacted at frame end
    // Refs, because a component may die before its Start comes up.
    std::vector<Ref<Component>> startQueue;
    std::vector<Ref<Object>> destroyQueue;
    std::vector<std::unique_ptr<GameObject>> deadObjects;      // freed at frame end
    std::vector<std::unique_ptr<Component>> deadComponents;
    int activeScene = 0;
    int suspend = 0;  // > 0 while a clone is being assembled: no lifecycle calls yet
    bool orderDirty = false, behavioursDirty = false;
};
// Never destroyed, so templates owned by cached resources can be released at exit safely.
State& S() {
    static State* s = new State;
    return *s;
}

void CollectSubtree(GameObject* go, std::vector<GameObject*>& out);
}  // namespace

// Moves a dead object out of the store; it is freed at the end of the frame.
void World::Bury(GameObject* g) {
    auto& s = S();
    // The slot is checked before it is cleared, since only a slot that still holds this object may
    // be nulled. Erasing it would shift the others and break both their stored indices and a walk
    // in progress.
    if (g->_orderIndex >= 0 && g->_orderIndex < static_cast<int>(s.order.size()) && s.order[g->_orderIndex] == g)
        s.order[g->_orderIndex] = nullptr;
    g->_orderIndex = -1;
    s.orderDirty = true;
    auto it = s.objects.find(g);
    if (it != s.objects.end()) {
        s.deadObjects.push_back(std::move(it->second));
        s.objects.erase(it);
    }
}

namespace {
// Parents come before their children, and so activation and destruction callbacks run in that
// order too.
void CollectSubtree(GameObject* go, std::vector<GameObject*>& out) {
    out.push_back(go);
    for (Transform* c : go->transform()->children()) CollectSubtree(c->gameObject(), out);
}
}  // namespace

void World::ForEachLiveObject(const std::function<void(GameObject*)>& fn) {
    auto& s = S();
    // The count is taken up front, so objects created by fn are not visited. Access goes by index
    // because such a creation can reallocate the list.
    size_t n = s.order.size();
    for (size_t i = 0; i < n; ++i) {
        GameObject* go = s.order[i];
        if (go && go->IsAlive() && !go->_pendingDestroy && !go->_isTemplate) fn(go);
    }
}

size_t World::LiveObjectCount() {
    size_t n = 0;
    ForEachLiveObject([&](GameObject*) { ++n; });
    return n;
}

// The store keeps ownership and the caller gets a plain pointer. Templates enter the same list,
// which is why the walks test _isTemplate.
GameObject* World::NewObject(const std::string& name, bool isTemplate) {
    auto& s = S();
    auto go = std::unique_ptr<GameObject>(new GameObject(name, isTemplate));
    GameObject* raw = go.get();
    raw->_scene = s.activeScene;
    raw->_orderIndex = static_cast<int>(s.order.size());
    s.objects.emplace(raw, std::move(go));
    s.order.push_back(raw);
    return raw;
}

bool World::Runs(Component* c) {
    return c && c->IsAlive() && c->isActiveAndEnabled();
}

// Brings one component in line with its object's state and can be called repeatedly, as the flags
// keep finished steps from running again. They are set before the callbacks, so a nested call does
// not repeat them. Awake runs even on a disabled component, provided its object is active;
// OnEnable and Start wait until it is enabled.
void World::ActivateComponent(Component* c) {
    auto& s = S();
    GameObject* go = c->gameObject();
    if (s.suspend > 0 || go->_isTemplate || go->_pendingDestroy || c->_pendingDestroy) return;
    if (!go->activeInHierarchy()) {
        if (c->_inEffect) { c->_inEffect = false; c->OnDisable(); }
        return;
    }
    if (!c->_awoken) {
        c->_awoken = true;
        c->_behaviourIndex = static_cast<int>(s.behaviours.size());
        s.behaviours.push_back(c);
        c->Awake();
        // Awake may have destroyed the component or switched its object off, and OnEnable must not
        // follow then.
        if (!c->IsAlive() || c->_pendingDestroy || !go->activeInHierarchy()) return;
    }
    if (c->_enabled && !c->_inEffect) {
        c->_inEffect = true;
        c->OnEnable();
        if (!c->_started) s.startQueue.push_back(c);
    }
}

void World::ApplyActivation(GameObject* root) {
    if (S().suspend > 0) return;
    std::vector<GameObject*> subtree;
    CollectSubtree(root, subtree);
    // Taken as Refs before the first callback, because Awake or OnEnable may add or destroy
    // components further down the list.
    std::vector<Ref<Component>> comps;
    for (GameObject* go : subtree)
        for (auto& c : go->_components) comps.emplace_back(c.get());
    for (auto& r : comps)
        if (Component* c = r.Get()) ActivateComponent(c);
}

void World::SuspendActivation() { ++S().suspend; }
// Only lowers the count. Components held back meanwhile stay asleep until ApplyActivation is
// called for their object.
void World::ResumeActivation() {
    if (S().suspend > 0) --S().suspend;
}

// Expects _enabled to hold the new value already. A component that has not been awoken is left to
// ActivateComponent, which reads the flag itself.
void World::OnEnabledChanged(Component* c) {
    GameObject* go = c->gameObject();
    if (!c->_awoken || go->_isTemplate || S().suspend > 0) return;
    if (c->_enabled && go->activeInHierarchy() && !c->_inEffect) {
        c->_inEffect = true;
        c->OnEnable();
        if (!c->_started) S().startQueue.push_back(c);
    } else if (!c->_enabled && c->_inEffect) {
        c->_inEffect = false;
        c->OnDisable();
    }
}

// Runs until the queue stays empty, so a component activated inside a Start gets its own Start in
// the same call. One that is disabled when its turn comes loses its entry, but enabling it again
// queues it anew because _started is still false.
void World::RunStarts() {
    auto& s = S();
    while (!s.startQueue.empty()) {
        // The batch is moved out so that Start can push to the shared queue without disturbing
        // this loop.
        auto queue = std::move(s.startQueue);
        s.startQueue.clear();
        for (auto& r : queue) {
            Component* c = r.Get();
            if (!c || c->_started || !Runs(c) || c->_pendingDestroy) continue;
            c->_started = true;
            c->Start();
        }
    }
}

// Components awoken during the pass wait for the next one, and destroyed ones leave a null that is
// skipped. The list must not be compacted while this runs, as the count is fixed at the start.
void World::ForEachBehaviour(void (*fn)(Component*), bool startedOnly) {
    auto& s = S();
    size_t n = s.behaviours.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = s.behaviours[i];
        if (!c || (startedOnly && !c->_started) || c->_pendingDestroy || !Runs(c) ||
            c->gameObject()->_pendingDestroy)
            continue;
        fn(c);
    }
}

void World::RunFixedUpdate() { ForEachBehaviour([](Component* c) { c->FixedUpdate(); }, true); }
void World::RunUpdate() { ForEachBehaviour([](Component* c) { c->Update(); }, true); }
void World::RunLateUpdate() { ForEachBehaviour([](Component* c) { c->LateUpdate(); }, true); }

namespace {
// ForEachBehaviour takes a plain function pointer, which a capturing lambda cannot convert to, so
// the argument travels through this variable.
bool g_broadcastFlag = false;
}
void World::BroadcastApplicationPause(bool p) {
    g_broadcastFlag = p;
    ForEachBehaviour([](Component* c) { c->OnApplicationPause(g_broadcastFlag); }, false);
}
void World::BroadcastApplicationFocus(bool f) {
    g_broadcastFlag = f;
    ForEachBehaviour([](Component* c) { c->OnApplicationFocus(g_broadcastFlag); }, false);
}
void World::BroadcastApplicationQuit() { ForEachBehaviour([](Component* c) { c->OnApplicationQuit(); }, false); }

int World::ActiveSceneHandle() { return S().activeScene; }
void World::SetActiveSceneHandle(int h) { S().activeScene = h; }

void World::SetSceneRecursive(GameObject* go, int handle) {
    go->_scene = handle;
    for (Transform* c : go->transform()->children()) SetSceneRecursive(c->gameObject(), handle);
}

// Marks the target and leaves the work to ProcessDestroyQueue; a second request finds the mark and
// returns. Children are not marked here, only once DestroyNow reaches them.
void World::QueueDestroy(Object* target) {
    if (!target || !target->IsAlive()) return;
    if (auto* go = dynamic_cast<GameObject*>(target)) {
        if (go->_pendingDestroy) return;
        go->_pendingDestroy = true;
    } else if (auto* c = dynamic_cast<Component*>(target)) {
        if (dynamic_cast<Transform*>(c)) {
            Debug::LogError("a Transform cannot be destroyed on its own; destroy its GameObject (" + c->name() + ")");
            return;
        }
        if (c->_pendingDestroy) return;
        c->_pendingDestroy = true;
    }
    S().destroyQueue.emplace_back(target);
}

// Can be called for a component that was never awoken: its index fails the test and nothing is
// nulled.
void World::Unregister(Component* c) {
    auto& s = S();
    if (c->_behaviourIndex >= 0 && c->_behaviourIndex < static_cast<int>(s.behaviours.size()) &&
        s.behaviours[c->_behaviourIndex] == c) {
        s.behaviours[c->_behaviourIndex] = nullptr;
        s.behavioursDirty = true;
    }
    c->_behaviourIndex = -1;
}

// Works in phases over the whole subtree: mark, OnDisable, OnDestroy, detach, then mark dead and
// bury. The callbacks can therefore still reach parents, children and sibling components. The
// memory outlives this call, so a component may destroy itself from its own method.
void World::DestroyNow(Object* target) {
    if (!target || !target->IsAlive()) return;
    auto& s = S();
    if (auto* go = dynamic_cast<GameObject*>(target)) {
        std::vector<GameObject*> subtree;
        CollectSubtree(go, subtree);
        // Marked before the first callback, so that requests from inside to destroy or activate
        // these objects are ignored.
        for (GameObject* g : subtree) g->_pendingDestroy = true;
        // Indexed, with the size read anew, because a callback may change the component list.
        for (GameObject* g : subtree)
            for (size_t i = 0; i < g->_components.size(); ++i) {
                Component* c = g->_components[i].get();
                if (c->_inEffect) { c->_inEffect = false; c->OnDisable(); }
            }
        for (GameObject* g : subtree)
            for (size_t i = 0; i < g->_components.size(); ++i) {
                Component* c = g->_components[i].get();
                // A component that never had Awake gets no OnDestroy either.
                if (c->_awoken && c->IsAlive()) c->OnDestroy();
            }
        if (Transform* p = go->transform()->parent()) p->RemoveChild(go->transform());
        go->transform()->_parent = nullptr;
        for (GameObject* g : subtree) {
            for (auto& c : g->_components) {
                Unregister(c.get());
                c->MarkDestroyed();
            }
            g->MarkDestroyed();
            Bury(g);
        }
        return;
    }
    if (auto* c = dynamic_cast<Component*>(target)) {
        if (dynamic_cast<Transform*>(c)) return;
        GameObject* g = c->gameObject();
        c->_pendingDestroy = true;
        if (c->_inEffect) { c->_inEffect = false; c->OnDisable(); }
        if (c->_awoken) c->OnDestroy();
        Unregister(c);
        c->MarkDestroyed();
        auto& comps = g->_components;
        for (auto it = comps.begin(); it != comps.end(); ++it)
            if (it->get() == c) {
                // Ownership moves to the dead list because the component's own code may still be
                // on the call stack.
                s.deadComponents.push_back(std::move(*it));
                comps.erase(it);
                break;
            }
    }
}

// Runs no callbacks, as components on templates are never awoken.
void World::DestroyTemplate(GameObject* root) {
    if (!root || !root->IsAlive()) return;
    std::vector<GameObject*> subtree;
    CollectSubtree(root, subtree);
    for (GameObject* g : subtree) {
        for (auto& c : g->_components) c->MarkDestroyed();
        g->MarkDestroyed();
        Bury(g);
    }
}

void World::ProcessDestroyQueue() {
    auto& s = S();
    // OnDestroy may queue more targets, so batches are taken until none is left. Refs to things
    // already destroyed come back null and are skipped.
    while (!s.destroyQueue.empty()) {
        auto queue = std::move(s.destroyQueue);
        s.destroyQueue.clear();
        for (auto& r : queue)
            if (Object* o = r.Get()) DestroyNow(o);
    }
    if (s.behavioursDirty) {
        s.behaviours.erase(std::remove(s.behaviours.begin(), s.behaviours.end(), nullptr), s.behaviours.end());
        // The stored indices must match the new slots, or Unregister would fail its test and leave
        // a dangling pointer.
        for (size_t i = 0; i < s.behaviours.size(); ++i) s.behaviours[i]->_behaviourIndex = static_cast<int>(i);
        s.behavioursDirty = false;
    }
    // Freeing may release the last hold on a template, which queues more objects: loop.
    while (!s.deadComponents.empty() || !s.deadObjects.empty()) {
        // Moved to locals so that destructors which bury more objects push to the shared lists and
        // not to the ones being cleared.
        auto comps = std::move(s.deadComponents);
        auto objects = std::move(s.deadObjects);
        s.deadComponents.clear();
        s.deadObjects.clear();
        comps.clear();
        objects.clear();
    }
    // Comes after the freeing, since burying objects there nulls further slots.
    if (s.orderDirty) {
        s.order.erase(std::remove(s.order.begin(), s.order.end(), nullptr), s.order.end());
        for (size_t i = 0; i < s.order.size(); ++i) s.order[i]->_orderIndex = static_cast<int>(i);
        s.orderDirty = false;
    }
}

void World::DestroySceneObjects(int handle) {
    std::vector<GameObject*> roots;
    ForEachLiveObject([&](GameObject* go) {
        if (go->_scene == handle && !go->transform()->parent()) roots.push_back(go);
    });
    // Objects pending destruction count too: a scene change ends them all.
    for (GameObject* go : S().order)
        if (go && go->IsAlive() && go->_pendingDestroy && !go->_isTemplate && go->_scene == handle &&
            !go->transform()->parent() && std::find(roots.begin(), roots.end(), go) == roots.end())
            roots.push_back(go);
    // Callbacks of one root may destroy another, so each is looked up again before its turn.
    std::vector<Ref<GameObject>> refs(roots.begin(), roots.end());
    for (auto& r : refs)
        if (GameObject* go = r.Get()) DestroyNow(go);
}

// Builds the whole tree first and copies component data second. By then the map leads from source
// objects, transforms and components to their clones, so references inside the tree can be
// redirected, even to parts created later. Nothing is awake on return; the caller has to apply
// activation.
GameObject* World::Clone(const GameObject* source, bool asTemplate, CloneMap& map) {
    auto& s = S();
    ++s.suspend;
    std::vector<std::pair<const Component*, Component*>> pairs;
    std::function<GameObject*(const GameObject*, Transform*)> rec = [&](const GameObject* src, Transform* parent) {
        GameObject* go = NewObject(src->name, asTemplate);
        go->tag = src->tag;
        go->layer = src->layer;
        go->_activeSelf = src->_activeSelf;
        map.map[src] = go;
        map.map[src->transform()] = go->transform();
        Transform* t = go->transform();
        t->_localPosition = src->transform()->_localPosition;
        t->_localRotation = src->transform()->_localRotation;
        t->_localScale = src->transform()->_localScale;
        if (parent) {
            t->_parent = parent;
            parent->_children.push_back(t);
            // Children follow their parent's scene, while the root keeps the active scene given by
            // NewObject.
            go->_scene = parent->gameObject()->_scene;
        }
        for (auto& c : src->_components) {
            if (dynamic_cast<const Transform*>(c.get()) || c->_pendingDestroy) continue;
            // Looked up by the dynamic type. Without a registered factory the component is logged
            // and left out, and the rest of the object is still cloned.
            const TypeInfo* ti = Registry::FindComponent(typeid(*c));
            if (!ti || !ti->create) {
                Debug::LogError(std::string("cannot clone a component of an unregistered type (") + typeid(*c).name() +
                                ") on " + src->name);
                continue;
            }
            Component* d = ti->create();
            // Set directly, so no enable callback is triggered.
            d->_enabled = c->_enabled;
            go->AttachComponent(std::unique_ptr<Component>(d));
            map.map[c.get()] = d;
            pairs.emplace_back(c.get(), d);
        }
        for (Transform* child : src->transform()->children()) rec(child->gameObject(), t);
        return go;
    };
    GameObject* root = rec(source, nullptr);
    for (auto& [src, dst] : pairs) Registry::CopyComponent(*src, *dst, map);
    --s.suspend;
    return root;
}

// Ends the objects with their usual callbacks but leaves templates alone, since cached resources
// may still hold them.
void World::Reset() {
    auto& s = S();
    std::vector<Ref<GameObject>> roots;
    for (GameObject* go : s.order)
        if (go && go->IsAlive() && !go->_isTemplate && !go->transform()->parent()) roots.emplace_back(go);
    for (auto& r : roots)
        if (GameObject* go = r.Get()) DestroyNow(go);
    // Requests and starts left over from the callbacks are dropped; the call below then only frees
    // and compacts.
    s.destroyQueue.clear();
    s.startQueue.clear();
    ProcessDestroyQueue();
    s.activeScene = 0;
    s.suspend = 0;
}

}  // namespace engine
