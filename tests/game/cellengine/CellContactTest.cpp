// How contacts become hits and how the cell's step resolves them: claws and swords of the herd,
// opponents' swords and the parry, shields, projectiles, fire, deadly and removal areas.
#include <gtest/gtest.h>

#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "game/animation/EffectManager.h"
#include "game/cellengine/CellFixture.h"
#include "game/cellengine/CellShape.h"
#include "game/herd/PowerUpManager.h"
#include "game/level/hazards/Flammable.h"

using STATE = Kestrum::CellEngine::Cell::STATE;
using engine::GameObject;

namespace {

// Checks what a cell does with contacts, from the moment they are reported to the step that
// resolves them. Most tests invoke the shape's contact events by hand with a bare weapon object,
// whose layer, tag and parent cell say what kind of hit it is and who made it. The deadly and
// removal area tests use real overlapping colliders instead. A hit is only noted when the contact
// comes in, and the target's next frame step decides on death, parry or nothing, so each test runs
// frames before it looks at the target.
class CellContact : public CellTest {
protected:
    // A cell of `group`; `function` HERD makes it a herd zombie. Shape "" keeps it without one.
    Cell* Fighter(const std::string& name, int group, const std::string& function = "EAT",
                  const std::string& shape = "", const std::string& more = "",
                  const std::string& children = "", const std::string& components = "") {
        // SetShapeOnWake is written out in both branches, so a fighter never depends on the
        // component's default.
        std::string shapeFields = shape.empty() ? R"("SetShapeOnWake": false)"
                                                : R"("SetShapeOnWake": true, "_shape": ")" + shape + "\"";
        auto* go =
            Make(name, R"({"name": ")" + name + R"(", "components": [
            {"type": "Rigidbody2D", "gravityScale": 0}, {"type": "CircleCollider2D", "isTrigger": true},
            {"type": "Cell", "_body": "", "_gravityMode": "OFF", "Group": )" +
                           std::to_string(group) + R"(, "_function": ")" + function + "\", " + shapeFields +
                           more + R"(}, {"type": "CellShape"})" + components + "]" + children + "}");
        Cell* c = go->GetComponent<Cell>();
        // Waiting for ACTIVE means the fighter is awake when a test gets it. For group 1 the two
        // seconds of invincibility have therefore just begun.
        EXPECT_TRUE(RunUntil([c] { return c->IsActive(); }, 5));
        return c;
    }
    // A weapon object on `layer` hanging under `owner` (or free).
    GameObject* Weapon(int layer, Cell* owner, const std::string& tag = "Untagged") {
        // The weapon has no collider, so it makes no contacts of its own. Its parent is the only
        // link to the attacker, which is why an owned weapon must hang under the owner's
        // transform.
        GameObject* w = GameObject::Create("Weapon");
        w->layer = layer;
        w->tag = tag;
        if (owner) w->transform()->SetParent(owner->transform(), false);
        return w;
    }
    // Skips the physics and reports a contact that begins, while Stay reports one that continues.
    // The two are treated differently for heavy cells, so a test must pick the right one.
    static void Touch(Cell* target, GameObject* weapon) { target->Shape()->CellEnter.Invoke(weapon); }
    static void Stay(Cell* target, GameObject* weapon) { target->Shape()->CellStay.Invoke(weapon); }
    // Runs frames until the invincibility after waking is over; without this a hit on a zombie is
    // dropped. The limit of 200 frames is 4 s at 0.02 s each, twice the time needed. Cells that
    // are not invincible return without a wait.
    static void Mortal(Cell* c) {
        RunUntil([c] { return !c->Invincible(); }, 200);
    }
};

TEST_F(CellContact, HerdClawKillsAnOpponentAndHandsItToTheZombie) {
    Cell* zombie = Fighter("Zombie", 1, "HERD");
    Cell* pirate = Fighter("Pirate", 2);
    std::vector<Cell*> caught;
    auto sub = zombie->OnHerd.Attach([&](Cell* c) { caught.push_back(c); });
    Touch(pirate, Weapon(21, zombie));
    Touch(pirate, Weapon(21, zombie));  // several contacts in one frame are one hit
    Frames(1);
    EXPECT_EQ(pirate->CellState(), STATE::DYING);
    EXPECT_TRUE(pirate->Eaten);
    // The list must hold the pirate exactly once: two claws touched it, but OnHerd may be raised
    // only once for each victim.
    EXPECT_EQ(caught, std::vector<Cell*>{pirate});
    EXPECT_EQ(pirate->EnteringCell(), zombie);
}

