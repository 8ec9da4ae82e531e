#include "Options.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string>

namespace {
bool ToInt(const char* s, int& out) {
    auto end = s + std::strlen(s);
    auto [p, ec] = std::from_chars(s, end, out);
    return ec == std::errc() && p == end;
}
bool ToDouble(const char* s, double& out) {
    char* end = nullptr;
    out = std::strtod(s, &end);
    return end && *end == '\0' && end != s;
}
// "<a><sep><b>" with two whole numbers (the separator found after the first character, so that
// a leading minus sign stays with the number).
bool ToIntPair(const std::string& s, char sep, int& a, int& b) {
    const auto at = s.find(sep, 1);
    return at != std::string::npos && ToInt(s.substr(0, at).c_str(), a) && ToInt(s.substr(at + 1).c_str(), b);
}
constexpr int kMinWindow = 64;
constexpr int kMaxWindowWidth = 7680, kMaxWindowHeight = 4320;
}  // namespace

const char* UsageText() {
    return "usage: hollowtide [options]\n"
           "  --headless            no window and no sound; a virtual clock drives the frames\n"
           "  --frames N            run N frames, then exit\n"
           "  --frame-time SECONDS  length of one virtual frame (default 0.0166667)\n"
           "  --seed S              seed of the random generator\n"
           "  --scene NAME          start in this scene instead of the first of the build list\n"
           "  --data-dir DIR        keep preferences, scores and logs in DIR\n"
           "  --window WxH          window size (default 960x540)\n"
           "  --fullscreen          start in fullscreen (F11 or Alt+Enter toggles)\n"
           "  --screenshot FILE     write the last frame (see --frames) as a PNG\n"
           "  --renderer NAME       auto, software or accelerated (default: the setting, else auto)\n"
           "  --check-content       load every resource, print every problem, exit 1 if any\n"
           "  --autoplay            a bot plays; with --headless it plays one level and prints its result\n"
           "  --bot SKILL           expert, human, novice or idle (default expert); --simulate takes a list\n"
           "  --videos on|off       whether the bot watches rewarded videos (default: as its skill)\n"
           "  --power-ups on|off    whether the bot buys power-ups (default: as its skill)\n"
           "  --buy-skins           the bot buys the cheapest skin it can pay for after each level\n"
           "  --level N             start at level N (1-based); --simulate also takes a range A-B\n"
           "  --simulate            balance run: seeded headless bot plays, a table per level\n"
           "  --runs K              plays per level for --simulate (default 100)\n"
           "  --jobs J              plays at once for --simulate (default: one per core)\n"
           "  --campaign A-B        simulate levels A to B in order on one data folder per run\n"
           "  --json                --simulate prints JSON lines (one per play, one per level)\n"
           "  --chart FILE          --simulate also draws completion and median duration (.svg or .png)\n"
           "  --shard K/N           --simulate runs only the K-th of N slices of its plays\n"
           "  --merge FILE...       sum the --json outputs of earlier simulations (shards) into one report\n"
           "  --hazard NAME         review one hazard template (HAZARD_3, INTRO_1 ...) in the hazards scene\n"
           "  --difficulty N        difficulty (1-based) of the hazard review\n"
           "  --config-host URL     publisher configuration host (https://name[:port]; http allowed)\n"
           "  --more-games-host URL more-games page host (https only)\n"
           "  --portal-host URL     publisher portal host (https only)\n"
           "  --export-icons DIR    write the desktop icons into DIR and exit\n"
           "  --help                this text\n";
}

