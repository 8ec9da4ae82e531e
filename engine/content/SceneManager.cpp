#include "engine/content/SceneManager.h"

#include "engine/content/ProjectSettings.h"
#include "engine/content/Resources.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
struct State {
    Scene active;
    std::string pending;
    bool hasPending = false;
    std::string unloading;  // the scene being torn down for a load, while its hooks run
    int nextHandle = 1;
};
State& S() {
    static State* s = new State;
    return *s;
}
}  // namespace

Callback<const Scene&>& SceneManager::sceneLoaded() {
    static auto* c = new Callback<const Scene&>();
    return *c;
}

void SceneManager::LoadScene(const std::string& name) {
    auto& s = S();
    if (!s.unloading.empty()) {
        // An OnDestroy of the scene being replaced must not overturn the load under way.
        Debug::LogWarning("scene \"" + name + "\" requested while \"" + s.unloading +
                          "\" is being unloaded: ignored");
        return;
    }
    s.pending = name;
    s.hasPending = true;
}

void SceneManager::LoadScene(int buildIndex) {
    auto& scenes = ProjectSettings::Scenes();
    if (buildIndex < 0 || buildIndex >= static_cast<int>(scenes.size())) {
        Debug::LogError("no scene with build index " + std::to_string(buildIndex));
        return;
    }
    LoadScene(scenes[buildIndex]);
}

Scene SceneManager::GetActiveScene() {
    return S().active;
}
int SceneManager::sceneCountInBuildSettings() {
    return static_cast<int>(ProjectSettings::Scenes().size());
}
bool SceneManager::HasPendingLoad() {
    return S().hasPending;
}

Result<> SceneManager::LoadSceneNow(const std::string& name) {
    auto& s = S();
    if (!s.unloading.empty())
        return Result<>::Failure("a scene cannot be loaded while \"" + s.unloading + "\" is being unloaded");
    auto loaded = Resources::TryLoad<SceneAsset>("Scenes/" + name);
    if (!loaded) return Result<>::Failure(loaded.error);
    const auto& asset = loaded.value;
    // The old scene ends completely before the new one wakes.
    if (s.active.IsValid()) {
        s.unloading = s.active.name.empty() ? "?" : s.active.name;
        // OnDestroy hooks may create objects (an explosion, a coin) in the dying scene; they go
        // too, or they would linger in the next one. A few rounds end any chain of them.
        for (int round = 0; round < 8 && World::CountSceneObjects(s.active.handle) > 0; ++round) {
            World::DestroySceneObjects(s.active.handle);
            World::ProcessDestroyQueue();
        }
        if (size_t left = World::CountSceneObjects(s.active.handle))
            Debug::LogWarning(std::to_string(left) + " objects of \"" + s.active.name +
                              "\" kept creating new ones while being unloaded");
        s.unloading.clear();
    }
    Engine::NotifySceneUnloaded();
    World::ProcessDestroyQueue();

    Scene scene{name, ProjectSettings::SceneIndex(name), ++s.nextHandle};
    s.active = scene;
    World::SetActiveSceneHandle(scene.handle);
    Time::levelLoadTimeAsDouble = Time::timeAsDouble;
    Time::timeSinceLevelLoad = 0;

    CloneMap map;
    GameObject* copy = World::Clone(asset->container(), false, map);
    World::SetSceneRecursive(copy, scene.handle);
    std::vector<GameObject*> roots;
    for (Transform* t : copy->transform()->children()) roots.push_back(t->gameObject());
    // Every root is in place before the first one wakes.
    World::SuspendActivation();
    for (GameObject* r : roots) r->transform()->SetParent(nullptr, false);
    World::ResumeActivation();
    World::DestroyNow(copy);
    for (GameObject* r : roots)
        if (r->IsAlive()) World::ApplyActivation(r);
    sceneLoaded().Invoke(scene);
    return Result<>::Success();
}

bool SceneManager::ProcessPendingLoad() {
    auto& s = S();
    if (!s.hasPending) return false;
    s.hasPending = false;
    std::string name = s.pending;
    if (auto loaded = LoadSceneNow(name); !loaded) {
        Debug::LogError("scene \"" + name + "\" could not be loaded: " + loaded.error);
        return false;
    }
    return true;
}

void SceneManager::Reset() {
    auto& s = S();
    s.active = Scene{};
    s.pending.clear();
    s.hasPending = false;
    s.unloading.clear();
}

namespace {
// A requested scene loads once the frame's objects are destroyed; a reset forgets the scene
// and every cached asset.
class ContentPhase final : public EngineSystem {
public:
    const char* Name() const override { return "scenes"; }
    void SceneChange() override { SceneManager::ProcessPendingLoad(); }
    void Reset() override {
        SceneManager::Reset();
        Resources::UnloadAll();
        Resources::ResetSearchRoots();
    }
};
}  // namespace

EngineSystem& ContentSystem() {
    static ContentPhase system;
    return system;
}

}  // namespace engine