TEST_F(CellContact, CardCarrierDropsACardInsteadOfJoiningTheHerd) {
    GameObject::Create("PowerUps")->AddComponent<PowerUpManager>();
    Frames(1);
    Cell* zombie = Fighter("Zombie", 1, "HERD");
    // Group 3 marks the card carrier here. It dies like any opponent, but its death leaves one
    // pending request with the power-up manager and never raises OnHerd.
    Cell* carrier = Fighter("Carrier", 3);
    int herded = 0;
    auto sub = zombie->OnHerd.Attach([&](Cell*) { ++herded; });
    Touch(carrier, Weapon(13, zombie, "ZOMBIE_SWORD"));
    Frames(1);
    EXPECT_EQ(carrier->CellState(), STATE::DYING);
    EXPECT_EQ(herded, 0);
    ASSERT_NE(PowerUpManager::Instance(), nullptr);
    EXPECT_EQ(PowerUpManager::Instance()->PendingRequests(), 1u);
}

TEST_F(CellContact, SwordHitsBetweenSides) {
    struct Case {
        const char* name;
        std::string shape;  // the zombie's shape (its attack mode comes with it)
        int attackerGroup;
        bool dies;
    };
    const Case cases[] = {
        {"opponent's sword kills a clawed zombie", "ZOMBIE_1_1", 2, true},
        {"a sword-carrying zombie parries", "PIRATE_1_SWORD", 2, false},
        {"a zombie without a weapon has no parry", "", 2, true},
        {"same side: nothing", "", 1, false},
    };
    for (const auto& c : cases) {
        Cell* zombie = Fighter("Zombie", 1, "HERD", c.shape);
        Cell* pirate = Fighter("Pirate", c.attackerGroup);
        // Needed for the cases that expect a death: a zombie that has just woken would drop the
        // hit, whatever its weapon.
        Mortal(zombie);
        Touch(zombie, Weapon(13, pirate));
        Frames(1);
        EXPECT_EQ(zombie->CellState() == STATE::DYING, c.dies) << c.name;
        EXPECT_EQ(zombie->Health, c.dies ? 0 : 100) << c.name;
        // Both fighters go before the next case, and the extra frame lets the destruction take
        // place, so no case meets cells left over from the one before.
        engine::Destroy(zombie->gameObject());
        engine::Destroy(pirate->gameObject());
        Frames(1);
    }
}

TEST_F(CellContact, HitsOfAnAttackerThatIsGoneDoNothing) {
    Cell* zombie = Fighter("Zombie", 1, "HERD");
    Cell* pirate = Fighter("Pirate", 2);
    GameObject* claw = Weapon(21, zombie);
    Touch(pirate, claw);
    // The claw is a child of the zombie and goes with it, between the contact and the step that
    // would resolve it. The noted hit has then lost its attacker and must cost the pirate neither
    // life nor health.
    engine::DestroyImmediate(zombie->gameObject());
    Frames(1);
    EXPECT_EQ(pirate->CellState(), STATE::ACTIVE);
    EXPECT_EQ(pirate->Health, 100);
}

TEST_F(CellContact, ShieldIgnoresWeaponsButNotADeathRequest) {
    Cell* zombie = Fighter("Zombie", 1, "HERD");
    Cell* pirate = Fighter("Pirate", 2, "EAT", "", R"(, "_shieldContainer": "Shield")",
                           R"(, "children": [{"name": "Shield", "children": [{"name": "Plate", "components": [
                                 {"type": "Rigidbody2D", "bodyType": "Kinematic"}]}]}])");
    // One claw and one sword in the same frame: the shield must hold back both kinds of hit, with
    // no loss of health.
    Touch(pirate, Weapon(21, zombie));
    Touch(pirate, Weapon(13, zombie));
    Frames(1);
    EXPECT_EQ(pirate->CellState(), STATE::ACTIVE);
    EXPECT_EQ(pirate->Health, 100);
    pirate->DestroyShield();
    Touch(pirate, Weapon(21, zombie));
    Frames(1);
    EXPECT_EQ(pirate->CellState(), STATE::DYING) << "hits count again without the shield";

    // This time the rigidbody sits on the container itself and not on a child plate. The shield
    // filters hits from contacts only, so a direct Die still goes through.
    Cell* shielded = Fighter("Shielded", 2, "EAT", "", R"(, "_shieldContainer": "Shield")",
                             R"(, "children": [{"name": "Shield", "components": [
                                   {"type": "Rigidbody2D", "bodyType": "Kinematic"}]}])");
    shielded->Die();
    Frames(1);
    EXPECT_EQ(shielded->CellState(), STATE::DYING);
}

