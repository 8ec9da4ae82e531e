// Obstacles and shields, burning, the bomb's flight and blast, bullets and the small helpers.
#include <gtest/gtest.h>

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/physics3d/Physics.h"
#include "engine/physics3d/SphereCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "game/cellengine/Cell.h"
#include "game/herd/MoneyBlocks.h"
#include "game/herd/Player.h"
#include "game/level/hazards/Bomb.h"
#include "game/level/hazards/Bullet.h"
#include "game/level/hazards/CollisionIgnorer.h"
#include "game/level/hazards/DestructableObject.h"
#include "game/level/hazards/Fence.h"
#include "game/level/hazards/Flammable.h"
#include "game/level/hazards/IslandContentCheck.h"
#include "game/level/hazards/Rotator.h"
#include "game/level/hazards/SelfDestruct.h"
#include "game/level/island/IslandFixture.h"
#include "game/play/ScoreCatcher.h"

using namespace engine;
using Kestrum::CellEngine::Cell;

namespace {

// Builds both sides of a hit: the obstacle that takes it and the weapon, held by a zombie, that
// deals it.
class HazardsTest : public IslandTest {
protected:
    // An obstacle: a guarded parent with the destructible part below it.
    DestructableObject* Obstacle(const std::string& extra = "", float health = 10) {
        // `extra` is pasted straight after the health value, so it has to start with a comma. It
        // may also close this component and open another, because the text that follows closes
        // whichever component is open last.
        GameObject* go = Make("Obstacle", R"({"name": "Rock", "children": [{"name": "Body", "components": [
            {"type": "DestructableObject", "_health": )" +
                                              std::to_string(health) + extra + "}]}]}");
        // The component sits on the child "Body", so a test that wants the whole obstacle has to
        // go up to the parent.
        return go->GetComponentInChildren<DestructableObject>();
    }
    // A zombie of `mass` holding a weapon on `layer` with `tag`; burning when asked.
    GameObject* Weapon(float mass, int layer, const std::string& tag, bool burning = false) {
        // The cell and the fire belong to the zombie, while layer and tag belong to its child
        // "Claw". A hit is given only the claw and has to find the rest through it.
        GameObject* zombie = Make("Zombie", R"({"name": "Zombie", "components": [
            {"type": "Cell", "_ignitable": "", "Group": 1}, {"type": "Flammable"}],
            "children": [{"name": "Claw", "layer": )" +
                                                std::to_string(layer) + R"(, "tag": ")" + tag + R"("}]})");
        auto* cell = zombie->GetComponent<Cell>();
        cell->SetMass(mass);
        if (burning) {
            zombie->GetComponent<Flammable>()->Burn();
            // Burn only asks for the fire. No frame runs in between, so Update is called by hand
            // to make the zombie burn before its weapon is used.
            zombie->GetComponent<Flammable>()->Update();
            // An ASSERT would not compile here, since it returns nothing from a function that must
            // return a pointer.
            EXPECT_TRUE(cell->Burning());
        }
        return zombie->transform()->Find("Claw")->gameObject();
    }
};

TEST_F(HazardsTest, DamageFollowsMassHerdSizeFireAndEarlyLevels) {
    struct Case {
        int herd, level;
        bool burning;
        float damage;
    };
    // Levels are 0-based: index 4 is the fifth level, index 0 the first.
    for (const Case& c : {Case{1, 4, false, 1.0f}, Case{11, 4, false, 2.0f}, Case{11, 0, true, 8.0f},
                          Case{1, 2, false, 2.0f}, Case{1, 3, false, 1.0f}}) {
        // Multiplier and level are static, so both are set again for each case before the hit.
        DestructableObject::SetHerdDamageMultiplier(c.herd);
        LevelManager::SetLevel(c.level);
        DestructableObject* rock = Obstacle();
        rock->Hit(Weapon(20, 13, "ZOMBIE_SWORD", c.burning));
        EXPECT_NEAR(rock->Health(), 10 - c.damage, 1e-4) << "herd " << c.herd << " level " << c.level;
    }
}

TEST_F(HazardsTest, OnlyZombieSwordsAndClawsDealDamage) {
    // Index 4 lies past the early levels, so their bonus plays no part.
    LevelManager::SetLevel(4);
    struct Case {
        int layer;
        const char* tag;
        bool hurts;
    };
    // Layer 13 hurts only together with the tag, while layer 21 hurts without it. The tag on layer
    // 14 does nothing, so it does not make up for a wrong layer.
    for (const Case& c :
         {Case{13, "ZOMBIE_SWORD", true}, Case{13, "Untagged", false}, Case{21, "Untagged", true},
          Case{14, "ZOMBIE_SWORD", false}, Case{0, "Untagged", false}}) {
        DestructableObject* rock = Obstacle();
        rock->Hit(Weapon(20, c.layer, c.tag));
        // Only whether health dropped is compared; the amount also depends on the herd multiplier,
        // which this test does not set.
        EXPECT_EQ(rock->Health() < 10, c.hurts) << "layer " << c.layer << " " << c.tag;
    }
    // A weapon that belongs to no cell makes no dent (the original would have crashed here).
    DestructableObject* rock = Obstacle();
    GameObject* loose = GameObject::Create("Loose");
    // Layer 21 hurts in the cases above, so the missing cell is the only reason left for this hit
    // to do nothing.
    loose->layer = 21;
    rock->Hit(loose);
    // Gives the obstacle a frame in which it could have left IDLE.
    Frames(1);
    EXPECT_FLOAT_EQ(rock->Health(), 10);
    EXPECT_EQ(rock->State(), DestructableObject::STATE::IDLE);
}

TEST_F(HazardsTest, HitsDuringTheHitAnimationCountButPlayItOnce) {
    LevelManager::SetLevel(4);
    Write("Animations/Test/Shake.anim.json",
          R"({"tracks": [{"path": "", "property": "scale", "keys": [{"time": 0, "value": [1, 1, 1]},
              {"time": 0.5, "value": [1.2, 1.2, 1]}]}]})");
    // The extra text ends the DestructableObject after "_animation" and opens an Animation
    // component on the same object. The clip does not start by itself, so if it plays, the hit
    // started it.
    DestructableObject* rock = Obstacle(R"(, "_animation": "Body"}, {"type": "Animation",
        "clip": "Animations/Test/Shake", "playAutomatically": false)");
    auto* animation = rock->GetComponent<Animation>();
    GameObject* claw = Weapon(20, 21, "Untagged");
    rock->Hit(claw);
    Frames(1);
    EXPECT_EQ(rock->State(), DestructableObject::STATE::TAKING_DAMAGE);
    ASSERT_TRUE(animation->isPlaying());
    Frames(5);
    float played = animation->time();
    // Strikes while the first shake is still running. Both hits count, 10 - 1 - 1 = 8, but the
    // state is already TAKING_DAMAGE.
    rock->Hit(claw);
    Frames(1);
    EXPECT_FLOAT_EQ(rock->Health(), 8);
    // A restart would put the time back to about one frame, below what was noted before the second
    // hit.
    EXPECT_GT(animation->time(), played) << "the second hit did not restart the animation";
    // At 0.02 s a frame this is 0.8 s, longer than the 0.5 s clip, so the shake is over.
    Frames(40);
    EXPECT_EQ(rock->State(), DestructableObject::STATE::IDLE);
}

