// The herd zombie's attack drive: choosing a victim, the clamped lunge, the swing whose weapon
// is live only on event frames, and removal areas.
#include <gtest/gtest.h>

#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics3d/BoxCollider.h"
#include "game/animation/SpriteAnimationManager.h"
#include "game/animation/SpriteAnimator.h"
#include "game/cellengine/Cell.h"
#include "game/level/island/IslandFixture.h"
#include "game/level/pirates/AttackDrive.h"

using namespace engine;
using Kestrum::Animation::ANIMATION_ID;
using Kestrum::Animation::SpriteAnimationManager;
using Kestrum::Animation::SpriteAnimator;
using Kestrum::CellEngine::Cell;

namespace {

// Drives AttackDrive both by hand and through whole frames. Chase tests feed it a contact with
// See() and call its FixedUpdate directly, which keeps each offset predictable; swing tests
// request an attack and let frames run the animator and the drive together. Those with a picture
// must call LoadZombieAnimations() before MakeZombie(). The last test builds its own zombie and
// relies on real 2D contacts.
class AttackDriveTest : public IslandTest {
protected:
    GameObject* zombie = nullptr;
    AttackDrive* drive = nullptr;

    // A zombie with a drive child (speed 1, step 0.05, swings of `frequency` s) and optionally a
    // picture with the standard zombie animations and a weapon box under it.
    void MakeZombie(bool withPicture, float frequency = 1.0f, bool withClaw = true) {
        // Begins with a comma because it is spliced in after the picture's components, which puts
        // the claw under the animator's object. The box starts disabled, so only a swing can turn
        // it on.
        std::string claw = withClaw ? R"(, "children": [{"name": "Claw", "layer": 21, "components": [
              {"type": "BoxCollider", "isTrigger": true, "enabled": false}]}])"
                                    : "";
        // Leaves the picture's object open so that the claw can be added as a child; the "}" after
        // it closes the object.
        std::string picture = withPicture ? R"(, {"name": "Picture", "components": [
              {"type": "SpriteRenderer"},
              {"type": "SpriteAnimator", "Animations": ["ZOMBIE1_1_IDLE", "ZOMBIE1_1_WALK", "ZOMBIE1_1_ATTACK", "ZOMBIE1_1_DIE"]}])" +
                                                claw + "}"
                                          : "";
        zombie = Make("Zombie", R"({"name": "Zombie", "children": [
              {"name": "Drive", "components": [{"type": "AttackDrive", "_speed": 1, "_maxStep": 0.05,
                "_attackFrequency": )" +
                                    std::to_string(frequency) + "}]}" + picture + "]}");
        ASSERT_NE(zombie, nullptr);
        drive = zombie->GetComponentInChildren<AttackDrive>();
    }
    // An active opponent cell at x with a victim box on layer 9.
    GameObject* Victim(const std::string& name, float x) {
        GameObject* v = Make(name, R"({"name": ")" + name + R"(", "layer": 9, "components": [
              {"type": "Rigidbody2D", "bodyType": "Kinematic"}, {"type": "Cell", "Group": 2, "_gravityMode": "OFF"},
              {"type": "BoxCollider", "isTrigger": true}]})",
                             {x, 0, 0});
        // A new cell is not active at once, so this waits up to five frames. The EXPECT below
        // reports one that never gets there.
        for (int i = 0; i < 5 && !v->GetComponent<Cell>()->IsActive(); ++i) Frames(1);
        EXPECT_TRUE(v->GetComponent<Cell>()->IsActive());
        return v;
    }
    // Replaces a physics contact: OnTriggerStay offers the victim, and Update decides whether to
    // chase it.
    void See(GameObject* victim) {
        drive->OnTriggerStay(victim->GetComponent<BoxCollider>());
        drive->Update();
    }
};

TEST_F(AttackDriveTest, LungeIsClampedPerAxis) {
    MakeZombie(false);
    GameObject* victim = Victim("A", -3.0f);
    See(victim);
    ASSERT_EQ(drive->ChaseState(), AttackDrive::CHASE_STATE::CHASING);
    EXPECT_EQ(drive->Target(), victim->GetComponent<Cell>());
    // Fixed here because FixedUpdate is called directly and the expected offsets are worked out
    // for 0.02 seconds.
    Time::fixedDeltaTime = 0.02f;
    // The victim is 3 away, so speed 1 would give 3 * 0.02 = 0.06, which _maxStep cuts to 0.05.
    drive->FixedUpdate();
    EXPECT_NEAR(drive->Offset.x, -0.05f, 1e-6) << "interpolation alone would be -0.06";
    EXPECT_NEAR(drive->Offset.y, 0.0f, 1e-6);
    // Now 1 * 0.02 = 0.02 across and 0.5 * 0.02 = 0.01 up. Both are under the limit, so neither
    // axis is cut.
    victim->transform()->SetPosition({-1, 0.5f, 0});
    drive->FixedUpdate();
    EXPECT_NEAR(drive->Offset.x, -0.02f, 1e-5) << "near enough: plain interpolation";
    EXPECT_NEAR(drive->Offset.y, 0.01f, 1e-5);
}

