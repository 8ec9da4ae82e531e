#pragma once
// The bridge to the phone's ad library: creates the native ad object, forwards banner,
// interstitial and rewarded-video calls, mutes the game's audio while a video plays, and turns
// the native answers (messages onCallbackVideoComplete / onCallbackVideoSkipped to this object's
// name) back into callbacks. On the desktop a modal panel stands in for the video and answers
// through the same messages; interstitials and banners are a log line there.
// One component on an object that survives scene changes; all state is static.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflect.h"
#include "engine/native/NativeObject.h"

namespace engine {
class AudioSource;
}
class PalisadeBuildSetting;

class AdSDK : public engine::Component {
public:
    static constexpr const char* NATIVE_CLASS = "com.palisade.adforcorvu.PDAdCorvuCommon";
    static constexpr const char* COMPLETE_METHOD = "onCallbackVideoComplete";
    static constexpr const char* SKIPPED_METHOD = "onCallbackVideoSkipped";
    // Preference key: desktop videos also offered while offline (1, the default) or not (0).
    static constexpr const char* DESKTOP_OFFLINE_VIDEOS_KEY = "ADS_DESKTOP_OFFLINE_VIDEOS";
    // Where the current Android activity is read from (the host activity's static field).
    static constexpr const char* PLAYER_CLASS = "org.libsdl.app.SDLActivity";
    static constexpr const char* ACTIVITY_FIELD = "mSingleton";
    static constexpr const char* DEFAULT_OBJECT_NAME = "AdSDK";

    // Loads the build setting; on Android calls "initAd", elsewhere nothing.
    static void InitAd();
    static void ShowBanner(const std::string& strName);
    static void HideBanner(const std::string& strName);
    // Nothing without internet; on Android "showInterstitial".
    static void ShowInterstitial(const std::string& strName);
    // False without internet; on Android the native answer; elsewhere true.
    static bool IsInterstitialAvailable(const std::string& strName);
    // False without internet (on the desktop: unless offline videos are on); on Android the
    // native answer; elsewhere true.
    static bool IsVideoAvailable(const std::string& strName);
    // Shows a rewarded video; later exactly one of complete / skipped runs, followed by the audio
    // restore. Without internet nothing happens, neither runs and the result is false. In the
    // editor complete runs at once. A failed native call runs the skipped chain at once.
    static bool ShowVideo(const std::string& strName, std::function<void()> complete,
                          std::function<void()> skipped = {});
    // True unless the platform reports the network as not reachable.
    static bool IsInternetAvailable();

    static bool DesktopOfflineVideos();
    static void SetDesktopOfflineVideos(bool on);

    // Native answers (registered as messages; the argument is ignored).
    void onCallbackVideoComplete(const std::string& argument);
    void onCallbackVideoSkipped(const std::string& argument);

    static AdSDK* Instance() { return _instance.Get(); }
    // The bridge, made on an object of its own that survives scene changes when no scene has one
    // (a level started straight from the command line).
    static AdSDK* EnsureInstance();
    // The object name native answers are addressed to.
    static std::string ObjectName();
    // Sources muted for the current video, with the mute flag each had before.
    static size_t RememberedSources() { return _remembered.size(); }
    // A fresh process (tests).
    static void ResetStatics();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    static bool OnAndroid();
    static void MuteAllSources();
    static void RestoreAudio();
    static void RunCallback(const std::function<void()>& callback);

    static inline engine::Ref<AdSDK> _instance;
    static inline engine::NativeObject palisadeADCommonObject;
    static inline engine::NativeObject currentActivity;
    static inline std::shared_ptr<PalisadeBuildSetting> _buildSetting;
    static inline std::function<void()> callbackVideoComplete;
    static inline std::function<void()> callbackVideoSkipped;
    // The earliest remembered mute flag per source, kept until a video answer restores them.
    static inline std::map<int, std::pair<engine::Ref<engine::AudioSource>, bool>> _remembered;
};
