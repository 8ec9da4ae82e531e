#pragma once
// Every object of a tree as text, one line an object and one a component field: name, activity,
// layer, tag, local transform (to the bit), each component's type, enabled flag and every
// registered field (Registry::DescribeComponent). Two trees that read the same are the same
// world, however they were written (a scene spelled out, or one made of templates).
#include <cstdio>
#include <string>
#include <typeinfo>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"

namespace testsupport {

inline void DescribeTree(const engine::GameObject* go, const std::string& path, std::string& out) {
    const engine::Transform* t = go->transform();
    const engine::Vector3 p = t->localPosition(), s = t->localScale();
    const engine::Quaternion r = t->localRotation();
    out += path + " active=" + (go->activeSelf() ? "1" : "0") + " layer=" + std::to_string(go->layer) +
           " tag=" + go->tag + " at " + engine::detail::DescribeFloats({p.x, p.y, p.z}) + " turned " +
           engine::detail::DescribeFloats({r.x, r.y, r.z, r.w}) + " scaled " +
           engine::detail::DescribeFloats({s.x, s.y, s.z}) + "\n";
    for (const auto& c : go->components()) {
        out += path + " | " + typeid(*c).name() + (c->enabled() ? "" : " (disabled)") + "\n";
        std::string fields = engine::Registry::DescribeComponent(*c);
        for (size_t at = 0, end; (end = fields.find('\n', at)) != std::string::npos; at = end + 1)
            out += path + " |   " + fields.substr(at, end - at) + "\n";
    }
    for (const engine::Transform* child : t->children())
        DescribeTree(child->gameObject(), path + "/" + child->gameObject()->name, out);
}

// The children of `root` (a scene's container), each with its subtree.
inline std::string DescribeChildren(const engine::GameObject* root) {
    std::string out;
    for (const engine::Transform* child : root->transform()->children())
        DescribeTree(child->gameObject(), child->gameObject()->name, out);
    return out;
}

}  // namespace testsupport
