// The cell's life: mass and its scale and label, invincibility after waking, sleep and wake,
// growth, the split into two halves, death, and the hand-over by which a new zombie takes the
// place of a caught victim.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/render/TextMesh.h"
#include "game/cellengine/CellFixture.h"
#include "game/cellengine/GameSettings.h"
#include "game/herd/HerdInstinct.h"

using Kestrum::CellEngine::GameSettings;
using STATE = Kestrum::CellEngine::Cell::STATE;

namespace {

// Follows cells through their states: waking to ACTIVE, sleeping to INERT, SPLITTING, DYING and
// what comes after. Each test asks for something, such as Grow, Split or Die, and runs frames,
// because the cell acts on requests in its own step and may drop them. Timed phases are measured
// with Now around a RunUntil, with a tolerance of 0.05 s. The hand-over tests tie two cells
// together, where the sleeping zombie watches its victim and wakes in its place, or where it
// stands if the victim is lost.
class CellLife : public CellTest {
protected:
    // Gravity is off, so a cell stays where it is put unless something moves it. The wait for
    // ACTIVE means later requests reach a cell that already steps.
    Cell* Active(const std::string& name, const std::string& fields = "", engine::Vector3 pos = {0, 0, 0}) {
        Cell* c = MakeCell(name, "\"_gravityMode\": \"OFF\"" + (fields.empty() ? "" : ", " + fields), pos);
        EXPECT_TRUE(RunUntil([c] { return c->IsActive(); }, 5));
        return c;
    }
};

TEST_F(CellLife, MassSetsScaleAndLabel) {
    struct Case {
        float mass, scale;
        const char* label;
    };
    // The scale is sqrt(mass / 100) and the label is mass / 10 in percent: 500 gives 2.2361 and
    // 50.00%. The outer rows fit a mass held between 1 and 10000. There 0.5 counts as 1, giving
    // sqrt(0.01) = 0.1 and 0.10%, and 20000 counts as 10000, giving 10 and 1000.00%.
    const Case cases[] = {{100, 1.0f, "10.00%"},
                          {5, 0.2236f, "0.50%"},
                          {0.5f, 0.1f, "0.10%"},
                          {500, 2.2361f, "50.00%"},
                          {20000, 10.0f, "1000.00%"}};
    for (const auto& c : cases) {
        auto* go = Make("Labelled", R"({"name": "Labelled", "components": [
            {"type": "Rigidbody2D", "gravityScale": 0}, {"type": "CircleCollider2D", "isTrigger": true},
            {"type": "Cell", "_body": "", "SetShapeOnWake": false, "_gravityMode": "OFF", "_percentageText": "Label"},
            {"type": "CellShape"}],
            "children": [{"name": "Label", "components": [{"type": "TextMesh"}]}]})");
        Cell* cell = go->GetComponent<Cell>();
        ASSERT_TRUE(RunUntil([cell] { return cell->IsActive(); }, 5));
        cell->SetMass(c.mass);
        // Scale and label are read only after a frame step has followed the change of mass.
        Frames(1);
        EXPECT_NEAR(go->transform()->localScale().x, c.scale, 1e-4) << c.mass;
        EXPECT_EQ(cell->GetPercentageText(), c.label) << c.mass;
        EXPECT_EQ(go->transform()->Find("Label")->GetComponent<engine::TextMesh>()->text, c.label);
        engine::Destroy(go);
    }
}

TEST_F(CellLife, InvincibleForTwoSecondsAfterEveryWakeInGroupOneOnly) {
    Cell* zombie = Active("Zombie", "\"Group\": 1");
    Cell* pirate = Active("Pirate", "\"Group\": 2");
    EXPECT_TRUE(zombie->Invincible());
    EXPECT_FALSE(pirate->Invincible());
    // The zombie woke before the pirate was made, so a little of its time is already used up here.
    // The tolerance covers those few frames.
    float start = Now();
    ASSERT_TRUE(RunUntil([zombie] { return !zombie->Invincible(); }, 200));
    EXPECT_NEAR(Now() - start, 2.0f, 0.05f);

    zombie->Sleep();
    Frames(2);
    EXPECT_EQ(zombie->CellState(), STATE::INERT);
    EXPECT_FALSE(zombie->OwnCollider()->enabled()) << "asleep: no contacts";
    zombie->WakeUp();
    Frames(1);
    EXPECT_EQ(zombie->CellState(), STATE::ACTIVE);
    EXPECT_TRUE(zombie->OwnCollider()->enabled());
    EXPECT_TRUE(zombie->Invincible()) << "renewed on every wake";
}

TEST_F(CellLife, InvincibilityDropsHitsAndDeathRequests) {
    Cell* zombie = Active("Zombie", "\"Group\": 1");
    zombie->Die();
    Frames(1);
    EXPECT_EQ(zombie->CellState(), STATE::ACTIVE) << "the request is dropped while invincible";
    // Once invincibility has ended, one more step shows that the first Die left nothing behind;
    // only a new request kills.
    RunUntil([zombie] { return !zombie->Invincible(); }, 200);
    Frames(1);
    EXPECT_EQ(zombie->CellState(), STATE::ACTIVE) << "dropped, not kept for later";
    zombie->Die();
    Frames(1);
    EXPECT_EQ(zombie->CellState(), STATE::DYING);
}

