/*
 * Keeps the process-wide tables that describe component, record, asset and enum types, and uses
 * them to work on objects whose type is known only at run time. Registration fills the tables; the
 * lookups then hand out pointers into them. Reading, copying, describing and calling methods on a
 * component start from its TypeInfo and follow Base towards the root of the hierarchy. At each
 * level, self turns the component into the pointer that level's field and method functions take.
 * No locking is done here.
 */
#include "engine/core/Registry.h"

#include <cstdio>
#include <map>
#include <typeinfo>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
struct EnumInfo {
    std::string name;
    std::vector<std::pair<std::string, int>> values;
};
// componentsByType points at values inside componentsByName. That relies on std::map leaving its
// nodes in place as others are added; a container that moves its elements would leave those
// pointers dangling.
struct State {
    std::map<std::string, TypeInfo> componentsByName;
    std::unordered_map<std::type_index, const TypeInfo*> componentsByType;
    std::unordered_map<std::type_index, TypeInfo> records;
    std::unordered_map<std::type_index, TypeInfo> assets;
    std::unordered_map<std::type_index, EnumInfo> enums;
};
// Never destroyed: registrations happen during static initialisation in any order.
State& S() {
    static State* s = new State;
    return *s;
}
}  // namespace

// Keeps what follows the last "::", so "engine::ui::Label" becomes "Label"; a name without a
// qualifier is returned whole.
std::string detail::ShortName(const char* qualified) {
    std::string s(qualified);
    auto p = s.rfind("::");
    return p == std::string::npos ? s : s.substr(p + 2);
}

void Registry::AddComponent(TypeInfo info) {
    auto& s = S();
    // The first registration of a name wins, so pointers already handed out keep describing the
    // same type.
    if (s.componentsByName.count(info.name)) {
        Debug::LogError("component type registered twice: " + info.name);
        return;
    }
    // Copied out first, because info has been moved from by the time the type index is filled.
    std::type_index type = info.type;
    auto [it, _] = s.componentsByName.emplace(info.name, std::move(info));
    s.componentsByType[type] = &it->second;
}
void Registry::AddRecord(TypeInfo info) {
    // Unlike a component, a record registered again replaces the earlier entry; assets and enums
    // do the same.
    S().records[info.type] = std::move(info);
}
void Registry::AddAsset(TypeInfo info) {
    S().assets[info.type] = std::move(info);
}
void Registry::AddEnum(std::type_index type, std::string name,
                       std::vector<std::pair<std::string, int>> values) {
    S().enums[type] = EnumInfo{std::move(name), std::move(values)};
}

const TypeInfo* Registry::FindComponent(const std::string& name) {
    auto it = S().componentsByName.find(name);
    return it == S().componentsByName.end() ? nullptr : &it->second;
}
const TypeInfo* Registry::FindComponent(std::type_index type) {
    auto it = S().componentsByType.find(type);
    return it == S().componentsByType.end() ? nullptr : it->second;
}
const TypeInfo* Registry::FindRecord(std::type_index type) {
    auto it = S().records.find(type);
    return it == S().records.end() ? nullptr : &it->second;
}
const TypeInfo* Registry::FindAsset(std::type_index type) {
    auto it = S().assets.find(type);
    return it == S().assets.end() ? nullptr : &it->second;
}
const TypeInfo* Registry::FindAsset(const std::string& name) {
    // Assets are keyed by type, so a lookup by name has to scan them.
    for (auto& [t, info] : S().assets)
        if (info.name == name) return &info;
    return nullptr;
}
// Null ends a walk up the hierarchy, both for a type without a base and for a base that was not
// registered.
const TypeInfo* Registry::Base(const TypeInfo& t) {
    if (!t.baseType) return nullptr;
    if (auto* b = FindComponent(*t.baseType)) return b;
    if (auto* b = FindAsset(*t.baseType)) return b;
    return FindRecord(*t.baseType);
}
std::vector<const TypeInfo*> Registry::Components() {
    std::vector<const TypeInfo*> out;
    // The map is ordered by name, so the list comes out sorted whatever order static
    // initialisation ran in.
    for (auto& [n, t] : S().componentsByName) out.push_back(&t);
    return out;
}

const std::vector<std::pair<std::string, int>>* Registry::EnumValues(std::type_index type) {
    auto it = S().enums.find(type);
    return it == S().enums.end() ? nullptr : &it->second.values;
}
std::string Registry::EnumTypeName(std::type_index type) {
    auto it = S().enums.find(type);
    return it == S().enums.end() ? std::string("enumeration") : it->second.name;
}
std::optional<int> Registry::EnumValue(std::type_index type, const std::string& name) {
    if (auto* v = EnumValues(type))
        for (auto& [n, val] : *v)
            if (n == name) return val;
    return std::nullopt;
}
// When two names share a value, the one listed first is returned. An unlisted value becomes its
// decimal text, so 7 gives "7".
std::string Registry::EnumName(std::type_index type, int value) {
    if (auto* v = EnumValues(type))
        for (auto& [n, val] : *v)
            if (val == value) return n;
    return std::to_string(value);
}

