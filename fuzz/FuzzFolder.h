#pragma once
// A private scratch folder for targets whose reader takes a file rather than bytes: each input
// is written there and read back through the same path the game uses.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace fuzzsupport {

inline const std::filesystem::path& Folder() {
    // Never destroyed, so the clean-up at exit still finds it.
    static const std::filesystem::path* dir = [] {
        auto* d = new std::filesystem::path(std::filesystem::temp_directory_path() /
                                            ("hollowtide-fuzz-" + std::to_string(getpid())));
        std::filesystem::remove_all(*d);
        std::filesystem::create_directories(*d);
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        return d;
    }();
    static const bool cleanup = [] {
        // The folder is the process's own; it goes when the process ends normally.
        return std::atexit([] {
                   std::error_code ec;
                   std::filesystem::remove_all(*dir, ec);
               }) == 0;
    }();
    (void)cleanup;
    return *dir;
}

inline void Write(const std::filesystem::path& file, const uint8_t* data, size_t size) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!out) std::abort();  // a scratch folder that cannot be written makes every run meaningless
}

}  // namespace fuzzsupport
