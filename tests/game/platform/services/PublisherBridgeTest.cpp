// The publisher bridge, the popups and the more-games page on the phone (recorded native calls,
// in the order the phone must see them) and on the desktop (in-game stand-ins).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/native/NativeBridge.h"
#include "engine/native/RecordingNativeBridge.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/WallClock.h"
#include "game/platform/AdSDK.h"
#include "game/platform/AndroidNativePopup.h"
#include "game/platform/EditorPopup.h"
#include "game/platform/IOSNativePopup.h"
#include "game/platform/MoreGameWebView.h"
#include "game/platform/NQSDK.h"
#include "game/platform/NativePopupManager.h"
#include "game/platform/PalisadeBuildSetting.h"
#include "game/platform/ServiceHosts.h"
#include "game/platform/services/ConfigServer.h"
#include "game/ui/Touch.h"
#include "support/LogCapture.h"
#include "support/ScreenFixture.h"
#include "support/Unwrap.h"

using engine::Application;
using engine::Engine;
using engine::NativeBridge;
using engine::NativeObject;
using engine::RecordingNativeBridge;
using engine::RuntimePlatform;

namespace {

// Runs the phone side of the platform code against a bridge that records native calls instead of
// making them. Tests prepare answers or failures on the bridge, let the code run, and compare the
// recorded calls and their order. Replies from the phone are played back through the same bridge,
// as messages to a named object or as calls to a listener.
class PhoneTest : public testing::Test {
protected:
    // Shared with NativeBridge, so the test can still prepare answers and read calls after handing
    // it over.
    std::shared_ptr<RecordingNativeBridge> bridge = std::make_shared<RecordingNativeBridge>();
    // Appears as #900:android.app.Activity in the recorded arguments, which shows that this very
    // object was passed on.
    NativeObject activity{900, "android.app.Activity"};

    void SetUp() override {
        Application::platform = RuntimePlatform::Android;
        NativeBridge::Set(bridge);
        // The code under test fetches the current activity from this field, so the answer must be
        // ready before an SDK object is created.
        bridge->SetAnswer(AdSDK::PLAYER_CLASS, AdSDK::ACTIVITY_FIELD, activity);
    }
    // The bridge is global, so it is put back to keep the recording one out of the next test.
    void TearDown() override { NativeBridge::Reset(); }

