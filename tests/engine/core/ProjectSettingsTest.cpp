// Project settings read from a damaged file: the game keeps working values and says what was
// wrong with the file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/ProjectSettings.h"
#include "engine/Resources.h"
#include "engine/Storage.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class ProjectSettingsTest : public testing::Test {
protected:
    fs::path dir;
    void SetUp() override {
        dir = fs::path(Storage::DataFolder()) / "content";
        fs::create_directories(dir);
        // Content is now looked up in this test's folder, so Reload finds the file that Load
        // writes there.
        Resources::SetSearchRoots({dir.string()});
    }
    void TearDown() override {
        // The roots go back first because Reload reads through them; the other way round it would
        // load the test's file again.
        Resources::ResetSearchRoots();
        ProjectSettings::Reload();  // the next test sees the shipped settings again
    }
    void Load(const std::string& text) {
        // The stream is a temporary that closes at the end of this statement, so the text is on
        // disk before Reload reads it.
        std::ofstream(dir / "ProjectSettings.json") << text;
        ProjectSettings::Reload();
    }
    std::string Problems() const {
        std::string all;
        for (const auto& p : ProjectSettings::Problems()) all += p + "\n";
        return all;
    }
};

// 1e39 fits a double but not a float, whose limit is about 3.4e38, so that one value is reported
// by its pointer. 1e999 is too large even for a double, and the whole file is rejected. The first
// case sets -20, so the later ones also show that Reload returns to the default instead of keeping
// the previous value.
TEST_F(ProjectSettingsTest, GravityOutsideFloatRangeKeepsTheDefaultAndIsReported) {
    struct Case {
        const char* text;
        float gravity;
        const char* problem;  // empty: none expected
    } cases[] = {
        {R"({"physics2D": {"gravity": [0, -20]}})", -20.0f, ""},
        {R"({"physics2D": {"gravity": [0, 1e39]}})", -9.81f, "/physics2D/gravity/1: number out of range"},
        {R"({"physics2D": {"gravity": [0, -1e39]}})", -9.81f, "/physics2D/gravity/1: number out of range"},
        {R"({"physics2D": {"gravity": [0, 1e999]}})", -9.81f, "not valid JSON"},
    };
    for (const auto& c : cases) {
        Load(c.text);
        EXPECT_EQ(ProjectSettings::Gravity2DY(), c.gravity) << c.text;
        if (c.problem[0] == '\0') {
            EXPECT_TRUE(ProjectSettings::Problems().empty()) << c.text << ": " << Problems();
        } else {
            EXPECT_NE(Problems().find(c.problem), std::string::npos) << c.text << ": " << Problems();
            // rfind with position 0 matches only at the very start, so the first problem line must
            // begin with the file name.
            EXPECT_EQ(Problems().rfind("ProjectSettings.json", 0), 0u) << Problems();
        }
    }
}

}  // namespace
