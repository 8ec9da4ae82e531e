#pragma once
// Multicast callbacks. Handlers run in attach order; each Attach returns a Subscription
// that detaches its handler when destroyed, so a component holding its subscriptions is
// never called after its death. Handlers may attach or detach others while being called.
#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> detach) : _detach(std::move(detach)) {}
    Subscription(Subscription&& o) noexcept : _detach(std::exchange(o._detach, nullptr)) {}
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) {
            Reset();
            _detach = std::exchange(o._detach, nullptr);
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }
    void Reset() {
        if (_detach) {
            auto d = std::move(_detach);
            _detach = nullptr;
            d();
        }
    }
    bool Active() const { return static_cast<bool>(_detach); }

private:
    std::function<void()> _detach;
};

template <class... Args>
class Callback {
public:
    using Handler = std::function<void(Args...)>;

    Callback() : _state(std::make_shared<State>()) {}
    Callback(const Callback&) = delete;
    Callback& operator=(const Callback&) = delete;

    [[nodiscard]] Subscription Attach(Handler h) {
        int id = ++_state->nextId;
        _state->handlers.push_back({id, std::move(h)});
        std::weak_ptr<State> weak = _state;
        return Subscription([weak, id] {
            if (auto s = weak.lock()) {
                for (auto& e : s->handlers)
                    if (e.id == id) e.id = 0;  // removed lazily so a running Invoke stays valid
                s->dirty = true;
                if (s->depth == 0) s->Compact();
            }
        });
    }

    // Attaches for the lifetime of the callback itself (for owners that never die first).
    void AttachForever(Handler h) { _state->handlers.push_back({++_state->nextId, std::move(h)}); }

    void Invoke(Args... args) {
        auto s = _state;  // keeps the state alive if a handler destroys the owner
        ++s->depth;
        size_t n = s->handlers.size();  // handlers attached during the call wait for the next one
        for (size_t i = 0; i < n; ++i) {
            if (s->handlers[i].id == 0) continue;
            Handler h = s->handlers[i].fn;  // copy: the vector may grow while h runs
            h(args...);
        }
        if (--s->depth == 0 && s->dirty) s->Compact();
    }
    void operator()(Args... args) { Invoke(args...); }

    bool Empty() const {
        return std::none_of(_state->handlers.begin(), _state->handlers.end(),
                            [](auto& e) { return e.id != 0; });
    }
    size_t Count() const {
        return std::count_if(_state->handlers.begin(), _state->handlers.end(),
                             [](auto& e) { return e.id != 0; });
    }
    void Clear() {
        for (auto& e : _state->handlers) e.id = 0;
        _state->dirty = true;
        if (_state->depth == 0) _state->Compact();
    }

private:
    struct Entry {
        int id;
        Handler fn;
    };
    struct State {
        std::vector<Entry> handlers;
        int nextId = 0;
        int depth = 0;
        bool dirty = false;
        void Compact() {
            handlers.erase(
                std::remove_if(handlers.begin(), handlers.end(), [](auto& e) { return e.id == 0; }),
                handlers.end());
            dirty = false;
        }
    };
    std::shared_ptr<State> _state;
};

}  // namespace engine
