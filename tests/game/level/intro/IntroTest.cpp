// Scripted scenes: the trigger-run intro, the controller-run intro, the outro and the triggers,
// with their event methods reached by name as the clips call them.
#include <gtest/gtest.h>

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/core/Registry.h"
#include "game/herd/Player.h"
#include "game/level/intro/AnimationTrigger.h"
#include "game/level/intro/AnimatorSetter.h"
#include "game/level/intro/GenericIntroAnimation.h"
#include "game/level/intro/OutroAnimation.h"
#include "game/level/island/IslandFixture.h"

using namespace engine;
using SHAPE = Kestrum::CellEngine::CellShapeList::SHAPE;

namespace {

// Builds small scenes from JSON, fires triggers and clip events by hand, and checks the Animator
// flags, states and notifications that result. The base fixture writes a controller with three
// bool parameters and the herd's prefab before any scene is made, and SetterTest adds a level part
// around an AnimatorSetter. GenericIntroAnimation takes trigger ids and acts on them over the next
// frames, while AnimatorSetter reacts within the call itself. Clip events go through the Registry
// by method name, so the strings in the tests must match the registered names exactly.
class IntroTest : public IslandTest {
protected:
    void SetUp() override {
        IslandTest::SetUp();
        Write("Animations/Test/Flags.controller.json", R"({"parameters": [{"name": "start", "type": "BOOL"},
            {"name": "walk", "type": "BOOL"}, {"name": "swim", "type": "BOOL"}], "states": [{"name": "Idle"}]})");
        // The herd's shape, as a small template of its own.
        Write("Prefabs/BaseCells/Zombie1_1.prefab.json", R"({"name": "Zombie1_1"})");
        // Set before any Make, because GenericIntroAnimation builds the herd's picture from this
        // static while it is being created. One test below puts 77 here, so each test needs its
        // own assignment.
        Player::Shape = SHAPE::ZOMBIE_1_1;
    }
    // Yields one child object as JSON with no comma around it, so the caller joins several with
    // ",". Each actor gets its own Animator on the Flags controller, and its walk and swim flags
    // can be read apart from the others'.
    static std::string Actor(const std::string& name) {
        return R"({"name": ")" + name +
               R"(", "components": [{"type": "Animator", "controller": "Animations/Test/Flags"}]})";
    }
    // An empty path means the root itself; any other path is looked up from the root's transform.
    // The object and its Animator must exist, since both results are dereferenced at once.
    static bool Flag(GameObject* root, const std::string& path, const char* name) {
        GameObject* go = path.empty() ? root : root->transform()->Find(path)->gameObject();
        return go->GetComponent<Animator>()->GetBool(name);
    }
    // A failed ASSERT leaves only this helper, not the calling test, so the test goes on and the
    // method name in the message shows which event was not found.
    static void Call(Component* c, const char* method) {
        ASSERT_TRUE(Registry::CallMethod(*c, method, "")) << method;
    }
};

