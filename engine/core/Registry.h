/*
 * Gives loading, cloning, world comparison and calls by name a uniform way to reach the members of
 * any registered C++ type through an untyped pointer. A macro creates a static registrar, whose
 * constructor fills a TypeInfo through a TypeBuilder and hands it to the Registry during static
 * initialisation. Each Field call picks a Serial specialisation from the member's type at compile
 * time and stores its Read, Copy and Describe as a FieldInfo; records, vectors and arrays recurse
 * into the Serial of their parts. Reading passes a JsonView downwards while problems collect in
 * the shared LoadContext. References between objects are only queued there, so a load is complete
 * once its fixups have run.
 */
#pragma once
// The type registry: every component, record and data asset lists its serialisable fields
// once, so templates and scenes can set them, Instantiate can copy them and animation events
// can call methods by name.
//
//   HT_COMPONENT(SpriteRenderer) {
//       t.Field("sprite", &SpriteRenderer::sprite).Field("color", &SpriteRenderer::color);
//   }
//
// A class whose private fields are registered declares HT_REFLECT(Type); in its body.
// The macros are used in the namespace of the type they register.
#include <array>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/GameObject.h"
#include "engine/core/JsonProblems.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Reflect.h"
#include "engine/core/Result.h"
#include "engine/core/World.h"

namespace engine {

class LoadContext;

// A read-only view of one JSON value of a file being loaded, with its JSON path for messages.
// (The JSON library stays inside the loader's translation unit.)
class JsonView {
public:
    // Neither pointer is owned: the parsed JSON and the LoadContext must both outlive the view.
    // Context() dereferences ctx without a check, so it must not be null where that is called.
    JsonView(const void* json, LoadContext* ctx, std::string path)
        : _json(json), _ctx(ctx), _path(std::move(path)) {}
    bool IsNull() const;
    bool IsNumber() const;
    bool IsInteger() const;
    bool IsBool() const;
    bool IsString() const;
    bool IsArray() const;
    bool IsObject() const;
    double Number() const;
    long long Integer() const;            // beyond the signed range: clamped
    unsigned long long Unsigned() const;  // a whole number >= 0, exact up to 2^64 - 1
    bool Bool() const;
    std::string String() const;
    size_t Size() const;
    JsonView At(size_t index) const;
    bool Has(const std::string& key) const;
    JsonView Member(const std::string& key) const;
    std::vector<std::string> Keys() const;
    std::string Dump() const;
    const std::string& Path() const { return _path; }
    LoadContext& Context() const { return *_ctx; }
    const void* Raw() const { return _json; }
    // Records "<file>: <json path>: <message>" and returns false.
    bool Error(const std::string& message) const;

private:
    const void* _json;
    LoadContext* _ctx;
    std::string _path;
};

// State of one file load: its name, the problems found, and references to resolve once the
// whole object tree exists.
class LoadContext {
public:
    // Must stay at one address from the first read until the last fixup has run, because queued
    // fixups hold a plain pointer to it.
    explicit LoadContext(std::string file_) : file(std::move(file_)) {}
    std::string file;
    std::vector<std::string> errors;
    // Resolves a path ("Body/Head", "" = root) inside the file being loaded.
    std::function<GameObject*(const std::string&)> resolve;
    // Filled while fields are read and run after resolve can find the finished objects. A fixup
    // can itself add an error, so ok() gives the final answer only once all of them have been
    // called.
    std::vector<std::function<void()>> fixups;
    // Appends instead of stopping, so one load can report several problems at once.
    void AddError(const std::string& jsonPath, const std::string& message) {
        errors.push_back(JsonProblems::Line(file, jsonPath, message));
    }
    bool ok() const { return errors.empty(); }
};

// One registered member with its type erased. The pointers given to the three functions must point
// at the type the field was registered on, because the lambdas cast them straight back from void;
// passing a Component pointer instead can give a wrong address.
struct FieldInfo {
    std::string name;
    std::function<bool(void* self, const JsonView&)> read;
    std::function<void(void* dst, const void* src, CloneMap&)> copy;
    // The value as one line of text, the same for equal values (numbers to the last bit, a
    // reference as the path of its object, an asset as its resource path): compares worlds.
    std::function<std::string(const void* self)> describe;
};

// One shape serves all three kinds of type, and the functions that do not apply stay empty:
// components set self and, unless abstract, create; data assets set createAsset and selfAsset;
// records set none of them, since the address of the struct itself is used. Test a function before
// calling it where the kind is not known.
struct TypeInfo {
    std::string name;
    // std::type_index has no default constructor, so void stands in until a registrar sets the
    // real type.
    std::type_index type = typeid(void);
    std::function<Component*()> create;                   // components
    std::function<std::shared_ptr<Asset>()> createAsset;  // data assets
    std::function<void*(Component*)> self;                // component -> pointer to this type
    std::function<void*(Asset*)> selfAsset;               // data asset -> pointer to this type
    std::optional<std::type_index> baseType;
    std::vector<FieldInfo> fields;
    std::unordered_map<std::string, std::function<void(void*, const std::string&)>> methods;
    // Searches only the fields listed by this type itself, not those of baseType, and the first
    // match wins. The result points into the fields vector, so adding a field afterwards can leave
    // it dangling.
    const FieldInfo* FindField(const std::string& n) const {
        for (auto& f : fields)
            if (f.name == n) return &f;
        return nullptr;
    }
};

// Entries are keyed both by name, for text in files, and by type_index, for templates that know
// only the C++ type. A lookup of an unregistered record or enumeration comes back null or empty,
// and the Serial templates test for that.
class Registry {
public:
    static void AddComponent(TypeInfo info);
    static void AddRecord(TypeInfo info);
    static void AddAsset(TypeInfo info);
    static void AddEnum(std::type_index type, std::string name,
                        std::vector<std::pair<std::string, int>> values);

