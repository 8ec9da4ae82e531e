#include "engine/io/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <filesystem>
#include <system_error>
#include <vector>

namespace engine {

namespace fs = std::filesystem;

namespace {

std::string ErrnoText(int err) {
    return std::error_code(err, std::generic_category()).message();
}

Result<> Ok() {
    return Result<>::Success();
}

Result<> Fail(const std::string& path, const std::string& what, int err) {
    std::string message = "cannot write " + path + ": " + what;
    if (err != 0) message += ": " + ErrnoText(err);
    return Result<>::Failure(message);
}

}  // namespace

constexpr std::string_view kTemporaryMark = ".tmp-";

bool IsAtomicTemporaryName(std::string_view name) {
    // mkostemp fills the six X with letters and digits.
    constexpr size_t kRandom = 6;
    if (name.size() < 1 + 1 + kTemporaryMark.size() + kRandom || name.front() != '.') return false;
    const std::string_view tail = name.substr(name.size() - kRandom);
    for (char c : tail)
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    return name.substr(name.size() - kRandom - kTemporaryMark.size(), kTemporaryMark.size()) ==
           kTemporaryMark;
}

Result<> WriteFileAtomic(const std::string& path, std::string_view bytes) {
    const char* data = bytes.data();
    const size_t size = bytes.size();
    if (path.empty()) return Result<>::Failure("cannot write a file: the path is empty");
    const fs::path target(path);
    std::string name = target.filename().string();
    if (name.empty()) return Fail(path, "the path names a folder", 0);
    fs::path dir = target.parent_path();
    if (dir.empty()) dir = ".";

    // Same folder as the target, so the rename stays on one file system; hidden and unique so
    // two writers never share a temporary file. Long names are cut to stay within NAME_MAX.
    if (name.size() > 200) name.resize(200);
    // Only a regular file is ever replaced: a device, a FIFO or a folder at the path stays.
    mode_t mode = 0644;
    struct stat st {};
    if (stat(path.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) return Fail(path, "it is not a regular file, so it is not replaced", 0);
        mode = st.st_mode & 07777;
    }
    std::string tmpl = (dir / ("." + name + std::string(kTemporaryMark) + "XXXXXX")).string();
    std::vector<char> buffer(tmpl.begin(), tmpl.end());
    buffer.push_back('\0');
    int fd = mkostemp(buffer.data(), O_CLOEXEC);
    if (fd < 0) return Fail(path, "cannot create a temporary file", errno);
    const std::string tmp(buffer.data());

    auto abandon = [&](const std::string& what, int err) {
        if (fd >= 0) close(fd);
        unlink(tmp.c_str());
        return Fail(path, what, err);
    };

    if (fchmod(fd, mode) != 0) return abandon("cannot set permissions", errno);

    size_t done = 0;
    while (done < size) {
        ssize_t n = write(fd, data + done, size - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return abandon("writing failed", errno);
        }
        done += static_cast<size_t>(n);
    }
    if (fsync(fd) != 0) return abandon("flushing to disk failed", errno);
    int closeResult = close(fd);
    fd = -1;
    if (closeResult != 0) return abandon("closing failed", errno);
    if (rename(tmp.c_str(), path.c_str()) != 0) return abandon("cannot replace the file", errno);

    // Makes the rename itself durable; the data is already safe, so a failure here is not one.
    if (int dirFd = open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dirFd >= 0) {
        fsync(dirFd);
        close(dirFd);
    }
    return Ok();
}

}  // namespace engine
