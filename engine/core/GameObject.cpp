/*
 * Implements game objects: building them with their transform, attaching components, switching
 * them on and off, finding them, cloning them and destroying them. Every Instantiate overload ends
 * in one spawn routine, which clones through World, places the copy while activation is suspended
 * and then wakes it. Destruction is queued in World, at once or from a timer, unless the immediate
 * form is used.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Debug.h"
#include "engine/core/Prefab.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/Timers.h"
#include "engine/core/World.h"

namespace engine {

// The transform is wired in by hand as the first component, bypassing AttachComponent, so
// construction neither bumps the structure version nor activates anything.
GameObject::GameObject(const std::string& n, bool isTemplate) : name(n), _isTemplate(isTemplate) {
    auto t = std::make_unique<Transform>();
    t->SetFrameHooks(FrameHooksOf<Transform>());  // none: a transform never joins the frame lists
    _transform = t.get();
    t->_gameObject = this;
    _components.push_back(std::move(t));
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(const std::string& name) {
    return World::NewObject(name, false);
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    World::RefreshHierarchy(this);
    // Runs after the hierarchy refresh, because activation depends on the cached active state of
    // this object and its children. Templates stop at the flags, so none of their hooks run from
    // here.
    if (!_isTemplate) World::ApplyActivation(this);
}

// Owner and list entry are set before activation, so a hook run by it can already reach its object
// and find the component through GetComponent.
void GameObject::AttachComponent(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->_gameObject = this;
    _components.push_back(std::move(c));
    TouchStructure();
    World::ActivateComponent(raw);
}

void GameObject::SendMessage(const std::string& method, const std::string& argument) const {
    // Works on a snapshot: a called method may add components, which could reallocate the list, or
    // destroy some, which the null check then skips. Components added meanwhile don't get this
    // message.
    std::vector<Ref<Component>> comps;
    for (auto& c : _components) comps.emplace_back(c.get());
    for (auto& r : comps)
        if (Component* c = r.Get()) Registry::CallMethod(*c, method, argument);
}

GameObject* GameObject::Find(const std::string& n) {
    // The visit cannot be cut short, so the first match is kept and later ones are ignored.
    GameObject* found = nullptr;
    World::ForEachLiveObject([&](GameObject* go) {
        if (!found && go->activeInHierarchy() && go->name == n) found = go;
    });
    return found;
}

GameObject* GameObject::FindWithTag(const std::string& t) {
    GameObject* found = nullptr;
    World::ForEachLiveObject([&](GameObject* go) {
        if (!found && go->activeInHierarchy() && go->tag == t) found = go;
    });
    return found;
}

// ---- creation and destruction --------------------------------------------------------------

static GameObject* Spawn(const GameObject* original, const Vector3* position, const Quaternion* rotation,
                         Transform* parent, CloneMap& map) {
    if (!original) {
        Debug::LogError("Instantiate: the original is missing");
        return nullptr;
    }
    GameObject* go = World::Clone(original, false, map);
    // The clone is placed before it wakes, so Awake sees its final position.
    World::SuspendActivation();
    // A parented clone joins its parent's scene, which may differ from the active one. Position
    // and rotation are applied after parenting, and a null pointer leaves the clone's own value.
    World::SetSceneRecursive(go, parent ? parent->gameObject()->sceneHandle() : World::ActiveSceneHandle());
    if (parent) go->transform()->SetParent(parent, false);
    if (position) go->transform()->SetPosition(*position);
    if (rotation) go->transform()->SetRotation(*rotation);
    World::ResumeActivation();
    World::ApplyActivation(go);
    return go;
}

GameObject* Instantiate(const GameObject* original, Transform* parent) {
    CloneMap map;
    return Spawn(original, nullptr, nullptr, parent, map);
}
GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    CloneMap map;
    return Spawn(original, &position, &rotation, parent, map);
}
GameObject* Instantiate(const Prefab& original, Transform* parent) {
    return Instantiate(original.root(), parent);
}
GameObject* Instantiate(const Prefab& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    return Instantiate(original.root(), position, rotation, parent);
}

Component* InstantiateComponent(const Component* original, const Vector3* position,
                                const Quaternion* rotation, Transform* parent) {
    if (!original) {
        Debug::LogError("Instantiate: the original is missing");
        return nullptr;
    }
    CloneMap map;
    // The clone's Awake may already look for its sibling components; they all exist by then.
    if (!Spawn(original->gameObject(), position, rotation, parent, map)) return nullptr;
    // The map pairs originals with their copies, so this finds the exact counterpart even when the
    // object carries several components of the same type.
    return static_cast<Component*>(map.Find(original));
}

void Destroy(Object* target, float delay) {
    if (!target || !target->IsAlive()) return;
    if (delay <= 0.0f) {
        World::QueueDestroy(target);
        return;
    }
    // The target may die before the timer fires, so the callback holds a Ref rather than a raw
    // pointer. After Destroy(x, 2) and then Destroy(x) a second later, the timer finds nothing
    // left to queue.
    Ref<Object> r(target);
    Timers::After(target, delay, [r] {
        if (Object* o = r.Get()) World::QueueDestroy(o);
    });
}

void DestroyImmediate(Object* target) {
    World::DestroyNow(target);
}

void DontDestroyOnLoad(GameObject* target) {
    if (!target || !target->IsAlive()) return;
    if (target->isTemplate()) {
        Debug::LogError("DontDestroyOnLoad: " + target->name + " is a template, not a scene object");
        return;
    }
    // Scene membership moves with the whole tree: for A > B > C, a call on C keeps A and
    // everything below it. A scene load clears objects by the old scene's handle, so those under
    // this separate handle stay.
    Transform* root = target->transform()->root();
    if (root != target->transform())
        Debug::LogWarning("DontDestroyOnLoad works on root objects; keeping the root of " + target->name);
    World::SetSceneRecursive(root->gameObject(), World::DONT_DESTROY_SCENE);
}

}  // namespace engine
