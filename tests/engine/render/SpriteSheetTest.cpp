// Sprite sheets: atlas frames become sprites whose bounds follow from pixels, pivot and
// pixels per unit; broken atlases and references are reported with the file and the field.
#include <gtest/gtest.h>

#include "engine/content/ContentCheck.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/SpriteSheet.h"
#include "support/RenderFixture.h"
#include "support/Unwrap.h"

using namespace engine;

namespace {

class SpriteSheetTest : public render_test::RenderTest {
protected:
    // The base set-up has to run first, then the switch to the test's own content, and only then
    // is the image written there. Its 256x128 size is what the frame rectangles, texture sizes and
    // texture coordinates below are measured against.
    void SetUp() override {
        RenderTest::SetUp();
        UseOwnContent();
        WritePng("Sprites/Hero.png", 256, 128);
    }
};

// Bounds are in units, not pixels, and the pivot is the origin. "Flag" is 128x32 pixels at 64 per
// unit, so 2 by 0.5. Its pivot (0, 1) is the top-left corner, which puts the centre at ((0.5 - 0)
// * 2, (0.5 - 1) * 0.5) = (1, -0.25). Where a frame sits in the image plays no part in this.
TEST_F(SpriteSheetTest, FramesBecomeSpritesWithBoundsFromPixelsAndPivot) {
    Write("Sprites/Hero.json", R"({"pixelsPerUnit": 64, "frames": {
        "Idle_0": {"x": 0, "y": 0, "w": 64, "h": 128, "pivot": [0.5, 0.0]},
        "Flag":   {"x": 64, "y": 32, "w": 128, "h": 32, "pivot": [0.0, 1.0]},
        "Centre": {"x": 192, "y": 0, "w": 64, "h": 64}}})");
    struct Case {
        const char* ref;
        Vector3 center, size;
    } cases[] = {
        {"Sprites/Hero:Idle_0", {0, 1, 0}, {1, 2, 0}},
        {"Sprites/Hero:Flag", {1, -0.25f, 0}, {2, 0.5f, 0}},
        {"Sprites/Hero:Centre", {0, 0, 0}, {1, 1, 0}},  // pivot defaults to the centre
    };
    for (auto& c : cases) {
        std::string error;
        auto s = Unwrap(Resources::TryLoad<Sprite>(c.ref), error);
        ASSERT_TRUE(s) << c.ref << ": " << error;
        Bounds b = s->bounds();
        EXPECT_NEAR(b.center.x, c.center.x, 1e-5f) << c.ref;
        EXPECT_NEAR(b.center.y, c.center.y, 1e-5f) << c.ref;
        EXPECT_NEAR(b.size.x, c.size.x, 1e-5f) << c.ref;
        EXPECT_NEAR(b.size.y, c.size.y, 1e-5f) << c.ref;
        EXPECT_EQ(s->pixelsPerUnit, 64.0f);
    }
    // One object per frame, shared by every reference; no pixels decoded for any of it.
    auto a = Resources::Load<Sprite>("Sprites/Hero:Flag");
    // Loading the sheet by its bare path and asking it for the frame must give the very object
    // that the "path:frame" reference gave.
    auto sheet = Resources::Load<SpriteSheet>("Sprites/Hero");
    EXPECT_EQ(a, sheet->GetSprite("Flag"));
    EXPECT_EQ(a->rect, Rect(64, 32, 128, 32));
    // A sprite keeps the texture of the whole image, so the size is 256x128 and not that of the
    // 128x32 frame.
    EXPECT_EQ(a->texture->width(), 256);
    EXPECT_EQ(a->texture->height(), 128);
    // Names come back sorted, while the atlas lists them as Idle_0, Flag, Centre.
    EXPECT_EQ(sheet->FrameNames(), (std::vector<std::string>{"Centre", "Flag", "Idle_0"}));
}

