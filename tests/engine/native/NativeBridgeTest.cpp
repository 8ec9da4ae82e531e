// The native bridge: the desktop answers "unavailable", the recording fake keeps calls in order
// with their arguments and plays the native side (messages to named objects, listener calls),
// always delivered on the main thread at the start of a frame.
#include <gtest/gtest.h>

#include <thread>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/native/NativeBridge.h"
#include "engine/native/RecordingNativeBridge.h"

using namespace engine;
using Names = std::vector<std::string>;

namespace {

// Exercises the native bridge in both directions: calls going out through NativeBridge::Current(),
// and messages and listener calls coming back in through the frame loop. AdReceiver is the
// receiving end; it appends what reaches it to a list, so tests can compare both content and
// order. Tests that need the fake install the fixture's bridge with NativeBridge::Set, trigger
// something and then run Engine::Frame, because deliveries stay queued until a frame runs. They
// look at the receiver before and after that frame to show that nothing arrives early.
class AdReceiver : public Component {
public:
    std::vector<std::string> got;
    std::thread::id thread;
    void Complete(const std::string& arg) {
        got.push_back("complete:" + arg);
        // Kept so a test can compare it with its own thread, the one that calls Engine::Frame.
        thread = std::this_thread::get_id();
    }
    // Takes no parameter although a message carries an argument string; the message still reaches
    // it and the string is dropped.
    void Skipped() { got.push_back("skipped"); }
};
// Messages find a method by the string registered here, not by its C++ name, so the two may
// differ.
HT_COMPONENT(AdReceiver) {
    t.Method("onCallbackVideoComplete", &AdReceiver::Complete)
        .Method("onCallbackVideoSkipped", &AdReceiver::Skipped);
}

class NativeBridgeTest : public testing::Test {
protected:
    // The test keeps its own reference, so it can go on scripting and inspecting the fake after
    // handing it to NativeBridge::Set. Google Test builds a new fixture for each test, so the
    // recording starts empty.
    std::shared_ptr<RecordingNativeBridge> bridge = std::make_shared<RecordingNativeBridge>();
};

TEST_F(NativeBridgeTest, DesktopBridgeAnswersUnavailable) {
    NativeBridge& b = NativeBridge::Current();
    EXPECT_FALSE(b.available());
    NativeResult results[] = {b.CreateObject("com.example.Ads"),
                              b.CallStatic("com.example.Ads", "isVideoAvailable", {""}),
                              b.Call(NativeObject{1, "com.example.Ads"}, "show"),
                              b.GetStatic("android.os.Build$VERSION", "SDK_INT"),
                              b.CreateProxy("java.lang.Runnable", nullptr, nullptr)};
    for (const NativeResult& r : results) {
        EXPECT_FALSE(r.ok);
        EXPECT_NE(r.error.find("unavailable"), std::string::npos) << r.error;
        // The argument is the fallback for a failed result. Passing true tells it apart from a
        // plain false.
        EXPECT_TRUE(r.Bool(true)) << "callers get their fallback";
        EXPECT_FALSE(r.Object());
    }
}

TEST_F(NativeBridgeTest, RecordsCallsInOrderWithTypedArgumentsAndInjectedAnswers) {
    NativeBridge::Set(bridge);
    NativeBridge& b = NativeBridge::Current();
    EXPECT_TRUE(b.available());
    // An answer can be keyed by method name alone or by class and method. getDeviceId is set up on
    // two classes, one answering and one failing, to show that the class is taken into account.
    bridge->SetAnswer("isVideoAvailable", true);
    bridge->SetAnswer("com.example.Sdk", "getDeviceId", std::string("device-7"));
    bridge->SetFailure("com.example.Other", "getDeviceId", "boom");
    // Returning nullopt leaves a call to the other answers: SDK_INT gets 19 from here, while
    // getDeviceId still gets "device-7".
    bridge->SetResponder([](const NativeCall& c) -> std::optional<NativeResult> {
        if (c.method == "SDK_INT") return NativeResult::Of(int32_t{19});
        return std::nullopt;
    });

    // No answer is set for this field, so the result holds no object, yet the read is still
    // recorded and comes first in the list below.
    NativeObject activity = b.GetStatic("com.example.Player", "currentActivity").Object();
    EXPECT_FALSE(activity) << "void by default";
    NativeObject ads = b.CreateObject("com.example.Ads").Object();
    ASSERT_TRUE(ads);
    EXPECT_EQ(ads.className, "com.example.Ads");
    NativeObject sdk = b.CreateObject("com.example.Sdk").Object();
    EXPECT_NE(sdk.id, ads.id);
    b.CallStatic("com.example.Ads", "initAd", {ads, std::string("1022"), std::string("ChannelA")});
    EXPECT_TRUE(b.CallStatic("com.example.Ads", "isVideoAvailable", {std::string("")}).Bool());
    EXPECT_EQ(b.Call(sdk, "getDeviceId").String(), "device-7");
    // This call hits the injected failure "boom", so String gives back the caller's fallback.
    EXPECT_EQ(b.CallStatic("com.example.Other", "getDeviceId").String("none"), "none");
    b.CallStatic("com.example.Sdk", "trackPurchase",
                 {std::string("t"), std::string("n"), std::string("id"), int32_t{2}, int64_t{500}});
    EXPECT_EQ(b.GetStatic("android.os.Build$VERSION", "SDK_INT").Int(), 19);

    // Constructors are listed as "new" plus the class, and field reads under the field name. The
    // failed getDeviceId is listed too, which is why that name appears twice.
    EXPECT_EQ(bridge->MethodNames(),
              (Names{"currentActivity", "new com.example.Ads", "new com.example.Sdk", "initAd",
                     "isVideoAvailable", "getDeviceId", "getDeviceId", "trackPurchase", "SDK_INT"}));
    auto init = bridge->CallsTo("initAd");
    ASSERT_EQ(init.size(), 1u);
    EXPECT_EQ(init[0].kind, NativeCall::Kind::CALL_STATIC);
    // An object argument prints as # with its id, then its class; strings are quoted.
    EXPECT_EQ(init[0].ToString(), "static com.example.Ads.initAd(#" + std::to_string(ads.id) +
                                      ":com.example.Ads, \"1022\", \"ChannelA\")");
    EXPECT_EQ(bridge->CallsTo("trackPurchase")[0].ToString(),
              "static com.example.Sdk.trackPurchase(\"t\", \"n\", \"id\", 2, 500L)")
        << "a count and an amount keep their widths";
    // The first getDeviceId was the instance call, so it carries the object it was made on.
    EXPECT_EQ(bridge->CallsTo("getDeviceId")[0].target, sdk);

    NativeBridge::Set(nullptr);
    EXPECT_FALSE(NativeBridge::Current().available());
}

TEST_F(NativeBridgeTest, MessagesReachTheNamedObjectOnTheMainThreadNextFrame) {
    GameObject* go = GameObject::Create("AdSDK");
    auto* receiver = go->AddComponent<AdReceiver>();
    GameObject* hidden = GameObject::Create("Hidden");
    hidden->AddComponent<AdReceiver>();
    hidden->SetActive(false);
    NativeBridge::Set(bridge);

    bridge->SendMessage("AdSDK", "onCallbackVideoComplete", "1");
    // Queues from a second thread, as a native callback might. The join makes sure this message is
    // in the queue behind "complete:1" before the frame runs, which fixes the order expected
    // below.
    std::thread native([] { NativeBridge::QueueMessage("AdSDK", "onCallbackVideoSkipped", ""); });
    native.join();
    EXPECT_TRUE(receiver->got.empty()) << "nothing runs outside the frame";

    std::vector<std::string> warnings;
    // The sink captures a local vector by reference, so it has to be removed before the test
    // returns. It is set before the frame because the warnings come at delivery, not when a
    // message is queued.
    Debug::SetSink([&](LogLevel level, const std::string& m) {
        if (level == LogLevel::WARNING) warnings.push_back(m);
    });
    bridge->SendMessage("Hidden", "onCallbackVideoSkipped", "");
    bridge->SendMessage("AdSDK", "noSuchMethod", "");
    Engine::Frame(1.0 / 60.0);
    Debug::SetSink(nullptr);

    EXPECT_EQ(receiver->got, (Names{"complete:1", "skipped"}));
    EXPECT_EQ(receiver->thread, std::this_thread::get_id());
    EXPECT_TRUE(hidden->GetComponent<AdReceiver>()->got.empty()) << "inactive objects are not found";
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("no active object named \"Hidden\""), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[1].find("noSuchMethod has no receiver"), std::string::npos) << warnings[1];
    Engine::Frame(1.0 / 60.0);
    EXPECT_EQ(receiver->got.size(), 2u) << "each message once";
}

