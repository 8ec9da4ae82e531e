// hollowtide-leveltool: turns the level, hazard-set, difficulty and tile files into readable
// JSON and back, and checks a content folder, using the game's own readers and writers.
#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "engine/io/AtomicFile.h"
#include "game/level/files/LevelContentCheck.h"
#include "game/level/files/LevelContentFiles.h"
#include "game/level/files/LevelContentJson.h"

namespace fs = std::filesystem;

namespace {

// Content files are small; anything this big is not one of ours.
constexpr std::uintmax_t kMaxInputBytes = 64u * 1024u * 1024u;

// Returns 2, so callers can pass it straight on as the exit code: 2 means a malformed command
// line, 1 a failed operation and 0 success.
int Usage() {
    std::cerr
        << "usage:\n"
           "  hollowtide-leveltool (levels|hazardsets|difficulty|tiles) decode IN.bytes\n"
           "      print the file as JSON\n"
           "  hollowtide-leveltool (levels|hazardsets|difficulty|tiles) encode IN.json OUT.bytes\n"
           "      write the JSON as the binary file\n"
           "  hollowtide-leveltool validate DIR [--backgrounds N]\n"
           "      check levels, hazardsets and difficulty (.json or .bytes) in DIR or DIR/Levels,\n"
           "      and the tile maps in DIR/TileSet;\n"
           "      without --backgrounds the picture count comes from a BackgroundScroller in DIR's scenes\n";
    return 2;
}

// Reads the whole file into a string, binary or JSON alike. The failure messages start with the
// path, so callers print or collect them as they are.
engine::Result<std::string> ReadFile(const fs::path& path) {
    std::error_code ec;
    auto size = fs::file_size(path, ec);
    if (ec) {
        return engine::Result<std::string>::Failure(path.string() + ": cannot read: " + ec.message());
    }
    // The size is tested before the file is opened, so an oversized file costs no memory. Exactly
    // 64 MiB (67108864 bytes) still passes; one byte more is refused.
    if (size > kMaxInputBytes) {
        return engine::Result<std::string>::Failure(path.string() + ": " + std::to_string(size) +
                                                    " bytes is too large for a content file");
    }
    // Binary mode keeps the bytes as stored; text mode on Windows would turn CR LF into LF and
    // corrupt a .bytes file.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return engine::Result<std::string>::Failure(path.string() + ": cannot open for reading");
    }
    std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        return engine::Result<std::string>::Failure(path.string() + ": read failed");
    }
    return engine::Result<std::string>::Success(std::move(data));
}

// Views the string's bytes without copying, so the string must outlive the span. Callers pass the
// value of a local result that lives until the reader has returned.
std::span<const std::uint8_t> AsBytes(const std::string& s) {
    return {reinterpret_cast<const std::uint8_t*>(s.data()), s.size()};
}

template <class T>
bool Report(const engine::Result<T>& r) {
    if (!r) std::cerr << r.error << '\n';
    return bool(r);
}

// One kind of file: how to read and write its bytes and its JSON.
struct Kind {
    std::string name;
    // bytes -> JSON text, or the error
    engine::Result<std::string> (*decode)(std::span<const std::uint8_t>, const std::string&);
    // JSON text -> bytes, or the error
    engine::Result<std::vector<std::uint8_t>> (*encode)(std::string_view, const std::string&);
};