TEST_F(CellLife, TauntsWithoutTauntPartsSayNothing) {
    Cell* c = Active("Mute");
    c->Taunt();
    c->RunawayTaunt();
    Frames(1);
    EXPECT_TRUE(c->IsActive());
}

TEST_F(CellLife, GrowthAppliesOneEventPerStepOldestFirst) {
    // MakeCell and not Active, because the first Grow has to arrive before the cell has taken a
    // step.
    Cell* c = MakeCell("Grower", "\"_gravityMode\": \"OFF\"");
    c->Grow(50, 2);  // before the first step: no list yet, dropped
    ASSERT_TRUE(RunUntil([c] { return c->IsActive(); }, 5));
    std::vector<std::pair<float, int>> seen;
    auto sub = c->OnGrow.Attach([&](float a, int g) { seen.emplace_back(a, g); });
    c->Grow(10, 2);
    c->Grow(20, 1);
    Frames(1);
    // The starting mass is 100, so 110 shows two things: the early 50 was dropped, and the 20 is
    // still waiting for its own step.
    EXPECT_FLOAT_EQ(c->Mass(), 110.0f);
    Frames(1);
    EXPECT_FLOAT_EQ(c->Mass(), 130.0f);
    EXPECT_EQ(seen, (std::vector<std::pair<float, int>>{{10, 2}, {20, 1}}));
}

TEST_F(CellLife, SplitMakesTwoHalvesThatMoveApartThenTheParentDies) {
    Write("Prefabs/Test/Half.prefab.json", R"({"name": "Half", "components": [
        {"type": "Rigidbody2D", "gravityScale": 0}, {"type": "CircleCollider2D", "isTrigger": true},
        {"type": "Cell", "_body": "", "SetShapeOnWake": false}, {"type": "CellShape"}]})");
    Cell* parent = Active("Parent", "\"Group\": 2, \"_splitTemplate\": \"Prefabs/Test/Half\"");
    parent->SetMass(200);
    Frames(1);
    std::array<Cell*, 2> halves{};
    // Starts as true so that the later check also fails if OnSplit is never raised.
    bool wokenAtSplit = true;
    auto sub = parent->OnSplit.Attach([&](Cell* a, Cell* b) {
        halves = {a, b};
        wokenAtSplit = a->IsAwake() || b->IsAwake();
    });
    parent->Split();
    Frames(1);
    ASSERT_EQ(parent->CellState(), STATE::SPLITTING);
    auto h = parent->SplitHalves();
    ASSERT_NE(h[0], nullptr);
    // The parent's 200 is shared equally. The group comes from the parent as well, since the
    // template sets none.
    EXPECT_FLOAT_EQ(h[0]->Mass(), 100.0f);
    EXPECT_EQ(h[1]->Group, 2);
    // sqrt(200 / 2) x 0.04 x the default split factor 2.
    EXPECT_FLOAT_EQ(parent->SplitDistance(), 0.8f);
    float start = Now();
    ASSERT_TRUE(RunUntil([parent] { return parent->CellState() == STATE::DYING; }, 200));
    // Each half moves 0.75 units per second: 1.5 apart per second, so 0.8 takes about 0.53 s.
    EXPECT_NEAR(Now() - start, 0.8f / 1.5f, 0.05f);
    EXPECT_EQ(halves[0], h[0]);
    EXPECT_FALSE(wokenAtSplit) << "OnSplit comes before the halves are woken";
    // The halves must stand on their own by now, because the parent is dying and they have to live
    // on after it.
    EXPECT_EQ(h[0]->transform()->parent(), nullptr);
    Frames(2);
    EXPECT_TRUE(h[0]->IsActive());
    EXPECT_TRUE(h[1]->IsActive());
}

TEST_F(CellLife, SplitWithoutATemplateOrWithALostHalfKeepsTheCellWhole) {
    Cell* noTemplate = Active("NoTemplate");
    noTemplate->Split();
    Frames(1);
    EXPECT_EQ(noTemplate->CellState(), STATE::ACTIVE);
    EXPECT_TRUE(Logged("cannot split"));

    Write("Prefabs/Test/Half.prefab.json", R"({"name": "Half", "components": [
        {"type": "Rigidbody2D", "gravityScale": 0}, {"type": "Cell", "_body": "", "SetShapeOnWake": false}]})");
    Cell* parent = Active("Parent", "\"_splitTemplate\": \"Prefabs/Test/Half\"");
    parent->SetMass(400);
    Frames(1);
    parent->Split();
    Frames(1);
    ASSERT_EQ(parent->CellState(), STATE::SPLITTING);
    // With mass 400 the halves must get sqrt(400 / 2) x 0.04 x 2 = 1.13 units apart, which takes
    // about 0.75 s. One step after the start the split is therefore still under way when this half
    // is lost.
    engine::Destroy(parent->SplitHalves()[1]->gameObject());
    Frames(2);
    EXPECT_EQ(parent->CellState(), STATE::ACTIVE) << "abandoned rather than losing half the mass";
    EXPECT_FLOAT_EQ(parent->Mass(), 400.0f);
    // A cell that takes up its life again must be able to take contacts again.
    EXPECT_TRUE(parent->OwnCollider()->enabled());
}

