// The content JSON layout: lists of numbers on one line, everything else one member a line, and
// no value changed on the way.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "ContentFormat.h"

namespace {

// Reports a refusal without stopping, since a fatal ASSERT cannot be used in a function that
// returns a value; the caller's own comparison then runs on whatever value came back.
std::string Formatted(const std::string& text) {
    auto out = contentfmt::Format(text);
    EXPECT_TRUE(out) << out.error;
    return out.value;
}

TEST(ContentFormat, WhatFitsOnALineStaysOnOneTheRestOneMemberALine) {
    const std::string in =
        R"({"name":"A","position":[0,-0.9,1e-3],"tags":["x","y"],"empty":[],"none":{},)"
        R"("pairs":[[8,9],[10,11]],"child":{"on":true,"off":null},)"
        R"("long":{"text":"a line of text too long to sit on one line with the rest of its object","n":12345}})";
    // Nesting indents by one space a level. On a single line the "long" member would take 103
    // characters, over the 100 that the wrapping test allows, so it is opened up; the short
    // "child" object stays closed.
    EXPECT_EQ(Formatted(in), R"({
 "name": "A",
 "position": [0, -0.9, 1e-3],
 "tags": ["x", "y"],
 "empty": [],
 "none": {},
 "pairs": [[8, 9], [10, 11]],
 "child": {"on": true, "off": null},
 "long": {
  "text": "a line of text too long to sit on one line with the rest of its object",
  "n": 12345
 }
}
)");
}

TEST(ContentFormat, LongNumberListsWrapAtTheWidthAndFormattingIsStable) {
    std::string list;
    for (int i = 0; i < 60; ++i) list += (i ? "," : "") + std::to_string(1000 + i) + ".25";
    const std::string in = R"({"objects": [{"curve": [)" + list + "]}]}";
    const std::string once = Formatted(in);
    EXPECT_EQ(Formatted(once), once) << "formatting a formatted file changes nothing";
    std::size_t start = 0, lines = 0;
    // The length excludes the newline itself, so a line may hold 100 characters before it.
    for (std::size_t end; (end = once.find('\n', start)) != std::string::npos; start = end + 1, ++lines)
        EXPECT_LE(end - start, 100u) << once.substr(start, end - start);
    // Eleven numbers like 1000.25 with commas and spaces take 98 characters and a twelfth would
    // not fit, so sixty need at least six lines besides the ones around them.
    EXPECT_GT(lines, 6u) << "the long list was wrapped";
    EXPECT_EQ(nlohmann::json::parse(once), nlohmann::json::parse(in));
}

TEST(ContentFormat, TokensAreKeptAsWrittenAndBrokenTextIsRefused) {
    // Reading these into values and writing them back would lose the spelling: 1.50 would become
    // 1.5, and the escaped letter could come out as the letter itself.
    const std::string in = "{\"s\": \"caf\\u00e9 \\\"q\\\"\", \"n\": [1.50, -0.0, 2E+3]}";
    const std::string out = Formatted(in);
    EXPECT_NE(out.find("\"caf\\u00e9 \\\"q\\\"\""), std::string::npos) << out;
    EXPECT_NE(out.find("[1.50, -0.0, 2E+3]"), std::string::npos) << out;
    struct Bad {
        const char* text;
        const char* error;
    };
    // Each text breaks differently: a list closed by a brace, a malformed number, text after a
    // complete value and an unfinished string. Byte positions count from 1, so the stray brace at
    // offset 11 is reported as byte 12.
    for (const Bad& b :
         {Bad{R"({"a": [1, 2})", "byte 12: expected ',' or ']'"}, Bad{R"({"a": 01x})", "not a JSON value"},
          Bad{R"({"a": 1} x)", "text after the end"}, Bad{"{\"a\": \"cut", "closing quote"}}) {
        auto out = contentfmt::Format(b.text);
        EXPECT_FALSE(out) << b.text;
        EXPECT_NE(out.error.find(b.error), std::string::npos) << b.text << " -> " << out.error;
    }
}

}  // namespace
