/*
 * Steps the animation loader, the animator and the stand-alone player frame by frame on small
 * templates written for each test. The usual path is to write templates, create a loader, call
 * Load and run frames until it is ready. The animator then looks its animations up by identifier
 * and shows their frames on a sprite renderer. Requests such as Load, Play and Stop take effect on
 * a later frame, so the number of frames run between two calls is part of what is tested. The path
 * table and the loader's state are static and not tied to one loader object.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/Resources.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Time.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/animation/SkinAnimationSets.h"
#include "game/animation/SpriteAnimationManager.h"
#include "game/animation/SpriteAnimationPlayer.h"
#include "game/animation/SpriteAnimator.h"
#include "game/animation/SpriteFixture.h"
#include "support/Unwrap.h"

using namespace Kestrum::Animation;
using engine::Engine;

namespace {

// One step is 1/16 s, so a duration of 0.125 is exactly two steps and 0.25 exactly four. With a
// step such as 0.1 the sums would carry rounding errors and a frame could change one step early or
// late.
constexpr double kDt = 0.0625;  // exact in binary, like the frame times below

// Temporary content with one sheet of four frames, f0 to f3. Frame i of each template written by
// Template is f<i>, so the name of the shown sprite tells which frame an animation is on.
struct AnimContent : TempContent {
    AnimContent() {
        std::vector<spritefixture::Frame> frames;
        for (int i = 0; i < 4; ++i) frames.push_back({"f" + std::to_string(i), 32, 32});
        spritefixture::WriteSheet(*this, "Sprites/Fixture", frames);
    }
    // A template at "Animations/<path>" answering to `id`.
    void Template(const std::string& path, const std::string& id, const std::vector<float>& durations,
                  bool loop = false, int eventFrame = -1) const {
        // The number of durations also sets the number of frames, so more than four would name
        // frames the sheet does not have. For example {0.125, 0.125} gives the frames f0 and f1
        // with the durations 0.125000 and 0.125000. An eventFrame of -1 means that there is none.
        std::string framesJson, durJson;
        for (size_t i = 0; i < durations.size(); ++i) {
            framesJson += (i ? ", " : "") + std::string("\"Sprites/Fixture:f") + std::to_string(i) + "\"";
            durJson += (i ? ", " : "") + std::to_string(durations[i]);
        }
        Write("Animations/" + path + ".prefab.json",
              "{\"name\": \"" + path + "\", \"components\": [{\"type\": \"SpriteAnimation\", \"ID\": \"" +
                  id + "\", \"Frames\": [" + framesJson + "], \"Duration\": [" + durJson + "], \"Loop\": " +
                  (loop ? "true" : "false") + ", \"EventFrame\": " + std::to_string(eventFrame) + "}]}");
    }
};

// Creates the loader but does not start it: the caller still has to call Load. An empty set stands
// for the whole table, and the loader fills it in when it makes its queue.
SpriteAnimationManager* MakeLoader(std::vector<ANIMATION_ID> set) {
    auto* m = engine::GameObject::Create("Animations")->AddComponent<SpriteAnimationManager>();
    m->AnimationSet = std::move(set);
    return m;
}

// Gives "none" when no sprite is set, so a test can compare it like any frame name. The renderer
// itself must not be null.
std::string Shown(const engine::SpriteRenderer* r) {
    return r->sprite ? r->sprite->name : "none";
}

// The sink keeps a reference to the caller's list. It has to be replaced with SetSink({}) before
// that list goes out of scope, or the next log line would be written to a dead object.
void CaptureLog(std::vector<std::string>& lines) {
    engine::Debug::SetSink([&](engine::LogLevel, const std::string& m) { lines.push_back(m); });
}

}  // namespace

TEST(AnimationTables, DefaultPathsFollowTheNamingPatterns) {
    const auto& t = SpriteAnimationManager::TemplateName;
    // An ASSERT, because the lines below index the table up to 82 and would read past its end if
    // it were shorter.
    ASSERT_EQ(t.size(), 83u);
    EXPECT_EQ(t[0], "ChickenWalk");
    EXPECT_EQ(t[static_cast<int>(ANIMATION_ID::ZOMBIE1_7_ATTACK)], "Zombie1_7/Zombie1_7Attack");
    EXPECT_EQ(t[static_cast<int>(ANIMATION_ID::ZOMBIE1_8_IDLE)], "Zombie1_8/Zombie1_8Idle");
    EXPECT_EQ(t[static_cast<int>(ANIMATION_ID::PIRATE_5_SWORD_STILL)], "Pirate5_Sword/Pirate5_SwordStill");
    EXPECT_EQ(t[82], "Pirate6/Pirate6_Still");
    EXPECT_STREQ(AnimationIdName(ANIMATION_ID::PIRATE_2_SWIM), "PIRATE_2_SWIM");
}

TEST(AnimationTables, SkinRowsRedirectTheZombieFolders) {
    ASSERT_EQ(SkinAnimationSets::_animationID.size(), 34u);
    EXPECT_EQ(SkinAnimationSets::_animationID.front(), ANIMATION_ID::ZOMBIE1_1_IDLE);
    EXPECT_EQ(SkinAnimationSets::_animationID.back(), ANIMATION_ID::ZOMBIE1_9_DIE);
    struct Case {
        int skin;
        ANIMATION_ID id;
        const char* path;
    };
    // A skin's number is not the number in its folder: skin 5 uses Zombie7, 6 uses Zombie6 and 7
    // uses Zombie8. Skin 7 also borrows file names, so ZOMBIE1_4_WALK becomes
    // Zombie8_4/Zombie1_1Walk and ZOMBIE1_9_IDLE becomes Zombie8_9/Zombie1_2Idle.
    const Case cases[] = {
        {0, ANIMATION_ID::ZOMBIE1_3_WALK, "Zombie1_3/Zombie1_3Walk"},
        {1, ANIMATION_ID::ZOMBIE1_1_IDLE, "Zombie2_1/Zombie1_1Idle"},
        {5, ANIMATION_ID::ZOMBIE1_1_IDLE, "Zombie7_1/Zombie1_1Idle"},
        {5, ANIMATION_ID::ZOMBIE1_9_DIE, "Zombie7_9/Zombie1_9Die"},
        {6, ANIMATION_ID::ZOMBIE1_2_ATTACK, "Zombie6_2/Zombie1_2Attack"},
        {7, ANIMATION_ID::ZOMBIE1_1_DIE, "Zombie8_1/Zombie1_1Die"},
        {7, ANIMATION_ID::ZOMBIE1_2_WALK, "Zombie8_2/Zombie1_2Walk"},
        {7, ANIMATION_ID::ZOMBIE1_3_IDLE, "Zombie8_3/Zombie1_2Idle"},
        {7, ANIMATION_ID::ZOMBIE1_3_DIE, "Zombie8_3/Zombie1_2Die"},
        {7, ANIMATION_ID::ZOMBIE1_4_WALK, "Zombie8_4/Zombie1_1Walk"},
        {7, ANIMATION_ID::ZOMBIE1_8_ATTACK, "Zombie8_8/Zombie1_1Attack"},
        {7, ANIMATION_ID::ZOMBIE1_9_IDLE, "Zombie8_9/Zombie1_2Idle"},
    };
    for (const auto& c : cases) {
        // Starts each case from a reset engine, so a path left over from the skin before cannot
        // pass for this one's.
        Engine::Reset();
        ASSERT_TRUE(SpriteAnimationManager::OverrideWithSkin(c.skin));
        EXPECT_EQ(SpriteAnimationManager::TemplateName[static_cast<size_t>(c.id)], c.path)
            << "skin " << c.skin << " " << AnimationIdName(c.id);
        EXPECT_EQ(SpriteAnimationManager::TemplateName[0], "ChickenWalk") << "only zombies are redirected";
    }
}

TEST(AnimationTables, SkinWithoutARowKeepsThePaths) {
    std::vector<std::string> lines;
    CaptureLog(lines);
    // A valid skin goes first, so the table differs from its defaults. The check then also catches
    // a refused skin that puts the defaults back instead of leaving the table alone.
    SpriteAnimationManager::OverrideWithSkin(3);
    auto before = SpriteAnimationManager::TemplateName;
    EXPECT_FALSE(SpriteAnimationManager::OverrideWithSkin(8));
    EXPECT_FALSE(SpriteAnimationManager::OverrideWithSkin(-1));
    engine::Debug::SetSink({});
    EXPECT_EQ(SpriteAnimationManager::TemplateName, before);
    EXPECT_EQ(lines.size(), 2u);
}

TEST(AnimationTables, OverrideSkipsBadEntries) {
    std::vector<std::string> lines;
    CaptureLog(lines);
    // Identifiers and paths are paired by position. PIG_DIE takes "A", the identifiers paired with
    // "B" and "C" lie outside the table and are skipped, and CAMPFIRE has no path left, so it
    // keeps its default. The unequal lengths give one log line and each skipped identifier
    // another, three in all.
    SpriteAnimationSet set(
        {ANIMATION_ID::PIG_DIE, static_cast<ANIMATION_ID>(83), ANIMATION_ID::NONE, ANIMATION_ID::CAMPFIRE},
        {"A", "B", "C"});
    SpriteAnimationManager::OverrideAnimation(set);
    engine::Debug::SetSink({});
    EXPECT_EQ(SpriteAnimationManager::TemplateName[static_cast<int>(ANIMATION_ID::PIG_DIE)], "A");
    EXPECT_EQ(SpriteAnimationManager::TemplateName[static_cast<int>(ANIMATION_ID::CAMPFIRE)], "Campfire");
    EXPECT_EQ(lines.size(), 3u) << "length mismatch and two identifiers outside the table";
}

// A load of n templates takes n + 3 steps: one before the queue, one to make it, one for each
// template and one to finish. For 83 that is 86.
TEST(SpriteAnimationManager, FullLoadTakesEightySixSteps) {
    AnimContent content;
    for (int i = 0; i < 83; ++i)
        content.Template(SpriteAnimationManager::TemplateName[static_cast<size_t>(i)],
                         AnimationIdName(static_cast<ANIMATION_ID>(i)), {0.1f});
    auto* m = MakeLoader({});
    Engine::Frame(kDt);  // step 1
    SpriteAnimationManager::Load();
    Engine::Frame(kDt);  // step 2: the queue is made
    EXPECT_EQ(m->Total(), 83);
    EXPECT_EQ(m->AnimationSet.size(), 83u);
    // Step 3 loads entry 0, so step 84 loads entry 81. Entry 82, PIRATE_6_STILL, must still be
    // missing after these frames.
    Engine::RunFrames(82, kDt);  // steps 3 to 84
    EXPECT_EQ(SpriteAnimationManager::GetAnimation(ANIMATION_ID::PIRATE_6_STILL), nullptr);
    Engine::Frame(kDt);  // step 85 loads the last one
    EXPECT_NE(SpriteAnimationManager::GetAnimation(ANIMATION_ID::PIRATE_6_STILL), nullptr);
    EXPECT_FALSE(SpriteAnimationManager::IsReady());
    Engine::Frame(kDt);  // step 86
    EXPECT_TRUE(SpriteAnimationManager::IsReady());
    for (int i = 0; i < 83; ++i) {
        auto* a = SpriteAnimationManager::GetAnimation(static_cast<ANIMATION_ID>(i));
        ASSERT_NE(a, nullptr) << i;
        // Each template was written with the identifier of its own slot, so a mix-up between table
        // index and identifier would show here.
        EXPECT_EQ(static_cast<int>(a->ID), i);
    }
}

TEST(SpriteAnimationManager, LoadIsOnlyActedOnWhileIdle) {
    AnimContent content;
    content.Template("ChickenWalk", "CHICKEN_WALK", {0.1f});
    content.Template("PigWalk", "PIG_WALK", {0.1f});
    auto* m = MakeLoader({ANIMATION_ID::CHICKEN_WALK, ANIMATION_ID::PIG_WALK});
    SpriteAnimationManager::Load();
    // Two templates need five steps, so after three the loader is in the middle of its queue.
    Engine::RunFrames(3, kDt);
    EXPECT_EQ(SpriteAnimationManager::State(), SpriteAnimationManager::STATE::LOADING);
    // The set is made smaller so that a second load, if it were acted on, would show as a total of
    // 1 and a missing PIG_WALK.
    m->AnimationSet = {ANIMATION_ID::CHICKEN_WALK};
    SpriteAnimationManager::Load();  // while loading: dropped
    Engine::RunFrames(10, kDt);
    EXPECT_TRUE(SpriteAnimationManager::IsReady());
    EXPECT_NE(SpriteAnimationManager::GetAnimation(ANIMATION_ID::PIG_WALK), nullptr)
        << "the first queue was kept";
    EXPECT_EQ(m->Total(), 2);
    SpriteAnimationManager::Load();  // while done: dropped as well
    Engine::RunFrames(5, kDt);
    EXPECT_TRUE(SpriteAnimationManager::IsReady());
    EXPECT_EQ(m->Total(), 2);
    // A destroyed loader leaves the state for the next scene's loader to start over.
    engine::Destroy(m->gameObject());
    Engine::Frame(kDt);
    EXPECT_EQ(SpriteAnimationManager::State(), SpriteAnimationManager::STATE::LIMBO);
    EXPECT_FALSE(SpriteAnimationManager::IsReady());
}

// Three faults are mixed with two good templates: JSON that breaks off, one frame with two
// durations, and a path with no file. None of them may stop the queue or keep the loader from
// becoming ready.
TEST(SpriteAnimationManager, BrokenTemplatesLeaveEmptyEntriesAndOneLineEach) {
    AnimContent content;
    content.Template("ChickenWalk", "CHICKEN_WALK", {0.1f, 0.2f});
    content.Write("Animations/PigWalk.prefab.json", "{\"name\": \"PigWalk\", \"components\": [");
    content.Write(
        "Animations/PigDie.prefab.json",
        "{\"name\": \"PigDie\", \"components\": [{\"type\": \"SpriteAnimation\", \"ID\": \"PIG_DIE\", "
        "\"Frames\": [\"Sprites/Fixture:f0\"], \"Duration\": [0.1, 0.2]}]}");
    // Two templates answering to one identifier: the last in load order wins.
    content.Template("Campfire", "CHICKEN_WALK", {0.5f});
    SpriteAnimationManager::OverrideAnimation({ANIMATION_ID::PIG_IDLE}, {"Nowhere/PigIdle"});
    MakeLoader({ANIMATION_ID::CHICKEN_WALK, ANIMATION_ID::PIG_WALK, ANIMATION_ID::PIG_IDLE,
                ANIMATION_ID::PIG_DIE, ANIMATION_ID::CAMPFIRE});
    SpriteAnimationManager::Load();
    std::vector<std::string> lines;
    CaptureLog(lines);
    // Five entries and three more steps. A template that fails uses up its step like any other.
    Engine::RunFrames(8, kDt);
    engine::Debug::SetSink({});
    ASSERT_TRUE(SpriteAnimationManager::IsReady());
    std::vector<std::string> failed;
    // Only the lines that begin with "failed:" are compared, so other log output does not disturb
    // the test.
    for (auto& l : lines)
        if (l.rfind("failed:", 0) == 0) failed.push_back(l);
    // The number is the position in the queue, counted from 0: PIG_WALK is 1, PIG_IDLE 2 and
    // PIG_DIE 3. The path is the one from the table, with the override applied.
    EXPECT_EQ(failed,
              (std::vector<std::string>{"failed:1Animations/PigWalk", "failed:2Animations/Nowhere/PigIdle",
                                        "failed:3Animations/PigDie"}));
    EXPECT_EQ(SpriteAnimationManager::GetAnimation(ANIMATION_ID::PIG_WALK), nullptr);
    auto* chicken = SpriteAnimationManager::GetAnimation(ANIMATION_ID::CHICKEN_WALK);
    ASSERT_NE(chicken, nullptr);
    // A loaded template is filed under the identifier it carries, not the one it was queued for.
    // The Campfire template says CHICKEN_WALK, so its single 0.5 replaces the durations 0.1 and
    // 0.2 loaded earlier.
    EXPECT_EQ(chicken->Duration, (std::vector<float>{0.5f}));
}

TEST(SpriteAnimationManager, SkinRedirectionLoadsTheSkinsTemplate) {
    AnimContent content;
    content.Template("Zombie1_1/Zombie1_1Idle", "ZOMBIE1_1_IDLE", {0.1f});
    // Both templates carry the same identifier and differ only in length, one frame against three,
    // so the frame count tells which of them was loaded.
    content.Template("Zombie7_1/Zombie1_1Idle", "ZOMBIE1_1_IDLE", {0.1f, 0.1f, 0.1f});
    SpriteAnimationManager::OverrideWithSkin(5);
    MakeLoader({ANIMATION_ID::ZOMBIE1_1_IDLE});
    SpriteAnimationManager::Load();
    Engine::RunFrames(4, kDt);
    ASSERT_TRUE(SpriteAnimationManager::IsReady());
    EXPECT_EQ(SpriteAnimationManager::GetAnimation(ANIMATION_ID::ZOMBIE1_1_IDLE)->Frames.size(), 3u);
}

// ---- the animator ----------------------------------------------------------------------------

namespace {

// A scene with a loader that has been asked to load and one animator that waits for it. No frame
// has run yet when the constructor ends, so tests call WaitUntilIdle before they use Play. The
// handler on OnDone holds a pointer to this object, so it must not be copied or moved.
struct AnimatorScene {
    AnimContent content;
    SpriteAnimator* animator = nullptr;
    engine::SpriteRenderer* renderer = nullptr;
    std::vector<std::string> done;
    engine::Subscription sub;

    explicit AnimatorScene(bool withRenderer = true) {
        content.Template("ChickenWalk", "CHICKEN_WALK", {0.125f, 0.125f, 0.25f}, false, 1);
        content.Template("ChickenIdle", "CHICKEN_IDLE", {0.125f, 0.125f}, true);
        content.Template("PigWalk", "PIG_WALK", {0.125f, 0.125f}, false);
        MakeLoader({ANIMATION_ID::CHICKEN_WALK, ANIMATION_ID::CHICKEN_IDLE, ANIMATION_ID::PIG_WALK});
        SpriteAnimationManager::Load();
        auto* go = engine::GameObject::Create("Chicken");
        if (withRenderer) renderer = go->AddComponent<engine::SpriteRenderer>();
        animator = go->AddComponent<SpriteAnimator>();
        // The tests call Play with an index into this list: 0 loops over two frames, 1 is empty, 2
        // runs once for 0.5 s with its event on frame 1, and 3 has an identifier but nothing
        // loaded.
        animator->Animations = {ANIMATION_ID::CHICKEN_IDLE, ANIMATION_ID::NONE, ANIMATION_ID::CHICKEN_WALK,
                                ANIMATION_ID::PIG_DIE};  // PIG_DIE has no template
        // Each end is noted as name#index@time, for example CHICKEN_WALK#2@ and the level time, so
        // one string shows what ended and when.
        sub = animator->OnDone.Attach([this](ANIMATION_ID id, int index) {
            done.push_back(std::string(AnimationIdName(id)) + "#" + std::to_string(index) + "@" +
                           std::to_string(engine::Time::timeSinceLevelLoad));
        });
    }
    // Three templates take six steps to load, so 20 is ample, and the limit turns an animator that
    // never wakes up into a failure instead of an endless loop. The ASSERT leaves only this
    // helper, and the calling test runs on.
    void WaitUntilIdle() {
        for (int i = 0; i < 20 && animator->State() == SpriteAnimator::STATE::LIMBO; ++i) Engine::Frame(kDt);
        ASSERT_EQ(animator->State(), SpriteAnimator::STATE::IDLE);
    }
    // Runs one frame and returns what is shown after it. The renderer must be set by then, which
    // is not so in a scene built without one.
    std::string Step() {
        Engine::Frame(kDt);
        return Shown(renderer);
    }
};

}  // namespace

TEST(SpriteAnimator, NonLoopingAnimationTimingAndOnDone) {
    AnimatorScene s;
    s.WaitUntilIdle();
    s.animator->Play(2);
    std::vector<std::string> shown;
    for (int i = 0; i < 10; ++i) shown.push_back(s.Step());
    // Frame 0 for 0.125 s (two steps), frame 1 for 0.125 s, frame 2 for 0.25 s, then done.
    EXPECT_EQ(shown, (std::vector<std::string>{"f0", "f0", "f1", "f1", "f2", "f2", "f2", "f2", "f2", "f2"}));
    // Ten steps go past the end of the animation, so a second report of the same end would be
    // counted too.
    ASSERT_EQ(s.done.size(), 1u);
    EXPECT_EQ(s.animator->State(), SpriteAnimator::STATE::IDLE);
    EXPECT_EQ(s.animator->GetCurrentAnimationIndex(), 2);
    EXPECT_EQ(s.done[0].substr(0, s.done[0].find('@')), "CHICKEN_WALK#2");
}

TEST(SpriteAnimator, DoneFiresHalfASecondAfterThePlayStep) {
    AnimatorScene s;
    s.WaitUntilIdle();
    s.animator->Play(2);
    s.Step();
    // The step above serves the play request, so time is counted from there. The durations add up
    // to 0.125 + 0.125 + 0.25 = 0.5, which is eight steps, and the twelve run below leave four to
    // spare.
    const float start = engine::Time::timeSinceLevelLoad;
    for (int i = 0; i < 12; ++i) s.Step();
    ASSERT_EQ(s.done.size(), 1u);
    EXPECT_EQ(s.done[0], "CHICKEN_WALK#2@" + std::to_string(start + 0.5f));
}

TEST(SpriteAnimator, LoopingAnimationWrapsAndAutoLoopOverridesTheTemplate) {
    AnimatorScene s;
    s.WaitUntilIdle();
    s.animator->Play(0);
    std::vector<std::string> shown;
    for (int i = 0; i < 8; ++i) shown.push_back(s.Step());
    EXPECT_EQ(shown, (std::vector<std::string>{"f0", "f0", "f1", "f1", "f0", "f0", "f1", "f1"}));
    EXPECT_TRUE(s.done.empty());
    s.animator->AutoLoop = true;
    s.animator->Play(2);
    // Twenty steps are 1.25 s, more than twice the 0.5 s of this animation, which would have ended
    // without AutoLoop.
    for (int i = 0; i < 20; ++i) s.Step();
    EXPECT_TRUE(s.done.empty()) << "AutoLoop loops every animation";
    EXPECT_EQ(s.animator->State(), SpriteAnimator::STATE::PLAYING);
}

TEST(SpriteAnimator, ReturnToPreviousAnimation) {
    AnimatorScene s;
    s.WaitUntilIdle();
    s.animator->Play(0);
    s.Step();
    s.Step();
    // The second argument asks for the animation that is playing now, index 0, to come back when
    // this one has ended.
    s.animator->Play(2, true);
    std::vector<std::string> shown;
    // Eight steps show the three frames. On the ninth the end is reported and the animator is idle
    // with f2 still on show, so there is one idle step before the return.
    for (int i = 0; i < 9; ++i) shown.push_back(s.Step());
    EXPECT_EQ(shown, (std::vector<std::string>{"f0", "f0", "f1", "f1", "f2", "f2", "f2", "f2", "f2"}));
    ASSERT_EQ(s.done.size(), 1u);
    EXPECT_EQ(s.animator->State(), SpriteAnimator::STATE::IDLE);
    EXPECT_EQ(s.Step(), "f0") << "animation 0 starts again on the next step";
    EXPECT_EQ(s.animator->GetCurrentAnimationIndex(), 0);
    EXPECT_EQ(s.animator->State(), SpriteAnimator::STATE::PLAYING);
}

TEST(SpriteAnimator, StopShowsFrameZeroAndPlayStartsAgain) {
    AnimatorScene s;
    s.WaitUntilIdle();
    s.animator->Play(2);
    // The steps show f0, f0 and f1, which is also the event frame of this animation.
    for (int i = 0; i < 3; ++i) s.Step();
    EXPECT_EQ(Shown(s.renderer), "f1");
    EXPECT_TRUE(s.animator->IsEventFrame());
    s.animator->Stop();
    // Stop is only a request. The next step serves it, going back to frame 0 and to idle.
    EXPECT_EQ(s.Step(), "f0");
    EXPECT_EQ(s.animator->State(), SpriteAnimator::STATE::IDLE);
    s.animator->Play(2);
    EXPECT_EQ(s.Step(), "f0");
    EXPECT_EQ(s.Step(), "f0");
    EXPECT_EQ(s.Step(), "f1");
}

TEST(SpriteAnimator, StopWhileIdleDoesNotCutTheNextPlayShort) {
    AnimatorScene s;
    s.WaitUntilIdle();
    s.animator->Stop();  // nothing playing: nothing to stop
    s.Step();
    s.animator->Play(2);
    // A stop that was kept while idle would be served after the play request and end the animation
    // at once. Two steps of f0 and then f1 show that it was dropped.
    EXPECT_EQ(s.Step(), "f0");
    EXPECT_EQ(s.Step(), "f0");
    EXPECT_EQ(s.Step(), "f1");
    EXPECT_EQ(s.animator->State(), SpriteAnimator::STATE::PLAYING);
}

TEST(SpriteAnimator, PlayRequestTakesPrecedenceOverStop) {
    AnimatorScene s;
    s.WaitUntilIdle();
    s.animator->Play(0);
    s.Step();
    // Both requests are made before the next frame, and each step serves only one of them.
    s.animator->Play(2);
    s.animator->Stop();
    EXPECT_EQ(s.Step(), "f0");
    EXPECT_EQ(s.animator->GetCurrentAnimationIndex(), 2) << "the play request is served first";
    EXPECT_EQ(s.animator->State(), SpriteAnimator::STATE::PLAYING);
    s.Step();  // the stop is still pending and is served now
    EXPECT_EQ(s.animator->State(), SpriteAnimator::STATE::IDLE);
    EXPECT_EQ(s.animator->GetCurrentAnimationIndex(), 2);
    EXPECT_TRUE(s.done.empty()) << "a stop is not the end of an animation";
}

TEST(SpriteAnimator, EventFrameOnlyCountsWhilePlaying) {
    AnimatorScene s;
    s.WaitUntilIdle();
    EXPECT_FALSE(s.animator->IsEventFrame());
    s.animator->Play(2);
    s.Step();
    EXPECT_FALSE(s.animator->IsEventFrame());
    s.Step();
    s.Step();
    EXPECT_TRUE(s.animator->IsEventFrame());
    // With the three steps above this makes nine: eight for the frames and one for the end.
    for (int i = 0; i < 6; ++i) s.Step();  // ends on frame 2, idle
    ASSERT_EQ(s.animator->State(), SpriteAnimator::STATE::IDLE);
    EXPECT_FALSE(s.animator->IsEventFrame());
    // A looping animation without an event frame never reports one.
    s.animator->Play(0);
    // Four steps are one full round, f0, f0, f1, f1, so both frames of the loop are checked.
    for (int i = 0; i < 4; ++i) {
        s.Step();
        EXPECT_FALSE(s.animator->IsEventFrame());
    }
}

TEST(SpriteAnimator, BadRequestsAreIgnored) {
    AnimatorScene s;
    s.WaitUntilIdle();
    // The list has four entries, so 4 is the first index past its end. Index 1 is inside it but
    // holds NONE.
    for (int index : {-1, 1, 4, 99}) s.animator->Play(index);  // out of range, or NONE
    s.Step();
    EXPECT_EQ(s.animator->State(), SpriteAnimator::STATE::IDLE);
    s.animator->Play(3);  // no template loaded for it
    s.Step();
    EXPECT_EQ(s.animator->State(), SpriteAnimator::STATE::IDLE);
    // No sprite was ever set, so a request that fails leaves the renderer untouched.
    EXPECT_EQ(Shown(s.renderer), "none");
    s.animator->Play(0);
    s.Step();
    s.animator->Play(3);  // while playing: the current animation plays on
    s.Step();
    EXPECT_EQ(s.animator->State(), SpriteAnimator::STATE::PLAYING);
    EXPECT_EQ(s.animator->GetCurrentAnimationIndex(), 0);
}

TEST(SpriteAnimator, WaitsForTheLoaderAndForARenderer) {
    AnimatorScene s(false);
    s.animator->AutoPlay = true;
    s.animator->AutoPlayAnimation = 2;
    // The loader needs six steps, so after ten the renderer is the only thing the animator can
    // still be waiting for.
    Engine::RunFrames(10, kDt);
    ASSERT_TRUE(SpriteAnimationManager::IsReady());
    EXPECT_EQ(s.animator->State(), SpriteAnimator::STATE::LIMBO) << "no renderer yet";
    s.renderer = s.animator->gameObject()->AddComponent<engine::SpriteRenderer>();
    Engine::Frame(kDt);
    EXPECT_EQ(s.animator->State(), SpriteAnimator::STATE::IDLE);
    EXPECT_EQ(s.Step(), "f0") << "auto-play starts on the step after";
    EXPECT_EQ(s.animator->GetCurrentAnimationIndex(), 2);
}

TEST(SpriteAnimator, PausedGameFreezesTheAnimation) {
    AnimatorScene s;
    s.WaitUntilIdle();
    s.animator->Play(2);
    s.Step();
    engine::Time::timeScale = 0.0f;
    for (int i = 0; i < 20; ++i) EXPECT_EQ(s.Step(), "f0");
    engine::Time::timeScale = 1.0f;
    // Only running time counts. The first step after the pause brings frame 0 to 0.0625 s and the
    // next to 0.125 s, where f1 is due. The twenty paused steps add nothing.
    s.Step();
    EXPECT_EQ(s.Step(), "f1");
}

// ---- a template played on its own --------------------------------------------------------------

TEST(SpriteAnimationPlayer, PlaysOnceThenHides) {
    AnimContent content;
    // The identifier is NONE because the player gets its template directly and needs neither the
    // loader nor its table.
    content.Template("Fx/Puff", "NONE", {0.125f, 0.125f});
    auto* go = engine::GameObject::Create("Puff");
    auto* r = go->AddComponent<engine::SpriteRenderer>();
    // The object stays inactive while the player is added and given its template, so that it
    // starts with the template in place once it is activated.
    go->SetActive(false);
    auto* p = go->AddComponent<SpriteAnimationPlayer>();
    std::string error;
    p->Animation = Unwrap(engine::Resources::TryLoad<engine::Prefab>("Animations/Fx/Puff"), error);
    ASSERT_TRUE(p->Animation) << error;
    go->SetActive(true);
    std::vector<std::string> shown;
    for (int i = 0; i < 5; ++i) {
        Engine::Frame(kDt);
        shown.push_back(r->enabled() ? Shown(r) : "hidden");
    }
    // The two frames take four steps. On the fifth the player hides the object by disabling its
    // renderer, while the object itself stays active.
    EXPECT_EQ(shown, (std::vector<std::string>{"f0", "f0", "f1", "f1", "hidden"}));
    EXPECT_FALSE(p->Playing());
    p->Loop = true;
    p->Restart();
    // Five steps again, the point at which the first run was hidden. With Loop set it must still
    // be playing, and Restart must have brought the renderer back.
    Engine::RunFrames(5, kDt);
    EXPECT_TRUE(p->Playing());
    EXPECT_TRUE(r->enabled());
}
