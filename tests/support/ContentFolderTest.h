#pragma once
// A test with a content folder of its own (the only search root) and the log captured.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/LogCapture.h"
#include "support/TempContent.h"

namespace testsupport {

class ContentFolderTest : public testing::Test {
protected:
    LogCapture log;
    std::vector<std::string>& errors = log.errors;
    std::vector<std::string>& warnings = log.warnings;
    TempContent content{TempContent::Roots::Only};
    const std::filesystem::path& dir = content.root();

    void Write(const std::string& rel, const std::string& text) { content.Write(rel, text); }
    static bool Has(const std::vector<std::string>& lines, const std::string& fragment) {
        for (auto& l : lines)
            if (l.find(fragment) != std::string::npos) return true;
        return false;
    }
};

}  // namespace testsupport