    // The object name matters: the phone sends its callbacks to an object called NQSDK.
    NQSDK* MakeSdk() { return engine::GameObject::Create("NQSDK")->AddComponent<NQSDK>(); }
    // The calls to the publisher class, as "method(args)".
    std::vector<std::string> SdkCalls() const {
        std::vector<std::string> out;
        for (auto& c : bridge->calls())
            if (c.className == NQSDK::NATIVE_CLASS) {
                std::string s = c.method + "(";
                for (size_t i = 0; i < c.args.size(); ++i)
                    s += (i ? ", " : "") + engine::NativeValueText(c.args[i]);
                out.push_back(s + ")");
            }
        return out;
    }
};

TEST_F(PhoneTest, InitSequenceRunsOnceWithTheConfigurationAndRegistersAfterTheCall) {
    servicetest::ConfigServer server;
    // Short distinct values make it visible which entry ends up in which call: UK in initUmeng, TK
    // and TN in initTT.
    server.Answer(
        R"({"errno":100,"info":{"umeng_key":"UK","TTKey":"TK","TTName":"TN","rate_url_taptap":"R"}})");
    std::string error;
    ASSERT_TRUE(Unwrap(ServiceHosts::Set(ServiceHosts::Kind::CONFIG, server.Host()), error));
    // The registration call carries this time, seconds included, so a fixed clock makes its
    // argument predictable.
    engine::ManualClock clock(*engine::LocalDateTime::Make(2019, 3, 7, 14, 5, 9));
    clock.Install();

    NQSDK* sdk = MakeSdk();
    // The key is written after the registration call, the last of the sequence, so once it exists
    // the calls before it have been recorded.
    ASSERT_TRUE(servicetest::PumpUntil([&] { return engine::PlayerPrefs::HasKey(NQSDK::TT_REGISTER_KEY); }));
    const std::vector<std::string> expected = {"new com.palisade.sdkforcorvu.PDCommon()",
                                               "initZeb(#900:android.app.Activity, \"1022\")",
                                               "initUmeng(#900:android.app.Activity, \"UK\", \"TapTap\")",
                                               "setUmengLog(true)",
                                               "initTT(\"TK\", \"TapTap\", \"TN\")",
                                               "TTeventRegister(\"2019-03-07T14:05:09\")"};
    auto calls = SdkCalls();
    calls.front() = "new com.palisade.sdkforcorvu.PDCommon()";  // creation carries no method name
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(server.Queries(), (std::vector<std::string>{"gameid=1022&type=a"}));

    // A second resume refreshes the configuration, without initialising again.
    bridge->ClearCalls();
    server.Answer(R"({"errno":100,"info":{"TTKey":"TK2"}})");
    sdk->OnApplicationPause(true);
    sdk->OnApplicationPause(false);
    // The refresh runs in the background, so the test waits until the new value has arrived before
    // it looks at the calls.
    ASSERT_TRUE(servicetest::PumpUntil([&] { return sdk->getJsonInfo("TTKey") == "TK2"; }));
    EXPECT_EQ(SdkCalls(), (std::vector<std::string>{"onPause(#900:android.app.Activity)",
                                                    "onResume(#900:android.app.Activity)"}));
    // The second answer names TTKey only. It is merged into the known entries and does not replace
    // the whole set.
    EXPECT_EQ(sdk->getJsonInfo("umeng_key"), "UK") << "entries not in the answer stay";
}

TEST_F(PhoneTest, RegistrationIsStoredOnlyWhenTheNativeCallSucceeded) {
    servicetest::ConfigServer server;
    server.Answer(R"({"errno":100,"info":{"TTKey":"TK"}})");
    std::string error;
    ASSERT_TRUE(Unwrap(ServiceHosts::Set(ServiceHosts::Kind::CONFIG, server.Host()), error));
    // The failing call is still recorded, which is what the wait below relies on.
    bridge->SetFailure(NQSDK::NATIVE_CLASS, "TTeventRegister", "no analytics library");
    NQSDK* sdk = MakeSdk();
    ASSERT_TRUE(servicetest::PumpUntil([&] { return !bridge->CallsTo("TTeventRegister").empty(); }));
    // A few more frames give the SDK the chance to store the key wrongly; without them the check
    // could pass too early.
    Engine::RunFrames(2);
    // A failed registration does not undo the initialisation. Since the key stays unset, the
    // registration is not taken as done.
    EXPECT_TRUE(sdk->Initialized());
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(NQSDK::TT_REGISTER_KEY));
}

TEST_F(PhoneTest, OfflineAtStartInitialisesAtTheFirstReachableResume) {
    // Set before the SDK object is created, so its start already finds the phone offline.
    Application::internetReachability = engine::NetworkReachability::NotReachable;
    NQSDK* sdk = MakeSdk();
    Engine::RunFrames(3);
    EXPECT_TRUE(bridge->CallsTo("initZeb").empty());
    Application::internetReachability = engine::NetworkReachability::ReachableViaLocalAreaNetwork;
    sdk->OnApplicationPause(false);  // no host configured: initialises with "0" for every key
    Engine::RunFrames(2);
    ASSERT_EQ(bridge->CallsTo("initUmeng").size(), 1u);
    EXPECT_EQ(engine::NativeValueText(bridge->CallsTo("initUmeng")[0].args[1]), "\"0\"");
    EXPECT_TRUE(bridge->CallsTo("TTeventRegister").empty()) << "TTKey \"0\" sends no registration";
    // Another resume must not initialise again, so the count of initZeb calls stays at 1.
    sdk->OnApplicationPause(false);
    Engine::RunFrames(2);
    EXPECT_EQ(bridge->CallsTo("initZeb").size(), 1u);
}

TEST_F(PhoneTest, AppraisePicksThePackageAndPageByChannel) {
    NQSDK* sdk = MakeSdk();
    Engine::RunFrames(2);
    // An empty callback is allowed; the native call is made all the same.
    sdk->appraise({});
    auto call = bridge->CallsTo("toolAppraise");
    ASSERT_EQ(call.size(), 1u);
    EXPECT_EQ(engine::NativeValueText(call[0].args[0]), "\"com.taptap\"");
    // The name of the method the phone is to call back. The message sent below uses the same name,
    // so the two must stay equal.
    EXPECT_EQ(engine::NativeValueText(call[0].args[3]), "\"AppraiseCompleteCallback\"");
    bool rated = false;
    sdk->appraise([&] { rated = true; });
    // Plays the phone's reply. The callback is expected after the next frame, so one is run before
    // checking.
    bridge->SendMessage("NQSDK", "AppraiseCompleteCallback", "");
    Engine::RunFrames(1);
    EXPECT_TRUE(rated);
}