TEST(RewardChoiceTest, StrictWalkSkipsZeroAmountsAndStopsAtTheShorterList) {
    struct Case {
        std::vector<int> reward;
        std::vector<float> weights;
        float r2;
        int coins;
    };
    // Weights 0.65, 0.25, 0.1 put the borders at 0.65, 0.9 and 1.0. A roll of 0.64 gives 6; 0.65
    // is no longer below the first border and gives 9; 0.95 gives 15. With rewards {0, 9} a roll
    // of 0.1 lands on the zero and moves on to 9. A roll past the shorter list, or of exactly 1.0,
    // pays nothing.
    const std::vector<Case> cases{
        {{6, 9, 15}, {0.65f, 0.25f, 0.1f}, 0.64f, 6},
        {{6, 9, 15}, {0.65f, 0.25f, 0.1f}, 0.65f, 9},
        {{6, 9, 15}, {0.65f, 0.25f, 0.1f}, 0.95f, 15},
        {{6, 9, 15}, {0.65f, 0.25f, 0.1f}, 0.0f, 6},
        {{0, 9}, {0.5f, 0.5f}, 0.1f, 9},
        {{6}, {0.5f, 0.5f}, 0.7f, 0},
        {{6, 9}, {0.5f}, 0.7f, 0},
        {{6, 9}, {0.5f, 0.5f}, 1.0f, 0},
    };
    for (const Case& c : cases) {
        // Created without a game object: the choice needs only the two lists and the roll, so no
        // scene is built.
        DestructableObject d;
        d.Reward = c.reward;
        d.ChanceForRewaRD = c.weights;
        EXPECT_EQ(d.ChooseReward(c.r2), c.coins) << "r2 " << c.r2;
    }
}

