#pragma once
// The one layout of the hand-written content JSON (scenes, templates, data assets, settings), so a
// diff of a scene shows what changed: a value that fits on one line of 100 columns is written on
// one (a position, a small component, a list of numbers); a larger object or list has one member a
// line, one space of indent deeper; a list of numbers too long for a line is wrapped. Every token
// is kept as written (numbers are not re-printed, strings keep their escapes), so formatting never
// changes a value.
#include <string>

#include "engine/core/Result.h"

namespace contentfmt {

// The formatted text, or where the text stops being JSON.
engine::Result<std::string> Format(const std::string& text);

}  // namespace contentfmt
