// The layering holds for the whole tree: each engine module includes only what it builds on,
// third-party headers stay in the modules that link them, the engine never includes the
// game, and neither the game nor the executable includes the libraries the engine hides. Test folders mirror
// source folders.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "layout/IncludeRules.h"

using layout::GameFolders;
using layout::IncludeRules;
namespace fs = std::filesystem;

namespace {

// Reads the whole file without newline translation. A file that can't be opened gives an empty
// string and no error here.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Parses the module table that the build names in HT_MODULE_TABLE. On a bad table the EXPECT fails
// but the test goes on with empty rules, under which each engine file is reported as belonging to
// no module. A missing table reads as empty text, which parses, and shows up in the same way.
IncludeRules Rules() {
    std::string error;
    auto rules = IncludeRules::Parse(ReadAll(HT_MODULE_TABLE), error);
    EXPECT_TRUE(rules) << error;
    return rules ? *rules : IncludeRules{};
}

TEST(IncludeDirection, EverySourceFileFollowsTheRules) {
    const IncludeRules rules = Rules();
    const fs::path root = HT_SOURCE_DIR;
    std::vector<std::string> problems;
    size_t checked = 0;
    for (const char* top : {"engine", "game", "app"}) {
        for (auto& e : fs::recursive_directory_iterator(root / top)) {
            auto ext = e.path().extension();
            if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            // Check decides by path prefix and by folder name, so it needs paths relative to the
            // root with forward slashes, such as "engine/core/Math.h", on every platform.
            layout::SourceFile f{fs::relative(e.path(), root).generic_string(), ReadAll(e.path())};
            for (auto& p : rules.Check(f)) problems.push_back(p);
            ++checked;
        }
    }
    EXPECT_GT(checked, 100u);  // the tree was found
    std::string all;
    for (auto& p : problems) all += p + "\n";
    EXPECT_TRUE(problems.empty()) << all;
}

// Works like Rules for the game's table: after a failed parse the empty folder set makes Check
// report each game file as not in the table.
GameFolders Folders() {
    std::string error;
    auto folders = GameFolders::Parse(ReadAll(HT_GAME_TABLE), error);
    EXPECT_TRUE(folders) << error;
    return folders ? *folders : GameFolders{};
}

// The game's folders include only downwards, apart from the upward edges listed with their
// reasons; a listed edge that nothing uses any more is stale and must go.
TEST(IncludeDirection, GameFoldersFollowTheirTable) {
    const GameFolders folders = Folders();
    const fs::path root = HT_SOURCE_DIR;
    std::vector<std::string> problems;
    // Filled by Check over all the files, so it is complete only after the loop; the search for
    // stale edges must come later.
    std::set<std::string> used;
    size_t checked = 0;
    for (auto& e : fs::recursive_directory_iterator(root / "game")) {
        auto ext = e.path().extension();
        if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        layout::SourceFile f{fs::relative(e.path(), root).generic_string(), ReadAll(e.path())};
        for (auto& p : folders.Check(f, used)) problems.push_back(p);
        ++checked;
    }
    EXPECT_GT(checked, 100u);
    for (auto& edge : folders.UpwardEdges())
        if (!used.count(edge)) problems.push_back("listed upward edge " + edge + " is no longer used");
    std::string all;
    for (auto& p : problems) all += p + "\n";
    EXPECT_TRUE(problems.empty()) << all;
}

TEST(IncludeDirection, GameFolderRulesOnFixtures) {
    std::string error;
    // herd reaches core through ui, and play only by the U line. menus and herd both build on ui
    // but not on each other, so menus may not include herd even though herd is listed before it.
    auto folders = GameFolders::Parse(
        "F|game/core|\nF|game/ui|game/core\nF|game/herd|game/ui\nF|game/play|game/herd\n"
        "F|game/menus|game/ui\nU|game/herd|game/play|the cards fly in through the catcher\n",
        error);
    ASSERT_TRUE(folders) << error;
    struct Case {
        const char* path;
        const char* include;
        const char* problem;  // part of the expected message, or "" when allowed
    };
    // Check works on the given text alone, so these files need not exist. The unlisted folder is
    // reported although its only include is a system one, because the folder is looked up before
    // the includes are read.
    const Case cases[] = {
        {"game/herd/Player.cpp", "#include \"game/herd/Herd.h\"", ""},
        {"game/herd/Player.cpp", "#include \"game/core/Sound.h\"", ""},        // through ui
        {"game/herd/Player.cpp", "#include \"game/play/CardCatcher.h\"", ""},  // listed upward
        {"game/herd/Player.cpp", "#include \"engine/core/Math.h\"", ""},
        {"game/ui/Touch.cpp", "#include \"game/herd/Herd.h\"", "game/ui does not build on game/herd"},
        {"game/menus/Menu.cpp", "#include \"game/herd/Herd.h\"", "game/menus does not build on game/herd"},
        {"game/core/Sound.cpp", "  #  include \"game/play/Game.h\"", "does not build on game/play"},
        {"game/core/Sound.cpp", "// #include \"game/play/Game.h\"", ""},
        {"game/newarea/Thing.cpp", "#include <vector>", "not in the game's folder table"},
    };
    for (const Case& c : cases) {
        std::set<std::string> used;
        auto problems = folders->Check({c.path, std::string(c.include) + "\n"}, used);
        std::string got = problems.empty() ? "" : problems.front();
        // An empty expectation needs a branch of its own: searching for "" succeeds in any
        // message, so an unexpected problem would pass.
        if (*c.problem == 0)
            EXPECT_EQ(got, "") << c.path << " " << c.include;
        else
            EXPECT_NE(got.find(c.problem), std::string::npos) << c.path << " " << c.include << " -> " << got;
    }
    // The edge has to land in used when it is what allows an include; otherwise
    // GameFoldersFollowTheirTable would call it stale.
    std::set<std::string> used;
    folders->Check({"game/herd/Player.cpp", "#include \"game/play/CardCatcher.h\"\n"}, used);
    EXPECT_EQ(used, (std::set<std::string>{"game/herd -> game/play"}));
}

TEST(IncludeDirection, TheGameFolderTableIsReadStrictly) {
    const struct {
        const char* table;
        const char* error;
    } cases[] = {
        {"F|game/ui|game/core\nF|game/core|\n", "builds on game/core, which is not listed below it"},
        {"F|game/core|\nF|game/ui|game/core\nU|game/ui|game/core|why\n", "not upward"},
        {"F|game/core|\nF|game/ui|\nU|game/core|game/ui| \n", "without its reason"},
        {"F|game/core|\nU|game/core|game/nosuch|why\n", "to a folder not listed"},
        {"F|game/core|\nF|game/core|\n", "listed twice"},
        {"F|game/core\n", "neither"},
    };
    // Each table breaks one rule, and the message is checked too, so that a table rejected for a
    // different reason fails the test. In the last one "F|game/core" has two fields; a folder that
    // builds on nothing still needs its closing '|'.
    for (auto& c : cases) {
        std::string error;
        EXPECT_FALSE(GameFolders::Parse(c.table, error)) << c.table;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.table << " -> " << error;
    }
}

// Each rule on a one-file fixture, checked against the real module table.
TEST(IncludeDirection, EachRuleRejectsWhatItForbids) {
    // The expectations lean on the real table, so a change to a module's dependencies or libraries
    // may need a change here.
    const IncludeRules rules = Rules();
    struct Case {
        const char* path;
        const char* include;
        const char* problem;  // part of the expected message, or "" when allowed
    };
    // Storage and Platform lie in one folder yet belong to the modules prefs and platform: a
    // folder may be split between modules by file name. The nlohmann header is allowed in the game
    // and the executable as well as in ObjectLoader's module.
    const Case cases[] = {
        {"engine/render/Camera.cpp", "#include \"engine/core/Math.h\"", ""},
        {"engine/input/Input.cpp", "#include \"engine/render/Camera.h\"", ""},  // through platform
        {"engine/core/World.cpp", "#include \"engine/render/Camera.h\"",
         "core does not build on module render"},
        {"engine/content/Resources.cpp", "#include \"engine/platform/Storage.h\"",
         "does not build on module prefs"},
        {"engine/platform/Storage.cpp", "#include \"engine/platform/Platform.h\"",
         "prefs does not build on module platform"},
        {"engine/audio/AudioClip.cpp", "#include \"game/core/SoundManager.h\"", "never includes game"},
        {"engine/core/Debug.cpp", "#include <SDL.h>", "core does not link sdl"},
        {"engine/render/Font.cpp", "#include <SDL_ttf.h>", ""},
        {"engine/audio/AudioClip.cpp", "#include <SDL_ttf.h>", "audio does not link sdl_ttf"},
        {"engine/physics3d/TriggerWorld.cpp", "  #  include <box2d/box2d.h>", "does not link box2d"},
        {"engine/content/ObjectLoader.cpp", "#include <nlohmann/json.hpp>", ""},
        {"game/ui/Touch.cpp", "#include <SDL.h>", "the game never includes sdl"},
        {"game/play/Points.cpp", "#include <sqlite3.h>", "never includes sqlite"},
        {"game/level/files/Tiles.cpp", "#include <box2d/box2d.h>", "never includes box2d"},
        {"game/platform/AdSDK.cpp", "#include <curl/curl.h>", "never includes curl"},
        {"game/ui/Slider.cpp", "#include <cairo.h>", "never includes cairo"},
        {"game/level/files/LevelContentJson.cpp", "#include <nlohmann/json.hpp>", ""},
        {"game/ui/Touch.cpp", "// #include <SDL.h>", ""},
        {"app/Frontend.cpp", "#include <SDL_image.h>", "the executable never includes sdl_image"},
        {"app/main.cpp", "#include <SDL.h>", "the executable never includes sdl"},
        {"app/Options.cpp", "#include <nlohmann/json.hpp>", ""},
        {"engine/newmodule/Thing.cpp", "#include <vector>", "belongs to no engine module"},
    };
    for (const Case& c : cases) {
        auto problems = rules.Check({c.path, std::string(c.include) + "\n"});
        std::string got = problems.empty() ? "" : problems.front();
        if (*c.problem == 0)
            EXPECT_EQ(got, "") << c.path << " " << c.include;
        else
            EXPECT_NE(got.find(c.problem), std::string::npos) << c.path << " " << c.include << " -> " << got;
    }
}

TEST(IncludeDirection, TheModuleTableIsReadStrictly) {
    std::string error;
    // Each line needs six fields, so "core;engine/core;;;;" is well formed and the error comes
    // from nosuch, the fifth field of the second line. The two-field line below is refused for its
    // length.
    EXPECT_FALSE(IncludeRules::Parse("core;engine/core;;;;\nrender;engine/render;;;nosuch;sdl\n", error));
    EXPECT_NE(error.find("unknown module nosuch"), std::string::npos) << error;
    EXPECT_FALSE(IncludeRules::Parse("core;engine/core\n", error));
}

// tests/engine/X and tests/game/X test the code in engine/X and game/X; below that a folder
// either mirrors a source folder or groups one behaviour's tests (tests/game/play/scores).
TEST(TestFolders, MirrorSourceFolders) {
    const fs::path root = HT_SOURCE_DIR;
    std::string stray;
    for (const char* top : {"engine", "game"}) {
        // Only the first level is walked, so a grouping folder such as tests/game/play/scores is
        // not asked for a source folder.
        for (auto& e : fs::directory_iterator(root / "tests" / top)) {
            if (!e.is_directory()) continue;
            // Taken relative to tests, a path such as "game/ui" can be put straight after root to
            // name the source folder.
            fs::path rel = fs::relative(e.path(), root / "tests");
            if (!fs::is_directory(root / rel)) stray += "tests/" + rel.generic_string() + "\n";
        }
    }
    EXPECT_EQ(stray, "") << "test folders without a source folder of the same name";
}

}  // namespace