// Each case holds a single fault, and the expected text is a part of the message rather than all
// of it. In the first one the frame starts at x 200 and is 64 wide, so it ends at 264, beyond the
// 256 pixels of the image.
TEST_F(SpriteSheetTest, BrokenAtlasesNameTheFileAndTheField) {
    struct Case {
        const char* atlas;
        const char* expected;
    } cases[] = {
        {R"({"frames": {"A": {"x": 200, "y": 0, "w": 64, "h": 64}}})",
         "/frames/A: the frame (200, 0, 64x64) reaches outside the 256x128 image"},
        {R"({"frames": {"A": {"x": 0, "y": 0, "w": 0, "h": 64}}})", "/frames/A: an empty frame"},
        {R"({"frames": {"A": {"x": 0, "y": 0, "w": 8.5, "h": 64}}})", "/frames/A/w: expected a whole number"},
        {R"({"frames": {"A": {"x": 0, "w": 8, "h": 8}}})", "/frames/A/y: expected a whole number"},
        {R"({"frames": {"A": {"x": 0, "y": 0, "w": 8, "h": 8, "pivot": [0.5]}}})",
         "/frames/A/pivot: expected [x, y]"},
        {R"({"frames": {"A": {"x": 0, "y": 0, "w": 8, "h": 8, "pivit": [0, 0]}}})",
         "/frames/A/pivit: unknown field"},
        {R"({"pixelsPerUnit": 0, "frames": {}})", "/pixelsPerUnit: expected a number above 0"},
        {R"({"frame": {}})", "/frame: unknown field"},
        {R"({"frames": [}})", "not valid JSON"},
        {R"({"pixelsPerUnit": 1e999, "frames": {}})", "not valid JSON"},  // beyond double range
        // Frame names are pointer steps: "/" and "~" escaped, so the path names one frame.
        {R"({"frames": {"Arm/Hand": {"x": 0, "y": 0, "w": 0, "h": 8}}})",
         ": /frames/Arm~1Hand: an empty frame"},
        {R"({"frames": {"a~b": {"x": 0, "y": 0, "w": 8, "h": 8, "z": 1}}})",
         ": /frames/a~0b/z: unknown field"},
    };
    for (auto& c : cases) {
        // The same path is rewritten for each case, so everything loaded is dropped first and the
        // load has to read the new atlas.
        Resources::UnloadAll();
        Write("Sprites/Hero.json", c.atlas);
        std::string error;
        EXPECT_FALSE(Unwrap(Resources::TryLoad<SpriteSheet>("Sprites/Hero"), error)) << c.atlas;
        EXPECT_NE(error.find("Sprites/Hero.json"), std::string::npos) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << "got: " << error;
    }
    // Every problem of a file at once.
    Resources::UnloadAll();
    // A has no width and B is 999 high in an image of 128. Both must be in the one error text, so
    // the check of a sheet may not stop at its first bad frame.
    Write("Sprites/Hero.json",
          R"({"frames": {"A": {"x": 0, "y": 0, "w": 0, "h": 8}, "B": {"x": 0, "y": 0, "w": 8, "h": 999}}})");
    std::string error;
    EXPECT_FALSE(Unwrap(Resources::TryLoad<SpriteSheet>("Sprites/Hero"), error));
    EXPECT_NE(error.find("/frames/A"), std::string::npos) << error;
    EXPECT_NE(error.find("/frames/B"), std::string::npos) << error;
}

TEST_F(SpriteSheetTest, BadReferencesAndImagesAreClearErrors) {
    // The atlas itself is valid here, so a failure on "Sprites/Hero" can only come from the
    // reference.
    Write("Sprites/Hero.json", R"({"frames": {"A": {"x": 0, "y": 0, "w": 8, "h": 8}}})");
    // The name ends in .png but the bytes do not start like a PNG, so the file must be refused for
    // its content.
    Write("Sprites/Fake.png", "GIF89a this is no PNG at all");
    struct Case {
        const char* ref;
        const char* expected;
    } cases[] = {
        {"Sprites/Hero:B", "the sheet Sprites/Hero has no frame \"B\""},
        {"Sprites/Hero", "not a sprite reference"},
        {"Sprites/Hero:", "not a sprite reference"},
        {"Sprites/Missing:A", "no image \"Sprites/Missing\""},
        {"Sprites/Fake:A", "Fake.png: not a PNG image"},
        {"../Sprites/Hero:A", "not a resource path"},
    };
    for (auto& c : cases) {
        std::string error;
        EXPECT_FALSE(Unwrap(Resources::TryLoad<Sprite>(c.ref), error)) << c.ref;
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.ref << " -> " << error;
    }
    // A PNG without an atlas is a plain texture: a sheet without frames.
    WritePng("Backdrops/Sky.png", 16, 8);
    // Without an atlas the load still succeeds, and the texture is there with its real size. Only
    // the frame table is empty.
    auto sky = Resources::Load<SpriteSheet>("Backdrops/Sky");
    ASSERT_TRUE(sky);
    EXPECT_TRUE(sky->frames.empty());
    EXPECT_EQ(sky->texture->width(), 16);
}