    static const TypeInfo* FindComponent(const std::string& name);
    static const TypeInfo* FindComponent(std::type_index type);
    static const TypeInfo* FindRecord(std::type_index type);
    static const TypeInfo* FindAsset(std::type_index type);
    static const TypeInfo* FindAsset(const std::string& name);
    static const TypeInfo* Base(const TypeInfo& t);
    static std::vector<const TypeInfo*> Components();

    static const std::vector<std::pair<std::string, int>>* EnumValues(std::type_index type);
    static std::string EnumTypeName(std::type_index type);
    static std::optional<int> EnumValue(std::type_index type, const std::string& name);
    static std::string EnumName(std::type_index type, int value);

    // Reads every member of `obj` except `skip` into the component's registered fields.
    static bool ReadComponent(Component& c, const TypeInfo& t, const JsonView& obj,
                              const std::vector<std::string>& skip);
    static bool ReadRecord(const TypeInfo& t, void* self, const JsonView& obj);
    static void CopyComponent(const Component& src, Component& dst, CloneMap& map);
    // Every registered field of the component (its bases' first) as "name=value" lines.
    static std::string DescribeComponent(const Component& c);
    // Calls a registered method on c; false if its type has none of that name.
    static bool CallMethod(Component& c, const std::string& method, const std::string& argument);
};

template <class T>
class TypeBuilder;

// ---- field serialisers ---------------------------------------------------------------------

namespace detail {
Result<std::shared_ptr<Asset>> LoadAssetForField(std::type_index type, const std::string& path);
// Exact text of floats ("%a": equal bits, equal text), and the path of an object below its root.
std::string DescribeFloats(std::initializer_list<double> values);
std::string DescribeObjectPath(const Object* target);
std::string DescribeRecord(std::type_index type, const void* self);

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};
}  // namespace detail

// Records (plain structs registered with HT_RECORD) are the fallback for class types.
template <class T, class Enable = void>
struct Serial {
    // Reached only when no specialisation below fits. A field such as int* stops the build here,
    // while a class that was never registered compiles and is reported when it is read.
    static_assert(std::is_class_v<T>, "no serialiser for this field type");
    static bool Read(const JsonView& v, T& out) {
        const TypeInfo* t = Registry::FindRecord(typeid(T));
        if (!t) return v.Error(std::string("type is not registered as a record: ") + typeid(T).name());
        if (!v.IsObject()) return v.Error("expected an object for " + t->name);
        return Registry::ReadRecord(*t, &out, v);
    }
    // A registered record is copied field by field instead of by assignment, so that a Ref inside
    // it passes through the clone map and ends up pointing into the new tree. Members that were
    // not registered keep whatever dst already had. An unregistered class is assigned whole, with
    // no such remapping.
    static void Copy(const T& src, T& dst, CloneMap& map) {
        const TypeInfo* t = Registry::FindRecord(typeid(T));
        if (!t) {
            dst = src;
            return;
        }
        for (auto& f : t->fields) f.copy(&dst, &src, map);
    }
    static std::string Describe(const T& v) { return detail::DescribeRecord(typeid(T), &v); }
};

