/*
 * Connects the game to a native library class: it fetches a configuration over HTTP, starts the
 * native parts with the keys it finds, and forwards events, sharing and rating requests. Awake
 * issues the request and subscribes NQ_Init to OnJsonComplete, which is raised for good and bad
 * answers alike, so a failed request does not block the start. Native calls are made only on
 * Android. One instance survives scene changes and later ones remove themselves. Share and rating
 * results come back through the methods registered at the end.
 */
#include "game/platform/NQSDK.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/PercentEncode.h"
#include "engine/core/Printable.h"
#include "engine/core/Registry.h"
#include "engine/core/Timers.h"
#include "engine/core/World.h"
#include "engine/native/NativeBridge.h"
#include "engine/net/Http.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/WallClock.h"
#include "game/platform/AdSDK.h"
#include "game/platform/ConfigAnswer.h"
#include "game/platform/PalisadeBuildSetting.h"
#include "game/platform/ServiceHosts.h"

using engine::Debug;
using engine::NativeBridge;

// Returns the cached instance, or else searches the live objects for one that is neither being
// destroyed nor marked as a duplicate. It creates nothing, so the result can be null.
NQSDK* NQSDK::Instance() {
    if (NQSDK* s = _instance.Get(); s && !s->IsDestroying()) return s;
    NQSDK* found = nullptr;
    engine::World::ForEachLiveObject([&](engine::GameObject* go) {
        // The first match wins; the remaining objects are still visited but leave at once.
        if (found || go->IsDestroying()) return;
        if (auto* s = go->GetComponent<NQSDK>(); s && !s->_duplicate) found = s;
    });
    _instance = found;
    return found;
}

bool NQSDK::OnAndroid() {
    return engine::Application::platform == engine::RuntimePlatform::Android;
}

// Logs a failure and still returns the result, so a caller such as Register can make its next step
// depend on ok.
engine::NativeResult NQSDK::CallNative(const std::string& method, const engine::NativeArgs& args) const {
    auto r = NativeBridge::Current().CallStatic(NATIVE_CLASS, method, args);
    if (!r.ok) Debug::LogWarning("NQSDK: " + method + " failed: " + r.error);
    return r;
}

void NQSDK::Awake() {
    // The search in Instance can find this very component, hence the comparison with this. The
    // mark is set before the destruction so that Instance and OnApplicationPause already ignore
    // the object while it still exists.
    if (NQSDK* other = Instance(); other && other != this) {
        _duplicate = true;
        engine::Destroy(gameObject());
        return;
    }
    engine::DontDestroyOnLoad(gameObject());
    _instance = this;
    _buildSetting = PalisadeBuildSetting::Load();
    if (OnAndroid()) {
        NativeBridge& bridge = NativeBridge::Current();
        _currentActivity = bridge.GetStatic(AdSDK::PLAYER_CLASS, AdSDK::ACTIVITY_FIELD).Object();
        _palisadeSDKCommonObject = bridge.CreateObject(NATIVE_CLASS).Object();
    }
    RequestZebJson();
    // The event is not replayed to late subscribers here; the path without a host waits a frame so
    // that this subscription is in place first.
    _initSubscription = OnJsonComplete.Attach([this] { NQ_Init(); });
}

void NQSDK::OnDestroy() {
    if (_instance.Get() == this) _instance = nullptr;
}

// Without a network it returns and OnJsonComplete is not raised, so NQ_Init stays pending.
// OnApplicationPause repeats the request on resume, which gives a start made offline another
// chance.
void NQSDK::RequestZebJson() {
    if (engine::Application::internetReachability == engine::NetworkReachability::NotReachable) return;
    const std::string& host = ServiceHosts::ConfigHost();
    if (host.empty()) {
        // No configuration service: the library still starts, with "0" for every key. Next frame,
        // like an answer would, so whoever attaches right after the request hears it.
        engine::Timers::NextFrame(this, [this] { OnJsonComplete.Invoke(); });
        return;
    }
    // Without a build setting the game id is sent empty.
    const std::string url =
        host + "/capi/config?gameid=" + engine::PercentEncode(_buildSetting ? _buildSetting->gameId : "") +
        "&type=a";
    engine::Http::Get(url, this, [this](const engine::HttpResponse& r) { OnConfigAnswer(r); });
}