// The three broken files fail in different ways: frame A ends at 250 + 8 = 258 of 256 pixels, the
// quad has vertices 0 to 2 but names 3, and the digit mesh refers to the broken frame. The last
// one shows that a fault in a sheet is also reported for the mesh that uses it.
TEST_F(SpriteSheetTest, ContentCheckReportsBrokenSheetsAndMeshes) {
    Write("Sprites/Hero.json", R"({"frames": {"A": {"x": 250, "y": 0, "w": 8, "h": 8}}})");
    WritePng("Plain.png", 4, 4);
    Write("Meshes/Quad.mesh.json", R"({"vertices": [[0,0],[1,0],[1,1]], "triangles": [0, 1, 3]})");
    Write("Meshes/Digit.mesh.json", R"({"sprite": "Sprites/Hero:A"})");
    auto problems = ContentCheck::Run();
    // Looks for the text anywhere in any problem, so the order and number of the problems do not
    // matter.
    auto has = [&](const std::string& s) {
        for (auto& p : problems)
            if (p.find(s) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(has("Sprites/Hero.json: /frames/A: the frame")) << testing::PrintToString(problems);
    EXPECT_TRUE(has("Meshes/Quad.mesh.json: triangles[2] = 3 names no vertex"))
        << testing::PrintToString(problems);
    EXPECT_TRUE(has("Meshes/Digit.mesh.json: /sprite:")) << testing::PrintToString(problems);
    // An image without an atlas is valid content and must not be listed.
    EXPECT_FALSE(has("Plain")) << testing::PrintToString(problems);
}

TEST_F(SpriteSheetTest, MeshesFromFilesAndSpritesAndMaterialsAsDataAssets) {
    Write("Sprites/Hero.json",
          R"({"frames": {"Seven": {"x": 64, "y": 0, "w": 64, "h": 128, "pivot": [0, 0]}}})");
    Write("Meshes/Seven.mesh.json", R"({"sprite": "Sprites/Hero:Seven"})");
    auto m = Resources::Load<Mesh>("Meshes/Seven");
    ASSERT_TRUE(m);
    // The atlas gives no pixelsPerUnit, so the default of 100 applies: 64x128 pixels become 0.64
    // by 1.28. The pivot is the bottom-left corner, which puts the centre at half the width, 0.32.
    EXPECT_NEAR(m->bounds().size.x, 0.64f, 1e-5f);
    EXPECT_NEAR(m->bounds().size.y, 1.28f, 1e-5f);
    EXPECT_NEAR(m->bounds().center.x, 0.32f, 1e-5f);
    ASSERT_EQ(m->uv.size(), 4u);
    EXPECT_NEAR(m->uv[0].x, 0.25f, 1e-6f);  // bottom-left corner: u from x 64 of 256
    EXPECT_NEAR(m->uv[0].y, 1.0f, 1e-6f);   // v from y 128 of 128
    EXPECT_EQ(m->texture->width(), 256);

    Write("Materials/Gold.asset.json",
          R"({"$type": "Material", "color": "#ff800080", "mainTexture": "Sprites/Hero"})");
    auto mat = Resources::Load<Material>("Materials/Gold");
    ASSERT_TRUE(mat);
    // The colour is written as red, green, blue, alpha in hex, so green and alpha are both 0x80,
    // which is 128 of 255.
    EXPECT_NEAR(mat->color.g, 128 / 255.0f, 1e-5f);
    EXPECT_NEAR(mat->color.a, 128 / 255.0f, 1e-5f);
    ASSERT_TRUE(mat->mainTexture);
    // The material must refer to the same texture that a direct load of the path returns, not to a
    // second one.
    EXPECT_EQ(mat->mainTexture, Resources::Load<Texture2D>("Sprites/Hero"));
}

}  // namespace
