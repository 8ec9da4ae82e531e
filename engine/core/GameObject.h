#pragma once
// A node of the world: name, active flag, layer, tag, a Transform and components.
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class Prefab;

class GameObject final : public Object {
public:
    // Creates a live, active object at the root of the active scene.
    static GameObject* Create(const std::string& name = "GameObject");

    // Changes whenever a component joins an object or is marked for destruction, or an object
    // changes parents: what GetComponent and GetComponentInParent find only changes with it, so
    // a caller may keep a lookup while it stays the same.
    static uint64_t StructureVersion() { return s_structureVersion; }
    static void TouchStructure() { ++s_structureVersion; }
    ~GameObject() override;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    Transform* transform() const { return _transform; }
    bool activeSelf() const { return _activeSelf; }
    // Cached: kept up to date by SetActive and SetParent, so the per-frame checks stay cheap.
    bool activeInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);
    bool CompareTag(const std::string& t) const { return tag == t; }
    // A template (a loaded prefab) is never part of the running world.
    bool isTemplate() const { return _isTemplate; }
    int sceneHandle() const { return _scene; }
    // Also true below an object that is pending destruction: its children go with it.
    bool IsDestroying() const override { return _doomed || !IsAlive(); }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        raw->SetFrameHooks(FrameHooksOf<T>());
        AttachComponent(std::move(c));
        return raw;
    }
    // Adds an already-made component (loaders create them by type name).
    Component* AddComponent(std::unique_ptr<Component> c) {
        Component* raw = c.get();
        AttachComponent(std::move(c));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (auto& c : _components)
            if (!c->_pendingDestroy)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : _components)
            if (!c->_pendingDestroy)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return _components; }

    // Calls the method registered under `method` on each component that has one.
    void SendMessage(const std::string& method, const std::string& argument = {}) const;

    static GameObject* Find(const std::string& name);
    static GameObject* FindWithTag(const std::string& tag);

private:
    friend class World;
    friend class Component;
    inline static uint64_t s_structureVersion = 0;
    GameObject(const std::string& name, bool isTemplate);
    void AttachComponent(std::unique_ptr<Component> c);

    Transform* _transform = nullptr;
    std::vector<std::unique_ptr<Component>> _components;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _isTemplate = false;
    bool _pendingDestroy = false;
    bool _doomed = false;  // pending destruction itself or through a parent
    bool _dying = false;   // its subtree's OnDisable/OnDestroy are running
    int _scene = 0;
    int _orderIndex = -1;  // slot in the world's creation-order list
};

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* c : _transform->children())
        if (T* t = c->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !activeInHierarchy()) return out;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (Transform* c : _transform->children())
        for (T* t : c->gameObject()->GetComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = _transform; t; t = t->parent())
        if (T* c = t->gameObject()->GetComponent<T>()) return c;
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return _gameObject ? _gameObject->GetComponent<T>() : nullptr;
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return _gameObject ? _gameObject->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T>
T* Component::GetComponentInParent() const {
    return _gameObject ? _gameObject->GetComponentInParent<T>() : nullptr;
}

// Creating and destroying objects.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
GameObject* Instantiate(const Prefab& original, Transform* parent = nullptr);
GameObject* Instantiate(const Prefab& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);
// Clones the component's object and returns the clone's matching component.
Component* InstantiateComponent(const Component* original, const Vector3* position,
                                const Quaternion* rotation, Transform* parent);
template <class T>
T* Instantiate(const T* original, Transform* parent = nullptr) requires(std::is_base_of_v<Component, T>) {
    return static_cast<T*>(InstantiateComponent(original, nullptr, nullptr, parent));
}
template <class T>
T* Instantiate(const T* original, const Vector3& position, const Quaternion& rotation,
               Transform* parent = nullptr) requires(std::is_base_of_v<Component, T>) {
    return static_cast<T*>(InstantiateComponent(original, &position, &rotation, parent));
}

// Destroys an object (with its children) or a component at the end of this frame, or after
// `delay` seconds of scaled time.
void Destroy(Object* target, float delay = 0.0f);
void DestroyImmediate(Object* target);
// Keeps a root object (and its children) alive across scene loads.
void DontDestroyOnLoad(GameObject* target);

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false);
template <class T>
T* FindObjectOfType(bool includeInactive = false);

}  // namespace engine

#include "engine/core/World.h"

namespace engine {
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive) {
    std::vector<T*> out;
    World::ForEachLiveObject([&](GameObject* go) {
        if (!includeInactive && !go->activeInHierarchy()) return;
        for (T* t : go->GetComponents<T>()) out.push_back(t);
    });
    return out;
}
template <class T>
T* FindObjectOfType(bool includeInactive) {
    T* found = nullptr;
    World::ForEachLiveObject([&](GameObject* go) {
        if (found || (!includeInactive && !go->activeInHierarchy())) return;
        found = go->GetComponent<T>();
    });
    return found;
}
}  // namespace engine
