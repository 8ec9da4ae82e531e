/*
 * Turns the command line into an Options value, driven by one table that also feeds the usage
 * text. ParseOptions looks an argument up with Find, takes the next argument as its value unless
 * the option is a flag, and lets Apply check and store it. Rules that involve several options wait
 * until the loop is over, so the order on the command line does not matter to them. The first
 * problem ends parsing with a message for the user.
 */
#include "Options.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using Failure = engine::Result<Options>;
using K = ValueKind;

// The one place an option is described. A row: name, placeholder, kind, range, usage line, what
// a missing value is called, the field it sets, and the kind's extras (unit or choices, height
// range, the flag set when given, an alias). Kept one row a line, so a new option is one line.
// clang-format off
const std::vector<OptionSpec> kOptions = {
    {"--headless",        "",        K::FLAG,   {},          "no window and no sound; a virtual clock drives the frames", "", &Options::headless},
    {"--frames",          "N",       K::INT,    {0, {}},     "run N frames, then exit", "a number of frames", &Options::frames},
    {"--frame-time",      "SECONDS", K::NUMBER, {0, 1},      "length of one virtual frame (default 0.0166667)", "a number of seconds", &Options::frameTime, "seconds"},
    {"--seed",            "S",       K::INT,    {},          "seed of the random generator", "a number", &Options::seed, "", {}, &Options::seedGiven},
    {"--scene",           "NAME",    K::TEXT,   {},          "start in this scene instead of the first of the build list", "a scene name", &Options::scene},
    {"--data-dir",        "DIR",     K::TEXT,   {},          "keep preferences, scores and logs in DIR", "a folder", &Options::dataDir},
    // Every frame buffer and screenshot is this size: 8K is the most any screen needs.
    {"--window",          "WxH",     K::SIZE,   {64, 7680},  "window size (default 960x540)", "a size like 960x540", &Options::width, "", {64, 4320}},
    {"--fullscreen",      "",        K::FLAG,   {},          "start in fullscreen (F11 or Alt+Enter toggles)", "", &Options::fullscreen},
    {"--screenshot",      "FILE",    K::TEXT,   {},          "write the last frame (see --frames) as a PNG", "a file name", &Options::screenshot},
    {"--frame-log",       "FILE",    K::TEXT,   {},          "write each frame's busy time and length (ms) into FILE at exit", "a file name", &Options::frameLog},
    {"--renderer",        "NAME",    K::CHOICE, {},          "auto, software or accelerated (default: the setting, else auto)", "", &Options::renderer, "auto|software|accelerated"},
    {"--check-content",   "",        K::FLAG,   {},          "load every resource, print every problem, exit 1 if any", "", &Options::checkContent},
    {"--autoplay",        "",        K::FLAG,   {},          "a bot plays; with --headless it plays one level and prints its result", "", &Options::autoplay},
    {"--world-hash",      "",        K::FLAG,   {},          "at the end, print a fingerprint of the world's state ({\"world\": ...})", "", &Options::worldHash},
    {"--level",           "N",       K::LEVELS, {1, 10000},  "start at level N (1-based); --simulate also takes a range A-B", "a level number", &Options::level},
    {"--bot",             "SKILL",   K::TEXT,   {},          "expert, human, novice or idle (default expert); --simulate takes a list", "expert, human, novice or idle", &Options::bot},
    {"--videos",          "SWITCH",  K::CHOICE, {},          "whether the bot watches rewarded videos (default: as its skill)", "", &Options::videosSwitch, "on|off"},
    {"--power-ups",       "SWITCH",  K::CHOICE, {},          "whether the bot buys power-ups (default: as its skill)", "", &Options::powerUpsSwitch, "on|off"},
    {"--buy-skins",       "",        K::FLAG,   {},          "the bot buys the cheapest skin it can pay for after each level", "", &Options::buySkins},
    {"--simulate",        "",        K::FLAG,   {},          "balance run: seeded headless bot plays, a table per level", "", &Options::simulate},
    {"--campaign",        "RANGE",   K::TEXT,   {},          "simulate levels A to B (a range A-B) in order on one data folder per run", "a range of levels like 1-40", &Options::campaignRange},
    {"--json",            "",        K::FLAG,   {},          "--simulate prints JSON lines (one per play, one per level)", "", &Options::json},
    {"--chart",           "FILE",    K::TEXT,   {},          "--simulate also draws completion and median duration (.svg or .png)", "a file name ending in .svg or .png", &Options::chart},
    {"--shard",           "SLICE",   K::TEXT,   {},          "--simulate runs only the K-th of N slices (K/N) of its plays", "a slice like 2/8", &Options::shardText},
    {"--merge",           "FILES",   K::TEXT,   {},          "sum the --json outputs of earlier simulations (shards) into one report", "the files to merge", &Options::mergeFirst},
    {"--runs",            "K",       K::INT,    {1, 100000}, "plays per level for --simulate (default 100)", "a number", &Options::runs},
    {"--jobs",            "J",       K::INT,    {1, 100000}, "plays at once for --simulate (default: one per core)", "a number", &Options::jobs},
    {"--hazard",          "NAME",    K::TEXT,   {},          "review one hazard template (HAZARD_3, INTRO_1 ...) in the hazards scene", "a hazard template name", &Options::hazard},
    {"--difficulty",      "N",       K::INT,    {1, 100},    "difficulty (1-based) of the hazard review", "a difficulty number", &Options::difficulty},
    {"--config-host",     "URL",     K::TEXT,   {},          "publisher configuration host (https://name[:port]; http allowed)", "a host address", &Options::configHost},
    {"--more-games-host", "URL",     K::TEXT,   {},          "more-games page host (https only)", "a host address", &Options::moreGamesHost},
    {"--portal-host",     "URL",     K::TEXT,   {},          "publisher portal host (https only)", "a host address", &Options::portalHost},
    {"--export-icons",    "DIR",     K::TEXT,   {},          "write the desktop icons into DIR and exit", "a folder", &Options::exportIcons},
    {"--help",            "",        K::FLAG,   {},          "this text", "", &Options::help, "", {}, nullptr, "-h"},
};
// clang-format on

