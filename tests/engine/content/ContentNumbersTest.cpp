// Out-of-range numbers, wrong shapes and runaway nesting in content files: read exactly, or
// refused with the JSON path of the value.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/content/Resources.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/Timers.h"
#include "engine/platform/Storage.h"
#include "support/Unwrap.h"

#include "support/ContentFolderTest.h"
#include "support/EdgeCaseComponents.h"

using namespace engine;
using testsupport::RbFields;
using testsupport::RbMood;
namespace fs = std::filesystem;

namespace {

// Each test gets its own content folder and captured log.
class ContentFileTest : public testsupport::ContentFolderTest {
protected:
};

// ---- numbers and shapes in content files ---------------------------------------------------

struct FieldCase {
    // Becomes the suffix of the test name, so it must be unique and made of letters, digits or
    // underscores, as GoogleTest demands.
    const char* name;
    // The complete text of the prefab file, saved unchanged, so a case can also hold text that is
    // not valid JSON.
    const char* json;
    const char* expected;  // a fragment of the error; empty: loads
};

// The fixture base already brings in the GoogleTest Test class, so only the parameter interface is
// added. TestWithParam would bring in Test a second time.
class ContentNumberTest : public ContentFileTest, public testing::WithParamInterface<FieldCase> {};

TEST_P(ContentNumberTest, ReadsOrNamesTheJsonPath) {
    const FieldCase& c = GetParam();
    Write("N/X.prefab.json", c.json);
    std::string error;
    auto prefab = Unwrap(Resources::TryLoad<Prefab>("N/X"), error);
    // An empty fragment marks a case that must load. The other cases must give no prefab at all,
    // and one message has to name both the file and the expected fragment.
    if (*c.expected == 0) {
        EXPECT_NE(prefab, nullptr) << error;
        return;
    }
    EXPECT_EQ(prefab, nullptr);
    EXPECT_NE(error.find("N/X.prefab.json"), std::string::npos) << error;
    EXPECT_NE(error.find(c.expected), std::string::npos) << error;
}

// The numbers sit just past a limit. 9007199254740993 is 2^53 + 1, which a double cannot hold but
// a 64-bit integer can; 9223372036854775808 is 2^63, one more than a signed field takes. 1e300
// fits a double but not a float, whose maximum is about 3.4e38, so the field reader refuses it
// with a path. 1e400 does not even fit a double, so parsing itself fails and there is no path to
// name. For mood, 2 is refused and 3 loads: an integer must match a value of the enum, not merely
// lie near one.
INSTANTIATE_TEST_SUITE_P(
    Cases, ContentNumberTest,
    testing::Values(
        FieldCase{"NegativeUnsigned", R"({"name": "X", "components": [{"type": "RbFields", "big": -1}]})",
                  "/components/0/big: number out of range"},
        FieldCase{"UnsignedFits",
                  R"({"name": "X", "components": [{"type": "RbFields", "big": 9007199254740993}]})", ""},
        FieldCase{"SignedPastItsMaximum",
                  R"({"name": "X", "components": [{"type": "RbFields", "wide": 9223372036854775808}]})",
                  "/components/0/wide: number out of range"},
        FieldCase{"HugeFloatField", R"({"name": "X", "components": [{"type": "RbFields", "speed": 1e300}]})",
                  "/components/0/speed: number out of range"},
        FieldCase{"HugeNegativeFloatField",
                  R"({"name": "X", "components": [{"type": "RbFields", "speed": -1e300}]})",
                  "/components/0/speed: number out of range"},
        FieldCase{"HugePosition", R"({"name": "X", "position": [0, 1e300, 0]})",
                  "/position/1: number out of range"},
        FieldCase{"HugeUniformScale", R"({"name": "X", "scale": 1e300})", "/scale: number out of range"},
        FieldCase{"EnumIntegerNotAValue", R"({"name": "X", "components": [{"type": "RbFields", "mood": 2}]})",
                  "/components/0/mood: 2 is not a value of RbMood"},
        FieldCase{"EnumIntegerThatIsAValue",
                  R"({"name": "X", "components": [{"type": "RbFields", "mood": 3}]})", ""},
        FieldCase{"DuplicateTopKey", R"({"name": "X", "name": "Y"})", "/name: duplicate key \"name\""},
        FieldCase{"DuplicateFieldKey",
                  R"({"name": "X", "components": [{"type": "RbFields", "speed": 1, "speed": 2}]})",
                  "/components/0/speed: duplicate key \"speed\""},
        FieldCase{"SameKeyInSiblingObjectsIsFine",
                  R"({"name": "X", "children": [{"name": "A"}, {"name": "B"}]})", ""},
        FieldCase{"NumberBeyondDouble",
                  R"({"name": "X", "components": [{"type": "RbFields", "speed": 1e400}]})", "not valid JSON"},
        // Read anyway, the overrides would replace the list a pending link still points into.
        FieldCase{"OverridesWithoutATemplate",
                  R"({"name": "X", "components": [{"type": "RbFields", "links": ["."]}],)"
                  R"( "overrides": {"": {"RbFields": {"links": []}}}})",
                  "/overrides: unknown key \"overrides\""},
        FieldCase{"ComponentsAsAnObject", R"({"name": "X", "components": {"type": "RbFields"}})",
                  "/components: expected a list of components"}),
    [](const testing::TestParamInfo<FieldCase>& i) { return std::string(i.param.name); });

// Reading through a double would spoil these values: it keeps 53 bits, so 18446744073709551615
// would round up to 2^64 and no longer fit. The second component holds 2^63, which fits the
// unsigned field but would turn negative on a detour through a signed one.
TEST_F(ContentFileTest, SixtyFourBitFieldsReadTheirExtremesExactly) {
    Write("N/Big.prefab.json", R"({"name": "Big", "components": [
      {"type": "RbFields", "big": 18446744073709551615, "wide": -9223372036854775808},
      {"type": "RbFields", "big": 9223372036854775808, "wide": 9223372036854775807}]})");
    auto prefab = Resources::Load<Prefab>("N/Big");
    ASSERT_NE(prefab, nullptr);
    auto fields = prefab->root()->GetComponents<RbFields>();
    // Fatal on a mismatch, because the checks below index both entries. They also expect the
    // components in the order of the file.
    ASSERT_EQ(fields.size(), 2u);
    EXPECT_EQ(fields[0]->big, UINT64_MAX);
    EXPECT_EQ(fields[0]->wide, INT64_MIN);
    EXPECT_EQ(fields[1]->big, 9223372036854775808ull);
    EXPECT_EQ(fields[1]->wide, INT64_MAX);
}

