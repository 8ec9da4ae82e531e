#pragma once
// What the game knows about the platform it runs on.
#include <string>

namespace engine {

enum class RuntimePlatform {
    LinuxPlayer,
    WindowsPlayer,
    OSXPlayer,
    Android,
    IPhonePlayer,
    LinuxEditor,
    WebGLPlayer
};

enum class SystemLanguage {
    Unknown,
    English,
    Dutch,
    German,
    French,
    Spanish,
    Italian,
    Portuguese,
    Russian,
    Korean,
    Japanese,
    Chinese,
    ChineseSimplified,
    ChineseTraditional,
    Polish,
    Turkish,
    Swedish,
    Norwegian,
    Danish,
    Finnish,
    Czech,
    Hungarian,
    Greek,
    Arabic,
    Hebrew,
    Thai,
    Vietnamese,
    Indonesian,
    Ukrainian
};

enum class NetworkReachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

class Application {
public:
    static inline RuntimePlatform platform = RuntimePlatform::LinuxPlayer;
    static inline SystemLanguage systemLanguage = SystemLanguage::English;
    static inline NetworkReachability internetReachability =
        NetworkReachability::ReachableViaLocalAreaNetwork;
    static inline int targetFrameRate = -1;
    static inline bool runInBackground = false;
    static inline std::string version = "0.1.0";
    static inline std::string productName = "Hollowtide";

    static bool isEditor() { return platform == RuntimePlatform::LinuxEditor; }
    static bool isMobilePlatform() {
        return platform == RuntimePlatform::Android || platform == RuntimePlatform::IPhonePlayer;
    }
    static std::string persistentDataPath();
    // Opens an http(s) address in the system browser (no shell involved); other schemes are refused.
    static bool OpenURL(const std::string& url);
    static void Quit();

    // The language of the user's locale (LC_ALL, LC_MESSAGES, LANG).
    static SystemLanguage DetectSystemLanguage();
    static SystemLanguage LanguageFromLocale(const std::string& locale);
    static void Reset();
};

}  // namespace engine
