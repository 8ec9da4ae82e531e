// Reads templates, scenes and data assets from JSON. The JSON library is confined to this
// file and ProjectSettings.cpp to keep builds quick.
#include <nlohmann/json.hpp>

#include <set>

#include "engine/content/JsonNesting.h"
#include "engine/content/JsonText.h"
#include "engine/content/ProjectSettings.h"
#include "engine/content/Resources.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Registry.h"

namespace engine {

using nlohmann::json;

// JsonView keeps its node as an untyped pointer, and this turns it back. A view does not own the
// node, so the parsed document must outlive every view made from it.
static const json& J(const void* p) {
    return *static_cast<const json*>(p);
}

bool JsonView::IsNull() const {
    return J(_json).is_null();
}
bool JsonView::IsNumber() const {
    return J(_json).is_number();
}
// A float without a fraction counts as an integer: 3.0 passes, 3.5 does not. The bound lies just
// below 2^53 (about 9.007e15), up to which a double holds each whole number exactly; infinity
// fails it too.
bool JsonView::IsInteger() const {
    const json& j = J(_json);
    if (j.is_number_integer()) return true;
    if (j.is_number_float()) {
        double d = j.get<double>();
        return std::floor(d) == d && std::fabs(d) < 9e15;
    }
    return false;
}
bool JsonView::IsBool() const {
    return J(_json).is_boolean();
}
bool JsonView::IsString() const {
    return J(_json).is_string();
}
bool JsonView::IsArray() const {
    return J(_json).is_array();
}
bool JsonView::IsObject() const {
    return J(_json).is_object();
}
// Gives 0 for anything but a number, so a reader that must tell the two apart asks IsNumber()
// first.
double JsonView::Number() const {
    return J(_json).is_number() ? J(_json).get<double>() : 0.0;
}
long long JsonView::Integer() const {
    const json& j = J(_json);
    // Unsigned is tested first because the library also counts it as an integer. Values above
    // INT64_MAX are clamped to it; a plain conversion would turn them negative.
    if (j.is_number_unsigned())
        return static_cast<long long>(std::min<uint64_t>(j.get<uint64_t>(), INT64_MAX));
    if (j.is_number_integer()) return j.get<long long>();
    // A float loses its fraction toward zero, so 2.9 gives 2; callers that care ask IsInteger()
    // first.
    return j.is_number() ? static_cast<long long>(j.get<double>()) : 0;
}
// Reads the upper half of the 64-bit range directly, since Integer() would clamp it. Negative
// numbers and non-numbers give 0.
unsigned long long JsonView::Unsigned() const {
    const json& j = J(_json);
    if (j.is_number_unsigned()) return j.get<uint64_t>();
    long long n = Integer();
    return n > 0 ? static_cast<unsigned long long>(n) : 0;
}
bool JsonView::Bool() const {
    return J(_json).is_boolean() && J(_json).get<bool>();
}
std::string JsonView::String() const {
    return J(_json).is_string() ? J(_json).get<std::string>() : std::string();
}
// The library reports size 1 for a plain string or number; here only arrays and objects have a
// size.
size_t JsonView::Size() const {
    return J(_json).is_array() || J(_json).is_object() ? J(_json).size() : 0;
}

// The view must be an array and i below Size(), because the library's at() throws otherwise. The
// index is added to the path so that errors name the element.
JsonView JsonView::At(size_t i) const {
    return JsonView(&J(_json).at(i), _ctx, JsonPath(_path, i));
}
bool JsonView::Has(const std::string& key) const {
    return J(_json).is_object() && J(_json).contains(key);
}
JsonView JsonView::Member(const std::string& key) const {
    // Static because the returned view keeps its address. A missing key thus gives a null view
    // that still carries the key's path, and a caller can write Member("type").IsString() without
    // asking Has() first.
    static const json null;
    const json& j = J(_json);
    const json* m = (j.is_object() && j.contains(key)) ? &j.at(key) : &null;
    return JsonView(m, _ctx, JsonPath(_path, key));
}
// The library's default object type is sorted by key, so keys come in that order and not as
// written in the file. Anything but an object gives an empty list.
std::vector<std::string> JsonView::Keys() const {
    std::vector<std::string> keys;
    if (J(_json).is_object())
        for (auto it = J(_json).begin(); it != J(_json).end(); ++it) keys.push_back(it.key());
    return keys;
}
std::string JsonView::Dump() const {
    std::string d = J(_json).dump();
    // Keeps quoted values short in messages: more than 60 bytes become the first 57 and three
    // dots.
    return d.size() > 60 ? d.substr(0, 57) + "..." : d;
}
// Returns false every time, so a reader can report and fail in one statement. Without a context
// the message is dropped.
bool JsonView::Error(const std::string& message) const {
    if (_ctx) _ctx->AddError(_path, message);
    return false;
}

// Fills only as many floats as the array has, so the caller presets the optional ones: a
// three-number colour keeps the alpha it started with. On failure, out may already hold the
// elements before the bad one.
bool detail::ReadFloats(const JsonView& v, float* out, size_t minCount, size_t maxCount, const char* what) {
    if (!v.IsArray() || v.Size() < minCount || v.Size() > maxCount)
        return v.Error(std::string("expected ") + what + ", found " + v.Dump());
    for (size_t i = 0; i < v.Size(); ++i) {
        JsonView e = v.At(i);
        if (!e.IsNumber()) return e.Error("expected a number, found " + e.Dump());
        double d = e.Number();
        // Checked while still a double, because converting a value beyond float range, such as
        // 1e39, is undefined.
        if (std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max()))
            return e.Error("number out of range: " + e.Dump());
        out[i] = static_cast<float>(d);
    }
    return true;
}

