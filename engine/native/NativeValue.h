#pragma once
// Values that cross the native bridge, and what a call gives back. The integer widths are
// kept apart because the native side tells an int from a long.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Result.h"
#include "engine/native/NativeObject.h"

namespace engine {

using NativeValue =
    std::variant<std::monostate, bool, int32_t, int64_t, float, double, std::string, NativeObject>;
using NativeArgs = std::vector<NativeValue>;

// Readable form for logs and test messages: null, true, 7, 7L, 1.5f, 1.5, "text", #3:com.x.Y.
std::string NativeValueText(const NativeValue& value);

// ok: the call reached the native side and returned; value: its answer (empty for void).
struct NativeResult : Result<NativeValue> {
    static NativeResult Unavailable(const std::string& what);
    static NativeResult Of(NativeValue v) { return {{true, {}, std::move(v)}}; }
    static NativeResult Failed(std::string why) { return {{false, std::move(why), {}}}; }

    // The answer as the type the caller expects, or `fallback` when the call failed or the
    // answer has another type (ints widen to long, floats to double).
    bool Bool(bool fallback = false) const;
    int32_t Int(int32_t fallback = 0) const;
    int64_t Long(int64_t fallback = 0) const;
    double Double(double fallback = 0) const;
    std::string String(const std::string& fallback = {}) const;
    NativeObject Object() const;
};

}  // namespace engine
