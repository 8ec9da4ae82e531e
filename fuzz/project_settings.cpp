// Any text as the project settings file: the game still starts with usable settings (the
// problems listed instead of a crash) and the collision matrices stay symmetric.
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "engine/content/ProjectSettings.h"
#include "engine/content/Resources.h"
#include "fuzz/FuzzFolder.h"

// Writes the input over one settings file, reloads the settings from it and then checks that
// names, lists and numbers read through ProjectSettings agree with each other.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using engine::ProjectSettings;
    const auto& dir = fuzzsupport::Folder();
    static const bool rooted = [&] {
        engine::Resources::SetSearchRoots({dir.string()});
        return true;
    }();
    (void)rooted;
    fuzzsupport::Write(dir / "ProjectSettings.json", data, size);
    // Settings outlive a single call, so the reload has to follow the write; without it the checks
    // would judge an earlier input.
    ProjectSettings::Reload();
    for (const auto& p : ProjectSettings::Problems())
        if (p.rfind("ProjectSettings.json", 0) != 0) std::abort();
    if (!std::isfinite(ProjectSettings::Gravity2DY())) std::abort();
    for (int a = 0; a < 32; ++a) {
        // An empty name marks an unnamed layer and is skipped. The lookup need not return a
        // itself, so two layers sharing a name still pass.
        std::string name = ProjectSettings::LayerToName(a);
        if (!name.empty() && ProjectSettings::NameToLayer(name) < 0) std::abort();
        for (int b = 0; b < 32; ++b) {
            if (ProjectSettings::LayersCollide2D(a, b) != ProjectSettings::LayersCollide2D(b, a))
                std::abort();
            if (ProjectSettings::LayersCollide3D(a, b) != ProjectSettings::LayersCollide3D(b, a))
                std::abort();
        }
    }
    // Each listed scene must be found again by its own entry.
    for (const auto& scene : ProjectSettings::Scenes())
        if (ProjectSettings::SceneIndex(scene) < 0) std::abort();
    for (const auto& layer : ProjectSettings::SortingLayers())
        if (ProjectSettings::SortingLayerOrder(layer) < 0) std::abort();
    return 0;
}