std::optional<Options> ParseOptions(int argc, char** argv, std::string& error) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](const char* what) -> const char* {
            if (i + 1 >= argc) {
                error = a + " needs " + what;
                return nullptr;
            }
            // An empty value would quietly mean "the default" (first scene, usual folder).
            if (argv[i + 1][0] == '\0') {
                error = a + " needs " + what + ", not an empty value";
                return nullptr;
            }
            return argv[++i];
        };
        if (a == "--headless")
            o.headless = true;
        else if (a == "--check-content")
            o.checkContent = true;
        else if (a == "--help" || a == "-h")
            o.help = true;
        else if (a == "--fullscreen")
            o.fullscreen = true;
        else if (a == "--frames") {
            const char* v = value("a number of frames");
            if (!v) return std::nullopt;
            if (!ToInt(v, o.frames) || o.frames < 0) {
                error = "--frames needs a whole number >= 0, not " + std::string(v);
                return std::nullopt;
            }
        } else if (a == "--frame-time") {
            const char* v = value("a number of seconds");
            if (!v) return std::nullopt;
            if (!ToDouble(v, o.frameTime) || !(o.frameTime > 0 && o.frameTime <= 1)) {
                error = "--frame-time needs seconds between 0 and 1, not " + std::string(v);
                return std::nullopt;
            }
        } else if (a == "--seed") {
            const char* v = value("a number");
            if (!v) return std::nullopt;
            if (!ToInt(v, o.seed)) {
                error = "--seed needs a whole number, not " + std::string(v);
                return std::nullopt;
            }
            o.seedGiven = true;
        } else if (a == "--scene") {
            const char* v = value("a scene name");
            if (!v) return std::nullopt;
            o.scene = v;
        } else if (a == "--data-dir") {
            const char* v = value("a folder");
            if (!v) return std::nullopt;
            o.dataDir = v;
        } else if (a == "--screenshot") {
            const char* v = value("a file name");
            if (!v) return std::nullopt;
            o.screenshot = v;
        } else if (a == "--renderer") {
            const char* v = value("auto, software or accelerated");
            if (!v) return std::nullopt;
            o.renderer = v;
            if (o.renderer != "auto" && o.renderer != "software" && o.renderer != "accelerated") {
                error = "--renderer needs auto, software or accelerated, not " + o.renderer;
                return std::nullopt;
            }
        } else if (a == "--window") {
            const char* v = value("a size like 960x540");
            if (!v) return std::nullopt;
            std::string s = v;
            if (!ToIntPair(s, 'x', o.width, o.height)) {
                error = "--window needs a size like 960x540, not " + s;
                return std::nullopt;
            }
            // Every frame buffer and screenshot is this size: 8K is the most any screen needs.
            if (o.width < kMinWindow || o.height < kMinWindow || o.width > kMaxWindowWidth ||
                o.height > kMaxWindowHeight) {
                error = "--window needs a size from " + std::to_string(kMinWindow) + "x" +
                        std::to_string(kMinWindow) + " to " + std::to_string(kMaxWindowWidth) + "x" +
                        std::to_string(kMaxWindowHeight) + ", not " + s;
                return std::nullopt;
            }
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--bot") {
            const char* v = value("expert, human, novice or idle");
            if (!v) return std::nullopt;
            o.bots.clear();
            std::string s = v;
            for (size_t start = 0; start <= s.size();) {
                size_t comma = s.find(',', start);
                if (comma == std::string::npos) comma = s.size();
                const std::string name = s.substr(start, comma - start);
                if (name != "expert" && name != "human" && name != "novice" && name != "idle") {
                    error = "--bot needs expert, human, novice or idle, not " + name;
                    return std::nullopt;
                }
                if (std::find(o.bots.begin(), o.bots.end(), name) == o.bots.end()) o.bots.push_back(name);
                start = comma + 1;
            }
        } else if (a == "--videos" || a == "--power-ups") {
            const char* v = value("on or off");
            if (!v) return std::nullopt;
            const std::string s = v;
            if (s != "on" && s != "off") {
                error = a + " needs on or off, not " + s;
                return std::nullopt;
            }
            (a == "--videos" ? o.videos : o.powerUps) = s == "on" ? 1 : 0;
        } else if (a == "--buy-skins") {
            o.buySkins = true;
        } else if (a == "--campaign") {
            const char* v = value("a range of levels like 1-40");
            if (!v) return std::nullopt;
            std::string s = v;
            if (!ToIntPair(s, '-', o.level, o.levelLast) || o.level < 1 || o.levelLast < o.level ||
                o.levelLast > 10000) {
                error = "--campaign needs a range of levels like 1-40, not " + s;
                return std::nullopt;
            }
            o.campaign = true;
            o.simulate = true;
        } else if (a == "--json") {
            o.json = true;
        } else if (a == "--chart") {
            const char* v = value("a file name ending in .svg or .png");
            if (!v) return std::nullopt;
            o.chart = v;
            if (!o.chart.ends_with(".svg") && !o.chart.ends_with(".png")) {
                error = "--chart needs a file name ending in .svg or .png, not " + o.chart;
                return std::nullopt;
            }
        } else if (a == "--shard") {
            const char* v = value("a slice like 2/8");
            if (!v) return std::nullopt;
            std::string s = v;
            if (!ToIntPair(s, '/', o.shard, o.shards) || o.shards < 1 || o.shards > 100000 || o.shard < 1 ||
                o.shard > o.shards) {
                error = "--shard needs K/N with 1 <= K <= N, not " + s;
                return std::nullopt;
            }
        } else if (a == "--merge") {
            // Every following argument that is not an option is a file to merge.
            while (i + 1 < argc && argv[i + 1][0] != '-') o.merge.push_back(argv[++i]);
            if (o.merge.empty()) {
                error = "--merge needs the files to merge";
                return std::nullopt;
            }
        } else if (a == "--simulate") {
            o.simulate = true;
        } else if (a == "--level") {
            const char* v = value("a level number");
            if (!v) return std::nullopt;
            std::string s = v;
            bool ok = s.find('-', 1) == std::string::npos ? ToInt(v, o.level) && (o.levelLast = o.level, true)
                                                          : ToIntPair(s, '-', o.level, o.levelLast);
            if (!ok || o.level < 1 || o.levelLast < o.level || o.levelLast > 10000) {
                error = "--level needs a level number >= 1 (or a range like 1-5), not " + s;
                return std::nullopt;
            }
        } else if (a == "--hazard") {
            const char* v = value("a hazard template name");
            if (!v) return std::nullopt;
            o.hazard = v;
        } else if (a == "--difficulty") {
            const char* v = value("a difficulty number");
            if (!v) return std::nullopt;
            if (!ToInt(v, o.difficulty) || o.difficulty < 1 || o.difficulty > 100) {
                error = "--difficulty needs a whole number between 1 and 100, not " + std::string(v);
                return std::nullopt;
            }
        } else if (a == "--runs" || a == "--jobs") {
            const char* v = value("a number");
            if (!v) return std::nullopt;
            int& target = a == "--runs" ? o.runs : o.jobs;
            if (!ToInt(v, target) || target < 1 || target > 100000) {
                error = a + " needs a whole number between 1 and 100000, not " + std::string(v);
                return std::nullopt;
            }
        } else if (a == "--config-host" || a == "--more-games-host" || a == "--portal-host" ||
                   a == "--export-icons") {
            const char* v = value(a == "--export-icons" ? "a folder" : "a host address");
            if (!v) return std::nullopt;
            (a == "--config-host"       ? o.configHost
             : a == "--more-games-host" ? o.moreGamesHost
             : a == "--portal-host"     ? o.portalHost
                                        : o.exportIcons) = v;
        } else {
            error = "unknown option " + a;
            return std::nullopt;
        }
    }
    if (o.bots.size() > 1 && !o.simulate && o.merge.empty()) {
        error = "a list of bot settings works only with --simulate";
        return std::nullopt;
    }
    if (o.levelLast != o.level && !o.simulate) {
        error = "a range of levels works only with --simulate";
        return std::nullopt;
    }
    return o;
}
