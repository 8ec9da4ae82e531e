#include "engine/core/World.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

namespace engine {

namespace {
struct State {
    std::unordered_map<GameObject*, std::unique_ptr<GameObject>> objects;
    std::vector<GameObject*> order;      // creation order; nulls are compacted at frame end
    std::vector<Component*> behaviours;  // awoken components; nulls compacted at frame end
    // Per frame hook, the awoken components whose type overrides it, in waking order (the order
    // they are called in). Entries that do not run now are skipped by their _runs flag, so
    // the order stays exact; destroyed ones leave a null, compacted at frame end.
    std::vector<Component*> hooks[FRAME_HOOK_COUNT];
    bool hooksDirty = false;
    std::vector<Ref<Component>> startQueue;
    std::vector<Ref<Object>> destroyQueue;
    std::vector<std::unique_ptr<GameObject>> deadObjects;  // freed at frame end
    std::vector<std::unique_ptr<Component>> deadComponents;
    int activeScene = 0;
    int suspend = 0;  // > 0 while a clone is being assembled: no lifecycle calls yet
    int busy = 0;     // > 0 while game code may be running: nothing is freed or compacted
    bool orderDirty = false, behavioursDirty = false;
};
// Never destroyed, so templates owned by cached resources can be released at exit safely.
State& S() {
    static State* s = new State;
    return *s;
}

// Depth first, parents before their children (the order hooks run in). Iterative, so a very
// deep hierarchy cannot exhaust the stack.
void CollectSubtree(GameObject* root, std::vector<GameObject*>& out) {
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        out.push_back(g);
        const auto& kids = g->transform()->children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back((*it)->gameObject());
    }
}
}  // namespace

World::CallbackScope::CallbackScope() {
    ++S().busy;
}
World::CallbackScope::~CallbackScope() {
    --S().busy;
}

// Moves a dead object out of the store; it is freed at the end of the frame.
void World::Bury(GameObject* g) {
    auto& s = S();
    if (g->_orderIndex >= 0 && g->_orderIndex < static_cast<int>(s.order.size()) &&
        s.order[g->_orderIndex] == g)
        s.order[g->_orderIndex] = nullptr;
    g->_orderIndex = -1;
    s.orderDirty = true;
    auto it = s.objects.find(g);
    if (it != s.objects.end()) {
        s.deadObjects.push_back(std::move(it->second));
        s.objects.erase(it);
    }
}

void World::RefreshHierarchy(GameObject* root) {
    std::vector<GameObject*> stack{root};
    while (!stack.empty()) {
        GameObject* g = stack.back();
        stack.pop_back();
        Transform* p = g->_transform->_parent;
        GameObject* pg = p ? p->_gameObject : nullptr;
        const bool active = g->_activeSelf && (!pg || pg->_activeInHierarchy);
        const bool doomed = g->_pendingDestroy || (pg && pg->_doomed);
        if (active != g->_activeInHierarchy || doomed != g->_doomed) {
            g->_activeInHierarchy = active;
            g->_doomed = doomed;
            RefreshRuns(g);
        }
        for (Transform* c : g->_transform->_children) stack.push_back(c->_gameObject);
    }
}

void World::ForEachLiveObject(const std::function<void(GameObject*)>& fn) {
    auto& s = S();
    CallbackScope busy;
    size_t n = s.order.size();
    for (size_t i = 0; i < n && i < s.order.size(); ++i) {
        GameObject* go = s.order[i];
        if (go && go->IsAlive() && !go->_doomed && !go->_isTemplate) fn(go);
    }
}

size_t World::LiveObjectCount() {
    size_t n = 0;
    ForEachLiveObject([&](GameObject*) { ++n; });
    return n;
}

size_t World::StoredObjectCount() {
    return S().objects.size() + S().deadObjects.size();
}
size_t World::BehaviourSlotCount() {
    return S().behaviours.size();
}
size_t World::OrderSlotCount() {
    return S().order.size();
}
size_t World::HookSlotCount() {
    size_t n = 0;
    for (auto& list : S().hooks) n += list.size();
    return n;
}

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
    return c && c->IsAlive() && c->_enabled && c->_gameObject && c->_gameObject->_activeInHierarchy;
}