TEST_F(CellContact, ProjectilesHitTheHerdOnlyAndBulletsAreUsedUp) {
    Cell* zombie = Fighter("Zombie", 1, "HERD");
    Cell* pirate = Fighter("Pirate", 2);
    Mortal(zombie);
    GameObject* bullet = Weapon(14, nullptr);
    GameObject* bomb = Weapon(14, nullptr, "WEAPON_BOMB");
    // The bullet is destroyed during the coming frame, after which the raw pointer must not be
    // used. The reference turns false instead.
    engine::Ref<GameObject> bulletRef = bullet;
    Touch(pirate, bullet);
    EXPECT_FALSE(bullet->IsDestroying()) << "opponents are not hit by projectiles";
    // Both projectiles touch the zombie in the same frame, so the tag alone accounts for their
    // different fates.
    Touch(zombie, bomb);
    Touch(zombie, bullet);
    Frames(1);
    EXPECT_FALSE(bomb->IsDestroying()) << "a bomb keeps to its own logic";
    EXPECT_FALSE(bulletRef) << "the bullet is used up";
    EXPECT_EQ(zombie->CellState(), STATE::DYING);
    EXPECT_EQ(pirate->CellState(), STATE::ACTIVE);
}

TEST_F(CellContact, HeavyCellsDoNotCatchFireOrFeelContinuingContacts) {
    // The two masses sit on either side of the limit: 199.9 is still light, while exactly 200
    // already counts as heavy.
    for (float mass : {199.9f, 200.0f}) {
        Cell* zombie =
            Fighter("Zombie", 1, "HERD", "", R"(, "_ignitable": "")", "", R"(, {"type": "Flammable"})");
        zombie->SetMass(mass);
        Frames(1);
        // The zombie woke only a few frames ago and is still invincible, yet the light one must
        // catch fire: invincibility does not keep fire off.
        Stay(zombie, Weapon(28, nullptr));
        Frames(2);
        bool burning = zombie->Ignitable()->State() != Flammable::STATE::NOT_ON_FIRE;
        EXPECT_EQ(burning, mass < 200) << mass;
        // The light zombie is burning already, so this call matters for the heavy one: asking it
        // directly to burn must be refused just as the contact was.
        zombie->Burn();
        Frames(2);
        EXPECT_EQ(zombie->Ignitable()->State() != Flammable::STATE::NOT_ON_FIRE, mass < 200) << mass;

        Cell* pirate = Fighter("Pirate", 2);
        pirate->SetMass(mass);
        Frames(1);
        // A continuing claw contact kills only the light pirate. The fresh contact on the next
        // cell kills at both masses, so weight shields a cell from lasting contacts alone.
        Stay(pirate, Weapon(21, zombie));
        Frames(1);
        EXPECT_EQ(pirate->CellState() == STATE::DYING, mass < 200) << "continuing claw, mass " << mass;
        Cell* other = Fighter("Other", 2);
        other->SetMass(mass);
        Frames(1);
        Touch(other, Weapon(21, zombie));
        Frames(1);
        EXPECT_EQ(other->CellState(), STATE::DYING) << "a contact that begins always counts";
        for (Cell* c : {zombie, pirate, other}) engine::Destroy(c->gameObject());
        Frames(1);
    }
}