TEST_F(IntroTest, GenericIntroStartsOnTriggerZeroAndTellsTheGameOnTriggerOne) {
    GameObject* root = Make("Intro1", R"({"name": "Intro", "components": [
        {"type": "Animator", "controller": "Animations/Test/Flags"},
        {"type": "GenericIntroAnimation", "_triggers": ["T0", "T1"], "_animator": "", "_doomedPirate": "Doomed",
         "_pirate2": "P2", "_pirate5": "P5", "_zombie": "Anchor"}],
        "children": [{"name": "T0", "components": [{"type": "AnimationTrigger", "TriggerID": 0}]},
                     {"name": "T1", "components": [{"type": "AnimationTrigger", "TriggerID": 1}]},
                     {"name": "Anchor", "position": [1, 0, 0]}, )" +
                                          Actor("Doomed") + "," + Actor("P2") + "," + Actor("P5") + "]}");
    auto* intro = root->GetComponent<GenericIntroAnimation>();
    ASSERT_NE(intro->ZombieSprite(), nullptr) << "the herd's picture is made at creation";
    EXPECT_EQ(intro->ZombieSprite()->transform()->parent()->gameObject()->name, "Anchor");
    std::vector<ILevelAnimation*> started, done;
    // The sender is stored rather than counted, so the test can check both how often the event
    // came and which animation raised it.
    Subscription a = intro->OnStart().Attach([&](ILevelAnimation* s) { started.push_back(s); });
    Subscription b = intro->OnDone().Attach([&](ILevelAnimation* s) { done.push_back(s); });
    auto* t0 = root->transform()->Find("T0")->gameObject()->GetComponent<AnimationTrigger>();
    auto* t1 = root->transform()->Find("T1")->gameObject()->GetComponent<AnimationTrigger>();

    // Out of order: the second trigger waits for the first.
    t1->OnTriggerEnter2D(nullptr);
    // Several frames, to show that trigger 1 alone never moves the intro on, however long it
    // waits.
    Frames(3);
    EXPECT_EQ(intro->State(), GenericIntroAnimation::STATE::LIMBO);
    EXPECT_TRUE(started.empty());
    t0->OnTriggerEnter2D(nullptr);
    // The steps are one frame apart: the first frame enters STARTED and sets the start flag, and
    // the next raises OnStart and enters TOLD_GAME. Trigger 1 is not fired again, so its early
    // call must have been remembered.
    Frames(1);
    EXPECT_EQ(intro->State(), GenericIntroAnimation::STATE::STARTED);
    EXPECT_TRUE(Flag(root, "", "start")) << "the timeline runs";
    Frames(1);
    ASSERT_EQ(started.size(), 1u);
    // The list holds interface pointers, so the intro is cast to the same type before the
    // addresses are compared.
    EXPECT_EQ(started[0], static_cast<ILevelAnimation*>(intro));
    EXPECT_EQ(intro->State(), GenericIntroAnimation::STATE::TOLD_GAME);

    // The clip's events, by name.
    Call(intro, "Pirate1Walk");
    EXPECT_TRUE(Flag(root, "Doomed", "walk"));
    // Swim has to clear walk as well as set its own flag, so both are checked.
    Call(intro, "Pirate1Swim");
    EXPECT_FALSE(Flag(root, "Doomed", "walk"));
    EXPECT_TRUE(Flag(root, "Doomed", "swim"));
    // The spelling matters: the method is looked up by this exact string, so renaming it means
    // changing the registered name, the clips that call it and both tests together.
    Call(intro, "Priate1Stop");
    EXPECT_FALSE(Flag(root, "Doomed", "swim"));
    Call(intro, "Pirate2Run");
    Call(intro, "Pirate5Run");
    EXPECT_TRUE(Flag(root, "P2", "walk"));
    EXPECT_TRUE(Flag(root, "P5", "walk"));
    Call(intro, "StopZombieFromWalking");
    intro->Skip();
    EXPECT_NE(intro->ZombieSprite(), nullptr) << "skipping keeps the picture";
    // Done is still raised after a Skip, and the single entry covers Skip and this event together.
    Call(intro, "OnPirateTransformed");
    ASSERT_EQ(done.size(), 1u);
    intro->SetActive(false);
    EXPECT_FALSE(root->activeSelf());
}

TEST_F(IntroTest, MissingPartsAndAnUnloadableShapeAreSkipped) {
    // No prefab is written for this value, and it must be set before Make because the picture is
    // made at creation.
    Player::Shape = static_cast<SHAPE>(77);
    GameObject* root = Make("Bare", R"({"name": "Bare", "components": [{"type": "GenericIntroAnimation"}]})");
    auto* intro = root->GetComponent<GenericIntroAnimation>();
    EXPECT_EQ(intro->ZombieSprite(), nullptr);
    for (const char* m : {"Pirate1Walk", "Pirate1Swim", "Priate1Stop", "Pirate2Run", "Pirate5Run",
                          "StopZombieFromWalking", "OnPirateTransformed"})
        Call(intro, m);
    // Calls the handler directly, as this scene has no AnimationTrigger. Id 0 starts the intro; id
    // 7 must not count as trigger 1, which would have taken the state on to TOLD_GAME by the
    // second frame.
    intro->OnTrigger(0);
    intro->OnTrigger(7);
    Frames(2);
    EXPECT_EQ(intro->State(), GenericIntroAnimation::STATE::STARTED) << "an unknown id changes nothing";
    auto* setter = Make("BareSetter", R"({"name": "S", "components": [{"type": "AnimatorSetter"}]})")
                       ->GetComponent<AnimatorSetter>();
    setter->StartAnimation();
    for (const char* m : {"StopPirate5", "StopZombie", "StartRunning", "Done"}) Call(setter, m);
    EXPECT_EQ(setter->ZombieSprite(), nullptr);
}

// Paths in this prefab start at the root "Part", not at the object that holds the AnimatorSetter,
// which sits two levels down at Intro/Scene.
class SetterTest : public IntroTest {
protected:
    GameObject* level = nullptr;
    AnimatorSetter* setter = nullptr;
    void SetUp() override {
        IntroTest::SetUp();
        level = Make("Part", R"({"name": "Part", "children": [{"name": "Intro", "children": [{"name": "Scene",
            "components": [{"type": "Animator", "controller": "Animations/Test/Flags"},
              {"type": "AnimatorSetter", "_introAnimation": "Intro/Scene", "_pirate5": "Intro/Scene/P5",
               "_pirate1": "Intro/Scene/P1", "_duck": "Intro/Scene/Duck", "_zombie": "Intro/Scene/Anchor",
               "_zombieStartGraphic": "Intro/Scene/Grave"}],
            "children": [{"name": "Anchor"}, {"name": "Grave"}, )" +
                                 Actor("P5") + "," + Actor("P1") + "," + Actor("Duck") + "]}]}]}");
        setter = level->GetComponentInChildren<AnimatorSetter>();
    }
};