// The checks run from the outside in, so the log names the first thing that is wrong. Accepted
// values are merged: new ones overwrite old ones, and keys absent from this answer keep what an
// earlier one gave. A rejected answer leaves the stored data alone.
void NQSDK::OnConfigAnswer(const engine::HttpResponse& response) {
    if (!response.ok()) {
        Debug::LogWarning("NQSDK: configuration request failed: " + response.error);
    } else {
        ConfigAnswer answer = ConfigAnswer::Parse(response.body);
        if (!answer.IsObject())
            Debug::LogWarning("NQSDK: configuration answer ignored: " + answer.error);
        else if (!answer.errnoValue)
            Debug::LogWarning("NQSDK: configuration answer ignored: no whole-number \"errno\"");
        else if (*answer.errnoValue != ConfigAnswer::SUCCESS)
            Debug::LogWarning("NQSDK: configuration answer ignored: errno " +
                              std::to_string(*answer.errnoValue));
        else if (!answer.info)
            Debug::LogWarning("NQSDK: configuration answer ignored: \"info\" is not an object");
        else
            for (auto& [k, v] : *answer.info) _nqJsonData[k] = v;
    }
    OnJsonComplete.Invoke();
}

// Configuration is requested again on resume and raises OnJsonComplete each time an answer
// arrives. Dropping the subscription first keeps those later answers from starting the native
// libraries a second time.
void NQSDK::NQ_Init() {
    _initSubscription.Reset();  // once per process
    _initialized = true;
    if (OnAndroid()) {
        const std::string channel = _buildSetting->ChannelName();
        CallNative("initZeb", {_currentActivity, _buildSetting->gameId});
        CallNative("initUmeng", {_currentActivity, getJsonInfo("umeng_key"), channel});
        CallNative("setUmengLog", {true});
        CallNative("initTT", {getJsonInfo("TTKey"), channel, getJsonInfo("TTName")});
    }
    // "0" is what getJsonInfo returns for a missing key, so without a TTKey no register event is
    // sent. HasKey looks at presence only; the stored number does not matter.
    if (getJsonInfo("TTKey") == "0" || engine::PlayerPrefs::HasKey(TT_REGISTER_KEY)) return;
    engine::Timers::EndOfFrame(this, [this] { Register(); });
}

void NQSDK::Register() {
    // Stored only once the event really reached the native side, so a failed or skipped send
    // is tried again at the next start.
    if (!OnAndroid()) return;
    auto r = CallNative("TTeventRegister", {engine::WallClock::Now().Sortable()});
    if (r.ok) engine::PlayerPrefs::SetInt(TT_REGISTER_KEY, 1);
}

// A missing key and a key configured as "0" look the same to callers.
std::string NQSDK::getJsonInfo(const std::string& key) const {
    auto it = _nqJsonData.find(key);
    return it == _nqJsonData.end() ? "0" : it->second;
}

// The callback is stored before the native call so that it is ready whenever the answer comes. A
// new share replaces the callback of an earlier one. The object name and method name tell the
// native side where to send its answer.
void NQSDK::share(std::function<void()> complete, const std::string& imgPath) {
    _shareCompleteCallback = std::move(complete);
    if (OnAndroid()) CallNative("toolShare", {imgPath, gameObject()->name, std::string(SHARE_CALLBACK)});
}

void NQSDK::appraise(std::function<void()> complete) {
    _appraiseCompleteCallback = std::move(complete);
    if (!OnAndroid()) return;
    // The channel picks a matching pair of package name and address key; any channel other than
    // HaoYou gets the second pair.
    const bool haoYou = _buildSetting->androidChannel == AndroidChannel::HaoYou;
    CallNative("toolAppraise", {std::string(haoYou ? "com.xmcy.hykb" : "com.taptap"),
                                getJsonInfo(haoYou ? "rate_url_haoyou" : "rate_url_taptap"),
                                gameObject()->name, std::string(APPRAISE_CALLBACK)});
}

// Without a loaded build setting the answer is false.
bool NQSDK::IsShowRate() const {
    return _buildSetting && _buildSetting->isShowRate;
}

