// The player: its living cells, steering of the lead zombie, the herd-wide power-up actions
// and how losses and catches are counted.
#include <gtest/gtest.h>

#include "game/herd/PowerUpManager.h"
#include "game/herd/formation/HerdFixture.h"
#include "game/level/hazards/DestructableObject.h"
#include "game/level/hazards/Flammable.h"
#include "game/level/pirates/ReincarnationList.h"

using STATE = Kestrum::CellEngine::Cell::STATE;
using VS = Kestrum::CellEngine::CellBase::VERTICAL_STATE;

namespace {

// Adds a player that has been taken through its start-up to the shared herd fixture, plus a record
// of the power-ups used since then.
class PlayerTest : public HerdTest {
protected:
    std::vector<PowerUpManager::POWER_UP> used;
    engine::Subscription usedSub;

    // The argument counts the zombies besides the lead, so Start(1) gives a herd of two. The herd
    // is enlarged while the player still sleeps, then Go leads to the idle state. The subscription
    // comes last, so that nothing used during start-up ends up in the record.
    void Start(int zombies) {
        MakeHerd(true);
        ASSERT_TRUE(RunUntil([this] { return player->State() == Player::STATE::SLEEPING; }, 5));
        for (int i = 0; i < zombies; ++i) player->IncreaseHerd();
        player->Go();
        ASSERT_TRUE(RunUntil([this] { return player->State() == Player::STATE::IDLE; }, 5));
        Frames(2);
        usedSub =
            PowerUpManager::PowerUpUsed.Attach([this](PowerUpManager::POWER_UP p) { used.push_back(p); });
    }
    Cell* Root() { return herd->Root()->Zombie.Get(); }
    void Kill(Cell* c) {
        RunUntil([c] { return !c->Invincible(); }, 200);  // a death request is dropped while invincible
        c->Die();
        // Die is only a request. The cell changes to the dying state in the following frame, and
        // so do the effects the tests look at.
        Frames(1);
        EXPECT_EQ(c->CellState(), STATE::DYING);
    }
};

TEST_F(PlayerTest, LosingAZombieGrantsABerserkerUnlessItWasTheLast) {
    Start(1);
    ASSERT_EQ(player->Cells().size(), 2u);
    Kill(herd->Node(1)->Zombie.Get());
    EXPECT_EQ(used, std::vector<PowerUpManager::POWER_UP>{PowerUpManager::POWER_UP::BERSERKER});
    EXPECT_FALSE(player->IsDead());
    Kill(Root());
    // The count stays at one from the first loss, so the second death added no further berserker.
    EXPECT_EQ(used.size(), 1u) << "the last loss grants nothing";
    EXPECT_TRUE(player->IsDead());
}

TEST_F(PlayerTest, BerserkerGoesToTheRootThenToTheFirstOtherCell) {
    Start(2);
    player->DoubleRootSize();
    EXPECT_FLOAT_EQ(Root()->Mass(), 200.0f);
    EXPECT_EQ(Root()->Health, 200);
    // The root already has double mass, so the second call passes it over and doubles the next
    // cell from 100 to 200. The third cell keeps its 100.
    player->DoubleRootSize();
    auto cells = player->Cells();
    EXPECT_FLOAT_EQ(cells[1]->Mass(), 200.0f);
    EXPECT_FLOAT_EQ(cells[2]->Mass(), 100.0f);
    Frames(1);
    // Size follows the square root of the mass: double mass scales the root by 1.4142, which
    // doubles its area. The scale is read after a frame has passed.
    EXPECT_NEAR(Root()->transform()->localScale().x, 1.4142f, 1e-4);
}

TEST_F(PlayerTest, PushesSteerOnlyTheLeadZombie) {
    Start(2);
    player->Push(false);
    Frames(1);
    EXPECT_EQ(Root()->VerticalState(), VS::DROPPING);
    // The push must not leak to the followers, which reach their height by following the lead.
    for (Cell* c : player->Cells())
        if (c != Root()) EXPECT_EQ(c->VerticalState(), VS::FREE_FALLING);
    player->Stop();
    Frames(1);
    EXPECT_EQ(Root()->VerticalState(), VS::FREE_FALLING);
    EXPECT_FLOAT_EQ(Root()->RiseSpeed(), 1.0f) << "herd zombies rise at 1 unit per second at any mass";
}

TEST_F(PlayerTest, AllHerdSizeCountsEveryGainAndNeverDrops) {
    Start(0);
    ReincarnationList table;
    for (int i = 0; i < 3; ++i) {
        Cell* victim = MakeCell("Victim" + std::to_string(i), R"("Group": 2, "_gravityMode": "OFF")");
        Frames(2);
        // The catch is reported while the victim is still alive, and it dies afterwards.
        player->OnHerd(victim);
        victim->Die();
        victim->DieAnmationDone = true;
    }
    player->IncreaseHerd();
    // One lead, three catches and one increase make 5. The later death lowers the number of living
    // cells but leaves this total alone.
    EXPECT_EQ(player->AllHerdSize, 5);
    EXPECT_EQ(herd->Size(), 5);
    Frames(200);  // the new zombies snooze, take their victims' places and wake
    EXPECT_EQ(player->Cells().size(), 5u);
    Kill(herd->Node(4)->Zombie.Get());
    EXPECT_EQ(player->AllHerdSize, 5);
}

TEST_F(PlayerTest, AFullHerdStillCountsTheCatch) {
    Start(29);
    EXPECT_EQ(herd->Size(), 30);
    Cell* victim = MakeCell("Victim", R"("Group": 2, "_gravityMode": "OFF")");
    Frames(2);
    player->OnHerd(victim);
    // The total rises to 31 although no place was free. The damage multiplier goes by the 30
    // zombies really in the herd, as 31 would give 4.0.
    EXPECT_EQ(player->AllHerdSize, 31);
    EXPECT_EQ(herd->Size(), 30);
    EXPECT_FLOAT_EQ(DestructableObject::HerdDamageMultiplier, 3.9f) << "(30 - 1) x 0.1 + 1";
}

TEST_F(PlayerTest, DamageMultiplierFollowsTheHerdSize) {
    Start(10);
    // The lead adds nothing: (11 - 1) x 0.1 + 1 = 2.0.
    EXPECT_FLOAT_EQ(DestructableObject::HerdDamageMultiplier, 2.0f) << "a herd of 11";
}

TEST_F(PlayerTest, FlameOnBurnsSomeoneWhoCanBurn) {
    Start(2);
    player->DoubleRootSize();  // a berserker root is fireproof
    // True means that somebody was set alight. The burning state is checked one frame later, and
    // each further call moves on to the next cell that is not yet burning.
    EXPECT_TRUE(player->BurnNext());
    Frames(1);
    auto cells = player->Cells();
    EXPECT_EQ(Root()->Ignitable()->State(), Flammable::STATE::NOT_ON_FIRE);
    EXPECT_EQ(cells[1]->Ignitable()->State(), Flammable::STATE::ON_FIRE) << "the first cell that can burn";
    EXPECT_TRUE(player->BurnNext());
    Frames(1);
    EXPECT_EQ(cells[2]->Ignitable()->State(), Flammable::STATE::ON_FIRE);
    EXPECT_FALSE(player->BurnNext()) << "nobody left who can catch fire";
}

TEST_F(PlayerTest, ZombiesRemovedWithoutDyingLeaveThePlayerDead) {
    Start(1);
    // Destroying the objects bypasses Die, so no death is counted. The player has to notice from
    // its lack of living cells that it is dead.
    for (Cell* c : player->Cells()) engine::Destroy(c->gameObject());
    Frames(1);
    EXPECT_TRUE(player->IsDead()) << "no living cell is left, although none died";
    EXPECT_EQ(player->GetLargestMass(), 0.0f);
    EXPECT_EQ(player->GetSpeed(), 0.0f);
    player->Push(true);
    player->SetPos({1, 2, 0});
    player->DoubleRootSize();
    Frames(2);  // nothing to act on, and nothing breaks
}

}  // namespace
