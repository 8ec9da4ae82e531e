#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/Resources.h"
#include "support/LogCapture.h"
#include "support/TempContent.h"

// A test whose resources come from a fresh folder of its own, with the log captured.
class LevelResourceTest : public testing::Test {
protected:
    void SetUp() override {
        _content = std::make_unique<testsupport::TempContent>(testsupport::TempContent::Roots::Only);
    }
    void TearDown() override { _content.reset(); }

    // Writes <root>/<path> and drops cached resources so the next load sees it.
    void Write(const std::string& path, const std::vector<std::uint8_t>& bytes) {
        Write(path, std::string(bytes.begin(), bytes.end()));
    }
    void Write(const std::string& path, const std::string& text) {
        _content->Write(path, text);
        engine::Resources::UnloadAll();
    }
    void Remove(const std::string& path) {
        _content->Remove(path);
        engine::Resources::UnloadAll();
    }

    testsupport::LogCapture _log;
    std::vector<std::string>& Log = _log.lines;  // warnings and errors

private:
    std::unique_ptr<testsupport::TempContent> _content;
};
