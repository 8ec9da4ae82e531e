// The Animator: transitions on parameters and exit times, events once per pass and in order,
// events that act back on the scene, time scale and speed, and a controller loaded from files.
#include <gtest/gtest.h>

#include "AnimationTestSupport.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorControllerReader.h"
#include "engine/content/Resources.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Time.h"
#include "support/Unwrap.h"

using namespace engine;
using animtest::Clip;
using animtest::Controller;
using animtest::EventLog;
using Calls = std::vector<std::string>;

namespace {

constexpr double kDt = 0.125;  // exact in binary: frame sums hit key and event times exactly

// Idle holds x = 0, Walk moves x from 0 to 4 over 1 s and loops; Hit plays once.
class AnimatorTest : public testing::Test {
protected:
    // Keyed by the name a controller's "clip" uses. Make resolves those names at once, so a test
    // must add its own clips before calling it.
    std::map<std::string, std::shared_ptr<AnimationClip>> clips;
    GameObject* go = nullptr;
    Animator* animator = nullptr;

    void SetUp() override {
        EventLog::Calls().clear();
        clips["Idle"] = Clip(R"({"length": 1, "loop": true, "tracks": [
            {"path": "", "property": "position", "keys": [{"time": 0, "value": [0, 0, 0]}]}]})",
                             "A/Idle");
        // Walk covers 4 units in 1 s, so one kDt frame moves x by 0.5. Its "step" event lies
        // half-way through the pass, and tests that expect an exact event list have to stop short
        // of it or use another clip.
        clips["Walk"] = Clip(R"({"length": 1, "loop": true, "tracks": [
            {"path": "", "property": "position", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [4, 0, 0]}]}],
            "events": [{"time": 0.5, "function": "Mark", "argument": "step"}]})",
                             "A/Walk");
        // No "loop" here, so the clip ends at 0.5 s. The event at time 0 checks that entering a
        // state fires what lies on its very first instant.
        clips["Hit"] = Clip(R"({"length": 0.5, "tracks": [
            {"path": "", "property": "position", "keys": [{"time": 0, "value": [0, 9, 0]}]}],
            "events": [{"time": 0, "function": "Mark", "argument": "hit"}]})",
                            "A/Hit");
    }

    // The log component shares the object with the Animator because clip events call methods
    // there, and Raise looks up the Animator next to itself. The controller is in place before the
    // first frame, so parameters can be read and set as soon as this returns.
    Animator* Make(const std::string& controllerJson) {
        go = GameObject::Create("Actor");
        go->AddComponent<EventLog>();
        animator = go->AddComponent<Animator>();
        animator->controller = Controller(controllerJson, clips);
        return animator;
    }
    float X() const { return go->transform()->localPosition().x; }
};

// Idle is the starting state: it is listed first and no "defaultState" is given. The "*"
// transition can leave from whichever state is current. Hit returns without a condition; its exit
// time counts in clip lengths, so 1 means 0.5 s for the half-second clip.
const char* kWalker = R"({
  "parameters": [{"name": "walk", "type": "BOOL"}, {"name": "hit", "type": "TRIGGER"}],
  "states": [{"name": "Idle", "clip": "Idle"}, {"name": "Walk", "clip": "Walk"}, {"name": "Hit", "clip": "Hit"}],
  "transitions": [
    {"from": "Idle", "to": "Walk", "conditions": [{"parameter": "walk", "mode": "IF"}]},
    {"from": "Walk", "to": "Idle", "conditions": [{"parameter": "walk", "mode": "IF_NOT"}]},
    {"from": "*", "to": "Hit", "conditions": [{"parameter": "hit", "mode": "IF"}]},
    {"from": "Hit", "to": "Idle", "hasExitTime": true, "exitTime": 1}]})";