TEST_F(HazardsTest, BrokenObstacleTakesItsParentAndPays) {
    auto* score = GameObject::Create("Score")->AddComponent<ScoreCatcher>();
    // The balance is static and may already hold coins, so later checks use the difference.
    int coinsBefore = MoneyBlocks::Blocks();
    // No health means the rock breaks in its first frame. A chance of 1 with a single reward of
    // weight 1 leaves 7 as the only payout for a roll below 1.
    DestructableObject* rock =
        Obstacle(R"(, "OverallRewardChance": 1, "Reward": [7], "ChanceForRewaRD": [1])", 0.0f);
    // Taken before the frame, because the rock can no longer be asked for its parent afterwards. A
    // Ref tests false once its object is destroyed, where a plain pointer would dangle.
    Ref<GameObject> parent = rock->transform()->parent()->gameObject();
    Frames(1);
    EXPECT_FALSE(parent);
    EXPECT_EQ(MoneyBlocks::Blocks(), coinsBefore + 7);
    EXPECT_EQ(score->Score, 7);

    // At the level's cap the score still counts, the coins do not.
    MoneyBlocks::SetCurrentLevelGetMoney(MoneyBlocks::GET_MONEY_LIMIT);
    Obstacle(R"(, "OverallRewardChance": 1, "Reward": [7], "ChanceForRewaRD": [1])", 0.0f);
    Frames(1);
    EXPECT_EQ(MoneyBlocks::Blocks(), coinsBefore + 7);
    // The second rock adds its 7 to the score, 7 + 7 = 14, while the balance stays at the first
    // payout.
    EXPECT_EQ(score->Score, 14);
}

TEST_F(HazardsTest, ObstacleWithoutParentRemovesItself) {
    GameObject* go =
        Make("Lone", R"({"name": "Lone", "components": [{"type": "DestructableObject", "_health": 0,
        "OverallRewardChance": 0}]})");
    // With no parent to remove, the obstacle's own object has to go. The reward chance of 0 keeps
    // payouts out of this test.
    Ref<GameObject> lone = go;
    Frames(1);
    EXPECT_FALSE(lone);
}

TEST_F(HazardsTest, HerdDamageMultiplier) {
    // Each animal more or less than one changes the factor by 0.1: herd 11 gives 1 + 10 x 0.1 = 2.
    // An empty herd is not clamped and gives 0.9.
    for (auto [herd, factor] : {std::pair{1, 1.0f}, {2, 1.1f}, {11, 2.0f}, {0, 0.9f}}) {
        DestructableObject::SetHerdDamageMultiplier(herd);
        EXPECT_NEAR(DestructableObject::HerdDamageMultiplier, factor, 1e-5);
    }
}