template <class T>
struct Serial<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> {
    // A refused number leaves out untouched, so the field keeps the value it had before the load.
    static bool Read(const JsonView& v, T& out) {
        if (!v.IsNumber()) return v.Error("expected a number, found " + v.Dump());
        if constexpr (std::is_integral_v<T>) {
            if (!v.IsInteger()) return v.Error("expected a whole number, found " + v.Dump());
            long long n = v.Integer();
            using L = std::numeric_limits<T>;
            // The sign from the clamped signed read chooses the branch; the value itself is then
            // read again as unsigned. For an 8-bit unsigned field, 300 is above 255 and refused.
            // For a 64-bit unsigned field, 2^63 + 5 makes n the clamped 2^63 - 1, but u still
            // holds the exact number.
            if (n >= 0) {
                // Read unsigned: a number past the largest signed one is kept, not clamped into range.
                unsigned long long u = v.Unsigned();
                if (u > static_cast<unsigned long long>(L::max()))
                    return v.Error("number out of range: " + v.Dump());
                out = static_cast<T>(u);
            } else {
                // Covers negative input for signed and unsigned fields alike: the minimum of an
                // unsigned type is 0, so -1 is refused instead of wrapping to a huge value, and an
                // 8-bit signed field refuses -129.
                if (n < static_cast<long long>(L::min())) return v.Error("number out of range: " + v.Dump());
                out = static_cast<T>(n);
            }
        } else {
            // Converting a double beyond the field's range is undefined, not infinity.
            double d = v.Number();
            // Taking the absolute value checks both ends at once. For a float field the limit is
            // about 3.4e38, so 1e39 and -1e39 are errors, while 0.1 passes and is rounded to the
            // nearest float.
            if (std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max()))
                return v.Error("number out of range: " + v.Dump());
            out = static_cast<T>(d);
        }
        return true;
    }
    static void Copy(const T& s, T& d, CloneMap&) { d = s; }
    static std::string Describe(const T& v) {
        if constexpr (std::is_integral_v<T>)
            return std::to_string(v);
        else
            return detail::DescribeFloats({static_cast<double>(v)});
    }
};

template <>
struct Serial<bool> {
    static bool Read(const JsonView& v, bool& out) {
        if (!v.IsBool()) return v.Error("expected true or false, found " + v.Dump());
        out = v.Bool();
        return true;
    }
    static void Copy(const bool& s, bool& d, CloneMap&) { d = s; }
    static std::string Describe(const bool& v) { return v ? "true" : "false"; }
};

template <>
struct Serial<std::string> {
    static bool Read(const JsonView& v, std::string& out) {
        if (!v.IsString()) return v.Error("expected a string, found " + v.Dump());
        out = v.String();
        return true;
    }
    static void Copy(const std::string& s, std::string& d, CloneMap&) { d = s; }
    static std::string Describe(const std::string& v) { return "\"" + v + "\""; }
};

namespace detail {
bool ReadFloats(const JsonView& v, float* out, size_t minCount, size_t maxCount, const char* what);
}  // namespace detail

