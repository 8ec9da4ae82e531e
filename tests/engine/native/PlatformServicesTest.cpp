// The desktop's platform services: analytics lines in the data folder, the system language
// from the locale, and the addresses the browser opener refuses.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Application.h"
#include "engine/platform/Storage.h"

using namespace engine;

namespace {

// Checks the desktop services by the traces they leave: lines in the analytics file, the language
// picked from environment variables, and the arguments handed to a browser opener. The analytics
// tests turn file output on, send events and read the file back through Lines, comparing it with
// the events recorded in memory; each of them counts on starting without that file. The language
// and address tests change process-wide environment variables and put the old values back
// afterwards.
std::vector<std::string> Lines(const std::string& path) {
    std::vector<std::string> out;
    std::ifstream in(path);
    // A file that can't be opened gives an empty list, the same as an empty file.
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
}

std::string AnalyticsFile() {
    return Storage::DataFolder() + "/analytics.jsonl";
}

TEST(Analytics, AppendsOneJsonLinePerEventWithTypedValues) {
    // Succeeds with file output off because the event is still recorded in memory; it is one of
    // the three counted at the end.
    EXPECT_TRUE(Analytics::CustomEvent("before.output"));
    EXPECT_FALSE(std::filesystem::exists(AnalyticsFile())) << "file output is off until the game turns it on";

    Analytics::SetFileOutput(true);
    ASSERT_TRUE(Analytics::CustomEvent("unlock.level", {{"level", 4}, {"boosted", true}}));
    // The quotes and the line break must be escaped, or one event would spread over two lines of
    // the file. The coin count does not fit in 32 bits, so it shows that wide integers survive.
    ASSERT_TRUE(Analytics::CustomEvent(
        "skin.bought",
        {{"skin", std::string("Pirate \"Jack\"\n")}, {"price", 2.5}, {"coins", 12345678901LL}}));
    // A refused event is neither written nor recorded: the file keeps two lines and memory three
    // events.
    EXPECT_FALSE(Analytics::CustomEvent("")) << "an event needs a name";

    auto lines = Lines(AnalyticsFile());
    ASSERT_EQ(lines.size(), 2u);
    auto first = nlohmann::json::parse(lines[0]);
    EXPECT_EQ(first["event"], "unlock.level");
    EXPECT_EQ(first["values"]["level"], 4);
    EXPECT_EQ(first["values"]["boosted"], true);
    EXPECT_GT(first["time"].get<long long>(), 0);
    auto second = nlohmann::json::parse(lines[1]);
    EXPECT_EQ(second["values"]["skin"], "Pirate \"Jack\"\n");
    EXPECT_DOUBLE_EQ(second["values"]["price"].get<double>(), 2.5);
    EXPECT_EQ(second["values"]["coins"].get<long long>(), 12345678901LL);
    EXPECT_EQ(Analytics::Recorded().size(), 3u);
}

TEST(Analytics, BrokenUtf8IsWrittenReplacedInsteadOfThrowing) {
    Analytics::SetFileOutput(true);
    bool written = false;
    // \xc3 opens a two-byte sequence but a space follows, and \xff can't occur in UTF-8 at all.
    // Each becomes U+FFFD, the bytes ef bf bd, and the space between them stays.
    EXPECT_NO_THROW(written = Analytics::CustomEvent("text.shown", {{"text", std::string("caf\xc3 \xff")}}));
    EXPECT_TRUE(written);
    ASSERT_TRUE(Analytics::CustomEvent("next", {}));
    auto lines = Lines(AnalyticsFile());
    ASSERT_EQ(lines.size(), 2u) << "the broken event must not cut the file short";
    auto j = nlohmann::json::parse(lines[0]);
    EXPECT_EQ(j["values"]["text"], "caf\xef\xbf\xbd \xef\xbf\xbd");
}

// A FIFO (or any file that blocks) in place of the analytics file must not stall the frame
// loop: the event is refused with a warning and the game goes on.
TEST(Analytics, AFifoInPlaceOfTheFileNeverBlocks) {
    // An ordinary open of a FIFO for writing waits until some process opens it for reading, and
    // nothing here does.
    ASSERT_EQ(mkfifo(AnalyticsFile().c_str(), 0644), 0);
    Analytics::SetFileOutput(true);
    auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(Analytics::CustomEvent("first", {}));
    EXPECT_FALSE(Analytics::CustomEvent("second", {}));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_EQ(Analytics::Recorded().size(), 2u) << "events are still recorded in memory";
    // File output is still on, so the next event makes a regular file. It holds one line because
    // the two refused events are not written later.
    std::filesystem::remove(AnalyticsFile());
    EXPECT_TRUE(Analytics::CustomEvent("third", {})) << "a regular file is written again";
    EXPECT_EQ(Lines(AnalyticsFile()).size(), 1u);
}

TEST(Analytics, ResetTurnsFileOutputOff) {
    Analytics::SetFileOutput(true);
    Engine::Reset();
    // Only the file output stops; the event is still recorded in memory.
    Analytics::CustomEvent("after.reset");
    EXPECT_FALSE(std::filesystem::exists(AnalyticsFile()));
    EXPECT_EQ(Analytics::Recorded().size(), 1u);
}

TEST(SystemLanguage, FromLocaleNames) {
    // The encoding after a dot and the modifier after @ play no part, and both _ and - separate
    // the region. Chinese is where the rest decides: CN gives simplified, TW and Hant traditional.
    // An empty name, C and POSIX count as English, while a whole word such as "english" is not a
    // language code and gives Unknown.
    const std::pair<const char*, SystemLanguage> cases[] = {
        {"", SystemLanguage::English},
        {"C", SystemLanguage::English},
        {"POSIX", SystemLanguage::English},
        {"C.UTF-8", SystemLanguage::English},
        {"en_GB.UTF-8", SystemLanguage::English},
        {"nl_BE.UTF-8@euro", SystemLanguage::Dutch},
        {"de-AT", SystemLanguage::German},
        {"ru_RU.KOI8-R", SystemLanguage::Russian},
        {"ko_KR.UTF-8", SystemLanguage::Korean},
        {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
        {"zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
        {"zh-Hant", SystemLanguage::ChineseTraditional},
        {"nb_NO", SystemLanguage::Norwegian},
        {"english", SystemLanguage::Unknown},
        {"xx_YY", SystemLanguage::Unknown},
    };
    for (auto& [locale, language] : cases)
        EXPECT_EQ(Application::LanguageFromLocale(locale), language) << "\"" << locale << "\"";
}

// Sets the locale variables for one test and puts the old values back.
class LocaleEnvironment {
public:
    LocaleEnvironment() {
        for (const char* v : kVars) {
            const char* old = std::getenv(v);
            // Copied before unsetenv, since the pointer from getenv may not stay valid once the
            // environment changes. nullopt marks a variable that was not set, which differs from
            // one set to an empty string.
            _saved.push_back(old ? std::optional<std::string>(old) : std::nullopt);
            unsetenv(v);
        }
    }
    ~LocaleEnvironment() {
        for (size_t i = 0; i < std::size(kVars); ++i) {
            if (_saved[i])
                setenv(kVars[i], _saved[i]->c_str(), 1);
            else
                unsetenv(kVars[i]);
        }
    }
    static constexpr const char* kVars[] = {"LC_ALL", "LC_MESSAGES", "LANG"};

private:
    // One entry for each name in kVars, in the same order; the destructor pairs them by index.
    std::vector<std::optional<std::string>> _saved;
};

TEST(SystemLanguage, LcAllBeatsLcMessagesBeatsLang) {
    LocaleEnvironment env;
    EXPECT_EQ(Application::DetectSystemLanguage(), SystemLanguage::English);
    // The variables are added from weakest to strongest, so each step has to override the one
    // before while that one is still set.
    setenv("LANG", "fr_FR.UTF-8", 1);
    EXPECT_EQ(Application::DetectSystemLanguage(), SystemLanguage::French);
    setenv("LC_MESSAGES", "ko_KR.UTF-8", 1);
    EXPECT_EQ(Application::DetectSystemLanguage(), SystemLanguage::Korean);
    setenv("LC_ALL", "nl_NL.UTF-8", 1);
    EXPECT_EQ(Application::DetectSystemLanguage(), SystemLanguage::Dutch);
    // LC_MESSAGES still holds Korean, so the choice falls back one step rather than to the French
    // in LANG.
    setenv("LC_ALL", "", 1);  // empty counts as unset
    EXPECT_EQ(Application::DetectSystemLanguage(), SystemLanguage::Korean);
}

TEST(OpenURL, OnlyWebAddressesWithoutControlCharactersReachTheBrowser) {
    // A stand-in opener first on the PATH writes down what it was given, so a refusal is told
    // apart from a machine without a browser, and the accepted address is seen to arrive whole.
    const std::filesystem::path bin = std::filesystem::path(Storage::DataFolder()) / "bin";
    const std::filesystem::path opened = bin / "opened.txt";
    std::filesystem::create_directories(bin);
    {
        std::ofstream script(bin / "xdg-open");
        // Writes each argument followed by a bar, then ends the line. Two arguments would give
        // "a|b|", so a split address can't pass for a whole one.
        script << "#!/bin/sh\n{ printf '%s|' \"$@\"; echo; } >> '" << opened.string() << "'\n";
    }
    // The script needs its execute permission to be started from the PATH.
    std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
    const char* oldPath = std::getenv("PATH");
    const std::string savedPath = oldPath ? oldPath : "";
    // The old PATH stays behind the new folder so that other programs can still be found.
    setenv("PATH", (bin.string() + ":" + savedPath).c_str(), 1);

    // Besides other schemes, the list has an option in place of an address, a leading space, a
    // line break and the delete character 0x7f.
    for (const char* url : {"", "file:///etc/passwd", "javascript:alert(1)", "ftp://example.com/x",
                            "mailto:someone@example.com", "--help", " https://example.com",
                            "https://example.com/\n--new-window", "http://example.com/\x7f"})
        EXPECT_FALSE(Application::OpenURL(url)) << url;
    // The space, the semicolon and $(id) would be split or expanded if the address passed through
    // a shell unquoted.
    const std::string good = "https://example.com/play?a=1&b=two words;$(id)";
    EXPECT_TRUE(Application::OpenURL(good));
    setenv("PATH", savedPath.c_str(), 1);

    auto log = [&] {
        std::ifstream in(opened);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    // The opener may still be running when OpenURL returns, so the log is polled for up to 500 x
    // 10 ms, about 5 s. The line break is the last thing the script writes, so seeing it means the
    // entry is complete.
    for (int i = 0; i < 500 && log().find('\n') == std::string::npos; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // room for a stray second opener
    EXPECT_EQ(log(), good + "|\n") << "only the web address reaches the opener, as one argument";
}

}  // namespace
