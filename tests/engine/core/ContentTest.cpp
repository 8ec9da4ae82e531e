// Templates and scenes from JSON: fields through the registry, nested templates with
// overrides, references by path, load errors naming file and JSON path, scene changes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/ContentCheck.h"
#include "engine/Engine.h"
#include "engine/GameObject.h"
#include "engine/Prefab.h"
#include "engine/Registry.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/Storage.h"
#include "engine/Time.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
// Writes templates and scenes as JSON into a content folder, loads them through Resources or
// SceneManager and checks the objects that result or the error text. Tester offers fields of
// several kinds, among them numbers, an enum, records, references and a template, and HT_COMPONENT
// ties each to its JSON key. Loading gives a template that never wakes, and Instantiate makes the
// live copy whose values and references are checked. Survivor marks its object to outlive a scene
// change.
enum class Mood { CALM = 0, ANGRY = 3 };
// ANGRY is 3 and not 1, so a loader that stored the position of a name instead of its value would
// be caught.
HT_ENUM(Mood, {"CALM", Mood::CALM}, {"ANGRY", Mood::ANGRY});

struct Range {
    // These defaults stay in force for a key that a record leaves out.
    float Min = 0, Max = 1;
};
HT_RECORD(Range) { t.Field("Min", &Range::Min).Field("Max", &Range::Max); }

class Tester : public Component {
    // Gives the HT_COMPONENT block below access to the private member _secret.
    HT_REFLECT(Tester);

public:
    int Count = 0;
    Mood mood = Mood::CALM;
    std::vector<Range> ranges;
    // JSON names both references by object path. For this one the loader then takes the Tester on
    // that object, while target keeps the object itself.
    Ref<Tester> partner;
    Ref<GameObject> target;
    std::shared_ptr<Prefab> spawn;
    Color tint;
    // Not registered as a field, so JSON cannot set it and it counts real Awake calls only.
    int awakeCalls = 0;
    void Awake() override { ++awakeCalls; }
    float secret() const { return _secret; }

private:
    float _secret = 0;
};
// The JSON key is the quoted name and not the member's: "Mood" fills mood. A key that is missing
// from this list is reported as an unknown field.
HT_COMPONENT(Tester) {
    t.Field("Count", &Tester::Count)
        .Field("Mood", &Tester::mood)
        .Field("Ranges", &Tester::ranges)
        .Field("Partner", &Tester::partner)
        .Field("Target", &Tester::target)
        .Field("Spawn", &Tester::spawn)
        .Field("Tint", &Tester::tint)
        .Field("_secret", &Tester::_secret);
}

class Survivor : public Component {
public:
    // Done in Awake, so the object is already marked before any later scene change can start.
    void Awake() override { DontDestroyOnLoad(gameObject()); }
};
HT_COMPONENT(Survivor) {}

class ContentTest : public testing::Test {
protected:
    fs::path dir;
    void SetUp() override {
        dir = fs::path(Storage::DataFolder()) / "content";
        fs::create_directories(dir);
        // Two search roots are set, the test's own folder and HT_CONTENT_DIR.
        Resources::SetSearchRoots({dir.string(), HT_CONTENT_DIR});
    }
    // Creates the parent folders first, because opening a stream for writing does not create them.
    void Write(const std::string& rel, const std::string& text) {
        fs::create_directories((dir / rel).parent_path());
        std::ofstream(dir / rel) << text;
    }
    // Expects the load to fail and hands back its message. A load that succeeds marks the test as
    // failed here but lets it run on.
    std::string LoadError(const std::string& path) {
        std::string error;
        EXPECT_EQ(Resources::TryLoad<Prefab>(path, error), nullptr);
        return error;
    }
};