TEST_F(PhoneTest, AndroidDialogIsThemedBuiltAndAnswersThroughItsListeners) {
    // Version 19 lies below LOLLIPOP, 21, so the older Holo theme is looked up. The second popup
    // further down reports 30 and gets the Material theme.
    bridge->SetAnswer("android.os.Build$VERSION", "SDK_INT", int32_t{19});
    bridge->SetAnswer("android.os.Build$VERSION_CODES", "LOLLIPOP", int32_t{21});
    bridge->SetAnswer("getPackageName", std::string("org.hollowtide.game"));
    bridge->SetAnswer("getIdentifier", int32_t{77});
    int positive = 0;
    // Only the positive button has a label, yet the expected calls hold a listener and a setter
    // for each of the three buttons.
    NativePopupManager::Popup("领取成功", "恭喜您获得200金币", "好的", "", "", [&] { ++positive; });
    const auto names = bridge->MethodNames();
    const std::vector<std::string> expected = {"mSingleton",
                                               "SDK_INT",
                                               "LOLLIPOP",
                                               "getResources",
                                               "getPackageName",
                                               "getIdentifier",
                                               "new android.view.ContextThemeWrapper",
                                               "new android.app.AlertDialog$Builder",
                                               "setTitle",
                                               "setMessage",
                                               "proxy android.content.DialogInterface$OnClickListener",
                                               "setPositiveButton",
                                               "proxy android.content.DialogInterface$OnClickListener",
                                               "setNegativeButton",
                                               "proxy android.content.DialogInterface$OnClickListener",
                                               "setNeutralButton",
                                               "show"};
    EXPECT_EQ(names, expected);
    EXPECT_EQ(engine::NativeValueText(bridge->CallsTo("getIdentifier")[0].args[0]), "\"Theme_Holo_Dialog\"");
    EXPECT_EQ(engine::NativeValueText(bridge->CallsTo("setTitle")[0].args[0]), "\"领取成功\"");
    auto listeners = bridge->Proxies(AndroidNativePopup::LISTENER_INTERFACE);
    ASSERT_EQ(listeners.size(), 3u);
    // The proxies were made in the order positive, negative, neutral, so the first one belongs to
    // the positive button.
    ASSERT_TRUE(bridge->InvokeProxy(listeners[0], "onClick", {}));
    Engine::RunFrames(1);
    EXPECT_EQ(positive, 1);

    // Clears the first dialog's calls, so that index 0 below means the second one.
    bridge->ClearCalls();
    bridge->SetAnswer("android.os.Build$VERSION", "SDK_INT", int32_t{30});
    NativePopupManager::Popup("t", "c");
    EXPECT_EQ(engine::NativeValueText(bridge->CallsTo("getIdentifier")[0].args[0]),
              "\"Theme_Material_Light_Dialog\"");
}

TEST(Popups, IosReceiversAreDistinctAndEachAnswersOnce) {
    Application::platform = RuntimePlatform::IPhonePlayer;
    int a = 0, b = 0;
    NativePopupManager::Popup("A", "a", "ok", "", "", [&] { ++a; });
    NativePopupManager::Popup("B", "b", "ok", "", "", [&] { ++b; });
    auto receivers = engine::FindObjectsOfType<IOSNativePopup>();
    ASSERT_EQ(receivers.size(), 2u);
    EXPECT_NE(receivers[0]->gameObject()->name, receivers[1]->gameObject()->name);
    // rfind with position 0 tests for a prefix. What follows it differs per receiver, so a reply
    // reaches the right dialog.
    EXPECT_EQ(receivers[0]->gameObject()->name.rfind("IOSNativePopup", 0), 0u);
    // Both messages are queued before a frame runs, like a quick double tap. The first answers the
    // dialog and the second must have no effect, so b ends at 1.
    NativeBridge::QueueMessage(receivers[1]->gameObject()->name, "OnPositiveButtonClick", "");
    NativeBridge::QueueMessage(receivers[1]->gameObject()->name, "OnPositiveButtonClick", "");
    Engine::RunFrames(2);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    // The answered receiver is gone, while the one for A still waits for its reply.
    EXPECT_EQ(engine::FindObjectsOfType<IOSNativePopup>().size(), 1u);
}

