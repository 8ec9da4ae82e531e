// The main menu scene is written with templates (Prefabs/Front/Menu): its buttons, labels,
// numbers, pictures, dimmed backgrounds and skin buttons are template instances with the values
// that differ. Loaded, it must be the very world the scene spelled out object by object was
// (tests/fixtures/menu_forms): every object, transform and component field the same.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "engine/content/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "support/WorldDescription.h"

namespace {

class MenuTemplatesTest : public testing::Test {
protected:
    void SetUp() override {
        _roots = engine::Resources::SearchRoots();
        auto roots = _roots;
        roots.push_back(std::string(HT_SOURCE_DIR) + "/tests/fixtures/menu_forms");
        engine::Resources::SetSearchRoots(roots);
    }
    void TearDown() override { engine::Resources::SetSearchRoots(_roots); }

    static std::string Describe(const std::string& scene) {
        auto asset = engine::Resources::TryLoad<engine::SceneAsset>("Scenes/" + scene);
        EXPECT_TRUE(asset) << asset.error;
        return asset ? testsupport::DescribeChildren(asset.value->container()) : "";
    }

private:
    std::vector<std::string> _roots;
};

TEST_F(MenuTemplatesTest, TheTemplatedMenuIsTheSpelledOutOne) {
    const std::string templated = Describe("MainMenu");
    const std::string spelledOut = Describe("MainMenuExpanded");
    ASSERT_FALSE(spelledOut.empty());
    EXPECT_NE(templated.find("MainMenu/Skins/Skin7 |   SkinIndex=7"), std::string::npos)
        << "fields are compared";
    if (templated == spelledOut) return;
    // The first line that differs says where.
    std::istringstream a(templated), b(spelledOut);
    std::string la, lb;
    int line = 1;
    while (std::getline(a, la) && std::getline(b, lb) && la == lb) ++line;
    ADD_FAILURE() << "line " << line << " differs:\n  templated:   " << la << "\n  spelled out: " << lb;
}

}  // namespace
