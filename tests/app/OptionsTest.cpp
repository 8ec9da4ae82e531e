// The option table against what the README promises, and the parsing it drives.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "app/Options.h"

namespace {

// The synopsis block of the README's "Command line" section: each option and the placeholder
// written after it ("" for a flag).
std::map<std::string, std::string> ReadmeSynopsis() {
    // If the README can't be opened, the text stays empty, the heading isn't found and the
    // expectation below fails, so a wrong HT_SOURCE_DIR shows up as a failure and not as an empty
    // synopsis.
    std::ifstream in(std::string(HT_SOURCE_DIR) + "/README.md");
    std::stringstream all;
    all << in.rdbuf();
    const std::string text = all.str();
    const auto section = text.find("## Command line");
    const auto open = text.find("```", section);
    const auto close = text.find("```", open + 3);
    EXPECT_NE(section, std::string::npos);
    EXPECT_NE(close, std::string::npos);
    // gtest's ASSERT macros need a void function, so this one records failures with EXPECT and
    // then returns by hand. The empty map makes the caller report the table's options as missing.
    if (section == std::string::npos || close == std::string::npos) return {};
    const std::string block = text.substr(open + 3, close - open - 3);
    std::map<std::string, std::string> options;
    // Group 1 is the option, group 2 the capitalised word after it. "--frames N" gives "--frames"
    // and "N"; in "[--simulate]" the bracket stops the optional group, which then reads as "".
    static const std::regex option(R"((--[a-z][a-z-]*)(?:\s+([A-Z][A-Za-z]*)\b)?)");
    for (auto it = std::sregex_iterator(block.begin(), block.end(), option); it != std::sregex_iterator();
         ++it)
        options[(*it)[1]] = (*it)[2];
    return options;
}

TEST(OptionTable, TheReadmeListsEveryOptionWithItsValue) {
    const auto readme = ReadmeSynopsis();
    std::map<std::string, std::string> table;
    for (const auto& o : OptionTable()) table[o.name] = o.placeholder;
    for (const auto& [name, placeholder] : table) {
        auto it = readme.find(name);
        if (it == readme.end()) {
            ADD_FAILURE() << name << " is missing from the README's command line";
            continue;
        }
        EXPECT_EQ(it->second, placeholder)
            << name << ": the README and the option table disagree on its value";
    }
    // The reverse direction catches an option that is gone from the table but still documented.
    for (const auto& [name, placeholder] : readme)
        EXPECT_TRUE(table.count(name)) << "the README names " << name << ", which is no option";
}

TEST(OptionTable, EveryRowIsUsableAndListedInTheUsage) {
    for (const auto& o : OptionTable()) {
        const bool flag = o.kind == ValueKind::FLAG;
        EXPECT_EQ(flag, *o.placeholder == '\0')
            << o.name << ": a flag has no value, a value has a placeholder";
        EXPECT_NE(*o.help, '\0') << o.name;
        // CHOICE rows are let off here; the message expected below for --renderer lists the words
        // to choose from.
        if (!flag && o.kind != ValueKind::CHOICE) {
            EXPECT_NE(*o.needs, '\0') << o.name;
        }
        EXPECT_NE(UsageText().find(std::string("  ") + o.name), std::string::npos) << o.name;
    }
}

engine::Result<Options> Parse(std::vector<std::string> args) {
    // The program name goes in before the pointers are taken, since inserting can move the
    // strings. argv points into args, which lives until ParseOptions returns.
    args.insert(args.begin(), "hollowtide");
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    return ParseOptions(static_cast<int>(argv.size()), argv.data());
}

TEST(OptionTable, EachKindReadsItsValueOrSaysWhatItNeeds) {
    struct Case {
        std::vector<std::string> args;
        const char* error;  // "" when the arguments are good
    };
    // Rows sit on both sides of the limits: 64x4320 passes, 65x4321 is one too high. "3-2" fails
    // even with --simulate because the range runs backwards, while "2-4" is well formed and fails
    // without that flag. "-7" shows that a value may begin with a dash.
    const Case cases[] = {
        {{"--frames", "0", "--seed", "-7", "--window", "64x4320", "--renderer", "software", "-h"}, ""},
        {{"--frame-time", "1"}, ""},
        {{"--frame-time", "1.5"}, "--frame-time needs seconds between 0 and 1, not 1.5"},
        {{"--runs", "0"}, "--runs needs a whole number between 1 and 100000, not 0"},
        {{"--window", "65x4321"}, "--window needs a size from 64x64 to 7680x4320, not 65x4321"},
        {{"--window", "wide"}, "--window needs a size like 960x540, not wide"},
        {{"--renderer"}, "--renderer needs auto, software or accelerated"},
        {{"--level", "3-2", "--simulate"},
         "--level needs a level number >= 1 (or a range like 1-5), not 3-2"},
        {{"--level", "2-4"}, "a range of levels works only with --simulate"},
        {{"--level", "2-4", "--simulate"}, ""},
        {{"--hazard", ""}, "--hazard needs a hazard template name, not an empty value"},
    };
    for (const Case& c : cases) {
        auto r = Parse(c.args);
        EXPECT_EQ(r.error, c.error) << c.args.front();
    }
    auto r = Parse({"--seed", "-7", "--window", "64x4320", "--level", "2-4", "--simulate", "-h"});
    ASSERT_TRUE(r) << r.error;
    EXPECT_TRUE(r.value.seedGiven);
    EXPECT_EQ(r.value.seed, -7);
    EXPECT_EQ(r.value.width, 64);
    EXPECT_EQ(r.value.height, 4320);
    EXPECT_EQ(r.value.level, 2);
    EXPECT_EQ(r.value.levelLast, 4);
    EXPECT_TRUE(r.value.help);
}

}  // namespace