template <>
struct Serial<Vector2> {
    static bool Read(const JsonView& v, Vector2& out) {
        // The numbers go into a local array first, so a malformed list returns before out is
        // touched. The other float-based types below work the same way.
        float f[2] = {0, 0};
        if (!detail::ReadFloats(v, f, 2, 2, "[x, y]")) return false;
        out = {f[0], f[1]};
        return true;
    }
    static void Copy(const Vector2& s, Vector2& d, CloneMap&) { d = s; }
    static std::string Describe(const Vector2& v) { return detail::DescribeFloats({v.x, v.y}); }
};
template <>
struct Serial<Vector3> {
    static bool Read(const JsonView& v, Vector3& out) {
        float f[3] = {0, 0, 0};
        // Two numbers are enough here, unlike for the other fixed-size types. Because f starts as
        // zeros, a z that ReadFloats does not write comes out as 0.
        if (!detail::ReadFloats(v, f, 2, 3, "[x, y, z]")) return false;
        out = {f[0], f[1], f[2]};
        return true;
    }
    static void Copy(const Vector3& s, Vector3& d, CloneMap&) { d = s; }
    static std::string Describe(const Vector3& v) { return detail::DescribeFloats({v.x, v.y, v.z}); }
};
template <>
struct Serial<Quaternion> {  // Euler degrees [x, y, z]
    static bool Read(const JsonView& v, Quaternion& out) {
        float f[3] = {0, 0, 0};
        if (!detail::ReadFloats(v, f, 3, 3, "Euler angles [x, y, z]")) return false;
        out = Quaternion::Euler(f[0], f[1], f[2]);
        return true;
    }
    static void Copy(const Quaternion& s, Quaternion& d, CloneMap&) { d = s; }
    // Describes the four stored components, not the Euler angles used in files, so the text of a
    // quaternion cannot be fed back to Read.
    static std::string Describe(const Quaternion& q) { return detail::DescribeFloats({q.x, q.y, q.z, q.w}); }
};
template <>
struct Serial<Color> {  // [r, g, b(, a)] in 0..1, or "#rrggbb(aa)"
    static bool Read(const JsonView& v, Color& out);
    static void Copy(const Color& s, Color& d, CloneMap&) { d = s; }
    static std::string Describe(const Color& c) { return detail::DescribeFloats({c.r, c.g, c.b, c.a}); }
};
template <>
struct Serial<Rect> {
    static bool Read(const JsonView& v, Rect& out) {
        float f[4] = {0, 0, 0, 0};
        if (!detail::ReadFloats(v, f, 4, 4, "[x, y, width, height]")) return false;
        out = {f[0], f[1], f[2], f[3]};
        return true;
    }
    static void Copy(const Rect& s, Rect& d, CloneMap&) { d = s; }
    static std::string Describe(const Rect& r) {
        return detail::DescribeFloats({r.x, r.y, r.width, r.height});
    }
};

template <class E>
struct Serial<E, std::enable_if_t<std::is_enum_v<E>>> {
    static bool Read(const JsonView& v, E& out) {
        if (v.IsString()) {
            // Names are looked up in the registered list, so an enumeration needs HT_ENUM before
            // it can be read by name; numbers do not depend on that.
            auto val = Registry::EnumValue(typeid(E), v.String());
            if (!val)
                return v.Error("unknown name \"" + v.String() + "\" of " + Registry::EnumTypeName(typeid(E)));
            out = static_cast<E>(*val);
            return true;
        }
        if (v.IsInteger()) {
            // Tolerated for old files, but only a value the enumeration has.
            long long n = v.Integer();
            const auto* values = Registry::EnumValues(typeid(E));
            // With no registered list there is nothing to check against, so any whole number is
            // accepted. With a list of 0, 1 and 2, the number 3 is refused.
            bool known = !values;
            if (values)
                for (auto& [name, val] : *values) known = known || val == n;
            if (!known)
                return v.Error(std::to_string(n) + " is not a value of " + Registry::EnumTypeName(typeid(E)));
            out = static_cast<E>(n);
            return true;
        }
        return v.Error("expected the name of a " + Registry::EnumTypeName(typeid(E)) + " value, found " +
                       v.Dump());
    }
    static void Copy(const E& s, E& d, CloneMap&) { d = s; }
    // Uses the number, not the name, so it also works for an unregistered enumeration, and two
    // names for the same value give equal text.
    static std::string Describe(const E& v) { return std::to_string(static_cast<long long>(v)); }
};

template <class T>
struct Serial<std::vector<T>> {
    static bool Read(const JsonView& v, std::vector<T>& out) {
        if (!v.IsArray()) return v.Error("expected a list, found " + v.Dump());
        // Sized once before reading and never grown: a Ref element queues a fixup holding its own
        // address, and a reallocation during the loop would leave that address dangling.
        std::vector<T> items(v.Size());
        bool ok = true;
        for (size_t i = 0; i < items.size(); ++i) {
            // vector<bool> packs its elements and hands out proxies, which cannot bind to the
            // bool& that Read needs, so the value goes through a local. Copy and Describe branch
            // for the same reason.
            if constexpr (std::is_same_v<T, bool>) {
                bool b = false;
                ok = Serial<bool>::Read(v.At(i), b) && ok;
                items[i] = b;
            } else {
                // Read stands on the left of && on purpose: with the operands swapped, the first
                // failure would skip all later elements and their errors would never be recorded.
                ok = Serial<T>::Read(v.At(i), items[i]) && ok;
            }
        }
        // Moving hands over the buffer, so element addresses already held by fixups stay valid; a
        // copy would leave them pointing at freed memory. The new list replaces the old one even
        // if some elements failed, but a value that is not a list returns earlier and keeps the
        // old contents.
        out = std::move(items);
        return ok;
    }
    static void Copy(const std::vector<T>& s, std::vector<T>& d, CloneMap& map) {
        // Elements already in d are reused and extra ones dropped. The index loop then overwrites
        // the registered content of each, passing the map on so that references in lists are
        // remapped too.
        d.resize(s.size());
        for (size_t i = 0; i < s.size(); ++i) {
            if constexpr (std::is_same_v<T, bool>) {
                d[i] = s[i];
            } else {
                Serial<T>::Copy(s[i], d[i], map);
            }
        }
    }
    static std::string Describe(const std::vector<T>& v) {
        std::string out = "[";
        for (size_t i = 0; i < v.size(); ++i) {
            if constexpr (std::is_same_v<T, bool>)
                out += std::string(i ? ", " : "") + (v[i] ? "true" : "false");
            else
                out += (i ? ", " : "") + Serial<T>::Describe(v[i]);
        }
        return out + "]";
    }
};

