// Ads on the phone path, played through the recording bridge with the platform set to the phone:
// the native calls and their order, a finished and a skipped video with pause, resume, counters
// and the audio restore, the failure paths, and the interstitial pacing over level starts.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/native/NativeBridge.h"
#include "engine/native/RecordingNativeBridge.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/menus/SkinLocker.h"
#include "game/platform/AdSDK.h"
#include "game/platform/AdsModify.h"

using engine::Application;
using engine::Engine;
using engine::NativeBridge;
using engine::NativeObject;
using engine::PlayerPrefs;
using engine::RecordingNativeBridge;
using Names = std::vector<std::string>;

namespace {

// Plays video and interstitial requests against a recorded native side and checks the order of
// everything that follows. AdsModify raises the pause event and, a frame later, passes the request
// to AdSDK, which mutes the audio sources and calls the bridge. The test then sends the native
// answer by object and method name, and the caller's callback, the level's resume, the counters
// and the audio restore follow. Handlers write the counter and mute state into one shared log, so
// the log shows order as well as content. The last tests count interstitials over simulated level
// exits.
constexpr double kDt = 1.0 / 60.0;

// Swaps the platform, the bridge and the log sink for the length of one test. All three are
// global, so TearDown has to undo each of them.
class AdsTest : public testing::Test {
protected:
    std::shared_ptr<RecordingNativeBridge> bridge = std::make_shared<RecordingNativeBridge>();
    // The handle the bridge returns for the activity field. It comes back in recorded calls as
    // "#99:android.app.Activity", which shows that the value read was passed on.
    const NativeObject activity{99, "android.app.Activity"};
    // Matching debug messages and the tests' own handlers both write here, which makes their
    // relative order checkable.
    std::vector<std::string> log;
    std::vector<engine::Subscription> level;  // the level controller's handlers
    engine::AudioSource* music = nullptr;     // playing, not muted
    engine::AudioSource* voice = nullptr;     // muted by the player before the video

    void SetUp() override {
        // Platform, bridge and answers must be in place before StartBridge, because the component
        // makes its first native calls as soon as it is added.
        Application::platform = engine::RuntimePlatform::Android;
        NativeBridge::Set(bridge);
        bridge->SetAnswer(AdSDK::PLAYER_CLASS, AdSDK::ACTIVITY_FIELD, activity);
        bridge->SetAnswer("isVideoAvailable", true);
        engine::Debug::SetSink([this](engine::LogLevel, const std::string& m) {
            // rfind with position 0 tests for a prefix. Only messages starting with this tag are
            // kept, so other engine output cannot disturb the exact comparisons.
            if (m.rfind("NQ_Corvu", 0) == 0) log.push_back(m);
        });
        music = engine::GameObject::Create("Music")->AddComponent<engine::AudioSource>();
        voice = engine::GameObject::Create("Voice")->AddComponent<engine::AudioSource>();
        // Gives the restore two different cases: music has to come back on, while voice has to
        // stay muted. Simply unmuting everything would fail on voice.
        voice->mute = true;
    }
    void TearDown() override {
        // The sink captures the fixture, so it has to be removed before the fixture is destroyed.
        engine::Debug::SetSink(nullptr);
        NativeBridge::Set(nullptr);
        Application::Reset();
    }

    // The object name matters: the native side is told to answer to "AdSDK", and SendMessage finds
    // its receiver by that name.
    AdSDK* StartBridge() { return engine::GameObject::Create("AdSDK")->AddComponent<AdSDK>(); }

    // Plays the level controller's part by stopping time on pause and starting it again on resume.
    // The handlers stay attached until level is cleared or the fixture ends.
    void AttachLevel() {
        level.push_back(AdsModify::OnPause.Attach([this] {
            log.push_back("pause");
            engine::Time::timeScale = 0.0f;
        }));
        level.push_back(AdsModify::OnResume.Attach([this] {
            // Count and mute state are read at the moment of the call. An entry of "count=0
            // music=muted" proves that the counters and the audio restore come later.
            log.push_back("resume count=" + std::to_string(AdsModify::PlayVideoCount()) +
                          " music=" + (music->mute ? "muted" : "on"));
            engine::Time::timeScale = 1.0f;
        }));
    }

