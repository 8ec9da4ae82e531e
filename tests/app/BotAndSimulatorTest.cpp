// The bot settings and the balance simulator, run as a designer runs them: the real executable
// on the real content, its output read back.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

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

// Blocks until the game has ended. The tests then read its exit status, its standard output and
// its standard error from the returned Outcome.
Outcome Start(const std::vector<std::string>& args) {
    return testsupport::RunProgram(HT_APP_EXE, args);
}

// Only builds a path below the test's data folder and creates nothing, so a caller that needs a
// directory there has to make it.
fs::path Scratch(const std::string& name) {
    return fs::path(engine::Storage::DataFolder()) / name;
}

// One headless bot play of `level` in a fresh data folder; its result line.
std::string BotPlay(const std::string& bot, int level, int seed, const std::string& folder) {
    // The callers reuse the same folder names for one bot after another. Without this, data saved
    // by an earlier play could change the next one.
    fs::remove_all(Scratch(folder));
    Outcome r = Start({"--headless", "--autoplay", "--scene", "piratebay", "--level", std::to_string(level),
                       "--seed", std::to_string(seed), "--bot", bot, "--data-dir", Scratch(folder).string(),
                       "--frames", "72000"});
    // EXPECT, because gtest's ASSERT macros return without a value and do not compile in a
    // function that returns a string. After a failed run the caller still gets the output and has
    // to check it.
    EXPECT_EQ(r.status, 0) << r.err;
    return r.out;
}

TEST(BotSettingTest, EachSettingReplaysItsSeedAndPlaysDifferentlyFromTheOthers) {
    std::map<std::string, nlohmann::json> plays;
    std::set<std::string> lines;
    for (const char* bot : {"expert", "human", "novice", "idle"}) {
        // Only the data folder differs between the two plays, so equal lines also show that the
        // folder's path does not leak into the result.
        const std::string a = BotPlay(bot, 2, 5, "a"), b = BotPlay(bot, 2, 5, "b");
        EXPECT_EQ(a, b) << bot << " is not the same play twice";
        // The last argument turns exceptions off. Output that is not JSON becomes a discarded
        // value, which fails the is_object check below and gets printed there.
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

TEST(BotSettingTest, BadBotAndSimulatorOptionsSayWhatIsWrong) {
    // Pairs a command line with the text that must appear somewhere in its error output. Options
    // that cannot be used end with status 2, while the tests below expect 1 when a well-formed
    // command fails in its work.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--headless", "--autoplay", "--bot", "pro"}, "--bot needs expert, human, novice or idle, not pro"},
        {{"--headless", "--autoplay", "--bot", "expert,idle"},
         "a list of bot settings works only with --simulate"},
        {{"--videos", "maybe"}, "--videos needs on or off, not maybe"},
        {{"--campaign", "5"}, "--campaign needs a range of levels like 1-40, not 5"},
        {{"--campaign", "9-3"}, "--campaign needs a range of levels like 1-40, not 9-3"},
        {{"--simulate", "--shard", "3/2"}, "--shard needs K/N with 1 <= K <= N, not 3/2"},
        {{"--simulate", "--chart", "levels.jpg"}, "--chart needs a file name ending in .svg or .png"},
        {{"--merge"}, "--merge needs the files to merge"},
    };
    for (const auto& [args, message] : cases) {
        Outcome r = Start(args);
        EXPECT_EQ(r.status, 2) << message;
        EXPECT_NE(r.err.find(message), std::string::npos) << r.err;
    }
}

}  // namespace

namespace {

// Keeps the order of the lines and drops what does not parse. The is_object test has to come
// before value(), which throws on anything but an object; a line without a type counts as "" and
// matches no caller's type.
std::vector<nlohmann::json> JsonLines(const std::string& text, const std::string& type) {
    std::vector<nlohmann::json> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_object() && j.value("type", "") == type) out.push_back(j);
    }
    return out;
}