TEST_F(AttackDriveTest, TargetBehindEndsTheChaseAndZeroesTheOffset) {
    MakeZombie(false);
    GameObject* victim = Victim("A", -2.0f);
    See(victim);
    drive->FixedUpdate();
    EXPECT_LT(drive->Offset.x, 0.0f);
    // Zombies attack towards negative x, so a positive x puts the victim behind.
    victim->transform()->SetPosition({0.5f, 0, 0});
    // Update has not run since the victim moved, so the offset must be cleared by the physics step
    // alone; otherwise the zombie would lunge on until the next Update.
    drive->FixedUpdate();
    EXPECT_EQ(drive->Offset, (Vector2{0, 0})) << "the physics step already sees it behind";
    drive->Update();
    EXPECT_EQ(drive->ChaseState(), AttackDrive::CHASE_STATE::IDLE);
}

TEST_F(AttackDriveTest, NeverChasesTheSameVictimTwiceInARow) {
    MakeZombie(false);
    GameObject* a = Victim("A", -2.0f);
    GameObject* b = Victim("B", -2.5f);
    See(a);
    EXPECT_EQ(drive->Target(), a->GetComponent<Cell>());
    a->transform()->SetPosition({1, 0, 0});  // slips behind: chase over
    drive->Update();
    // Back in front and in reach, so only the memory of the last victim can make the drive refuse
    // it.
    a->transform()->SetPosition({-2, 0, 0});
    See(a);
    EXPECT_EQ(drive->ChaseState(), AttackDrive::CHASE_STATE::IDLE) << "A again straight after A";
    See(b);
    EXPECT_EQ(drive->Target(), b->GetComponent<Cell>());
    b->GetComponent<Cell>()->gameObject()->SetActive(false);
    Destroy(b);
    // Lets the destruction go through before the drive looks at its target again.
    Frames(1);
    drive->Update();
    EXPECT_EQ(drive->ChaseState(), AttackDrive::CHASE_STATE::IDLE) << "a destroyed target ends the chase";
    // B was the last victim, which makes A acceptable again: the drive bars only the latest one,
    // not all earlier ones.
    See(a);
    EXPECT_EQ(drive->Target(), a->GetComponent<Cell>()) << "A after B";
}

TEST_F(AttackDriveTest, SwingWithoutAPictureDoesNothing) {
    MakeZombie(false);
    drive->StartAttack();
    Frames(1);
    EXPECT_EQ(drive->State(), AttackDrive::STATE::IDLE);
    // The request has to be used up even though no swing can start; left pending, it could fire
    // later.
    EXPECT_FALSE(drive->AttackRequested());
    EXPECT_EQ(drive->WeaponCollider(), nullptr);
}

// Starts the load, then runs up to 20 frames until the manager is ready. It steps the engine
// directly because a free function cannot use the fixture's Frames().
void LoadZombieAnimations() {
    auto* loader = GameObject::Create("Animations")->AddComponent<SpriteAnimationManager>();
    loader->AnimationSet = {ANIMATION_ID::ZOMBIE1_1_IDLE, ANIMATION_ID::ZOMBIE1_1_WALK,
                            ANIMATION_ID::ZOMBIE1_1_ATTACK, ANIMATION_ID::ZOMBIE1_1_DIE};
    SpriteAnimationManager::Load();
    for (int i = 0; i < 20 && !SpriteAnimationManager::IsReady(); ++i) engine::Engine::RunFrames(1, 0.02);
    ASSERT_TRUE(SpriteAnimationManager::IsReady());
}

TEST_F(AttackDriveTest, SwingWithoutAWeaponColliderStillRunsItsCourse) {
    LoadZombieAnimations();
    // A period of 0.5 seconds and a picture without a claw, so the swing has an animation but no
    // collider to switch.
    MakeZombie(true, 0.5f, false);
    Frames(2);
    drive->StartAttack();
    Frames(1);
    EXPECT_EQ(drive->WeaponCollider(), nullptr);
    EXPECT_NE(drive->State(), AttackDrive::STATE::IDLE);
    // Forty frames outlast the 0.5 second period, so the drive must be idle again.
    Frames(40);
    EXPECT_EQ(drive->State(), AttackDrive::STATE::IDLE);
}

