#pragma once
// Base of everything that lives in the world (objects and their components) and of the
// weak handle Ref<T>, which reads empty once its target has been destroyed.
#include <memory>
#include <string>

namespace engine {

namespace detail {
struct Life {
    bool alive = true;
};
}  // namespace detail

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    int GetInstanceID() const { return _instanceId; }
    // False once destroyed (at the end of the frame of Destroy, or at once for DestroyImmediate).
    // Read from the object itself: the frame loop tests it for every call it makes.
    bool IsAlive() const { return _alive; }
    // True from Destroy until the end of the frame (and after): such objects no longer run.
    virtual bool IsDestroying() const { return !_alive; }
    // The shared block weak references watch. Made on first request: most objects never get one.
    const std::shared_ptr<detail::Life>& LifeToken() const;

protected:
    void MarkDestroyed() {
        _alive = false;
        if (_life) _life->alive = false;
    }
    friend class World;

    // Components only: the frame loop calls this one's hooks. Kept beside the type pointer,
    // the one other thing a call reads, so a call touches one cache line of the object.
    bool _runs = false;

private:
    int _instanceId;
    bool _alive = true;
    mutable std::shared_ptr<detail::Life> _life;
};

// A weak reference to an Object (or a subclass). Test before use: Get() is null after the
// target's destruction, even though the handle itself stays valid.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT
    Ref(T* p) : _ptr(p) {   // NOLINT: refs are made from pointers everywhere
        if (p) _life = p->LifeToken();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : _life(o.LifeTokenPtr()), _ptr(o.Raw()) {}  // NOLINT

    T* Get() const { return (_life && _life->alive) ? _ptr : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    void Reset() {
        _life.reset();
        _ptr = nullptr;
    }

    // For the engine's bookkeeping: the pointer even when dead (never dereference it).
    T* Raw() const { return _ptr; }
    const std::shared_ptr<detail::Life>& LifeTokenPtr() const { return _life; }

private:
    std::shared_ptr<detail::Life> _life;
    T* _ptr = nullptr;
};

}  // namespace engine