TEST_F(HazardsTest, FlammableBurnsOnceDarkensAndReportsTheEnd) {
    Write("Prefabs/Test/Flame.prefab.json", R"({"name": "Flame"})");
    GameObject* go = Make(
        "Burner", R"({"name": "Burner", "components": [{"type": "SpriteRenderer", "color": [1, 1, 1, 0.5]},
        {"type": "Flammable", "Renderer": "", "FireResistantTime": 2, "_burnTemplate": ["Prefabs/Test/Flame", null]}]})");
    auto* f = go->GetComponent<Flammable>();
    int burned = 0;
    Subscription s = f->OnBurned.Attach([&] { ++burned; });
    f->Burn();
    Frames(1);
    EXPECT_TRUE(f->IsOnFire());
    EXPECT_EQ(f->FlameCount(), 1u) << "a missing template is skipped";
    // The flame hangs below the burning object, which is why its removal can be checked later
    // through the child count.
    EXPECT_EQ(go->transform()->childCount(), 1);
    Frames(50);  // one second
    auto* r = go->GetComponent<SpriteRenderer>();
    // One of the two seconds has passed, so the white sprite is half dark. The tolerance covers a
    // frame or two of difference.
    EXPECT_NEAR(r->color.r, 0.5f, 0.03f);
    EXPECT_FLOAT_EQ(r->color.a, 0.5f) << "alpha is kept";
    // Together with the frames before this makes about 2.2 s, past the 2 s of resistance.
    Frames(60);
    EXPECT_EQ(f->State(), Flammable::STATE::BURNED);
    EXPECT_EQ(burned, 1);
    EXPECT_EQ(go->transform()->childCount(), 0);
    // A second request after the end must neither light the object again nor change its state.
    f->Burn();
    Frames(2);
    EXPECT_EQ(f->State(), Flammable::STATE::BURNED) << "burns once";
}

TEST_F(HazardsTest, FireResistanceZeroEndsOnTheNextFrame) {
    GameObject* go =
        Make("Quick", R"({"name": "Quick", "components": [{"type": "Flammable", "FireResistantTime": 0}]})");
    auto* f = go->GetComponent<Flammable>();
    f->Burn();
    // Catching fire and burning out are separate steps: the first frame only starts the fire, and
    // even without any resistance the end waits for the second.
    Frames(1);
    EXPECT_TRUE(f->IsOnFire());
    Frames(1);
    EXPECT_EQ(f->State(), Flammable::STATE::BURNED);
}

class BombTest : public HazardsTest {
protected:
    Bomb* bomb = nullptr;
    // Completes the bomb's JSON in one of two ways. With parts, it names its child objects and an
    // explosion prefab; without them, the component is closed at once and everything it could
    // refer to is left out.
    void MakeBomb(bool withParts) {
        Write("Prefabs/Test/Boom.prefab.json", R"({"name": "Boom"})");
        // Both colliders start disabled with radius 0, so the blast itself has to switch them on
        // and make them grow.
        std::string parts = withParts ? R"(, "_push": "Push", "_damage": "Damage", "_sprite": "Blast",
            "_explosionTemplate": "Prefabs/Test/Boom"}], "children": [
            {"name": "Blast", "scale": [0, 0, 1]},
            {"name": "Damage", "components": [{"type": "SphereCollider", "radius": 0, "enabled": false}]},
            {"name": "Push", "components": [{"type": "CircleCollider2D", "radius": 0, "enabled": false}]}]})"
                                      : "}]}";
        bomb =
            Make("Bomb", R"({"name": "Bomb", "components": [{"type": "Bomb")" + parts)->GetComponent<Bomb>();
    }
};

