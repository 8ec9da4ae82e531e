#pragma once
// Command line of the `hollowtide` executable.
#include <optional>
#include <string>

struct Options {
    bool headless = false;
    bool checkContent = false;
    bool help = false;
    bool fullscreen = false;
    int frames = -1;           // run this many frames, then exit (-1: until quit)
    double frameTime = 1.0 / 60.0;  // virtual clock step for headless runs
    int seed = 0;
    bool seedGiven = false;
    int width = 960, height = 540;
    std::string scene;
    std::string dataDir;
    std::string screenshot;
    std::string renderer;  // "auto", "software" or "accelerated"; empty: the saved setting
};

// Parses argv; on a bad option returns nothing and fills `error`.
std::optional<Options> ParseOptions(int argc, char** argv, std::string& error);
const char* UsageText();
