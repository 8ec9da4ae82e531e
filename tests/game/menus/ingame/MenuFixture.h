#pragma once
// A level-scene menu set made of the real menu templates, loaded as a scene from a temporary
// content root, and helpers to look at what is visible.
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/content/Resources.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Storage.h"
#include "support/Unwrap.h"

namespace menutest {

inline const char* kMenuObjects = R"(
    {"prefab": "Prefabs/Menus/Ingame/IngameMenu", "name": "IngameMenu"},
    {"prefab": "Prefabs/Menus/Ingame/PauseMenu", "name": "PauseMenu"},
    {"prefab": "Prefabs/Menus/Ingame/GameOverMenu", "name": "GameOverMenu"},
    {"prefab": "Prefabs/Menus/Ingame/LanguageMenu", "name": "LanguageMenu"},
    {"prefab": "Prefabs/Menus/Ingame/LoadingScreen", "name": "LoadingScreen"},
    {"prefab": "Prefabs/Menus/Ingame/IntroMenu", "name": "IntroMenu"},
    {"prefab": "Prefabs/Menus/Ingame/LevelEndMenu", "name": "LevelEndMenu"},
    {"prefab": "Prefabs/Menus/Ingame/TapAreas", "name": "TapAreas"},
    {"name": "Menus", "components": [{"type": "MenuManager", "_gameMenu": "IngameMenu", "_pauseMenu": "PauseMenu",
      "_gameOverMenu": "GameOverMenu", "_languageMenu": "LanguageMenu", "_loading": "LoadingScreen",
      "_introMenu": "IntroMenu", "_endLevelMenu": "LevelEndMenu", "_tap": "TapAreas"}]})";

// Writes `objects` as the scene "menutest" under a content root of its own and loads it.
inline bool LoadTestScene(const std::string& objects, std::string& error) {
    namespace fs = std::filesystem;
    fs::path dir = fs::path(engine::Storage::DataFolder()) / "content";
    fs::create_directories(dir / "Scenes");
    std::ofstream(dir / "Scenes/menutest.scene.json") << "{\"objects\": [" << objects << "]}";
    auto roots = engine::Resources::SearchRoots();
    roots.insert(roots.begin(), dir.string());
    engine::Resources::SetSearchRoots(roots);
    return Unwrap(engine::SceneManager::LoadSceneNow("menutest"), error);
}

// A root object by name, active or not.
inline engine::GameObject* FindRoot(const std::string& name) {
    for (engine::Transform* t : engine::FindObjectsOfType<engine::Transform>(true))
        if (!t->parent() && t->gameObject()->name == name) return t->gameObject();
    return nullptr;
}

inline engine::GameObject* Find(const std::string& path) {
    auto slash = path.find('/');
    engine::GameObject* root = FindRoot(path.substr(0, slash));
    if (!root || slash == std::string::npos) return root;
    engine::Transform* t = root->transform()->Find(path.substr(slash + 1));
    return t ? t->gameObject() : nullptr;
}

inline bool Visible(const std::string& path) {
    engine::GameObject* go = Find(path);
    return go && go->activeInHierarchy();
}

}  // namespace menutest
