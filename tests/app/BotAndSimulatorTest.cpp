// The bot settings and the balance simulator, run as a designer runs them: the real executable
// on the real content, its output read back.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/Storage.h"
#include "support/ChildProcess.h"

namespace fs = std::filesystem;
using testsupport::Outcome;

namespace {

Outcome Start(const std::vector<std::string>& args) {
    return testsupport::RunProgram(HT_APP_EXE, args);
}

fs::path Scratch(const std::string& name) {
    return fs::path(engine::Storage::DataFolder()) / name;
}

// One headless bot play of `level` in a fresh data folder; its result line.
std::string BotPlay(const std::string& bot, int level, int seed, const std::string& folder) {
    fs::remove_all(Scratch(folder));
    Outcome r = Start({"--headless", "--autoplay", "--scene", "piratebay", "--level", std::to_string(level),
                       "--seed", std::to_string(seed), "--bot", bot, "--data-dir", Scratch(folder).string(),
                       "--frames", "72000"});
    EXPECT_EQ(r.status, 0) << r.err;
    return r.out;
}

TEST(BotSettingTest, EachSettingReplaysItsSeedAndPlaysDifferentlyFromTheOthers) {
    std::map<std::string, nlohmann::json> plays;
    std::set<std::string> lines;
    for (const char* bot : {"expert", "human", "novice", "idle"}) {
        const std::string a = BotPlay(bot, 2, 5, "a"), b = BotPlay(bot, 2, 5, "b");
        EXPECT_EQ(a, b) << bot << " is not the same play twice";
        plays[bot] = nlohmann::json::parse(a, nullptr, false);
        ASSERT_TRUE(plays[bot].is_object()) << a;
        EXPECT_EQ(plays[bot]["bot"], bot);
        lines.insert(a);
    }
    EXPECT_EQ(lines.size(), 4u) << "four settings, four different plays";
    EXPECT_EQ(plays["idle"]["held"], 0.0) << "the idle bot never steers";
    EXPECT_GT(plays["human"]["held"].get<double>(), 0.0);
    EXPECT_GT(plays["expert"]["videos"].get<int>(), 0);
    EXPECT_EQ(plays["novice"]["videos"].get<int>(), 0);
}

TEST(BotSettingTest, AnUnknownSettingIsABadOption) {
    Outcome r = Start({"--headless", "--autoplay", "--bot", "pro"});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("--bot needs expert, human, novice or idle, not pro"), std::string::npos) << r.err;
}

}  // namespace
