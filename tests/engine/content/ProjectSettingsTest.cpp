// Project settings read from a damaged file: the game keeps working values and says what was
// wrong with the file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/content/ProjectSettings.h"
#include "engine/content/Resources.h"
#include "engine/platform/Storage.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Writes a settings file into a content folder, reloads the settings from it and checks both the
// values in force and the list of problems. Load overwrites the same file for each case, so one
// test can run several broken files in turn. The search roots and the loaded settings are shared
// by the whole process, which is why TearDown has to restore both.
class ProjectSettingsTest : public testing::Test {
protected:
    fs::path dir;
    void SetUp() override {
        dir = fs::path(Storage::DataFolder()) / "content";
        fs::create_directories(dir);
        Resources::SetSearchRoots({dir.string()});
    }
    void TearDown() override {
        // Comes before the reload, which would otherwise read the test's own file again.
        Resources::ResetSearchRoots();
        ProjectSettings::Reload();  // the next test sees the shipped settings again
    }
    void Load(const std::string& text) {
        // The unnamed stream is destroyed at the end of this statement, so the file is flushed and
        // closed before Reload reads it.
        std::ofstream(dir / "ProjectSettings.json") << text;
        ProjectSettings::Reload();
    }
    // Joins the entries so that a fragment can be searched for whichever entry holds it.
    std::string Problems() const {
        std::string all;
        for (const auto& p : ProjectSettings::Problems()) all += p + "\n";
        return all;
    }
};

TEST_F(ProjectSettingsTest, GravityOutsideFloatRangeKeepsTheDefaultAndIsReported) {
    // 1e39 fits a double but not a float, whose limit is about 3.4e38, so the file parses and one
    // entry is rejected by its path. 1e999 does not fit a double either, and the whole file is
    // rejected.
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
            // Searching backwards from position 0 can match only at the start, so the text must
            // begin with the file name.
            EXPECT_EQ(Problems().rfind("ProjectSettings.json", 0), 0u) << Problems();
        }
    }
}

// Each file mixes good sections with one bad entry: a layer key that is no number, is 32 or is -1,
// or a number among the sorting layer names. The good sections must be dropped too, even "scenes",
// which comes first.
TEST_F(ProjectSettingsTest, ABrokenSectionLeavesTheDefaultsNotAMixture) {
    const char* cases[] = {
        R"({"layers": {"3abc": "Herd"}, "sortingLayers": ["Back", "Front"]})",
        R"({"layers": {"32": "Herd"}, "sortingLayers": ["Back", "Front"]})",
        R"({"layers": {"-1": "Herd"}, "sortingLayers": ["Back", "Front"]})",
        R"({"scenes": ["boot"], "layers": {"8": "Herd"}, "sortingLayers": ["Back", 1]})",
    };
    for (const char* text : cases) {
        Load(text);
        EXPECT_NE(Problems().find("using the default settings"), std::string::npos)
            << text << ": " << Problems();
        EXPECT_EQ(ProjectSettings::NameToLayer("Herd"), -1) << text;
        EXPECT_EQ(ProjectSettings::SortingLayers(), std::vector<std::string>{"Default"}) << text;
        EXPECT_TRUE(ProjectSettings::Scenes().empty()) << text;
    }
    // A valid file on the same fixture shows that an earlier fallback does not stick. Front is the
    // second name, so its order is 1.
    Load(R"({"layers": {"8": "Herd"}, "sortingLayers": ["Back", "Front"]})");
    EXPECT_TRUE(ProjectSettings::Problems().empty()) << Problems();
    EXPECT_EQ(ProjectSettings::NameToLayer("Herd"), 8);
    EXPECT_EQ(ProjectSettings::SortingLayerOrder("Front"), 1);
}

}  // namespace
