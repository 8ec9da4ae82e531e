// The scrolling world: stepping and recycling, placing parts, the end of the world, the
// animation announcement, the difficulty text and the colour cycle.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/content/Resources.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/platform/Storage.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/herd/Loadout.h"
#include "game/level/files/LevelContentFiles.h"
#include "game/level/progress/Difficulty.h"
#include "game/level/progress/LevelManager.h"
#include "game/level/world/BackgroundColor.h"
#include "game/level/world/BackgroundScroller.h"
#include "game/level/world/EnvironmentObject.h"
#include "game/level/world/EnvironmentSettings.h"
#include "game/level/world/ILevelAnimation.h"
#include "support/Unwrap.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// A scene object that plays the part of a scripted intro.
class FakeIntro : public Component, public ILevelAnimation {
public:
    // The interface hands out references to its callbacks, so the object must own them for as long
    // as it lives.
    Callback<ILevelAnimation*> start, done;
    Callback<ILevelAnimation*>& OnStart() override { return start; }
    Callback<ILevelAnimation*>& OnDone() override { return done; }
    void StartAnimation() override {}
    void StopAnimation() override {}
    void Done() override {}
    void Skip() override {}
    void SetActive(bool a) override { gameObject()->SetActive(a); }
};
// Registers the component so that the prefab JSON in SetUp can create it by its type name.
HT_COMPONENT(FakeIntro) {}

// Fixture that builds a small world on disk and loads it through the real scene and prefab
// readers. A test first writes its level with WriteLevel(), sets a speed if it needs movement, and
// then calls StartWorld(). Tests of a single object skip both and create it directly.
class WorldTest : public testing::Test {
protected:
    fs::path dir;
    // Null until StartWorld(), or the test itself, has loaded the scene and found the scroller.
    BackgroundScroller* scroller = nullptr;

