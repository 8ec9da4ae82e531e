/*
 * Points the static Storage and PlayerPrefs state at a fresh temporary folder before a test and
 * clears it afterwards, so nothing carries over to the next one. SetUp chooses the folder before
 * it resets PlayerPrefs, and TearDown resets both before the folder tree is deleted.
 */
#pragma once
// Every test gets its own data folder and a closed store, and sees the warnings it causes.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Storage.h"
#include "support/LogCapture.h"

class PrefsFixture : public testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "ht-prefs-XXXXXX").string();
        // mkdtemp fills in the X's in place, so the real folder name can be copied to _root only
        // after this call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        _root = pattern;
        _data = _root / "data";
        ASSERT_TRUE(engine::Storage::SetDataFolder(_data.string()).ok);
        engine::PlayerPrefs::ResetForTests();
    }

    void TearDown() override {
        engine::PlayerPrefs::ResetForTests();
        engine::Storage::ResetForTests();
        std::error_code ec;
        // A test may have taken away access to the root, which would stop the removal below.
        std::filesystem::permissions(_root, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(_root, ec);
    }

    std::filesystem::path PrefsFile() const { return _data / "prefs.sqlite"; }

    // Names in the data folder, sorted.
    std::vector<std::string> FolderEntries(const std::filesystem::path& folder) const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(folder))
            names.push_back(e.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }

    std::filesystem::path _root;
    std::filesystem::path _data;
    testsupport::LogCapture _capture;
    std::vector<std::string>& _warnings = _capture.lines;
};
