#pragma once
// Percent-encoding for text put into addresses: every byte but the unreserved ones (ASCII letters,
// digits and "-._~") becomes %XX with upper-case hex digits.
//
//   PercentEncode("a b&c")    -> "a%20b%26c"  (a query value)
//   PercentEncode(path, "/")  -> the slashes kept (the path of a file: address)
#include <string>
#include <string_view>

namespace engine {

std::string PercentEncode(std::string_view text, std::string_view alsoKeep = {});

}  // namespace engine
