// The AI cells: the four behaviours and running away, attacks on their timers with sword, gun
// and bombs, the mass-driven speed, split halves, and a weapon that dies with its pirate.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics3d/BoxCollider.h"
#include "game/cellengine/CellAI.h"
#include "game/cellengine/CellFixture.h"
#include "game/level/pirates/PirateList.h"

using Kestrum::CellEngine::CellAI;
using BS = CellAI::BEHAVIOUR_STATE;
using B = CellAI::BEHAVIOUR;

namespace {

// Builds pirates from small JSON prefabs and steps them frame by frame to check what CellAI does
// with movement, attacks, death and splitting. A typical test lets a new pirate run three frames
// to settle, hands it a trigger contact directly through OnTriggerStay2D, steps again, then reads
// its state, its position or the number of shots and bombs in the scene. The templates, the
// end-of-level flag and the world speed are statics shared by all pirates, so they are set per
// test and reset in TearDown. Sword tests load the animations before the pirate is made.
class CellAITest : public CellTest {
protected:
    void SetUp() override {
        CellTest::SetUp();
        // Prefabs without components are enough, because shots and bombs are only counted by
        // object name.
        Write("Prefabs/Test/Shot.prefab.json", R"({"name": "Shot", "components": []})");
        Write("Prefabs/Test/Blast.prefab.json", R"({"name": "Blast", "components": []})");
        PirateList::BulletTemplate = Load("Prefabs/Test/Shot");
        PirateList::BombTemplate = Load("Prefabs/Test/Blast");
    }
    void TearDown() override {
        // Statics outlive the fixture object. Without these resets a test that set the world speed
        // to 1 or ended the level would change the drift and behaviour measured in the next one.
        PirateList::BulletTemplate = nullptr;
        PirateList::BombTemplate = nullptr;
        CellAI::EndOfLevel = false;
        EnvironmentSettings::Speed = 0;
        CellTest::TearDown();
    }
    // A pirate with the given shape ("" for none) and AI fields.
    CellAI* Pirate(const std::string& shape, const std::string& aiFields = "",
                   engine::Vector3 pos = {0, 0, 0}) {
        // An empty shape switches SetShapeOnWake off and leaves "_shape" out altogether, so the
        // pirate wakes with neither sword nor gun.
        std::string shapeFields = shape.empty() ? R"("SetShapeOnWake": false)"
                                                : R"("SetShapeOnWake": true, "_shape": ")" + shape + "\"";
        // The separating comma is added only when there are fields, since a trailing comma would
        // make the JSON invalid.
        std::string ai = aiFields.empty() ? "" : ", " + aiFields;
        auto* go = Make("Pirate",
                        R"({"name": "Pirate", "layer": 9, "components": [
            {"type": "Rigidbody2D", "gravityScale": 0}, {"type": "CircleCollider2D", "isTrigger": true},
            {"type": "Cell", "_body": "", "_gravityMode": "OFF", )" +
                            shapeFields + R"(}, {"type": "CellShape"},
            {"type": "CellAI", "_cell": "")" +
                            ai + "}]}",
                        pos);
        return go->GetComponent<CellAI>();
    }
    // The layer decides the reaction under test: 11 makes a stationary pirate run away, 26 frees a
    // blocked one to move and attack.
    engine::Collider2D* Area(int layer) {
        auto* go = engine::GameObject::Create("Area");
        go->layer = layer;
        go->transform()->SetPosition({50, 50, 0});  // out of reach: contacts are handed in by the test
        return go->AddComponent<engine::BoxCollider2D>();
    }
    // Compares whole names, so callers add the counts for "Shot" and "Shot(Clone)". Objects
    // already marked for destruction are left out, although the scan can still find them.
    static int Count(const std::string& name) {
        int n = 0;
        for (auto* go : engine::FindObjectsOfType<engine::Transform>())
            n += go->gameObject()->name == name && !go->gameObject()->IsDestroying() ? 1 : 0;
        return n;
    }
};

TEST_F(CellAITest, OnlyFightersWithoutAGunHoldTheirGround) {
    LoadAnimations();
    struct Case {
        const char* shape;
        bool runs;
    };
    // Of the four, just the sword pirate stays; a gun, a plain shape and no shape at all lead to
    // flight.
    const Case cases[] = {{"PIRATE_1_SWORD", false}, {"PIRATE_3_GUN", true}, {"PIRATE_1", true}, {"", true}};
    for (const auto& c : cases) {
        CellAI* ai =
            Pirate(c.shape, R"("_behaviour": "STATIONARY_RUN_AWAY", "_behaviourState": "STANDING_STILL")");
        Frames(3);
        ASSERT_EQ(ai->State(), CellAI::STATE::MOVING) << c.shape;
        ai->OnTriggerStay2D(Area(11));
        Frames(1);
        EXPECT_EQ(ai->BehaviourState() == BS::RUNNING_AWAY, c.runs) << c.shape;
        if (c.runs) {
            // The absolute value accepts both 180 and -180 degrees, which are the same heading.
            EXPECT_NEAR(std::fabs(ai->transform()->eulerAngles().y), 180.0f, 1e-3) << "turned about";
            float x = ai->transform()->position().x;
            // The world speed is 0 here, so ten frames of 0.02 s at the run speed of -0.5 give a
            // shift of -0.1.
            Frames(10);
            EXPECT_NEAR(ai->transform()->position().x - x, 10 * -0.5f * 0.02f, 1e-4)
                << "runs against the world";
        }
        // The destruction gets a frame to take effect before the next case puts its pirate at the
        // same origin.
        engine::Destroy(ai->gameObject());
        Frames(1);
    }
}

