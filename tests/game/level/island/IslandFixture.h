#pragma once
// Shared set-up of the island tests: a content folder of the test's own in front of the real
// content (so small templates can be written per test), the level-wide statics back to their
// start, and helpers to make objects from JSON and run frames.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Prefab.h"
#include "engine/content/Resources.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Storage.h"
#include "game/level/progress/Difficulty.h"
#include "game/level/progress/LevelManager.h"
#include "game/level/world/EnvironmentSettings.h"

class IslandTest : public testing::Test {
protected:
    std::filesystem::path dir;
    std::vector<std::string> log;
    std::vector<std::string> savedRoots;

    void SetUp() override {
        dir = std::filesystem::path(engine::Storage::DataFolder()) / "island-content";
        std::filesystem::create_directories(dir);
        savedRoots = engine::Resources::SearchRoots();
        auto roots = savedRoots;
        roots.insert(roots.begin(), dir.string());
        engine::Resources::SetSearchRoots(roots);
        Difficulty::ResetStatics();
        LevelManager::ResetStatics();
        engine::Debug::SetSink([this](engine::LogLevel level, const std::string& line) {
            if (level != engine::LogLevel::INFO) log.push_back(line);
        });
    }
    void TearDown() override {
        engine::Debug::SetSink({});
        engine::Resources::SetSearchRoots(savedRoots);
        Difficulty::ResetStatics();
        LevelManager::ResetStatics();
    }

    void Write(const std::string& rel, const std::string& text) {
        std::filesystem::create_directories((dir / rel).parent_path());
        std::ofstream(dir / rel) << text;
        engine::Resources::UnloadAll();
    }
    // Writes Prefabs/Test/<name> and makes a copy of it in the world.
    engine::GameObject* Make(const std::string& name, const std::string& json,
                             engine::Vector3 position = {0, 0, 0}) {
        Write("Prefabs/Test/" + name + ".prefab.json", json);
        std::string error;
        auto prefab = engine::Resources::TryLoad<engine::Prefab>("Prefabs/Test/" + name, error);
        EXPECT_TRUE(prefab) << error;
        if (!prefab) return nullptr;
        _keep.push_back(prefab);
        return engine::Instantiate(*prefab, position, engine::Quaternion::identity());
    }
    static void Frames(int n, double dt = 0.02) { engine::Engine::RunFrames(n, dt); }
    static float Now() { return engine::Time::timeSinceLevelLoad; }
    bool Logged(const std::string& part) const {
        for (auto& line : log)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

private:
    std::vector<std::shared_ptr<engine::Prefab>> _keep;
};
