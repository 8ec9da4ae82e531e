/*
 * Checks the include lines of a source text against two tables, one of engine modules with their
 * libraries and one of game folders. Each Parse works out in advance what a module or folder
 * builds on, directly or through others, so that Check needs only set lookups; a failed Parse
 * returns nullopt and fills error. Check reads nothing from disk: it takes a path and a text, gets
 * the includes from Includes and returns messages, none if the file keeps the rules. Paths must be
 * relative to the source root and use forward slashes.
 */
#include "layout/IncludeRules.h"

#include <functional>
#include <sstream>

namespace layout {

namespace {

std::vector<std::string> Split(const std::string& s, char sep) {
    std::vector<std::string> out;
    std::string part;
    std::istringstream in(s);
    while (std::getline(in, part, sep)) out.push_back(part);
    // getline gives no part after a trailing separator, so it is added here: "F|game/core|" yields
    // "F", "game/core" and "", the three fields that Parse counts. An empty string yields no parts
    // at all.
    if (!s.empty() && s.back() == sep) out.emplace_back();
    return out;
}

// Empty entries are dropped, so an empty field means an empty set. Spaces are kept as part of a
// name.
std::set<std::string> SplitSet(const std::string& s) {
    std::set<std::string> out;
    for (auto& p : Split(s, ','))
        if (!p.empty()) out.insert(p);
    return out;
}

// File name up to its first dot, so Storage.h and Storage.cpp share a stem and fall into the same
// module.
std::string Stem(const std::string& path) {
    auto slash = path.rfind('/');
    std::string name = path.substr(slash == std::string::npos ? 0 : slash + 1);
    return name.substr(0, name.find('.'));
}

std::string Folder(const std::string& path) {
    auto slash = path.rfind('/');
    return slash == std::string::npos ? "" : path.substr(0, slash);
}

// The library family a system include belongs to ("" for the standard library and the like).
std::string Library(const std::string& header) {
    // The longer SDL_ names come first because each of them also starts with SDL.
    if (header.rfind("SDL_image", 0) == 0) return "sdl_image";
    if (header.rfind("SDL_ttf", 0) == 0) return "sdl_ttf";
    if (header.rfind("SDL_mixer", 0) == 0) return "sdl_mixer";
    if (header.rfind("SDL", 0) == 0) return "sdl";
    if (header.rfind("box2d/", 0) == 0) return "box2d";
    if (header.rfind("nlohmann/", 0) == 0) return "json";
    if (header.rfind("curl/", 0) == 0) return "curl";
    if (header.rfind("sqlite3", 0) == 0) return "sqlite";
    if (header.rfind("cairo", 0) == 0) return "cairo";
    return "";
}

// What the game must never include: the engine hides these behind its own types.
bool HiddenFromGame(const std::string& library) {
    // json is left out, so the game and the executable may include it.
    return library == "sdl" || library == "sdl_image" || library == "sdl_ttf" || library == "sdl_mixer" ||
           library == "box2d" || library == "sqlite" || library == "curl" || library == "cairo";
}

struct Include {
    std::string target;
    bool system = false;  // <...>
};

// #include lines outside comments (block comments are rare here; a line comment hides a line).
std::vector<Include> Includes(const std::string& text) {
    std::vector<Include> out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        size_t i = line.find_first_not_of(" \t");
        // The first character that isn't blank must be '#', which is what passes over "//
        // #include".
        if (i == std::string::npos || line[i] != '#') continue;
        i = line.find_first_not_of(" \t", i + 1);
        if (i == std::string::npos || line.compare(i, 7, "include") != 0) continue;
        // In "  #  include <SDL.h>" the '#' is at 2, the word at 5 and the '<' at 13, giving the
        // target SDL.h. An include that names a macro has no delimiter and is skipped.
        i = line.find_first_of("<\"", i + 7);
        if (i == std::string::npos) continue;
        char close = line[i] == '<' ? '>' : '"';
        size_t end = line.find(close, i + 1);
        if (end == std::string::npos) continue;
        out.push_back({line.substr(i + 1, end - i - 1), close == '>'});
    }
    return out;
}

}  // namespace

