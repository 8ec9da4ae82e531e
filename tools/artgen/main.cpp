// artgen: draws every picture of the game and writes sprite sheets, atlases,
// animation templates, the sheet index and a contact sheet into the generated folder.
//
//   artgen --out DIR [--stamp FILE] [--jobs N] [--only PREFIX] [--pages DIR] [--no-contact]

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "tools/artgen/ArtCatalog.h"
#include "tools/artgen/ContactSheet.h"
#include "tools/artgen/ReviewPages.h"
#include "tools/artgen/TemplateWriter.h"

namespace fs = std::filesystem;
using namespace artgen;

namespace {

// An empty string means the option was not given, and Jobs = 0 leaves the thread count to the
// hardware.
struct Options {
    std::string Out;
    std::string Stamp;
    std::string Only;   // draw only sheets whose name starts with this (for quick looks while drawing)
    std::string Pages;  // also write one contact page per sheet into this folder
    unsigned Jobs = 0;
    bool Contact = true;
};

int Usage() {
    std::fprintf(
        stderr,
        "usage: artgen --out DIR [--stamp FILE] [--jobs N] [--only PREFIX] [--pages DIR] [--no-contact]\n");
    return 2;
}

}  // namespace

// Runs in fixed stages: parse the options, prepare the folders, draw the sheets on worker threads,
// then write templates, contact sheet and pages on the main thread. Templates come after the
// drawing because they read clips and packed sizes from the finished sheets.
int main(int argc, char** argv) {
    Options opt;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Takes the next argument as the value. When none is left it returns false, the remaining
        // tests fail too, and the loop ends in Usage.
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) return false;
            into = argv[++i];
            return true;
        };
        std::string n;
        if (a == "--out" && value(opt.Out)) continue;
        if (a == "--stamp" && value(opt.Stamp)) continue;
        if (a == "--only" && value(opt.Only)) continue;
        if (a == "--pages" && value(opt.Pages)) continue;
        if (a == "--jobs" && value(n)) {
            // atoi yields 0 for text that is not a number, so --jobs 0 and --jobs x both give one
            // thread instead of the default.
            opt.Jobs = static_cast<unsigned>(std::max(1, std::atoi(n.c_str())));
            continue;
        }
        if (a == "--no-contact") {
            opt.Contact = false;
            continue;
        }
        return Usage();
    }
    if (opt.Out.empty()) return Usage();
    const auto started = std::chrono::steady_clock::now();

    const fs::path sprites = fs::path(opt.Out) / "Sprites";
    const fs::path sprites2x = fs::path(opt.Out) / SpriteSheet::HighResolutionFolder;
    const fs::path animations = fs::path(opt.Out) / "Animations";
    std::error_code ec;
    // With --only the folders are kept, so sheets outside the prefix survive from an earlier run.
    if (opt.Only.empty()) {
        // Both folders belong to this tool alone: start clean so renamed art leaves nothing stale.
        fs::remove_all(sprites, ec);
        fs::remove_all(sprites2x, ec);
        fs::remove_all(animations, ec);
    }
    // Writing a sheet does not create folders, so both must exist first; the Animations folder is
    // made as templates are written.
    for (const fs::path& dir : {sprites, sprites2x}) {
        fs::create_directories(dir, ec);
        if (ec) {
            std::fprintf(stderr, "artgen: cannot create %s: %s\n", dir.string().c_str(),
                         ec.message().c_str());
            return 1;
        }
    }

    std::vector<SheetJob> jobs = ArtCatalog::AllSheets();
    if (!opt.Only.empty()) {
        // rfind from position 0 can match only at the start: Fi keeps a sheet named Fire and drops
        // one named Campfire.
        std::erase_if(jobs, [&](const SheetJob& j) { return j.Name.rfind(opt.Only, 0) != 0; });
    }
    // Sized before the threads start: a worker touches only the slots of the index it drew, so no
    // lock is needed and results keep the job order.
    std::vector<std::unique_ptr<SpriteSheet>> sheets(jobs.size());
    std::vector<std::string> errors(jobs.size());
    std::atomic<std::size_t> next{0};
    // hardware_concurrency may return 0, which becomes 1; --jobs 16 is cut to 8.
    const unsigned threads =
        std::max(1u, std::min<unsigned>(opt.Jobs ? opt.Jobs : std::thread::hardware_concurrency(), 8));
    auto worker = [&] {
        for (std::size_t i = next++; i < jobs.size(); i = next++) {
            auto sheet = std::make_unique<SpriteSheet>(jobs[i].Name);
            // An exception leaving a thread would end the whole program, so it is turned into this
            // sheet's error.
            try {
                jobs[i].Build(*sheet);
                errors[i] = sheet->Write(sprites.string());
                // The second write reuses the layout of the first and is skipped if that failed.
                if (errors[i].empty())
                    errors[i] = sheet->Write(sprites2x.string(), SpriteSheet::HighResolutionScale);
            } catch (const std::exception& e) {
                errors[i] = "sheet " + jobs[i].Name + ": " + e.what();
            }
            sheets[i] = std::move(sheet);
        }
    };
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t) pool.emplace_back(worker);
    for (std::thread& t : pool) t.join();

    int failures = 0;
    for (const std::string& e : errors) {
        if (!e.empty()) {
            std::fprintf(stderr, "artgen: %s\n", e.c_str());
            ++failures;
        }
    }
    // Stopping only here lets one run report every sheet that failed.
    if (failures) return 1;

    // A filtered run would report the clips of the sheets it left out as missing.
    if (opt.Only.empty()) {
        for (const std::string& p : TemplateWriter::WriteAll(opt.Out, sheets)) {
            std::fprintf(stderr, "artgen: %s\n", p.c_str());
            ++failures;
        }
        if (failures) return 1;
    }

    std::vector<const SpriteSheet*> all;
    std::size_t frames = 0;
    for (const auto& s : sheets) {
        all.push_back(s.get());
        frames += s->Frames().size();
    }
    if (opt.Contact && opt.Only.empty()) {
        const std::string file = (fs::path(opt.Out) / "contact-sheet.png").string();
        if (std::string p = ContactSheet::Write(file, all, sprites.string(), 72, 26); !p.empty()) {
            std::fprintf(stderr, "artgen: %s\n", p.c_str());
            return 1;
        }
    }
    if (!opt.Pages.empty()) ReviewPages::Write(opt.Pages, all, sprites.string());

    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("artgen: %zu sheets, %zu frames in %.1f s on %u threads\n", all.size(), frames, seconds,
                threads);
    // Written last, so a run that stopped at an error above leaves the old stamp untouched.
    if (!opt.Stamp.empty()) {
        std::ofstream stamp(opt.Stamp, std::ios::trunc);
        stamp << all.size() << " sheets, " << frames << " frames\n";
        if (!stamp) {
            std::fprintf(stderr, "artgen: cannot write %s\n", opt.Stamp.c_str());
            return 1;
        }
    }
    return 0;
}