// Builds the table on the first call and hands out the same vector afterwards, so iterators from
// separate calls can be compared. The lambdas capture nothing, which lets them convert to the
// plain function pointers in Kind. Each one chains a reader to a writer and passes the reader's
// error on unchanged. A new kind needs an entry here and its name in the usage text.
const std::vector<Kind>& Kinds() {
    using Bytes = std::vector<std::uint8_t>;
    static const std::vector<Kind> kinds = {
        {"levels",
         [](std::span<const std::uint8_t> b, const std::string& n) {
             auto r = LevelContentFiles::ReadLevels(b, n);
             if (!r) return engine::Result<std::string>::Failure(r.error);
             return engine::Result<std::string>::Success(LevelContentJson::LevelsToJson(r.value));
         },
         [](std::string_view t, const std::string& n) {
             auto r = LevelContentJson::LevelsFromJson(t, n);
             if (!r) return engine::Result<Bytes>::Failure(r.error);
             return engine::Result<Bytes>::Success(LevelContentFiles::WriteLevels(r.value));
         }},
        {"hazardsets",
         [](std::span<const std::uint8_t> b, const std::string& n) {
             auto r = LevelContentFiles::ReadHazardSets(b, n);
             if (!r) return engine::Result<std::string>::Failure(r.error);
             return engine::Result<std::string>::Success(LevelContentJson::HazardSetsToJson(r.value));
         },
         [](std::string_view t, const std::string& n) {
             auto r = LevelContentJson::HazardSetsFromJson(t, n);
             if (!r) return engine::Result<Bytes>::Failure(r.error);
             return engine::Result<Bytes>::Success(LevelContentFiles::WriteHazardSets(r.value));
         }},
        {"difficulty",
         [](std::span<const std::uint8_t> b, const std::string& n) {
             auto r = LevelContentFiles::ReadDifficulty(b, n);
             if (!r) return engine::Result<std::string>::Failure(r.error);
             return engine::Result<std::string>::Success(LevelContentJson::DifficultyToJson(r.value));
         },
         [](std::string_view t, const std::string& n) {
             auto r = LevelContentJson::DifficultyFromJson(t, n);
             if (!r) return engine::Result<Bytes>::Failure(r.error);
             return engine::Result<Bytes>::Success(LevelContentFiles::WriteDifficulty(r.value));
         }},
        {"tiles",
         [](std::span<const std::uint8_t> b, const std::string& n) {
             auto r = LevelContentFiles::ReadTiles(b, n);
             if (!r) return engine::Result<std::string>::Failure(r.error);
             return engine::Result<std::string>::Success(LevelContentJson::TilesToJson(r.value));
         },
         [](std::string_view t, const std::string& n) {
             auto r = LevelContentJson::TilesFromJson(t, n);
             if (!r) return engine::Result<Bytes>::Failure(r.error);
             // Unlike the other three writers, WriteTiles takes the name and returns a Result of
             // its own, so writing can fail too and its result is passed on without wrapping.
             return LevelContentFiles::WriteTiles(r.value, n);
         }},
    };
    return kinds;
}

int Decode(const Kind& kind, const fs::path& in) {
    auto data = ReadFile(in);
    if (!data) {
        std::cerr << data.error << '\n';
        return 1;
    }
    auto json = kind.decode(AsBytes(data.value), in.string());
    if (!Report(json)) return 1;
    std::cout << json.value;
    // Flushing here lets a late write error, such as a full disk behind a redirect, show up in the
    // exit code instead of being lost at exit.
    return std::cout.flush() ? 0 : 1;
}

// Converts in memory and decodes the fresh bytes again before touching the output, so JSON that
// yields unreadable bytes leaves an existing output file as it was. The read-back shows that the
// bytes parse, not that their values equal those in the JSON.
int Encode(const Kind& kind, const fs::path& in, const fs::path& out) {
    auto text = ReadFile(in);
    if (!text) {
        std::cerr << text.error << '\n';
        return 1;
    }
    auto bytes = kind.encode(text.value, in.string());
    if (!Report(bytes)) return 1;
    // What we write must read back in the game.
    auto check = kind.decode(bytes.value, out.string());
    if (!Report(check)) return 1;
    if (auto written = engine::WriteFileAtomic(
            out.string(),
            std::string_view(reinterpret_cast<const char*>(bytes.value.data()), bytes.value.size()));
        !written) {
        std::cerr << written.error << '\n';
        return 1;
    }
    return 0;
}

// ---- validate ------------------------------------------------------------------------------

// Finds DIR/<name>.json, DIR/<name>.bytes, DIR/Levels/<name>.json or DIR/Levels/<name>.bytes.
std::optional<fs::path> FindSource(const fs::path& dir, const std::string& name) {
    // The first match wins: DIR before DIR/Levels, and within a folder .json before .bytes. With
    // levels.json and levels.bytes side by side, only the JSON is checked.
    for (const fs::path& d : {dir, dir / "Levels"})
        for (const char* ext : {".json", ".bytes"}) {
            fs::path p = d / (name + ext);
            std::error_code ec;
            if (fs::is_regular_file(p, ec)) return p;
        }
    return std::nullopt;
}