// Takes a hex string or a list of three or four numbers. "#ff8000" gives 1, 128/255 (about 0.5)
// and 0, with alpha left at 1. The colour passed in is written only once the whole value has been
// read.
bool Serial<Color>::Read(const JsonView& v, Color& out) {
    if (v.IsString()) {
        std::string s = v.String();
        auto hex = [](char c) -> int {
            if (c >= '0' && c <= '9') return c - '0';
            if (c >= 'a' && c <= 'f') return c - 'a' + 10;
            if (c >= 'A' && c <= 'F') return c - 'A' + 10;
            return -1;
        };
        if (s.size() != 7 && s.size() != 9) return v.Error("expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
        if (s[0] != '#') return v.Error("expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
        float c[4] = {1, 1, 1, 1};
        // Pair i sits at characters 1+2i and 2+2i. Length 7 gives three rounds and length 9 gives
        // four, so the index stays inside c.
        for (size_t i = 0; i * 2 + 1 < s.size(); ++i) {
            int hi = hex(s[1 + i * 2]), lo = hex(s[2 + i * 2]);
            if (hi < 0 || lo < 0) return v.Error("bad hex digit in colour " + s);
            c[i] = (hi * 16 + lo) / 255.0f;
        }
        out = {c[0], c[1], c[2], c[3]};
        return true;
    }
    float f[4] = {1, 1, 1, 1};
    if (!detail::ReadFloats(v, f, 3, 4, "a colour [r, g, b, a]")) return false;
    out = {f[0], f[1], f[2], f[3]};
    return true;
}

// ---- object trees ------------------------------------------------------------------------

namespace {

// Applies only the keys that are present, which lets a template instance keep the template's
// values for the rest. It carries on after a bad key so that one load reports as many problems as
// possible. Build() uses it for new objects and instances, ApplyOverrides() for single children.
bool ReadCommon(GameObject* go, const JsonView& v) {
    bool ok = true;
    if (v.Has("name")) {
        JsonView n = v.Member("name");
        if (!n.IsString())
            ok = n.Error("expected a string");
        else
            go->name = n.String();
    }
    if (v.Has("active")) {
        bool a = true;
        // The read stands before "&& ok" so that an earlier failure cannot short-circuit it away.
        ok = Serial<bool>::Read(v.Member("active"), a) && ok;
        go->SetActive(a);
    }
    if (v.Has("layer")) {
        JsonView l = v.Member("layer");
        if (l.IsString()) {
            int layer = ProjectSettings::NameToLayer(l.String());
            if (layer < 0)
                ok = l.Error("unknown layer \"" + l.String() + "\"");
            else
                go->layer = layer;
        } else if (l.IsInteger() && l.Integer() >= 0 && l.Integer() < 32) {
            // Layers run from 0 to 31, whether given as a number or looked up by name.
            go->layer = static_cast<int>(l.Integer());
        } else {
            ok = l.Error("expected a layer name or a number 0-31");
        }
    }
    if (v.Has("tag")) {
        JsonView t = v.Member("tag");
        if (!t.IsString())
            ok = t.Error("expected a string");
        else if (!ProjectSettings::HasTag(t.String()))
            ok = t.Error("unknown tag \"" + t.String() + "\"");
        else
            go->tag = t.String();
    }
    Transform* tr = go->transform();
    if (v.Has("position")) {
        // Starts from the current position, so the object is not moved by a variable nobody
        // filled.
        Vector3 p = tr->localPosition();
        ok = Serial<Vector3>::Read(v.Member("position"), p) && ok;
        tr->SetLocalPosition(p);
    }
    if (v.Has("rotation")) {
        Quaternion q;
        ok = Serial<Quaternion>::Read(v.Member("rotation"), q) && ok;
        tr->SetLocalRotation(q);
    }
    if (v.Has("scale")) {
        Vector3 s = tr->localScale();
        JsonView sv = v.Member("scale");
        float uniform = 1;
        // A single number scales all three axes: 2 means (2, 2, 2).
        if (sv.IsNumber()) {
            if (Serial<float>::Read(sv, uniform))
                s = Vector3{1, 1, 1} * uniform;
            else
                ok = false;
        } else {
            ok = Serial<Vector3>::Read(sv, s) && ok;
        }
        tr->SetLocalScale(s);
    }
    return ok;
}

// Reports misspelt keys, which would otherwise be ignored without a word. A value that is not an
// object has no keys and passes, so its shape has to be checked elsewhere.
bool CheckKeys(const JsonView& v, std::initializer_list<const char*> allowed) {
    bool ok = true;
    for (const auto& k : v.Keys()) {
        bool found = false;
        for (const char* a : allowed) found = found || k == a;
        if (!found) ok = v.Member(k).Error("unknown key \"" + k + "\"");
    }
    return ok;
}

// Compares the dynamic type, so a component of a derived class does not match its base's name.
// With several of the same type, the first one is taken.
Component* FindExact(GameObject* go, const TypeInfo& t) {
    for (auto& c : go->components())
        if (std::type_index(typeid(*c)) == t.type) return c.get();
    return nullptr;
}

// Without the key the component keeps its state, which matters for overrides on a cloned template.
bool ReadEnabled(Component* c, const JsonView& v) {
    if (!v.Has("enabled")) return true;
    bool e = true;
    if (!Serial<bool>::Read(v.Member("enabled"), e)) return false;
    c->SetEnabled(e);
    return true;
}

// Declared ahead because Build() and BuildChildren() call each other.
GameObject* Build(const JsonView& v, Transform* parent);

bool BuildChildren(GameObject* go, const JsonView& v) {
    if (!v.Has("children")) return true;
    JsonView ch = v.Member("children");
    if (!ch.IsArray()) return ch.Error("expected a list of objects");
    bool ok = true;
    // Build() comes before "&& ok" so that the children after a broken one are still read and
    // reported. The recursion is bounded, since ParseFile() refuses files nested deeper than
    // MAX_JSON_DEPTH.
    for (size_t i = 0; i < ch.Size(); ++i) ok = Build(ch.At(i), go->transform()) != nullptr && ok;
    return ok;
}

// The overrides have two levels, child path and then component type, with the fields inside:
// {"Arm/Sword": {"AudioSource": {"volume": 0.5}}}. An empty path means the instance's own root. A
// bad entry is reported and skipped, and the others are still applied.
bool ApplyOverrides(GameObject* go, const JsonView& ov) {
    if (!ov.IsObject()) return ov.Error("expected an object of child paths");
    bool ok = true;
    for (const auto& path : ov.Keys()) {
        JsonView per = ov.Member(path);
        GameObject* target = go;
        if (!path.empty()) {
            Transform* t = go->transform()->Find(path);
            if (!t) {
                ok = per.Error("the template has no child \"" + path + "\"");
                continue;
            }
            target = t->gameObject();
        }
        if (!per.IsObject()) {
            ok = per.Error("expected an object of component types");
            continue;
        }
        for (const auto& typeName : per.Keys()) {
            JsonView fields = per.Member(typeName);
            // Handled before the registry lookup, because the name stands for the object itself
            // and not for one of its components.
            if (typeName == "GameObject") {  // name/active/layer/tag/position/rotation/scale of that child
                ok = CheckKeys(fields, {"name", "active", "layer", "tag", "position", "rotation", "scale"}) &&
                     ok;
                ok = ReadCommon(target, fields) && ok;
                continue;
            }
            const TypeInfo* ti = Registry::FindComponent(typeName);
            if (!ti) {
                ok = fields.Error("unknown component type \"" + typeName + "\"");
                continue;
            }
            Component* c = FindExact(target, *ti);
            if (!c) {
                ok = fields.Error("\"" + path + "\" has no " + typeName);
                continue;
            }
            if (!fields.IsObject()) {
                ok = fields.Error("expected an object of fields");
                continue;
            }
            ok = ReadEnabled(c, fields) && ok;
            // ReadEnabled() has already dealt with "enabled", so the key is handed over as one
            // that is not a field.
            ok = Registry::ReadComponent(*c, *ti, fields, {"enabled"}) && ok;
        }
    }
    return ok;
}

// Returns null only when the value is not an object or its template cannot be loaded. Other
// problems go to the context while a partly filled object is returned, so callers must look at
// ctx.ok() and not just at the pointer.
GameObject* Build(const JsonView& v, Transform* parent) {
    if (!v.IsObject()) {
        v.Error("expected an object");
        return nullptr;
    }
    GameObject* go = nullptr;
    if (v.Has("prefab")) {
        // An instance takes "overrides" where a plain object takes "components", so each kind has
        // its own list of keys.
        CheckKeys(v, {"prefab", "name", "active", "layer", "tag", "position", "rotation", "scale", "children",
                      "overrides"});
        JsonView pv = v.Member("prefab");
        if (!pv.IsString()) {
            pv.Error("expected a template resource path");
            return nullptr;
        }
        auto nested = Resources::TryLoad<Prefab>(pv.String());
        if (!nested) {
            pv.Error(nested.error);
            return nullptr;
        }
        CloneMap map;
        // The changes below go to a clone, so the loaded template keeps its own values.
        go = World::Clone(nested.value->root(), true, map);
    } else {
        CheckKeys(
            v, {"name", "active", "layer", "tag", "position", "rotation", "scale", "components", "children"});
        go = World::NewObject("GameObject", true);
    }
    // Comes before ReadCommon(), which then sets position, rotation and scale relative to the
    // final parent.
    if (parent) go->transform()->SetParent(parent, false);
    ReadCommon(go, v);
    // Only the keys allowed for this kind of object are read (the others are already reported):
    // reading a component's fields a second time, through "overrides", would free a list that a
    // pending reference fixup still points into.
    const bool nested = v.Has("prefab");
    if (!nested && v.Has("components")) {
        JsonView cs = v.Member("components");
        if (!cs.IsArray()) cs.Error("expected a list of components");
        // Size() counts an object's members too, and an object has no elements to index.
        for (size_t i = 0; cs.IsArray() && i < cs.Size(); ++i) {
            JsonView cv = cs.At(i);
            // One test covers a missing "type" and one of the wrong kind, as Member() gives a null
            // view for a missing key.
            if (!cv.IsObject() || !cv.Member("type").IsString()) {
                cv.Error("a component needs a \"type\"");
                continue;
            }
            std::string type = cv.Member("type").String();
            const TypeInfo* ti = Registry::FindComponent(type);
            if (!ti) {
                cv.Member("type").Error("unknown component type \"" + type + "\"");
                continue;
            }
            if (!ti->create) {
                cv.Member("type").Error("\"" + type + "\" cannot be created on its own");
                continue;
            }
            // The object already has its transform, which ReadCommon() fills; a second one must
            // not be added.
            if (type == "Transform") {
                cv.Member("type").Error("the transform is given by position/rotation/scale");
                continue;
            }
            Component* c = ti->create();
            // The object takes ownership here; c stays usable below because the object keeps the
            // component alive.
            go->AddComponent(std::unique_ptr<Component>(c));
            ReadEnabled(c, cv);
            Registry::ReadComponent(*c, *ti, cv, {"type", "enabled"});
        }
    }
    // Overrides go before the children, so their paths are looked up among the template's own
    // objects and cannot reach a child added by this entry.
    if (nested && v.Has("overrides")) ApplyOverrides(go, v.Member("overrides"));
    BuildChildren(go, v);
    return go;
}

Result<json> ParseFile(const std::string& file) {
    auto text = Resources::ReadFile(file);
    if (!text) return Result<json>::Failure(text.error);
    // The scan has to come before the parse, which is what would run out of stack.
    if (auto deep = JsonNestingProblem(text.value, file)) return Result<json>::Failure(*deep);
    // A key given twice in one object is refused: the last one would win unseen.
    auto parsed = ParseJsonText<json>(text.value, true);
    // Tested before the byte, which stays 0 for a duplicate key: this error is located by its JSON
    // pointer, a syntax error by its byte.
    if (parsed.duplicateKey)
        return Result<json>::Failure(JsonProblems::Line(file, parsed.duplicateKeyPath, parsed.error));
    if (parsed.byte > 0)
        return Result<json>::Failure(file + ": not valid JSON (byte " + std::to_string(parsed.byte) +
                                     "): " + parsed.error);
    // Numbers beyond double range and the like: rejected like any other broken file.
    if (!parsed) return Result<json>::Failure(file + ": not valid JSON: " + parsed.error);
    return Result<json>::Success(std::move(parsed.value));
}

// One problem per line; the content check splits the text at the newlines again.
std::string JoinErrors(const std::vector<std::string>& errors) {
    std::string s;
    for (auto& e : errors) s += (s.empty() ? "" : "\n") + e;
    return s;
}

// An empty path or "." means the root itself. In a scene the root is the container, which is no
// object of the scene, so those paths give null there, as does a path that is not found.
GameObject* ResolvePath(GameObject* root, const std::string& path, bool rootIsContainer) {
    if (path.empty() || path == ".") return rootIsContainer ? nullptr : root;
    Transform* t = root->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
}

}  // namespace

Result<std::shared_ptr<Asset>> LoadPrefabAsset(const std::string& path) {
    using R = Result<std::shared_ptr<Asset>>;
    auto file = Resources::FindFile(path, ".prefab.json");
    if (!file) return R::Failure("no template \"" + path + "\" (looked for " + path + ".prefab.json)");
    auto parsed = ParseFile(*file);
    if (!parsed) return R::Failure(parsed.error);
    const json& j = parsed.value;
    LoadContext ctx(path + ".prefab.json");
    // The views point into parsed.value, so it has to stay alive until the fixups have run.
    GameObject* root = Build(JsonView(&j, &ctx, ""), nullptr);
    if (root) {
        ctx.resolve = [root](const std::string& p) { return ResolvePath(root, p, false); };
        // References are resolved only when the whole tree exists, so one can name an object that
        // comes later in the file. Their errors join those from building, and both are reported
        // together.
        for (auto& f : ctx.fixups) f();
    }
    if (!ctx.ok() || !root) {
        // No Prefab holds the tree yet, so a failed load has to destroy it here.
        if (root) World::DestroyTemplate(root);
        return R::Failure(JoinErrors(ctx.errors));
    }
    return R::Success(std::make_shared<Prefab>(root));
}

Result<std::shared_ptr<Asset>> LoadSceneAsset(const std::string& path) {
    using R = Result<std::shared_ptr<Asset>>;
    auto file = Resources::FindFile(path, ".scene.json");
    if (!file) return R::Failure("no scene \"" + path + "\" (looked for " + path + ".scene.json)");
    auto parsed = ParseFile(*file);
    if (!parsed) return R::Failure(parsed.error);
    const json& j = parsed.value;
    LoadContext ctx(path + ".scene.json");
    JsonView v(&j, &ctx, "");
    // A scene file has a list of top objects and no single root, so the container serves as their
    // common parent for lookups and for destroying them together.
    GameObject* container = World::NewObject("<scene " + path + ">", true);
    if (!v.IsObject() || !v.Member("objects").IsArray()) {
        v.Error("a scene is {\"objects\": [...]}");
    } else {
        CheckKeys(v, {"objects"});
        JsonView objs = v.Member("objects");
        // A null result needs no handling, because Build() has recorded the error and ctx.ok()
        // fails below.
        for (size_t i = 0; i < objs.Size(); ++i) Build(objs.At(i), container->transform());
    }
    ctx.resolve = [container](const std::string& p) { return ResolvePath(container, p, true); };
    // Also runs after a wrongly shaped file; nothing was built then, so there is nothing to
    // resolve.
    for (auto& f : ctx.fixups) f();
    if (!ctx.ok()) {
        World::DestroyTemplate(container);
        return R::Failure(JoinErrors(ctx.errors));
    }
    return R::Success(std::make_shared<SceneAsset>(container));
}

// The caller decides the kind, and "$type" may be left out; if present it must agree. Loading goes
// by the keys in the file, so a field the file does not name keeps the value createAsset() gave
// it.
Result<std::shared_ptr<Asset>> LoadDataAsset(const TypeInfo& type, const std::string& path) {
    using R = Result<std::shared_ptr<Asset>>;
    auto file = Resources::FindFile(path, ".asset.json");
    if (!file) return R::Failure("no data asset \"" + path + "\" (looked for " + path + ".asset.json)");
    auto parsed = ParseFile(*file);
    if (!parsed) return R::Failure(parsed.error);
    const json& j = parsed.value;
    LoadContext ctx(path + ".asset.json");
    auto asset = type.createAsset();
    JsonView v(&j, &ctx, "");
    if (!v.IsObject()) {
        v.Error("expected an object of fields");
    } else {
        // Fields of registered bases first, then the type's own.
        std::vector<const TypeInfo*> chain;
        // Runs from the type itself up through its registered bases, so the search below stops at
        // the most derived type that knows the key.
        for (const TypeInfo* t = &type; t; t = Registry::Base(*t)) chain.push_back(t);
        for (const auto& key : v.Keys()) {
            if (key == "$type") {
                // Names the asset's kind; a file of another kind would otherwise load half-read.
                JsonView kind = v.Member(key);
                if (!kind.IsString())
                    kind.Error("expected the name of a data asset kind");
                else if (kind.String() != type.name)
                    kind.Error("the file holds a \"" + kind.String() + "\", not a " + type.name);
                continue;
            }
            const FieldInfo* f = nullptr;
            for (auto* t : chain)
                if ((f = t->FindField(key))) break;
            if (!f) {
                v.Member(key).Error("unknown field \"" + key + "\" of " + type.name);
                continue;
            }
            // The field must be read through the type it was found in, because that type's
            // selfAsset() supplies the object pointer passed to the read.
            const TypeInfo* owner = nullptr;
            for (auto* t : chain)
                if (t->FindField(key)) {
                    owner = t;
                    break;
                }
            f->read(owner->selfAsset(asset.get()), v.Member(key));
        }
    }
    // A data asset has no object tree, so every object path resolves to null.
    ctx.resolve = [](const std::string&) -> GameObject* { return nullptr; };
    for (auto& f : ctx.fixups) f();
    if (!ctx.ok()) return R::Failure(JoinErrors(ctx.errors));
    return R::Success(std::move(asset));
}

}  // namespace engine

namespace engine {
// For the content check: loads a data asset file by the kind named in its "$type".
Result<> CheckDataAssetFile(const std::string& path) {
    // The file is parsed here only to learn its kind; LoadAny() then does the real load by path.
    auto file = Resources::FindFile(path, ".asset.json");
    if (!file) return Result<>::Failure("no data asset \"" + path + "\"");
    auto parsed = ParseFile(*file);
    if (!parsed) return Result<>::Failure(parsed.error);
    const json& j = parsed.value;
    // Stricter than LoadDataAsset(): with no caller to say which kind is wanted, "$type" is
    // required. The tests go in this order because at() throws on a value that is not an object or
    // lacks the key.
    if (!j.is_object() || !j.contains("$type") || !j.at("$type").is_string())
        return Result<>::Failure(path + ".asset.json: /: a data asset names its kind in \"$type\"");
    const TypeInfo* t = Registry::FindAsset(j.at("$type").get<std::string>());
    if (!t)
        return Result<>::Failure(path + ".asset.json: /$type: unknown data asset kind \"" +
                                 j.at("$type").get<std::string>() + "\"");
    auto loaded = Resources::LoadAny(t->type, path, false);
    // Only the outcome is passed on; the loaded asset is not returned.
    return loaded ? Result<>::Success() : Result<>::Failure(loaded.error);
}
}  // namespace engine
