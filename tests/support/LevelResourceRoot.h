#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/content/Resources.h"

// A test whose resources come from a fresh folder of its own, with the log captured.
class LevelResourceTest : public testing::Test {
protected:
    void SetUp() override {
        _savedRoots = engine::Resources::SearchRoots();
        _root = std::filesystem::temp_directory_path() /
                ("hollowtide-level-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                 "-" + testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(_root);
        std::filesystem::create_directories(_root);
        engine::Resources::SetSearchRoots({_root.string()});
        engine::Debug::SetSink([this](engine::LogLevel level, const std::string& line) {
            if (level != engine::LogLevel::INFO) Log.push_back(line);
        });
    }

    void TearDown() override {
        engine::Debug::SetSink({});
        engine::Resources::SetSearchRoots(_savedRoots);
        std::filesystem::remove_all(_root);
    }

    // Writes <root>/<path> and drops cached resources so the next load sees it.
    void Write(const std::string& path, const std::vector<std::uint8_t>& bytes) {
        Write(path, std::string(bytes.begin(), bytes.end()));
    }
    void Write(const std::string& path, const std::string& text) {
        auto p = _root / path;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
        engine::Resources::UnloadAll();
    }
    void Remove(const std::string& path) {
        std::filesystem::remove(_root / path);
        engine::Resources::UnloadAll();
    }

    std::vector<std::string> Log;

private:
    std::vector<std::string> _savedRoots;
    std::filesystem::path _root;
};
