/*
 * Does the executable's work around the game itself: locating installed content, choosing the
 * service hosts and exporting the desktop icons. UseInstalledContent derives resource folders from
 * the place of the running executable, so it has to run before ExportIcons if that is to find
 * installed sprites. Problems are printed to stderr.
 */
#include "Frontend.h"

#include <unistd.h>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

#include <nlohmann/json.hpp>

#include "Options.h"
#include "engine/content/Resources.h"
#include "engine/platform/DesktopIcons.h"
#include "game/platform/ServiceHosts.h"

namespace fs = std::filesystem;

void UseInstalledContent() {
    char buf[PATH_MAX];
    // readlink does not end the text with a zero, so one byte is kept back for it.
    const ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return;
    buf[n] = '\0';
    const fs::path share = fs::path(buf).parent_path().parent_path() / "share" / "hollowtide";
    std::error_code ec;
    if (!fs::is_directory(share / "content", ec)) return;
    // With HT_GENERATED_DIR=/g, HT_CONTENT_DIR=/c and the prefix /usr, the order is /g,
    // /usr/share/hollowtide/generated, /c, /usr/share/hollowtide/content.
    std::vector<std::string> roots;
    if (const char* g = std::getenv("HT_GENERATED_DIR")) roots.emplace_back(g);
    roots.push_back((share / "generated").string());
    if (const char* c = std::getenv("HT_CONTENT_DIR")) roots.emplace_back(c);
    roots.push_back((share / "content").string());
    engine::Resources::SetSearchRoots(roots);
}

bool ApplyServiceHosts(const Options& o) {
    // A problem in the settings file is printed but does not stop the start. The command line is
    // applied afterwards, so its hosts replace those from the file.
    for (const auto& problem : ServiceHosts::LoadSettings())
        std::fprintf(stderr, "hollowtide: %s\n", problem.c_str());
    const std::pair<const std::string*, ServiceHosts::Kind> given[] = {
        {&o.configHost, ServiceHosts::Kind::CONFIG},
        {&o.moreGamesHost, ServiceHosts::Kind::MORE_GAMES},
        {&o.portalHost, ServiceHosts::Kind::PORTAL}};
    for (auto& [value, kind] : given) {
        if (value->empty()) continue;
        if (auto set = ServiceHosts::Set(kind, *value); !set) {
            std::fprintf(stderr, "hollowtide: %s\n", set.error.c_str());
            return false;
        }
    }
    return true;
}

int ExportIcons(const std::string& dir) {
    // The icon is the zombie head of the interface sheet, drawn by the art generator; the larger sheet
    // when there is one, so the big icons stay sharp.
    std::optional<std::string> atlas = engine::Resources::FindFile("Sprites@2x/UI", ".json");
    std::optional<std::string> sheet = engine::Resources::FindFile("Sprites@2x/UI", ".png");
    // Both files must come from the same folder, because the bounds in the atlas count pixels of
    // its own sheet; if one is missing, both are replaced.
    if (!atlas || !sheet) {
        atlas = engine::Resources::FindFile("Sprites/UI", ".json");
        sheet = engine::Resources::FindFile("Sprites/UI", ".png");
    }
    if (!atlas || !sheet) {
        std::fprintf(stderr, "hollowtide: --export-icons: the interface sprites have not been drawn\n");
        return 1;
    }
    std::ifstream in(*atlas);
    // The last argument turns exceptions off: broken JSON gives a discarded value, which is not an
    // object and so ends in the message below. frame points into doc, which must outlive it.
    auto doc = nlohmann::json::parse(std::string((std::istreambuf_iterator<char>(in)), {}), nullptr, false);
    const auto* frame = doc.is_object() && doc.contains("frames") && doc["frames"].contains("IconZombie")
                            ? &doc["frames"]["IconZombie"]
                            : nullptr;
    if (!frame) {
        std::fprintf(stderr, "hollowtide: --export-icons: %s has no IconZombie\n", atlas->c_str());
        return 1;
    }
    std::vector<engine::DesktopIcons::File> files;
    for (int size : {48, 64, 128, 256}) {
        const fs::path out =
            fs::path(dir) / "hicolor" / (std::to_string(size) + "x" + std::to_string(size)) / "apps";
        // With an error code the call does not throw; the result of Write decides whether the
        // export worked.
        std::error_code ec;
        fs::create_directories(out, ec);
        files.push_back({size, (out / "hollowtide.png").string()});
    }
    // A frame without whole-number bounds is reported as empty rather than thrown on.
    auto px = [&](const char* key) {
        const auto it = frame->find(key);
        return it != frame->end() && it->is_number_integer() ? it->get<int>() : 0;
    };
    const engine::Result<> written =
        engine::DesktopIcons::Write(*sheet, {px("x"), px("y"), px("w"), px("h")}, files);
    if (written) return 0;
    // The error may hold several lines, and each gets the prefix.
    std::istringstream lines(written.error);
    for (std::string line; std::getline(lines, line);)
        std::fprintf(stderr, "hollowtide: --export-icons: %s\n", line.c_str());
    return 1;
}
