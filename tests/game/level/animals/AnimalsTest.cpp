// Animals: where they spawn and what they become, how they wander, trot and die; and the
// herd zombies' jitter.
#include <gtest/gtest.h>

#include "game/animation/SpriteAnimator.h"
#include "game/cellengine/Cell.h"
#include "game/level/animals/AnimalAI.h"
#include "game/level/animals/AnimalSpawnPoint.h"
#include "game/level/animals/WanderAroundPoint.h"
#include "game/level/island/IslandFixture.h"
#include "game/level/taunts/Taunt.h"
#include "game/level/world/EnvironmentSettings.h"

using namespace engine;
using Kestrum::Animation::ANIMATION_ID;
using Kestrum::CellEngine::Cell;
using SHAPE = Kestrum::CellEngine::CellShapeList::SHAPE;

namespace {

// Spawns animals from a small prefab written to the test content folder and steps them frame by
// frame, reading state, position and shape after each step. Animal() goes through a real
// AnimalSpawnPoint, so every test that uses it covers spawning too. World speed and the end line
// are statics in EnvironmentSettings, which tests set after the spawn and before the frames that
// depend on them. The last test needs no prefab and drives a bare WanderAroundPoint.
class AnimalsTest : public IslandTest {
protected:
    // Writes the default template; a test that needs another one overwrites the same path before
    // it spawns.
    void SetUp() override {
        IslandTest::SetUp();
        Write("Prefabs/Animal.prefab.json", R"({"name": "Animal", "components": [
            {"type": "Cell", "_shape": "CHICKEN", "SetShapeOnWake": false}, {"type": "AnimalAI", "_cell": "", "_taunt": "Taunt"}],
            "children": [{"name": "Picture", "components": [{"type": "SpriteAnimator"}]},
                         {"name": "Taunt", "components": [{"type": "Taunt"}]}]})");
    }
    // Uses EXPECT because ASSERT cannot be used in a function that returns a value, so a failed
    // spawn is recorded and null comes back.
    AnimalAI* Animal() {
        auto* point = GameObject::Create("Point")->AddComponent<AnimalSpawnPoint>();
        GameObject* animal = point->Spawn();
        EXPECT_NE(animal, nullptr);
        return animal ? animal->GetComponent<AnimalAI>() : nullptr;
    }
};

TEST_F(AnimalsTest, SpawnsOnThePointAndHalfArePigs) {
    int pigs = 0;
    for (int i = 0; i < 200; ++i) {
        GameObject* go = GameObject::Create("Point");
        go->transform()->SetPosition({2, -1, 0});
        GameObject* animal = go->AddComponent<AnimalSpawnPoint>()->Spawn();
        ASSERT_NE(animal, nullptr);
        EXPECT_EQ(animal->transform()->position(), (Vector3{2, -1, 0}));
        auto* cell = animal->GetComponent<Cell>();
        EXPECT_FLOAT_EQ(cell->Mass(), 50);
        // The comparison adds 1 for a pig and 0 otherwise.
        pigs += cell->GetShape() == SHAPE::PIG;
        if (cell->GetShape() != SHAPE::PIG) EXPECT_EQ(cell->GetShape(), SHAPE::CHICKEN);
        Destroy(animal);
        Destroy(go);
    }
    // About 100 of 200 are expected. The standard deviation is near 7, so bounds 30 away leave
    // over four deviations and chance failures stay very rare.
    EXPECT_GT(pigs, 70);
    EXPECT_LT(pigs, 130);
}

TEST_F(AnimalsTest, MissingTemplateSpawnsNothing) {
    // Replaces the fixture's template with text that does not parse. The spawn must then return
    // null and also leave a message in the log.
    Write("Prefabs/Animal.prefab.json", "{ broken");
    EXPECT_EQ(GameObject::Create("Point")->AddComponent<AnimalSpawnPoint>()->Spawn(), nullptr);
    EXPECT_FALSE(log.empty());
}

TEST_F(AnimalsTest, DriftsWithTheWorldAndTrotsLeftFirstThenAlternates) {
    AnimalAI* ai = Animal();
    EnvironmentSettings::Speed = 1;
    Frames(1);
    EXPECT_EQ(ai->State(), AnimalAI::STATE::IDLE);
    float x0 = ai->transform()->position().x;
    std::vector<AnimalAI::DIRECTION> trots;
    // Starts from the current state so that only a change into MOVING is recorded; a trot that
    // lasts many frames counts once.
    AnimalAI::STATE last = ai->State();
    // The frame limit ends the loop if the animal stops trotting, and the size check below then
    // reports it.
    for (int i = 0; i < 1000 && trots.size() < 4; ++i) {
        Frames(1);
        if (ai->State() == AnimalAI::STATE::MOVING && last != AnimalAI::STATE::MOVING)
            trots.push_back(ai->Direction());
        last = ai->State();
    }
    ASSERT_EQ(trots.size(), 4u);
    EXPECT_EQ(trots[0], AnimalAI::DIRECTION::LEFT);
    EXPECT_EQ(trots[1], AnimalAI::DIRECTION::RIGHT);
    EXPECT_EQ(trots[2], AnimalAI::DIRECTION::LEFT);
    EXPECT_GT(ai->transform()->position().x, x0) << "carried along by the island";
    // While trotting left it moves faster than the world.
    while (!(ai->State() == AnimalAI::STATE::MOVING && ai->Direction() == AnimalAI::DIRECTION::LEFT))
        Frames(1);
    float x = ai->transform()->position().x;
    Frames(1);
    // World speed 1 gives 0.02 in a step and the trot adds half of that, so 0.03 in all.
    EXPECT_NEAR(ai->transform()->position().x - x, 0.02f * 1.5f, 1e-4);
}

