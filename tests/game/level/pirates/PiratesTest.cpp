// Pirate kinds, the catalogue and its loading, the spawn choice and spawning, and the
// reincarnation table.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Random.h"
#include "game/cellengine/Cell.h"
#include "game/cellengine/CellAI.h"
#include "game/level/hazards/DestructableObject.h"
#include "game/level/island/IslandFixture.h"
#include "game/level/pirates/PirateList.h"
#include "game/level/pirates/PirateSpawnPoint.h"
#include "game/level/pirates/ReincarnationList.h"

using namespace engine;
using Kestrum::CellEngine::Cell;
using Kestrum::CellEngine::CellAI;
using SHAPE = Kestrum::CellEngine::CellShapeList::SHAPE;
using NAME = PirateProperties::NAME;

namespace {

// Follows a pirate from its catalogue entry to a configured object in the scene. Kinds go into a
// PirateList, which loads its shared templates over several frames; a PirateSpawnPoint then picks
// a kind name by chance and weight, looks it up in the list and creates the object from the
// matching template. Kinds can be looked up as soon as they are set, but spawning needs the loaded
// templates. The table, shape choice and weight tests need no scene. Kind fixes the numbers the
// tests rely on: attack interval 1 to 2 and run-away speed 0.75.
PirateProperties Kind(NAME name, std::vector<SHAPE> shapes) {
    return PirateProperties(name, shapes, 1, 2, 0.5f, 0.5f, 0.75f);
}

class PiratesTest : public IslandTest {
protected:
    PirateList* list = nullptr;

    // Writes one prefab for each of the six templates the list loads, so they must be in place
    // before PirateList::Go.
    void SetUp() override {
        IslandTest::SetUp();
        // The shield sits inside a holder that the Cell names by path, so a test can check that
        // both go when a kind has no shield.
        Write("Prefabs/Hollowtide/Pirate.prefab.json", R"({"name": "Pirate",
            "components": [{"type": "Cell", "_shieldContainer": "ShieldHolder"}, {"type": "CellAI", "_cell": ""}],
            "children": [{"name": "ShieldHolder", "children": [{"name": "Shield",
                          "components": [{"type": "DestructableObject"}]}]}]})");
        Write("Prefabs/Fire.prefab.json", R"({"name": "Fire"})");
        Write("Prefabs/Animal.prefab.json", R"({"name": "Animal", "components": [{"type": "Cell"}]})");
        Write("Prefabs/Hollowtide/ZombieCell.prefab.json", R"({"name": "Zombie"})");
        Write("Prefabs/Hollowtide/Bullet.prefab.json", R"({"name": "Bullet"})");
        Write("Prefabs/Hollowtide/Bomb.prefab.json", R"({"name": "Bomb"})");
    }

    // A list in the scene with `kinds`, loaded unless told otherwise.
    void MakeList(std::vector<PirateProperties> kinds, bool load = true) {
        // The kinds are set before Go. With load false the list stays without templates, which is
        // enough for lookups and for the tests of loading itself.
        list = GameObject::Create("PirateList")->AddComponent<PirateList>();
        list->SetKinds(std::move(kinds));
        if (!load) return;
        PirateList::Go();
        // Loading takes nine frames, one to accept the request and eight to finish, so 12 leaves a
        // little room.
        for (int i = 0; i < 12 && !PirateList::IsReady(); ++i) Frames(1);
        ASSERT_TRUE(PirateList::IsReady());
    }
    // The point also spawns by itself when it starts, so its settings and position are filled in
    // here before any frame runs.
    PirateSpawnPoint* Point(std::vector<PirateSpawnPoint::SpawnProps> settings, Vector3 at = {1, 2, 0}) {
        GameObject* go = GameObject::Create("Point");
        go->transform()->SetPosition(at);
        auto* p = go->AddComponent<PirateSpawnPoint>();
        p->SpawnSettings = std::move(settings);
        return p;
    }
    // Chance 1 and a single weight of 1 take the luck out of the choice. Used alone in a list, the
    // entry covers difficulty 0 only.
    static PirateSpawnPoint::SpawnProps Always(NAME name) { return {1.0f, {1.0f}, {name}}; }
};

