#pragma once
// Outside text (a settings file, a server's answer, a page's message, a save) quoted in a log
// line: control bytes, DEL and bytes that are not UTF-8 become \xNN, so a NUL cannot cut the line,
// a line feed cannot forge another one and binary junk stays readable. Valid UTF-8 stays as it is.
// Text longer than maxBytes is cut there and ends in "...".
//
//   Debug::LogWarning("more games: not opening \"" + Printable(url) + "\"");
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

std::string Printable(std::string_view text, std::size_t maxBytes = 200);

}  // namespace engine
