// Synthesises every sound effect and the music of the game into <output dir>/Sounds/.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <system_error>

#include "Catalog.h"
#include "Music.h"
#include "WavFile.h"
#include "engine/io/AtomicFile.h"

namespace fs = std::filesystem;
using namespace sfxgen;

namespace {}  // namespace

// Exit codes: 0 for success or help, 1 when the folder or a file cannot be written, 2 for a wrong
// command line. The first failure ends the run, and files written before it stay in place.
int main(int argc, char** argv) {
    const std::string usage =
        "usage: sfxgen <output dir>   (writes <output dir>/Sounds/*.wav and clips.json)\n";
    if (argc == 2 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
        std::cout << usage;
        return 0;
    }
    // An option is never taken for a folder name.
    if (argc != 2 || argv[1][0] == '-') {
        std::cerr << usage;
        return 2;
    }
    const auto started = std::chrono::steady_clock::now();
    const fs::path soundDir = fs::path(argv[1]) / "Sounds";
    std::error_code ec;
    // With an error code passed in, a folder that already exists is no error, and a real failure
    // is reported below rather than thrown.
    fs::create_directories(soundDir, ec);
    if (ec) {
        std::cerr << "sfxgen: cannot create " << soundDir.string() << ": " << ec.message() << "\n";
        return 1;
    }

    for (const CatalogEntry& entry : Catalog::Entries()) {
        // Each clip is made, finished and written before the next one starts, so the finished
        // buffers do not pile up in memory.
        auto written =
            WavFile::Write(soundDir / (entry.Name + ".wav"), Catalog::Finish(entry.Make(), entry.LoudnessDb));
        if (!written) {
            std::cerr << "sfxgen: " << written.error << "\n";
            return 1;
        }
    }
    for (const MusicTrack& track : Music::Tracks()) {
        // Tracks go to disk as Make returns them, without the Catalog::Finish step the effects
        // get.
        if (auto written = WavFile::Write(soundDir / (track.Name + ".wav"), track.Make()); !written) {
            std::cerr << "sfxgen: " << written.error << "\n";
            return 1;
        }
    }
    // Written last, so a run that fails on a sound does not reach this file.
    if (auto written = engine::WriteFileAtomic((soundDir / "clips.json").string(), Catalog::ClipsJson());
        !written) {
        std::cerr << "sfxgen: " << written.error << "\n";
        return 1;
    }

    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    std::cout << "sfxgen: " << Catalog::Entries().size() << " effects and " << Music::Tracks().size()
              << " music loops written to " << soundDir.string() << " in " << static_cast<long>(ms)
              << " ms\n";
    return 0;
}
