// fontconfig's answer through fc-match, run directly (no shell).
#include "engine/render/FontConfig.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

extern char** environ;

namespace engine {

// Asks fontconfig for the file of a pattern. The pattern is one of ours; no shell is involved.
bool FontConfigMatch(const char* pattern, std::string& file, int& face) {
    int fds[2];
    if (pipe(fds) != 0) return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const char* argv[] = {"fc-match", "-f", "%{file}\n%{index}\n%{family}", pattern, nullptr};
    pid_t pid = 0;
    int rc = posix_spawnp(&pid, "fc-match", &actions, nullptr, const_cast<char* const*>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    std::string out;
    if (rc == 0) {
        char buf[512];
        ssize_t n;
        while ((n = read(fds[0], buf, sizeof buf)) > 0) out.append(buf, static_cast<size_t>(n));
        int status = 0;
        waitpid(pid, &status, 0);
    }
    close(fds[0]);
    if (rc != 0) return false;
    auto nl = out.find('\n');
    if (nl == std::string::npos) return false;
    auto nl2 = out.find('\n', nl + 1);
    std::string path = out.substr(0, nl),
                index = out.substr(nl + 1, nl2 == std::string::npos ? nl2 : nl2 - nl - 1);
    std::string family = nl2 == std::string::npos ? "" : out.substr(nl2 + 1);
    // fc-match always answers with something; only take it when it is the family asked for.
    std::string wanted = pattern;
    wanted = wanted.substr(0, wanted.find(':'));
    if (family.find(wanted) == std::string::npos) return false;
    std::error_code ec;
    if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return false;
    file = path;
    face = std::atoi(index.c_str());
    return true;
}

}  // namespace engine