    // Builds a callback that logs its name with the state it finds. The name is captured by value
    // because the argument is gone by the time the callback runs.
    std::function<void()> Note(const std::string& what) {
        return [this, what] {
            log.push_back(what + " count=" + std::to_string(AdsModify::PlayVideoCount()) +
                          " music=" + (music->mute ? "muted" : "on"));
        };
    }
};

TEST_F(AdsTest, StartUpCreatesTheNativeObjectAndInitialisesWithTheBuildSetting) {
    StartBridge();
    // No frame has run yet, so these calls come from adding the component. The activity is read
    // first because initAd needs it as an argument.
    EXPECT_EQ(bridge->MethodNames(),
              (Names{"mSingleton", "new com.palisade.adforcorvu.PDAdCorvuCommon", "initAd"}));
    auto init = bridge->CallsTo("initAd");
    ASSERT_EQ(init.size(), 1u);
    EXPECT_EQ(init[0].ToString(),
              "static com.palisade.adforcorvu.PDAdCorvuCommon.initAd(#99:android.app.Activity, \"1022\", "
              "\"TapTap\")");
}

TEST_F(AdsTest, AFinishedVideoRunsItsChainInOrderAndRestoresEachSource) {
    StartBridge();
    AttachLevel();
    // Drops the start-up calls, so the checks below see only what the video request causes.
    bridge->ClearCalls();
    ASSERT_TRUE(AdsModify::IsVideoReady());
    // A negative start shows that a finished video sets the count instead of adding to it: the
    // result has to be 5, not 2.
    AdsModify::SetLowerUserCount(-3);

    AdsModify::PlayVideos(Note("complete"), Note("skip"));
    // The level is paused in the PlayVideos call itself, ahead of the frame that asks for the
    // video.
    EXPECT_EQ(log, (Names{"pause"}));
    EXPECT_TRUE(bridge->CallsTo("showVideo").empty()) << "the video is requested one frame later";
    Engine::Frame(kDt);
    auto show = bridge->CallsTo("showVideo");
    ASSERT_EQ(show.size(), 1u);
    // The text form fixes the receiver and both method names. The native side answers through
    // these strings, so they have to match the object and its handlers exactly.
    EXPECT_EQ(show[0].ToString(),
              "static com.palisade.adforcorvu.PDAdCorvuCommon.showVideo(\"\", \"AdSDK\", "
              "\"onCallbackVideoComplete\", \"onCallbackVideoSkipped\")");
    EXPECT_TRUE(music->mute);
    EXPECT_TRUE(voice->mute);
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 0.0f) << "the level waits under the video";

    bridge->SendMessage("AdSDK", "onCallbackVideoComplete", "ok");
    Engine::Frame(kDt);
    EXPECT_EQ(log, (Names{"pause", "NQ_Corvu onCallbackVideoComplete", "complete count=0 music=muted",
                          "resume count=0 music=muted"}));
    EXPECT_EQ(PlayerPrefs::GetInt("VideoCount"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("LowerUserCount"), 5);
    EXPECT_FALSE(music->mute) << "audio restored after the caller and the level";
    EXPECT_TRUE(voice->mute) << "a source muted beforehand stays muted";
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 1.0f);
    // The remembered flags are dropped after the restore, so a later answer has nothing old to
    // apply.
    EXPECT_EQ(AdSDK::RememberedSources(), 0u);
}

TEST_F(AdsTest, ASkippedVideoResumesAndRestoresButCountsNothing) {
    StartBridge();
    AttachLevel();
    AdsModify::PlayVideos(Note("complete"), Note("skip"));
    Engine::Frame(kDt);
    bridge->SendMessage("AdSDK", "onCallbackVideoSkipped", "");
    Engine::Frame(kDt);
    EXPECT_EQ(log, (Names{"pause", "NQ_Corvu onCallbackVideoSkipped", "skip count=0 music=muted",
                          "resume count=0 music=muted"}));
    // Checks that the key is absent, which is stricter than a value of 0: a skipped video must not
    // write the counter at all.
    EXPECT_FALSE(PlayerPrefs::HasKey("VideoCount"));
    EXPECT_EQ(AdsModify::LowerUserCount(), 0);
    EXPECT_FALSE(music->mute);
    EXPECT_TRUE(voice->mute);
}

// Goes straight to AdSDK, so no pause or resume entries appear. The second request finds music
// already muted by the first. If it remembered the flags afresh, music would stay muted for good.
TEST_F(AdsTest, ASecondVideoBeforeTheFirstAnswerKeepsTheFlagsFromBeforeTheFirst) {
    StartBridge();
    AdSDK::ShowVideo("", Note("first"));
    AdSDK::ShowVideo("", Note("second"));
    EXPECT_TRUE(music->mute);
    bridge->SendMessage("AdSDK", "onCallbackVideoComplete", "");
    Engine::Frame(kDt);
    EXPECT_EQ(log, (Names{"NQ_Corvu onCallbackVideoComplete", "second count=0 music=muted"}))
        << "the later request's callbacks replace the earlier ones";
    EXPECT_FALSE(music->mute) << "restored to what it was before the first video";
    EXPECT_TRUE(voice->mute);

    // The callbacks are kept: a stray second answer runs them again, with nothing left to restore.
    music->mute = true;
    bridge->SendMessage("AdSDK", "onCallbackVideoComplete", "");
    Engine::Frame(kDt);
    EXPECT_EQ(log.back(), "second count=0 music=muted");
    EXPECT_TRUE(music->mute);
}