// Finds, reads and parses one named source in whichever format it has. A failure adds one line to
// problems and gives nullopt rather than stopping, so Validate can go on to report trouble in the
// other sources in the same run.
template <class T>
std::optional<T> LoadSource(const fs::path& dir, const std::string& name,
                            engine::Result<T> (*fromBytes)(std::span<const std::uint8_t>, const std::string&),
                            engine::Result<T> (*fromJson)(std::string_view, const std::string&),
                            std::vector<std::string>& problems) {
    auto path = FindSource(dir, name);
    if (!path) {
        problems.push_back(name + ": no " + name + ".json or " + name + ".bytes in " + dir.string() + " or " +
                           (dir / "Levels").string());
        return std::nullopt;
    }
    auto data = ReadFile(*path);
    if (!data) {
        problems.push_back(data.error);
        return std::nullopt;
    }
    std::cout << "checking " << path->string() << '\n';
    auto r = path->extension() == ".json" ? fromJson(data.value, path->string())
                                          : fromBytes(AsBytes(data.value), path->string());
    if (!r) {
        problems.push_back(r.error);
        return std::nullopt;
    }
    // The value is a member of a local, which return does not move by itself; without std::move it
    // would be copied into the optional.
    return std::move(r.value);
}

// This function and the two below it have exactly the signature that LoadSource takes as
// fromBytes.
engine::Result<LevelContentFiles::Levels> LevelsFromBytes(std::span<const std::uint8_t> b,
                                                          const std::string& n) {
    return LevelContentFiles::ReadLevels(b, n);
}
engine::Result<LevelContentFiles::HazardSets> SetsFromBytes(std::span<const std::uint8_t> b,
                                                            const std::string& n) {
    return LevelContentFiles::ReadHazardSets(b, n);
}
engine::Result<DifficultyTable> DifficultyFromBytes(std::span<const std::uint8_t> b, const std::string& n) {
    return LevelContentFiles::ReadDifficulty(b, n);
}

// Searches the folders below dir and returns the smallest picture count found, or nullopt when no
// scene or prefab yields one. An index below the smallest count fits every scroller found: with
// counts of 5 and 3 the result is 3, so index 4 is too high although one scroller has it.
std::optional<int> BackgroundCountFromScenes(const fs::path& dir) {
    std::optional<int> count;
    std::error_code ec;
    fs::recursive_directory_iterator it(dir, fs::directory_options::skip_permission_denied, ec), end;
    // This ec belongs to the walk: an error while opening dir or stepping onwards ends the loop,
    // and the count found so far is returned.
    for (; !ec && it != end; it.increment(ec)) {
        const auto& p = it->path();
        std::string name = p.filename().string();
        // path.extension() would give only .json for Main.scene.json, so the whole suffix is
        // compared. The length test comes first because the subtraction would wrap around for a
        // name shorter than the suffix.
        auto endsWith = [&](const std::string& s) {
            return name.size() >= s.size() && name.compare(name.size() - s.size(), s.size(), s) == 0;
        };
        std::error_code entryError;  // a broken entry (a symlink loop) is skipped, not fatal
        if (!it->is_regular_file(entryError) || !(endsWith(".scene.json") || endsWith(".prefab.json")))
            continue;
        auto text = ReadFile(p);
        if (!text) continue;
        // Someone else's broken scene is reported by the content check, not here.
        for (const auto& world : LevelContentJson::FindWorldBackgrounds(text.value)) {
            std::cout << "background pictures: " << world.Pictures << " (" << p.string() << ")\n";
            count = count ? std::min(*count, int(world.Pictures)) : int(world.Pictures);
        }
    }
    return count;
}