TEST(Popups, DesktopDialogShowsOnlyLabelledButtonsAndClosesBeforeTheAction) {
    std::vector<std::string> log;
    // Collects the log lines during the first popup only. With no manager in the scene, that popup
    // has no dialog to show and writes its text to the log.
    engine::Debug::SetSink([&](engine::LogLevel, const std::string& m) { log.push_back(m); });
    int fallback = 0;
    NativePopupManager::Popup("T", "C", "ok", "", "", [&] { ++fallback; });
    engine::Debug::SetSink(nullptr);
    EXPECT_EQ(fallback, 1) << "no manager: logged and answered at once";
    EXPECT_NE(std::find(log.begin(), log.end(), "TITLE:T"), log.end());

    auto* manager = engine::GameObject::Create("Popups")->AddComponent<NativePopupManager>();
    ASSERT_EQ(NativePopupManager::Instance(), manager);
    // Takes index 0 under the manager, so the dialog has something to be drawn over.
    auto* sibling = engine::GameObject::Create("Other");
    sibling->transform()->SetParent(manager->transform(), false);
    bool closedFirst = false;
    NativePopupManager::Popup("领取失败", "您今日领取已达上限", "好的", "", "", [&] {
        // The dialog may still be listed as current while it is being destroyed, so either state
        // counts as closed when the action runs.
        closedFirst =
            NativePopupManager::Current() == nullptr || NativePopupManager::Current()->IsDestroying();
    });
    EditorPopup* popup = NativePopupManager::Current();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Title(), "领取失败");
    EXPECT_EQ(popup->Content(), "您今日领取已达上限");
    // One label is filled in and two are empty, so one button shows.
    EXPECT_EQ(popup->VisibleButtons(), 1);
    EXPECT_EQ(popup->transform()->GetSiblingIndex(), 1) << "drawn over its siblings";
    // The press goes through the real button, with frames in between, so the dialog's own touch
    // handling is tested too.
    auto* ok = engine::GameObject::Find("Positive")->GetComponent<Kestrum::UI::Touch>();
    ok->Down();
    Engine::RunFrames(10);
    ok->Up();
    Engine::RunFrames(10);
    EXPECT_TRUE(closedFirst);
    EXPECT_EQ(engine::FindObjectsOfType<EditorPopup>().size(), 0u);
}

TEST(WebViewMessage, ParsesSchemePathAndDecodedArguments) {
    auto m = WebViewMessage::Parse(
        "uniwebview://MoreGameMessage?id=7&type=apk&url=https%3A%2F%2Fgames.example.org%2Fa%3Fb%3D1");
    ASSERT_TRUE(m);
    EXPECT_EQ(m->scheme, "uniwebview");
    EXPECT_EQ(m->path, "MoreGameMessage");
    EXPECT_EQ(m->args.at("id"), "7");
    EXPECT_EQ(m->args.at("type"), "apk");
    EXPECT_EQ(m->args.at("url"), "https://games.example.org/a?b=1");
    // A slash at the end of the path is dropped, so both spellings name the same message.
    EXPECT_EQ(WebViewMessage::Parse("x://MoreGameMessage/")->path, "MoreGameMessage");
    // Refused in turn: empty text, no scheme separator, an empty scheme, an escape that is not
    // hexadecimal, an escape cut short, and a space in the scheme.
    for (const char* bad :
         {"", "MoreGameMessage?id=1", "://x", "x://p?a=%zz", "x://p?a=%4", "bad scheme://p"})
        EXPECT_FALSE(WebViewMessage::Parse(bad)) << bad;
}

// Gives the more-games page its hosts and replaces its two outlets: links to open go into opened,
// and the number of the button used goes into answers. Nothing leaves the test, and both lists
// keep their order.
class MoreGamesTest : public testing::Test {
protected:
    std::vector<std::string> opened;
    std::vector<int> answers;
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(
            Unwrap(ServiceHosts::Set(ServiceHosts::Kind::MORE_GAMES, "https://games.example.org"), error));
        ASSERT_TRUE(Unwrap(ServiceHosts::Set(ServiceHosts::Kind::PORTAL, "https://www.example.org"), error));
        MoreGameWebView::UrlOpener = [this](const std::string& url) {
            opened.push_back(url);
            return true;
        };
        MoreGameWebView::OnMoreGameBtnClick = [this](int b) { answers.push_back(b); };
    }
    // These tests change the screen shape, which is shared state, so the usual size is restored
    // for the tests that follow.
    void TearDown() override { SetScreen(960, 540); }
};

