#pragma once
// Content by resource path. A path maps to a file by kind (<path>.prefab.json, .scene.json,
// .bytes, .asset.json, images and sounds), searched in the generated content of the build
// first, then in content/. Loaded assets are cached until UnloadAll.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Asset.h"

namespace engine {

class Resources {
public:
    // The asset, or null with the reason logged.
    template <class T>
    static std::shared_ptr<T> Load(const std::string& path) {
        std::string error;
        auto a = LoadAny(typeid(T), path, error, true);
        return std::static_pointer_cast<T>(a);
    }
    // The asset, or null with the reason in `error` (nothing logged).
    template <class T>
    static std::shared_ptr<T> TryLoad(const std::string& path, std::string& error) {
        return std::static_pointer_cast<T>(LoadAny(typeid(T), path, error, false));
    }
    static std::shared_ptr<Asset> LoadAny(std::type_index type, const std::string& path, std::string& error,
                                          bool logErrors);

    using Loader = std::function<std::shared_ptr<Asset>(const std::string& path, std::string& error)>;
    // `extensions` are the file kinds this loader reads (for the content check), e.g. {".wav"}.
    static void RegisterLoader(std::type_index type, std::vector<std::string> extensions, Loader loader);
    template <class T>
    static void RegisterLoader(std::vector<std::string> extensions, Loader loader) {
        RegisterLoader(typeid(T), std::move(extensions), std::move(loader));
    }

    // The file behind a resource path with one of its kinds' extensions, if any exists.
    static std::optional<std::string> FindFile(const std::string& path, const std::string& extension);
    static bool ReadFile(const std::string& file, std::string& out, std::string& error);

    static const std::vector<std::string>& SearchRoots();
    static void SetSearchRoots(std::vector<std::string> roots);
    // Back to the build's generated folder and content/ (and HT_GENERATED_DIR / HT_CONTENT_DIR).
    static void ResetSearchRoots();
    static void UnloadAll();
};

}  // namespace engine
