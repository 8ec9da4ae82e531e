// The high-resolution set: every sheet has a twin at twice the pixels with the same frames,
// and the game loads the set that suits its window without changing any world size.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "GeneratedFiles.h"
#include "engine/content/Resources.h"
#include "engine/platform/Platform.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteSheet.h"
#include "support/Unwrap.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

using art_test::Generated;
using art_test::PngSize;
using art_test::ReadJson;

TEST(HighResolutionSheets, EverySheetHasATwinWithTheSameFramesAtTwiceThePixels) {
    const json index = ReadJson(Generated / "Sprites" / "index.json");
    // ReadJson gives null for a missing file and a discarded value for a broken one; neither is an
    // object, so the test stops here. The checks run left to right because a const json must not
    // be indexed with an absent key.
    ASSERT_TRUE(index.is_object() && index.contains("sheets") && !index["sheets"].empty());
    for (const json& s : index["sheets"]) {
        const std::string path = s.value("path", "");
        SCOPED_TRACE(path);
        const std::string twin = engine::SpriteSheet::HighResolutionPath(path);
        ASSERT_FALSE(twin.empty());
        const json low = ReadJson(Generated / (path + ".json")),
                   high = ReadJson(Generated / (twin + ".json"));
        ASSERT_TRUE(low.is_object() && high.is_object()) << "no atlas for " << twin;
        // Doubling the density along with the pixels keeps world sizes equal: 100 pixels at 100
        // per unit and 200 pixels at 200 per unit both span one unit.
        EXPECT_EQ(high.value("pixelsPerUnit", 0), 2 * low.value("pixelsPerUnit", 0));
        int lw = 0, lh = 0, hw = 0, hh = 0;
        ASSERT_TRUE(PngSize(Generated / (path + ".png"), lw, lh));
        ASSERT_TRUE(PngSize(Generated / (twin + ".png"), hw, hh)) << "no picture for " << twin;
        EXPECT_EQ(hw, 2 * lw);
        EXPECT_EQ(hh, 2 * lh);
        // Equal counts, plus every low name being found in the high atlas, prove that both hold
        // the same set of names, with no extra frame in the twin.
        ASSERT_EQ(high["frames"].size(), low["frames"].size());
        for (const auto& [name, f] : low["frames"].items()) {
            ASSERT_TRUE(high["frames"].contains(name)) << name;
            const json& g = high["frames"][name];
            for (const char* k : {"x", "y", "w", "h"})
                EXPECT_EQ(g[k].get<int>(), 2 * f[k].get<int>()) << name << " " << k;
            // Unlike the rectangle, the pivot is not scaled: the twin must carry the very same
            // value.
            EXPECT_EQ(g["pivot"], f["pivot"]) << name;
        }
    }
}