TEST_F(BombTest, FlightLandsAfterOneSecondAndBlowsOneSecondLater) {
    MakeBomb(true);
    // One unit per second of world movement, which accounts for one of the four units the bomb
    // travels.
    EnvironmentSettings::Speed = 1;
    const double dt = 0.02;
    Frames(1, dt);  // LIMBO -> IDLE, the throw is requested by Start
    Frames(1, dt);
    ASSERT_EQ(bomb->State(), Bomb::STATE::MOVING);
    // The clock starts once the bomb is moving, so the start-up frames do not count as flight.
    float thrown = Now();
    float peak = 0;
    // The 3 s limit ends the loop if the bomb never lands; the checks after it then fail instead
    // of the test hanging.
    while (bomb->State() == Bomb::STATE::MOVING && Now() - thrown < 3) {
        Frames(1, dt);
        peak = std::max(peak, bomb->transform()->position().y);
    }
    EXPECT_NEAR(Now() - thrown, 1.0f, 0.03f);
    EXPECT_NEAR(peak, 1.0f, 0.02f) << "a half sine of height Amplitude";
    // Three units of its own, one of the world's (plus the world's drift before the throw and
    // the last step's overshoot).
    EXPECT_NEAR(bomb->transform()->position().x, 4.0f, 0.15f);
    EXPECT_NEAR(bomb->transform()->position().y, 0.0f, 0.07f);
    while (bomb->State() == Bomb::STATE::DELAYING && Now() - thrown < 4) Frames(1, dt);
    // Measured from the throw: one second of flight plus one of waiting.
    EXPECT_NEAR(Now() - thrown, 2.0f, 0.05f);
    ASSERT_EQ(bomb->State(), Bomb::STATE::EXPLODING);
    EXPECT_TRUE(bomb->DamageCollider()->enabled());
    EXPECT_TRUE(bomb->PushCollider()->enabled());
    // The copy may or may not carry the "(Clone)" suffix, so either name will do.
    EXPECT_TRUE(GameObject::Find("Boom(Clone)") || GameObject::Find("Boom"));
    float blown = Now();
    while (bomb->DamageCollider()->radius < 1.0f && Now() - blown < 1) Frames(1, dt);
    EXPECT_NEAR(Now() - blown, 0.2f, 0.03f) << "radius 1 at 5 per second";
    // Held as a Ref because the bomb removes its own object within the next frames.
    Ref<GameObject> go = bomb->gameObject();
    Frames(5, dt);
    EXPECT_FALSE(go) << "done and cleaned up";
}

TEST_F(BombTest, TemplateWithoutItsPartsStillRunsItsCourse) {
    MakeBomb(false);
    Ref<GameObject> go = bomb->gameObject();
    // 200 frames of 0.02 s are 4 s, well past the 2.2 s that flight, delay and blast take
    // together.
    Frames(200, 0.02);
    EXPECT_FALSE(go);
}

TEST_F(HazardsTest, BulletSkipsLongFramesButDiesOnTime) {
    GameObject* go =
        Make("Bullet", R"({"name": "Bullet", "components": [{"type": "Bullet", "_speed": [2, 0, 0],
        "_lifeTime": 1}]})");
    auto* bullet = go->GetComponent<Bullet>();
    Frames(1, 0.1);
    // Speed 2 over one frame of 0.1 s gives 0.2.
    EXPECT_NEAR(go->transform()->position().x, 0.2f, 1e-4);
    // A point on the level clock, not a remaining time: a life of 1 s counted from the start, with
    // one frame of 0.1 s allowed for.
    EXPECT_NEAR(bullet->TimeToDie(), 1.0f, 0.11f);
    // The engine caps frames at a third of a second, so a hitch is played straight to the bullet.
    Time::deltaTime = 0.6f;
    Time::timeSinceLevelLoad += 0.6f;
    bullet->Update();
    EXPECT_NEAR(go->transform()->position().x, 0.2f, 1e-4) << "not moved in a 0.6 s frame";
    Ref<GameObject> alive = go;
    // Moves the level clock to the moment of death instead of playing a second of frames; the
    // short frame that follows lets the removal take effect.
    Time::timeSinceLevelLoad = bullet->TimeToDie();
    bullet->Update();
    Frames(1, 0.01);
    EXPECT_FALSE(alive);
}