TEST(ReincarnationListTest, VictimsMapToTheirZombiesAndEverythingElseToCircle) {
    ReincarnationList list;
    const std::vector<std::pair<SHAPE, SHAPE>> table{
        {SHAPE::PIRATE_1_SWORD, SHAPE::ZOMBIE_1_2}, {SHAPE::PIRATE_2_SWORD, SHAPE::ZOMBIE_1_3},
        {SHAPE::PIRATE_3_GUN, SHAPE::ZOMBIE_1_4},   {SHAPE::PIRATE_4, SHAPE::ZOMBIE_1_1},
        {SHAPE::PIRATE_5_SWORD, SHAPE::ZOMBIE_1_9}, {SHAPE::PIRATE_6_GUN, SHAPE::ZOMBIE_1_6},
        {SHAPE::PIRATE_1, SHAPE::ZOMBIE_1_7},       {SHAPE::PIRATE_2, SHAPE::ZOMBIE_1_8},
        {SHAPE::PIRATE_5, SHAPE::ZOMBIE_1_5}};
    // Remembers which victims have an entry of their own, so the loop below can demand CIRCLE for
    // all the other shapes in row 0 and for the whole of row 1.
    std::set<int> mapped;
    for (auto [victim, zombie] : table) {
        EXPECT_EQ(ReincarnationList::ReincarnatedShape[0][static_cast<int>(victim)], zombie);
        mapped.insert(static_cast<int>(victim));
    }
    for (int s = 0; s < ReincarnationList::TOTAL_SHAPES; ++s) {
        if (!mapped.count(s)) EXPECT_EQ(ReincarnationList::ReincarnatedShape[0][s], SHAPE::CIRCLE) << s;
        EXPECT_EQ(ReincarnationList::ReincarnatedShape[1][s], SHAPE::CIRCLE) << s;
    }
    EXPECT_EQ(ReincarnationList::For(static_cast<SHAPE>(99)), SHAPE::CIRCLE);
}

TEST(PiratePropertiesTest, ShapeChoice) {
    // A default kind has no shapes at all, and the choice falls back to PIRATE_1_SWORD instead of
    // indexing an empty list.
    PirateProperties none;
    EXPECT_EQ(none.Pirate(), SHAPE::PIRATE_1_SWORD) << "an empty list counts as no list";
    PirateProperties one = Kind(NAME::GUN_PIRATE_DIFF_2, {SHAPE::PIRATE_3_GUN});
    EXPECT_EQ(one.Pirate(), SHAPE::PIRATE_3_GUN);
    PirateProperties two = Kind(NAME::ANIMALS_SET1, {SHAPE::CHICKEN, SHAPE::PIG});
    std::set<SHAPE> seen;
    // With two equally likely shapes, 200 draws miss one of them with a chance of about 2 *
    // 0.5^200, so the check does not fail by bad luck.
    for (int i = 0; i < 200; ++i) seen.insert(two.Pirate());
    EXPECT_EQ(seen, (std::set<SHAPE>{SHAPE::CHICKEN, SHAPE::PIG}));
    EXPECT_FLOAT_EQ(one.AttackInterval.Min, 1);
    EXPECT_FLOAT_EQ(one.AttackInterval.Max, 2);
    EXPECT_FLOAT_EQ(one.RunAwaySpeed, 0.75f);
    EXPECT_EQ(PirateProperties::Name(NAME::GUN_PIRATE_DIFF_3), "GUN_PIRATE_DIFF_3");
}