// With a design size of 960x540, 1440x810 is exactly 1.5 times and still gets the normal set. The
// smaller of the two ratios counts: 2560x1080 gives 2.67 and 2.0, so high; 1920x600 gives 2.0 and
// 1.11, so normal.
TEST(HighResolutionSheets, BigWindowsWantTheHighSet) {
    const struct {
        int W, H;
        bool High;
    } cases[] = {
        {960, 540, false},  {1280, 720, false}, {1440, 810, false},  // up to 1.5 times the design size
        {1600, 900, true},  {1920, 1080, true}, {3840, 2160, true},
        {2560, 1080, true},  // wide: the height decides
        {1920, 600, false},  // a strip: sprites are drawn at the smaller ratio
        {0, 0, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(engine::SpriteSheet::HighResolutionFor(c.W, c.H), c.High) << c.W << "x" << c.H;
    // The suffix goes on the folder, not the sheet name, so a path without a folder has no twin
    // and yields an empty string.
    EXPECT_EQ(engine::SpriteSheet::HighResolutionPath("Sprites/Pirate1"), "Sprites@2x/Pirate1");
    EXPECT_EQ(engine::SpriteSheet::HighResolutionPath("Pirate1"), "");
}

class SheetByWindow : public testing::Test {
protected:
    // Runs even when an ASSERT ends a test early. The forced set, the platform and the search
    // roots are shared by the whole process, so anything left over would change what later tests
    // load.
    void TearDown() override {
        engine::SpriteSheet::ForceHighResolution(std::nullopt);
        engine::Platform::Shutdown();
        engine::Resources::ResetSearchRoots();
    }
    // The sheet as a game in a window of w x h loads it.
    static std::shared_ptr<engine::SpriteSheet> LoadIn(int w, int h, const std::string& path) {
        // A test may call this twice, so the earlier platform has to go before one with another
        // size can start.
        engine::Platform::Shutdown();
        engine::PlatformOptions o;
        o.headless = true;
        o.width = w;
        o.height = h;
        std::string error;
        EXPECT_TRUE(Unwrap(engine::Platform::Start(o), error)) << error;
        // Both sizes ask for the same path, so sheets loaded for the previous window are dropped
        // before the new load.
        engine::Resources::UnloadAll();
        return Unwrap(engine::Resources::TryLoad<engine::SpriteSheet>(path), error);
    }
};

TEST_F(SheetByWindow, TheWindowSizePicksTheSetAndWorldSizesStay) {
    // The shared pointer keeps this sheet alive through the UnloadAll in the next LoadIn, so the
    // two sets can be compared side by side.
    const auto low = LoadIn(960, 540, "Sprites/Pirate1");
    ASSERT_NE(low, nullptr);
    const auto lowSprite = low->GetSprite("Pirate1_Idle_0");
    ASSERT_NE(lowSprite, nullptr);
    const float lowW = lowSprite->right() - lowSprite->left(), lowH = lowSprite->top() - lowSprite->bottom();
    const float lowLeft = lowSprite->left(), lowBottom = lowSprite->bottom();

    const auto high = LoadIn(1920, 1080, "Sprites/Pirate1");
    ASSERT_NE(high, nullptr);
    EXPECT_FLOAT_EQ(high->pixelsPerUnit, 2 * low->pixelsPerUnit);
    EXPECT_EQ(high->path, "Sprites/Pirate1");  // still answers to the path it was asked for
    const auto highSprite = high->GetSprite("Pirate1_Idle_0");
    ASSERT_NE(highSprite, nullptr);
    // The rectangle is in pixels and doubles, while the edges below are in world units and must
    // not move. Equal left and bottom edges also show that the pivot stayed in place.
    EXPECT_FLOAT_EQ(highSprite->rect.width, 2 * lowSprite->rect.width);
    EXPECT_FLOAT_EQ(highSprite->right() - highSprite->left(), lowW);
    EXPECT_FLOAT_EQ(highSprite->top() - highSprite->bottom(), lowH);
    EXPECT_FLOAT_EQ(highSprite->left(), lowLeft);
    EXPECT_FLOAT_EQ(highSprite->bottom(), lowBottom);
    // Sprites by reference come from the same set.
    auto sprite = engine::Resources::Load<engine::Sprite>("Sprites/Pirate1:Pirate1_Walk_2");
    ASSERT_NE(sprite, nullptr);
    // The density tells the sets apart: a sprite taken from the normal set would have half this
    // value.
    EXPECT_FLOAT_EQ(sprite->pixelsPerUnit, high->pixelsPerUnit);
}

TEST_F(SheetByWindow, ABrokenTwinFallsBackToTheNormalSheet) {
    const fs::path root = fs::temp_directory_path() /
                          ("ht-twin-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    // An earlier run that stopped at an ASSERT never reached the cleanup at the end, and copy_file
    // throws when its target already exists.
    fs::remove_all(root);
    fs::create_directories(root / "Sprites");
    fs::create_directories(root / "Sprites@2x");
    fs::copy_file(Generated / "Sprites" / "Fence.png", root / "Sprites" / "Fence.png");
    fs::copy_file(Generated / "Sprites" / "Fence.json", root / "Sprites" / "Fence.json");
    fs::copy_file(Generated / "Sprites@2x" / "Fence.png", root / "Sprites@2x" / "Fence.png");
    // The twin's picture is intact; only its atlas is cut off, inside the frames object. The
    // temporary stream closes at the end of this statement, so the text is on disk before the
    // load.
    std::ofstream(root / "Sprites@2x" / "Fence.json") << "{\"pixelsPerUnit\": 200, \"frames\": {";
    engine::Resources::SetSearchRoots({root.string()});
    // No platform is started in this test, so the high set is requested directly instead of
    // through a window size.
    engine::SpriteSheet::ForceHighResolution(true);
    std::string error;
    const auto sheet = Unwrap(engine::Resources::TryLoad<engine::SpriteSheet>("Sprites/Fence"), error);
    ASSERT_NE(sheet, nullptr) << error;
    // The broken atlas says 200, so 100 shows that the density came from the normal one.
    EXPECT_FLOAT_EQ(sheet->pixelsPerUnit, 100.0f);
    EXPECT_NE(sheet->GetSprite("FenceStrip_0"), nullptr);
    fs::remove_all(root);
}

}  // namespace
