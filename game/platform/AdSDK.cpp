/*
 * Routes ad requests by platform: Android calls go to static methods of a native class, the
 * desktop gets log lines or a panel, and the editor completes a video at once. ShowVideo stores
 * two callbacks, mutes the audio sources it finds and requests the video; the answer comes back as
 * a message to the component, which runs the matching callback and then restores the sound.
 * Callbacks and remembered mute flags are static, so they do not depend on one scene. Awake reads
 * the Android activity before its InitAd call, which passes it on.
 */
#include "game/platform/AdSDK.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/input/Input.h"
#include "engine/native/NativeBridge.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/platform/DesktopVideoPanel.h"
#include "game/platform/PalisadeBuildSetting.h"

static engine::ResetHook g_reset(&AdSDK::ResetStatics);

namespace {
engine::NativeResult CallAds(const std::string& method, const engine::NativeArgs& args) {
    return engine::NativeBridge::Current().CallStatic(AdSDK::NATIVE_CLASS, method, args);
}
// False in the editor too, so the editor gets neither the desktop log lines nor the offline
// videos.
bool IsDesktop() {
    return !engine::Application::isMobilePlatform() && !engine::Application::isEditor();
}
}  // namespace

// The remembered mute flags are dropped here, not written back to their sources.
void AdSDK::ResetStatics() {
    _instance.Reset();
    palisadeADCommonObject = {};
    currentActivity = {};
    _buildSetting.reset();
    callbackVideoComplete = nullptr;
    callbackVideoSkipped = nullptr;
    _remembered.clear();
}

bool AdSDK::OnAndroid() {
    return engine::Application::platform == engine::RuntimePlatform::Android;
}

bool AdSDK::IsInternetAvailable() {
    return engine::Application::internetReachability != engine::NetworkReachability::NotReachable;
}

bool AdSDK::DesktopOfflineVideos() {
    return engine::PlayerPrefs::GetInt(DESKTOP_OFFLINE_VIDEOS_KEY, 1) == 1;
}

void AdSDK::SetDesktopOfflineVideos(bool on) {
    engine::PlayerPrefs::SetInt(DESKTOP_OFFLINE_VIDEOS_KEY, on ? 1 : 0);
}

// Without a bridge this gives the name EnsureInstance would use for a new one.
std::string AdSDK::ObjectName() {
    AdSDK* sdk = Instance();
    return sdk ? sdk->gameObject()->name : DEFAULT_OBJECT_NAME;
}

AdSDK* AdSDK::EnsureInstance() {
    if (AdSDK* sdk = Instance()) return sdk;
    engine::GameObject* go = engine::GameObject::Create(DEFAULT_OBJECT_NAME);
    return go->AddComponent<AdSDK>();
}

void AdSDK::Awake() {
    // One bridge per process: a scene loaded again brings its own copy, which steps aside.
    if (AdSDK* existing = Instance(); existing && existing != this) {
        // Returning here leaves _instance and the native objects with the first copy. When this
        // copy is destroyed, OnDestroy finds another instance registered and resets nothing.
        engine::Destroy(gameObject());
        return;
    }
    if (!gameObject()->transform()->parent()) engine::DontDestroyOnLoad(gameObject());
    _instance = this;
    if (OnAndroid()) {
        engine::NativeBridge& bridge = engine::NativeBridge::Current();
        currentActivity = bridge.GetStatic(PLAYER_CLASS, ACTIVITY_FIELD).Object();
        palisadeADCommonObject = bridge.CreateObject(NATIVE_CLASS).Object();
    }
    InitAd();
}

void AdSDK::OnDestroy() {
    if (_instance.Get() == this) _instance.Reset();
}

// The tap is tested before availability, so the native query runs only in frames with a tap.
void AdSDK::Update() {
    // Every tap while no video is loaded (or while offline) retries the ad library.
    if (_instance.Get() == this && engine::Input::GetMouseButtonDown(0) && !IsVideoAvailable("")) InitAd();
}

void AdSDK::InitAd() {
    _buildSetting = PalisadeBuildSetting::Load();
    if (OnAndroid())
        CallAds("initAd", {currentActivity, _buildSetting->gameId, _buildSetting->ChannelName()});
}

void AdSDK::ShowBanner(const std::string& strName) {
    if (OnAndroid())
        CallAds("showBanner", {strName});
    else if (IsDesktop())
        engine::Debug::Log("ads: banner shown (desktop: nothing to show)");
}

void AdSDK::HideBanner(const std::string& strName) {
    if (OnAndroid())
        CallAds("hideBanner", {strName});
    else if (IsDesktop())
        engine::Debug::Log("ads: banner hidden (desktop: nothing to hide)");
}

void AdSDK::ShowInterstitial(const std::string& strName) {
    if (!IsInternetAvailable()) return;
    if (OnAndroid())
        CallAds("showInterstitial", {strName});
    else if (IsDesktop())
        engine::Debug::Log("ads: interstitial (desktop: not shown)");
}

