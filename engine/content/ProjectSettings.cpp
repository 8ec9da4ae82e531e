/*
 * Reads ProjectSettings.json into one long-lived State and answers queries about scenes, layers,
 * tags, sorting layers, 2D gravity and layer collisions from it. Queries reach the state through
 * L(), which runs Load on first use. Load puts defaults in place, checks the text and its key
 * names, then lets ReadSections overwrite the defaults; a failed section brings them back.
 * Mistakes are collected as text in the problems list. Collision changes advance g_matrixVersion,
 * which tells a holder of copied rows that they are out of date.
 */
#include "engine/content/ProjectSettings.h"
#include "engine/content/JsonNesting.h"
#include "engine/content/JsonText.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/content/Resources.h"
#include "engine/core/Debug.h"
#include "engine/core/JsonProblems.h"

namespace engine {

using nlohmann::json;

namespace {
// An empty string in layers marks a layer without a name. The rows start at zero here, but
// SetDefaults fills them before L() hands the state out.
struct State {
    bool loaded = false;
    std::vector<std::string> scenes;
    std::array<std::string, 32> layers;
    std::vector<std::string> tags{"Untagged"};
    std::vector<std::string> sortingLayers{"Default"};
    std::array<uint32_t, 32> collide2D{};  // bit b of row a: layers a and b interact
    std::array<uint32_t, 32> collide3D{};
    float gravityY = -9.81f;
    std::vector<std::string> problems;
};
// Allocated once and not deleted, so calls made during static destruction still find it.
State& S() {
    static State* s = new State;
    return *s;
}

// Starts with every pair interacting and clears bits for the listed pairs. A bad entry is reported
// and skipped while the others still count. The pair [3, 5] clears bit 5 of row 3 (0xFFFFFFDF) and
// bit 3 of row 5 (0xFFFFFFF7); both rows must change, because queries look at row a only.
void ReadMatrix(const json& j, const char* key, std::array<uint32_t, 32>& m, const std::string& file,
                std::vector<std::string>& problems) {
    m.fill(0xFFFFFFFFu);
    if (!j.contains(key)) return;
    const json& list = j.at(key);
    if (!list.is_array()) {
        JsonProblems(file, problems).Add(JsonPath("", key), "expected a list of [layer, layer] pairs");
        return;
    }
    for (size_t i = 0; i < list.size(); ++i) {
        const json& p = list[i];
        // Read as 64-bit: a huge number must not wrap into the 0-31 range.
        if (!p.is_array() || p.size() != 2 || !p[0].is_number_integer() || !p[1].is_number_integer() ||
            p[0].get<int64_t>() < 0 || p[0].get<int64_t>() > 31 || p[1].get<int64_t>() < 0 ||
            p[1].get<int64_t>() > 31) {
            JsonProblems(file, problems)
                .Add(JsonPath(JsonPath("", key), i), "expected [layer, layer] with 0-31");
            continue;
        }
        int a = p[0].get<int>(), b = p[1].get<int>();
        m[a] &= ~(1u << b);
        m[b] &= ~(1u << a);
    }
}

// What the engine runs with when the file is missing or a section of it is broken.
void SetDefaults(State& s) {
    // Leaves problems alone, so Load can call this after a failed read and keep the reason it has
    // just recorded.
    s.scenes.clear();
    s.layers = {};
    s.layers[0] = "Default";
    s.tags = {"Untagged"};
    s.sortingLayers = {"Default"};
    s.collide2D.fill(0xFFFFFFFFu);
    s.collide3D.fill(0xFFFFFFFFu);
    s.gravityY = -9.81f;
}

// A layer key is a plain number: "3abc" is no layer 3.
Result<int> LayerIndex(const std::string& key) {
    // The length limit keeps std::stoi within int range. "31" passes, "32" is refused by the check
    // after the conversion, and "007" is refused here for its length.
    if (key.empty() || key.size() > 2 ||
        !std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return Result<int>::Failure("layer \"" + key + "\" is not a number from 0 to 31");
    int idx = std::stoi(key);
    if (idx > 31) return Result<int>::Failure("layer " + key + " is not a number from 0 to 31");
    return Result<int>::Success(idx);
}

// The names of a list section; a name that is not text breaks the section.
Result<> ReadNames(const json& list, const std::string& at, std::vector<std::string>& out) {
    size_t i = 0;
    for (auto& n : list) {
        if (!n.is_string()) return Result<>::Failure(JsonPath(at, i) + ": expected a name");
        out.push_back(n.get<std::string>());
        ++i;
    }
    return Result<>::Success();
}

// The sections that, broken, leave every setting at its default; the first broken one says why.
Result<> ReadSections(const json& j, State& s, const std::string& name) {
    if (auto r = ReadNames(j.value("scenes", json::array()), "/scenes", s.scenes); !r) return r;
    if (j.contains("layers"))
        for (auto& [k, v] : j.at("layers").items()) {
            auto index = LayerIndex(k);
            if (!index) return Result<>::Failure(index.error);
            if (!v.is_string()) return Result<>::Failure(JsonPath("/layers", k) + ": expected a name");
            s.layers[index.value] = v.get<std::string>();
        }
    // The file's tags are added after "Untagged", so that tag exists whatever the file lists.
    s.tags = {"Untagged"};
    if (auto r = ReadNames(j.value("tags", json::array()), "/tags", s.tags); !r) return r;
    // Unlike the tags, a list in the file replaces the default one. Without the clear, "Default"
    // would stay in front and shift each position that SortingLayerOrder returns by one.
    s.sortingLayers.clear();
    if (auto r =
            ReadNames(j.value("sortingLayers", json::array({"Default"})), "/sortingLayers", s.sortingLayers);
        !r)
        return r;
    if (j.contains("physics2D")) {
        const json& p = j.at("physics2D");
        ReadMatrix(p, "ignoreLayerCollisions", s.collide2D, name, s.problems);
        if (p.contains("gravity")) {
            const json& gravity = p.at("gravity");
            if (!gravity.is_array() || gravity.size() < 2 || !gravity[1].is_number())
                return Result<>::Failure("/physics2D/gravity: expected [x, y]");
            // Beyond float range it would become infinite and wreck every body at the first step.
            double g = gravity[1].get<double>();
            // 1e39 is finite as a double but above the float maximum of about 3.4e38, so it is
            // reported and gravity stays at -9.81. Unlike a malformed gravity, this does not
            // discard the other sections.
            if (std::isfinite(g) && std::fabs(g) <= std::numeric_limits<float>::max())
                s.gravityY = static_cast<float>(g);
            else
                s.problems.push_back(name + ": /physics2D/gravity/1: number out of range");
        }
    }
    if (j.contains("physics"))
        ReadMatrix(j.at("physics"), "ignoreLayerCollisions", s.collide3D, name, s.problems);
    return Result<>::Success();
}

void Load() {
    auto& s = S();
    // Set before any reading, so a missing or broken file is not tried again on each query.
    s.loaded = true;
    s.problems.clear();
    // Comes before the first early return, so each of them leaves usable settings behind.
    SetDefaults(s);
    auto file = Resources::FindFile("ProjectSettings", ".json");
    if (!file) {
        s.problems.push_back("ProjectSettings.json: missing");
        return;
    }
    auto text = Resources::ReadFile(*file);
    if (!text) {
        s.problems.push_back(text.error);
        return;
    }
    const std::string name = "ProjectSettings.json";
    if (auto deep = JsonNestingProblem(text.value, name)) {
        s.problems.push_back(*deep);
        return;
    }
    auto parsed = ParseJsonText<json>(text.value);
    if (!parsed) {
        if (parsed.byte > 0)
            s.problems.push_back(name + ": not valid JSON (byte " + std::to_string(parsed.byte) + ")");
        else  // a number beyond double range, for one
            s.problems.push_back(name + ": not valid JSON: " + parsed.error);
        return;
    }
    const json& j = parsed.value;
    // ReadSections calls value() on this, which throws for anything but an object.
    if (!j.is_object()) {
        s.problems.push_back(name + ": expected an object of settings");
        return;
    }
    // A mistyped key would otherwise be dropped without a word.
    auto unknownKeys = [&](const json& object, const std::string& at,
                           std::initializer_list<const char*> known) {
        if (!object.is_object()) return;
        for (auto& [k, v] : object.items())
            if (std::none_of(known.begin(), known.end(), [&k = k](const char* n) { return k == n; }))
                JsonProblems(name, s.problems).Add(JsonPath(at, k), "unknown key");
    };
    unknownKeys(j, "", {"scenes", "layers", "tags", "sortingLayers", "physics2D", "physics"});
    if (j.contains("physics2D"))
        unknownKeys(j.at("physics2D"), "/physics2D", {"gravity", "ignoreLayerCollisions"});
    if (j.contains("physics")) unknownKeys(j.at("physics"), "/physics", {"ignoreLayerCollisions"});
    if (auto read = ReadSections(j, s, name); !read) {
        // Half-read settings would mix the file's values with defaults unseen.
        s.problems.push_back(name + ": " + read.error + "; using the default settings");
        // ReadSections writes straight into s, so sections ahead of the broken one have already
        // changed.
        SetDefaults(s);
        return;
    }
    // Two layers of one name: lookups by name would silently find only the first.
    for (int a = 0; a < 32; ++a)
        for (int b = a + 1; b < 32; ++b)
            if (!s.layers[a].empty() && s.layers[a] == s.layers[b])
                s.problems.push_back(name + ": /layers/" + std::to_string(b) + ": the name \"" + s.layers[b] +
                                     "\" is also layer " + std::to_string(a));
}

// Survives Reload, which replaces the state: a world that copied the old rows must see a change.
uint64_t g_matrixVersion = 1;

// The way in for queries: loads on the first call, then just returns the state. Reload calls Load
// itself, which leaves loaded set, so the version is not advanced a second time here.
State& L() {
    if (!S().loaded) {
        Load();
        ++g_matrixVersion;
    }
    return S();
}
}  // namespace

const std::vector<std::string>& ProjectSettings::Scenes() {
    return L().scenes;
}
int ProjectSettings::SceneIndex(const std::string& name) {
    auto& sc = L().scenes;
    for (size_t i = 0; i < sc.size(); ++i)
        if (sc[i] == name) return static_cast<int>(i);
    return -1;
}
int ProjectSettings::NameToLayer(const std::string& name) {
    // Without the empty check, looking up "" would return the first unnamed layer, which is layer
    // 1 under the defaults.
    auto& l = L().layers;
    for (int i = 0; i < 32; ++i)
        if (!l[i].empty() && l[i] == name) return i;
    return -1;
}
std::string ProjectSettings::LayerToName(int layer) {
    // Gives the same empty string as a layer that has no name.
    if (layer < 0 || layer > 31) return {};
    return L().layers[layer];
}
bool ProjectSettings::HasTag(const std::string& tag) {
    for (auto& t : L().tags)
        if (t == tag) return true;
    return false;
}
const std::vector<std::string>& ProjectSettings::SortingLayers() {
    return L().sortingLayers;
}
int ProjectSettings::SortingLayerOrder(const std::string& name) {
    auto& sl = L().sortingLayers;
    for (size_t i = 0; i < sl.size(); ++i)
        if (sl[i] == name) return static_cast<int>(i);
    return -1;
}
// Guards both the row index and the shift: shifting a 32-bit value by 32 or more, or by a negative
// count, is undefined.
static bool InRange(int a, int b) {
    return a >= 0 && a < 32 && b >= 0 && b < 32;
}
bool ProjectSettings::LayersCollide2D(int a, int b) {
    // The shift binds tighter than the &. With row 3 at 0xFFFFFFDF, shifting by 5 leaves an even
    // number, so layers 3 and 5 do not collide. Layers out of range collide with nothing.
    return InRange(a, b) && (L().collide2D[a] >> b & 1u);
}
bool ProjectSettings::LayersCollide3D(int a, int b) {
    return InRange(a, b) && (L().collide3D[a] >> b & 1u);
}
static void SetBit(std::array<uint32_t, 32>& m, int a, int b, bool on) {
    if (!InRange(a, b)) {
        Debug::LogWarning("layer collision " + std::to_string(a) + "/" + std::to_string(b) +
                          " ignored: layers are numbered 0 to 31");
        return;
    }
    // The copy shows whether any bit really changed; setting a pair to the value it already has
    // leaves the version alone and causes no needless copying. Both matrices share the one
    // counter.
    const auto before = m;
    if (on) {
        m[a] |= 1u << b;
        m[b] |= 1u << a;
    } else {
        m[a] &= ~(1u << b);
        m[b] &= ~(1u << a);
    }
    if (m != before) ++g_matrixVersion;
}
const std::array<uint32_t, 32>& ProjectSettings::CollisionRows2D() {
    return L().collide2D;
}
const std::array<uint32_t, 32>& ProjectSettings::CollisionRows3D() {
    return L().collide3D;
}
uint64_t ProjectSettings::LayerMatrixVersion() {
    // Loads first, so the number returned already counts the initial load and belongs to the rows
    // a caller will then read.
    L();
    return g_matrixVersion;
}
void ProjectSettings::SetLayersCollide2D(int a, int b, bool c) {
    SetBit(L().collide2D, a, b, c);
}
void ProjectSettings::SetLayersCollide3D(int a, int b, bool c) {
    SetBit(L().collide3D, a, b, c);
}
float ProjectSettings::Gravity2DY() {
    return L().gravityY;
}
const std::vector<std::string>& ProjectSettings::Problems() {
    return L().problems;
}
void ProjectSettings::Reload() {
    // Assigns into the same State object, so references to the collision rows stay valid and show
    // the new values. Changes made through SetLayersCollide2D and SetLayersCollide3D are lost, and
    // the version advances even if the file gives the same rows.
    S() = State{};
    Load();
    ++g_matrixVersion;
}

}  // namespace engine
