// The herd on the real templates: steered by script it catches pirates one after another, each
// victim dies and comes back as a zombie that snoozes, takes its place, joins the formation and
// is invincible for two seconds; a deadly area kills a zombie; the last death leaves the player dead.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "game/cellengine/CellAI.h"
#include "game/cellengine/CellFixture.h"
#include "game/herd/Herd.h"
#include "game/herd/HerdInstinct.h"
#include "game/herd/Player.h"
#include "game/level/pirates/ReincarnationList.h"

using Kestrum::CellEngine::CellAI;
using SHAPE = Kestrum::CellEngine::CellShapeList::SHAPE;
using STATE = Kestrum::CellEngine::Cell::STATE;

namespace {

class HerdScenario : public CellTest {
protected:
    Herd* herd = nullptr;
    Player* player = nullptr;
    ReincarnationList table;

    void SetUp() override {
        CellTest::SetUp();
        LoadAnimations();
        auto* go = engine::GameObject::Create("Player");
        auto* spawn = engine::GameObject::Create("SpawnPoint");
        spawn->transform()->SetParent(go->transform(), false);
        spawn->transform()->SetLocalPosition({1, 0, 0});
        herd = go->AddComponent<Herd>();
        herd->ZombieTemplatePath = "Prefabs/Hollowtide/ZombieCell";
        herd->SetSpawnPoint(spawn->transform());
        player = go->AddComponent<Player>();
        ASSERT_TRUE(RunUntil([this] { return player->State() == Player::STATE::SLEEPING; }, 10));
        player->Go();
        ASSERT_TRUE(RunUntil([this] { return player->State() == Player::STATE::IDLE; }, 5));
        EnvironmentSettings::Speed = 1;
    }
    void TearDown() override {
        EnvironmentSettings::Speed = 0;
        CellTest::TearDown();
    }
    Cell* Root() const { return herd->Root()->LiveZombie(); }
    // A pirate standing on the island ahead of the lead zombie, at its height.
    Cell* Pirate() {
        float y = Root()->transform()->position().y;
        auto* go = Spawn("Prefabs/AICell", {Root()->transform()->position().x - 4.0f, y, 0});
        auto* ai = go->GetComponent<CellAI>();
        ai->SetShape(SHAPE::PIRATE_1);
        ai->SetBehaviour(CellAI::BEHAVIOUR::STATIONARY);
        return ai->GetCell();
    }
    // Steers the lead zombie towards a height for one frame.
    void Steer(float y) {
        float dy = y - Root()->transform()->position().y;
        if (dy > 0.05f)
            player->Push(true);
        else if (dy < -0.05f)
            player->Push(false);
        else
            player->Stop();
        Frames(1);
    }
};

TEST_F(HerdScenario, CatchesPiratesWhoComeBackAsZombies) {
    Frames(120);  // the lead zombie walks to its place
    for (int catchNo = 1; catchNo <= 3; ++catchNo) {
        Cell* victim = Pirate();
        engine::Ref<Cell> victimRef = victim;
        int cellsBefore = static_cast<int>(player->Cells().size());
        bool died = false;
        for (int i = 0; i < 600 && !died; ++i) {
            Steer(victim->transform()->position().y);
            died = victim->CellState() == STATE::DYING;
        }
        ASSERT_TRUE(died) << "catch " << catchNo << ": the pirate was not caught";
        EXPECT_TRUE(victim->Eaten);
        auto cells = player->Cells();
        ASSERT_EQ(static_cast<int>(cells.size()), cellsBefore + 1) << "a new zombie for the victim";
        Cell* fresh = cells.back();
        EXPECT_EQ(fresh->VictimCell(), victim);
        EXPECT_EQ(fresh->GetShape(), ReincarnationList::For(SHAPE::PIRATE_1));
        ASSERT_TRUE(RunUntil([fresh] { return fresh->CellState() == STATE::SNOOZING; }, 200))
            << "snoozes once the die animation is over";
        EXPECT_TRUE(victim->DieAnmationDone);
        float snoozeStart = Now();
        engine::Vector3 victimAt{};
        ASSERT_TRUE(RunUntil(
            [&] {
                if (victimRef) victimAt = victimRef->transform()->position();
                return fresh->CellState() != STATE::SNOOZING;
            },
            200));
        EXPECT_NEAR(Now() - snoozeStart, 2.0f, 0.05f);
        EXPECT_NEAR(fresh->transform()->position().x, victimAt.x, 0.05f) << "took the victim's place";
        ASSERT_TRUE(RunUntil([fresh] { return fresh->IsActive(); }, 3));
        EXPECT_TRUE(fresh->Invincible());
        float mortalFrom = Now();
        RunUntil([fresh] { return !fresh->Invincible(); }, 200);
        EXPECT_NEAR(Now() - mortalFrom, 2.0f, 0.05f);
        EXPECT_FALSE(victimRef) << "the victim is released and destroyed";
    }
    EXPECT_EQ(herd->Size(), 4);
    EXPECT_EQ(player->AllHerdSize, 4);
    Frames(300);  // the new zombies settle into their places behind the lead
    for (int i = 1; i < herd->NodeCount(); ++i) {
        HerdNode* n = herd->Node(i);
        Cell* z = n->LiveZombie();
        ASSERT_NE(z, nullptr);
        auto* followed = n->Pyramid.RightParent ? n->Pyramid.RightParent : n->Pyramid.LeftParent;
        auto d = z->transform()->position() - followed->LiveZombie()->transform()->position();
        EXPECT_EQ(z->Instinct()->Target(), followed->LiveZombie()->transform()) << "place " << i;
        // The zombies shuffle about their places (their wander jitter leans them off by up to half a unit).
        EXPECT_NEAR(d.x, n->Offset.x, 0.6f) << "place " << i;
        EXPECT_NEAR(d.y, n->Offset.y, 0.6f) << "place " << i;
    }

    // A deadly area under one zombie kills it; the rest follow one by one.
    auto* area = Make("Deadly", R"({"name": "Deadly", "layer": 16, "components": [
        {"type": "BoxCollider2D", "isTrigger": true, "size": [0.3, 0.3]}]})");
    int deaths = 0;
    auto sub = player->OnDie.Attach([&] { ++deaths; });
    while (!player->IsDead()) {
        auto cells = player->Cells();
        Cell* target = cells.back();
        area->transform()->SetPosition(target->transform()->position() + engine::Vector3{0, 0.3f, 0});
        int before = deaths;
        ASSERT_TRUE(RunUntil(
            [&] {
                area->transform()->SetPosition(target->transform()->position() + engine::Vector3{0, 0.3f, 0});
                return deaths > before;
            },
            60))
            << "a zombie in a deadly area dies";
    }
    EXPECT_EQ(deaths, 4);
    EXPECT_TRUE(player->IsDead());
}

}  // namespace
