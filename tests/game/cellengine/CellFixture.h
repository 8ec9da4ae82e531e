#pragma once
// Shared set-up of the cell engine and herd tests: a content folder of the test's own in front
// of the real content (so small templates can be written per test), the statics the cells read
// back at their start, a log of diagnostics, and helpers to make objects and run frames.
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
#include "game/animation/SpriteAnimationManager.h"
#include "game/cellengine/Cell.h"
#include "game/level/world/EnvironmentSettings.h"

class CellTest : public testing::Test {
protected:
    using Cell = Kestrum::CellEngine::Cell;
    std::filesystem::path dir;
    std::vector<std::string> log;
    std::vector<std::string> savedRoots;

    void SetUp() override {
        dir = std::filesystem::path(engine::Storage::DataFolder()) / "cell-content";
        std::filesystem::create_directories(dir);
        savedRoots = engine::Resources::SearchRoots();
        auto roots = savedRoots;
        roots.insert(roots.begin(), dir.string());
        engine::Resources::SetSearchRoots(roots);
        engine::Debug::SetSink([this](engine::LogLevel level, const std::string& line) {
            if (level != engine::LogLevel::INFO) log.push_back(line);
        });
    }
    void TearDown() override {
        engine::Debug::SetSink({});
        engine::Resources::SetSearchRoots(savedRoots);
    }

    void Write(const std::string& rel, const std::string& text) {
        std::filesystem::create_directories((dir / rel).parent_path());
        std::ofstream(dir / rel) << text;
        engine::Resources::UnloadAll();
    }
    std::shared_ptr<engine::Prefab> Load(const std::string& path) {
        std::string error;
        auto prefab = engine::Resources::TryLoad<engine::Prefab>(path, error);
        EXPECT_TRUE(prefab) << error;
        if (prefab) _keep.push_back(prefab);
        return prefab;
    }
    // Writes Prefabs/Test/<name> and makes a copy of it in the world.
    engine::GameObject* Make(const std::string& name, const std::string& json,
                             engine::Vector3 position = {0, 0, 0}) {
        Write("Prefabs/Test/" + name + ".prefab.json", json);
        return Spawn("Prefabs/Test/" + name, position);
    }
    engine::GameObject* Spawn(const std::string& path, engine::Vector3 position = {0, 0, 0}) {
        auto prefab = Load(path);
        return prefab ? engine::Instantiate(*prefab, position, engine::Quaternion::identity()) : nullptr;
    }
    // A bare cell: a body, a trigger circle and the cell with the extra fields given (JSON members).
    Cell* MakeCell(const std::string& name, const std::string& cellFields = "",
                   engine::Vector3 position = {0, 0, 0}, const std::string& layer = "0",
                   const std::string& extra = "") {
        std::string fields = cellFields.empty() ? "" : ", " + cellFields;
        std::string noShape =
            cellFields.find("SetShapeOnWake") == std::string::npos ? R"(, "SetShapeOnWake": false)" : "";
        auto* go = Make(name,
                        R"({"name": ")" + name + R"(", "layer": )" + layer + R"(, "components": [
            {"type": "Rigidbody2D", "gravityScale": 0, "freezeRotation": true},
            {"type": "CircleCollider2D", "isTrigger": true, "radius": 0.3},
            {"type": "Cell", "_body": "")" +
                            noShape + fields + R"(}, {"type": "CellShape"})" + extra + "]}",
                        position);
        return go ? go->GetComponent<Cell>() : nullptr;
    }
    // Loads the zombie and the plain and sword pirate animations (one template per frame).
    void LoadAnimations() {
        using Kestrum::Animation::ANIMATION_ID;
        auto* loader = engine::GameObject::Create("Animations")
                           ->AddComponent<Kestrum::Animation::SpriteAnimationManager>();
        loader->AnimationSet = {ANIMATION_ID::ZOMBIE1_1_IDLE,      ANIMATION_ID::ZOMBIE1_1_WALK,
                                ANIMATION_ID::ZOMBIE1_1_ATTACK,    ANIMATION_ID::ZOMBIE1_1_DIE,
                                ANIMATION_ID::PIRATE_1_IDLE,       ANIMATION_ID::PIRATE_1_WALK,
                                ANIMATION_ID::PIRATE_1_DIE,        ANIMATION_ID::PIRATE_1_SWIM,
                                ANIMATION_ID::PIRATE_1_STILL,      ANIMATION_ID::PIRATE_1_SWORD_IDLE,
                                ANIMATION_ID::PIRATE_1_SWORD_WALK, ANIMATION_ID::PIRATE_1_SWORD_ATTACK,
                                ANIMATION_ID::PIRATE_1_SWORD_STILL};
        Kestrum::Animation::SpriteAnimationManager::Load();
        for (int i = 0; i < 40 && !Kestrum::Animation::SpriteAnimationManager::IsReady(); ++i) Frames(1);
        ASSERT_TRUE(Kestrum::Animation::SpriteAnimationManager::IsReady());
    }
    static void Frames(int n, double dt = 0.02) { engine::Engine::RunFrames(n, dt); }
    static float Now() { return engine::Time::timeSinceLevelLoad; }
    // Runs frames until `done` holds (at most `limit`); true when it did.
    template <class F>
    static bool RunUntil(F done, int limit = 600) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }
    bool Logged(const std::string& part) const {
        for (auto& line : log)
            if (line.find(part) != std::string::npos) return true;
        return false;
    }

private:
    std::vector<std::shared_ptr<engine::Prefab>> _keep;
};