// The words of a replay command as the simulator prints it (no argument holds a space), with a
// fresh folder where it says "$(mktemp -d)".
std::vector<std::string> ReplayArgs(const std::string& replay, const fs::path& folder) {
    std::vector<std::string> args;
    std::istringstream in(replay);
    // The shell text "$(mktemp -d)" splits into two words here. Both become empty, are erased, and
    // the folder is appended at the end, which is right only while the folder is the last
    // argument. For example, hollowtide --headless --data-dir "$(mktemp -d)" becomes --headless
    // --data-dir FOLDER once the program name is dropped.
    for (std::string w; in >> w;) args.push_back(w == "\"$(mktemp" || w == "-d)\"" ? std::string() : w);
    std::erase(args, std::string());
    args.push_back(folder.string());
    EXPECT_EQ(args.front(), "hollowtide") << replay;
    // Start supplies the executable itself, so the printed program name must not be passed on as
    // an argument.
    args.erase(args.begin());
    return args;
}

// Sets an environment variable for the children started while it lives.
struct ScopedEnv {
    std::string name;
    ScopedEnv(const std::string& n, const std::string& value) : name(n) {
        setenv(n.c_str(), value.c_str(), 1);
    }
    // Removes the variable instead of restoring an earlier value. Where two of these share a name,
    // it is already unset once the later one ends.
    ~ScopedEnv() { unsetenv(name.c_str()); }
};

fs::path Script(const std::string& name, const std::string& body) {
    const fs::path p = Scratch(name);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement.
    // Linux refuses to execute a file that is still open for writing.
    std::ofstream(p) << "#!/bin/sh\n" << body << "\n";
    fs::permissions(p, fs::perms::owner_all);
    return p;
}

TEST(SimulatorTest, EverySimulatedPlayReplaysExactlyFromItsCommandLine) {
    Outcome sim = Start(
        {"--simulate", "--level", "2", "--runs", "2", "--jobs", "2", "--bot", "human,expert", "--json"});
    ASSERT_EQ(sim.status, 0) << sim.err;
    const auto plays = JsonLines(sim.out, "play");
    // One level, two bots and two runs each make 1 x 2 x 2 = 4 plays.
    ASSERT_EQ(plays.size(), 4u) << sim.out;
    for (const auto& play : plays) {
        fs::remove_all(Scratch("replay"));
        Outcome again = Start(ReplayArgs(play["replay"], Scratch("replay")));
        ASSERT_EQ(again.status, 0) << again.err;
        // Compares parsed values, so spacing and key order do not matter. Output that does not
        // parse compares unequal to any result.
        EXPECT_EQ(nlohmann::json::parse(again.out, nullptr, false), play["result"]) << play["replay"];
    }
}

TEST(SimulatorTest, ShardsMergedGiveTheReportOfOneRun) {
    const std::vector<std::string> base = {"--simulate", "--level", "1-2",   "--runs",     "2",
                                           "--jobs",     "3",       "--bot", "expert,idle"};
    auto with = [&](std::vector<std::string> more) {
        std::vector<std::string> a = base;
        a.insert(a.end(), more.begin(), more.end());
        return a;
    };
    Outcome one = Start(with({"--json"}));
    ASSERT_EQ(one.status, 0) << one.err;
    std::vector<std::string> merge = {"--merge"};
    for (int k = 1; k <= 3; ++k) {
        Outcome shard = Start(with({"--json", "--shard", std::to_string(k) + "/3"}));
        ASSERT_EQ(shard.status, 0) << shard.err;
        // Two levels, two bots and two runs make 8 plays. Slices 1 and 2 hold 3 each and slice 3
        // the remaining 2.
        EXPECT_EQ(JsonLines(shard.out, "play").size(), k == 3 ? 2u : 3u) << "8 plays in 3 slices";
        const fs::path file = Scratch("shard" + std::to_string(k) + ".jsonl");
        std::ofstream(file) << shard.out;
        merge.push_back(file.string());
    }
    // Adds --json to a copy, because the plain merge list is used again below to print the table.
    Outcome merged = Start([&] {
        auto a = merge;
        a.push_back("--json");
        return a;
    }());
    ASSERT_EQ(merged.status, 0) << merged.err;
    // Compared byte for byte, so the order of the lines may depend neither on the slicing nor on
    // which of the three parallel jobs ends first.
    EXPECT_EQ(merged.out, one.out);
    // The table too, and a summary line read back is no play.
    Outcome table = Start(merge), tableOne = Start(base);
    EXPECT_EQ(table.out, tableOne.out);
    EXPECT_NE(table.out.find("bot idle"), std::string::npos) << table.out;
}