std::optional<IncludeRules> IncludeRules::Parse(const std::string& table, std::string& error) {
    IncludeRules rules;
    std::istringstream in(table);
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        auto f = Split(line, ';');
        if (f.size() != 6) {
            error = "module table line without six fields: " + line;
            return std::nullopt;
        }
        Module m{f[0], f[1], SplitSet(f[2]), SplitSet(f[3]), {}, SplitSet(f[5])};
        for (auto& d : Split(f[4], ','))
            if (!d.empty()) m.depends.push_back(d);
        rules._modules.push_back(std::move(m));
    }
    // Adds a module and, through recursion, everything it depends on. The name goes in before its
    // dependencies are followed, and a name already there ends the walk, so shared dependencies
    // are followed once and a cycle can't recurse forever. The lambda calls itself, which is why
    // it is held in a std::function.
    std::function<void(const std::string&, std::set<std::string>&)> collect =
        [&](const std::string& name, std::set<std::string>& into) {
            if (!into.insert(name).second) return;
            for (auto& m : rules._modules)
                if (m.name == name)
                    for (auto& d : m.depends) collect(d, into);
        };
    // Runs after all lines are read, so a module may depend on one listed further down.
    for (auto& m : rules._modules) {
        for (auto& d : m.depends) {
            bool known = false;
            for (auto& other : rules._modules) known = known || other.name == d;
            if (!known) {
                error = "module " + m.name + " depends on an unknown module " + d;
                return std::nullopt;
            }
        }
        collect(m.name, rules._reach[m.name]);
    }
    return rules;
}

// The folder must match exactly; a subfolder needs a module of its own. An empty files set takes
// the whole folder apart from exclude, and the first match wins. The pointer leads into _modules,
// so it must not outlive these rules.
const Module* IncludeRules::ModuleOf(const std::string& path) const {
    const std::string folder = Folder(path), stem = Stem(path);
    for (auto& m : _modules) {
        if (m.dir != folder) continue;
        if (!m.files.empty() && !m.files.count(stem)) continue;
        if (m.exclude.count(stem)) continue;
        return &m;
    }
    return nullptr;
}

bool IncludeRules::Reaches(const Module& from, const std::string& to) const {
    auto it = _reach.find(from.name);
    return it != _reach.end() && it->second.count(to);
}

std::vector<std::string> IncludeRules::Check(const SourceFile& file) const {
    std::vector<std::string> problems;
    auto report = [&](const Include& inc, const std::string& why) {
        char open = inc.system ? '<' : '"', close = inc.system ? '>' : '"';
        problems.push_back(file.path + ": includes " + open + inc.target + close + ": " + why);
    };
    const bool inEngine = file.path.rfind("engine/", 0) == 0;
    const bool inGame = file.path.rfind("game/", 0) == 0;
    const bool inApp = file.path.rfind("app/", 0) == 0;
    const Module* self = inEngine ? ModuleOf(file.path) : nullptr;
    if (inEngine && !self) {
        problems.push_back(file.path + ": belongs to no engine module (add it to engine/CMakeLists.txt)");
        return problems;
    }
    for (const Include& inc : Includes(file.text)) {
        const std::string lib = inc.system ? Library(inc.target) : "";
        if ((inGame || inApp) && HiddenFromGame(lib))
            report(inc, std::string(inGame ? "the game" : "the executable") + " never includes " + lib +
                            " headers");
        if (!inEngine) continue;
        if (!lib.empty() && !self->libs.count(lib))
            report(inc, "module " + self->name + " does not link " + lib);
        if (inc.system) continue;
        if (inc.target.rfind("game/", 0) == 0 || inc.target.rfind("app/", 0) == 0 ||
            inc.target.rfind("tools/", 0) == 0) {
            report(inc, "the engine never includes game, app or tool code");
        } else if (inc.target.rfind("engine/", 0) == 0) {
            // An included header is assigned to a module in the same way as the file under check.
            const Module* to = ModuleOf(inc.target);
            if (!to)
                report(inc, "not part of any engine module");
            else if (!Reaches(*self, to->name))
                report(inc, "module " + self->name + " does not build on module " + to->name);
        }
    }
    return problems;
}

