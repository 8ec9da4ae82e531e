/*
 * Checks the conversions between numbers and text declared in engine/core/NumberText.h. The
 * portable shortest-text writer is held against std::to_chars, first on a hand-picked table of
 * floats and then on a wide sweep of bit patterns. The remaining tests pin how a float widens to a
 * double that keeps its short decimal text, and how strictly text is parsed back into a double.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/NumberText.h"

namespace {

// With no format or precision given, to_chars picks the shortest text that reads back as the same
// float. It writes no terminating NUL, so the string must be built from the returned end pointer.
std::string StandardText(float value) {
    char buf[64];
    auto written = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, written.ptr);
}

}  // namespace

// The browser build writes level sources and the tuning screen through the portable form: its
// text must be the standard library's, byte for byte.
TEST(NumberText, PortableShortestTextMatchesTheStandardLibrary) {
    const float table[] = {0.3f,
                           0.1f,
                           1.0f,
                           -2.5f,
                           100000.0f,
                           123456.0f,
                           1234567.0f,
                           16777216.0f,
                           123456792.0f,
                           1e10f,
                           0.0001f,
                           0.001f,
                           1.5e-7f,
                           -0.0f,
                           0.0f,
                           std::numeric_limits<float>::max(),
                           std::numeric_limits<float>::min(),
                           std::numeric_limits<float>::denorm_min(),
                           std::numeric_limits<float>::infinity(),
                           -std::numeric_limits<float>::infinity(),
                           8388608.0f,
                           0.02f,
                           5.12f,
                           33.333332f};
    for (float v : table)
        EXPECT_EQ(engine::detail::ShortestTextPortable(v), StandardText(v)) << StandardText(v);
    // A stride through every bit pattern (all exponents, powers of two included) and every
    // power of two, where the interval around the value is lopsided.
    int mismatches = 0;
    // Every mismatch is counted, but only the first ten are printed: the increment sits behind the
    // &&, so it runs only when the texts differ. NaN patterns are skipped.
    auto check = [&](std::uint32_t bits) {
        const float v = engine::BitCast<float>(bits);
        if (std::isnan(v)) return;
        const std::string want = StandardText(v);
        const std::string got = engine::detail::ShortestTextPortable(v);
        if (got != want && ++mismatches <= 10)
            ADD_FAILURE() << "bits " << bits << ": " << got << " != " << want;
    };
    // The counter is 64 bits wide because a 32-bit one would wrap to zero and never pass
    // 0xFFFFFFFF. The odd stride makes the low mantissa bits vary too.
    for (std::uint64_t bits = 0; bits <= 0xFFFFFFFFu; bits += 65521) check(static_cast<std::uint32_t>(bits));
    // Exponents 1 to 254 are the normal floats. For each, the mantissas are the power of two
    // itself, its next neighbour and the last value before the next power, in both signs.
    for (std::uint32_t exp = 1; exp < 255; ++exp)
        for (std::uint32_t low : {0u, 1u, 0x7FFFFFu})
            for (std::uint32_t sign : {0u, 0x80000000u}) check(sign | (exp << 23) | low);
    EXPECT_EQ(mismatches, 0);
}

TEST(NumberText, ReadableDoubleKeepsTheFloatsShortText) {
    // A plain widening of 0.3f gives about 0.3000000119, which is not the double 0.3, so the exact
    // comparison fails unless the value goes by its short text.
    EXPECT_EQ(engine::ReadableDouble(0.3f), 0.3);
    EXPECT_EQ(engine::ReadableDouble(0.12f), 0.12);
    EXPECT_EQ(engine::ReadableDouble(-7.0f), -7.0);
    EXPECT_TRUE(std::isinf(engine::ReadableDouble(std::numeric_limits<float>::infinity())));
}

TEST(NumberText, ParseDoubleTakesOnlyAWholeDecimalNumber) {
    struct Case {
        const char* text;
        bool ok;
        double value;
    };
    const Case cases[] = {
        {"0.3", true, 0.3},       {"-12", true, -12.0}, {"1e+05", true, 1e5}, {".5", true, 0.5},
        {"1.5e-7", true, 1.5e-7}, {"", false, 0},       {" 1", false, 0},     {"+1", false, 0},
        {"1 ", false, 0},         {"0x10", false, 0},   {"abc", false, 0},    {"-", false, 0},
        {"1.2.3", false, 0},
    };
    for (const Case& c : cases) {
        // The sentinel shows that a failed parse leaves the output untouched: for "1.2.3" it must
        // still be -99, not a partly read 1.2.
        double out = -99.0;
        EXPECT_EQ(engine::ParseDouble(c.text, out), c.ok) << c.text;
        EXPECT_EQ(out, c.ok ? c.value : -99.0) << c.text;
    }
}
