#pragma once
// A handle to an object on the native side of the bridge (an instance, or a listener proxy
// the game implements). Empty when id is 0.
#include <cstdint>
#include <string>

namespace engine {

struct NativeObject {
    int64_t id = 0;
    std::string className;  // the class (or the interface of a proxy) it was made from

    explicit operator bool() const { return id != 0; }
    bool operator==(const NativeObject& o) const { return id == o.id; }
};

}  // namespace engine