bool ToInt(const std::string& s, int& out) {
    // from_chars takes no leading space or plus sign and reports a number too large for int.
    // Comparing p with end refuses a tail, so 12x is not read as 12. On false, out may already
    // have changed: 12x leaves 12 in it.
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return !s.empty() && ec == std::errc() && p == end;
}

// strtod stops at the first character it cannot use, so the value counts only if something was
// read and the text ended there. It also accepts inf and nan, which the caller's range test has to
// refuse.
bool ToDouble(const std::string& s, double& out) {
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return end && *end == '\0' && end != s.c_str();
}

// Drops trailing zeros, so a bound held as a double reads 1 and not 1.000000. Six digits are kept:
// 100000 prints in full, while 1000000 would become 1e+06.
std::string Number(double d) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", d);
    return buf;
}

// A missing bound leaves that side open, and the bounds themselves are allowed. An int passes
// through double without loss.
bool Within(double v, const Range& r) {
    return (!r.min || v >= *r.min) && (!r.max || v <= *r.max);
}

// "a whole number", "a whole number >= 0", "a whole number between 1 and 100".
std::string WholeNumber(const Range& r) {
    if (r.min && r.max) return "a whole number between " + Number(*r.min) + " and " + Number(*r.max);
    if (r.min) return "a whole number >= " + Number(*r.min);
    if (r.max) return "a whole number <= " + Number(*r.max);
    return "a whole number";
}

// "auto|software|accelerated" as "auto, software or accelerated".
std::vector<std::string> Choices(const OptionSpec& o) {
    std::vector<std::string> out;
    std::string all = o.unit;
    // The loop runs while at <= size, so the last choice, which has no bar after it, is still
    // taken. For on|off the bar at 2 gives on, then the end at 6 gives off, and at becomes 7 and
    // ends the loop.
    for (size_t at = 0; at <= all.size();) {
        size_t bar = all.find('|', at);
        if (bar == std::string::npos) bar = all.size();
        out.push_back(all.substr(at, bar - at));
        at = bar + 1;
    }
    return out;
}
// Two choices read "on or off", three get a comma first. Apply tests against the same list, so the
// message and the check cannot disagree.
std::string ChoiceList(const OptionSpec& o) {
    auto choices = Choices(o);
    std::string s;
    for (size_t i = 0; i < choices.size(); ++i)
        s += (i == 0 ? "" : i + 1 == choices.size() ? " or " : ", ") + choices[i];
    return s;
}

// What to say when a value is missing. The CHOICE rows leave their own text empty, so theirs is
// built from the choices.
std::string Needs(const OptionSpec& o) {
    return o.kind == K::CHOICE ? ChoiceList(o) : o.needs;
}

// Applies the member pointer of type T held in the row's target. std::get throws when the target
// holds another type, so the kind of a row and the type of its field must agree: an int for INT, a
// string for TEXT and CHOICE.
template <class T>
T& Field(Options& options, const OptionSpec& o) {
    return options.*std::get<T Options::*>(o.target);
}

