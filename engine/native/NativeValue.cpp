/*
 * Writes native values as readable text and reads results by type. The readers never throw on a
 * failed call or a value of another type: they give the fallback, or an empty handle for objects.
 */
#include "engine/native/NativeValue.h"

#include <cstdio>

namespace engine {

// Suffixes tell the types apart: 5 as int32_t gives "5", as int64_t "5L", and 0.5 as float "0.5f".
// A whole double has no mark, so 3.0 reads "3". Quotes inside strings are not escaped.
std::string NativeValueText(const NativeValue& value) {
    struct Visitor {
        std::string operator()(std::monostate) const { return "null"; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(int32_t i) const { return std::to_string(i); }
        std::string operator()(int64_t l) const { return std::to_string(l) + "L"; }
        std::string operator()(float f) const { return Format(f) + "f"; }
        std::string operator()(double d) const { return Format(d); }
        std::string operator()(const std::string& s) const { return "\"" + s + "\""; }
        std::string operator()(const NativeObject& o) const {
            return o ? "#" + std::to_string(o.id) + ":" + o.className : std::string("null");
        }
        static std::string Format(double d) {
            char buf[32];
            // %g keeps six significant digits, so 1234567.0 becomes "1.23457e+06"; the text is not
            // exact enough to read a value back.
            std::snprintf(buf, sizeof buf, "%g", d);
            return buf;
        }
    };
    return std::visit(Visitor{}, value);
}

NativeResult NativeResult::Unavailable(const std::string& what) {
    return Failed("unavailable: no native platform here (" + what + ")");
}

bool NativeResult::Bool(bool fallback) const {
    const bool* b = ok ? std::get_if<bool>(&value) : nullptr;
    return b ? *b : fallback;
}

// Doesn't narrow: an int64_t value gives the fallback even when it would fit.
int32_t NativeResult::Int(int32_t fallback) const {
    const int32_t* i = ok ? std::get_if<int32_t>(&value) : nullptr;
    return i ? *i : fallback;
}

// Also takes an int32_t, since widening loses nothing.
int64_t NativeResult::Long(int64_t fallback) const {
    if (!ok) return fallback;
    if (auto* l = std::get_if<int64_t>(&value)) return *l;
    if (auto* i = std::get_if<int32_t>(&value)) return *i;
    return fallback;
}

double NativeResult::Double(double fallback) const {
    if (!ok) return fallback;
    if (auto* d = std::get_if<double>(&value)) return *d;
    // A float widens exactly, but integers are not converted and give the fallback.
    if (auto* f = std::get_if<float>(&value)) return *f;
    return fallback;
}

std::string NativeResult::String(const std::string& fallback) const {
    const std::string* s = ok ? std::get_if<std::string>(&value) : nullptr;
    return s ? *s : fallback;
}

NativeObject NativeResult::Object() const {
    const NativeObject* o = ok ? std::get_if<NativeObject>(&value) : nullptr;
    return o ? *o : NativeObject{};
}

}  // namespace engine
