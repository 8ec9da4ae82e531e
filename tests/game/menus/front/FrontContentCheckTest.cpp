// The content check reports a skin button that stands for the wrong catalogue entry.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <unistd.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/content/ContentCheck.h"
#include "engine/content/Resources.h"

// Copies the real main menu scene into a temporary content root, gives one skin button a wrong
// index there, and expects the content check to name that button. The temporary root goes in front
// of the real ones, so the changed scene stands in for the original while the rest still comes
// from the real content.
TEST(FrontContentCheck, SkinButtonMustStandForItsOwnEntry) {
    namespace fs = std::filesystem;
    const auto roots = engine::Resources::SearchRoots();
    const fs::path dir = fs::temp_directory_path() / ("ht-front-check-" + std::to_string(getpid()));
    fs::create_directories(dir / "Scenes");
    auto scene = engine::Resources::FindFile("Scenes/MainMenu", ".scene.json");
    ASSERT_TRUE(scene);
    std::ifstream in(*scene);
    auto doc = nlohmann::json::parse(std::string((std::istreambuf_iterator<char>(in)), {}));
    bool changed = false;
    for (auto& o : doc["objects"])
        if (o.value("name", "") == "MainMenu")
            for (auto& panel : o["children"])
                if (panel.value("name", "") == "Skins")
                    for (auto& b : panel["children"])
                        if (b.value("name", "") == "Skin3") {
                            // The button is a template instance: its own values are overrides.
                            b["overrides"][""]["SkinButton"]["SkinIndex"] = 5;
                            changed = true;
                        }
    // Without a MainMenu/Skins/Skin3 button in the scene nothing would have been edited, and the
    // check below would run on an unchanged copy.
    ASSERT_TRUE(changed);
    std::ofstream(dir / "Scenes" / "MainMenu.scene.json") << doc.dump();
    std::vector<std::string> withDir{dir.string()};
    withDir.insert(withDir.end(), roots.begin(), roots.end());
    engine::Resources::SetSearchRoots(withDir);
    const auto problems = engine::ContentCheck::Run();
    // The problems are already collected, so the roots go back and the folder goes away before the
    // result is judged.
    engine::Resources::SetSearchRoots(roots);
    fs::remove_all(dir);
    EXPECT_NE(std::find(problems.begin(), problems.end(),
                        "Scenes/MainMenu.scene.json: MainMenu: skin button 3 has SkinIndex 5; it must be 3"),
              problems.end());
    // The wrong index has to be reported against the button, not as a problem of the skin
    // catalogue itself.
    for (const auto& p : problems) EXPECT_EQ(p.find("skins:"), std::string::npos) << p;
}