bool AdSDK::IsInterstitialAvailable(const std::string& strName) {
    if (!IsInternetAvailable()) return false;
    if (OnAndroid()) return CallAds("isInterstitialAvailable", {strName}).Bool(false);
    return true;
}

bool AdSDK::IsVideoAvailable(const std::string& strName) {
    // Offline, the desktop still answers true while the preference is 1 or unset, because its
    // panel needs no network. Android answers false here without asking the native side.
    if (!IsInternetAvailable()) return IsDesktop() && DesktopOfflineVideos();
    if (OnAndroid()) return CallAds("isVideoAvailable", {strName}).Bool(false);
    return true;
}

void AdSDK::MuteAllSources() {
    for (engine::AudioSource* source : engine::FindObjectsOfType<engine::AudioSource>(true)) {
        // A second video before the first answer keeps the flag remembered first: the one the
        // player had before any video muted it.
        _remembered.try_emplace(source->GetInstanceID(), engine::Ref<engine::AudioSource>(source),
                                source->mute);
        source->mute = true;
    }
}

void AdSDK::RestoreAudio() {
    // The map is moved to a local and then cleared explicitly, since a moved-from map is not
    // guaranteed to be empty; the next video starts with nothing remembered.
    auto remembered = std::move(_remembered);
    _remembered.clear();
    // A source destroyed during the video yields null and is passed over.
    for (auto& [id, entry] : remembered)
        if (engine::AudioSource* source = entry.first.Get()) source->mute = entry.second;
}

void AdSDK::RunCallback(const std::function<void()>& callback) {
    // A copy: the callback may start another video, which replaces the stored one.
    std::function<void()> run = callback;
    if (run) run();
}

bool AdSDK::ShowVideo(const std::string& strName, std::function<void()> complete,
                      std::function<void()> skipped) {
    const bool desktopOffline = IsDesktop() && DesktopOfflineVideos();
    // This return comes before the callbacks are stored, so a refused request leaves those of an
    // earlier video in place.
    if (!IsInternetAvailable() && !desktopOffline) return false;
    callbackVideoComplete = std::move(complete);
    callbackVideoSkipped = std::move(skipped);
    // In the editor complete runs before ShowVideo returns; nothing is muted and no bridge object
    // is needed.
    if (engine::Application::isEditor()) {
        RunCallback(callbackVideoComplete);
        return true;
    }
    AdSDK* sdk = EnsureInstance();
    // Muting comes before the request, so the failure path below can use the same restoring
    // callbacks. A source created after this line is neither muted nor remembered.
    MuteAllSources();
    // Wraps a handler so that the sound comes back after it has run. An empty handler still
    // restores the sound, which matters because skipped is empty by default.
    auto withRestore = [](std::function<void()> caller) {
        return [caller = std::move(caller)] {
            if (caller) caller();
            RestoreAudio();
        };
    };
    callbackVideoComplete = withRestore(std::move(callbackVideoComplete));
    callbackVideoSkipped = withRestore(std::move(callbackVideoSkipped));

    // The answer is addressed by object name, so the name is read from the bridge that exists now,
    // whether it came from a scene or was just created.
    const std::string answerTo = sdk->gameObject()->name;
    bool requested = true;
    if (OnAndroid()) {
        engine::NativeResult r = CallAds(
            "showVideo", {strName, answerTo, std::string(COMPLETE_METHOD), std::string(SKIPPED_METHOD)});
        if (!r.ok) {
            engine::Debug::LogWarning("ads: showVideo failed (" + r.error + "); counted as skipped");
            requested = false;
        }
    } else if (!DesktopVideoPanel::Open(answerTo)) {
        engine::Debug::LogWarning("ads: the video panel could not be opened; counted as skipped");
        requested = false;
    }
    // No answer will ever come: the skip chain (caller, resume, audio restore) runs now.
    if (!requested) RunCallback(callbackVideoSkipped);
    // True even when the request failed, because the skipped chain has already answered the
    // caller; false is kept for the case where neither callback will run.
    return true;
}

void AdSDK::onCallbackVideoComplete(const std::string& /*argument*/) {
    engine::Debug::Log("NQ_Corvu onCallbackVideoComplete");
    RunCallback(callbackVideoComplete);
}

void AdSDK::onCallbackVideoSkipped(const std::string& /*argument*/) {
    engine::Debug::Log("NQ_Corvu onCallbackVideoSkipped");
    RunCallback(callbackVideoSkipped);
}

// These names must match COMPLETE_METHOD and SKIPPED_METHOD, which are sent with the request and
// used by the desktop panel; otherwise an answer would not find its handler.
HT_COMPONENT(AdSDK) {
    t.Method("onCallbackVideoComplete", &AdSDK::onCallbackVideoComplete)
        .Method("onCallbackVideoSkipped", &AdSDK::onCallbackVideoSkipped);
}
