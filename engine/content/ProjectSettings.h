#pragma once
// Project-wide settings from content/ProjectSettings.json: the build list of scenes, the 32
// layer names, tags, sorting layers and the collision matrices.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class ProjectSettings {
public:
    // Loads the settings on first use; a broken file is reported once and defaults are used.
    static const std::vector<std::string>& Scenes();
    static int SceneIndex(const std::string& name);
    static int NameToLayer(const std::string& name);  // -1 if unknown
    static std::string LayerToName(int layer);
    static bool HasTag(const std::string& tag);
    static const std::vector<std::string>& SortingLayers();
    static int SortingLayerOrder(const std::string& name);  // -1 if unknown
    // Whether 2D bodies / 3D volumes on these layers interact.
    static bool LayersCollide2D(int a, int b);
    static bool LayersCollide3D(int a, int b);
    static void SetLayersCollide2D(int a, int b, bool collide);
    static void SetLayersCollide3D(int a, int b, bool collide);
    // Both matrices as rows (bit b of row a), and a number that changes whenever either does,
    // so the physics worlds copy them only after a change instead of on every step.
    static const std::array<uint32_t, 32>& CollisionRows2D();
    static const std::array<uint32_t, 32>& CollisionRows3D();
    static uint64_t LayerMatrixVersion();
    static float Gravity2DY();
    // Problems found while reading the file (empty when fine).
    static const std::vector<std::string>& Problems();
    static void Reload();
};

// Layer masks by name, as game code expects them.
class LayerMask {
public:
    static int NameToLayer(const std::string& name) { return ProjectSettings::NameToLayer(name); }
    static std::string LayerToName(int layer) { return ProjectSettings::LayerToName(layer); }
    static int GetMask(std::initializer_list<const char*> names) {
        int mask = 0;
        for (const char* n : names) {
            int l = NameToLayer(n);
            if (l >= 0) mask |= 1 << l;
        }
        return mask;
    }
};

}  // namespace engine