TEST_F(CellContact, DeadlyAreaKillsAMortalZombieWithOneDeathEffect) {
    auto* effects = GameObject::Create("Effects")->AddComponent<Kestrum::Animation::EffectManager>();
    // The effect pools have to be ready before the death, or there would be no effect to count.
    RunUntil([effects] { return effects->State() == Kestrum::Animation::EffectManager::STATE::READY; }, 20);
    auto* area = Make("Deadly", R"({"name": "Deadly", "layer": 16, "components": [
        {"type": "BoxCollider2D", "isTrigger": true, "size": [4, 4]}]})");
    ASSERT_NE(area, nullptr);
    Cell* zombie = Fighter("Zombie", 1, "HERD");
    // 30 frames are 0.6 s, well inside the two seconds of invincibility, with the zombie standing
    // in the area all the time.
    Frames(30);
    EXPECT_EQ(zombie->CellState(), STATE::ACTIVE) << "invincible zombies survive";
    Mortal(zombie);
    // Several physics steps overlap before the frame step resolves the death.
    engine::Engine::RunFrames(1, 0.1);
    Frames(1);
    EXPECT_EQ(zombie->CellState(), STATE::DYING);
    Frames(3);
    auto* pool = effects->Pool(Kestrum::Animation::EffectManager::EFFECT::DEATH);
    ASSERT_NE(pool, nullptr);
    // The pool's position has moved from 0 to 1, so slot 0 holds the effect just shown. A second
    // effect from the same death would have moved it to 2.
    EXPECT_EQ(pool->CurrentEffect(), 1) << "one death effect, not one per physics step";
    GameObject* shown = pool->Slot(0);
    ASSERT_NE(shown, nullptr);
    EXPECT_FLOAT_EQ(shown->transform()->position().x, 5.5f);
}

TEST_F(CellContact, RemovalAreasTakeCellsWithoutADeath) {
    auto* area20 = Make("Removal", R"({"name": "Removal", "layer": 20, "components": [
        {"type": "BoxCollider2D", "isTrigger": true, "size": [2, 2]}]})");
    auto* area29 = Make("OppRemoval", R"({"name": "OppRemoval", "layer": 29, "components": [
        {"type": "BoxCollider2D", "isTrigger": true, "size": [2, 2]}]})",
                        {10, 0, 0});
    ASSERT_TRUE(area20 && area29);
    Cell* zombie = Fighter("Zombie", 1, "HERD");  // invincible: removal still applies
    int deaths = 0;
    auto sub = zombie->OnDie.Attach([&](Cell*) { ++deaths; });
    engine::Ref<Cell> zombieRef = zombie;
    Frames(3);
    EXPECT_FALSE(zombieRef) << "removed although invincible";
    EXPECT_EQ(deaths, 0);
    // Fighter creates its cells at the origin, inside this area. It has to go first, or the next
    // two cells would be removed before they could be moved to x 10.
    engine::Destroy(area20);
    Frames(1);

    Cell* opponentZombie = Fighter("Zombie2", 1, "HERD");
    opponentZombie->transform()->SetPosition({10, 0, 0});
    engine::Ref<Cell> pirate = Fighter("Pirate", 2);
    // The second area reaches from -1 to 1 in height, so the pirate at 0.5 and the zombie at 0 are
    // both inside it. Only their side decides who is removed.
    pirate->transform()->SetPosition({10, 0.5f, 0});
    Frames(3);
    EXPECT_TRUE(opponentZombie->IsActive()) << "layer 29 removes opponents only";
    EXPECT_FALSE(pirate);
}

TEST_F(CellContact, ChildCollidersDoNotCountAsTheCellsOwn) {
    auto* area = Make("Removal", R"({"name": "Removal", "layer": 20, "components": [
        {"type": "BoxCollider2D", "isTrigger": true, "size": [1, 1]}]})",
                      {3, 0, 0});
    ASSERT_NE(area, nullptr);
    // The reach box spans x 2 to 3 and the area 2.5 to 3.5, so they do overlap. The child has no
    // rigidbody of its own, so its contacts must be told apart from those of the cell's own
    // collider at x 0.
    Cell* zombie = Fighter("Zombie", 1, "HERD", "", "",
                           R"(, "children": [{"name": "Reach", "position": [2.5, 0, 0], "components": [
                                 {"type": "BoxCollider2D", "isTrigger": true, "size": [1, 1]}]}])");
    Frames(5);
    EXPECT_TRUE(zombie->IsAlive() && zombie->IsActive()) << "only the reach box touches the area";
}

}  // namespace
