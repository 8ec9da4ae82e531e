/*
 * Turns a resource path and a requested type into a loaded asset, searching an ordered list of
 * root folders and caching what it loads. LoadAny looks in the cache, then uses the loader
 * registered for the type, or LoadDataAsset for a type the Registry knows. LoadTextAsset shows the
 * way back down, through FindFile and ReadFile. Failures travel as Result values and are not
 * cached, so a failed path is tried again on the next request.
 */
#include "engine/content/Resources.h"

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/core/Debug.h"
#include "engine/core/Prefab.h"
#include "engine/core/Registry.h"

namespace engine {

namespace fs = std::filesystem;

// Loaders that need the JSON reader live beside it.
Result<std::shared_ptr<Asset>> LoadPrefabAsset(const std::string& path);
Result<std::shared_ptr<Asset>> LoadSceneAsset(const std::string& path);
Result<std::shared_ptr<Asset>> LoadDataAsset(const TypeInfo& type, const std::string& path);

namespace {
struct LoaderEntry {
    std::vector<std::string> extensions;
    Resources::Loader load;
};
struct State {
    std::vector<std::string> roots;
    // Tells roots that were deliberately set to an empty list from roots not chosen yet.
    bool rootsSet = false;
    // Keyed by type as well as path, so one path can be loaded as two kinds of asset.
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<Asset>> cache;
    std::map<std::type_index, LoaderEntry> loaders;
    std::set<std::pair<std::type_index, std::string>> loading;  // guards against templates nesting themselves
};
// Being created on first call, the state is ready when g_builtins registers its loaders during
// static initialization.
State& S() {
    static State* s = new State;
    return *s;
}

// The order is the priority, since FindFile takes the first match: generated before content, and
// for each the environment variable before the compiled-in folder.
std::vector<std::string> DefaultRoots() {
    std::vector<std::string> roots;
    if (const char* g = std::getenv("HT_GENERATED_DIR")) roots.emplace_back(g);
#ifdef HT_GENERATED_DIR
    roots.emplace_back(HT_GENERATED_DIR);
#endif
    if (const char* c = std::getenv("HT_CONTENT_DIR")) roots.emplace_back(c);
#ifdef HT_CONTENT_DIR
    roots.emplace_back(HT_CONTENT_DIR);
#endif
    return roots;
}

Result<std::shared_ptr<Asset>> LoadTextAsset(const std::string& path) {
    using R = Result<std::shared_ptr<Asset>>;
    auto file = Resources::FindFile(path, ".bytes");
    if (!file) return R::Failure("no resource \"" + path + "\" (looked for " + path + ".bytes)");
    auto bytes = Resources::ReadFile(*file);
    if (!bytes) return R::Failure(bytes.error);
    auto a = std::make_shared<TextAsset>();
    a->data = std::move(bytes.value);
    return R::Success(std::move(a));
}

struct BuiltinLoaders {
    BuiltinLoaders() {
        Resources::RegisterLoader<TextAsset>({".bytes"}, LoadTextAsset);
        Resources::RegisterLoader<Prefab>({".prefab.json"}, LoadPrefabAsset);
        Resources::RegisterLoader<SceneAsset>({".scene.json"}, LoadSceneAsset);
    }
} g_builtins;
}  // namespace

const std::vector<std::string>& Resources::SearchRoots() {
    auto& s = S();
    if (!s.rootsSet) {
        s.roots = DefaultRoots();
        s.rootsSet = true;
    }
    return s.roots;
}

void Resources::SetSearchRoots(std::vector<std::string> roots) {
    auto& s = S();
    s.roots = std::move(roots);
    s.rootsSet = true;
    // Cache keys do not include the root, so old entries would hide the files under the new roots.
    s.cache.clear();
}

static bool SafeResourcePath(const std::string& path) {
    // Resource paths name content below the roots; nothing may climb out of them.
    if (path.empty() || path[0] == '/' || path.find('\\') != std::string::npos) return false;
    // Compares whole parts: "a/../b" is refused, while "a..b" is an ordinary name.
    for (const auto& part : fs::path(path))
        if (part == "..") return false;
    return true;
}

std::optional<std::string> Resources::FindFile(const std::string& path, const std::string& extension) {
    if (!SafeResourcePath(path)) return std::nullopt;
    for (const auto& root : SearchRoots()) {
        // Joining an absolute path would discard the root, which is why a leading slash is refused
        // beforehand.
        fs::path p = fs::path(root) / (path + extension);
        std::error_code ec;
        // With an error code, a root that cannot be examined is passed over instead of throwing.
        if (fs::is_regular_file(p, ec)) return p.string();
    }
    return std::nullopt;
}

Result<std::string> Resources::ReadFile(const std::string& file) {
    // One read into a buffer of the file's size (a stream copy grew and copied it several times).
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) return Result<std::string>::Failure(file + ": cannot be read");
    std::string out;
    bool ok = true;
    struct stat st {};
    if (fstat(fileno(f), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
        out.resize(static_cast<size_t>(st.st_size));
        size_t got = std::fread(out.data(), 1, out.size(), f);
        // Cuts off the unfilled tail when fewer bytes arrived than the size promised.
        out.resize(got);
    }
    // Whatever the size said (a file that grew, or one that has no size), read on to the end.
    char buf[65536];
    while (size_t got = std::fread(buf, 1, sizeof buf, f)) out.append(buf, got);
    // fread returns 0 both at the end and on an error; only ferror tells them apart, and it must
    // be asked before fclose.
    if (std::ferror(f)) ok = false;
    std::fclose(f);
    if (!ok) return Result<std::string>::Failure(file + ": cannot be read");
    return Result<std::string>::Success(std::move(out));
}

void Resources::RegisterLoader(std::type_index type, std::vector<std::string> extensions, Loader loader) {
    S().loaders[type] = LoaderEntry{std::move(extensions), std::move(loader)};
}

Result<std::shared_ptr<Asset>> Resources::LoadAny(std::type_index type, const std::string& path,
                                                  bool logErrors) {
    using R = Result<std::shared_ptr<Asset>>;
    auto& s = S();
    auto key = std::make_pair(type, path);
    if (auto it = s.cache.find(key); it != s.cache.end()) return R::Success(it->second);
    auto fail = [logErrors](std::string why) {
        if (logErrors) Debug::LogError(why);
        return R::Failure(std::move(why));
    };
    // If A loads B and B asks for A again, A's key is still in loading, so the inner request fails
    // instead of recursing without end.
    if (s.loading.count(key)) return fail("\"" + path + "\" contains itself");
    R loaded;
    // The branches below assign to loaded rather than return, so the erase is reached; a key left
    // behind would make a later request fail as containing itself.
    s.loading.insert(key);
    if (!SafeResourcePath(path)) {
        loaded = R::Failure("not a resource path: \"" + path + "\"");
    } else if (auto it = s.loaders.find(type); it != s.loaders.end()) {
        loaded = it->second.load(path);
    } else if (const TypeInfo* t = Registry::FindAsset(type)) {
        loaded = LoadDataAsset(*t, path);
    } else {
        loaded = R::Failure(std::string("no loader for this kind of resource (") + type.name() + ")");
    }
    s.loading.erase(key);
    // A loader that says it worked but hands back nothing has failed all the same.
    if (loaded.ok && !loaded.value) loaded = R::Failure("\"" + path + "\" loaded as nothing");
    if (!loaded) return fail(std::move(loaded.error));
    loaded.value->path = path;
    // The cache shares ownership, keeping the asset alive until UnloadAll or a change of roots.
    s.cache[key] = loaded.value;
    return loaded;
}

void Resources::ResetSearchRoots() {
    SetSearchRoots(DefaultRoots());
}

void Resources::UnloadAll() {
    // Assets still held elsewhere live on, but loading the same path again creates a separate
    // object.
    S().cache.clear();
}

Result<std::shared_ptr<Asset>> detail::LoadAssetForField(std::type_index type, const std::string& path) {
    // Nothing is logged here; the reason reaches the caller only in the Result.
    return Resources::LoadAny(type, path, false);
}

}  // namespace engine