// No native answer is sent, yet skip and resume run in the same frame as the request. Otherwise a
// failed call would leave the level waiting for an answer that never arrives.
TEST_F(AdsTest, AFailedNativeShowVideoRunsTheSkipChainAtOnce) {
    StartBridge();
    AttachLevel();
    bridge->SetFailure(AdSDK::NATIVE_CLASS, "showVideo", "no activity");
    // Replaces the fixture's sink, so messages from the failing call stay out of log and only the
    // handlers' entries are compared.
    engine::Debug::SetSink([](engine::LogLevel, const std::string&) {});
    AdsModify::PlayVideos(Note("complete"), Note("skip"));
    Engine::Frame(kDt);
    // The state "muted" in the skip entry shows that the sources are muted before the native call
    // is tried, so the failure path has to restore them too.
    EXPECT_EQ(log, (Names{"pause", "skip count=0 music=muted", "resume count=0 music=muted"}));
    EXPECT_FALSE(music->mute);
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 1.0f) << "the level is not left paused";
}

TEST_F(AdsTest, HandlersOfAnEndedSceneAreNotCalledButTheCountersStillRun) {
    StartBridge();
    AttachLevel();
    engine::GameObject* menu = engine::GameObject::Create("Menu");
    // The third argument ties the callbacks to an object. Once that object is destroyed they are
    // not run, which keeps them from reaching into a scene that has ended.
    AdsModify::PlayVideos(Note("complete"), Note("skip"), menu);
    Engine::Frame(kDt);
    engine::Destroy(menu);  // the scene ends while the video plays
    level.clear();          // and the level controller detaches its handlers
    // Gives the destruction a frame to take effect before the answer arrives.
    Engine::Frame(kDt);
    bridge->SendMessage("AdSDK", "onCallbackVideoComplete", "");
    Engine::Frame(kDt);
    // Neither "complete" nor a resume entry may appear, while the counters below still have to
    // change, because they belong to the player and not to the scene.
    EXPECT_EQ(log, (Names{"pause", "NQ_Corvu onCallbackVideoComplete"}));
    EXPECT_EQ(AdsModify::PlayVideoCount(), 1);
    EXPECT_EQ(AdsModify::LowerUserCount(), 5);
    EXPECT_FALSE(music->mute);
}

TEST_F(AdsTest, OfflineNothingIsAskedAndNoCallbackRuns) {
    StartBridge();
    AttachLevel();
    bridge->ClearCalls();
    Application::internetReachability = engine::NetworkReachability::NotReachable;
    // The bridge would answer true here, so the false comes from the reachability check. The empty
    // call list further down confirms that the native side was not even asked.
    EXPECT_FALSE(AdsModify::IsVideoReady());
    EXPECT_FALSE(AdSDK::IsInterstitialAvailable(""));
    AdSDK::ShowInterstitial("");
    AdsModify::PlayVideos(Note("complete"), Note("skip"));
    Engine::Frame(kDt);
    EXPECT_TRUE(bridge->calls().empty());
    EXPECT_FALSE(music->mute) << "nothing muted for a video that never comes";
    EXPECT_EQ(log, (Names{"pause", "resume count=0 music=on"})) << "no caller callback; the level is resumed";
    EXPECT_EQ(AdsModify::PlayVideoCount(), 0);
}

TEST_F(AdsTest, NativeAnswersWithoutCallbacksOnlyLog) {
    StartBridge();
    bridge->SendMessage("AdSDK", "onCallbackVideoSkipped", "");
    Engine::Frame(kDt);
    // No video was requested, so there is no callback to run. The answer must still be accepted
    // and leave just its log message.
    EXPECT_EQ(log, (Names{"NQ_Corvu onCallbackVideoSkipped"}));
}

TEST_F(AdsTest, ATapWhileNoVideoIsLoadedInitialisesAgain) {
    StartBridge();
    Engine::Frame(kDt);
    bridge->ClearCalls();
    engine::Input::ScriptMouseButtonDown(0);
    Engine::Frame(kDt);
    EXPECT_EQ(bridge->MethodNames(), (Names{"isVideoAvailable"})) << "a video is loaded: no init";

    bridge->SetAnswer("isVideoAvailable", false);
    // The button is released for a frame, so the next press counts as a new tap. The calls are
    // cleared after that frame to leave only those of the tap.
    engine::Input::ScriptMouseButtonUp(0);
    Engine::Frame(kDt);
    bridge->ClearCalls();
    engine::Input::ScriptMouseButtonDown(0);
    Engine::Frame(kDt);
    EXPECT_EQ(bridge->MethodNames(), (Names{"isVideoAvailable", "initAd"}));
}

