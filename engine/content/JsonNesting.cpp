#include "engine/content/JsonNesting.h"

#include <vector>

#include "engine/core/JsonProblems.h"

namespace engine {

namespace {
// One open array or object on the way down, for the JSON pointer in the message.
struct Level {
    bool object;
    bool expectKey;  // objects: the next string is a key
    std::string key;
    std::size_t index = 0;
};

std::string PointerOf(const std::vector<Level>& levels) {
    std::string p;
    for (const Level& l : levels) p = l.object ? JsonPath(p, l.key) : JsonPath(p, l.index);
    return p;
}
}  // namespace

std::optional<std::string> JsonNestingProblem(std::string_view text, const std::string& name) {
    std::vector<Level> levels;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            std::string s;  // raw: escapes are kept as written, which is enough for a message
            for (++i; i < text.size() && text[i] != '"'; ++i) {
                if (text[i] == '\\' && i + 1 < text.size()) s += text[i++];
                s += text[i];
            }
            if (!levels.empty() && levels.back().object && levels.back().expectKey) {
                levels.back().key = s;
                levels.back().expectKey = false;
            }
        } else if (c == '[' || c == '{') {
            if (levels.size() >= MAX_JSON_DEPTH)
                return JsonProblems::Line(name, PointerOf(levels),
                                          "nested more than " + std::to_string(MAX_JSON_DEPTH) +
                                              " deep (byte " + std::to_string(i) + ")");
            levels.push_back(Level{c == '{', c == '{', {}, 0});
        } else if ((c == ']' || c == '}') && !levels.empty()) {
            levels.pop_back();
        } else if (c == ',' && !levels.empty()) {
            if (levels.back().object)
                levels.back().expectKey = true;
            else
                ++levels.back().index;
        }
    }
    return std::nullopt;
}

}  // namespace engine