TEST_F(HazardsTest, SelfDestructRotatorAndCollisionIgnorer) {
    GameObject* timed =
        Make("Timed", R"({"name": "Timed", "components": [{"type": "SelfDestruct", "TimeToLive": 0.5}]})");
    Ref<GameObject> t = timed;
    // 20 frames are 0.4 s, still below the 0.5 s limit; the next 10 bring it to 0.6 s.
    Frames(20, 0.02);
    EXPECT_TRUE(t);
    Frames(10, 0.02);
    EXPECT_FALSE(t);

    GameObject* spinner =
        Make("Spin", R"({"name": "Spin", "components": [{"type": "Rotator", "Speed": [0, 0, 90]}]})");
    // 50 frames of 0.02 s are one second, hence 90 degrees. One frame turns 1.8 degrees, so the
    // tolerance of 2 allows for one frame more or less.
    Frames(50, 0.02);
    EXPECT_NEAR(spinner->transform()->eulerAngles().z, 90.0f, 2.0f);

    GameObject* pair = Make("Pair", R"({"name": "Pair", "components": [{"type": "CollisionIgnorer",
        "_colliderA": "A", "_colliderB": "B"}], "children": [
        {"name": "A", "components": [{"type": "BoxCollider"}]}, {"name": "B", "components": [{"type": "BoxCollider"}]}]})");
    // The effect is visible only in the physics settings for this pair. The test runs no frame of
    // its own first, so the pair has to be ignored from the start.
    EXPECT_TRUE(
        Physics::GetIgnoreCollision(pair->transform()->Find("A")->gameObject()->GetComponent<BoxCollider>(),
                                    pair->transform()->Find("B")->gameObject()->GetComponent<BoxCollider>()));
}

TEST_F(HazardsTest, FenceFollowsTheScenePlayerOrKeepsItsSpeed) {
    GameObject* fence = Make("Fence", R"({"name": "Fence", "components": [{"type": "Animator", "speed": 0.7},
        {"type": "Fence", "_animator": ""}]})");
    Frames(2);
    EXPECT_FLOAT_EQ(fence->GetComponent<Animator>()->speed, 0.7f);
    // With the scene's player found, the fence follows the herd: a player without cells stands still.
    GameObject::Create("Player")->AddComponent<Player>();
    // A new fence, made once the player exists; the first was built without one and is not looked
    // at again.
    GameObject* second =
        Make("Fence2", R"({"name": "Fence2", "components": [{"type": "Animator", "speed": 0.7},
        {"type": "Fence", "_animator": ""}]})");
    Frames(2);
    EXPECT_FLOAT_EQ(second->GetComponent<Animator>()->speed, 0.0f);
}

}  // namespace

