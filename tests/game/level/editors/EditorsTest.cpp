// The content editors: saving and loading through the game's own readers and writers, and
// the tile palette and tile map layouts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/content/Resources.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Storage.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/level/editors/HazardSetEditor.h"
#include "game/level/editors/LevelEditor.h"
#include "game/level/editors/TilePainter.h"
#include "game/level/files/LevelContentFiles.h"
#include "game/level/progress/LevelManager.h"
#include "game/level/world/TileSet.h"
#include "game/level/world/TileSprite.h"
#include "support/Unwrap.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
// Runs the level and hazard editors against real files, then compares the saved bytes or the
// records read back from them. Another test starts a level from a small scene, and the last two
// lay out tiles made without a texture. Objects are created directly and stepped with
// Engine::Frame only where a result needs a frame. ReadAll opens files in binary mode so that the
// bytes arrive unchanged.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(EditorsTest, SavingWithoutRecordsWritesACountOfZero) {
    auto* levels = GameObject::Create("e")->AddComponent<LevelEditor>();
    auto* sets = GameObject::Create("h")->AddComponent<HazardSetEditor>();
    ASSERT_TRUE(levels->Save());
    ASSERT_TRUE(sets->Save());
    // The record count takes four bytes, and zero looks the same in either byte order.
    EXPECT_EQ(ReadAll(LevelEditor::SavePath()), std::string(4, '\0'));
    EXPECT_EQ(ReadAll(HazardSetEditor::SavePath()), std::string(4, '\0'));
}

TEST(EditorsTest, SavedLevelsLoadBackFieldByField) {
    // The shipped level file, through the editor and back.
    auto* editor = GameObject::Create("e")->AddComponent<LevelEditor>();
    editor->Load();
    // Records() is optional, so it must hold a value before the list can be looked into. The check
    // for an empty list keeps the comparison below from passing with nothing compared.
    ASSERT_TRUE(editor->Records().has_value());
    ASSERT_FALSE(editor->Records()->empty());
    ASSERT_TRUE(editor->Save());
    std::string saved = ReadAll(LevelEditor::SavePath());
    // The span only views the bytes of saved, which therefore has to stay alive and unchanged
    // during the read.
    auto back = LevelContentFiles::ReadLevels(
        std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(saved.data()), saved.size()), "saved");
    ASSERT_TRUE(back) << back.error;
    // Equal sizes keep the index valid for both lists in the loop.
    ASSERT_EQ(back.value->size(), editor->Records()->size());
    for (size_t i = 0; i < back.value->size(); ++i)
        EXPECT_TRUE((*back.value)[i].SameContent((*editor->Records())[i])) << "record " << i;
}

TEST(EditorsTest, LevelEditorLaunchesTheChosenLevel) {
    fs::path dir = fs::path(Storage::DataFolder()) / "content";
    fs::create_directories(dir / "Scenes");
    // An empty scene under the name the editor switches to, so that the launch can finish without
    // any level content.
    std::ofstream(dir / "Scenes/piratebay.scene.json") << R"({"objects": []})";
    std::ofstream(dir / "Scenes/tools.scene.json")
        << R"({"objects": [{"name": "Editor", "components": [{"type": "LevelEditor", "_levelToLoad": 3}]}]})";
    auto roots = Resources::SearchRoots();
    // Goes in front of the existing roots, which stay in the list.
    roots.insert(roots.begin(), dir.string());
    Resources::SetSearchRoots(roots);
    std::string error;
    ASSERT_TRUE(Unwrap(SceneManager::LoadSceneNow("tools"), error)) << error;
    // One frame is enough for the editor to choose the level and change the scene.
    Engine::Frame(0.02);
    EXPECT_EQ(LevelManager::CurrentLevel(), 3);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "piratebay");
}

// Tiles are 64 pixels square, eight to a row: tile 10 starts at x 128, y 64.
std::shared_ptr<Sprite> Tile(int i) {
    return Sprite::Create(nullptr, Rect(float(i % 8) * 64, float(i / 8) * 64, 64, 64));
}

TEST(EditorsTest, PaletteOfFortyTilesHasRowsOfSixteenSixteenAndEight) {
    GameObject* setObject = GameObject::Create("set");
    auto* set = setObject->AddComponent<TileSet>();
    for (int i = 0; i < 40; ++i) set->Tiles.push_back(Tile(i));
    auto* painter = GameObject::Create("painter")->AddComponent<TilePainter>();
    painter->Tiles = set;
    Engine::Frame(0.02);
    // There are 255 slots whatever the palette size; those past the last tile stay empty, as slot
    // 40 shows below.
    ASSERT_EQ(painter->Sprites().size(), 255u);
    int rows[3] = {0, 0, 0};
    for (int i = 0; i < 40; ++i) {
        ASSERT_TRUE(painter->Sprites()[i]) << i;
        // Local position, because the painter itself sits at (-10, 5).
        float localY = painter->Sprites()[i]->transform()->localPosition().y;
        // Rows lie 0.7 apart going down, so y = -1.4 gives row 2. Rounding absorbs the float error
        // that truncation would turn into the row before.
        int row = static_cast<int>(std::lround(-localY / 0.7f));
        // These two must be ASSERTs, since row indexes an array of three.
        ASSERT_GE(row, 0);
        ASSERT_LT(row, 3);
        ++rows[row];
    }
    EXPECT_EQ(rows[0], 16);
    EXPECT_EQ(rows[1], 16);
    EXPECT_EQ(rows[2], 8);
    EXPECT_FALSE(painter->Sprites()[40]);
    EXPECT_EQ(painter->transform()->position(), (Vector3{-10, 5, 0}));
}

TEST(EditorsTest, TileMapSkipsEmptyCellsAndIndicesOutsideThePalette) {
    auto* set = GameObject::Create("set")->AddComponent<TileSet>();
    for (int i = 0; i < 3; ++i) set->Tiles.push_back(Tile(i));
    auto* map = GameObject::Create("map")->AddComponent<TileSprite>();
    map->Tiles = set;
    map->Width = 2;
    map->Height = 2;
    // One usable index, the empty marker 255, one past the palette, and the last valid index.
    map->TileIndexes = {0, 255, 7, 2};
    map->CreateSprites();
    // Skipped cells keep their slot, so a slot number still tells the column and row.
    ASSERT_EQ(map->Sprites().size(), 4u);
    EXPECT_TRUE(map->Sprites()[0]);
    EXPECT_FALSE(map->Sprites()[1]);
    EXPECT_FALSE(map->Sprites()[2]) << "index 7 is past a palette of 3";
    ASSERT_TRUE(map->Sprites()[3]);
    EXPECT_EQ(map->Sprites()[3]->gameObject()->name, "Sprite3");
    Vector3 p = map->Sprites()[3]->transform()->position();
    // Slot 3 of a map two wide is column 1, row 1. A tile spans 0.64 units and rows go down, hence
    // the negative y.
    EXPECT_NEAR(p.x, 0.64f, 1e-5);
    EXPECT_NEAR(p.y, -0.64f, 1e-5);
}

}  // namespace
