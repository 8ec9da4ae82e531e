// Problem lines of content files: "<file>: <JSON pointer>: <message>" with keys escaped as
// pointer steps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/JsonProblems.h"

using namespace engine;

namespace {

TEST(JsonProblems, KeysAreEscapedAsPointerSteps) {
    struct Case {
        std::string parent, key, expected;
    } cases[] = {
        {"", "frames", "/frames"},
        {"/frames", "Arm/Hand", "/frames/Arm~1Hand"},
        {"/frames", "a~b", "/frames/a~0b"},
        {"/frames", "~1", "/frames/~01"},  // "~" first, so an escaped-looking key stays itself
        {"/frames", "", "/frames/"},
        {"", "//", "/~1~1"},
    };
    for (const Case& c : cases) EXPECT_EQ(JsonPath(c.parent, c.key), c.expected) << c.key;
    // A list index becomes a plain decimal step, and the path returned by one call serves as the
    // parent of the next, so "" grows to /tracks and then to /tracks/3.
    EXPECT_EQ(JsonPath(JsonPath("", "tracks"), size_t{3}), "/tracks/3");
}

TEST(JsonProblems, LinesNameTheFileThePointerAndTheMessage) {
    std::vector<std::string> out;
    // p can be const because the lines go into the caller's vector, which therefore has to outlive
    // p.
    const JsonProblems p("Anim/Walk.anim.json", out);
    EXPECT_TRUE(p.ok());
    // Add and AddFile return false, so a caller can report a problem and fail in one statement.
    EXPECT_FALSE(p.Add("/tracks/0/keys", "expected a list"));
    EXPECT_FALSE(p.Add("", "expected an object"));
    EXPECT_FALSE(p.AddFile("not valid JSON"));
    EXPECT_FALSE(p.ok());
    // An empty pointer is printed as "/", while AddFile leaves the pointer part out altogether.
    EXPECT_EQ(out, (std::vector<std::string>{"Anim/Walk.anim.json: /tracks/0/keys: expected a list",
                                             "Anim/Walk.anim.json: /: expected an object",
                                             "Anim/Walk.anim.json: not valid JSON"}));
}

}  // namespace
