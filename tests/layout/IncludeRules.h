#pragma once
// Which file may include which: engine modules only reach the modules they are declared to
// build on (the table written by engine/CMakeLists.txt), third-party headers stay inside the
// modules that link them, the engine never reaches into the game, and neither the game nor the
// executable includes the libraries the engine hides.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace layout {

struct Module {
    std::string name;
    std::string dir;                // "engine/platform"
    std::set<std::string> files;    // stems, when the folder holds more than one module
    std::set<std::string> exclude;  // stems left to another module of the folder
    std::vector<std::string> depends;
    std::set<std::string> libs;  // short names: sdl, sdl_ttf, json, box2d, ...
};

struct SourceFile {
    std::string path;  // relative to the repository root, with '/'
    std::string text;
};

class IncludeRules {
public:
    // One module a line: name;dir;files;excluded;depends;libs (lists comma-separated).
    static std::optional<IncludeRules> Parse(const std::string& table, std::string& error);

    // The module an engine file belongs to, or null outside every module.
    const Module* ModuleOf(const std::string& path) const;
    // Every broken rule in the file, one line each: "path: includes X: reason".
    std::vector<std::string> Check(const SourceFile& file) const;

private:
    bool Reaches(const Module& from, const std::string& to) const;
    std::vector<Module> _modules;
    std::map<std::string, std::set<std::string>> _reach;  // module -> itself and all it builds on
};

// Which game folder may include which: the table written by game/Folders.cmake, bottom to top.
// A folder reaches what it builds on (and all that builds on); an include running up the list
// must be one of the listed upward edges, each with its reason.
class GameFolders {
public:
    // "F|folder|builds-on,..." for each folder and "U|folder|target|reason" for each upward edge.
    static std::optional<GameFolders> Parse(const std::string& table, std::string& error);

    // Every game include of a game file that the table does not allow, one line each; the
    // upward edges it uses are added to `used` ("from -> to").
    std::vector<std::string> Check(const SourceFile& file, std::set<std::string>& used) const;
    // The listed upward edges, "from -> to".
    std::vector<std::string> UpwardEdges() const;

private:
    std::vector<std::string> _order;
    std::map<std::string, std::set<std::string>> _reach;   // folder -> itself and all it builds on
    std::map<std::string, std::set<std::string>> _upward;  // folder -> listed upward targets
};

}  // namespace layout
