#include "engine/content/ContentCheck.h"

#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <typeindex>

#include "engine/core/Prefab.h"
#include "engine/content/ProjectSettings.h"
#include "engine/content/Resources.h"

namespace engine {

namespace fs = std::filesystem;

bool CheckDataAssetFile(const std::string& path, std::string& error);

namespace {
std::vector<std::pair<std::string, ContentCheck::Validator>>& Validators() {
    static auto* v = new std::vector<std::pair<std::string, ContentCheck::Validator>>();
    return *v;
}
bool EndsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}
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

// Kinds every build knows; platform loaders add theirs through AddKind.
static std::vector<std::pair<std::string, std::type_index>>& ContentKinds() {
    static auto* k = new std::vector<std::pair<std::string, std::type_index>>{
        {".prefab.json", typeid(Prefab)}, {".scene.json", typeid(SceneAsset)}, {".bytes", typeid(TextAsset)}};
    return *k;
}

void ContentCheck::AddKind(const std::string& extension, std::type_index type) {
    ContentKinds().emplace_back(extension, type);
}

std::vector<std::string> ContentCheck::Run() {
    std::vector<std::string> problems = ProjectSettings::Problems();
    std::set<std::string> seen;
    for (const auto& root : Resources::SearchRoots()) {
        std::error_code ec;
        if (!fs::is_directory(root, ec)) continue;
        std::vector<fs::path> files;
        for (auto it = fs::recursive_directory_iterator(root, ec); !ec && it != fs::recursive_directory_iterator();
             it.increment(ec))
            if (std::error_code fe; it->is_regular_file(fe)) files.push_back(it->path());
        std::sort(files.begin(), files.end());
        for (const auto& file : files) {
            std::string rel = fs::relative(file, root).generic_string();
            if (EndsWith(rel, ".asset.json")) {
                std::string path = rel.substr(0, rel.size() - 11), error;
                if (seen.insert(".asset.json|" + path).second && !CheckDataAssetFile(path, error))
                    Split(error, problems);
                continue;
            }
            for (auto& [ext, type] : ContentKinds()) {
                if (!EndsWith(rel, ext)) continue;
                std::string path = rel.substr(0, rel.size() - ext.size());
                if (!seen.insert(ext + "|" + path).second) break;  // shadowed by an earlier root
                std::string error;
                if (!Resources::LoadAny(type, path, error, false)) Split(error, problems);
                break;
            }
        }
    }
    for (auto& [name, v] : Validators()) {
        size_t before = problems.size();
        v(problems);
        for (size_t i = before; i < problems.size(); ++i)
            if (problems[i].rfind(name, 0) != 0) problems[i] = name + ": " + problems[i];
    }
    return problems;
}

}  // namespace engine
