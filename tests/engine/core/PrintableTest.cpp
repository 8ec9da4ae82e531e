// Outside text quoted in log lines: what is escaped, what is kept, where it is cut.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Printable.h"

namespace {

TEST(PrintableTest, EscapesControlBytesAndBrokenUtf8AndKeepsTheRest) {
    const struct {
        std::string in, out;
    } cases[] = {
        {"plain https://a.org/?x=1&y=2", "plain https://a.org/?x=1&y=2"},
        {std::string("a\0b", 3), "a\\x00b"},
        {"line\nforged: warning", "line\\x0aforged: warning"},
        {"\r\t\x1b[31m\x7f", "\\x0d\\x09\\x1b[31m\\x7f"},
        {"Zombies ✓ 僵尸 좀비 Зомби 🧟", "Zombies ✓ 僵尸 좀비 Зомби 🧟"},
        {"\xff\xfe", "\\xff\\xfe"},
        {"\xc3(", "\\xc3("},                           // a lead byte without its follower
        {"\xc0\xaf", "\\xc0\\xaf"},                    // an overlong '/'
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"},           // a surrogate
        {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},  // past U+10FFFF
        {"\xe2\x9c", "\\xe2\\x9c"},                    // cut short
    };
    for (const auto& c : cases) EXPECT_EQ(engine::Printable(c.in), c.out) << testing::PrintToString(c.in);
}

TEST(PrintableTest, LongTextIsCutAndMarked) {
    EXPECT_EQ(engine::Printable(std::string(300, 'a')), std::string(200, 'a') + "...");
    EXPECT_EQ(engine::Printable("abcdef", 3), "abc...");
    EXPECT_EQ(engine::Printable("abc", 3), "abc");
    EXPECT_EQ(engine::Printable(""), "");
}

}  // namespace