namespace {

TEST_F(HazardsTest, ContentCheckPassesTheIslandContentAndCatchesBrokenContent) {
    // The animal shapes belong to the cell catalogue; here they are pinned to the slot lists the
    // animal needs, so this test looks at the island's own files.
    for (const char* animal : {"Chicken", "Pig"}) {
        // Animation names use the capital form. The slots must read idle, walk, die, die; the
        // broken pig further down has idle in slot 2, counted from 0.
        std::string id = std::string(animal) == "Chicken" ? "CHICKEN" : "PIG";
        Write(
            std::string("Prefabs/BaseCells/") + animal + ".prefab.json",
            R"({"name": "A", "children": [{"name": "G", "components": [{"type": "SpriteAnimator", "Animations": [")" +
                id + R"(_IDLE", ")" + id + R"(_WALK", ")" + id + R"(_DIE", ")" + id + R"(_DIE"]}]}]})");
    }
    // A level scene with the island's areas.
    Write("Scenes/piratebay.scene.json", R"({"objects": [{"prefab": "Prefabs/Hollowtide/PirateList"},
        {"prefab": "Prefabs/Hollowtide/IslandAreas"}]})");
    // Comparing with an empty list, instead of asking whether it is empty, prints the problems
    // when the check fails.
    EXPECT_EQ(IslandContentCheck::Run(), std::vector<std::string>{});
    // From here five files are overwritten with broken versions. The scene loses its areas and
    // causes three problems, the hazard tile causes two, and the pig, the animal and the bullet
    // one each: eight in all.
    Write("Scenes/piratebay.scene.json", R"({"objects": [{"prefab": "Prefabs/Hollowtide/PirateList"}]})");
    Write("Prefabs/BaseCells/Pig.prefab.json", R"({"name": "A", "children": [{"name": "G", "components": [
        {"type": "SpriteAnimator", "Animations": ["PIG_IDLE", "PIG_WALK", "PIG_IDLE", "PIG_DIE"]}]}]})");
    Write("Prefabs/Animal.prefab.json", R"({"name": "Animal", "components": [{"type": "Cell", "Group": 2},
        {"type": "AnimalAI"}]})");
    Write("Prefabs/Hollowtide/Bullet.prefab.json", R"({"name": "Bullet"})");
    Write("Prefabs/Hollowtide/LevelTiles/Hazard0.prefab.json",
          R"({"name": "H", "components": [{"type": "EnvironmentObject"}],
        "children": [{"name": "Short", "components": [{"type": "PirateSpawnPoint", "SpawnSettings": [
            {"ChanceForPirateType": [0.5, 0.5], "Pirate": ["SWORD_PIR_STAY_LOW"]}]}]}]})");
    std::vector<std::string> problems = IslandContentCheck::Run();
    // Both texts have to occur in the same problem, so a path from one message cannot pair up with
    // a reason from another.
    auto mentions = [&](const std::string& a, const std::string& b) {
        for (auto& p : problems)
            if (p.find(a) != std::string::npos && p.find(b) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(mentions("Prefabs/Animal", "group 2"));
    EXPECT_TRUE(mentions("Prefabs/Hollowtide/Bullet", "no Bullet"));
    EXPECT_TRUE(mentions("Hazard0", "settings for 1 difficulties"));
    EXPECT_TRUE(mentions("Hazard0", "2 weights for 1 kinds"));
    EXPECT_TRUE(mentions("BaseCells/Pig", "slot 2"));
    EXPECT_TRUE(mentions("Scenes/piratebay", "attack-release area"));
    EXPECT_TRUE(mentions("Scenes/piratebay", "removal area for pirates"));
    EXPECT_TRUE(mentions("Scenes/piratebay", "removal area for animals"));
    // The exact count shows that nothing else was reported besides the eight expected above.
    EXPECT_EQ(problems.size(), 8u) << testing::PrintToString(problems);
}

TEST_F(HazardsTest, EventsNeedAReceiverOnTheirObject) {
    Write("Animations/Test/Calls.anim.json", R"({"tracks": [], "length": 1,
        "events": [{"time": 0.5, "function": "Run"}, {"time": 0.6, "function": "Nobody"}]})");
    GameObject* go = Make("Outro", R"({"name": "O", "components": [
        {"type": "Animation", "clip": "Animations/Test/Calls", "playAutomatically": false}, {"type": "OutroAnimation"}]})");
    std::vector<std::string> problems;
    // Problems are added to the list passed in. "Run" finds its receiver in the OutroAnimation on
    // the same object, so only the other event is reported.
    IslandContentCheck::CheckEvents(*go->GetComponent<Animation>(), "here", problems);
    // Has to stop the test on a wrong count, because the next line reads the first element.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("\"Nobody\""), std::string::npos);
}

}  // namespace
