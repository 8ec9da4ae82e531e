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
#include "engine/core/Result.h"

namespace engine {

class Resources {
public:
    // The asset, or null with the reason logged.
    template <class T>
    static std::shared_ptr<T> Load(const std::string& path) {
        return std::static_pointer_cast<T>(LoadAny(typeid(T), path, true).value);
    }
    // The asset, or why not (nothing logged).
    template <class T>
    static Result<std::shared_ptr<T>> TryLoad(const std::string& path) {
        auto a = LoadAny(typeid(T), path, false);
        return {a.ok, std::move(a.error), std::static_pointer_cast<T>(std::move(a.value))};
    }
    static Result<std::shared_ptr<Asset>> LoadAny(std::type_index type, const std::string& path,
                                                  bool logErrors);

    using Loader = std::function<Result<std::shared_ptr<Asset>>(const std::string& path)>;
    // `extensions` are the file kinds this loader reads (for the content check), e.g. {".wav"}.
    static void RegisterLoader(std::type_index type, std::vector<std::string> extensions, Loader loader);
    template <class T>
    static void RegisterLoader(std::vector<std::string> extensions, Loader loader) {
        RegisterLoader(typeid(T), std::move(extensions), std::move(loader));
    }

    // The file behind a resource path with one of its kinds' extensions, if any exists.
    static std::optional<std::string> FindFile(const std::string& path, const std::string& extension);
    // The bytes of a file, or "<file>: cannot be read".
    static Result<std::string> ReadFile(const std::string& file);

    static const std::vector<std::string>& SearchRoots();
    static void SetSearchRoots(std::vector<std::string> roots);
    // Back to the build's generated folder and content/ (and HT_GENERATED_DIR / HT_CONTENT_DIR).
    static void ResetSearchRoots();
    static void UnloadAll();
};

}  // namespace engine
