#pragma once
// Numbers as text the same way on every toolchain. The browser's C++ library has neither
// std::bit_cast nor the floating-point std::to_chars/from_chars, and the level sources, the tuning
// screen and the text export must write the same bytes there as on the desktop.
#include <string>
#include <string_view>

namespace engine {

// std::bit_cast where the library has none (the compiler's builtin does the work).
template <class To, class From>
constexpr To BitCast(const From& from) noexcept {
    static_assert(sizeof(To) == sizeof(From), "BitCast needs types of one size");
    return __builtin_bit_cast(To, from);
}

// The shortest text that reads back as `value`, exactly as std::to_chars(first, last, value)
// writes it: the fewest significant digits, fixed or scientific notation whichever is shorter
// (fixed on a tie), "inf", "-inf", "nan", "-0".
std::string ShortestText(float value);

// The double nearest to the float's shortest text: 0.3f becomes 0.3, not 0.30000001192092896,
// so files that hold doubles stay as readable as the floats they came from.
double ReadableDouble(float value);

// Reads the whole of `text` as a decimal number (std::from_chars's general format: no leading
// whitespace or '+', no hexadecimal); false, leaving `out` alone, for anything else.
bool ParseDouble(std::string_view text, double& out);

namespace detail {
// The library-free form of ShortestText, always built, so the desktop tests compare it with the
// standard library byte for byte.
std::string ShortestTextPortable(float value);
}  // namespace detail

}  // namespace engine