template <class T, size_t N>
struct Serial<std::array<T, N>> {
    // Unlike a vector, the array is filled in place. A wrong length changes nothing, while a bad
    // element inside a list of the right length does not undo its neighbours.
    static bool Read(const JsonView& v, std::array<T, N>& out) {
        if (!v.IsArray() || v.Size() != N)
            return v.Error("expected a list of " + std::to_string(N) + " values");
        bool ok = true;
        for (size_t i = 0; i < N; ++i) ok = Serial<T>::Read(v.At(i), out[i]) && ok;
        return ok;
    }
    static void Copy(const std::array<T, N>& s, std::array<T, N>& d, CloneMap& map) {
        for (size_t i = 0; i < N; ++i) Serial<T>::Copy(s[i], d[i], map);
    }
    static std::string Describe(const std::array<T, N>& v) {
        std::string out = "[";
        for (size_t i = 0; i < N; ++i) out += (i ? ", " : "") + Serial<T>::Describe(v[i]);
        return out + "]";
    }
};

// A reference to an object or component of the same file, written as its path from the root.
template <class T>
struct Serial<Ref<T>> {
    // Only queues the lookup, because the target may come later in the file than the reference.
    // True therefore means the JSON had the right form, not that the object exists; a missing one
    // is reported when the fixup runs.
    static bool Read(const JsonView& v, Ref<T>& out) {
        // Cleared first, so the reference is null if the value is null, has the wrong type or
        // names something that cannot be found.
        out = nullptr;
        if (v.IsNull()) return true;
        if (!v.IsString()) return v.Error("expected an object path, found " + v.Dump());
        LoadContext* ctx = &v.Context();
        std::string path = v.String(), jsonPath = v.Path();
        Ref<T>* target = &out;
        // The strings are captured by value because the view may be gone when this runs. The
        // target is a raw address, so the object holding the Ref must not be moved or destroyed
        // before the fixups have been called.
        ctx->fixups.push_back([ctx, path, jsonPath, target] {
            GameObject* go = ctx->resolve ? ctx->resolve(path) : nullptr;
            if (!go) {
                ctx->AddError(jsonPath, "no object at path \"" + path + "\"");
                return;
            }
            T* found = nullptr;
            // The branch is chosen at compile time: a GameObject is its own result, a Transform
            // comes from its accessor, and other types are searched for among the object's
            // components.
            if constexpr (std::is_same_v<T, GameObject>)
                found = go;
            else if constexpr (std::is_same_v<T, Transform>)
                found = go->transform();
            else
                found = go->GetComponent<T>();
            if (!found) {
                ctx->AddError(jsonPath, "the object at \"" + path + "\" has no such component");
                return;
            }
            *target = found;
        });
        return true;
    }
    // The map must already hold the clones when fields are copied. A target found there is
    // replaced by its clone; one that is not found counts as outside the tree, and the copy keeps
    // pointing at the original. For example, a child's reference to its cloned parent is
    // redirected, while one to some other scene object is shared.
    static void Copy(const Ref<T>& s, Ref<T>& d, CloneMap& map) {
        T* raw = s.Get();
        if (!raw) {
            d = nullptr;
            return;
        }
        if (Object* mapped = map.Find(raw))
            d = static_cast<T*>(mapped);  // inside the cloned tree
        else
            d = s;
    }
    static std::string Describe(const Ref<T>& r) {
        return r.Get() ? detail::DescribeObjectPath(r.Get()) : "null";
    }
};

