#include <gtest/gtest.h>

#include <string>

#include "engine/core/PercentEncode.h"

TEST(PercentEncode, KeepsOnlyTheUnreservedAndWhatIsAskedFor) {
    struct Case {
        std::string text;
        const char* keep;
        const char* encoded;
    };
    const Case cases[] = {
        {"AZaz09-._~", "", "AZaz09-._~"},
        {"a b&c=d?e#f+g", "", "a%20b%26c%3Dd%3Fe%23f%2Bg"},
        {"/data/my prefs.sqlite", "", "%2Fdata%2Fmy%20prefs.sqlite"},
        {"/data/my prefs.sqlite", "/", "/data/my%20prefs.sqlite"},
        {"%41", "", "%2541"},                   // an escape is escaped again, never kept
        {"\xc3\xa9", "", "%C3%A9"},             // UTF-8 bytes, upper-case hex
        {std::string("a\0b", 3), "", "a%00b"},  // a NUL byte is data, not the end
        {std::string("a\0b", 3), "/", "a%00b"},
        {"", "/", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(engine::PercentEncode(c.text, c.keep), c.encoded) << c.text;
}