TEST_F(CellAITest, EndOfLevelSendsRunnersOffAtDoubleSpeed) {
    CellAI* ai = Pirate("", R"("_behaviour": "STATIONARY_RUN_AWAY", "_behaviourState": "STANDING_STILL")");
    Frames(3);
    EnvironmentSettings::Speed = 1;
    CellAI::EndOfLevel = true;
    Frames(1);
    ASSERT_EQ(ai->BehaviourState(), BS::RUNNING_AWAY);
    float x = ai->transform()->position().x;
    Frames(10);
    // Running at double speed gives -1 and the world adds +1, so the expected shift is 0: the
    // pirate keeps its place. At the normal run speed it would have drifted by +0.1.
    EXPECT_NEAR(ai->transform()->position().x - x, 10 * (-0.5f * 2 + 1) * 0.02f, 1e-4);
}

TEST_F(CellAITest, BlockedBerserkerDriftsAndNeverAttacks) {
    CellAI* ai = Pirate("PIRATE_3_GUN", R"("HasBombs": true, "_behaviourState": "STANDING_STILL")");
    EnvironmentSettings::Speed = 1;
    Frames(3);
    float x = ai->transform()->position().x;
    // 300 frames are 6 s, three times the 2 s firing interval measured in the gun test, so an
    // attack timer running while blocked would show up as a shot or bomb.
    Frames(300);
    EXPECT_NEAR(ai->transform()->position().x - x, 300 * 0.02f, 1e-3) << "drifts with the world";
    EXPECT_EQ(Count("Shot(Clone)") + Count("Shot"), 0);
    EXPECT_EQ(Count("Blast(Clone)") + Count("Blast"), 0);
    ai->OnTriggerStay2D(Area(26));
    Frames(1);
    EXPECT_EQ(ai->BehaviourState(), BS::MOVING);
    EXPECT_FALSE(ai->AttackBlocked());
}

TEST_F(CellAITest, GunFiresOnTheFirstFreeFrameThenEveryInterval) {
    CellAI* ai = Pirate("PIRATE_3_GUN", R"("HasBombs": true)");
    Frames(3);
    // Attacks stay blocked until this contact, so it has to come before the counting starts.
    ai->OnTriggerStay2D(Area(26));
    std::vector<float> shots;
    int seen = 0;
    // 260 frames cover 5.2 s. With shots 2 s apart that leaves room for three, enough for the two
    // gaps checked below.
    for (int i = 0; i < 260; ++i) {
        Frames(1);
        int now = Count("Shot") + Count("Shot(Clone)");
        // A rise in the count marks a shot. The count is read after every single frame, so a
        // recorded time is exact to one 0.02 s step, which the 0.03 tolerance allows for.
        if (now > seen) shots.push_back(Now());
        seen = now;
    }
    ASSERT_GE(shots.size(), 3u);
    EXPECT_NEAR(shots[1] - shots[0], 2.0f, 0.03f);
    EXPECT_NEAR(shots[2] - shots[1], 2.0f, 0.03f);
    EXPECT_EQ(Count("Blast") + Count("Blast(Clone)"), seen) << "one bomb with every shot";
}

// The frequency is counted from the end of a swing, not from its start: 1 s of attack and then 5 s
// of waiting make a cycle of 6 s. The limits of 200 and 400 frames (4 s and 8 s) leave slack
// around both waits.
TEST_F(CellAITest, SwordAttackLastsItsDurationThenWaitsItsFrequency) {
    LoadAnimations();
    CellAI* ai = Pirate("PIRATE_1_SWORD", R"("_attackFrequency": 5, "_attackDuration": 1)");
    Frames(3);
    ai->OnTriggerStay2D(Area(26));
    Frames(1);
    ASSERT_TRUE(ai->Attacking());
    float start = Now();
    ASSERT_TRUE(RunUntil([ai] { return !ai->Attacking(); }, 200));
    EXPECT_NEAR(Now() - start, 1.0f, 0.03f);
    float end = Now();
    ASSERT_TRUE(RunUntil([ai] { return ai->Attacking(); }, 400));
    EXPECT_NEAR(Now() - end, 5.0f, 0.03f);
}

