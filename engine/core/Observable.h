#pragma once
// A value that tells its listeners when it changes (not when it is set to the same value).
#include "engine/core/Callback.h"

namespace engine {

template <class T>
class Observable {
public:
    Observable() = default;
    explicit Observable(T initial) : _value(std::move(initial)) {}

    const T& Value() const { return _value; }
    operator const T&() const { return _value; }  // NOLINT
    void Set(T v) {
        if (v == _value) return;
        T old = std::exchange(_value, std::move(v));
        OnChanged.Invoke(old, _value);
    }
    Observable& operator=(T v) {
        Set(std::move(v));
        return *this;
    }
    // Sets without telling anyone (restoring saved state).
    void SetSilently(T v) { _value = std::move(v); }

    Callback<const T& /*old*/, const T& /*now*/> OnChanged;

private:
    T _value{};
};

}  // namespace engine