// The frame hooks call a component exactly when this holds; every change to one of its inputs
// refreshes the flag, so the loop reads nothing but the component.
void World::RefreshRuns(Component* c) {
    c->_runs = c->_started && !c->_pendingDestroy && Runs(c) && !c->_gameObject->_doomed;
}

void World::RefreshRuns(GameObject* g) {
    for (auto& c : g->_components) RefreshRuns(c.get());
}

void World::ActivateComponent(Component* c) {
    auto& s = S();
    GameObject* go = c->gameObject();
    if (s.suspend > 0 || !c->IsAlive() || go->_isTemplate || go->_doomed || c->_pendingDestroy) return;
    CallbackScope busy;
    if (!go->_activeInHierarchy) {
        if (c->_inEffect) {
            c->_inEffect = false;
            c->OnDisable();
        }
        return;
    }
    if (!c->_awoken) {
        c->_awoken = true;
        c->_behaviourIndex = static_cast<int>(s.behaviours.size());
        s.behaviours.push_back(c);
        for (int h = 0; h < FRAME_HOOK_COUNT; ++h)
            if (c->_frameHooks & (1u << h)) {
                c->_hookSlot[h] = static_cast<int>(s.hooks[h].size());
                s.hooks[h].push_back(c);
            }
        c->Awake();
        if (!c->IsAlive() || c->_pendingDestroy || go->_doomed || !go->_activeInHierarchy) return;
    }
    if (c->_enabled && !c->_inEffect) {
        c->_inEffect = true;
        c->OnEnable();
        if (!c->_started) s.startQueue.push_back(c);
    }
}

void World::ApplyActivation(GameObject* root) {
    if (S().suspend > 0) return;
    CallbackScope busy;
    std::vector<GameObject*> subtree;
    CollectSubtree(root, subtree);
    // Hooks may add, remove or destroy components meanwhile: walk handles, not the lists.
    std::vector<Ref<Component>> comps;
    for (GameObject* go : subtree)
        for (auto& c : go->_components) comps.emplace_back(c.get());
    for (auto& r : comps)
        if (Component* c = r.Get()) ActivateComponent(c);
}

void World::SuspendActivation() {
    ++S().suspend;
}
void World::ResumeActivation() {
    if (S().suspend > 0) --S().suspend;
}

void World::OnEnabledChanged(Component* c) {
    GameObject* go = c->gameObject();
    RefreshRuns(c);
    if (!c->_awoken || !c->IsAlive() || go->_isTemplate || S().suspend > 0) return;
    CallbackScope busy;
    if (c->_enabled && go->_activeInHierarchy && !go->_doomed && !c->_pendingDestroy && !c->_inEffect) {
        c->_inEffect = true;
        c->OnEnable();
        if (!c->_started) S().startQueue.push_back(c);
    } else if (!c->_enabled && c->_inEffect) {
        c->_inEffect = false;
        c->OnDisable();
    }
}

void World::RunStarts() {
    auto& s = S();
    CallbackScope busy;
    while (!s.startQueue.empty()) {
        auto queue = std::move(s.startQueue);
        s.startQueue.clear();
        for (auto& r : queue) {
            Component* c = r.Get();
            if (!c || c->_started || !Runs(c) || c->_pendingDestroy || c->_gameObject->_doomed) continue;
            c->_started = true;
            RefreshRuns(c);
            c->Start();
        }
    }
}

template <void (Component::*Hook)()>
void World::RunHook(int hook) {
    auto& list = S().hooks[hook];
    CallbackScope busy;
    // Components that wake during the pass wait for the next one (they have not started yet).
    const size_t n = list.size();
    // Components live all over the heap: ask for the ones a few calls ahead early, so a large
    // world costs per call what a small one does.
    constexpr size_t ahead = 8;
    for (size_t i = 0; i < n; ++i) {
        // Re-read each time: a hook may wake components and so grow (move) the list.
        Component* const* slots = list.data();
        if (i + ahead < n && slots[i + ahead]) __builtin_prefetch(slots[i + ahead]);
        Component* c = slots[i];
        if (c && c->_runs) (c->*Hook)();
    }
}

