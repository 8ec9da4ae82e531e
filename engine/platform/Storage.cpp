#include "engine/platform/Storage.h"

#include <SDL.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <mutex>
#include <system_error>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/io/AtomicFile.h"
#include "engine/platform/PlayerPrefs.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

std::mutex g_mutex;
std::string g_folder;  // empty until resolved or overridden
int g_lockFd = -1;     // the data folder's lock, held until the process ends
std::string g_lockedFolder;

std::string ErrnoText(int err) {
    return std::error_code(err, std::generic_category()).message();
}

// "/a/b/" and "/a/./b" both become "/a/b", so folder comparisons and "folder + /name" work.
std::string CleanFolder(const fs::path& folder) {
    fs::path p = folder.lexically_normal();
    if (!p.has_filename() && p.has_relative_path()) p = p.parent_path();
    return p.string();
}

std::string HomeFolder() {
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') return home;
    if (const passwd* pw = getpwuid(getuid()); pw != nullptr && pw->pw_dir != nullptr) return pw->pw_dir;
    return {};
}

// $XDG_DATA_HOME when it is an absolute path; by the XDG rules an empty or relative value
// counts as unset (a relative one would depend on the working folder, an empty one would put
// saves at the filesystem root).
std::string XdgDataHome() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && xdg[0] == '/') return xdg;
    std::string home = HomeFolder();
    if (home.empty()) return {};
    return (fs::path(home) / ".local" / "share").string();
}

std::string DefaultFolder() {
#if defined(__linux__) && !defined(__ANDROID__)
    // The folder SDL's preference path names for a valid environment, worked out here so that
    // an invalid XDG_DATA_HOME never reaches SDL (which would take it as it is).
    std::string base = XdgDataHome();
    if (base.empty()) return {};
    return CleanFolder(fs::path(base) / "Kestrum" / "Hollowtide");
#else
    if (char* pref = SDL_GetPrefPath("Kestrum", "Hollowtide"); pref != nullptr) {
        std::string folder = CleanFolder(pref);
        SDL_free(pref);
        return folder;
    }
    return {};
#endif
}

// Creates the folder and its parents; empty on success, otherwise why not. Never throws: the
// path may come from the user or the environment (too long, inside a symlink loop, a file).
std::string MakeFolder(const std::string& folder) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    std::error_code statError;
    if (fs::is_directory(folder, statError)) return {};
    if (ec) return ec.message();
    if (statError) return statError.message();
    return "it is not a folder";
}

}  // namespace

std::string Storage::DataFolder() {
    std::string folder;
    {
        std::lock_guard lock(g_mutex);
        if (!g_folder.empty()) return g_folder;
        folder = DefaultFolder();
        if (folder.empty()) {
            // No home at all: keep the files next to the process rather than nowhere.
            std::error_code ec;
            folder = CleanFolder(fs::absolute("Hollowtide-data", ec));
        }
        g_folder = folder;
    }
    if (std::string why = MakeFolder(folder); !why.empty())
        Debug::LogWarning("cannot create the data folder " + folder + ": " + why);
    return folder;
}

Result<> Storage::SetDataFolder(const std::string& path) {
    if (path.empty()) return Result<>::Failure("cannot use an empty path as the data folder");
    std::error_code ec;
    const std::string folder = CleanFolder(fs::absolute(path, ec));
    if (ec) return Result<>::Failure("cannot use " + path + " as the data folder: " + ec.message());
    if (std::string why = MakeFolder(folder); !why.empty())
        return Result<>::Failure("cannot use " + folder + " as the data folder: " + why);
    bool changed;
    {
        std::lock_guard lock(g_mutex);
        changed = folder != g_folder;
        g_folder = folder;
    }
    if (changed) PlayerPrefs::Close();
    return Result<>::Success();
}

Result<> Storage::WriteFileAtomic(const std::string& path, std::string_view bytes) {
    return engine::WriteFileAtomic(path, bytes);
}