bool Registry::ReadComponent(Component& c, const TypeInfo& t, const JsonView& obj,
                             const std::vector<std::string>& skip) {
    bool ok = true;
    for (const std::string& key : obj.Keys()) {
        bool skipped = false;
        for (auto& s : skip) skipped = skipped || s == key;
        if (skipped) continue;
        const FieldInfo* f = nullptr;
        const TypeInfo* owner = &t;
        // The most derived type is searched first, so its field hides one of the same name in a
        // base. The step expression also runs after a hit, hence the test on f: owner must stay on
        // the declaring type, whose self is needed for the read below.
        for (; owner && !f; owner = f ? owner : Base(*owner)) f = owner->FindField(key);
        if (!f) {
            ok = obj.Member(key).Error("unknown field \"" + key + "\" of " + t.name);
            continue;
        }
        // The read stands before "&& ok" so that an earlier failure does not short-circuit it, and
        // later fields are still read.
        ok = f->read(owner->self(&c), obj.Member(key)) && ok;
    }
    return ok;
}

// Looks in t alone, with no walk through Base as for components.
bool Registry::ReadRecord(const TypeInfo& t, void* self, const JsonView& obj) {
    bool ok = true;
    for (const std::string& key : obj.Keys()) {
        const FieldInfo* f = t.FindField(key);
        if (!f) {
            ok = obj.Member(key).Error("unknown field \"" + key + "\" of " + t.name);
            continue;
        }
        ok = f->read(self, obj.Member(key)) && ok;
    }
    return ok;
}

// Both pointers go through the same self functions, chosen by the dynamic type of src, so dst must
// be of that type too. An unregistered type copies nothing.
void Registry::CopyComponent(const Component& src, Component& dst, CloneMap& map) {
    const TypeInfo* t = FindComponent(typeid(src));
    auto& s = const_cast<Component&>(src);
    for (; t; t = Base(*t))
        if (t->self)
            for (auto& f : t->fields) f.copy(t->self(&dst), t->self(&s), map);
}

std::string Registry::DescribeComponent(const Component& c) {
    std::vector<const TypeInfo*> chain;
    // Inserting at the front reverses the walk, so base fields are printed before derived ones.
    for (const TypeInfo* t = FindComponent(typeid(c)); t; t = Base(*t)) chain.insert(chain.begin(), t);
    std::string out;
    auto& self = const_cast<Component&>(c);
    for (const TypeInfo* t : chain)
        if (t->self)
            for (auto& f : t->fields) out += f.name + "=" + f.describe(t->self(&self)) + "\n";
    return out;
}

std::string detail::DescribeFloats(std::initializer_list<double> values) {
    std::string out;
    char buf[40];
    for (double v : values) {
        // Hexadecimal keeps every bit of a finite value: 0.1 and 0.1f come out different, where %g
        // would print 0.1 for both.
        std::snprintf(buf, sizeof buf, "%a", v);
        out += (out.empty() ? "" : " ") + std::string(buf);
    }
    return out;
}

std::string detail::DescribeObjectPath(const Object* target) {
    const GameObject* go = dynamic_cast<const GameObject*>(target);
    std::string kind;
    if (const auto* c = dynamic_cast<const Component*>(target)) {
        go = c->gameObject();
        kind = std::string(" ") + typeid(*c).name();
    }
    // Also reached for a null target, since both casts then give null.
    if (!go) return "an object outside the world";
    // From just below the root, so a reference reads the same in a scene and in a template.
    std::string path;
    // The loop stops at the transform without a parent, leaving its name out: Hand under Arm under
    // Root gives "<Arm/Hand>", and Root itself "<>".
    for (const Transform* t = go->transform(); t && t->parent(); t = t->parent())
        path = t->gameObject()->name + (path.empty() ? "" : "/" + path);
    return "<" + path + ">" + kind;
}

std::string detail::DescribeRecord(std::type_index type, const void* self) {
    const TypeInfo* t = Registry::FindRecord(type);
    if (!t) return "?";
    std::string out = "{";
    // A size above 1 means something follows the opening brace, so a separator is due.
    for (auto& f : t->fields) out += (out.size() > 1 ? ", " : "") + f.name + ": " + f.describe(self);
    return out + "}";
}

// Runs the first match going up from the most derived type, so a derived method replaces a base
// one of the same name. False means that no method was called.
bool Registry::CallMethod(Component& c, const std::string& method, const std::string& argument) {
    for (const TypeInfo* t = FindComponent(typeid(c)); t; t = Base(*t)) {
        auto it = t->methods.find(method);
        if (it != t->methods.end() && t->self) {
            it->second(t->self(&c), argument);
            return true;
        }
    }
    return false;
}

}  // namespace engine
