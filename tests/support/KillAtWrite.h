#pragma once
// Runs a piece of code in a child process and kills it with SIGKILL just before its n-th write to
// the file system (write, pwrite, fsync, rename, unlink, truncate, ... as system calls), as a
// crash or a power cut at that moment would. The child is traced with ptrace from the moment
// `body` starts, so the writes of the setup before it are not counted.
//
//   for (int n = 1;; ++n) {
//       KillResult r = KillAtWrite(n, setup, body);
//       ... check the files ...
//       if (!r.killed) break;  // body ran to its end: every write has had its kill
//   }
#include <signal.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <initializer_list>

namespace testsupport {

struct KillResult {
    bool ran = false;     // the child could be traced at all
    bool killed = false;  // killed before write n; false: body ended with fewer writes
    int writes = 0;       // writes that happened
};

inline bool IsWriteSyscall(long nr) {
    for (long w : {
#ifdef SYS_write
             (long)SYS_write,
#endif
#ifdef SYS_pwrite64
             (long)SYS_pwrite64,
#endif
#ifdef SYS_writev
             (long)SYS_writev,
#endif
#ifdef SYS_pwritev
             (long)SYS_pwritev,
#endif
#ifdef SYS_pwritev2
             (long)SYS_pwritev2,
#endif
#ifdef SYS_fsync
             (long)SYS_fsync,
#endif
#ifdef SYS_fdatasync
             (long)SYS_fdatasync,
#endif
#ifdef SYS_rename
             (long)SYS_rename,
#endif
#ifdef SYS_renameat
             (long)SYS_renameat,
#endif
#ifdef SYS_renameat2
             (long)SYS_renameat2,
#endif
#ifdef SYS_unlink
             (long)SYS_unlink,
#endif
#ifdef SYS_unlinkat
             (long)SYS_unlinkat,
#endif
#ifdef SYS_ftruncate
             (long)SYS_ftruncate,
#endif
#ifdef SYS_fallocate
             (long)SYS_fallocate,
#endif
         })
        if (nr == w) return true;
    return false;
}

// `setup` runs in the child untraced (open stores, read files); then `body` runs traced.
inline KillResult KillAtWrite(int n, const std::function<void()>& setup, const std::function<void()>& body) {
    KillResult result;
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0) return result;
    if (pid == 0) {
        setup();
        if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0) _exit(90);
        raise(SIGSTOP);  // the parent starts counting here
        body();
        _exit(0);
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFSTOPPED(status)) {
        if (WIFEXITED(status)) return result;  // could not be traced
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        return result;
    }
    result.ran = true;
    ptrace(PTRACE_SETOPTIONS, pid, nullptr,
           reinterpret_cast<void*>(PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL));
    int signal = 0;
    for (;;) {
        if (ptrace(PTRACE_SYSCALL, pid, nullptr, reinterpret_cast<void*>(static_cast<long>(signal))) != 0)
            break;
        signal = 0;
        if (waitpid(pid, &status, 0) != pid) break;
        if (WIFEXITED(status) || WIFSIGNALED(status)) return result;
        if (!WIFSTOPPED(status)) continue;
        if (WSTOPSIG(status) != (SIGTRAP | 0x80)) {
            signal = WSTOPSIG(status) == SIGSTOP ? 0 : WSTOPSIG(status);
            continue;
        }
        __ptrace_syscall_info info{};
        if (ptrace(PTRACE_GET_SYSCALL_INFO, pid, reinterpret_cast<void*>(sizeof info), &info) <= 0) continue;
        if (info.op != PTRACE_SYSCALL_INFO_ENTRY || !IsWriteSyscall(static_cast<long>(info.entry.nr)))
            continue;
        if (result.writes + 1 == n) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            result.killed = true;
            return result;
        }
        ++result.writes;
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return result;
}

}  // namespace testsupport