// Reads `v` into the option's field; the error says what the option needs.
engine::Result<> Apply(const OptionSpec& o, const std::string& v, Options& options) {
    // In the cases below a value is stored only after it has passed its check, so a failure leaves
    // options as they were.
    const std::string bad = std::string(o.name) + " needs ";
    const std::string given = ", not " + v;
    switch (o.kind) {
        // ParseOptions hands over an empty value for a flag, and it is not looked at.
        case K::FLAG:
            Field<bool>(options, o) = true;
            break;
        // With the range 1 to 100000, --runs 0 gives "--runs needs a whole number between 1 and
        // 100000, not 0".
        case K::INT: {
            int n = 0;
            if (!ToInt(v, n) || !Within(n, o.range))
                return engine::Result<>::Failure(bad + WholeNumber(o.range) + given);
            Field<int>(options, o) = n;
            break;
        }
        // Unlike in Within, the lower bound itself is refused: --frame-time takes 1 but not 0. The
        // negated form of the test also refuses nan, for which both comparisons are false. The row
        // should give both bounds, since the message prints 0 for a missing one.
        case K::NUMBER: {
            double d = 0;
            if (!ToDouble(v, d) || !(d > o.range.min.value_or(-1e300) && d <= o.range.max.value_or(1e300)))
                return engine::Result<>::Failure(bad + o.unit + " between " +
                                                 Number(o.range.min.value_or(0)) + " and " +
                                                 Number(o.range.max.value_or(0)) + given);
            Field<double>(options, o) = d;
            break;
        }
        case K::TEXT:
            Field<std::string>(options, o) = v;
            break;
        case K::CHOICE: {
            bool known = false;
            for (const auto& c : Choices(o)) known = known || c == v;
            if (!known) return engine::Result<>::Failure(bad + ChoiceList(o) + given);
            Field<std::string>(options, o) = v;
            break;
        }
        // 960x540 splits at the first x into 960 and 540. A missing side is an empty string and a
        // second x stays in the height, and ToInt refuses both. The row must give both ranges in
        // full, because the message reads all four bounds.
        case K::SIZE: {
            auto x = v.find('x');
            int w = 0, h = 0;
            if (x == std::string::npos || !ToInt(v.substr(0, x), w) || !ToInt(v.substr(x + 1), h))
                return engine::Result<>::Failure(bad + o.needs + given);
            if (!Within(w, o.range) || !Within(h, o.range2))
                return engine::Result<>::Failure(bad + "a size from " + Number(*o.range.min) + "x" +
                                                 Number(*o.range2.min) + " to " + Number(*o.range.max) + "x" +
                                                 Number(*o.range2.max) + given);
            options.width = w;
            options.height = h;
            break;
        }
        case K::LEVELS: {
            // The search starts at the second character, so a leading minus stays with the number:
            // -5 is read as minus five and then refused by the lower bound. 3-7 gives 3 and 7,
            // while 7-3 fails because last is below first.
            auto dash = v.find('-', 1);
            int first = 0, last = 0;
            // For a single number the comma expression copies first into last and yields true, so
            // a plain 3 becomes the range 3 to 3.
            bool ok = dash == std::string::npos
                          ? ToInt(v, first) && (last = first, true)
                          : ToInt(v.substr(0, dash), first) && ToInt(v.substr(dash + 1), last);
            if (!ok || first < *o.range.min || last < first || last > *o.range.max)
                return engine::Result<>::Failure(bad + o.needs + " >= " + Number(*o.range.min) +
                                                 " (or a range like 1-5)" + given);
            options.level = first;
            options.levelLast = last;
            break;
        }
    }
    // Reached only once the value has been accepted. The flag tells a given value from the field's
    // default, which the value cannot do for --seed, where any int is valid.
    if (o.given) options.*o.given = true;
    return engine::Result<>::Success();
}

// "<a><sep><b>" with two whole numbers (the separator found after the first character, so that
// a leading minus sign stays with the number).
bool ToIntPair(const std::string& s, char sep, int& a, int& b) {
    // 2/8 with the separator / gives a = 2 and b = 8. Without a separator nothing is written, but
    // a may already be set when the second number fails.
    const auto at = s.find(sep, 1);
    return at != std::string::npos && ToInt(s.substr(0, at), a) && ToInt(s.substr(at + 1), b);
}