template <class Fn>
void World::ForEachBehaviour(const Fn& fn, bool startedOnly) {
    auto& s = S();
    CallbackScope busy;
    // Components that wake during the pass wait for the next one (they have not started yet).
    size_t n = s.behaviours.size();
    for (size_t i = 0; i < n && i < s.behaviours.size(); ++i) {
        Component* c = s.behaviours[i];
        if (!c || (startedOnly && !c->_started) || c->_pendingDestroy || !Runs(c) || c->_gameObject->_doomed)
            continue;
        fn(c);
    }
}

void World::RunFixedUpdate() {
    RunHook<&Component::FixedUpdate>(HOOK_FIXED_UPDATE);
}
void World::RunUpdate() {
    RunHook<&Component::Update>(HOOK_UPDATE);
}
void World::RunLateUpdate() {
    RunHook<&Component::LateUpdate>(HOOK_LATE_UPDATE);
}

// The flag travels with each pass, so a handler that flips pause again cannot change what
// the remaining receivers of this pass are told.
void World::BroadcastApplicationPause(bool p) {
    ForEachBehaviour([p](Component* c) { c->OnApplicationPause(p); }, false);
}
void World::BroadcastApplicationFocus(bool f) {
    ForEachBehaviour([f](Component* c) { c->OnApplicationFocus(f); }, false);
}
void World::BroadcastApplicationQuit() {
    ForEachBehaviour([](Component* c) { c->OnApplicationQuit(); }, false);
}

int World::ActiveSceneHandle() {
    return S().activeScene;
}
void World::SetActiveSceneHandle(int h) {
    S().activeScene = h;
}

void World::SetSceneRecursive(GameObject* go, int handle) {
    std::vector<GameObject*> subtree;
    CollectSubtree(go, subtree);
    for (GameObject* g : subtree) g->_scene = handle;
}

void World::QueueDestroy(Object* target) {
    if (!target || !target->IsAlive()) return;
    if (auto* go = dynamic_cast<GameObject*>(target)) {
        if (go->_isTemplate) {
            // Its resource still hands it out; destroying it would leave the cache dangling.
            Debug::LogError("a template cannot be destroyed (" + go->name +
                            "); destroy its instances instead");
            return;
        }
        if (go->_pendingDestroy) return;
        go->_pendingDestroy = true;
        GameObject::TouchStructure();
        RefreshHierarchy(go);
    } else if (auto* c = dynamic_cast<Component*>(target)) {
        if (dynamic_cast<Transform*>(c)) {
            Debug::LogError("a Transform cannot be destroyed on its own; destroy its GameObject (" +
                            c->name() + ")");
            return;
        }
        if (c->_gameObject && c->_gameObject->_isTemplate) {
            Debug::LogError("a component of a template cannot be destroyed (" + c->name() + ")");
            return;
        }
        if (c->_pendingDestroy) return;
        c->_pendingDestroy = true;
        GameObject::TouchStructure();
        RefreshRuns(c);
    }
    S().destroyQueue.emplace_back(target);
}

void World::Unregister(Component* c) {
    auto& s = S();
    if (c->_behaviourIndex >= 0 && c->_behaviourIndex < static_cast<int>(s.behaviours.size()) &&
        s.behaviours[c->_behaviourIndex] == c) {
        s.behaviours[c->_behaviourIndex] = nullptr;
        s.behavioursDirty = true;
    }
    c->_behaviourIndex = -1;
    for (int h = 0; h < FRAME_HOOK_COUNT; ++h) {
        int i = c->_hookSlot[h];
        if (i >= 0 && i < static_cast<int>(s.hooks[h].size()) && s.hooks[h][i] == c) {
            s.hooks[h][i] = nullptr;
            s.hooksDirty = true;
        }
        c->_hookSlot[h] = -1;
    }
    c->_runs = false;
}

void World::DestroyNow(Object* target) {
    if (!target || !target->IsAlive()) return;
    if (auto* go = dynamic_cast<GameObject*>(target)) {
        if (go->_isTemplate) {
            Debug::LogError("a template cannot be destroyed (" + go->name +
                            "); destroy its instances instead");
            return;
        }
        DestroyObjectNow(go);
    } else if (auto* c = dynamic_cast<Component*>(target)) {
        DestroyComponentNow(c);
    }
}