TEST_F(AnimatorTest, BoolParameterSwitchesStatesInTheFrameItIsSet) {
    Make(kWalker);
    Engine::RunFrames(2, kDt);
    EXPECT_EQ(animator->currentStateName(), "Idle");
    animator->SetBool("walk", true);
    EXPECT_TRUE(animator->GetBool("walk"));
    // The parameter set between frames takes effect in this one. Walk is entered at its time 0 and
    // does not also advance by kDt, which is why x is still 0.
    Engine::Frame(kDt);
    EXPECT_EQ(animator->currentStateName(), "Walk");
    EXPECT_FLOAT_EQ(X(), 0) << "the new state shows its first frame";
    // Two frames bring Walk to 0.25 s, and a quarter of the way from 0 to 4 is 1.
    Engine::RunFrames(2, kDt);
    EXPECT_FLOAT_EQ(X(), 1);
    animator->SetBool("walk", false);
    Engine::Frame(kDt);
    EXPECT_EQ(animator->currentStateName(), "Idle");
}

TEST_F(AnimatorTest, TriggerIsUsedUpAndExitTimeEndsTheOneShotState) {
    Make(kWalker);
    Engine::Frame(kDt);
    animator->SetTrigger("hit");
    Engine::Frame(kDt);
    EXPECT_EQ(animator->currentStateName(), "Hit");
    // GetBool also reads a trigger. It must be false by now, or the "*" transition could fire
    // again.
    EXPECT_FALSE(animator->GetBool("hit")) << "the transition used the trigger";
    EXPECT_EQ(EventLog::Calls(), (Calls{"Mark(hit)"})) << "time-0 event on entering";
    Engine::RunFrames(3, kDt);
    EXPECT_EQ(animator->currentStateName(), "Hit") << "0.375 of 0.5 s";
    Engine::Frame(kDt);
    EXPECT_EQ(animator->currentStateName(), "Idle") << "exit time 1 reached at 0.5 s";
    // These frames give a leftover trigger time to send Idle back to Hit, which would also log a
    // second "Mark(hit)".
    Engine::RunFrames(4, kDt);
    EXPECT_EQ(animator->currentStateName(), "Idle") << "no second pass: the trigger was used";
    EXPECT_EQ(EventLog::Calls().size(), 1u);
}

TEST_F(AnimatorTest, LoopingExitTimeWaitsForTheNextCrossing) {
    Make(R"({"parameters": [{"name": "stop", "type": "BOOL"}],
             "states": [{"name": "Walk", "clip": "Walk"}, {"name": "Idle", "clip": "Idle"}],
             "transitions": [{"from": "Walk", "to": "Idle", "hasExitTime": true, "exitTime": 0.5,
                              "conditions": [{"parameter": "stop", "mode": "IF"}]}]})");
    // Unlike a state entered by a transition, the default state already advances in its first
    // frame, so six frames give 6 x 0.125 = 0.75.
    Engine::RunFrames(6, kDt);  // 0.75 into the first pass, past the exit point
    animator->SetBool("stop", true);
    Engine::RunFrames(5, kDt);  // 1.375
    EXPECT_EQ(animator->currentStateName(), "Walk");
    Engine::Frame(kDt);  // 1.5: the next exit point
    EXPECT_EQ(animator->currentStateName(), "Idle");
}

TEST_F(AnimatorTest, IntAndFloatConditions) {
    Make(R"({"parameters": [{"name": "n", "type": "INT", "default": 2}, {"name": "f", "type": "FLOAT"}],
             "states": [{"name": "Idle", "clip": "Idle"}, {"name": "Walk", "clip": "Walk"}, {"name": "Hit"}],
             "transitions": [{"from": "Idle", "to": "Walk", "conditions": [{"parameter": "n", "mode": "EQUALS", "threshold": 3},
                                                                         {"parameter": "f", "mode": "GREATER", "threshold": 0.5}]},
                             {"from": "Walk", "to": "Hit", "conditions": [{"parameter": "f", "mode": "LESS", "threshold": 0}]}]})");
    EXPECT_EQ(animator->GetInteger("n"), 2);
    animator->SetInteger("n", 3);
    // n is now 3 and meets EQUALS, but f has not been set and is not above 0.5, so one true
    // condition out of two must not switch the state.
    Engine::Frame(kDt);
    EXPECT_EQ(animator->currentStateName(), "Idle") << "every condition must hold";
    animator->SetFloat("f", 0.75f);
    Engine::Frame(kDt);
    EXPECT_EQ(animator->currentStateName(), "Walk");
    animator->SetFloat("f", -1);
    Engine::Frame(kDt);
    EXPECT_EQ(animator->currentStateName(), "Hit");
}

