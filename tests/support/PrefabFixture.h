#pragma once
// A world test on templates written per test: a content folder of the test's own in front of
// the real content, a log of diagnostics (everything but info lines), and helpers to make
// objects from JSON and run frames. A suite puts its own statics back in ResetSuiteStatics,
// which runs before and after every test.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/content/Resources.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Time.h"
#include "engine/platform/Storage.h"
#include "support/Unwrap.h"

namespace testsupport {

class PrefabTest : public testing::Test {
protected:
    // `folder`: the content folder's name inside the test's data folder.
    explicit PrefabTest(std::string folder) : _folder(std::move(folder)) {}

    std::filesystem::path dir;
    std::vector<std::string> log;
    std::vector<std::string> savedRoots;

    virtual void ResetSuiteStatics() {}

    void SetUp() override {
        dir = std::filesystem::path(engine::Storage::DataFolder()) / _folder;
        std::filesystem::create_directories(dir);
        savedRoots = engine::Resources::SearchRoots();
        auto roots = savedRoots;
        roots.insert(roots.begin(), dir.string());
        engine::Resources::SetSearchRoots(roots);
        ResetSuiteStatics();
        engine::Debug::SetSink([this](engine::LogLevel level, const std::string& line) {
            if (level != engine::LogLevel::INFO) log.push_back(line);
        });
    }
    void TearDown() override {
        engine::Debug::SetSink({});
        engine::Resources::SetSearchRoots(savedRoots);
        ResetSuiteStatics();
    }

    void Write(const std::string& rel, const std::string& text) {
        std::filesystem::create_directories((dir / rel).parent_path());
        std::ofstream(dir / rel) << text;
        engine::Resources::UnloadAll();
    }
    std::shared_ptr<engine::Prefab> Load(const std::string& path) {
        std::string error;
        auto prefab = Unwrap(engine::Resources::TryLoad<engine::Prefab>(path), error);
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
    std::string _folder;
    std::vector<std::shared_ptr<engine::Prefab>> _keep;
};

}  // namespace testsupport
