#include "engine/platform/Storage.h"

#include <SDL.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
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

std::string DefaultFolder() {
    if (char* pref = SDL_GetPrefPath("Kestrum", "Hollowtide"); pref != nullptr) {
        std::string folder = CleanFolder(pref);
        SDL_free(pref);
        return folder;
    }
    // The same folder SDL would give, so saves never move when SDL cannot answer. Relative
    // values are invalid by the XDG rules and would depend on the working directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
        return CleanFolder(fs::path(xdg) / "Kestrum" / "Hollowtide");
    }
    std::string home = HomeFolder();
    if (!home.empty()) return CleanFolder(fs::path(home) / ".local" / "share" / "Kestrum" / "Hollowtide");
    return {};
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
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (!fs::is_directory(folder)) {
        Debug::LogWarning("cannot create the data folder " + folder + (ec ? ": " + ec.message() : ""));
    }
    return folder;
}

Result<> Storage::SetDataFolder(const std::string& path) {
    if (path.empty()) return Result<>::Failure("cannot use an empty path as the data folder");
    std::error_code ec;
    const std::string folder = CleanFolder(fs::absolute(path, ec));
    if (ec) return Result<>::Failure("cannot use " + path + " as the data folder: " + ec.message());
    fs::create_directories(folder, ec);
    if (!fs::is_directory(folder)) {
        std::string why = ec ? ec.message() : "it is not a folder";
        return Result<>::Failure("cannot use " + folder + " as the data folder: " + why);
    }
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
    return engine::WriteFileAtomic(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

ReadResult Storage::ReadFile(const std::string& path) {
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
    result.value.reserve(static_cast<size_t>(st.st_size));
    char chunk[64 * 1024];
    for (;;) {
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

void Storage::ResetForTests() {
    {
        std::lock_guard lock(g_mutex);
        g_folder.clear();
    }
    PlayerPrefs::Close();
}

}  // namespace engine