// The events are listed as c, a, b on purpose, so the expected order a, b, c also depends on the
// reader sorting them by time.
TEST_F(AnimatorTest, EventsFireOncePerPassInOrderAlsoWhenAFrameSkipsPasses) {
    clips["Beat"] = Clip(R"({"length": 1, "loop": true, "events": [
        {"time": 0.5, "function": "Mark", "argument": "c"}, {"time": 0, "function": "Mark", "argument": "a"},
        {"time": 0.25, "function": "Mark", "argument": "b"}]})",
                         "A/Beat");
    Make(R"({"states": [{"name": "Beat", "clip": "Beat"}]})");
    // Raises the cap on a frame's length, so that the single 2.75 s step below is not cut short.
    Time::maximumDeltaTime = 10;
    // The step covers two whole passes and the third up to 0.75. Its last event, c, lies at 2.5,
    // so three passes of three events make nine calls.
    Engine::Frame(2.75);
    EXPECT_EQ(EventLog::Calls(), (Calls{"Mark(a)", "Mark(b)", "Mark(c)", "Mark(a)", "Mark(b)", "Mark(c)",
                                        "Mark(a)", "Mark(b)", "Mark(c)"}));
    EventLog::Calls().clear();
    Engine::Frame(0.25);  // reaches 3.0: the fourth pass starts
    EXPECT_EQ(EventLog::Calls(), (Calls{"Mark(a)"}));
    EventLog::Calls().clear();
    // At 3.125 the time is between a at 3.0 and b at 3.25. Nothing may fire, and a must not repeat
    // although it was hit exactly by the frame before.
    Engine::Frame(0.125);
    EXPECT_TRUE(EventLog::Calls().empty());
    Engine::Frame(0.125);
    EXPECT_EQ(EventLog::Calls(), (Calls{"Mark(b)"}));
}

TEST_F(AnimatorTest, EventsOfAClampedClipFireOnceAndSpeedScalesPlayback) {
    clips["Once"] =
        Clip(R"({"length": 1, "events": [{"time": 1, "function": "Mark", "argument": "end"}]})", "A/Once");
    Make(R"({"states": [{"name": "Once", "clip": "Once"}]})");
    animator->speed = 2;
    // Three frames at double speed give 3 x 0.125 x 2 = 0.75 of the 1 s clip, just short of the
    // event at its end.
    Engine::RunFrames(3, kDt);
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.75f);
    EXPECT_TRUE(EventLog::Calls().empty());
    // Ten more frames add 2.5 s of clip time and run far past the end. A clip without "loop" stays
    // there, so the end event must not fire again.
    Engine::RunFrames(10, kDt);
    EXPECT_EQ(EventLog::Calls(), (Calls{"Mark(end)"}));
    animator->speed = 0;
    // Taken after the speed change and compared with itself later, so the test does not depend on
    // how normalizedTime counts beyond the end of a clip.
    float t = animator->normalizedTime();
    Engine::RunFrames(3, kDt);
    EXPECT_FLOAT_EQ(animator->normalizedTime(), t);
}