std::string NQSDK::GetUmengId() const {
    if (!OnAndroid()) return {};
    return CallNative("getUmengID", {}).String();
}

// Returns an empty string on all platforms and logs a warning each time.
std::string NQSDK::GetIDFA() const {
    Debug::LogWarning("安卓不能获取UDFA");
    return {};
}

// Sends the event without touching TT_REGISTER_KEY, so a call here does not stop Register from
// sending its own.
void NQSDK::TTeventRegister(const std::string& value) {
    if (OnAndroid()) CallNative("TTeventRegister", {value});
}

// The casts fix the width of the native arguments, 32 bits for number and 64 for amount. long long
// and int64_t can be different types on some platforms even at the same size, so the second cast
// matters too.
void NQSDK::TTeventPurchase(const std::string& type, const std::string& name, const std::string& ID,
                            int number, long long amount) {
    if (OnAndroid())
        CallNative("TTeventPurchase",
                   {type, name, ID, static_cast<int32_t>(number), static_cast<int64_t>(amount)});
}

void NQSDK::TTeventUpdateLevel(int level) {
    if (OnAndroid()) CallNative("TTeventUpdateLevel", {static_cast<int32_t>(level)});
}

void NQSDK::TTevent(const std::string& strEvent, const std::string& param, const std::string& value) {
    if (OnAndroid()) CallNative("TTevent", {strEvent, param, value});
}

void NQSDK::ShowAndroidToast(const std::string& msg, bool isLong) {
    Debug::Log("Toast:" + engine::Printable(msg));
    if (!OnAndroid()) return;
    NativeBridge& bridge = NativeBridge::Current();
    const engine::NativeObject activity =
        bridge.GetStatic(AdSDK::PLAYER_CLASS, AdSDK::ACTIVITY_FIELD).Object();
    // Android toasts belong on the UI thread, so the work is wrapped in a Runnable and posted
    // there. It can run after this method has returned, which is why the lambda holds copies of
    // the activity, the text and the flag.
    auto runnable = bridge.CreateProxy(
        "java.lang.Runnable", nullptr,
        [activity, msg, isLong](const std::string& method, const engine::NativeArgs&) {
            // The proxy's handler receives the method name, and calls other than run are ignored.
            if (method != "run") return;
            NativeBridge& b = NativeBridge::Current();
            const auto length =
                b.GetStatic("android.widget.Toast", isLong ? "LENGTH_LONG" : "LENGTH_SHORT").Int();
            // makeText only builds the toast; nothing appears until show is called, and that is
            // skipped when no object came back.
            auto toast = b.CallStatic("android.widget.Toast", "makeText", {activity, msg, length}).Object();
            if (toast) b.Call(toast, "show");
        });
    if (runnable.ok) bridge.Call(activity, "runOnUiThread", {runnable.Object()});
}

// The argument is ignored, so any answer counts as completion. The stored callback is not cleared
// afterwards.
void NQSDK::ShareCompleteCallback(const std::string&) {
    Debug::Log("ShareCompleteCallback");
    if (_shareCompleteCallback) _shareCompleteCallback();
}

void NQSDK::AppraiseCompleteCallback(const std::string&) {
    Debug::Log("NQ_Corvu AppraiseCompleteCallback");
    if (_appraiseCompleteCallback) _appraiseCompleteCallback();
}

// A duplicate waiting for its destruction must not report the pause a second time or start another
// request. On resume the native side is told first, then the configuration is refreshed.
void NQSDK::OnApplicationPause(bool paused) {
    if (_duplicate) return;
    if (OnAndroid()) {
        Debug::Log(paused ? "OnApplicationPause" : "onApplicationResume");
        CallNative(paused ? "onPause" : "onResume", {_currentActivity});
    }
    if (!paused) RequestZebJson();
}

// Registered by name because the native side knows these methods only as text, passed along by
// share and appraise.
HT_COMPONENT(NQSDK) {
    t.Method("ShareCompleteCallback", &NQSDK::ShareCompleteCallback)
        .Method("AppraiseCompleteCallback", &NQSDK::AppraiseCompleteCallback);
}
