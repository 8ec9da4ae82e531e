// The prototype scene as shipped: the herd mode catches pirates and grows on its own, the cell
// mode streams cells at the player cell, and a seeded run repeats itself.
#include <gtest/gtest.h>

#include "engine/content/SceneManager.h"
#include "engine/core/Random.h"
#include "game/cellengine/CellAI.h"
#include "game/cellengine/CellFixture.h"
#include "game/cellengine/PrototypeMode.h"
#include "game/herd/Player.h"
#include "support/Unwrap.h"

using Kestrum::CellEngine::CellAI;
using Kestrum::CellEngine::PrototypeMode;

namespace {

// Each test loads the prototype scene through Load, steps it a fixed number of 1/60 s frames and
// then looks its objects up in the world. Load sets the static mode and the random seed before the
// scene load, so whatever runs or draws numbers during loading already sees them.
class PrototypeScene : public CellTest {
protected:
    PrototypeMode* Load(PrototypeMode::MODE mode, int seed) {
        PrototypeMode::Mode = mode;
        engine::Random::InitState(seed);
        std::string error;
        EXPECT_TRUE(Unwrap(engine::SceneManager::LoadSceneNow("prototype"), error)) << error;
        return engine::FindObjectOfType<PrototypeMode>();
    }
    static Player* PlayerNamed(const std::string& name) {
        for (auto* p : engine::FindObjectsOfType<Player>())
            if (p->gameObject()->name == name) return p;
        return nullptr;
    }
};

TEST_F(PrototypeScene, HerdModeCatchesPiratesOnItsOwn) {
    ASSERT_NE(Load(PrototypeMode::MODE::HERD, 7), nullptr);
    // 1500 frames are 25 s of play, and the test sends no input in that time.
    Frames(1500, 1.0 / 60);
    Player* herd = PlayerNamed("Herd");
    ASSERT_NE(herd, nullptr);
    EXPECT_GE(herd->AllHerdSize, 4) << "the herd catches and grows";
    EXPECT_GE(herd->HerdSize(), 3);
}

TEST_F(PrototypeScene, CellModeStreamsCellsAtThePlayer) {
    ASSERT_NE(Load(PrototypeMode::MODE::CELLS, 7), nullptr);
    Frames(300, 1.0 / 60);
    EXPECT_GT(engine::FindObjectsOfType<CellAI>().size(), 20u);
    Player* p = PlayerNamed("Player");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->State(), Player::STATE::IDLE);
}

TEST_F(PrototypeScene, SameSeedSameRun) {
    auto run = [this](int seed) {
        Load(PrototypeMode::MODE::CELLS, seed);
        Frames(240, 1.0 / 60);
        std::vector<float> ys;
        for (auto* ai : engine::FindObjectsOfType<CellAI>()) ys.push_back(ai->transform()->position().y);
        return ys;
    };
    // The runs share one process, so anything the first leaves behind that moves a cell would
    // break the equality. Comparing the whole lists also covers the number and order of cells.
    auto a = run(7);
    auto b = run(7);
    // Another seed must differ; otherwise two empty lists would pass as a repeat.
    auto c = run(8);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

}  // namespace