TEST(SpawnChoiceTest, WeightWalkPicksTheFirstIndexAtOrBelowTheSum) {
    using P = PirateSpawnPoint::SpawnProps;
    struct Case {
        std::vector<float> weights;
        // Only the number of names matters here; the loop fills the list with that many copies of
        // one name.
        size_t kinds;
        float r2;
        int expected;
    };
    // The walk adds up the weights and stops at the first sum that r2 does not exceed. With 0.3
    // and 0.7, r2 0.3 stops at index 0, while 0.31 goes on to the sum 1.0 and gives 1. With 0.2
    // and 0.2 the sum ends at 0.4, so 0.9 finds no stop and falls back to 0. A zero weight can
    // still be picked when r2 is exactly 0. The result is -1 when the chosen index has no kind.
    const std::vector<Case> cases{
        {{0.3f, 0.7f}, 2, 0.3f, 0},
        {{0.3f, 0.7f}, 2, 0.31f, 1},
        {{0.2f, 0.2f}, 2, 0.9f, 0},
        {{0.0f, 1.0f}, 2, 0.0f, 0},
        {{0.0f, 1.0f}, 2, 0.01f, 1},
        // More weights than kinds: an index without a kind spawns nothing instead of reading past the end.
        {{0.1f, 0.9f}, 1, 0.5f, -1},
        {{1.0f}, 0, 0.5f, -1},
        {{}, 0, 0.5f, -1},
        {{}, 1, 0.5f, 0},
    };
    for (const Case& c : cases) {
        P props{1.0f, c.weights, std::vector<NAME>(c.kinds, NAME::SWORD_PIR_STAY_LOW)};
        EXPECT_EQ(props.ChooseIndex(c.r2), c.expected)
            << "r2 " << c.r2 << ", " << c.weights.size() << " weights";
    }
}

TEST_F(PiratesTest, ListLoadsOneTemplatePerFrameThenIsReady) {
    EXPECT_FALSE(PirateList::IsReady());
    PirateList::Go();  // no list: nothing happens
    MakeList({}, false);
    PirateList::Go();
    // This frame only accepts the request, so it is run apart from the loop and is not part of the
    // eight counted there.
    Frames(1);
    EXPECT_EQ(list->State(), PirateList::STATE::LIMBO) << "the request is taken on this frame";
    int loadingFrames = 0;
    // The limit of 20 ends the loop if the list never gets ready; the checks after it then report
    // the failure.
    while (!PirateList::IsReady() && loadingFrames < 20) {
        Frames(1);
        ++loadingFrames;
    }
    EXPECT_TRUE(PirateList::IsReady());
    EXPECT_EQ(loadingFrames, 8) << "six frames loading, one to see the end, one to enter READY";
    // The templates are static members, so the loop goes over their addresses and tests each one
    // for an object.
    for (auto* t : {&PirateList::PirateTemplate, &PirateList::FireTemplate, &PirateList::AnimalTemplate,
                    &PirateList::ZombieTemplate, &PirateList::BulletTemplate, &PirateList::BombTemplate})
        EXPECT_TRUE(*t);
    // The static functions depend on the list in the scene: once it is destroyed they must answer
    // "not ready" and null rather than use the old object.
    Destroy(list->gameObject());
    Frames(1);
    EXPECT_FALSE(PirateList::IsReady());
    EXPECT_EQ(PirateList::PirateByName(NAME::SWORD_PIR_STAY_LOW), nullptr);
}

TEST_F(PiratesTest, KindsAreLookedUpByNameFirstMatchFirst) {
    // Two kinds share a name and differ only in shape, so the shape tells which one the lookup
    // returned.
    PirateProperties a = Kind(NAME::BOMB_PIR_LOW, {SHAPE::PIRATE_4});
    PirateProperties b = Kind(NAME::BOMB_PIR_LOW, {SHAPE::PIRATE_5});
    MakeList({a, b}, false);
    ASSERT_NE(PirateList::PirateByName(NAME::BOMB_PIR_LOW), nullptr);
    EXPECT_EQ(PirateList::PirateByName(NAME::BOMB_PIR_LOW)->Pirates[0], SHAPE::PIRATE_4);
    EXPECT_EQ(PirateList::PirateByName(NAME::FIRE_SET1), nullptr);
    EXPECT_EQ(PirateList::Pirate().size(), 2u);
}

