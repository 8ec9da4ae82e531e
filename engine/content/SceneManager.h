#pragma once
// Scenes by name or build index (the build list is content/ProjectSettings.json). A load is
// carried out at the end of the frame that asked for it.
#include <string>

#include "engine/core/Callback.h"
#include "engine/core/Result.h"

namespace engine {

struct Scene {
    std::string name;
    int buildIndex = -1;
    int handle = 0;
    bool IsValid() const { return handle > 0; }
};

class SceneManager {
public:
    static void LoadScene(const std::string& name);
    static void LoadScene(int buildIndex);
    static Scene GetActiveScene();
    static int sceneCountInBuildSettings();
    // Loads at once (the boot sequence and tools), or says why not.
    static Result<> LoadSceneNow(const std::string& name);
    // End of frame: performs a requested load. True if a scene was loaded.
    static bool ProcessPendingLoad();
    static bool HasPendingLoad();
    static Callback<const Scene&>& sceneLoaded();
    static void Reset();
};

class EngineSystem;
// Content's place in the frame order: the pending scene change, and emptying caches on reset.
EngineSystem& ContentSystem();

}  // namespace engine