    void SetUp() override {
        dir = fs::path(Storage::DataFolder()) / "content";
        fs::create_directories(dir / "Scenes");
        auto roots = Resources::SearchRoots();
        roots.insert(roots.begin(), dir.string());
        Resources::SetSearchRoots(roots);
        // The hazard values used in level parts lead to prefabs by file name: HAZARD_0 places this
        // one and INTRO_1 the next.
        Write("Prefabs/Hollowtide/LevelTiles/Hazard0.prefab.json",
              R"({"name": "Rocks", "components": [{"type": "EnvironmentObject"}],
                  "children": [{"name": "Rock", "components": [{"type": "SpriteRenderer",
                                "sprite": "Sprites/Obstacles:Rock1"}]}]})");
        Write("Prefabs/Hollowtide/LevelTiles/IntroAnimation1.prefab.json",
              R"({"name": "Intro", "components": [{"type": "EnvironmentObject"}],
                  "children": [{"name": "Scene", "components": [{"type": "FakeIntro"}]}]})");
        // The world moves towards positive x, so T0 is the foremost tile and the others follow
        // 5.12 apart, one tile width. End marks x = 30, past which placed objects are removed.
        Write("Scenes/world.scene.json", R"({"objects": [
          {"name": "End", "position": [30, 0, 0]},
          {"name": "Label", "components": [{"type": "TextMesh"}]},
          {"name": "Scroller", "position": [9.5, 0, 0],
           "components": [{"type": "BackgroundScroller", "_tiles": ["Scroller/T0", "Scroller/T1", "Scroller/T2"],
             "_endOfTheWorld": "End", "_difficultyText": "Label",
             "Backgrounds": ["Sprites/Backgrounds:Background0", "Sprites/Backgrounds:Background1",
                             "Sprites/Backgrounds:Background2", "Sprites/Backgrounds:Background3"]}],
           "children": [
             {"name": "T0", "position": [0, 0, 0], "components": [{"type": "SpriteRenderer"}]},
             {"name": "T1", "position": [-5.12, 0, 0], "components": [{"type": "SpriteRenderer"}]},
             {"name": "T2", "position": [-10.24, 0, 0], "components": [{"type": "SpriteRenderer"}]}]}]})");
    }

    // Creates the parent folders first, since an ofstream does not. The temporary stream closes at
    // the end of its statement, so the file is complete when the function returns.
    void Write(const std::string& rel, const std::string& text) {
        fs::create_directories((dir / rel).parent_path());
        std::ofstream(dir / rel) << text;
    }
    // One level record whose single predefined sequence hands out `parts` in order.
    void WriteLevel(const std::vector<SequencePart>& parts) {
        LevelSequence seq;
        // Predefined mode makes the order of parts certain, which the tests need in order to name
        // the picture on each tile.
        seq.Mode = LevelSequence::PREDEFINED;
        seq.PredefinedParts() = parts;
        Level level(10);
        level.Sequences = std::vector<LevelSequence>{seq};
        // Level 1 uses record 1.
        auto bytes = LevelContentFiles::WriteLevels(std::vector<Level>{level, level});
        // Binary mode keeps the bytes from being changed by newline translation.
        std::ofstream(dir / "levels.bytes", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    void StartWorld() {
        std::string error;
        ASSERT_TRUE(Unwrap(SceneManager::LoadSceneNow("world"), error)) << error;
        scroller = GameObject::Find("Scroller")->GetComponent<BackgroundScroller>();
        ASSERT_NE(scroller, nullptr);
        // Init() has to come before Go(), and the frames between them let the scroller reach IDLE.
        scroller->Init();
        Engine::RunFrames(3, 0.02);
        ASSERT_EQ(scroller->State(), BackgroundScroller::STATE::IDLE);
        scroller->Go();
        // Go() is only a request, which the next frame takes up. That same frame fills the tiles
        // but does not move them yet.
        Engine::Frame(0.02);
        ASSERT_EQ(scroller->State(), BackgroundScroller::STATE::SCROLLING);
    }
    // Gives "-" for a missing renderer or sprite, so a wrong tile shows up as a failed comparison
    // instead of a null access.
    std::string Picture(int tile) {
        auto* r = scroller->Tiles()[tile].Get();
        return r && r->sprite ? r->sprite->name : std::string("-");
    }
};

TEST_F(WorldTest, FirstFillConsumesOnePartPerTileFromTileZero) {
    // Four parts for three tiles: the first fill takes three, and the fourth waits for a recycle.
    WriteLevel({SequencePart(0), SequencePart(1), SequencePart(2), SequencePart(3)});
    StartWorld();
    EXPECT_EQ(Picture(0), "Background0");
    EXPECT_EQ(Picture(1), "Background1");
    EXPECT_EQ(Picture(2), "Background2");
}

TEST_F(WorldTest, ScrollerStepsThenRecyclesOneTileWidthLater) {
    WriteLevel({SequencePart(0), SequencePart(1), SequencePart(2), SequencePart(3)});
    // Set before the start so that the first step after the fill already moves.
    EnvironmentSettings::Speed = 1;
    StartWorld();
    // The step that entered SCROLLING filled the tiles; each later step moves 0.02.
    Engine::Frame(0.02);
    EXPECT_NEAR(scroller->transform()->position().x, 9.52f, 1e-4);
    // Distance is the length of the latest step: speed 1 times 0.02 seconds.
    EXPECT_FLOAT_EQ(EnvironmentSettings::Distance, 0.02f);
    int steps = 1;
    // Displaced() is only 0.02 after the first step, so the steps == 1 test is needed to enter the
    // loop at all.
    while (scroller->Displaced() > 0.021f || steps == 1) {
        Engine::Frame(0.02);
        // Stops a run that never recycles; about 256 steps are expected.
        if (++steps > 400) break;
        if (Picture(2) == "Background3") break;
    }
    // A recycle hands each picture on to the tile ahead and gives the last tile the next part, so
    // 0, 1, 2 becomes 1, 2, 3.
    EXPECT_EQ(Picture(0), "Background1");
    EXPECT_EQ(Picture(1), "Background2");
    EXPECT_EQ(Picture(2), "Background3");
    // The scroller jumps back by one tile width, so it is near its start again instead of 5.12
    // further on.
    EXPECT_NEAR(scroller->transform()->position().x, 9.52f, 1e-4);
    EXPECT_NEAR(steps, 256, 1) << "5.12 units at 0.02 per step";
    // No more parts: the newest tile keeps its neighbour's picture.
    for (int i = 0; i < 260; ++i) Engine::Frame(0.02);
    // 260 steps make 5.2 units, enough for exactly one more recycle: 1, 2, 3 becomes 2, 3, 3.
    EXPECT_EQ(Picture(1), "Background3");
    EXPECT_EQ(Picture(2), "Background3");
}

TEST_F(WorldTest, PlacedHazardMovesWithTheWorldAndDiesPastTheEnd) {
    WriteLevel({SequencePart(0, Hazards::HAZARD_0), SequencePart(1), SequencePart(2)});
    EnvironmentSettings::Speed = 1;
    StartWorld();
    EXPECT_EQ(scroller->PlacedCount(), 1u);
    // Accepts the name with or without the clone suffix. The Ref turns false when the object is
    // destroyed, which the loop below waits for.
    Ref<GameObject> rocks =
        GameObject::Find("Rocks(Clone)") ? GameObject::Find("Rocks(Clone)") : GameObject::Find("Rocks");
    ASSERT_TRUE(rocks);
    // The object does not move on the frame it is placed; it takes a few more frames to reach
    // MOVING.
    EXPECT_EQ(rocks->GetComponent<EnvironmentObject>()->State(), EnvironmentObject::STATE::LIMBO);
    Engine::RunFrames(3, 0.02);
    EXPECT_EQ(rocks->GetComponent<EnvironmentObject>()->State(), EnvironmentObject::STATE::MOVING);
    // From about x = 9.5 to 30 is some 1025 steps of 0.02, so 5000 only bounds a failing run.
    for (int i = 0; i < 5000 && rocks; ++i) Engine::Frame(0.02);
    EXPECT_FALSE(rocks) << "destroyed once past x = 30";
    // The scroller must also drop the object from its list, or it would hold on to something
    // destroyed.
    EXPECT_EQ(scroller->PlacedCount(), 0u);
}

TEST_F(WorldTest, ObjectExactlyAtTheEndStaysAndGoesOnceBeyond) {
    GameObject* go = GameObject::Create("obj");
    auto* env = go->AddComponent<EnvironmentObject>();
    go->transform()->SetPosition({9.98f, 0, 0});
    // No tile to follow, and an end line at x = 10.
    env->Go(nullptr, 10.0f, Color::white());
    // Move() reads this static. Here the test sets it by hand, since no scroller is running.
    EnvironmentSettings::Distance = 0.02f;
    EXPECT_FALSE(env->Move());
    // Placed by hand because 9.98f plus 0.02f need not be exactly 10 in floating point.
    go->transform()->SetPosition({10.0f, 0, 0});  // exactly on the line
    // A step of zero leaves it on the line, which shows that the object has to be beyond the end,
    // not merely at it.
    EnvironmentSettings::Distance = 0.0f;
    EXPECT_FALSE(env->Move());
    EnvironmentSettings::Distance = 0.001f;
    EXPECT_TRUE(env->Move());
    EXPECT_EQ(env->State(), EnvironmentObject::STATE::DESTROYED);
}

TEST_F(WorldTest, LevelAnimationIsAnnouncedOnceAtPlacement) {
    WriteLevel({SequencePart(0, Hazards::INTRO_1), SequencePart(1), SequencePart(2), SequencePart(3)});
    std::string error;
    // Starts the world by hand instead of through StartWorld(), because the listener must be
    // attached before Go() places the intro.
    ASSERT_TRUE(Unwrap(SceneManager::LoadSceneNow("world"), error)) << error;
    scroller = GameObject::Find("Scroller")->GetComponent<BackgroundScroller>();
    int announced = 0;
    Subscription s = scroller->OnIncomingAnimation.Attach([&](ILevelAnimation* a) {
        ++announced;
        // The callback passes the interface only; the cast proves that it is the component from
        // the prefab's child object.
        EXPECT_NE(dynamic_cast<FakeIntro*>(a), nullptr);
    });
    scroller->Init();
    Engine::RunFrames(3, 0.02);
    scroller->Go();
    EnvironmentSettings::Speed = 1;
    // 300 steps make 6 units, more than a tile width, so at least one recycle follows the
    // placement and must not announce the intro again.
    Engine::RunFrames(300, 0.02);
    EXPECT_EQ(announced, 1);
}

TEST_F(WorldTest, TheNightSkinTintsTilesAndPlacedObjectsButNotHiddenChildren) {
    Write("Prefabs/Hollowtide/LevelTiles/Hazard1.prefab.json",
          R"({"name": "Camp", "components": [{"type": "EnvironmentObject"}, {"type": "SpriteRenderer"}],
              "children": [{"name": "Lit", "components": [{"type": "SpriteRenderer"}]},
                           {"name": "Hidden", "active": false, "components": [{"type": "SpriteRenderer"}]}]})");
    WriteLevel({SequencePart(0, Hazards::HAZARD_1), SequencePart(1), SequencePart(2)});
    const Color night(0.4609375f, 0.4765625f, 0.64453125f, 1.0f);
    // Skin 5 stands for the untinted case. It runs first, and each pass loads the scene afresh, so
    // tiles and camp are new for skin 6.
    for (int skin : {5, 6}) {
        // Chosen before the world starts, because tiles and placed objects are coloured as they
        // are filled and placed.
        Loadout::SetSkin(skin);
        StartWorld();
        const Color expected = skin == 6 ? night : Color::white();
        EXPECT_EQ(scroller->BackgroundColor, expected) << "skin " << skin;
        EXPECT_EQ(scroller->Tiles()[0]->color, expected) << "skin " << skin;
        GameObject* camp =
            GameObject::Find("Camp(Clone)") ? GameObject::Find("Camp(Clone)") : GameObject::Find("Camp");
        ASSERT_NE(camp, nullptr);
        EXPECT_EQ(camp->GetComponent<SpriteRenderer>()->color, expected);
        EXPECT_EQ(camp->transform()->Find("Lit")->gameObject()->GetComponent<SpriteRenderer>()->color,
                  expected);
        // The inactive child keeps its white, so the tint must skip hidden renderers even when
        // their parent is coloured.
        EXPECT_EQ(camp->transform()->Find("Hidden")->gameObject()->GetComponent<SpriteRenderer>()->color,
                  Color::white());
    }
}