TEST_F(MoreGamesTest, PageFollowsTheScreenShapeAndOpensInTheBrowser) {
    // Wider than tall, so the horizontal page is chosen: the object name has Hor and the address
    // uses view/hb. The 720 by 1280 screen later gives Ver and view/sb.
    SetScreen(1280, 720);
    MoreGameWebView* view = MoreGameWebView::ShowMoreView(1022, "id with space&x");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->gameObject()->name.find("MoreGameWebView_Hor"), 0u);
    // The space becomes %20 and the ampersand %26. Left as it is, the ampersand would end the idfa
    // value and start another parameter.
    EXPECT_EQ(view->Address(),
              "https://games.example.org/view/hb?type=a&gameid=1022&idfa=id%20with%20space%26x");
    // Showing the page already opens its address once.
    EXPECT_EQ(opened, std::vector<std::string>{view->Address()});
    view->onClose();
    Engine::RunFrames(1);
    SetScreen(720, 1280);
    view = MoreGameWebView::ShowMoreView(1022, "");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->gameObject()->name.find("MoreGameWebView_Ver"), 0u);
    EXPECT_EQ(view->Address().find("https://games.example.org/view/sb?"), 0u);
    // The 0 comes from closing the first page. The second page is still open and has reported
    // nothing.
    EXPECT_EQ(answers, std::vector<int>{0});
}

TEST_F(MoreGamesTest, PageMessagesOpenHttpsLinksOnlyAndTheButtonsReport) {
    MoreGameWebView* view = MoreGameWebView::ShowMoreView(1022, "");
    ASSERT_NE(view, nullptr);
    // Showing the page has opened its own address, so the list is emptied to hold only what the
    // messages cause.
    opened.clear();
    view->OnPageMessage("uniwebview://MoreGameMessage?id=7&type=apk&url=https%3A%2F%2Fstore.example.org%2Fg");
    // Three messages that must open nothing: a link that is not https, a message without a link,
    // and a good link under another message name.
    view->OnPageMessage("uniwebview://MoreGameMessage?id=8&type=apk&url=file%3A%2F%2F%2Fetc%2Fpasswd");
    view->OnPageMessage("uniwebview://MoreGameMessage?id=9&type=apk");
    view->OnPageMessage("uniwebview://Other?id=1&type=a&url=https%3A%2F%2Fx.example.org");
    EXPECT_EQ(opened, std::vector<std::string>{"https://store.example.org/g"});
    view->onMoreGame();
    EXPECT_EQ(opened.back(), "https://www.example.org/");
    Engine::RunFrames(1);
    EXPECT_TRUE(view->IsAlive()) << "the portal link leaves the page open";
    view->onPlay();
    Engine::RunFrames(1);
    // The portal button reports 2 and play reports 1, in the order they were pressed. Play also
    // closes the page, so no current one is left.
    EXPECT_EQ(answers, (std::vector<int>{2, 1}));
    EXPECT_EQ(MoreGameWebView::Current(), nullptr);
}

// What the page sends is quoted in the log with its control bytes escaped: a zero byte cannot cut
// the line, a line feed cannot forge another.
TEST_F(MoreGamesTest, PageMessagesAreLoggedPrintably) {
    MoreGameWebView* view = MoreGameWebView::ShowMoreView(1022, "");
    ASSERT_NE(view, nullptr);
    testsupport::LogCapture log;
    // In the arguments %00 and %0A decode to a real zero byte and a real line feed. The log has to
    // show them as the visible text \x00 and \x0a.
    view->OnPageMessage(
        "uniwebview://MoreGameMessage?id=7%00x&type=a%0Awarning:%20forged&url=ftp%3A%2F%2Fa%00b");
    // Information lines come first, then the others, so all[0] is the note of the message and
    // all[1] the line about the link that was not opened.
    std::vector<std::string> all = log.infos;
    all.insert(all.end(), log.lines.begin(), log.lines.end());
    ASSERT_EQ(all.size(), 2u);
    for (const auto& line : all) {
        // A std::string search covers the full length and does not stop at a zero byte, so a raw
        // one anywhere in the line would be found.
        EXPECT_EQ(line.find('\0'), std::string::npos);
        EXPECT_EQ(line.find('\n'), std::string::npos);
    }
    // The doubled backslashes stand for a single one in the log. The forged warning stays inside
    // the same line, as part of the type value.
    EXPECT_NE(all[0].find("id:7\\x00x type:a\\x0awarning: forged url:ftp://a\\x00b"), std::string::npos)
        << all[0];
    EXPECT_NE(all[1].find("\"ftp://a\\x00b\""), std::string::npos) << all[1];
}

}  // namespace