void World::DestroyObjectNow(GameObject* go) {
    // Already on its way out further up the stack (a hook destroying its own object again).
    if (go->_dying) return;
    CallbackScope busy;
    std::vector<GameObject*> batch;
    CollectSubtree(go, batch);
    for (GameObject* g : batch) {
        g->_dying = true;
        g->_pendingDestroy = true;
        GameObject::TouchStructure();
        g->_doomed = true;
        RefreshRuns(g);
    }
    // OnDisable for every component in effect, then OnDestroy for every one that woke. Hooks
    // may add or destroy components meanwhile, so walk handles; one already dying is skipped.
    std::vector<Ref<Component>> comps;
    for (GameObject* g : batch)
        for (auto& c : g->_components) comps.emplace_back(c.get());
    for (auto& r : comps) {
        Component* c = r.Get();
        if (c && !c->_dying && c->_inEffect) {
            c->_inEffect = false;
            c->OnDisable();
        }
    }
    for (auto& r : comps) {
        Component* c = r.Get();
        if (!c || c->_dying) continue;
        c->_dying = true;
        c->_pendingDestroy = true;
        GameObject::TouchStructure();
        c->_runs = false;
        if (c->_awoken) c->OnDestroy();
    }
    // Objects the hooks parented into the dying tree go with it.
    std::vector<GameObject*> newcomers;
    for (GameObject* g : batch)
        for (Transform* t : g->_transform->_children)
            if (!t->_gameObject->_dying) newcomers.push_back(t->_gameObject);
    for (GameObject* n : newcomers) DestroyObjectNow(n);
    for (GameObject* g : batch) {
        Transform* t = g->_transform;
        // The root leaves its parent; so does a member a hook moved out of the tree, which
        // still dies (it belonged to the tree when its destruction began).
        if (Transform* p = t->_parent; p && (g == go || !p->_gameObject->_dying)) {
            p->RemoveChild(t);
            t->_parent = nullptr;
            t->Touch();
            GameObject::TouchStructure();
        }
        for (auto& c : g->_components) {
            c->_dying = true;
            Unregister(c.get());
            c->MarkDestroyed();
        }
        g->MarkDestroyed();
        Bury(g);
    }
}

void World::DestroyComponentNow(Component* c) {
    if (c->_dying) return;
    if (dynamic_cast<Transform*>(c)) {
        Debug::LogError("a Transform cannot be destroyed on its own; destroy its GameObject (" + c->name() +
                        ")");
        return;
    }
    GameObject* g = c->_gameObject;
    if (g && g->_isTemplate) {
        Debug::LogError("a component of a template cannot be destroyed (" + c->name() + ")");
        return;
    }
    if (g && g->_dying) return;  // its object's destruction takes it along
    CallbackScope busy;
    c->_dying = true;
    c->_pendingDestroy = true;
    GameObject::TouchStructure();
    c->_runs = false;
    if (c->_inEffect) {
        c->_inEffect = false;
        c->OnDisable();
    }
    if (c->_awoken) c->OnDestroy();
    Unregister(c);
    c->MarkDestroyed();
    if (!g) return;
    auto& comps = g->_components;
    for (auto it = comps.begin(); it != comps.end(); ++it)
        if (it->get() == c) {
            S().deadComponents.push_back(std::move(*it));
            comps.erase(it);
            break;
        }
}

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
    while (!s.destroyQueue.empty()) {
        auto queue = std::move(s.destroyQueue);
        s.destroyQueue.clear();
        for (auto& r : queue)
            if (Object* o = r.Get()) DestroyNow(o);
    }
    // Called from inside a hook (a scene loaded at once from Update): the caller may still be
    // running on an object just destroyed, so freeing waits for the end of the frame.
    if (s.busy > 0) return;
    if (s.behavioursDirty) {
        s.behaviours.erase(std::remove(s.behaviours.begin(), s.behaviours.end(), nullptr),
                           s.behaviours.end());
        for (size_t i = 0; i < s.behaviours.size(); ++i)
            s.behaviours[i]->_behaviourIndex = static_cast<int>(i);
        s.behavioursDirty = false;
    }
    if (s.hooksDirty) {
        for (int h = 0; h < FRAME_HOOK_COUNT; ++h) {
            auto& list = s.hooks[h];
            list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
            for (size_t i = 0; i < list.size(); ++i) list[i]->_hookSlot[h] = static_cast<int>(i);
        }
        s.hooksDirty = false;
    }
    // Freeing may release the last hold on a template, which queues more objects: loop.
    while (!s.deadComponents.empty() || !s.deadObjects.empty()) {
        auto comps = std::move(s.deadComponents);
        auto objects = std::move(s.deadObjects);
        s.deadComponents.clear();
        s.deadObjects.clear();
        comps.clear();
        objects.clear();
    }
    if (s.orderDirty) {
        s.order.erase(std::remove(s.order.begin(), s.order.end(), nullptr), s.order.end());
        for (size_t i = 0; i < s.order.size(); ++i) s.order[i]->_orderIndex = static_cast<int>(i);
        s.orderDirty = false;
    }
}

