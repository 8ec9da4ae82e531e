#pragma once
// Command line of the `hollowtide` executable. Every option is one row of OptionTable(): the
// row drives parsing, the usage text and the check of the README's option list, so a new option
// is a field here and a row in Options.cpp.
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/Result.h"

struct Options {
    bool headless = false;
    bool checkContent = false;
    bool help = false;
    bool fullscreen = false;
    int frames = -1;                // run this many frames, then exit (-1: until quit)
    double frameTime = 1.0 / 60.0;  // virtual clock step for headless runs
    int seed = 0;
    bool seedGiven = false;
    int width = 960, height = 540;
    std::string scene;
    std::string dataDir;
    std::string screenshot;
    // Every frame's busy time (from its start until it waits for the next) and length, one line
    // each in milliseconds, written at exit (bench/frametime.sh reads it).
    std::string frameLog;
    bool autoplay = false;
    // --bot: how well the bot plays (expert, human, novice, idle); --simulate takes a list.
    std::string bot = "expert";
    std::vector<std::string> bots = {"expert"};  // --bot as a list
    // --videos / --power-ups on|off: override the bot setting's own choice; -1 keeps it.
    std::string videosSwitch, powerUpsSwitch;
    int videos = -1;
    int powerUps = -1;
    bool buySkins = false;   // the bot buys the cheapest skin it can pay for after each level
    bool worldHash = false;  // print the fingerprint of the final world state (a determinism pin)
    // --level: the level to start (1-based); for --simulate also a range "A-B". 0: not given.
    int level = 0;
    int levelLast = 0;
    bool simulate = false;
    int runs = 100;
    int jobs = 0;               // parallel simulated plays; 0: one per core
    std::string campaignRange;  // --campaign A-B: levels in order on one data folder per run
    bool campaign = false;
    bool json = false;      // --json: one line per play and per level instead of the table
    std::string chart;      // --chart FILE.svg|FILE.png
    std::string shardText;  // --shard K/N: the K-th of N slices of the runs
    int shard = 1, shards = 1;
    std::string mergeFirst;  // --merge FILE...: sum earlier --json outputs
    std::vector<std::string> merge;
    // --hazard / --difficulty: the template and difficulty (1-based) the hazard review scene shows.
    std::string hazard;
    int difficulty = 0;
    // Online services (none by default: the game runs offline).
    std::string configHost;
    std::string moreGamesHost;
    std::string portalHost;
    // Writes the desktop icons into this folder and exits (the install step uses it).
    std::string exportIcons;
    std::string renderer;  // "auto", "software" or "accelerated"; empty: the saved setting
};

// What an option takes after its name.
enum class ValueKind {
    FLAG,    // nothing: the option sets a bool
    INT,     // a whole number within the row's range
    NUMBER,  // a number above the range's minimum, up to its maximum
    TEXT,    // any text but an empty one
    CHOICE,  // one of the row's choices
    SIZE,    // WxH within the row's range (width) and second range (height)
    LEVELS,  // a level number N or, for --simulate, a range A-B (Options::level, levelLast)
};

// Bounds of a value; a missing one is open.
struct Range {
    std::optional<double> min, max;
};

struct OptionSpec {
    const char* name;         // "--frames"
    const char* placeholder;  // what the usage shows after the name ("N"); "" for a flag
    ValueKind kind;
    Range range;
    const char* help;   // the usage line
    const char* needs;  // what a missing value is called: "--frames needs a number of frames"
    std::variant<bool Options::*, int Options::*, double Options::*, std::string Options::*> target;
    // Extras of some kinds: the unit of a NUMBER ("seconds"), the choices of a CHOICE
    // ("auto|software|accelerated"), the height range of a SIZE.
    const char* unit = "";
    Range range2 = {};
    bool Options::*given = nullptr;  // also set when the option is given (--seed)
    const char* alias = nullptr;     // "-h"
};

// Every option, in the order the usage lists them.
const std::vector<OptionSpec>& OptionTable();

// Parses argv (a bad option: what is wrong with it, one line).
engine::Result<Options> ParseOptions(int argc, char** argv);
// "usage: hollowtide [options]" and a line per option, from the table.
const std::string& UsageText();