TEST_F(PiratesTest, SpawnChanceBounds) {
    MakeList({Kind(NAME::SWORD_PIR_STAY_LOW, {SHAPE::PIRATE_1_SWORD})}, false);
    PirateSpawnPoint::SpawnProps always = Always(NAME::SWORD_PIR_STAY_LOW);
    // The two bounds must be exact: chance 0 never spawns and chance 1 never misses, whatever
    // number is drawn.
    PirateSpawnPoint::SpawnProps never{0.0f, {1.0f}, {NAME::SWORD_PIR_STAY_LOW}};
    // This name is not in the list, so even a certain spawn has to give null.
    PirateSpawnPoint::SpawnProps missing = Always(NAME::GUN_PIRATE_DIFF_9);
    int spawned = 0, neverSpawned = 0;
    for (int i = 0; i < 300; ++i) {
        spawned += always.GetPirate() != nullptr;
        neverSpawned += never.GetPirate() != nullptr;
        EXPECT_EQ(missing.GetPirate(), nullptr);
    }
    EXPECT_EQ(spawned, 300);
    EXPECT_EQ(neverSpawned, 0);
}

TEST_F(PiratesTest, PirateIsConfiguredFromItsKind) {
    PirateProperties shielded = Kind(NAME::SWORD_PIR_SHIELD_LOW, {SHAPE::PIRATE_2_SWORD});
    shielded.Behaviour = CellAI::BEHAVIOUR::BERSERKER;
    // Equal ends make the expected speed 0.4 whichever way a value is taken from the range.
    shielded.ChargeSpeed = {0.4f, 0.4f};
    shielded.Shield = true;
    shielded.ShieldHealth = 25;
    shielded.Bomb = true;
    MakeList({shielded});
    PirateSpawnPoint* point = Point({Always(NAME::SWORD_PIR_SHIELD_LOW)});
    GameObject* pirate = point->Spawn();
    ASSERT_NE(pirate, nullptr);
    EXPECT_EQ(pirate->transform()->position(), (Vector3{1, 2, 0})) << "a 0 x 0 area is the point itself";
    EXPECT_NE(pirate->transform()->parent(), point->transform()) << "pirates move on their own";
    auto* cell = pirate->GetComponent<Cell>();
    auto* ai = pirate->GetComponent<CellAI>();
    EXPECT_FLOAT_EQ(cell->Mass(), 50);
    EXPECT_EQ(cell->GetShape(), SHAPE::PIRATE_2_SWORD);
    EXPECT_EQ(ai->Behaviour(), CellAI::BEHAVIOUR::BERSERKER);
    // The kind holds 0.75 and the AI gets it with the sign turned round.
    EXPECT_FLOAT_EQ(ai->RunAwaySpeed(), -0.75f);
    EXPECT_FLOAT_EQ(ai->MinSpeed(), 0.4f);
    EXPECT_TRUE(ai->HasBombs);
    // The argument true includes inactive objects in the search, so the shield is found whether or
    // not it is switched on.
    auto* shield = pirate->GetComponentInChildren<DestructableObject>(true);
    ASSERT_NE(shield, nullptr);
    // The 25 comes from the kind's ShieldHealth, as the prefab sets no health of its own.
    EXPECT_FLOAT_EQ(shield->Health(), 25);
}

TEST_F(PiratesTest, UnshieldedKindLosesItsShield) {
    MakeList({Kind(NAME::SWORD_PIR_STAY_LOW, {})});
    GameObject* pirate = Point({Always(NAME::SWORD_PIR_STAY_LOW)})->Spawn();
    ASSERT_NE(pirate, nullptr);
    EXPECT_EQ(pirate->GetComponent<Cell>()->GetShape(), SHAPE::PIRATE_1_SWORD) << "no shape list";
    // Looked up before the frame in which the removal takes effect; afterwards the Ref tells
    // whether the holder still exists.
    Ref<GameObject> holder = GameObject::Find("ShieldHolder");
    Frames(1);
    EXPECT_FALSE(pirate->GetComponentInChildren<DestructableObject>(true));
    EXPECT_FALSE(holder);
}