TEST_F(AnimatorTest, ScaledTimeStopsAtTimeScaleZeroUnlessUnscaled) {
    Make(R"({"states": [{"name": "Walk", "clip": "Walk"}]})");
    Time::timeScale = 0;
    Engine::RunFrames(2, kDt);
    EXPECT_FLOAT_EQ(X(), 0);
    // The mode is switched on a running Animator. The two frames under time scale 0 added nothing,
    // so x = 1 comes from the next two alone: 0.25 s of a walk at 4 units per second.
    animator->updateMode = AnimatorUpdateMode::UNSCALED_TIME;
    Engine::RunFrames(2, kDt);
    EXPECT_FLOAT_EQ(X(), 1);
}

TEST_F(AnimatorTest, EventThatSetsAParameterTakesEffectInTheSameFrame) {
    clips["Call"] = Clip(
        R"({"length": 1, "events": [{"time": 0.25, "function": "Raise", "argument": "walk"}]})", "A/Call");
    Make(R"({"parameters": [{"name": "walk", "type": "BOOL"}],
             "states": [{"name": "Call", "clip": "Call"}, {"name": "Walk", "clip": "Walk"}],
             "transitions": [{"from": "Call", "to": "Walk", "conditions": [{"parameter": "walk", "mode": "IF"}]}]})");
    // The event at 0.25 is reached in the second frame. The state must be Walk when that frame
    // ends, so transitions have to be checked after the frame's events have run; checking them
    // before would delay the switch by a frame.
    Engine::RunFrames(2, kDt);
    EXPECT_EQ(EventLog::Calls(), (Calls{"Raise(walk)"}));
    EXPECT_EQ(animator->currentStateName(), "Walk");
}

struct StopCase {
    // Serves twice: as the "function" in the clip JSON and as the expected log entry. That works
    // because these methods take no argument and log their bare name.
    const char* function;
    bool objectSurvivesFrame;
};

class AnimatorStopTest : public AnimatorTest, public testing::WithParamInterface<StopCase> {};

TEST_P(AnimatorStopTest, EventThatEndsTheObjectStopsTheRemainingEvents) {
    // The three events share the time 0.25, so their order is the order of listing. The middle one
    // ends or hides the object while the Animator is still working through that frame's events.
    clips["End"] =
        Clip(std::string(R"({"length": 1, "events": [{"time": 0.25, "function": "Mark", "argument": "1"},
        {"time": 0.25, "function": ")") +
                 GetParam().function + R"("}, {"time": 0.25, "function": "Mark", "argument": "2"}]})",
             "A/End");
    Make(R"({"states": [{"name": "End", "clip": "End"}]})");
    // The raw pointer go can't be tested after the object is destroyed. Ref gives null then, which
    // is what the last expectation reads.
    Ref<GameObject> ref(go);
    // The events come in the second frame; the third makes sure that "Mark(2)" isn't merely
    // delivered late.
    Engine::RunFrames(3, kDt);
    EXPECT_EQ(EventLog::Calls(), (Calls{"Mark(1)", GetParam().function}));
    EXPECT_EQ(ref.Get() != nullptr, GetParam().objectSurvivesFrame);
}

INSTANTIATE_TEST_SUITE_P(Ways, AnimatorStopTest,
                         testing::Values(StopCase{"Kill", false}, StopCase{"KillNow", false},
                                         StopCase{"Hide", true}));

TEST_F(AnimatorTest, UnknownParameterIsReportedOnceAndIgnored) {
    Make(kWalker);
    std::vector<std::string> warnings;
    // The sink holds a reference to the local vector, so it has to be removed before the vector
    // goes away. It is reset before the ASSERT below, which can leave the test early.
    Debug::SetSink([&](LogLevel level, const std::string& m) {
        if (level == LogLevel::WARNING) warnings.push_back(m);
    });
    // The repeated "swim" call must stay silent, while the int written to the bool "walk" is a
    // different problem. That makes two warnings from three calls, and neither parameter may read
    // true afterwards.
    animator->SetBool("swim", true);
    animator->SetBool("swim", true);
    animator->SetInteger("walk", 1);
    Debug::SetSink(nullptr);
    EXPECT_FALSE(animator->GetBool("swim"));
    EXPECT_FALSE(animator->GetBool("walk"));
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("no parameter \"swim\""), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[1].find("is a bool parameter, used as int"), std::string::npos) << warnings[1];
}