TEST(SimulatorTest, TheChartShowsEverySettingAsSvgAndAsPng) {
    const fs::path svg = Scratch("levels.svg"), png = Scratch("levels.png");
    Outcome r = Start(
        {"--simulate", "--level", "1-2", "--runs", "1", "--bot", "expert,novice", "--chart", svg.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string text = testsupport::Slurp(svg);
    EXPECT_TRUE(text.starts_with("<svg")) << text.substr(0, 80);
    for (const char* label : {">expert</text>", ">novice</text>", ">completion %</text>", ">level</text>"})
        EXPECT_NE(text.find(label), std::string::npos) << label;
    // Two levels, two settings, two panels: a line between the two levels for each.
    size_t lines = 0;
    for (size_t at = text.find("stroke-width=\"2.5\""); at != std::string::npos;
         at = text.find("stroke-width=\"2.5\"", at + 1))
        ++lines;
    EXPECT_EQ(lines, 4u);

    r = Start({"--simulate", "--level", "1", "--runs", "1", "--chart", png.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string bytes = testsupport::Slurp(png);
    ASSERT_GT(bytes.size(), 24u);
    EXPECT_EQ(bytes.substr(1, 3), "PNG");
    // Reads four bytes, highest first, as PNG stores its numbers. The casts matter where char is
    // signed: a byte from 0x80 up would otherwise extend its sign over the higher bytes.
    const auto be32 = [&](size_t at) {
        return (static_cast<unsigned char>(bytes[at]) << 24) |
               (static_cast<unsigned char>(bytes[at + 1]) << 16) |
               (static_cast<unsigned char>(bytes[at + 2]) << 8) | static_cast<unsigned char>(bytes[at + 3]);
    };
    // The width follows the 8-byte signature and the 4-byte length and 4-byte type of the first
    // chunk, so it starts at byte 16. The bytes 00 00 04 4C give 4 x 256 + 76 = 1100.
    EXPECT_EQ(be32(16), 1100u) << "width";
}

TEST(SimulatorTest, AMergeOfSomethingElseSaysWhichLineIsWrong) {
    const fs::path file = Scratch("notes.jsonl");
    std::ofstream(file) << "{\"type\": \"level\"}\nnot json\n";
    Outcome r = Start({"--merge", file.string()});
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("notes.jsonl:2: not a JSON line"), std::string::npos) << r.err;
}

TEST(SimulatorTest, ACampaignCarriesCoinsFromLevelToLevelInOneFolder) {
    Outcome r =
        Start({"--campaign", "1-3", "--runs", "1", "--bot", "expert", "--power-ups", "off", "--json"});
    ASSERT_EQ(r.status, 0) << r.err;
    const auto plays = JsonLines(r.out, "play");
    // At least three, not exactly three, because a lost level is played again and adds another
    // play.
    ASSERT_GE(plays.size(), 3u) << r.out;
    int level = 1, balance = 50;  // a fresh install's coins
    for (const auto& p : plays) {
        const auto& result = p["result"];
        EXPECT_EQ(p["mode"], "campaign");
        EXPECT_EQ(result["startBalance"], balance)
            << "level " << p["level"] << " starts with the last one's coins";
        EXPECT_EQ(result["balance"].get<int>(), balance + result["coins"].get<int>())
            << "nothing but the level's coins changes the balance without power-ups";
        // Carries the reported balance into the next play, won or lost. If level 1 starts with 50
        // and brings 12 coins, it must end with 62 and the next play must start with 62.
        balance = result["balance"];
        EXPECT_EQ(p["level"], level);
        if (result["result"] == "complete") ++level;  // a lost level is played again
    }
    // The counter moves on only after a completed level, so 4 means that levels 1, 2 and 3 were
    // each completed in order.
    EXPECT_EQ(level, 4);
    EXPECT_EQ(JsonLines(r.out, "campaign").size(), 3u);
}

TEST(SimulatorTest, ABrokenChildIsReportedWithItsStatusAndLastWords) {
    // The simulator starts the program named in this variable in place of the game. The script
    // kills its own shell with SIGSEGV, so the simulator sees a death by signal 11 and not an exit
    // code.
    ScopedEnv program(
        "HOLLOWTIDE_SIM_PROGRAM",
        Script("crash.sh", "echo 'loading the level' >&2\necho 'about to fall over' >&2\nkill -SEGV $$")
            .string());
    Outcome r = Start({"--simulate", "--level", "1", "--runs", "2", "--jobs", "1"});
    EXPECT_EQ(r.status, 1) << "a simulation with broken plays is no success";
    EXPECT_NE(r.err.find("level 1, bot expert, seed 1: crashed (signal 11)"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("| about to fall over"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("replay: hollowtide --headless"), std::string::npos) << r.err;

    // Replaces the crashing script under the same variable. This one exits normally with 3, which
    // must show up as the play's status while the simulator itself ends with 1.
    ScopedEnv quiet("HOLLOWTIDE_SIM_PROGRAM", Script("fail.sh", "echo 'no content' >&2\nexit 3").string());
    r = Start({"--simulate", "--level", "1", "--runs", "1", "--json"});
    EXPECT_EQ(r.status, 1);
    const auto plays = JsonLines(r.out, "play");
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0]["status"], 3);
    EXPECT_EQ(plays[0]["stderr"], nlohmann::json::array({"no content"}));
    EXPECT_EQ(JsonLines(r.out, "level")[0]["broken"], 1);
}

TEST(SimulatorTest, SigtermStopsTheChildrenAndRemovesTheWorkingFolder) {
    const fs::path tmp = Scratch("tmp");
    fs::create_directories(tmp);
    // Gives the simulator a temporary folder of its own, so that working() below cannot mistake
    // another run's folder for this one's.
    ScopedEnv folder("TMPDIR", tmp.string());
    // With exec the shell turns into sleep and keeps its process id, so a signal sent to the child
    // reaches sleep itself and leaves no orphan behind.
    ScopedEnv program("HOLLOWTIDE_SIM_PROGRAM", Script("slow.sh", "exec sleep 60").string());
    std::string exe = HT_APP_EXE;
    std::vector<std::string> args = {exe, "--simulate", "--level", "1", "--runs", "4", "--jobs", "2"};
    std::vector<char*> argv;
    // The pointers refer to the strings inside args, which must stay unchanged until execv has
    // used them.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // Forks by hand because Start returns only after the program has ended, and this test needs
    // the process id while the simulator is still running.
    const pid_t pid = fork();
    if (pid == 0) {
        int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        execv(argv[0], argv.data());
        // Reached only if execv fails. _exit leaves without running the exit handlers or flushing
        // the buffers copied from the test process.
        _exit(127);
    }
    ASSERT_GT(pid, 0);
    auto working = [&] {
        for (const auto& e : fs::directory_iterator(tmp))
            if (e.path().filename().string().starts_with("hollowtide-sim-")) return true;
        return false;
    };
    // Polls every 20 ms, 200 times at most, so it gives up after about 4 seconds.
    for (int i = 0; i < 200 && !working(); ++i) usleep(20000);
    ASSERT_TRUE(working()) << "the simulator made its working folder";
    usleep(200000);  // the children are running
    kill(pid, SIGTERM);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // A normal exit shows that the simulator handled the signal instead of dying from it. Its
    // status is then 128 + 15 = 143, the shell's convention for SIGTERM.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 128 + SIGTERM);
    EXPECT_FALSE(working()) << "the working folder is gone";
}

}  // namespace