TEST_F(PiratesTest, AnimalAndFireKinds) {
    MakeList({Kind(NAME::ANIMALS_SET1, {SHAPE::CHICKEN, SHAPE::PIG}), Kind(NAME::FIRE_SET1, {SHAPE::FIRE})});
    std::set<SHAPE> shapes;
    // Each spawn draws a shape anew. If both are equally likely, 40 draws miss one with a chance
    // of about 2 * 0.5^40.
    for (int i = 0; i < 40; ++i) {
        GameObject* animal = Point({Always(NAME::ANIMALS_SET1)})->Spawn();
        ASSERT_NE(animal, nullptr);
        // rfind with start 0 can match only at the beginning, so this asks whether the name starts
        // with "Animal" and allows any ending.
        EXPECT_EQ(animal->name.rfind("Animal", 0), 0u);
        EXPECT_FLOAT_EQ(animal->GetComponent<Cell>()->Mass(), 50);
        shapes.insert(animal->GetComponent<Cell>()->GetShape());
    }
    EXPECT_EQ(shapes, (std::set<SHAPE>{SHAPE::CHICKEN, SHAPE::PIG}));
    PirateSpawnPoint* point = Point({Always(NAME::FIRE_SET1)});
    GameObject* fire = point->Spawn();
    ASSERT_NE(fire, nullptr);
    // Unlike a pirate, which is not put under its point, a fire stays a child of it and moves
    // along with it.
    EXPECT_EQ(fire->transform()->parent(), point->transform()) << "a fire scrolls with its template";
}

TEST_F(PiratesTest, SpawnsNothingOutsideItsDifficultiesOrBeforeTheListIsLoaded) {
    MakeList({Kind(NAME::SWORD_PIR_STAY_LOW, {SHAPE::PIRATE_1_SWORD})}, false);
    auto settings = std::vector<PirateSpawnPoint::SpawnProps>(3, Always(NAME::SWORD_PIR_STAY_LOW));
    // Difficulty 1 has an entry, so the null below comes from the unloaded template, and the log
    // check confirms that reason.
    Difficulty::CurrentDifficulty = 1;
    EXPECT_EQ(Point(settings)->Spawn(), nullptr) << "the list has not loaded its templates";
    EXPECT_TRUE(Logged("Prefabs/Hollowtide/Pirate"));
    // The current difficulty is the index into SpawnSettings: 3 is the first value past the end,
    // and -1 below tries the other side.
    Difficulty::CurrentDifficulty = 3;
    EXPECT_EQ(Point(settings)->Spawn(), nullptr) << "three entries cover difficulties 0 to 2";
    Difficulty::CurrentDifficulty = -1;
    EXPECT_EQ(Point(settings)->Spawn(), nullptr);
}

TEST_F(PiratesTest, SpawnAreaSpreadsAroundThePoint) {
    MakeList({Kind(NAME::SWORD_PIR_STAY_LOW, {SHAPE::PIRATE_1_SWORD})});
    for (int i = 0; i < 30; ++i) {
        PirateSpawnPoint* point = Point({Always(NAME::SWORD_PIR_STAY_LOW)}, {0, 0, 0});
        // The area is centred on the point, so a width of 2 around x 0 allows x from -1 to 1.
        point->AreaWidth = 2;
        GameObject* pirate = point->Spawn();
        ASSERT_NE(pirate, nullptr);
        Vector3 p = pirate->transform()->position();
        EXPECT_LE(std::abs(p.x), 1.0f);
        EXPECT_EQ(p.y, 0.0f) << "no height: y is exactly the point's";
    }
}

TEST_F(PiratesTest, SpawnRunsOnceWhenThePointStarts) {
    MakeList({Kind(NAME::SWORD_PIR_STAY_LOW, {SHAPE::PIRATE_1_SWORD})});
    PirateSpawnPoint* point = Point({Always(NAME::SWORD_PIR_STAY_LOW)});
    // Spawn is not called here: the point does it on starting, and the extra frames would show a
    // second spawn if it repeated.
    Frames(3);
    EXPECT_TRUE(point->Spawned());
    // Each pirate carries one CellAI, so counting them counts the pirates in the scene.
    EXPECT_EQ(FindObjectsOfType<CellAI>().size(), 1u);
}

}  // namespace