void World::DestroySceneObjects(int handle) {
    std::vector<Ref<GameObject>> roots;
    // Objects pending destruction count too: a scene change ends them all.
    for (GameObject* go : S().order)
        if (go && go->IsAlive() && !go->_isTemplate && go->_scene == handle && !go->transform()->parent())
            roots.emplace_back(go);
    for (auto& r : roots)
        if (GameObject* go = r.Get()) DestroyNow(go);
}

size_t World::CountSceneObjects(int handle) {
    size_t n = 0;
    for (GameObject* go : S().order)
        if (go && go->IsAlive() && !go->_isTemplate && go->_scene == handle) ++n;
    return n;
}

GameObject* World::Clone(const GameObject* source, bool asTemplate, CloneMap& map) {
    auto& s = S();
    ++s.suspend;
    std::vector<std::pair<const Component*, Component*>> pairs;
    // Depth first with a stack of its own, parents before children and siblings in order, so a
    // deep template cannot exhaust the call stack.
    GameObject* root = nullptr;
    std::vector<std::pair<const GameObject*, Transform*>> todo{{source, nullptr}};
    while (!todo.empty()) {
        auto [src, parent] = todo.back();
        todo.pop_back();
        GameObject* go = NewObject(src->name, asTemplate);
        if (!root) root = go;
        go->tag = src->tag;
        go->layer = src->layer;
        go->_activeSelf = src->_activeSelf;
        map.map[src] = go;
        map.map[src->transform()] = go->transform();
        Transform* t = go->transform();
        t->SetLocalPosition(src->transform()->_localPosition);
        t->SetLocalRotation(src->transform()->_localRotation);
        t->SetLocalScale(src->transform()->_localScale);
        if (parent) {
            t->_parent = parent;
            t->Touch();
            parent->_children.push_back(t);
            go->_scene = parent->gameObject()->_scene;
        }
        RefreshHierarchy(go);
        for (auto& c : src->_components) {
            if (dynamic_cast<const Transform*>(c.get()) || c->_pendingDestroy) continue;
            const TypeInfo* ti = Registry::FindComponent(typeid(*c));
            if (!ti || !ti->create) {
                Debug::LogError(std::string("cannot clone a component of an unregistered type (") +
                                typeid(*c).name() + ") on " + src->name);
                continue;
            }
            Component* d = ti->create();
            d->_enabled = c->_enabled;
            go->AttachComponent(std::unique_ptr<Component>(d));
            map.map[c.get()] = d;
            pairs.emplace_back(c.get(), d);
        }
        const auto& kids = src->transform()->children();
        for (auto it = kids.rbegin(); it != kids.rend(); ++it) todo.emplace_back((*it)->gameObject(), t);
    }
    for (auto& [src, dst] : pairs) Registry::CopyComponent(*src, *dst, map);
    --s.suspend;
    return root;
}

void World::Reset() {
    auto& s = S();
    std::vector<Ref<GameObject>> roots;
    for (GameObject* go : s.order)
        if (go && go->IsAlive() && !go->_isTemplate && !go->transform()->parent()) roots.emplace_back(go);
    for (auto& r : roots)
        if (GameObject* go = r.Get()) DestroyNow(go);
    s.destroyQueue.clear();
    s.startQueue.clear();
    ProcessDestroyQueue();
    s.activeScene = 0;
    s.suspend = 0;
}

}  // namespace engine