TEST_F(CellAITest, APirateKilledMidSwingStopsKilling) {
    LoadAnimations();
    CellAI* ai = Pirate("PIRATE_1_SWORD", R"("_attackFrequency": 5, "_attackDuration": 1)");
    Frames(3);
    ai->OnTriggerStay2D(Area(26));
    // The box goes live some frames into the attack, so the test waits for it; killing the pirate
    // earlier would prove nothing about a live sword.
    ASSERT_TRUE(RunUntil([ai] { return ai->WeaponCollider() && ai->WeaponCollider()->enabled(); }, 30))
        << "the sword box is live while the attack slot plays";
    // The pointer is taken before the death so that the same box is watched in all ten frames
    // after it.
    engine::BoxCollider* sword = ai->WeaponCollider();
    ai->GetCell()->Die();
    for (int i = 0; i < 10; ++i) {
        Frames(1);
        EXPECT_FALSE(sword->enabled()) << "frame " << i << " after the death";
    }
    EXPECT_EQ(ai->State(), CellAI::STATE::DYING);
}

TEST_F(CellAITest, AShotOrBombDueOnTheDeathFrameStillGoesOff) {
    LoadAnimations();
    struct Case {
        const char* shape;
        int shots;  // a sword swing shoots nothing, but its bomb is thrown
    };
    auto shots = [] { return Count("Shot") + Count("Shot(Clone)"); };
    auto bombs = [] { return Count("Blast") + Count("Blast(Clone)"); };
    for (const Case& c : {Case{"PIRATE_3_GUN", 1}, Case{"PIRATE_1_SWORD", 0}}) {
        CellAI* ai = Pirate(c.shape, R"("HasBombs": true)");
        Frames(3);
        // Shots and bombs from the first case may still be in the scene when the second starts, so
        // the checks use differences from these counts.
        const int shots0 = shots(), bombs0 = bombs();
        // Free to attack (due at once) and killed on the same frame.
        ai->OnTriggerStay2D(Area(26));
        // No frame runs between the contact and the death, so the AI meets both in one step: the
        // attack is due, yet the pirate is already dying.
        ai->GetCell()->Die();
        Frames(1);
        ASSERT_EQ(ai->State(), CellAI::STATE::DYING) << c.shape;
        Frames(5);
        EXPECT_EQ(shots() - shots0, c.shots) << c.shape;
        EXPECT_EQ(bombs() - bombs0, 1) << c.shape << ": the bomb that was due";
        EXPECT_FALSE(ai->Attacking()) << c.shape << ": a corpse starts no swing";
        if (ai->WeaponCollider()) EXPECT_FALSE(ai->WeaponCollider()->enabled()) << c.shape;
    }
}

TEST_F(CellAITest, SpeedsByModeMassAndSplit) {
    CellAI* massDriven = Pirate("");
    Frames(3);
    massDriven->GetCell()->SetMass(100);
    Frames(1);
    EXPECT_NEAR(massDriven->SpeedX(), 1.85f, 1e-5);

    // The sign of the argument does not matter: 3 and -3 are both stored as -3, so running away
    // always points towards negative x.
    massDriven->SetRunAwaySpeed(3);
    EXPECT_EQ(massDriven->RunAwaySpeed(), -3.0f);
    massDriven->SetRunAwaySpeed(-3);
    EXPECT_EQ(massDriven->RunAwaySpeed(), -3.0f);

    Write("Prefabs/AICell.prefab.json", R"({"name": "AICell", "components": [
        {"type": "Rigidbody2D", "gravityScale": 0}, {"type": "CircleCollider2D", "isTrigger": true},
        {"type": "Cell", "_body": "", "_gravityMode": "OFF", "SetShapeOnWake": false}, {"type": "CellShape"},
        {"type": "CellAI", "_cell": ""}]})");
    // The speed is drawn at random between 1 and 3, so the test reads the drawn value and compares
    // the halves with it. Halves that drew again would be unlikely to match.
    CellAI* parent = Pirate("", R"("SpeedMode": "RANDOM", "_minSpeed": 1, "_maxSpeed": 3)", {2, 0, 0});
    Frames(3);
    float speed = parent->SpeedX();
    ASSERT_GT(speed, 1.0f);
    Cell::STATE before = parent->GetCell()->CellState();
    ASSERT_EQ(before, Cell::STATE::ACTIVE);
    // Starts as null pointers, which lets the wait below recognise that the split has happened. It
    // is declared before the subscription because the callback writes to it by reference.
    std::array<CellAI*, 2> halves{};
    auto sub = parent->GetCell()->OnSplit.Attach([&](Cell* a, Cell* b) {
        halves = {a->GetComponent<CellAI>(), b->GetComponent<CellAI>()};
    });
    parent->GetCell()->SetMass(400);
    Frames(1);
    parent->GetCell()->Split();
    ASSERT_TRUE(RunUntil([&] { return halves[0] != nullptr; }, 200));
    Frames(3);
    for (CellAI* h : halves) {
        // SET replaces the parent's RANDOM mode, so a half keeps the inherited speed instead of
        // drawing its own.
        EXPECT_EQ(h->SpeedMode, CellAI::SPEED_MODE::SET);
        EXPECT_FLOAT_EQ(h->SpeedX(), speed) << "the halves move on at the parent's speed";
        EXPECT_EQ(h->State(), CellAI::STATE::MOVING);
    }
}

}  // namespace
