#pragma once
// The one layout of the hand-written content JSON (scenes, templates, data assets, settings), so a
// diff of a scene shows what changed: one member a line, one space of indent a level, and a list
// of numbers on one line (wrapped at 100 columns when long). Every other token is kept as written
// (numbers are not re-printed, strings keep their escapes), so formatting never changes a value.
#include <optional>
#include <string>

namespace contentfmt {

// The formatted text, or nothing with `error` set when the text is not JSON.
std::optional<std::string> Format(const std::string& text, std::string& error);

}  // namespace contentfmt
