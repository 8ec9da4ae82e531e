#pragma once
// The one nesting limit of every JSON reader. The JSON library builds, copies and frees
// documents recursively, so a hostile file nested a few hundred thousand levels deep would
// exhaust the stack: each reader scans the text first and refuses such a file by name.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Deeper than any real content (scenes nest objects a dozen deep).
inline constexpr std::size_t MAX_JSON_DEPTH = 200;

// Empty when no array or object in text nests deeper than MAX_JSON_DEPTH; otherwise
// "<name>: <JSON pointer>: nested more than 200 deep (byte N)". Brackets inside strings do not count.
std::optional<std::string> JsonNestingProblem(std::string_view text, const std::string& name);

}  // namespace engine
