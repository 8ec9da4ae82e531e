#include "Simulator.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "SimulatorReport.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

int Report(const Options& o, std::vector<SimPlay> plays);

constexpr double kDefaultFrameTime = 1.0 / 60.0;
constexpr size_t kStderrLines = 8;
// A campaign gives up on a level after this many tries in a row (a player would too).
constexpr int kMaxTries = 10;
// A play that never ends is cut off: 20 minutes of game time.
constexpr double kPlayLimitSeconds = 1200.0;

// Children still running, so that a signal to the simulator reaches them; and the signal.
std::mutex g_childrenMutex;
std::set<pid_t> g_children;
std::atomic<int> g_stopSignal{0};

// The k-th play of a level: levels that play the same record still get plays of their own.
int LevelSeed(int base, int level, int k) {
    return static_cast<int>(static_cast<std::uint32_t>(static_cast<std::int64_t>(base) +
                                                       1000LL * static_cast<std::int64_t>(level - 1) + k));
}

std::string FrameTimeText(double t) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.17g", t);
    return buf;
}

std::string Quote(const std::string& a) {
    if (!a.empty() &&
        a.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_./=:,") ==
            std::string::npos)
        return a;
    std::string out = "'";
    for (char c : a) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

std::string CommandLine(const std::vector<std::string>& args) {
    std::string out;
    for (const auto& a : args) out += (out.empty() ? "" : " ") + Quote(a);
    return out;
}

// The last `n` lines of `text`.
std::vector<std::string> LastLines(const std::string& text, size_t n) {
    std::deque<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        if (end > start) lines.push_back(text.substr(start, end - start));
        if (lines.size() > n) lines.pop_front();
        start = end + 1;
    }
    return {lines.begin(), lines.end()};
}

struct ChildOutcome {
    bool started = false;
    int status = -1;  // exit status or 128 + signal
    int signal = 0;
    std::string out, err;
};

// Runs one child with its standard output and error captured. The arguments go straight to the
// program: no shell ever sees them. The child gets the signals' defaults back (the simulator
// blocks them in its own threads).
ChildOutcome RunChild(const std::vector<std::string>& args) {
    ChildOutcome r;
    int out[2], err[2];
    if (pipe2(out, O_CLOEXEC) != 0) return r;
    if (pipe2(err, O_CLOEXEC) != 0) {
        close(out[0]);
        close(out[1]);
        return r;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    sigset_t none, defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    for (int s : {SIGTERM, SIGINT, SIGHUP, SIGUSR2, SIGPIPE}) sigaddset(&defaults, s);
    posix_spawnattr_setsigmask(&attr, &none);
    posix_spawnattr_setsigdefault(&attr, &defaults);
    posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    int rc;
    {
        // Registered under the lock, so a stop that comes now still reaches this child.
        std::lock_guard lock(g_childrenMutex);
        rc = posix_spawn(&pid, argv[0], &actions, &attr, argv.data(), environ);
        if (rc == 0) {
            g_children.insert(pid);
            if (g_stopSignal) kill(pid, SIGTERM);
        }
    }
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attr);
    close(out[1]);
    close(err[1]);
    if (rc != 0) {
        r.err = std::string("cannot start ") + args[0] + ": " + std::strerror(rc);
        close(out[0]);
        close(err[0]);
        return r;
    }
    r.started = true;
    pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    int open = 2;
    char buf[4096];
    while (open > 0) {
        if (poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            const ssize_t n = read(fds[i].fd, buf, sizeof buf);
            if (n > 0) {
                std::string& to = i == 0 ? r.out : r.err;
                to.append(buf, static_cast<size_t>(n));
                // Only the end of a long error stream is kept.
                if (i == 1 && to.size() > 65536) to.erase(0, to.size() - 32768);
            } else if (n == 0 || errno != EINTR) {
                close(fds[i].fd);
                fds[i].fd = -1;
                --open;
            }
        }
    }
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    {
        std::lock_guard lock(g_childrenMutex);
        g_children.erase(pid);
    }
    if (WIFSIGNALED(status)) {
        r.signal = WTERMSIG(status);
        r.status = 128 + r.signal;
    } else {
        r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return r;
}

// The last line of `out` that reads as a bot result, or null.
nlohmann::json ParseResult(const std::string& out) {
    for (const auto& line : [&] {
             auto lines = LastLines(out, 1000);
             std::reverse(lines.begin(), lines.end());
             return lines;
         }()) {
        if (line.empty() || line[0] != '{') continue;
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_discarded() && j.is_object() && j.contains("result")) return j;
    }
    return nullptr;
}

