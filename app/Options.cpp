#include "Options.h"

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
           "  --frame-log FILE      write each frame's busy time and length (ms) into FILE at exit\n"
           "  --renderer NAME       auto, software or accelerated (default: the setting, else auto)\n"
           "  --check-content       load every resource, print every problem, exit 1 if any\n"
           "  --autoplay            a bot plays; with --headless it plays one level and prints its result\n"
           "  --level N             start at level N (1-based); --simulate also takes a range A-B\n"
           "  --simulate            balance run: seeded headless bot plays, a table per level\n"
           "  --runs K              plays per level for --simulate (default 100)\n"
           "  --jobs J              plays at once for --simulate (default: one per core)\n"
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
        } else if (a == "--frame-log") {
            const char* v = value("a file name");
            if (!v) return std::nullopt;
            o.frameLog = v;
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
            auto x = s.find('x');
            if (x == std::string::npos || !ToInt(s.substr(0, x).c_str(), o.width) ||
                !ToInt(s.substr(x + 1).c_str(), o.height)) {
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
        } else if (a == "--simulate") {
            o.simulate = true;
        } else if (a == "--level") {
            const char* v = value("a level number");
            if (!v) return std::nullopt;
            std::string s = v;
            auto dash = s.find('-', 1);
            bool ok = dash == std::string::npos ? ToInt(v, o.level) && (o.levelLast = o.level, true)
                                                : ToInt(s.substr(0, dash).c_str(), o.level) &&
                                                      ToInt(s.substr(dash + 1).c_str(), o.levelLast);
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
    if (o.levelLast != o.level && !o.simulate) {
        error = "a range of levels works only with --simulate";
        return std::nullopt;
    }
    return o;
}