TEST_F(ContentFileTest, RunawayNestingIsRejectedWithItsPath) {
    // Deep enough for a recursive reader to exhaust the stack if the file got through.
    std::string deep(100000, '[');
    // The brackets are left unclosed, so the text is broken JSON as well. The depth limit has to
    // strike on the way down, before the reader meets the missing end.
    Write("N/Deep.prefab.json", R"({"name": "Deep", "components": [{"type": "RbFields", "list": )" + deep);
    std::string children = R"({"name": "X")";
    // Each round opens a list and an object, so 150 children nest about 300 levels deep. The next
    // loop closes them in pairs, which makes this file valid JSON: its depth is the only reason to
    // refuse it.
    for (int i = 0; i < 150; ++i) children += R"(, "children": [{"name": "X")";
    for (int i = 0; i < 150; ++i) children += "}]";
    children += "}";
    Write("N/Tall.prefab.json", children);
    std::string error;
    EXPECT_EQ(Unwrap(Resources::TryLoad<Prefab>("N/Deep"), error), nullptr);
    // The path leads through the list field into the first nested elements. It grows with the
    // depth, so failure output is cut to 200 characters.
    EXPECT_NE(error.find("N/Deep.prefab.json: /components/0/list/0/0/"), std::string::npos)
        << error.substr(0, 200);
    EXPECT_NE(error.find("nested more than"), std::string::npos) << error.substr(0, 200);
    EXPECT_EQ(Unwrap(Resources::TryLoad<Prefab>("N/Tall"), error), nullptr);
    EXPECT_NE(error.find("nested more than"), std::string::npos) << error.substr(0, 200);
}

}  // namespace