// The program a simulated play runs: this one, unless HOLLOWTIDE_SIM_PROGRAM names another (a
// wrapper that adds nice, taskset or a debugger, and the tests' broken child).
std::string ChildProgram(std::string& error) {
    if (const char* p = std::getenv("HOLLOWTIDE_SIM_PROGRAM"); p && *p) return p;
    std::error_code ec;
    std::string exe = fs::read_symlink("/proc/self/exe", ec).string();
    if (ec || exe.empty()) error = "--simulate cannot find its own program: " + ec.message();
    return exe;
}

class Simulation {
public:
    explicit Simulation(const Options& o) : _o(o) {}

    int Run();

private:
    // The arguments of one headless bot play (the program and the data folder first).
    std::vector<std::string> PlayArgs(const std::string& program, const std::string& bot, int level, int seed,
                                      const std::string& dataDir, bool campaign) const {
        std::vector<std::string> a = {program,     "--headless", "--autoplay",          "--scene",
                                      "piratebay", "--level",    std::to_string(level), "--bot",
                                      bot,         "--seed",     std::to_string(seed)};
        if (_o.videos >= 0) a.insert(a.end(), {"--videos", _o.videos ? "on" : "off"});
        if (_o.powerUps >= 0) a.insert(a.end(), {"--power-ups", _o.powerUps ? "on" : "off"});
        // A direct run's own frame time unless another was asked for, written so that it reads
        // back as the same number.
        if (_o.frameTime != kDefaultFrameTime)
            a.insert(a.end(), {"--frame-time", FrameTimeText(_o.frameTime)});
        a.insert(a.end(), {"--frames", std::to_string(static_cast<int>(kPlayLimitSeconds / _o.frameTime))});
        if (campaign) a.push_back("--buy-skins");
        a.insert(a.end(), {"--data-dir", dataDir});
        return a;
    }
    SimPlay Play(const std::string& bot, int level, int seed, const fs::path& dataDir, bool campaign) {
        SimPlay p;
        p.mode = campaign ? "campaign" : "level";
        p.bot = bot;
        p.level = level;
        p.seed = seed;
        auto args = PlayArgs(_program, bot, level, seed, dataDir.string(), campaign);
        ChildOutcome c = RunChild(args);
        p.status = c.started ? c.status : 127;
        p.signal = c.signal;
        p.stderrTail = LastLines(c.err, kStderrLines);
        p.result = ParseResult(c.out);
        // What a designer types to see the play again: the same command in a fresh folder.
        args.front() = "hollowtide";
        args.back() = "\"$(mktemp -d)\"";
        p.replay = CommandLine(std::vector<std::string>(args.begin(), args.end() - 1)) + " " + args.back();
        return p;
    }
    void Record(SimPlay p) {
        std::lock_guard lock(_mutex);
        _plays.push_back(std::move(p));
        if (isatty(STDERR_FILENO)) std::fprintf(stderr, "\r%zu plays", _plays.size());
    }
    void CampaignRun(const std::string& bot, int run, const fs::path& dataDir);

    const Options& _o;
    std::string _program;
    std::mutex _mutex;
    std::vector<SimPlay> _plays;
};

