/*
 * Reduces the live world to one 64-bit number. WorldStateHash visits the live objects and feeds
 * each value as raw bytes to a running hash, and WorldStateHashText prints the result. The hash
 * depends on the order of the bytes, so moving, adding or dropping a call in the walk gives the
 * same world a different number.
 */
#include "engine/core/WorldHash.h"

#include <cstdio>
#include <cstring>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

namespace {

class Fnv1a {
public:
    void Bytes(const void* data, std::size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < n; ++i) {
            _h ^= p[i];
            _h *= 1099511628211ull;
        }
    }
    void Text(const std::string& s) {
        Bytes(s.data(), s.size());
        Bytes("", 1);  // a terminator, so "ab"+"c" differs from "a"+"bc"
    }
    // Widened to 64 bits, so a bool and a layer each add eight bytes whatever type the caller has.
    void Int(std::int64_t v) { Bytes(&v, sizeof v); }
    // Goes by bit pattern, not by value: 0.0 and -0.0 compare equal but hash differently.
    void Float(float f) {
        std::uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        Bytes(&bits, sizeof bits);
    }
    std::uint64_t Value() const { return _h; }

private:
    std::uint64_t _h = 14695981039346656037ull;
};

}  // namespace

std::uint64_t WorldStateHash() {
    Fnv1a h;
    World::ForEachLiveObject([&h](GameObject* go) {
        h.Text(go->name);
        h.Text(go->tag);
        h.Int(go->layer);
        h.Int(go->activeSelf());
        const Transform* t = go->transform();
        const Vector3 p = t->position(), s = t->localScale();
        const Quaternion r = t->rotation();
        for (float f : {p.x, p.y, p.z, r.x, r.y, r.z, r.w, s.x, s.y, s.z}) h.Float(f);
        for (const auto& c : go->components()) {
            h.Text(typeid(*c).name());
            h.Int(c->enabled());
            h.Text(Registry::DescribeComponent(*c));
        }
    });
    return h.Value();
}

std::string WorldStateHashText() {
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(WorldStateHash()));
    return buf;
}

}  // namespace engine