TEST_F(SetterTest, ControllerStartsTheSceneAndItsLastEventEndsIt) {
    int started = 0, done = 0;
    Subscription a = setter->OnStart().Attach([&](ILevelAnimation*) { ++started; });
    Subscription b = setter->OnDone().Attach([&](ILevelAnimation*) { ++done; });
    setter->OnTriggerEnter2D(nullptr);
    // No frame has run: the trigger raises OnStart within the call.
    EXPECT_EQ(started, 1);
    EXPECT_EQ(setter->ZombieSprite(), nullptr) << "the picture comes with StartAnimation";
    setter->StartAnimation();
    ASSERT_NE(setter->ZombieSprite(), nullptr);
    GameObject* scene = setter->gameObject();
    EXPECT_TRUE(Flag(scene, "", "start"));
    EXPECT_TRUE(Flag(scene, "P5", "walk"));
    Call(setter, "StopPirate5");
    EXPECT_FALSE(Flag(scene, "P5", "walk"));
    Call(setter, "StartRunning");
    EXPECT_TRUE(Flag(scene, "P1", "walk"));
    EXPECT_TRUE(Flag(scene, "Duck", "walk"));
    Call(setter, "StopZombie");
    Call(setter, "Done");
    EXPECT_EQ(done, 1);
    // By the end of the scene the start picture hangs directly under the level part instead of
    // under Scene.
    EXPECT_EQ(setter->ZombieStartGraphic()->transform()->parent(), level->transform());
    setter->StopAnimation();
    EXPECT_FALSE(Flag(scene, "", "start"));
}

TEST_F(SetterTest, SkipKeepsTheStartPictureAndRaisesNoDone) {
    int done = 0;
    Subscription b = setter->OnDone().Attach([&](ILevelAnimation*) { ++done; });
    setter->StartAnimation();
    setter->Skip();
    setter->StopAnimation();
    // Switches off the Scene object. The start picture was created beneath it, so it can only stay
    // active in the hierarchy if it has been moved out first.
    setter->SetActive(false);
    Frames(1);
    EXPECT_EQ(done, 0);
    ASSERT_NE(setter->ZombieStartGraphic(), nullptr);
    EXPECT_TRUE(setter->ZombieStartGraphic()->activeInHierarchy()) << "it stays with the level part";
    EXPECT_FALSE(setter->gameObject()->activeSelf());
}

TEST_F(IntroTest, OutroPlaysItsClipOnceForAWholeHerd) {
    // The clip lasts 2 s, with Run at 0.1 s and Swim at 1.0 s; the frame counts below are chosen
    // around those two times.
    Write("Animations/Test/Flee.anim.json", R"({"tracks": [{"path": "Pirate", "property": "position",
        "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 2, "value": [-2, 0, 0]}]}],
        "events": [{"time": 0.1, "function": "Run"}, {"time": 1.0, "function": "Swim"}]})");
    GameObject* root = Make("Outro", R"({"name": "Outro", "components": [
        {"type": "Animation", "clip": "Animations/Test/Flee", "playAutomatically": false},
        {"type": "OutroAnimation", "_pirate": "Pirate", "_animation": ""}], "children": [)" +
                                         Actor("Pirate") + "]}");
    auto* outro = root->GetComponent<OutroAnimation>();
    auto* clip = root->GetComponent<Animation>();
    outro->OnTriggerEnter2D(nullptr);
    // 10 frames of 0.02 s reach about 0.2 s, past Run but well before Swim.
    Frames(10, 0.02);
    EXPECT_TRUE(Flag(root, "Pirate", "walk")) << "Run came from the clip";
    float t = clip->time();
    for (int zombie = 0; zombie < 5; ++zombie) outro->OnTriggerEnter2D(nullptr);
    Frames(1, 0.02);
    // A restart would put the clip time back near 0.02, below the 0.2 or so saved in t.
    EXPECT_GT(clip->time(), t) << "later zombies do not restart the flight";
    // Another second brings the clip to about 1.22 s, past Swim and still short of its end.
    Frames(50, 0.02);
    EXPECT_TRUE(Flag(root, "Pirate", "swim"));
    EXPECT_FALSE(Flag(root, "Pirate", "walk"));
}

TEST_F(IntroTest, TriggerWithoutListenerIsHarmless) {
    auto* trigger = GameObject::Create("T")->AddComponent<AnimationTrigger>();
    trigger->TriggerID = 3;
    // A value no trigger here sends, so the final 3 can only come from the call made after Attach.
    int got = -1;
    trigger->OnTriggerEnter2D(nullptr);
    Subscription s = trigger->OnTrigger.Attach([&](int id) { got = id; });
    trigger->OnTriggerEnter2D(nullptr);
    EXPECT_EQ(got, 3);
}

}  // namespace
