// The real hazard templates on the real content: a scripted herd runs through each template at
// the lowest and the highest difficulty, and what the island promises happens: pirates come
// and are caught, obstacles break and pay, weapons and fire kill zombies, and once a template
// has passed the end of the world nothing of it is left behind.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/content/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/cellengine/Cell.h"
#include "game/cellengine/CellAI.h"
#include "game/herd/MoneyBlocks.h"
#include "game/herd/Player.h"
#include "game/level/hazards/Bomb.h"
#include "game/level/hazards/Bullet.h"
#include "game/level/hazards/DestructableObject.h"
#include "game/level/hazards/HazardReview.h"
#include "game/level/progress/Difficulty.h"
#include "game/level/world/EnvironmentSettings.h"
#include "support/Unwrap.h"

using namespace engine;
using Kestrum::CellEngine::Cell;
using Kestrum::CellEngine::CellAI;

namespace {

// What happened while one template crossed the island.
struct Passage {
    int opponents = 0;  // pirates and animals that appeared
    int caught = 0;     // zombies the herd gained
    int zombieDeaths = 0;
    int obstaclesBroken = 0;
    int coins = 0;
    int bombs = 0, bullets = 0, burning = 0;
    int leftBehind = 0;  // objects of the island still alive after the template passed
    bool passed = false;
};

// Objects not owned by the herd or by the scene's long-lived services.
int IslandObjects(const std::set<const GameObject*>& keep) {
    int n = 0;
    World::ForEachLiveObject([&](GameObject* go) {
        const Transform* t = go->transform();
        while (t->parent()) t = t->parent();
        if (!keep.count(t->gameObject())) ++n;
    });
    return n;
}

class IslandScenarioTest : public testing::Test {
protected:
    Passage Play(Hazards::HAZARD hazard, int difficulty) {
        Passage r;
        HazardReview::RequestedHazard = hazard;
        HazardReview::RequestedDifficulty = difficulty;
        std::string error;
        EXPECT_TRUE(Unwrap(SceneManager::LoadSceneNow("hazards"), error)) << error;
        HazardReview* review = FindObjectOfType<HazardReview>();
        if (!review) return r;
        review->Repeat = false;
        for (int i = 0; i < 300 && review->State() != HazardReview::STATE::PLAYING; ++i)
            Engine::Frame(1.0 / 60);
        EXPECT_EQ(review->State(), HazardReview::STATE::PLAYING);
        Player* player = FindObjectOfType<Player>();
        // The herd's first zombie arrives with the pirate list; count from there.
        for (int i = 0; i < 120 && player && player->AllHerdSize == 0; ++i) Engine::Frame(1.0 / 60);
        // Everything alive now, except the template just placed, belongs to the scene itself.
        std::set<const GameObject*> keep;
        World::ForEachLiveObject([&](GameObject* go) {
            if (!go->transform()->parent() && go != review->Placed()) keep.insert(go);
        });
        std::set<const Object*> seenOpponents, seenBombs, seenBullets, seenBurning;
        int obstacles = static_cast<int>(FindObjectsOfType<DestructableObject>().size());
        int coins = MoneyBlocks::Blocks();
        int herdGained = player ? player->AllHerdSize : 0;
        std::set<const Object*> alive;
        Subscription died;
        if (player) died = player->OnDie.Attach([&] { ++r.zombieDeaths; });
        for (int frame = 0; frame < 60 * 60; ++frame) {
            Engine::Frame(1.0 / 60);
            for (Cell* c : FindObjectsOfType<Cell>()) {
                if (c->Group == 2 || c->Group == 3)
                    seenOpponents.insert(c);
                else if (c->Burning())
                    seenBurning.insert(c);
            }
            for (Bomb* b : FindObjectsOfType<Bomb>()) seenBombs.insert(b);
            for (Bullet* b : FindObjectsOfType<Bullet>()) seenBullets.insert(b);
            int now = static_cast<int>(FindObjectsOfType<DestructableObject>().size());
            if (now < obstacles) r.obstaclesBroken += obstacles - now;
            obstacles = now;
            if (review->Passes() > 0 && !r.passed) {
                r.passed = true;
                frame = 60 * 60 - 60 * 12;  // twelve more seconds for what the template let loose
            }
        }
        r.opponents = static_cast<int>(seenOpponents.size());
        r.bombs = static_cast<int>(seenBombs.size());
        r.bullets = static_cast<int>(seenBullets.size());
        r.burning = static_cast<int>(seenBurning.size());
        r.caught = player ? player->AllHerdSize - herdGained : 0;
        r.coins = MoneyBlocks::Blocks() - coins;
        r.leftBehind = IslandObjects(keep);
        return r;
    }
};

// Every template at its lowest and highest difficulty, played once per test program.
struct Table {
    std::map<std::pair<int, int>, Passage> runs;
    const Passage& At(int hazard, int difficulty) const { return runs.at({hazard, difficulty}); }
    template <class F>
    int Sum(int difficulty, F f) const {
        int n = 0;
        for (auto& [key, r] : runs)
            if (key.second == difficulty) n += f(r);
        return n;
    }
};

const int kLow = 0, kHigh = 4;
const std::vector<int> kPirateTemplates{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 15, 16, 17, 18};
const std::vector<int> kObstacleTemplates{0, 1, 2, 3, 9, 17};

class IslandTableTest : public IslandScenarioTest {
protected:
    const Table& Runs() {
        static Table* table = nullptr;
        if (!table) {
            table = new Table;
            for (int h = 0; h < Hazards::TemplateCount; ++h)
                for (int d : {kLow, kHigh}) {
                    Engine::Reset();
                    table->runs[{h, d}] = Play(static_cast<Hazards::HAZARD>(h), d);
                }
            Engine::Reset();
        }
        return *table;
    }
    static std::string Name(int h) { return std::string(Hazards::Name(static_cast<Hazards::HAZARD>(h))); }
};

TEST_F(IslandTableTest, EveryTemplatePassesAndLeavesNothingBehind) {
    for (auto& [key, r] : Runs().runs) {
        EXPECT_TRUE(r.passed) << Name(key.first) << " at difficulty " << key.second + 1;
        EXPECT_EQ(r.leftBehind, 0) << Name(key.first) << " at difficulty " << key.second + 1;
    }
}

TEST_F(IslandTableTest, PiratesComeAndTheHerdGrows) {
    const Table& t = Runs();
    for (int h : kPirateTemplates) EXPECT_GE(t.At(h, kHigh).opponents, 1) << Name(h);
    // The first set is where a player learns to catch: every one of them gives a zombie.
    for (int h : {0, 1, 2, 3}) EXPECT_GE(t.At(h, kLow).caught, 1) << Name(h);
    EXPECT_GE(t.Sum(kLow, [](const Passage& r) { return r.caught; }) +
                  t.Sum(kHigh, [](const Passage& r) { return r.caught; }),
              30);
}

TEST_F(IslandTableTest, ObstaclesBreakAndPay) {
    const Table& t = Runs();
    for (int h : kObstacleTemplates) EXPECT_GE(t.At(h, kLow).obstaclesBroken, 1) << Name(h);
    EXPECT_GT(t.Sum(kLow, [](const Passage& r) { return r.coins; }) +
                  t.Sum(kHigh, [](const Passage& r) { return r.coins; }),
              0);
}

TEST_F(IslandTableTest, WeaponsAndFireTurnUpWhereTheTemplatesPutThem) {
    const Table& t = Runs();
    for (int h : {9, 10, 11, 17, 18}) EXPECT_GE(t.At(h, kHigh).bullets, 1) << Name(h);
    EXPECT_GE(t.At(7, kHigh).bombs + t.At(16, kHigh).bombs + t.At(18, kHigh).bombs, 2);
    EXPECT_GE(t.At(6, kHigh).burning + t.At(6, kHigh).zombieDeaths, 1) << "the campfire";
}

TEST_F(IslandTableTest, DifficultyRampsFromGentleToHard) {
    const Table& t = Runs();
    auto deaths = [](const Passage& r) { return r.zombieDeaths; };
    for (int h : {0, 1, 2, 3})
        EXPECT_EQ(t.At(h, kLow).zombieDeaths, 0) << Name(h) << " is a first-level template";
    EXPECT_GT(t.Sum(kHigh, deaths), t.Sum(kLow, deaths));
    EXPECT_GE(t.Sum(kHigh, deaths), 3) << "the last difficulty costs zombies";
    auto opponents = [](const Passage& r) { return r.opponents; };
    EXPECT_GT(t.Sum(kHigh, opponents), t.Sum(kLow, opponents));
}

}  // namespace