// A resource reference, written as its resource path.
template <class T>
struct Serial<std::shared_ptr<T>, std::enable_if_t<std::is_base_of_v<Asset, T>>> {
    // Unlike object references, assets are loaded at once during the read. The field is cleared
    // first, so a failed load leaves null and not the previous asset.
    static bool Read(const JsonView& v, std::shared_ptr<T>& out) {
        out = nullptr;
        if (v.IsNull()) return true;
        if (!v.IsString()) return v.Error("expected a resource path, found " + v.Dump());
        // The type goes along with the path because the static cast below does no check of its
        // own: it relies on the loaded asset really being a T.
        auto a = detail::LoadAssetForField(typeid(T), v.String());
        if (!a) return v.Error(a.error);
        out = std::static_pointer_cast<T>(a.value);
        return true;
    }
    // Copies the pointer, not the asset, so a clone and its original share one instance.
    static void Copy(const std::shared_ptr<T>& s, std::shared_ptr<T>& d, CloneMap&) { d = s; }
    static std::string Describe(const std::shared_ptr<T>& a) { return a ? "asset " + a->path : "null"; }
};

// ---- builders and registration macros -------------------------------------------------------

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : _info(info) {}

    // C is separate from T because the address of an inherited member has the base class in its
    // type, even when written through the derived class. The assertion accepts such members and
    // rejects those of unrelated classes.
    template <class M, class C>
    TypeBuilder& Field(const char* name, M C::*member) {
        static_assert(std::is_base_of_v<C, T>);
        _info.fields.push_back(FieldInfo{name,
                                         [member](void* self, const JsonView& v) {
                                             return Serial<M>::Read(v, static_cast<T*>(self)->*member);
                                         },
                                         [member](void* dst, const void* src, CloneMap& map) {
                                             Serial<M>::Copy(static_cast<const T*>(src)->*member,
                                                             static_cast<T*>(dst)->*member, map);
                                         },
                                         [member](const void* self) {
                                             return Serial<M>::Describe(static_cast<const T*>(self)->*member);
                                         }});
        return *this;
    }
    // Inherit the fields (and methods) of a registered base type.
    template <class B>
    TypeBuilder& Base() {
        static_assert(std::is_base_of_v<B, T>);
        // Only the type is noted and nothing is looked up, since the base may be registered in
        // another translation unit whose static initialisation runs later.
        _info.baseType = std::type_index(typeid(B));
        return *this;
    }
    // The overloads accept void, non-const methods with no parameter or with one int, float or
    // string. Methods are stored by name alone, so registering a second one under the same name
    // replaces the first.
    TypeBuilder& Method(const char* name, void (T::*fn)()) {
        _info.methods[name] = [fn](void* self, const std::string&) { (static_cast<T*>(self)->*fn)(); };
        return *this;
    }
    TypeBuilder& Method(const char* name, void (T::*fn)(int)) {
        // The argument arrives as text: "7" calls fn(7), while empty or non-numeric text gives 0.
        // The float overload converts in the same way.
        _info.methods[name] = [fn](void* self, const std::string& a) {
            (static_cast<T*>(self)->*fn)(a.empty() ? 0 : std::atoi(a.c_str()));
        };
        return *this;
    }
    TypeBuilder& Method(const char* name, void (T::*fn)(float)) {
        _info.methods[name] = [fn](void* self, const std::string& a) {
            (static_cast<T*>(self)->*fn)(a.empty() ? 0.0f : static_cast<float>(std::atof(a.c_str())));
        };
        return *this;
    }
    TypeBuilder& Method(const char* name, void (T::*fn)(const std::string&)) {
        _info.methods[name] = [fn](void* self, const std::string& a) { (static_cast<T*>(self)->*fn)(a); };
        return *this;
    }

private:
    TypeInfo& _info;
};