TEST_F(ContentTest, TemplateFieldsRecordsEnumsAndReferences) {
    // Leaf is a template of its own because Spawn names a resource path, unlike Partner and
    // Target, which name objects inside the same template.
    Write("P/Leaf.prefab.json", R"({"name": "Leaf", "components": [{"type": "Tester", "Count": 1}]})");
    Write("P/Tree.prefab.json", R"({
      "name": "Tree", "layer": "Herd", "tag": "Player", "position": [1, 2, 0], "scale": 2,
      "components": [{"type": "Tester", "Count": 7, "Mood": "ANGRY", "_secret": 1.5,
                      "Ranges": [{"Min": 2, "Max": 3}, {"Max": 9}], "Partner": "Branch",
                      "Target": "Branch", "Spawn": "P/Leaf", "Tint": "#ff000080"}],
      "children": [{"name": "Branch", "active": false, "components": [{"type": "Tester", "Partner": ""}]}]
    })");
    auto prefab = Resources::Load<Prefab>("P/Tree");
    ASSERT_NE(prefab, nullptr);
    GameObject* go = Instantiate(*prefab, Vector3{5, 0, 0}, Quaternion::identity());
    auto* t = go->GetComponent<Tester>();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Count, 7);
    EXPECT_EQ(t->mood, Mood::ANGRY);
    EXPECT_FLOAT_EQ(t->secret(), 1.5f);
    ASSERT_EQ(t->ranges.size(), 2u);
    EXPECT_FLOAT_EQ(t->ranges[0].Min, 2);
    // The second range gives only Max, so Min keeps its default of 0.
    EXPECT_FLOAT_EQ(t->ranges[1].Min, 0);
    EXPECT_FLOAT_EQ(t->ranges[1].Max, 9);
    // The last two hex digits are the alpha value: 80 is 128 out of 255.
    EXPECT_NEAR(t->tint.a, 128 / 255.0f, 1e-6);
    GameObject* branch = go->transform()->Find("Branch")->gameObject();
    EXPECT_EQ(t->target.Get(), branch) << "references point into the clone, not the template";
    EXPECT_EQ(t->partner.Get(), branch->GetComponent<Tester>());
    // The child's Partner is the empty path, which stands for the root of the template.
    EXPECT_EQ(branch->GetComponent<Tester>()->partner.Get(), t);
    EXPECT_FALSE(branch->activeSelf());
    // Branch is inactive in its template, so its copy has not woken, while the root woke once.
    EXPECT_EQ(branch->GetComponent<Tester>()->awakeCalls, 0);
    EXPECT_EQ(t->awakeCalls, 1);
    EXPECT_EQ(go->layer, 11);
    EXPECT_EQ(go->tag, "Player");
    // A single number for the scale applies to all three axes.
    EXPECT_EQ(go->transform()->localScale(), (Vector3{2, 2, 2}));
    ASSERT_NE(t->spawn, nullptr);
    EXPECT_EQ(t->spawn->root()->GetComponent<Tester>()->Count, 1);
    EXPECT_EQ(prefab->root()->GetComponent<Tester>()->awakeCalls, 0) << "templates never wake";
}

// Overrides are keyed by object path inside the nested template, then by component type, then by
// field. The empty path is the nested root, so Base's Count goes from 1 to 10 and Arm's from 2 to
// 20.
TEST_F(ContentTest, NestedTemplateWithOverrides) {
    Write("P/Base.prefab.json", R"({"name": "Base", "components": [{"type": "Tester", "Count": 1}],
      "children": [{"name": "Arm", "components": [{"type": "Tester", "Count": 2}]}]})");
    Write("P/Outer.prefab.json", R"({"name": "Outer", "children": [
      {"prefab": "P/Base", "name": "Inner", "position": [3, 0, 0],
       "overrides": {"": {"Tester": {"Count": 10}}, "Arm": {"Tester": {"Count": 20, "enabled": false}}}}]})");
    auto prefab = Resources::Load<Prefab>("P/Outer");
    ASSERT_NE(prefab, nullptr);
    GameObject* go = Instantiate(*prefab);
    // The nested root is found under the name given in Outer, not as Base.
    Transform* inner = go->transform()->Find("Inner");
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->localPosition(), (Vector3{3, 0, 0}));
    EXPECT_EQ(inner->gameObject()->GetComponent<Tester>()->Count, 10);
    auto* arm = go->transform()->Find("Inner/Arm")->gameObject()->GetComponent<Tester>();
    EXPECT_EQ(arm->Count, 20);
    EXPECT_FALSE(arm->enabled());
    // The overrides went into Outer's copy, so the Base template still holds 1.
    EXPECT_EQ(Resources::Load<Prefab>("P/Base")->root()->GetComponent<Tester>()->Count, 1);
}

struct BadCase {
    const char* json;
    const char* expected;  // a fragment of the message
};

// ContentTest is a plain fixture, so the parameter interface has to be added beside it.
class BadTemplateTest : public ContentTest, public testing::WithParamInterface<BadCase> {};

TEST_P(BadTemplateTest, ErrorNamesFileAndJsonPath) {
    Write("Bad/X.prefab.json", GetParam().json);
    std::string error = LoadError("Bad/X");
    EXPECT_NE(error.find("Bad/X.prefab.json"), std::string::npos) << error;
    EXPECT_NE(error.find(GetParam().expected), std::string::npos) << error;
}