TEST_F(WorldTest, AnAutoMovingObjectMovesItselfOutsideTheScrollersList) {
    GameObject* go = GameObject::Create("drifter");
    auto* env = go->AddComponent<EnvironmentObject>();
    // The object now applies Distance in its own update; no scroller calls Move() for it.
    env->SetAutoMove(true);
    go->transform()->SetPosition({1.0f, 2.0f, 0});
    env->Go(nullptr, 1.1f, Color::white());
    EnvironmentSettings::Speed = 1;
    // Nothing else sets Distance in this test, so it keeps this value for each step.
    EnvironmentSettings::Distance = 0.02f;
    Ref<GameObject> ref = go;
    // LIMBO, then IDLE takes the Go request (no tile to sync to), then each step moves 0.02.
    Engine::RunFrames(2, 0.02);
    EXPECT_EQ(env->State(), EnvironmentObject::STATE::MOVING);
    // Still at its start: the first two frames are spent on state changes alone.
    EXPECT_NEAR(go->transform()->position().x, 1.0f, 1e-5);
    // Three steps of 0.02 take it from 1.0 to 1.06, still short of the end at 1.1.
    Engine::RunFrames(3, 0.02);
    EXPECT_NEAR(go->transform()->position().x, 1.06f, 1e-5);
    EXPECT_NEAR(go->transform()->position().y, 2.0f, 1e-6);
    // It needs about three more steps to pass 1.1; ten leave room for rounding.
    Engine::RunFrames(10, 0.02);
    EXPECT_FALSE(ref) << "destroyed once past x = 1.1";
}

