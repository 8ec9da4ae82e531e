#pragma once
// The bridge to the publisher's library on the phone: at start-up it fetches the publisher's
// configuration (which carries the analytics keys), then initialises the library and the two
// analytics services with it, once per process, and forwards the few calls the game makes.
// Off Android every native call is skipped; the configuration is still fetched when a host is
// set (ServiceHosts).
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "engine/native/NativeValue.h"
#include "engine/net/HttpResponse.h"

class PalisadeBuildSetting;

class NQSDK : public engine::Component {
    HT_REFLECT(NQSDK);

public:
    static constexpr const char* NATIVE_CLASS = "com.palisade.sdkforcorvu.PDCommon";
    static constexpr const char* TT_REGISTER_KEY = "TTRegister";
    static constexpr const char* SHARE_CALLBACK = "ShareCompleteCallback";
    static constexpr const char* APPRAISE_CALLBACK = "AppraiseCompleteCallback";

    static NQSDK* Instance();

    // Run after every configuration request that was sent (or that had no host to go to).
    engine::Callback<> OnJsonComplete;

    void NQ_Init();
    // The configuration value, or "0" when absent.
    std::string getJsonInfo(const std::string& key) const;
    void share(std::function<void()> complete, const std::string& imgPath);
    void appraise(std::function<void()> complete);
    bool IsShowRate() const;
    // The device's analytics id on Android; empty elsewhere.
    std::string GetUmengId() const;
    std::string GetIDFA() const;
    float getBottomHeight() const { return 0; }
    void TTeventRegister(const std::string& value);
    void TTeventPurchase(const std::string& type, const std::string& name, const std::string& ID, int number,
                         long long amount);
    void TTeventUpdateLevel(int level);
    void TTevent(const std::string& strEvent, const std::string& param, const std::string& value);
    static void ShowAndroidToast(const std::string& msg, bool isLong = true);

    // Native answers (messages to this object; the argument is ignored).
    void ShareCompleteCallback(const std::string& argument);
    void AppraiseCompleteCallback(const std::string& argument);

    void RequestZebJson();
    const std::map<std::string, std::string>& ConfigData() const { return _nqJsonData; }
    bool Initialized() const { return _initialized; }

    void Awake() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    static bool OnAndroid();
    engine::NativeResult CallNative(const std::string& method, const engine::NativeArgs& args) const;
    void OnConfigAnswer(const engine::HttpResponse& response);
    void Register();

    std::map<std::string, std::string> _nqJsonData;
    std::shared_ptr<PalisadeBuildSetting> _buildSetting;
    engine::NativeObject _palisadeSDKCommonObject;
    engine::NativeObject _currentActivity;
    std::function<void()> _shareCompleteCallback;
    std::function<void()> _appraiseCompleteCallback;
    engine::Subscription _initSubscription;
    bool _initialized = false;
    bool _duplicate = false;

    static inline engine::Ref<NQSDK> _instance;
};