TEST_F(CellLife, NewZombieTakesTheVictimsPlace) {
    Cell* victim = Active("Victim", "\"Group\": 2", {2, 1, 0});
    engine::Ref<Cell> victimRef = victim;
    Cell* zombie =
        MakeCell("Zombie", "\"Group\": 1, \"_gravityMode\": \"OFF\", \"WakeOnStart\": false", {-3, 0, 0});
    // The zombie is made asleep and stays so; from here on the victim's progress decides when it
    // wakes.
    zombie->WakeOnDone(victim);
    victim->Die();
    Frames(3);
    EXPECT_EQ(victim->CellState(), STATE::DYING);
    EXPECT_EQ(zombie->CellState(), STATE::INERT) << "waits for the die animation";
    // No animation is loaded in this test, so the flag that ends the wait is set by hand. The
    // zombie then snoozes for two seconds before it moves.
    victim->DieAnmationDone = true;
    Frames(1);
    EXPECT_EQ(zombie->CellState(), STATE::SNOOZING);
    float start = Now();
    ASSERT_TRUE(RunUntil([zombie] { return zombie->CellState() != STATE::SNOOZING; }, 200));
    EXPECT_NEAR(Now() - start, 2.0f, 0.05f);
    EXPECT_EQ(zombie->transform()->position().x, 2.0f) << "jumped to the victim";
    EXPECT_EQ(zombie->transform()->position().y, 1.0f);
    Frames(1);
    EXPECT_TRUE(zombie->IsActive());
    EXPECT_TRUE(zombie->Invincible());
    // The victim can still be read here, because it outlives the zombie's wake by one step. After
    // that only the reference may be asked.
    EXPECT_EQ(victim->CellState(), STATE::DEAD);
    Frames(1);
    EXPECT_FALSE(victimRef) << "released and destroyed";
}

TEST_F(CellLife, ZombieWakesWhereItStandsWhenTheVictimIsGone) {
    // The victim is lost once while the zombie still waits for the die animation and once during
    // the snooze. The jump comes only at the end of the snooze, so in both cases there is no place
    // left to take and x stays at -3.
    for (bool duringSnooze : {false, true}) {
        Cell* victim = Active("Victim", "\"Group\": 2", {2, 1, 0});
        Cell* zombie =
            MakeCell("Zombie", "\"Group\": 1, \"_gravityMode\": \"OFF\", \"WakeOnStart\": false", {-3, 0, 0});
        zombie->WakeOnDone(victim);
        Frames(2);
        if (duringSnooze) {
            // The flag alone starts the snooze; the victim was never asked to die.
            victim->DieAnmationDone = true;
            Frames(1);
            ASSERT_EQ(zombie->CellState(), STATE::SNOOZING);
        }
        engine::Destroy(victim->gameObject());
        ASSERT_TRUE(RunUntil([zombie] { return zombie->IsActive(); }, 200)) << duringSnooze;
        EXPECT_EQ(zombie->transform()->position().x, -3.0f) << duringSnooze;
        engine::Destroy(zombie->gameObject());
        Frames(1);
    }
}

TEST_F(CellLife, DyingCellDriftsWithTheWorldWithoutSteering) {
    Cell* c = MakeCell("Zombie", "\"_gravityMode\": \"OFF\", \"_herdInstinct\": \"\"", {0, 0, 0}, "0",
                       ", {\"type\": \"HerdInstinct\"}");
    ASSERT_TRUE(RunUntil([c] { return c->IsActive(); }, 5));
    c->Instinct()->SetTarget(nullptr, -5, 0);  // aim far ahead
    Frames(2);
    EXPECT_LT(c->Offset.x, 0.0f) << "steered while alive";
    // The world moves toward positive x while the steering points to negative x, so the direction
    // of the drift shows which of the two carries the cell. The speed is shared by all tests and
    // is set back to 0 at the end.
    EnvironmentSettings::Speed = 1.0f;
    c->Die();
    Frames(1);
    ASSERT_EQ(c->CellState(), STATE::DYING);
    Frames(1);  // the death step itself still hands on the last steering
    float x = c->transform()->position().x;
    Frames(10);
    EXPECT_EQ(c->Offset, (engine::Vector2{0, 0}));
    // Speed 1 at 0.02 s per step gives 0.2 over ten steps; any steering left over would make it
    // less.
    EXPECT_NEAR(c->transform()->position().x - x, 10 * 0.02f, 1e-3) << "carried by the world only";
    // Ends the dying by hand, in place of an animation. No zombie waits for this cell, so it goes
    // on to DESTROYED without being released by another.
    c->DoneDying();
    Frames(2);
    EXPECT_EQ(c->CellState(), STATE::DESTROYED);
    EnvironmentSettings::Speed = 0.0f;
}

}  // namespace