TEST_F(AnimatorTest, ReenablingRestartsTheDefaultStateAndKeepsParameters) {
    Make(kWalker);
    animator->SetBool("walk", true);
    Engine::RunFrames(3, kDt);
    ASSERT_EQ(animator->currentStateName(), "Walk");
    go->SetActive(false);
    Engine::RunFrames(2, kDt);
    // Enabling starts again at Idle, but "walk" is still true, so a single frame is enough to be
    // in Walk.
    go->SetActive(true);
    EXPECT_TRUE(animator->GetBool("walk"));
    Engine::Frame(kDt);
    EXPECT_EQ(animator->currentStateName(), "Walk") << "back through Idle with walk still set";
    // Play changes the state at once; no frame runs before the name is read.
    animator->Play("Hit");
    EXPECT_EQ(animator->currentStateName(), "Hit");
}

struct BadController {
    const char* json;
    // Must directly follow "C.controller.json: " in the report. It may stop before the end of the
    // message.
    const char* expected;
};

class ControllerReaderErrorTest : public testing::TestWithParam<BadController> {};

TEST_P(ControllerReaderErrorTest, NamesFileAndJsonPath) {
    std::vector<std::string> errors;
    // Takes the place of loading clip files. The text of a failure here comes back in the report
    // behind the JSON path of the reference, as in "/states/0/clip: no clip".
    auto clips = [](const std::string& p) {
        using R = engine::Result<std::shared_ptr<AnimationClip>>;
        if (p == "Good") return R::Success(std::make_shared<AnimationClip>());
        return R::Failure("no clip \"" + p + "\"");
    };
    EXPECT_EQ(AnimatorControllerReader::Read(GetParam().json, "C.controller.json", clips, errors), nullptr);
    std::string all;
    // The reader can report several problems, so they are joined and the expected one may be at
    // any position.
    for (auto& e : errors) all += e + "\n";
    EXPECT_NE(all.find(std::string("C.controller.json: ") + GetParam().expected), std::string::npos) << all;
}

// List positions in the paths count from zero: "/states/1/name" is the second state's name. A
// self-transition on a bool alone is refused because the bool stays true and would restart the
// state again and again; a trigger is used up, and an exit time has to be reached first. GREATER
// is refused for a bool, which has no size to compare.
INSTANTIATE_TEST_SUITE_P(
    Cases, ControllerReaderErrorTest,
    testing::Values(
        BadController{R"({"states": []})", "/states: a controller needs at least one state"},
        BadController{R"({"states": [{"name": "A", "clip": "Missing"}]})",
                      "/states/0/clip: no clip \"Missing\""},
        BadController{R"({"states": [{"name": "A"}, {"name": "A"}]})", "/states/1/name: a second state"},
        BadController{R"({"states": [{"name": "A"}], "defaultState": "B"})", "/defaultState: no state \"B\""},
        BadController{R"({"parameters": [{"name": "p", "type": "STRING"}], "states": [{"name": "A"}]})",
                      "/parameters/0/type: expected one of BOOL, TRIGGER, INT, FLOAT"},
        BadController{
            R"({"parameters": [{"name": "p", "type": "INT", "default": 1.5}], "states": [{"name": "A"}]})",
            "/parameters/0/default: expected a whole number"},
        BadController{
            R"({"parameters": [{"name": "p", "type": "BOOL"}], "states": [{"name": "A"}, {"name": "B"}],
                          "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "q", "mode": "IF"}]}]})",
            "/transitions/0/conditions/0/parameter: no parameter \"q\""},
        BadController{
            R"({"parameters": [{"name": "p", "type": "BOOL"}], "states": [{"name": "A"}, {"name": "B"}],
                          "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "p", "mode": "GREATER", "threshold": 1}]}]})",
            "/transitions/0/conditions/0/mode: \"GREATER\" does not apply"},
        BadController{
            R"({"states": [{"name": "A"}, {"name": "B"}], "transitions": [{"from": "A", "to": "B"}]})",
            "/transitions/0: a transition needs at least one condition or an exit time"},
        BadController{
            R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "C", "hasExitTime": true}]})",
            "/transitions/0/to: no state \"C\""},
        BadController{R"({"parameters": [{"name": "p", "type": "BOOL"}], "states": [{"name": "A"}],
                          "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "p", "mode": "IF"}]}]})",
                      "/transitions/0: a transition to its own state needs an exit time or a trigger"},
        BadController{R"({"states": [{"name": "A"}], "blend": 1})", "/blend: unknown key"}));