namespace detail {
std::string ShortName(const char* qualified);

template <class T>
struct ComponentRegistrar {
    // The builder refers to the local info, so registerFn must finish before info is moved into
    // the Registry and must not keep the builder.
    ComponentRegistrar(const std::string& name, void (*registerFn)(TypeBuilder<T>&)) {
        TypeInfo info;
        info.name = name;
        info.type = typeid(T);
        // An abstract type cannot be constructed, so its create stays empty. It can still be
        // registered, which lets derived types name it as their Base.
        if constexpr (!std::is_abstract_v<T>)
            info.create = [] {
                auto* c = new T();
                // Set here because this is where the concrete type is known; afterwards the object
                // is handled as a plain Component. Code that makes a component without create has
                // to set the hooks itself.
                c->SetFrameHooks(FrameHooksOf<T>());
                return static_cast<Component*>(c);
            };
        // Casts down to T before going to void, because the Component part need not sit at the
        // start of T. Field and method lambdas expect exactly this pointer.
        info.self = [](Component* c) { return static_cast<void*>(static_cast<T*>(c)); };
        TypeBuilder<T> b(info);
        registerFn(b);
        Registry::AddComponent(std::move(info));
    }
};
template <class T>
struct RecordRegistrar {
    RecordRegistrar(const std::string& name, void (*registerFn)(TypeBuilder<T>&)) {
        TypeInfo info;
        info.name = name;
        info.type = typeid(T);
        TypeBuilder<T> b(info);
        registerFn(b);
        Registry::AddRecord(std::move(info));
    }
};
template <class T>
struct AssetRegistrar {
    AssetRegistrar(const std::string& name, void (*registerFn)(TypeBuilder<T>&)) {
        static_assert(std::is_base_of_v<Asset, T>);
        TypeInfo info;
        info.name = name;
        info.type = typeid(T);
        // Built with make_shared as T, so the shared pointer destroys the right type even after
        // the cast to Asset.
        info.createAsset = [] { return std::static_pointer_cast<Asset>(std::make_shared<T>()); };
        info.selfAsset = [](Asset* a) { return static_cast<void*>(static_cast<T*>(a)); };
        TypeBuilder<T> b(info);
        registerFn(b);
        Registry::AddAsset(std::move(info));
    }
};
template <class E>
struct EnumRegistrar {
    // Values are stored as int whatever the underlying type of the enumeration, so each must fit
    // in an int to be found again.
    EnumRegistrar(const char* name, std::initializer_list<std::pair<const char*, E>> values) {
        std::vector<std::pair<std::string, int>> v;
        for (auto& [n, e] : values) v.emplace_back(n, static_cast<int>(e));
        Registry::AddEnum(typeid(E), ShortName(name), std::move(v));
    }
};
}  // namespace detail

}  // namespace engine

// Two steps are needed because ## pastes its operands unexpanded. Through HT_CAT, __LINE__ becomes
// a number first, giving for example htRegistrar_42. Two registrations on one source line would
// get the same name.
#define HT_CAT_(a, b) a##b
#define HT_CAT(a, b) HT_CAT_(a, b)

// Use these in the namespace of the type they register.
#define HT_REGISTER_WITH_(Registrar, Type, Name)                                 \
    void HtRegister(::engine::TypeBuilder<Type>& t);                             \
    static ::engine::detail::Registrar<Type> HT_CAT(htRegistrar_, __LINE__){     \
        Name, static_cast<void (*)(::engine::TypeBuilder<Type>&)>(&HtRegister)}; \
    void HtRegister([[maybe_unused]] ::engine::TypeBuilder<Type>& t)

// Expands to a declaration of HtRegister, a static registrar that takes its address, and the head
// of its definition, so the braces after the macro become the function body and t is its
// parameter. The cast picks the overload for this Type. HtRegister has external linkage, so each
// type must be registered in just one source file, not in a shared header.
#define HT_COMPONENT(Type) HT_REGISTER_WITH_(ComponentRegistrar, Type, ::engine::detail::ShortName(#Type))
// Takes the name exactly as given instead of deriving it from the type's spelling, so the name
// used in files can differ from the class.
#define HT_COMPONENT_NAMED(Type, Name) HT_REGISTER_WITH_(ComponentRegistrar, Type, Name)
#define HT_RECORD(Type) HT_REGISTER_WITH_(RecordRegistrar, Type, ::engine::detail::ShortName(#Type))
#define HT_ASSET(Type) HT_REGISTER_WITH_(AssetRegistrar, Type, ::engine::detail::ShortName(#Type))
// HT_ENUM(Cell::STATE, {"LIMBO", Cell::STATE::LIMBO}, ...);
#define HT_ENUM(Type, ...) \
    static ::engine::detail::EnumRegistrar<Type> HT_CAT(htEnum_, __LINE__)(#Type, {__VA_ARGS__})
