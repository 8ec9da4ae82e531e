/*
 * Carries out requests that leave the game and works out the user's language. Quit and data-path
 * calls are passed straight to Engine and Storage, while a web address is vetted and then handed
 * to a child process. DetectSystemLanguage only picks an environment variable and leaves the
 * parsing to LanguageFromLocale; the result is returned, not stored in systemLanguage.
 */
#include "engine/platform/Application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <thread>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Printable.h"
#include "engine/platform/Storage.h"

extern char** environ;

namespace engine {

std::string Application::persistentDataPath() {
    return Storage::DataFolder();
}

void Application::Quit() {
    Engine::RequestQuit();
}

bool Application::OpenURL(const std::string& url) {
    auto starts = [&](const char* p) { return url.rfind(p, 0) == 0; };
    if (!(starts("https://") || starts("http://"))) {
        Debug::LogWarning("refusing to open a non-web address: " + Printable(url));
        return false;
    }
    // Without the unsigned cast, UTF-8 bytes from 0x80 up would be negative where char is signed
    // and count as control characters.
    for (char c : url)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
            Debug::LogWarning("refusing to open an address with control characters");
            return false;
        }
    // The address goes to the opener as one argument; no shell ever sees it.
    std::vector<char*> argv{const_cast<char*>("xdg-open"), const_cast<char*>(url.c_str()), nullptr};
    pid_t pid;
    // Zero means the opener was started, not that a page appeared: its exit status is collected
    // later and dropped.
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv.data(), environ) != 0) {
        Debug::LogWarning("no browser could be started for " + Printable(url));
        return false;
    }
    // Reaped by a waiting thread, so the opener never lingers as a zombie process.
    std::thread([pid] {
        int status;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

SystemLanguage Application::LanguageFromLocale(const std::string& locale) {
    // Only the language and region count: "C.UTF-8" (Debian's default) is the C locale.
    std::string l;
    for (char c : locale) {
        // Cuts off encoding and modifier, so "zh_TW.UTF-8" is compared as "zh_tw".
        if (c == '.' || c == '@') break;
        l += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    auto is = [&](const char* code) { return l.rfind(code, 0) == 0; };
    if (l.empty() || l == "c" || l == "posix") return SystemLanguage::English;
    if (is("zh")) {
        // Region or script decides: "zh_HK" and "zh_Hant" give Traditional, while "zh_CN" and a
        // bare "zh" fall through to Simplified.
        if (l.find("tw") != std::string::npos || l.find("hk") != std::string::npos ||
            l.find("hant") != std::string::npos)
            return SystemLanguage::ChineseTraditional;
        return SystemLanguage::ChineseSimplified;
    }
    static const std::pair<const char*, SystemLanguage> table[] = {
        {"en", SystemLanguage::English},    {"nl", SystemLanguage::Dutch},
        {"de", SystemLanguage::German},     {"fr", SystemLanguage::French},
        {"es", SystemLanguage::Spanish},    {"it", SystemLanguage::Italian},
        {"pt", SystemLanguage::Portuguese}, {"ru", SystemLanguage::Russian},
        {"ko", SystemLanguage::Korean},     {"ja", SystemLanguage::Japanese},
        {"pl", SystemLanguage::Polish},     {"tr", SystemLanguage::Turkish},
        {"sv", SystemLanguage::Swedish},    {"nb", SystemLanguage::Norwegian},
        {"no", SystemLanguage::Norwegian},  {"da", SystemLanguage::Danish},
        {"fi", SystemLanguage::Finnish},    {"cs", SystemLanguage::Czech},
        {"hu", SystemLanguage::Hungarian},  {"el", SystemLanguage::Greek},
        {"ar", SystemLanguage::Arabic},     {"he", SystemLanguage::Hebrew},
        {"th", SystemLanguage::Thai},       {"vi", SystemLanguage::Vietnamese},
        {"id", SystemLanguage::Indonesian}, {"uk", SystemLanguage::Ukrainian},
    };
    // The code must end after two letters or be followed by a non-letter: "fi_FI" is Finnish, but
    // "fil_PH" is not and ends as Unknown.
    for (auto& [code, lang] : table)
        if (is(code) && (l.size() == 2 || !std::isalpha(static_cast<unsigned char>(l[2])))) return lang;
    return SystemLanguage::Unknown;
}

SystemLanguage Application::DetectSystemLanguage() {
    // The first non-empty variable decides alone, in POSIX order of precedence; if its language is
    // Unknown, the later ones are not tried.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* v = std::getenv(var);
        if (v && *v) return LanguageFromLocale(v);
    }
    return SystemLanguage::English;
}

// Leaves version and productName as they are. The values must match the initialisers in the class.
void Application::Reset() {
    platform = RuntimePlatform::LinuxPlayer;
    systemLanguage = SystemLanguage::English;
    internetReachability = NetworkReachability::ReachableViaLocalAreaNetwork;
    targetFrameRate = -1;
    runInBackground = false;
}

static ResetHook g_reset(&Application::Reset);

}  // namespace engine