void Simulation::CampaignRun(const std::string& bot, int run, const fs::path& dataDir) {
    const int runSeed = (_o.seedGiven ? _o.seed : 1) + run;
    int tries = 0;
    for (int level = _o.level; level <= _o.levelLast && !g_stopSignal; ++level) {
        for (int attempt = 0;; ++attempt) {
            const int seed = static_cast<int>(static_cast<std::uint32_t>(
                static_cast<std::int64_t>(runSeed) + 1000003LL * static_cast<std::int64_t>(tries++)));
            SimPlay p = Play(bot, level, seed, dataDir, true);
            p.run = run;
            p.attempt = attempt;
            // A try of a campaign depends on the tries before it: the run is what replays.
            std::vector<std::string> again = {"hollowtide",
                                              "--campaign",
                                              std::to_string(_o.level) + "-" + std::to_string(_o.levelLast),
                                              "--runs",
                                              "1",
                                              "--seed",
                                              std::to_string(runSeed),
                                              "--bot",
                                              bot};
            p.replay = CommandLine(again);
            const bool broken = p.Broken(), complete = p.Result() == "complete";
            Record(std::move(p));
            if (g_stopSignal || broken) return;  // a broken child leaves the folder in doubt
            if (complete) break;
            if (attempt + 1 >= kMaxTries) return;
        }
    }
}

int Simulation::Run() {
    std::string error;
    _program = ChildProgram(error);
    if (!error.empty()) {
        std::fprintf(stderr, "hollowtide: %s\n", error.c_str());
        return 1;
    }
    const int baseSeed = _o.seedGiven ? _o.seed : 1;
    const int first = _o.level > 0 ? _o.level : 1;
    const int last = _o.level > 0 ? _o.levelLast : 1;

    // Every piece of work in the one order all shards agree on; a shard keeps its slice.
    struct Task {
        std::string bot;
        int level = 0, seed = 0, run = 0;
    };
    std::vector<Task> tasks;
    size_t index = 0;
    for (const std::string& bot : _o.bots) {
        if (_o.campaign) {
            for (int r = 0; r < _o.runs; ++r, ++index)
                if (static_cast<int>(index % _o.shards) == _o.shard - 1) tasks.push_back({bot, 0, 0, r});
        } else {
            for (int level = first; level <= last; ++level)
                for (int k = 0; k < _o.runs; ++k, ++index)
                    if (static_cast<int>(index % _o.shards) == _o.shard - 1)
                        tasks.push_back({bot, level, LevelSeed(baseSeed, level, k), k});
        }
    }

    std::error_code ec;
    const fs::path tmp = fs::temp_directory_path(ec);
    std::string pattern = ((ec ? fs::path("/tmp") : tmp) / "hollowtide-sim-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        std::fprintf(stderr, "hollowtide: --simulate cannot make a working folder like %s: %s\n",
                     pattern.c_str(), std::strerror(errno));
        return 1;
    }
    const fs::path root = pattern;

    // Signals that end the simulator are taken by one thread, which stops the children; the
    // folder is then removed like at a normal end.
    sigset_t stops;
    sigemptyset(&stops);
    for (int s : {SIGTERM, SIGINT, SIGHUP, SIGUSR2}) sigaddset(&stops, s);
    sigset_t previous;
    pthread_sigmask(SIG_BLOCK, &stops, &previous);
    std::thread watcher([&] {
        int sig = 0;
        sigwait(&stops, &sig);
        if (sig == SIGUSR2) return;  // the simulation is over
        g_stopSignal = sig;
        std::lock_guard lock(g_childrenMutex);
        for (pid_t pid : g_children) kill(pid, SIGTERM);
    });

    const int jobs = std::max(
        1,
        std::min(_o.jobs > 0 ? _o.jobs : static_cast<int>(std::max(1u, std::thread::hardware_concurrency())),
                 static_cast<int>(tasks.size())));
    std::atomic<size_t> next{0};
    const auto started = std::chrono::steady_clock::now();
    auto worker = [&] {
        for (size_t i = next++; i < tasks.size() && !g_stopSignal; i = next++) {
            const Task& t = tasks[i];
            const fs::path dir = root / ("play-" + std::to_string(i));
            if (_o.campaign) {
                CampaignRun(t.bot, t.run, dir);
            } else {
                SimPlay p = Play(t.bot, t.level, t.seed, dir, false);
                p.run = t.run;
                if (!g_stopSignal) Record(std::move(p));
            }
            std::error_code rec;
            fs::remove_all(dir, rec);
        }
    };
    std::vector<std::thread> threads;
    for (int j = 0; j < jobs; ++j) threads.emplace_back(worker);
    for (auto& t : threads) t.join();
    pthread_kill(watcher.native_handle(), SIGUSR2);
    watcher.join();
    pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    fs::remove_all(root, ec);
    if (isatty(STDERR_FILENO)) std::fprintf(stderr, "\n");
    if (const int sig = g_stopSignal) {
        std::fprintf(stderr, "hollowtide: --simulate stopped by signal %d; its working folder is removed\n",
                     sig);
        return 128 + sig;
    }

    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    double simulated = 0;
    for (const SimPlay& p : _plays)
        if (p.Ran()) simulated += p.result.value("duration", 0.0);
    std::fprintf(stderr, "%zu plays, %d at once, %.1f s wall, %.0f game seconds per wall second per play\n",
                 _plays.size(), jobs, wall, wall > 0 ? simulated / wall / jobs : 0.0);
    return Report(_o, _plays);
}