// Gathers problems from all stages and prints them together at the end, so one run shows as much
// as it can. Returns 0 only when the list stayed empty; the notes and progress lines on stdout do
// not affect that.
int Validate(const fs::path& dir, std::optional<int> backgrounds) {
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) {
        std::cerr << dir.string() << ": not a folder\n";
        return 1;
    }
    std::vector<std::string> problems;
    auto levels = LoadSource<LevelContentFiles::Levels>(dir, "levels", LevelsFromBytes,
                                                        LevelContentJson::LevelsFromJson, problems);
    auto sets = LoadSource<LevelContentFiles::HazardSets>(dir, "hazardsets", SetsFromBytes,
                                                          LevelContentJson::HazardSetsFromJson, problems);
    auto difficulty = LoadSource<DifficultyTable>(dir, "difficulty", DifficultyFromBytes,
                                                  LevelContentJson::DifficultyFromJson, problems);
    // A count given on the command line wins, and the scenes are then not searched. If neither
    // gives one, nullopt goes on to the content check.
    if (!backgrounds) {
        backgrounds = BackgroundCountFromScenes(dir);
        if (!backgrounds)
            std::cout << "note: no BackgroundScroller found below " << dir.string()
                      << "; background indices are only checked for being non-negative\n";
    }
    // The cross-check needs all three tables. When one failed to load, its problem is already in
    // the list and this step is skipped.
    if (levels && sets && difficulty) {
        auto more = LevelContentCheck::Check(*levels, *sets, *difficulty, backgrounds);
        problems.insert(problems.end(), more.begin(), more.end());
    }
    // Tile maps, where the game looks for them (TileSet/<name>.bytes).
    for (const fs::path& tileDir : {dir / "TileSet", dir / "Levels" / "TileSet"}) {
        // A missing tile folder is not a problem and is passed over without a message. In a folder
        // that exists, only direct children are looked at, unlike in the recursive scene search.
        if (!fs::is_directory(tileDir, ec)) continue;
        for (auto it = fs::directory_iterator(tileDir, ec); !ec && it != fs::directory_iterator();
             it.increment(ec)) {
            std::error_code entryError;  // a broken entry (a symlink loop) is skipped, not fatal
            if (!it->is_regular_file(entryError) || it->path().extension() != ".bytes") continue;
            auto data = ReadFile(it->path());
            if (!data) {
                problems.push_back(data.error);
                continue;
            }
            std::cout << "checking " << it->path().string() << '\n';
            // The parsed map is dropped; what matters is whether the reader accepts the file. The
            // loop then goes on, so each rejected map gets its own line.
            if (auto map = LevelContentFiles::ReadTiles(AsBytes(data.value), it->path().string()); !map)
                problems.push_back(map.error);
        }
    }
    for (const auto& p : problems) std::cerr << "problem: " << p << '\n';
    if (!problems.empty()) {
        std::cerr << problems.size() << (problems.size() == 1 ? " problem" : " problems") << " in "
                  << dir.string() << '\n';
        return 1;
    }
    std::cout << "level content in " << dir.string() << " is sound\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) return Usage();

    if (args[0] == "validate") {
        if (args.size() != 2 && args.size() != 4) return Usage();
        std::optional<int> backgrounds;
        if (args.size() == 4) {
            if (args[2] != "--backgrounds") return Usage();
            int n = 0;
            const char* end = args[3].data() + args[3].size();
            // from_chars takes no leading space or plus sign and stops at the first non-digit, so
            // p != end rejects 12x. An empty or out-of-range number sets ec, and -1 parses but
            // fails n < 0. Zero is allowed.
            if (auto [p, ec] = std::from_chars(args[3].data(), end, n);
                ec != std::errc() || p != end || n < 0)
                return Usage();
            backgrounds = n;
        }
        return Validate(args[1], backgrounds);
    }

    auto kind =
        std::find_if(Kinds().begin(), Kinds().end(), [&](const Kind& k) { return k.name == args[0]; });
    // Both tests must come before the lines below, which dereference kind and read args[1].
    if (kind == Kinds().end() || args.size() < 2) return Usage();
    if (args[1] == "decode" && args.size() == 3) return Decode(*kind, args[2]);
    if (args[1] == "encode" && args.size() == 4) return Encode(*kind, args[2], args[3]);
    return Usage();
}