TEST_F(AttackDriveTest, WeaponIsLiveOnlyOnEventFramesThenCoolsDown) {
    LoadZombieAnimations();
    MakeZombie(true, 1.0f);
    Frames(2);
    drive->StartAttack();
    Frames(1);
    ASSERT_NE(drive->WeaponCollider(), nullptr) << "found under the animator, although inactive";
    auto* animator = zombie->GetComponentInChildren<SpriteAnimator>();
    float start = Now();
    int liveFrames = 0, eventFrames = 0;
    // The drive steps before the picture's animator, so it sees the frame the animator showed last.
    bool shownEventFrame = animator->IsEventFrame();
    // The three second limit ends the loop if the drive never returns to IDLE.
    while (drive->State() != AttackDrive::STATE::IDLE && Now() - start < 3.0f) {
        Frames(1, 1.0 / 60);
        bool live = drive->WeaponCollider()->enabled();
        liveFrames += live;
        eventFrames += animator->IsEventFrame();
        // The collider must match the flag sampled after the previous frame, not the current one.
        // Comparing with the current flag would be one frame off at each change.
        if (drive->State() == AttackDrive::STATE::COOLDOWN) EXPECT_EQ(live, shownEventFrame);
        // Saved after the comparison, for use in the next pass.
        shownEventFrame = animator->IsEventFrame();
    }
    // Both counts must be above zero, or the comparison in the loop could pass with the weapon off
    // throughout.
    EXPECT_GT(eventFrames, 0);
    EXPECT_GT(liveFrames, 0);
    EXPECT_EQ(drive->State(), AttackDrive::STATE::IDLE);
    // Timing begins one frame after the request and ends on a frame edge, so the tolerance has to
    // take in a frame at each end.
    EXPECT_NEAR(Now() - start, 1.0f, 0.05f) << "one swing and its cooldown";
    EXPECT_FALSE(drive->WeaponCollider()->enabled());
}

TEST_F(AttackDriveTest, RemovalAreaTakesTheZombieAway) {
    MakeZombie(false);
    GameObject* area =
        Make("Area", R"({"name": "Area", "layer": 20, "components": [{"type": "BoxCollider"}]})");
    // Watches the root object: the whole zombie has to go, not just the drive child that felt the
    // contact.
    Ref<GameObject> z = zombie;
    drive->OnTriggerStay(area->GetComponent<BoxCollider>());
    Frames(1);
    EXPECT_FALSE(z);
}

TEST_F(AttackDriveTest, AVictimIsSeenFromTheFirstStepOfTheContactEvenIfItLastsOneStep) {
    // Real 2D contacts: the drive's trigger box on a dynamic zombie body, a victim box that
    // overlaps it for one physics step and is gone before the next.
    GameObject* z = Make("Zombie2D", R"({"name": "Zombie2D", "components": [
          {"type": "Rigidbody2D", "bodyType": "Dynamic", "gravityScale": 0}],
        "children": [{"name": "Drive", "components": [{"type": "AttackDrive"},
          {"type": "BoxCollider2D", "isTrigger": true, "size": [0.6, 0.6]}]}]})");
    // Points the fixture's field at this zombie's drive, as MakeZombie() is not used here.
    drive = z->GetComponentInChildren<AttackDrive>();
    ASSERT_NE(drive, nullptr);
    // Lets the zombie's body and trigger exist in the physics world before the victim appears.
    Frames(2);
    GameObject* v = Make("Victim2D", R"({"name": "Victim2D", "layer": 9, "components": [
          {"type": "Rigidbody2D", "bodyType": "Kinematic"},
          {"type": "BoxCollider2D", "isTrigger": true, "size": [0.5, 0.5]}]})",
                         {-0.2f, 0, 0});
    // The drive's box spans -0.3 to 0.3 and the victim's -0.45 to 0.05, so they overlap from the
    // first step.
    Frames(1);
    // The victim carries no Cell, so the test checks LastTarget(), which gives the object itself.
    EXPECT_EQ(drive->LastTarget(), v) << "taken on the contact's first step";
    // Far out of reach, which ends the contact after that one step. LastTarget() must still name
    // the victim afterwards.
    v->transform()->SetPosition({-30, 0, 0});
    Frames(3);
    EXPECT_EQ(drive->LastTarget(), v);
}

}  // namespace
