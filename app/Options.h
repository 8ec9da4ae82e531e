#pragma once
// Command line of the `hollowtide` executable.
#include <optional>
#include <string>
#include <vector>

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
    bool autoplay = false;
    // --bot: how well the bot plays (expert, human, novice, idle); --simulate takes a list.
    std::vector<std::string> bots = {"expert"};
    // --videos / --power-ups on|off: override the bot setting's own choice; -1 keeps it.
    int videos = -1;
    int powerUps = -1;
    bool buySkins = false;  // the bot buys the cheapest skin it can pay for after each level
    // --level: the level to start (1-based); for --simulate also a range "A-B". 0: not given.
    int level = 0;
    int levelLast = 0;
    bool simulate = false;
    int runs = 100;
    int jobs = 0;                    // parallel simulated plays; 0: one per core
    bool campaign = false;           // --campaign A-B: levels in order on one data folder per run
    bool json = false;               // --json: one line per play and per level instead of the table
    std::string chart;               // --chart FILE.svg|FILE.png
    int shard = 1, shards = 1;       // --shard K/N: the K-th of N slices of the runs
    std::vector<std::string> merge;  // --merge FILE...: sum earlier --json outputs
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

// Parses argv; on a bad option returns nothing and fills `error`.
std::optional<Options> ParseOptions(int argc, char** argv, std::string& error);
const char* UsageText();
