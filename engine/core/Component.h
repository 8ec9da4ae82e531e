#pragma once
// A component: the unit of game behaviour attached to a GameObject. The engine calls the hooks
// in the usual order: Awake and OnEnable when an active object is created, Start before the
// first Update, FixedUpdate on every physics step, OnDisable/OnEnable on (de)activation,
// OnDestroy at destruction.
#include <cstdint>
#include <string>
#include <type_traits>

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;
class Collider2D;
class Collision2D;
class Collider;

// The per-frame hooks the loop keeps a list for. A type that overrides none of them never
// costs the loop anything.
enum FrameHook : uint8_t {
    HOOK_FIXED_UPDATE = 0,
    HOOK_UPDATE = 1,
    HOOK_LATE_UPDATE = 2,
    FRAME_HOOK_COUNT = 3,
    // Not frame lists: which contact messages the type takes, so the physics worlds pass over
    // the components that would do nothing with them.
    HOOK_CONTACTS_2D = 3,  // OnTrigger*2D, OnCollision*2D
    HOOK_TRIGGERS_3D = 4,  // OnTriggerEnter/Stay/Exit
};
constexpr uint8_t ALL_FRAME_HOOKS = (1u << (HOOK_TRIGGERS_3D + 1)) - 1;

template <class T>
constexpr uint8_t FrameHooksOf();

struct PointerEvent {
    int pointerId = -1;      // finger id, or -1 for the mouse
    Vector2 screenPosition;  // pixels, origin bottom-left
    Vector3 worldPosition;   // where the ray met the collider
};

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject* gameObject() const { return _gameObject; }
    Transform* transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& t) const;

    bool enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy.
    bool isActiveAndEnabled() const;
    bool IsDestroying() const override;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // Calls the registered method `method` on every component of this object.
    void SendMessage(const std::string& method, const std::string& argument = {}) const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
    virtual void OnTriggerStay2D(Collider2D* /*other*/) {}
    virtual void OnTriggerExit2D(Collider2D* /*other*/) {}
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionStay2D(const Collision2D& /*collision*/) {}
    virtual void OnCollisionExit2D(const Collision2D& /*collision*/) {}
    virtual void OnTriggerEnter(Collider* /*other*/) {}
    virtual void OnTriggerStay(Collider* /*other*/) {}
    virtual void OnTriggerExit(Collider* /*other*/) {}

    virtual void OnPointerDown(const PointerEvent& /*e*/) {}
    virtual void OnPointerUp(const PointerEvent& /*e*/) {}
    virtual void OnPointerEnter(const PointerEvent& /*e*/) {}
    virtual void OnPointerExit(const PointerEvent& /*e*/) {}

    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

    // Which frame hooks this object's type overrides (all, unless its type was known when it
    // was made: AddComponent<T> and the registry's factories set it).
    void SetFrameHooks(uint8_t mask) { _frameHooks = mask; }
    // Whether its type may do anything with 2D contact messages, or with 3D trigger messages.
    bool HearsContacts2D() const { return _frameHooks & (1u << HOOK_CONTACTS_2D); }
    bool HearsTriggers3D() const { return _frameHooks & (1u << HOOK_TRIGGERS_3D); }

private:
    friend class World;
    friend class GameObject;
    GameObject* _gameObject = nullptr;
    int _hookSlot[FRAME_HOOK_COUNT] = {-1, -1, -1};  // place in each frame hook list
    uint8_t _frameHooks = ALL_FRAME_HOOKS;
    bool _enabled = true;
    bool _awoken = false;
    bool _started = false;
    bool _inEffect = false;  // OnEnable has run and OnDisable not since
    bool _pendingDestroy = false;
    bool _dying = false;  // its OnDisable/OnDestroy are running: a second destroy is a no-op
    int _behaviourIndex = -1;
};

// Whether T (or a class between it and Component) overrides a hook. One it cannot see
// (declared private) counts as overridden, which only costs a skipped call.
template <class T>
constexpr uint8_t FrameHooksOf() {
    uint8_t mask = 0;
    if constexpr (requires { &T::FixedUpdate; }) {
        if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>)
            mask |= 1u << HOOK_FIXED_UPDATE;
    } else {
        mask |= 1u << HOOK_FIXED_UPDATE;
    }
    if constexpr (requires { &T::Update; }) {
        if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) mask |= 1u << HOOK_UPDATE;
    } else {
        mask |= 1u << HOOK_UPDATE;
    }
    if constexpr (requires { &T::LateUpdate; }) {
        if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>)
            mask |= 1u << HOOK_LATE_UPDATE;
    } else {
        mask |= 1u << HOOK_LATE_UPDATE;
    }
    // A message hook counts as overridden unless T plainly has Component's own (found in
    // Component itself, so its member pointer is Component's type).
    using On2D = void (Component::*)(Collider2D*);
    using OnCollision2D = void (Component::*)(const Collision2D&);
    using On3D = void (Component::*)(Collider*);
    bool contacts2D = true, triggers3D = true;
    if constexpr (requires {
                      &T::OnTriggerEnter2D;
                      &T::OnTriggerStay2D;
                      &T::OnTriggerExit2D;
                      &T::OnCollisionEnter2D;
                      &T::OnCollisionStay2D;
                      &T::OnCollisionExit2D;
                  })
        contacts2D = !(std::is_same_v<decltype(&T::OnTriggerEnter2D), On2D> &&
                       std::is_same_v<decltype(&T::OnTriggerStay2D), On2D> &&
                       std::is_same_v<decltype(&T::OnTriggerExit2D), On2D> &&
                       std::is_same_v<decltype(&T::OnCollisionEnter2D), OnCollision2D> &&
                       std::is_same_v<decltype(&T::OnCollisionStay2D), OnCollision2D> &&
                       std::is_same_v<decltype(&T::OnCollisionExit2D), OnCollision2D>);
    if constexpr (requires {
                      &T::OnTriggerEnter;
                      &T::OnTriggerStay;
                      &T::OnTriggerExit;
                  })
        triggers3D = !(std::is_same_v<decltype(&T::OnTriggerEnter), On3D> &&
                       std::is_same_v<decltype(&T::OnTriggerStay), On3D> &&
                       std::is_same_v<decltype(&T::OnTriggerExit), On3D>);
    if (contacts2D) mask |= 1u << HOOK_CONTACTS_2D;
    if (triggers3D) mask |= 1u << HOOK_TRIGGERS_3D;
    return mask;
}

}  // namespace engine
// Component's template members are defined in GameObject.h, which every user includes.