int Report(const Options& o, std::vector<SimPlay> plays) {
    SortPlays(plays);
    std::printf("%s", (o.json ? ReportJson(plays) : ReportTable(plays)).c_str());
    std::fflush(stdout);
    int status = 0;
    if (!o.chart.empty()) {
        std::string error;
        if (!WriteChart(plays, o.chart, error)) {
            std::fprintf(stderr, "hollowtide: --chart: %s\n", error.c_str());
            status = 1;
        }
    }
    // A play that broke is a failed simulation, whatever the table says.
    const std::string broken = ReportBroken(plays);
    if (!broken.empty()) {
        std::fprintf(stderr, "hollowtide: some simulated plays broke:\n%s", broken.c_str());
        status = 1;
    }
    return status;
}

int MergeSimulations(const Options& o) {
    std::vector<SimPlay> plays;
    std::set<std::tuple<std::string, std::string, int, int, int, int>> seen;
    for (const std::string& file : o.merge) {
        std::ifstream in(file);
        if (!in) {
            std::fprintf(stderr, "hollowtide: --merge: %s cannot be read: %s\n", file.c_str(),
                         std::strerror(errno));
            return 1;
        }
        std::string line;
        for (int n = 1; std::getline(in, line); ++n) {
            if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
            auto j = nlohmann::json::parse(line, nullptr, false);
            if (j.is_discarded() || !j.is_object()) {
                std::fprintf(stderr, "hollowtide: --merge: %s:%d: not a JSON line of --simulate --json\n",
                             file.c_str(), n);
                return 1;
            }
            if (j.value("type", "") != "play") continue;  // summaries are made again from the plays
            SimPlay p;
            if (!SimPlay::FromJson(j, p)) {
                std::fprintf(stderr, "hollowtide: --merge: %s:%d: a play line without its fields\n",
                             file.c_str(), n);
                return 1;
            }
            if (!seen.insert({p.mode, p.bot, p.run, p.level, p.attempt, p.seed}).second) {
                std::fprintf(
                    stderr,
                    "hollowtide: --merge: %s:%d: level %d, bot %s, seed %d is already in; kept once\n",
                    file.c_str(), n, p.level, p.bot.c_str(), p.seed);
                continue;
            }
            plays.push_back(std::move(p));
        }
    }
    return Report(o, std::move(plays));
}

}  // namespace

int RunSimulation(const Options& o) {
    if (!o.merge.empty()) return MergeSimulations(o);
    return Simulation(o).Run();
}
