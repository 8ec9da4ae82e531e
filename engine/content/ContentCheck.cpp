/*
 * Walks the content roots, loads each file of a known kind and gathers what is wrong as lines of
 * text. Validators, component checks and extra file kinds are registered beforehand in lists that
 * Run() reads. Run() takes the settings and the build list first, then the files root by root,
 * passing loaded templates and scenes to the component checks, and the validators last. These
 * steps append to one vector, so a failed load adds its lines and the walk goes on.
 */
#include "engine/content/ContentCheck.h"

#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <typeindex>

#include "engine/content/ProjectSettings.h"
#include "engine/content/Resources.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"

namespace engine {

namespace fs = std::filesystem;

// Defined in ObjectLoader.cpp and declared by hand here, so the two signatures must be changed
// together.
Result<> CheckDataAssetFile(const std::string& path);

namespace {
// Created on first use and never freed, so a static initializer in another file can register
// before this file's own statics exist.
std::vector<std::pair<std::string, ContentCheck::Validator>>& Validators() {
    static auto* v = new std::vector<std::pair<std::string, ContentCheck::Validator>>();
    return *v;
}
bool EndsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}
// A loader joins its problems with newlines into one error; here each becomes an entry of its own.
void Split(const std::string& text, std::vector<std::string>& out) {
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line))
        if (!line.empty()) out.push_back(line);
}
}  // namespace

void ContentCheck::AddValidator(const std::string& name, Validator validator) {
    Validators().emplace_back(name, std::move(validator));
}

static std::vector<ContentCheck::ComponentCheck>& ComponentChecks() {
    static auto* c = new std::vector<ContentCheck::ComponentCheck>();
    return *c;
}

static bool g_running = false;
bool ContentCheck::Running() {
    return g_running;
}

void ContentCheck::AddComponentCheck(ComponentCheck check) {
    ComponentChecks().push_back(std::move(check));
}

namespace {
// Every component below root through the component checks; objects are named by their path.
void CheckComponents(const GameObject& root, const std::string& file, std::vector<std::string>& problems) {
    std::vector<std::pair<const GameObject*, std::string>> pending{{&root, root.name}};
    // An explicit stack instead of recursion: a deep hierarchy costs no call stack, and siblings
    // are visited last to first.
    while (!pending.empty()) {
        // The pair is copied, not referenced, because pop_back() destroys the element.
        auto [object, path] = pending.back();
        pending.pop_back();
        const std::string where = file + ": " + path;
        for (const auto& c : object->components())
            for (const auto& check : ComponentChecks()) check(*c, where, problems);
        for (Transform* child : object->transform()->children())
            pending.emplace_back(child->gameObject(), path + "/" + child->gameObject()->name);
    }
}

void CheckLoadedTemplate(const std::shared_ptr<Asset>& asset, const std::string& file,
                         std::vector<std::string>& problems) {
    // Assets of other kinds match neither cast and get no component checks.
    if (auto* prefab = dynamic_cast<Prefab*>(asset.get())) {
        CheckComponents(*prefab->root(), file, problems);
    } else if (auto* scene = dynamic_cast<SceneAsset*>(asset.get())) {
        // The container only holds the scene together, so paths start at its children.
        for (Transform* root : scene->container()->transform()->children())
            CheckComponents(*root->gameObject(), file, problems);
    }
}

// The build list must name at least one scene, and only scenes that exist.
void CheckBuildList(std::vector<std::string>& problems) {
    const auto& scenes = ProjectSettings::Scenes();
    if (scenes.empty()) problems.push_back("ProjectSettings.json: /scenes: the build list names no scene");
    for (size_t i = 0; i < scenes.size(); ++i)
        if (!Resources::FindFile("Scenes/" + scenes[i], ".scene.json"))
            problems.push_back("ProjectSettings.json: /scenes/" + std::to_string(i) +
                               ": there is no scene \"" + scenes[i] + "\"");
}
}  // namespace

// Kinds every build knows; platform loaders add theirs through AddKind.
static std::vector<std::pair<std::string, std::type_index>>& ContentKinds() {
    // Run() takes the first extension that matches, so these entries win over ones added later.
    static auto* k = new std::vector<std::pair<std::string, std::type_index>>{
        {".prefab.json", typeid(Prefab)}, {".scene.json", typeid(SceneAsset)}, {".bytes", typeid(TextAsset)}};
    return *k;
}

void ContentCheck::AddKind(const std::string& extension, std::type_index type) {
    ContentKinds().emplace_back(extension, type);
}

std::vector<std::string> ContentCheck::Run() {
    g_running = true;
    // The destructor clears the flag on every way out of Run(), an exception included.
    struct Done {
        ~Done() { g_running = false; }
    } done;
    std::vector<std::string> problems = ProjectSettings::Problems();
    CheckBuildList(problems);
    std::set<std::string> seen;
    for (const auto& root : Resources::SearchRoots()) {
        std::error_code ec;
        if (!fs::is_directory(root, ec)) continue;
        std::vector<fs::path> files;
        for (auto it = fs::recursive_directory_iterator(root, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
            if (std::error_code fe; it->is_regular_file(fe)) files.push_back(it->path());
        // Directory order is unspecified; sorting keeps the report the same from run to run.
        std::sort(files.begin(), files.end());
        for (const auto& file : files) {
            std::string rel = fs::relative(file, root).generic_string();
            if (EndsWith(rel, ".asset.json")) {
                // Drops the 11 characters of ".asset.json": "Data/Sword.asset.json" becomes
                // "Data/Sword".
                std::string path = rel.substr(0, rel.size() - 11);
                // The extension is part of the key, so a template and a data asset of the same
                // path are both checked, while the same file under a later root is skipped.
                if (!seen.insert(".asset.json|" + path).second) continue;
                if (auto checked = CheckDataAssetFile(path); !checked) Split(checked.error, problems);
                continue;
            }
            for (auto& [ext, type] : ContentKinds()) {
                if (!EndsWith(rel, ext)) continue;
                std::string path = rel.substr(0, rel.size() - ext.size());
                if (!seen.insert(ext + "|" + path).second) break;  // shadowed by an earlier root
                auto asset = Resources::LoadAny(type, path, false);
                if (!asset)
                    Split(asset.error, problems);
                else
                    CheckLoadedTemplate(asset.value, rel, problems);
                break;
            }
        }
    }
    for (auto& [name, v] : Validators()) {
        // Marks where this validator's lines begin, so that only they get its name in front. With
        // the name "Quests", "no start" becomes "Quests: no start", and a line already starting
        // with "Quests" stays as it is.
        size_t before = problems.size();
        v(problems);
        for (size_t i = before; i < problems.size(); ++i)
            if (problems[i].rfind(name, 0) != 0) problems[i] = name + ": " + problems[i];
    }
    return problems;
}

}  // namespace engine
