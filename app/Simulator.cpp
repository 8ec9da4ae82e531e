#include "Simulator.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

struct Play {
    int level = 0;
    int seed = 0;
    bool ran = false;  // the child printed a result line
    std::string result;
    double duration = 0;
    int herd = 0;
    int coins = 0;
};

// Runs one child and returns what it wrote on standard output. The arguments go straight to
// the program: no shell ever sees them.
std::string RunChild(const std::vector<std::string>& args, int& status) {
    int fds[2];
    status = -1;
    if (pipe(fds) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    std::string out;
    if (rc == 0) {
        char buf[4096];
        ssize_t n;
        while ((n = read(fds[0], buf, sizeof buf)) > 0) out.append(buf, static_cast<size_t>(n));
        waitpid(pid, &status, 0);
    }
    close(fds[0]);
    return out;
}

// The last line of `out` that reads as a bot result.
bool ParseResult(const std::string& out, Play& play) {
    size_t end = out.size();
    while (end > 0) {
        size_t start = out.rfind('\n', end - 1);
        start = start == std::string::npos ? 0 : start + 1;
        std::string line = out.substr(start, end - start);
        end = start == 0 ? 0 : start - 1;
        if (line.empty() || line[0] != '{') continue;
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_discarded() || !j.is_object() || !j.contains("result")) continue;
        play.result = j.value("result", "");
        play.duration = j.value("duration", 0.0);
        play.herd = j.value("herd", 0);
        play.coins = j.value("coins", 0);
        return true;
    }
    return false;
}

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const double idx = p * static_cast<double>(v.size() - 1);
    const size_t lo = static_cast<size_t>(idx);
    const size_t hi = std::min(lo + 1, v.size() - 1);
    return v[lo] + (v[hi] - v[lo]) * (idx - static_cast<double>(lo));
}

}  // namespace

int RunSimulation(const Options& o) {
    const int first = o.level > 0 ? o.level : 1;
    const int last = o.level > 0 ? o.levelLast : 1;
    const int baseSeed = o.seedGiven ? o.seed : 1;
    int jobs = o.jobs > 0 ? o.jobs : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));

    std::error_code ec;
    const std::string exe = std::filesystem::read_symlink("/proc/self/exe", ec).string();
    if (ec || exe.empty()) {
        std::fprintf(stderr, "hollowtide: --simulate cannot find its own program: %s\n",
                     ec.message().c_str());
        return 1;
    }
    char pattern[] = "/tmp/hollowtide-sim-XXXXXX";
    const char* tmp = mkdtemp(pattern);
    if (!tmp) {
        std::fprintf(stderr, "hollowtide: --simulate cannot make a working folder in /tmp\n");
        return 1;
    }
    const std::filesystem::path root = tmp;

    std::vector<Play> plays;
    for (int level = first; level <= last; ++level)
        for (int k = 0; k < o.runs; ++k) {
            Play p;
            p.level = level;
            p.seed = baseSeed + k;
            plays.push_back(p);
        }
    jobs = std::min(jobs, static_cast<int>(plays.size()));

    // A play that never ends is cut off: 20 minutes of game time.
    const int frameLimit = static_cast<int>(1200.0 / o.frameTime);
    std::atomic<size_t> next{0};
    std::atomic<int> done{0};
    std::mutex progress;
    const auto started = std::chrono::steady_clock::now();
    auto worker = [&] {
        for (size_t i = next++; i < plays.size(); i = next++) {
            Play& p = plays[i];
            const auto dir = root / ("run-" + std::to_string(i));
            std::vector<std::string> args = {exe,
                                             "--headless",
                                             "--autoplay",
                                             "--scene",
                                             "piratebay",
                                             "--level",
                                             std::to_string(p.level),
                                             "--seed",
                                             std::to_string(p.seed),
                                             "--data-dir",
                                             dir.string(),
                                             "--frames",
                                             std::to_string(frameLimit),
                                             "--frame-time",
                                             std::to_string(o.frameTime)};
            int status = 0;
            const std::string out = RunChild(args, status);
            p.ran = ParseResult(out, p);
            std::filesystem::remove_all(dir, ec);
            const int n = ++done;
            std::lock_guard lock(progress);
            std::fprintf(stderr, "\r%d/%zu plays", n, plays.size());
        }
    };
    std::vector<std::thread> threads;
    for (int j = 0; j < jobs; ++j) threads.emplace_back(worker);
    for (auto& t : threads) t.join();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::fprintf(stderr, "\n");
    std::filesystem::remove_all(root, ec);

    std::printf("%-6s %5s %9s %9s %9s %10s %11s %8s %8s %7s\n", "level", "runs", "complete", "median s",
                "p90 s", "herd (med)", "coins (avg)", "gameover", "timeout", "failed");
    double simulated = 0;
    for (int level = first; level <= last; ++level) {
        int runs = 0, complete = 0, over = 0, timeout = 0, failed = 0;
        std::vector<double> durations, herds;
        double coins = 0;
        for (const Play& p : plays) {
            if (p.level != level) continue;
            ++runs;
            if (!p.ran) {
                ++failed;
                continue;
            }
            simulated += p.duration;
            herds.push_back(p.herd);
            coins += p.coins;
            if (p.result == "complete") {
                ++complete;
                durations.push_back(p.duration);
            } else if (p.result == "game_over") {
                ++over;
            } else {
                ++timeout;
            }
        }
        const int played = runs - failed;
        std::printf("%-6d %5d %8.0f%% %9.1f %9.1f %10.0f %11.1f %8d %8d %7d\n", level, runs,
                    runs ? 100.0 * complete / runs : 0.0, Percentile(durations, 0.5),
                    Percentile(durations, 0.9), Percentile(herds, 0.5), played ? coins / played : 0.0, over,
                    timeout, failed);
    }
    std::printf(
        "durations of completed plays; %d plays at once, %.1f s wall, %.0f game seconds per wall second per "
        "play\n",
        jobs, wall, wall > 0 ? simulated / wall / jobs : 0.0);
    return 0;
}