TEST_F(AnimalsTest, DiesAtOnceAndIsRemovedFiveSecondsAfterItsDeathAnimation) {
    AnimalAI* ai = Animal();
    Frames(1);
    // The Ref turns false once the object is destroyed, while the raw ai pointer would dangle.
    // After the removal only the Ref may be read.
    Ref<GameObject> animal = ai->gameObject();
    // Raises the cell's death event by hand, so no damage has to be simulated.
    ai->GetComponent<Cell>()->OnDie.Invoke(ai->GetComponent<Cell>());
    Frames(1);
    EXPECT_EQ(ai->State(), AnimalAI::STATE::DYING);
    ai->OnAnimationDone(ANIMATION_ID::PIG_IDLE, 0);
    Frames(1);
    EXPECT_EQ(ai->State(), AnimalAI::STATE::DYING) << "only a death animation ends the dying";
    ai->OnAnimationDone(ANIMATION_ID::CHICKEN_DIE, 2);
    Frames(1);
    EXPECT_EQ(ai->State(), AnimalAI::STATE::DEAD);
    // 240 steps of 0.02 make 4.8 seconds, just short of the five; the 20 steps below bring it to
    // 5.2.
    Frames(240, 0.02);
    EXPECT_TRUE(animal);
    Frames(20, 0.02);
    EXPECT_FALSE(animal);
}

TEST_F(AnimalsTest, IsRemovedOnceItDriftsPastTheEndOfTheWorld) {
    AnimalAI* ai = Animal();
    Ref<GameObject> animal = ai->gameObject();
    EnvironmentSettings::Speed = 1;
    EnvironmentSettings::EndOfTheWorldX = 0.5f;
    // Ten steps carry it 0.2 units, or 0.3 if it trots left throughout, so it is still short of
    // 0.5.
    Frames(10);
    EXPECT_TRUE(animal) << "still on the island";
    // One second at world speed 1 carries it past x = 0.5, trotting or not (trots last at
    // most two seconds at half the world speed).
    for (int i = 0; i < 400 && animal; ++i) Frames(1);
    EXPECT_FALSE(animal);
}

TEST_F(AnimalsTest, ChickenSpeaksChickenLines) {
    // The taunt starts in PIG mode here, so a chicken passes only if its mode has been changed to
    // match its shape.
    Write("Prefabs/Animal.prefab.json", R"({"name": "Animal", "components": [
        {"type": "Cell", "_shape": "CHICKEN", "SetShapeOnWake": false}, {"type": "AnimalAI", "_cell": "", "_taunt": "Taunt"}],
        "children": [{"name": "Picture", "components": [{"type": "SpriteAnimator"}]},
                     {"name": "Taunt", "components": [{"type": "Taunt", "_mode": "PIG"}]}]})");
    // The shape is random, so ten spawns make it nearly certain that at least one chicken is
    // checked.
    for (int i = 0; i < 10; ++i) {
        AnimalAI* ai = Animal();
        Frames(1);
        SHAPE shape = ai->GetComponent<Cell>()->GetShape();
        EXPECT_EQ(ai->GetComponentInChildren<Taunt>()->Mode(),
                  shape == SHAPE::CHICKEN ? Taunt::MODE::CHICKEN : Taunt::MODE::PIG);
    }
}

TEST_F(AnimalsTest, JitterLegsAreShortAndTheOffsetLingersWhileIdle) {
    auto* wander = GameObject::Create("Zombie")->AddComponent<WanderAroundPoint>();
    int legs = 0;
    WanderAroundPoint::STATE last = wander->State();
    int legSteps = 0;
    Vector3 lastOffset;
    for (int i = 0; i < 2000 && legs < 6; ++i) {
        Frames(1, 0.02);
        WanderAroundPoint::STATE now = wander->State();
        // A step that starts on a leg travels; the step that picks the direction does not.
        if (last != WanderAroundPoint::STATE::IDLE) {
            ++legSteps;
            // Adding the sizes of both axes gives the step length for a move along either axis, in
            // either direction: 0.5 units a second for 0.02 seconds is 0.01.
            float step = std::abs(wander->Offset.x) + std::abs(wander->Offset.y);
            EXPECT_NEAR(step, 0.01f, 1e-5) << "0.5 units a second, one physics step";
            lastOffset = wander->Offset;
        }
        if (now == WanderAroundPoint::STATE::IDLE && last == WanderAroundPoint::STATE::MOVING_BACK) {
            // 0.01 to 0.05 units there and back: 2 to 10 steps (one more where the sum falls short).
            EXPECT_GE(legSteps, 2);
            // The longest leg is five steps out and five back; one extra in each half makes 12.
            EXPECT_LE(legSteps, 12);
            // This frame may already start the next leg, so the offset is compared only if the
            // state is still IDLE.
            Frames(1, 0.02);
            if (wander->State() == WanderAroundPoint::STATE::IDLE)
                EXPECT_EQ(wander->Offset, lastOffset) << "idle keeps the last step's offset";
            // Read again because the extra frame moved the state on. With a stale value in last,
            // the next leg's first step would be missed.
            now = wander->State();
            ++legs;
            legSteps = 0;
        }
        last = now;
    }
    EXPECT_EQ(legs, 6);
}

}  // namespace