// Each text is saved as Bad/X, which is why a child that uses the template Bad/X contains itself.
// A fragment that starts with a slash also pins down the place in the file, down to the element of
// an array, as in Ranges/0/Mid.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadTemplateTest,
    testing::Values(
        BadCase{R"({"name": "X", "components": [{"type": "Tester", "Speed": 3}]})",
                "/components/0/Speed: unknown field \"Speed\" of Tester"},
        BadCase{R"({"name": "X", "components": [{"type": "Nope"}]})", "unknown component type \"Nope\""},
        BadCase{R"({"name": "X", "components": [{"type": "Tester", "Count": "many"}]})",
                "/components/0/Count: expected a number"},
        BadCase{R"({"name": "X", "components": [{"type": "Tester", "Count": 1.5}]})", "expected a whole number"},
        BadCase{R"({"name": "X", "components": [{"type": "Tester", "Mood": "SAD"}]})", "unknown name \"SAD\""},
        BadCase{R"({"name": "X", "components": [{"type": "Tester", "Partner": "Nowhere"}]})",
                "/components/0/Partner: no object at path \"Nowhere\""},
        BadCase{R"({"name": "X", "components": [{"type": "Tester", "Spawn": "P/Missing"}]})",
                "/components/0/Spawn: no template \"P/Missing\""},
        BadCase{R"({"name": "X", "components": [{"type": "Tester", "Ranges": [{"Min": 1, "Mid": 2}]}]})",
                "/components/0/Ranges/0/Mid: unknown field \"Mid\" of Range"},
        BadCase{R"({"name": "X", "layer": "Nope"})", "/layer: unknown layer"},
        BadCase{R"({"name": "X", "colour": 1})", "/colour: unknown key"},
        BadCase{R"({"name": "X", "children": [{"prefab": "Bad/X"}]})", "contains itself"},
        BadCase{R"({"name": "X", )", "not valid JSON"}));

// The check must go on after the first broken file and must not blame the good one. Fragments are
// searched for rather than entries counted, since the other search root is checked as well or may
// add entries of its own.
TEST_F(ContentTest, ContentCheckReportsEveryBrokenFile) {
    Write("Bad/A.prefab.json", R"({"name": "A", "components": [{"type": "Tester", "Wrong": 1}]})");
    Write("Bad/B.prefab.json", R"({"name": "B", "components": [{"type": "Missing"}]})");
    Write("Good/C.prefab.json", R"({"name": "C"})");
    auto problems = ContentCheck::Run();
    auto has = [&](const char* s) {
        for (auto& p : problems)
            if (p.find(s) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(has("Bad/A.prefab.json: /components/0/Wrong"));
    EXPECT_TRUE(has("Bad/B.prefab.json"));
    EXPECT_FALSE(has("Good/C"));
}

TEST_F(ContentTest, SceneChangeDestroysTheOldSceneButKeepsSurvivors) {
    Write("Scenes/one.scene.json", R"({"objects": [
      {"name": "Keeper", "components": [{"type": "Survivor"}]},
      {"name": "A", "components": [{"type": "Tester", "Partner": "B"}]},
      {"name": "B", "components": [{"type": "Tester", "Count": 4}]}]})");
    Write("Scenes/two.scene.json", R"({"objects": [{"name": "C"}]})");
    std::string error;
    ASSERT_TRUE(SceneManager::LoadSceneNow("one", error)) << error;
    GameObject* a = GameObject::Find("A");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetComponent<Tester>()->partner->Count, 4) << "references across scene roots";
    // A Ref turns false once its object is destroyed, so it can still be tested after the scene
    // change, when the plain pointer a no longer may be used.
    Ref<GameObject> ra = a, keeper = GameObject::Find("Keeper");
    // Thirty frames of 0.1 make the 3 seconds expected for the time since the load.
    Engine::RunFrames(30, 0.1);
    EXPECT_NEAR(Time::timeSinceLevelLoad, 3.0f, 1e-3);
    SceneManager::LoadScene("two");
    EXPECT_TRUE(ra) << "the load waits for the end of the frame";
    Engine::Frame(0.1);
    EXPECT_FALSE(ra);
    EXPECT_TRUE(keeper);
    EXPECT_NE(GameObject::Find("C"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "two");
    // The change happens at the end of the frame, so the 0.1 of that frame does not count towards
    // the new scene.
    EXPECT_FLOAT_EQ(Time::timeSinceLevelLoad, 0.0f);
    Engine::Frame(0.1);
    EXPECT_NEAR(Time::timeSinceLevelLoad, 0.1f, 1e-5);
}

TEST_F(ContentTest, ResourcePathsCannotLeaveTheContentRoots) {
    // The file really exists one level above the content folder, so a null result comes from the
    // refused path and not from a missing file.
    Write("../outside.prefab.json", R"({"name": "Out"})");
    std::string error;
    EXPECT_EQ(Resources::TryLoad<Prefab>("../outside", error), nullptr);
    EXPECT_EQ(Resources::TryLoad<Prefab>("/etc/passwd", error), nullptr);
}

}  // namespace