TEST_F(WorldTest, DifficultyTextShowsIndexPlusOneOverLevels) {
    WriteLevel({SequencePart(0), SequencePart(1), SequencePart(2)});
    StartWorld();
    Difficulty::DifficultyLevels = 5;
    Difficulty::CurrentDifficulty = 2;
    // The label is refreshed during a frame, so the new values need one to show. Index 2 counts
    // from zero and reads as 3.
    Engine::Frame(0.02);
    EXPECT_EQ(GameObject::Find("Label")->GetComponent<TextMesh>()->text, "3/5");
}

TEST_F(WorldTest, BackgroundColorWalksEachChannelToTheNextColour) {
    Write("P/Sky.prefab.json", R"({"name": "Sky", "components": [{"type": "SpriteRenderer"},
                                   {"type": "BackgroundColor", "_renderer": ""}]})");
    auto sky = Resources::Load<Prefab>("P/Sky");
    ASSERT_NE(sky, nullptr);
    GameObject* go = Instantiate(*sky);
    auto* r = go->GetComponent<SpriteRenderer>();
    auto* bc = go->GetComponent<BackgroundColor>();
    EXPECT_EQ(bc->State(), BackgroundColor::STATE::INCREASING_RED);
    EXPECT_NEAR(bc->Current().b, 0.6953125f, 1e-6);
    // Colour 0 is the first target: one pass over the six channel states reaches NEXT_COLOR.
    int frames = 0;
    // Leaves as soon as the index moves on from colour 0; the limit of 100 frames keeps a stuck
    // cycle from hanging the test.
    while (bc->CurrentIndex() == 0 && frames < 100) {
        Engine::Frame(0.1);
        ++frames;
    }
    EXPECT_EQ(bc->CurrentIndex(), 1);
    // Moving to colour 1 takes (0.137 / 0.0025) seconds of red alone.
    Time::timeScale = 1;
    // Blue has the longest way, from about 0.695 to 0: at 0.0025 a second that is 278 seconds, or
    // 556 frames of half a second. The 2000 allowed leave room for the other channels.
    for (int i = 0; i < 2000 && bc->CurrentIndex() == 1; ++i) Engine::Frame(0.5);
    EXPECT_EQ(bc->CurrentIndex(), 2);
    Color c = bc->Current();
    // A channel moves 0.0025 * 0.5 = 0.00125 in a frame, so it may end up to one such step away
    // from its target.
    EXPECT_NEAR(c.r, 0.13671875f, 0.0025f * 0.5f + 1e-4);
    EXPECT_NEAR(c.g, 0.40234375f, 0.0025f * 0.5f + 1e-4);
    EXPECT_NEAR(c.b, 0.0f, 0.0025f * 0.5f + 1e-4);
    EXPECT_EQ(r->material()->color.a, 1.0f);
    // The material must carry the same colour as Current(), so the walk reaches the picture and
    // not only the component's own state.
    EXPECT_NEAR(r->material()->color.g, c.g, 1e-6);
}

}  // namespace
