#pragma once
// How every content reader words a problem: "<file>: <where>: <message>", where <where> is a
// JSON pointer into the file ("/" for the whole document). Keys are escaped as pointer steps
// ("~" -> "~0", "/" -> "~1"), so a frame named "Arm/Hand" stays one step.
//
//   JsonProblems p("Sprites/Hero.json", problems);
//   if (!v.is_object()) return p.Add(JsonPath("/frames", name), "expected an object");
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One step down from `parent` (a pointer, "" for the root): an object key or an array index.
std::string JsonPath(const std::string& parent, std::string_view key);
std::string JsonPath(const std::string& parent, size_t index);

class JsonProblems {
public:
    // Problems are appended to `out`, which must outlive the collector.
    JsonProblems(std::string file, std::vector<std::string>& out) : _file(std::move(file)), _out(out) {}

    // A problem at a JSON pointer. Always false, so readers can `return p.Add(...)`.
    bool Add(const std::string& at, const std::string& message) const;
    // A problem of the file as a whole (not valid JSON, unreadable).
    bool AddFile(const std::string& message) const;
    // A problem already worded as a whole line by a shared check (JsonNestingProblem).
    bool AddLine(std::string line) const;

    const std::string& file() const { return _file; }
    bool ok() const { return _out.empty(); }

    // The line Add writes, for readers that report one problem instead of collecting them.
    static std::string Line(const std::string& file, const std::string& at, const std::string& message);

private:
    std::string _file;
    std::vector<std::string>& _out;
};

}  // namespace engine