TEST_F(AdsTest, BannersAndInterstitialsAreForwarded) {
    StartBridge();
    bridge->ClearCalls();
    bridge->SetAnswer("isInterstitialAvailable", true);
    AdSDK::ShowBanner("");
    AdSDK::HideBanner("");
    EXPECT_TRUE(AdSDK::IsInterstitialAvailable(""));
    AdSDK::ShowInterstitial("");
    // isInterstitialAvailable appears once, from the explicit question. ShowInterstitial does not
    // ask again, so checking availability is up to its caller.
    EXPECT_EQ(bridge->MethodNames(),
              (Names{"showBanner", "hideBanner", "isInterstitialAvailable", "showInterstitial"}));
}

// No AdSDK object is created and the bridge must stay unused. The video still takes one frame to
// start, but it finishes in that frame and counts like a real one.
TEST_F(AdsTest, InTheEditorAVideoCompletesAtOnceWithoutMuting) {
    Application::platform = engine::RuntimePlatform::LinuxEditor;
    AttachLevel();
    AdsModify::PlayVideos(Note("complete"), Note("skip"));
    Engine::Frame(kDt);
    EXPECT_EQ(log, (Names{"pause", "complete count=0 music=on", "resume count=0 music=on"}));
    EXPECT_EQ(AdsModify::PlayVideoCount(), 1);
    EXPECT_TRUE(bridge->calls().empty());
}

// One level: its start lowers the count, its exit asks whether to show an interstitial.
int PlayLevel(const std::shared_ptr<RecordingNativeBridge>& bridge) {
    // The count goes down before the exit asks, so the decision already includes the level being
    // left. A count of 1 is therefore 0 when ShowInstal looks at it.
    AdsModify::SetLowerUserCount(AdsModify::LowerUserCount() - 1);
    // The recorded calls add up over the whole test, so the difference gives the interstitials of
    // this one level.
    const size_t before = bridge->CallsTo("showInterstitial").size();
    AdsModify::ShowInstal();
    return static_cast<int>(bridge->CallsTo("showInterstitial").size() - before);
}

TEST_F(AdsTest, PacingAfterAVideoAndForANewInstall) {
    StartBridge();
    ASSERT_EQ(SkinLocker::Count(), 0) << "a level entered without the menu";
    // A new install starts at 0 and the level lowers it to -1. With no video credit left, the exit
    // shows an interstitial.
    EXPECT_EQ(PlayLevel(bridge), 1) << "a new install sees one from the first exit on";
    EXPECT_GT(SkinLocker::Count(), 1) << "the skin lock table was loaded on demand";
    EXPECT_EQ(AdsModify::LowerUserCount(), -1);
    EXPECT_EQ(AdsModify::LowerUserInterval(), 0);

    // Empty callbacks are allowed, and the finished video still sets the count to 5.
    AdsModify::PlayVideos({}, {});
    Engine::Frame(kDt);
    bridge->SendMessage("AdSDK", "onCallbackVideoComplete", "");
    Engine::Frame(kDt);
    ASSERT_EQ(AdsModify::LowerUserCount(), 5);
    std::vector<int> shown;
    for (int i = 0; i < 8; ++i) shown.push_back(PlayLevel(bridge));
    // The eight exits see the counts 4, 3, 2, 1, 0, -1, -2 and -3. An interstitial comes as soon
    // as the count is 0 or less, which is from the fifth exit on.
    EXPECT_EQ(shown, (std::vector<int>{0, 0, 0, 0, 1, 1, 1, 1}));
    EXPECT_EQ(AdsModify::LowerUserCount(), -3) << "no lower limit";
}

TEST_F(AdsTest, APlayerWithEverySkinUnlockedNeverSeesAnInterstitial) {
    StartBridge();
    // The table has to be loaded before its flags are set. While it is empty the loop would unlock
    // nothing, and the first exit would load it with its skins still locked.
    SkinLocker::Load();
    ASSERT_GT(SkinLocker::Count(), 1);
    for (int i = 0; i < SkinLocker::Count(); ++i) SkinLocker::Unlocked()[static_cast<size_t>(i)] = true;
    // These exits see the counts -1, -2 and -3, which would each show an interstitial for other
    // players, so the zeros come from the unlocked skins alone.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(PlayLevel(bridge), 0);
    EXPECT_EQ(AdsModify::LowerUserInterval(), 0) << "not even counted";
}

}  // namespace
