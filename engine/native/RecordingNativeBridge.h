#pragma once
// A stand-in for the phone's native side in tests: records every call with its arguments in
// order, answers with what the test put in (void, and new objects, by default), and lets the
// test play the native side: send messages to named objects and call the game's listeners.
//
//   auto bridge = std::make_shared<RecordingNativeBridge>();
//   NativeBridge::Set(bridge);
//   bridge->SetAnswer("isVideoAvailable", true);
//   ... game code ...
//   EXPECT_EQ(bridge->MethodNames(), (std::vector<std::string>{"initAd", "showVideo"}));
//   bridge->SendMessage("AdSDK", "onCallbackVideoComplete", "");
//   Engine::Frame(dt);  // delivered here
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/native/NativeBridge.h"

namespace engine {

struct NativeCall {
    enum class Kind { CREATE, CALL_STATIC, CALL, GET_STATIC, CREATE_PROXY };
    Kind kind = Kind::CALL;
    std::string className;  // the class, the target's class, or the proxy's interface
    std::string method;     // the method or field; empty for CREATE and CREATE_PROXY
    NativeObject target;    // CALL only
    NativeArgs args;

    // "initAd(#1:android.app.Activity, \"1022\", \"ChannelA\")", with "new " or "static " in front
    // of creations and static calls and fields.
    std::string ToString() const;
};

class RecordingNativeBridge final : public NativeBridge {
public:
    using Responder = std::function<std::optional<NativeResult>(const NativeCall&)>;

    bool available() const override { return true; }
    NativeResult CreateObject(const std::string& className, const NativeArgs& args = {}) override;
    NativeResult CallStatic(const std::string& className, const std::string& method,
                            const NativeArgs& args = {}) override;
    NativeResult Call(const NativeObject& target, const std::string& method,
                      const NativeArgs& args = {}) override;
    NativeResult GetStatic(const std::string& className, const std::string& field) override;
    NativeResult CreateProxy(const std::string& interfaceName, const Object* owner,
                             NativeProxyHandler handler) override;

    const std::vector<NativeCall>& calls() const { return _calls; }
    // Method (or field) names of the calls in order; creations appear as "new <class>".
    std::vector<std::string> MethodNames() const;
    std::vector<NativeCall> CallsTo(const std::string& method) const;
    void ClearCalls() { _calls.clear(); }

    // The answer to a method or field of any class, or of one class. A responder, when set, is
    // asked first and may decline with nullopt.
    void SetAnswer(const std::string& method, NativeValue value) { SetAnswer({}, method, std::move(value)); }
    void SetAnswer(const std::string& className, const std::string& method, NativeValue value);
    void SetFailure(const std::string& className, const std::string& method, const std::string& error);
    void SetResponder(Responder responder) { _responder = std::move(responder); }

    // Plays the native side. The message goes through the same queue as a phone's would.
    void SendMessage(const std::string& objectName, const std::string& method, const std::string& argument) {
        NativeBridge::QueueMessage(objectName, method, argument);
    }
    // Calls a listener the game created, on the main thread at the start of the next frame
    // (dropped if its owner died by then). False when there is no such proxy.
    bool InvokeProxy(const NativeObject& proxy, const std::string& method, const NativeArgs& args = {});
    std::vector<NativeObject> Proxies(const std::string& interfaceName) const;

private:
    struct Proxy {
        NativeObject object;
        bool owned = false;
        Ref<Object> owner;
        NativeProxyHandler handler;
    };
    NativeResult Answer(const NativeCall& call, NativeResult byDefault);

    std::vector<NativeCall> _calls;
    std::map<std::pair<std::string, std::string>, NativeResult> _answers;
    Responder _responder;
    std::vector<std::shared_ptr<Proxy>> _proxies;
    int64_t _nextId = 0;
};

}  // namespace engine