Result<> Storage::WriteFileAtomic(const std::string& path, std::span<const std::uint8_t> bytes) {
    return engine::WriteFileAtomic(
        path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

ReadResult Storage::ReadFile(const std::string& path, std::size_t maxBytes) {
    ReadResult result;
    // Non-blocking so that a FIFO in place of a save file cannot hang the game.
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        int err = errno;
        result.notFound = err == ENOENT;
        result.error = "cannot read " + path + ": " + ErrnoText(err);
        return result;
    }
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        result.error = "cannot read " + path + ": not a regular file";
        close(fd);
        return result;
    }
    auto tooLarge = [&] {
        result.error = "cannot read " + path + ": larger than " + std::to_string(maxBytes) + " bytes";
        result.value.clear();
        close(fd);
        return result;
    };
    if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) return tooLarge();
    result.value.reserve(static_cast<size_t>(st.st_size));
    char chunk[64 * 1024];
    for (;;) {
        // A file that grows while it is read is held to the same limit.
        if (result.value.size() > maxBytes) return tooLarge();
        ssize_t n = read(fd, chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            result.error = "cannot read " + path + ": " + ErrnoText(errno);
            result.value.clear();
            close(fd);
            return result;
        }
        if (n == 0) break;
        result.value.append(chunk, static_cast<size_t>(n));
    }
    close(fd);
    result.ok = true;
    return result;
}

std::string Storage::AsideName(const std::string& path,
                               const std::function<bool(const std::string&)>& taken) {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    gmtime_r(&now, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ", &tm);
    auto inUse = [&](const std::string& name) {
        if (taken) return taken(name);
        std::error_code ec;
        return fs::exists(fs::symlink_status(name, ec));
    };
    const std::string base = path + ".corrupt-" + stamp;
    std::string aside = base;
    for (int n = 1; inUse(aside); ++n) aside = base + "-" + std::to_string(n);
    return aside;
}

Storage::LockResult Storage::LockDataFolder() {
    LockResult result;
    const std::string folder = DataFolder();
    const std::string path = folder + "/" + LOCK_FILE;
    if (g_lockFd >= 0 && g_lockedFolder == folder) {
        result.ok = true;
        return result;
    }
    auto fail = [&](const std::string& why) {
        result.error = "cannot lock the data folder " + folder + ": " + why;
        return result;
    };
    // Never follows a link and never waits on a FIFO; a read-only folder can still be locked.
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    if (fd < 0 && (errno == EACCES || errno == EROFS))
        fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return fail(ErrnoText(errno));
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return fail(path + " is not a regular file");
    }
    while (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        const int err = errno;
        if (err != EWOULDBLOCK) {
            close(fd);
            return fail(ErrnoText(err));
        }
        char text[32] = {};
        const ssize_t n = pread(fd, text, sizeof text - 1, 0);
        close(fd);
        result.holder = n > 0 ? std::atoi(text) : 0;
        result.heldElsewhere = true;
        result.error = "the data folder " + folder + " is in use by another running game" +
                       (result.holder > 0 ? " (process " + std::to_string(result.holder) + ")" : "");
        return result;
    }
    // Only the holder writes its id, so a second start can name it.
    const std::string id = std::to_string(getpid()) + "\n";
    if (ftruncate(fd, 0) == 0) (void)!pwrite(fd, id.data(), id.size(), 0);
    if (g_lockFd >= 0) close(g_lockFd);  // the folder changed: the old one is free again
    g_lockFd = fd;
    g_lockedFolder = folder;
    result.ok = true;
    return result;
}

int Storage::RemoveStaleTemporaries() {
    const std::string folder = DataFolder();
    int removed = 0;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (!IsAtomicTemporaryName(it->path().filename().string())) continue;
        std::error_code statError;
        if (!fs::is_regular_file(it->symlink_status(statError)) || statError) continue;
        std::error_code removeError;
        if (fs::remove(it->path(), removeError))
            ++removed;
        else if (removeError)
            Debug::LogWarning("cannot remove the stale temporary file " + it->path().string() + ": " +
                              removeError.message());
    }
    return removed;
}

void Storage::ResetForTests() {
    {
        std::lock_guard lock(g_mutex);
        g_folder.clear();
    }
    PlayerPrefs::Close();
}

}  // namespace engine
