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
std::shared_ptr<Asset> LoadPrefabAsset(const std::string& path, std::string& error);
std::shared_ptr<Asset> LoadSceneAsset(const std::string& path, std::string& error);
std::shared_ptr<Asset> LoadDataAsset(const TypeInfo& type, const std::string& path, std::string& error);

namespace {
struct LoaderEntry {
    std::vector<std::string> extensions;
    Resources::Loader load;
};
struct State {
    std::vector<std::string> roots;
    bool rootsSet = false;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<Asset>> cache;
    std::map<std::type_index, LoaderEntry> loaders;
    std::set<std::pair<std::type_index, std::string>> loading;  // guards against templates nesting themselves
};
State& S() {
    static State* s = new State;
    return *s;
}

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

std::shared_ptr<Asset> LoadTextAsset(const std::string& path, std::string& error) {
    auto file = Resources::FindFile(path, ".bytes");
    if (!file) {
        error = "no resource \"" + path + "\" (looked for " + path + ".bytes)";
        return nullptr;
    }
    auto a = std::make_shared<TextAsset>();
    if (!Resources::ReadFile(*file, a->data, error)) return nullptr;
    return a;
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
    s.cache.clear();
}

static bool SafeResourcePath(const std::string& path) {
    // Resource paths name content below the roots; nothing may climb out of them.
    if (path.empty() || path[0] == '/' || path.find('\\') != std::string::npos) return false;
    for (const auto& part : fs::path(path))
        if (part == "..") return false;
    return true;
}

std::optional<std::string> Resources::FindFile(const std::string& path, const std::string& extension) {
    if (!SafeResourcePath(path)) return std::nullopt;
    for (const auto& root : SearchRoots()) {
        fs::path p = fs::path(root) / (path + extension);
        std::error_code ec;
        if (fs::is_regular_file(p, ec)) return p.string();
    }
    return std::nullopt;
}

bool Resources::ReadFile(const std::string& file, std::string& out, std::string& error) {
    // One read into a buffer of the file's size (a stream copy grew and copied it several times).
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) {
        error = file + ": cannot be read";
        return false;
    }
    out.clear();
    bool ok = true;
    struct stat st {};
    if (fstat(fileno(f), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0) {
        out.resize(static_cast<size_t>(st.st_size));
        size_t got = std::fread(out.data(), 1, out.size(), f);
        out.resize(got);
    }
    // Whatever the size said (a file that grew, or one that has no size), read on to the end.
    char buf[65536];
    while (size_t got = std::fread(buf, 1, sizeof buf, f)) out.append(buf, got);
    if (std::ferror(f)) {
        error = file + ": cannot be read";
        ok = false;
    }
    std::fclose(f);
    return ok;
}

void Resources::RegisterLoader(std::type_index type, std::vector<std::string> extensions, Loader loader) {
    S().loaders[type] = LoaderEntry{std::move(extensions), std::move(loader)};
}

std::shared_ptr<Asset> Resources::LoadAny(std::type_index type, const std::string& path, std::string& error,
                                          bool logErrors) {
    auto& s = S();
    auto key = std::make_pair(type, path);
    if (auto it = s.cache.find(key); it != s.cache.end()) return it->second;
    if (s.loading.count(key)) {
        error = "\"" + path + "\" contains itself";
        if (logErrors) Debug::LogError(error);
        return nullptr;
    }
    std::shared_ptr<Asset> asset;
    s.loading.insert(key);
    if (!SafeResourcePath(path)) {
        error = "not a resource path: \"" + path + "\"";
    } else if (auto it = s.loaders.find(type); it != s.loaders.end()) {
        asset = it->second.load(path, error);
    } else if (const TypeInfo* t = Registry::FindAsset(type)) {
        asset = LoadDataAsset(*t, path, error);
    } else {
        error = std::string("no loader for this kind of resource (") + type.name() + ")";
    }
    s.loading.erase(key);
    if (!asset) {
        if (logErrors) Debug::LogError(error);
        return nullptr;
    }
    asset->path = path;
    s.cache[key] = asset;
    return asset;
}

void Resources::ResetSearchRoots() {
    SetSearchRoots(DefaultRoots());
}

void Resources::UnloadAll() {
    S().cache.clear();
}

std::shared_ptr<Asset> detail::LoadAssetForField(std::type_index type, const std::string& path,
                                                 std::string& error) {
    return Resources::LoadAny(type, path, error, false);
}

}  // namespace engine