class AnimatorFileTest : public animtest::ContentFolder {};

TEST_F(AnimatorFileTest, TemplateWithAnimatorLoadsControllerAndClipsFromFiles) {
    // The files refer to one another by path without extension, and the prefab leads to the
    // controller and on to the clip. They have to exist before the prefab is loaded.
    Write("Anim/Door/Open.anim.json", R"({"length": 0.5, "tracks": [
        {"path": "Panel", "property": "rotation", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.5, "value": [0, 90, 0]}]}],
        "events": [{"time": 0.5, "function": "Mark", "argument": "opened"}]})");
    Write("Anim/Door/Door.controller.json", R"({"parameters": [{"name": "start", "type": "BOOL"}],
        "states": [{"name": "Shut"}, {"name": "Open", "clip": "Anim/Door/Open"}],
        "transitions": [{"from": "Shut", "to": "Open", "conditions": [{"parameter": "start", "mode": "IF"}]}]})");
    Write("Anim/Door.prefab.json",
          R"({"name": "Door", "components": [{"type": "Animator", "controller": "Anim/Door/Door",
        "speed": 0.5}, {"type": "EventLog"}], "children": [{"name": "Panel"}]})");
    auto prefab = Resources::Load<Prefab>("Anim/Door");
    ASSERT_NE(prefab, nullptr);
    GameObject* door = Instantiate(*prefab);
    auto* a = door->GetComponent<Animator>();
    ASSERT_NE(a, nullptr);
    EXPECT_FLOAT_EQ(a->speed, 0.5f);
    a->SetBool("start", true);
    // The first frame enters Open at time 0. The other eight advance it by 8 x 0.125 x 0.5 = 0.5
    // s, the full clip, so the panel reaches 90 degrees and the event at 0.5 fires.
    Engine::RunFrames(9, 0.125);  // one to switch, eight at half speed
    EXPECT_NEAR(door->transform()->Find("Panel")->localEulerAngles().y, 90, 1e-3);
    EXPECT_EQ(EventLog::Calls(), (Calls{"Mark(opened)"}));
    // Parameter values belong to the instance; setting "start" on the door must not reach the
    // prefab it was made from.
    EXPECT_FALSE(prefab->root()->GetComponent<Animator>()->GetBool("start")) << "the template is untouched";

    // The controller itself is well formed, but its clip file does not exist. The load must fail
    // and name the controller's file and the place of the reference.
    Write("Anim/Bad.controller.json", R"({"states": [{"name": "S", "clip": "Anim/Nope"}]})");
    std::string error;
    EXPECT_EQ(Unwrap(Resources::TryLoad<AnimatorController>("Anim/Bad"), error), nullptr);
    EXPECT_NE(error.find("Anim/Bad.controller.json: /states/0/clip: no clip \"Anim/Nope\""),
              std::string::npos)
        << error;
}

}  // namespace