std::optional<GameFolders> GameFolders::Parse(const std::string& table, std::string& error) {
    GameFolders g;
    std::map<std::string, size_t> index;
    std::istringstream in(table);
    std::string line;
    // Reads line by reference, so the message quotes whatever line holds at the time of the call.
    auto fail = [&](const std::string& why) {
        error = "game folder table: " + why + ": " + line;
        return std::nullopt;
    };
    while (std::getline(in, line)) {
        if (line.empty()) continue;
        auto f = Split(line, '|');
        if (f[0] == "F" && f.size() == 3) {
            if (index.count(f[1])) return fail("folder listed twice");
            std::set<std::string> reach{f[1]};
            for (auto& d : SplitSet(f[2])) {
                // Accepting only folders already listed rules out cycles and means their reach is
                // complete: herd on ui takes over ui and, from ui's set, core.
                if (!index.count(d)) return fail("builds on " + d + ", which is not listed below it");
                reach.insert(g._reach[d].begin(), g._reach[d].end());
            }
            index[f[1]] = g._order.size();
            g._order.push_back(f[1]);
            g._reach[f[1]] = std::move(reach);
        } else if (f[0] == "U" && f.size() == 4) {
            if (f[3].find_first_not_of(' ') == std::string::npos)
                return fail("an upward edge without its reason");
            g._upward[f[1]].insert(f[2]);
        } else {
            return fail("neither F|folder|builds-on nor U|folder|target|reason");
        }
    }
    // Left until every folder is known, so a U line may stand before the F lines it names. The
    // loop above has used up line, so it is set again here to put the edge into the message.
    for (auto& [from, targets] : g._upward) {
        line = from;
        if (!index.count(from)) return fail("an upward edge from a folder not listed");
        for (auto& to : targets) {
            line = from + " -> " + to;
            if (!index.count(to)) return fail("an upward edge to a folder not listed");
            // With core at 0 and ui at 1, core to ui is upward and passes, while ui to core is
            // refused: that direction belongs in an F line.
            if (index[to] < index[from]) return fail("not upward: list the folder under BUILDS_ON");
        }
    }
    return g;
}

std::vector<std::string> GameFolders::Check(const SourceFile& file, std::set<std::string>& used) const {
    std::vector<std::string> problems;
    const std::string folder = Folder(file.path);
    auto self = _reach.find(folder);
    if (self == _reach.end()) {
        problems.push_back(file.path + ": " + folder +
                           " is not in the game's folder table (game/Folders.cmake)");
        return problems;
    }
    auto up = _upward.find(folder);
    for (const Include& inc : Includes(file.text)) {
        if (inc.system || inc.target.rfind("game/", 0) != 0) continue;
        const std::string to = Folder(inc.target);
        // A folder's own headers pass here too, since its reach starts with itself.
        if (self->second.count(to)) continue;
        if (up != _upward.end() && up->second.count(to)) {
            used.insert(folder + " -> " + to);
            continue;
        }
        problems.push_back(file.path + ": includes \"" + inc.target + "\": " + folder +
                           " does not build on " + to +
                           " (a needed upward edge is a line with its reason in game/Folders.cmake)");
    }
    return problems;
}

// The text must match what Check puts into used; with different forms each listed edge would look
// unused.
std::vector<std::string> GameFolders::UpwardEdges() const {
    std::vector<std::string> out;
    for (auto& [from, targets] : _upward)
        for (auto& to : targets) out.push_back(from + " -> " + to);
    return out;
}

}  // namespace layout