// What the rows of the bot and the simulator leave to check: the bot list, the switches, the
// campaign's range, the chart's kind and the shard.
engine::Result<> CheckBotAndSimulator(Options& o) {
    using R = engine::Result<>;
    // Splits at the commas, keeps the order of first mention and drops repeats: human,expert,human
    // gives human and expert. An empty piece, as after a trailing comma, is no known name and is
    // refused.
    o.bots.clear();
    for (size_t start = 0; start <= o.bot.size();) {
        size_t comma = o.bot.find(',', start);
        if (comma == std::string::npos) comma = o.bot.size();
        const std::string name = o.bot.substr(start, comma - start);
        if (name != "expert" && name != "human" && name != "novice" && name != "idle")
            return R::Failure("--bot needs expert, human, novice or idle, not " + name);
        if (std::find(o.bots.begin(), o.bots.end(), name) == o.bots.end()) o.bots.push_back(name);
        start = comma + 1;
    }
    // Apply has let through only on and off, so what is not on is off. Without the switch the
    // field keeps its default.
    if (!o.videosSwitch.empty()) o.videos = o.videosSwitch == "on" ? 1 : 0;
    if (!o.powerUpsSwitch.empty()) o.powerUps = o.powerUpsSwitch == "on" ? 1 : 0;
    // Overrides --level, since it writes the same two fields. A single number is refused here, as
    // ToIntPair needs the dash. simulate must be set before the bot list test below and the range
    // test in ParseOptions, which both look at it.
    if (!o.campaignRange.empty()) {
        if (!ToIntPair(o.campaignRange, '-', o.level, o.levelLast) || o.level < 1 || o.levelLast < o.level ||
            o.levelLast > 10000)
            return R::Failure("--campaign needs a range of levels like 1-40, not " + o.campaignRange);
        o.campaign = true;
        o.simulate = true;
    }
    // DrawChart writes SVG for any name that does not end in .png, so other endings have to be
    // stopped here.
    if (!o.chart.empty() && !o.chart.ends_with(".svg") && !o.chart.ends_with(".png"))
        return R::Failure("--chart needs a file name ending in .svg or .png, not " + o.chart);
    // K counts from 1: 1/8 to 8/8 are accepted, 0/8 and 9/8 are not.
    if (!o.shardText.empty() && (!ToIntPair(o.shardText, '/', o.shard, o.shards) || o.shards < 1 ||
                                 o.shards > 100000 || o.shard < 1 || o.shard > o.shards))
        return R::Failure("--shard needs K/N with 1 <= K <= N, not " + o.shardText);
    // Left to the end because --simulate or --campaign may stand anywhere on the command line. A
    // list also passes with --merge.
    if (o.bots.size() > 1 && !o.simulate && o.merge.empty())
        return R::Failure("a list of bot settings works only with --simulate");
    return R::Success();
}

// Names must match in full, so abbreviations are unknown options. The alias may be null and is
// tested before it is compared. The pointer returned leads into kOptions, which lives until the
// program ends; null means that no row matched.
const OptionSpec* Find(const std::string& name) {
    for (const auto& o : kOptions)
        if (name == o.name || (o.alias && name == o.alias)) return &o;
    return nullptr;
}

}  // namespace

// The table is filled during static initialisation, so a static object in another source file must
// not count on it being there yet.
const std::vector<OptionSpec>& OptionTable() {
    return kOptions;
}

// Built from the table at the first call and kept, so a new row shows up here by itself.
const std::string& UsageText() {
    static const std::string text = [] {
        std::string s = "usage: hollowtide [options]\n";
        for (const auto& o : kOptions) {
            std::string left = std::string(o.name) + (*o.placeholder ? std::string(" ") + o.placeholder : "");
            // The widest left part, --more-games-host URL, has exactly 21 characters. The test
            // matters because resize would cut a longer one; as it is, that one would only push
            // its help text to the right.
            if (left.size() < 21) left.resize(21, ' ');
            s += "  " + left + " " + o.help + "\n";
        }
        return s;
    }();
    return text;
}

// When an option is repeated, the later value replaces the earlier one, except that --merge adds
// to its list. The loop starts at 1 because argv[0] is the program's name.
engine::Result<Options> ParseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const OptionSpec* o = Find(a);
        if (!o) return Failure::Failure("unknown option " + a);
        std::string value;
        // The next argument is taken whatever it begins with, so --seed -5 works.
        if (o->kind != K::FLAG) {
            if (i + 1 >= argc) return Failure::Failure(a + " needs " + Needs(*o));
            // An empty value would quietly mean "the default" (first scene, usual folder).
            if (argv[i + 1][0] == '\0')
                return Failure::Failure(a + " needs " + Needs(*o) + ", not an empty value");
            value = argv[++i];
        }
        if (auto applied = Apply(*o, value, options); !applied) return Failure::Failure(applied.error);
        // --merge takes every following argument that is not an option.
        if (a == "--merge") {
            // Apply has stored the first file in mergeFirst only, so it is added here to make the
            // list complete. With --merge a b --json the list gets a and b, and the outer loop
            // goes on at --json.
            options.merge.push_back(value);
            while (i + 1 < argc && argv[i + 1][0] != '-') options.merge.push_back(argv[++i]);
        }
    }
    // Has to come before the range test below, because --campaign sets both the range and simulate
    // in there.
    if (auto checked = CheckBotAndSimulator(options); !checked) return Failure::Failure(checked.error);
    if (options.levelLast != options.level && !options.simulate)
        return Failure::Failure("a range of levels works only with --simulate");
    return Failure::Success(std::move(options));
}
