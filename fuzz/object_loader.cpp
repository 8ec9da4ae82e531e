// Any text as a template and as a scene file: it loads, or is refused with a message that
// names the file; either way every object it built is gone once the cache is dropped.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/content/Resources.h"
#include "engine/core/Prefab.h"
#include "engine/core/World.h"
#include "fuzz/FuzzFolder.h"

namespace {

template <class T>
void LoadOnce(const std::string& path, const std::string& file) {
    auto asset = engine::Resources::TryLoad<T>(path);
    if (!asset && asset.error.find(file) == std::string::npos) std::abort();
    if (asset && (!asset.error.empty() || !asset.value)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto& dir = fuzzsupport::Folder();
    static const bool rooted = [&] {
        // Real templates stay reachable for nested "prefab" references.
        engine::Resources::SetSearchRoots({dir.string(), HT_CONTENT_DIR});
        // The shipped templates need generated sprites; this one needs nothing, so nesting,
        // cloning and overrides are reached whatever was built.
        const std::string plain =
            R"({"name": "Plain", "components": [{"type": "SpriteRenderer"}],)"
            R"( "children": [{"name": "Child", "components": [{"type": "SpriteRenderer"}]}]})";
        fuzzsupport::Write(dir / "Fuzz" / "Plain.prefab.json", reinterpret_cast<const uint8_t*>(plain.data()),
                           plain.size());
        return true;
    }();
    (void)rooted;
    fuzzsupport::Write(dir / "Fuzz" / "Input.prefab.json", data, size);
    fuzzsupport::Write(dir / "Fuzz" / "Input.scene.json", data, size);
    LoadOnce<engine::Prefab>("Fuzz/Input", "Fuzz/Input.prefab.json");
    LoadOnce<engine::SceneAsset>("Fuzz/Input", "Fuzz/Input.scene.json");
    engine::Resources::UnloadAll();
    engine::World::ProcessDestroyQueue();
    if (engine::World::StoredObjectCount() != 0) std::abort();
    return 0;
}