TEST_F(NativeBridgeTest, ListenerProxyCallsRunNextFrameWhileTheirOwnerLives) {
    NativeBridge::Set(bridge);
    GameObject* popup = GameObject::Create("Popup");
    std::vector<std::string> clicks;
    // The owner ties the listener to an object's life; a null owner means no such tie.
    auto make = [&](const Object* owner) {
        return NativeBridge::Current()
            .CreateProxy("android.content.DialogInterface$OnClickListener", owner,
                         [&](const std::string& method, const NativeArgs& args) {
                             // The first argument is the dialog, here an empty object, and the
                             // second the button number, so {object, -1} is logged as
                             // "onClick:-1".
                             clicks.push_back(method + ":" + NativeValueText(args.at(1)));
                         })
            .Object();
    };
    NativeObject owned = make(popup), free = make(nullptr);
    ASSERT_TRUE(owned);
    EXPECT_EQ(bridge->Proxies("android.content.DialogInterface$OnClickListener").size(), 2u);

    // True means that the proxy is known and the call was queued; the listener itself has not run
    // yet.
    EXPECT_TRUE(bridge->InvokeProxy(owned, "onClick", {NativeObject{}, int32_t{-1}}));
    EXPECT_TRUE(clicks.empty());
    Engine::Frame(1.0 / 60.0);
    EXPECT_EQ(clicks, (Names{"onClick:-1"}));

    bridge->InvokeProxy(owned, "onClick", {NativeObject{}, int32_t{-2}});
    bridge->InvokeProxy(free, "onClick", {NativeObject{}, int32_t{-3}});
    // Both calls are already queued when the owner goes, so ownership has to be checked at
    // delivery: -2 is dropped and -3 still runs.
    Destroy(popup);
    Engine::RunFrames(2);
    EXPECT_EQ(clicks, (Names{"onClick:-1", "onClick:-3"})) << "the destroyed owner's listener is not called";
    // No proxy was made with this id, so the call is turned down.
    EXPECT_FALSE(bridge->InvokeProxy(NativeObject{999, "x"}, "onClick"));
}

TEST_F(NativeBridgeTest, ResetPutsTheDesktopBridgeBackAndDropsQueuedMessages) {
    GameObject::Create("AdSDK")->AddComponent<AdReceiver>();
    NativeBridge::Set(bridge);
    bridge->SendMessage("AdSDK", "onCallbackVideoSkipped", "");
    Engine::Reset();
    EXPECT_FALSE(NativeBridge::Current().available());
    // A new object takes the same name, so a message that outlived the reset would find a receiver
    // and show up in its list.
    auto* receiver = GameObject::Create("AdSDK")->AddComponent<AdReceiver>();
    Engine::Frame(1.0 / 60.0);
    EXPECT_TRUE(receiver->got.empty());
}

}  // namespace
