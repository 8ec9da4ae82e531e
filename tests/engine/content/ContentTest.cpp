// Templates and scenes from JSON: fields through the registry, nested templates with
// overrides, references by path, load errors naming file and JSON path, scene changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "engine/content/ContentCheck.h"
#include "engine/content/ProjectSettings.h"
#include "engine/content/Resources.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/platform/Storage.h"
#include "support/Unwrap.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
// Writes small JSON files into a folder that is searched ahead of HT_CONTENT_DIR, loads them
// through Resources or SceneManager, and compares the built objects, or the text of the error,
// with what the JSON said. The types declared first give the loader fields of many kinds to fill
// and Awake hooks that leave a trace of when they ran. JSON keys, registrations and expected
// messages share the same strings, so they have to change together. Search roots and project
// settings outlive a test: a test that swaps the settings file calls Reload after writing it, then
// resets the roots and reloads before it ends.
enum class Mood { CALM = 0, ANGRY = 3 };
// ANGRY is 3 rather than 1, so a loader that took the position in this list instead of the listed
// value would fail the comparisons with Mood::ANGRY.
HT_ENUM(Mood, {"CALM", Mood::CALM}, {"ANGRY", Mood::ANGRY});

// The two defaults differ so that a key left out of a JSON entry can be told from one that was
// read: {"Max": 9} must give Min 0 and Max 9.
struct Range {
    float Min = 0, Max = 1;
};
HT_RECORD(Range) {
    t.Field("Min", &Range::Min).Field("Max", &Range::Max);
}

// Carries a number, an enum, a list of records, two kinds of reference, a template and a colour,
// so one JSON component can exercise all these conversions. The bad-template cases depend on its
// registered names too.
class Tester : public Component {
    HT_REFLECT(Tester);

public:
    int Count = 0;
    Mood mood = Mood::CALM;
    std::vector<Range> ranges;
    Ref<Tester> partner;
    Ref<GameObject> target;
    std::shared_ptr<Prefab> spawn;
    Color tint;
    // Not registered, so JSON cannot set it. It stays 0 on a template and on a copy whose object
    // is inactive, and becomes 1 when an active copy wakes.
    int awakeCalls = 0;
    void Awake() override { ++awakeCalls; }
    float secret() const { return _secret; }

private:
    float _secret = 0;
};
// JSON keys follow these strings, not the member names: "Mood" fills mood. The private _secret can
// be named here only because HT_REFLECT stands inside the class.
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

// The data asset used by the tests. Its files name it in "$type", and the default of 3 for Lives
// differs from the 5 in the good file, so a field that was skipped would show.
class Tuning final : public ScriptableObject {
public:
    int Lives = 3;
    std::string Title;
    Mood mood = Mood::CALM;
};
HT_ASSET(Tuning) {
    t.Field("Lives", &Tuning::Lives).Field("Title", &Tuning::Title).Field("Mood", &Tuning::mood);
}

// Records the pose and parent at the moment of waking. Reading the transform after Instantiate
// would give the same values even if the copy had been moved after Awake, so the order can only be
// seen from in here.
class WakePose : public Component {
public:
    Vector3 wokeAt;
    Transform* parentAtWake = nullptr;
    void Awake() override {
        wokeAt = transform()->position();
        parentAtWake = transform()->parent();
    }
};
// No fields to fill, but the registration is still needed for JSON to create the component by its
// type name.
HT_COMPONENT(WakePose) {}

// Marks its object from Awake, so an object loaded from a scene file outlives that scene without
// the test touching it.
class Survivor : public Component {
public:
    void Awake() override { DontDestroyOnLoad(gameObject()); }
};
HT_COMPONENT(Survivor) {}

class ContentTest : public testing::Test {
protected:
    fs::path dir;
    // A derived fixture that overrides this has to call it before Write, because dir is empty
    // until then.
    void SetUp() override {
        dir = fs::path(Storage::DataFolder()) / "content";
        fs::create_directories(dir);
        // Order matters: a file in dir hides one of the same path in HT_CONTENT_DIR, while content
        // that a test does not write still comes from there.
        Resources::SetSearchRoots({dir.string(), HT_CONTENT_DIR});
    }
    // Takes a path relative to dir and creates the folders in between. The stream is a temporary,
    // so the file is flushed and closed when the statement ends and can be loaded on the next
    // line. An existing file is replaced.
    void Write(const std::string& rel, const std::string& text) {
        fs::create_directories((dir / rel).parent_path());
        std::ofstream(dir / rel) << text;
    }
    // Loads a template that is expected to fail and hands back the message. A load that succeeds
    // fails the test here, and the returned text then gives the caller nothing to match.
    std::string LoadError(const std::string& path) {
        std::string error;
        EXPECT_EQ(Unwrap(Resources::TryLoad<Prefab>(path), error), nullptr);
        return error;
    }
};

TEST_F(ContentTest, TemplateFieldsRecordsEnumsAndReferences) {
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
    // The second record has no Min, so the default from Range stays.
    EXPECT_FLOAT_EQ(t->ranges[1].Min, 0);
    EXPECT_FLOAT_EQ(t->ranges[1].Max, 9);
    // The last two hex digits are alpha: 0x80 is 128, and 128 / 255 is about 0.502.
    EXPECT_NEAR(t->tint.a, 128 / 255.0f, 1e-6);
    GameObject* branch = go->transform()->Find("Branch")->gameObject();
    EXPECT_EQ(t->target.Get(), branch) << "references point into the clone, not the template";
    EXPECT_EQ(t->partner.Get(), branch->GetComponent<Tester>());
    // Parent and child refer to each other, so references must be resolved once the whole tree
    // exists. Resolving while building would not find Branch yet when the root's fields are read.
    EXPECT_EQ(branch->GetComponent<Tester>()->partner.Get(), t);
    EXPECT_FALSE(branch->activeSelf());
    // Branch is inactive in the JSON, so its Awake has not run, while the active root woke exactly
    // once.
    EXPECT_EQ(branch->GetComponent<Tester>()->awakeCalls, 0);
    EXPECT_EQ(t->awakeCalls, 1);
    // The JSON gives the layer by name; the number comes from the project settings in use. A test
    // that left its own settings loaded could break this line.
    EXPECT_EQ(go->layer, 11);
    EXPECT_EQ(go->tag, "Player");
    // A single number for scale is spread over all three axes.
    EXPECT_EQ(go->transform()->localScale(), (Vector3{2, 2, 2}));
    ASSERT_NE(t->spawn, nullptr);
    // The reference leads to a loaded template, written in JSON without the file ending, and its
    // component already has its fields filled.
    EXPECT_EQ(t->spawn->root()->GetComponent<Tester>()->Count, 1);
    EXPECT_EQ(prefab->root()->GetComponent<Tester>()->awakeCalls, 0) << "templates never wake";
}

TEST_F(ContentTest, NestedTemplateWithOverrides) {
    Write("P/Base.prefab.json", R"({"name": "Base", "components": [{"type": "Tester", "Count": 1}],
      "children": [{"name": "Arm", "components": [{"type": "Tester", "Count": 2}]}]})");
    // Overrides are keyed by child path inside the nested template, then by component type, then
    // by field. The name and position beside them belong to the placed copy.
    Write("P/Outer.prefab.json", R"({"name": "Outer", "children": [
      {"prefab": "P/Base", "name": "Inner", "position": [3, 0, 0],
       "overrides": {"": {"Tester": {"Count": 10}}, "Arm": {"Tester": {"Count": 20, "enabled": false}}}}]})");
    auto prefab = Resources::Load<Prefab>("P/Outer");
    ASSERT_NE(prefab, nullptr);
    GameObject* go = Instantiate(*prefab);
    // The entry's own name replaces "Base", and paths from the outer root go through the new name.
    Transform* inner = go->transform()->Find("Inner");
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->localPosition(), (Vector3{3, 0, 0}));
    EXPECT_EQ(inner->gameObject()->GetComponent<Tester>()->Count, 10);
    auto* arm = go->transform()->Find("Inner/Arm")->gameObject()->GetComponent<Tester>();
    EXPECT_EQ(arm->Count, 20);
    // "enabled" is not among the fields registered for Tester, yet an override may set it next to
    // them.
    EXPECT_FALSE(arm->enabled());
    // Overrides go to the copy inside Outer. Had they been written into the shared template, Count
    // would be 10 here and every later user of Base would see it.
    EXPECT_EQ(Resources::Load<Prefab>("P/Base")->root()->GetComponent<Tester>()->Count, 1);
}

// Holds pointers to string literals and owns nothing, so a temporary string must not be passed in.
// The data asset test reuses it.
struct BadCase {
    const char* json;
    const char* expected;  // a fragment of the message
};

class BadTemplateTest : public ContentTest, public testing::WithParamInterface<BadCase> {};

TEST_P(BadTemplateTest, ErrorNamesFileAndJsonPath) {
    // A sound template for the cases that nest one; it has the child "Arm" and no component on its
    // root, which the override cases rely on.
    Write("Bad/Base.prefab.json",
          R"({"name": "Base", "children": [{"name": "Arm", "components": [{"type": "Tester"}]}]})");
    // The name matters beyond the message: the case that contains itself refers to "Bad/X", which
    // is this very file.
    Write("Bad/X.prefab.json", GetParam().json);
    std::string error = LoadError("Bad/X");
    EXPECT_NE(error.find("Bad/X.prefab.json"), std::string::npos) << error;
    EXPECT_NE(error.find(GetParam().expected), std::string::npos) << error;
}

// Paths count array entries from 0, so /components/0/Ranges/0/Mid is the key Mid in the first
// record of the first component. Fragments that start with "/" pin down the place as well as the
// reason; the shorter ones check the reason alone. In keys, "~" becomes "~0" and "/" becomes "~1",
// which turns Arm/No~pe into Arm~1No~0pe.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadTemplateTest,
    testing::Values(
        BadCase{R"({"name": "X", "components": [{"type": "Tester", "Speed": 3}]})",
                "/components/0/Speed: unknown field \"Speed\" of Tester"},
        BadCase{R"({"name": "X", "components": [{"type": "Nope"}]})", "unknown component type \"Nope\""},
        BadCase{R"({"name": "X", "components": [{"type": "Tester", "Count": "many"}]})",
                "/components/0/Count: expected a number"},
        BadCase{R"({"name": "X", "components": [{"type": "Tester", "Count": 1.5}]})",
                "expected a whole number"},
        BadCase{R"({"name": "X", "components": [{"type": "Tester", "Mood": "SAD"}]})",
                "unknown name \"SAD\""},
        BadCase{R"({"name": "X", "components": [{"type": "Tester", "Partner": "Nowhere"}]})",
                "/components/0/Partner: no object at path \"Nowhere\""},
        BadCase{R"({"name": "X", "components": [{"type": "Tester", "Spawn": "P/Missing"}]})",
                "/components/0/Spawn: no template \"P/Missing\""},
        BadCase{R"({"name": "X", "components": [{"type": "Tester", "Ranges": [{"Min": 1, "Mid": 2}]}]})",
                "/components/0/Ranges/0/Mid: unknown field \"Mid\" of Range"},
        BadCase{R"({"name": "X", "layer": "Nope"})", "/layer: unknown layer"},
        BadCase{R"({"name": "X", "colour": 1})", "/colour: unknown key"},
        BadCase{R"({"name": "X", "children": [{"prefab": "Bad/X"}]})", "contains itself"},
        BadCase{R"({"name": "X", )", "not valid JSON"},
        BadCase{
            R"({"name": "X", "children": [{"prefab": "Bad/Base", "overrides": {"Leg": {"Tester": {}}}}]})",
            "/children/0/overrides/Leg: the template has no child \"Leg\""},
        // A "/" inside a key is escaped in the path, so the path still names one key.
        BadCase{
            R"({"name": "X", "children": [{"prefab": "Bad/Base", "overrides": {"Arm/No~pe": {"Tester": {}}}}]})",
            "/children/0/overrides/Arm~1No~0pe: the template has no child \"Arm/No~pe\""},
        BadCase{R"({"name": "X", "a/b": {"k": 1, "k": 2}})", "/a~1b/k: duplicate key \"k\""},
        BadCase{R"({"name": "X", "children": [{"prefab": "Bad/Base", "overrides": {"": {"Tester": {}}}}]})",
                "\"\" has no Tester"},
        BadCase{
            R"({"name": "X", "children": [{"prefab": "Bad/Base", "overrides": {"Arm": {"Tester": {"Cnt": 1}}}}]})",
            "/children/0/overrides/Arm/Tester/Cnt: unknown field \"Cnt\" of Tester"},
        BadCase{R"({"name": "X", "children": [{"prefab": "Bad/Base", "components": []}]})",
                "/children/0/components: unknown key"},
        BadCase{R"({"name": "X", "children": [{"prefab": "Bad/Missing"}]})",
                "/children/0/prefab: no template \"Bad/Missing\""}));

// Two broken files show that the check goes on after the first problem, and the sound one shows
// that it does not simply list what it visits.
TEST_F(ContentTest, ContentCheckReportsEveryBrokenFile) {
    Write("Bad/A.prefab.json", R"({"name": "A", "components": [{"type": "Tester", "Wrong": 1}]})");
    Write("Bad/B.prefab.json", R"({"name": "B", "components": [{"type": "Missing"}]})");
    Write("Good/C.prefab.json", R"({"name": "C"})");
    auto problems = ContentCheck::Run();
    // Looks for a fragment in any entry, so neither the order of the problems nor further entries
    // affect the result.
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
    // LoadSceneNow has finished when it returns, so the objects can be looked up at once;
    // LoadScene below only queues a request.
    ASSERT_TRUE(Unwrap(SceneManager::LoadSceneNow("one"), error)) << error;
    GameObject* a = GameObject::Find("A");
    ASSERT_NE(a, nullptr);
    // A and B are separate roots, so Partner can be resolved only across the whole scene, not
    // within A's own tree.
    EXPECT_EQ(a->GetComponent<Tester>()->partner->Count, 4) << "references across scene roots";
    // Weak references, because A is destroyed further down and a plain pointer could not be tested
    // after that.
    Ref<GameObject> ra = a, keeper = GameObject::Find("Keeper");
    // 30 frames of 0.1 s make 3.0 s since the scene was loaded.
    Engine::RunFrames(30, 0.1);
    EXPECT_NEAR(Time::timeSinceLevelLoad, 3.0f, 1e-3);
    SceneManager::LoadScene("two");
    EXPECT_TRUE(ra) << "the load waits for the end of the frame";
    Engine::Frame(0.1);
    EXPECT_FALSE(ra);
    EXPECT_TRUE(keeper);
    EXPECT_NE(GameObject::Find("C"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "two");
    // The change comes at the end of the frame, after its 0.1 s was counted, so the new scene
    // starts from 0 and the next frame brings it to 0.1.
    EXPECT_FLOAT_EQ(Time::timeSinceLevelLoad, 0.0f);
    Engine::Frame(0.1);
    EXPECT_NEAR(Time::timeSinceLevelLoad, 0.1f, 1e-5);
}

TEST_F(ContentTest, InstantiatePlacesTheCopyBeforeItWakes) {
    Write("P/Pose.prefab.json",
          R"({"name": "Pose", "position": [1, 2, 0], "components": [{"type": "WakePose"}]})");
    auto prefab = Resources::Load<Prefab>("P/Pose");
    ASSERT_NE(prefab, nullptr);
    GameObject* holder = GameObject::Create("Holder");
    // Moved off the origin so that world and local positions differ; with the holder at 0 the
    // checks below could not tell them apart.
    holder->transform()->SetPosition(Vector3{10, 0, 0});

    GameObject* placed =
        Instantiate(*prefab, Vector3{3, 4, 0}, Quaternion::Euler(0, 0, 90), holder->transform());
    ASSERT_NE(placed, nullptr);
    auto* pose = placed->GetComponent<WakePose>();
    EXPECT_EQ(pose->wokeAt, (Vector3{3, 4, 0})) << "position and rotation are world values";
    EXPECT_EQ(pose->parentAtWake, holder->transform());
    EXPECT_NEAR(placed->transform()->eulerAngles().z, 90, 1e-3);
    // World x 3 under a holder at x 10 gives local x 3 - 10 = -7; y is unchanged.
    EXPECT_EQ(placed->transform()->localPosition(), (Vector3{-7, 4, 0}));

    // This overload keeps the template's own position as a local one: 1 + 10 = 11 in x, and y
    // stays 2.
    GameObject* under = Instantiate(*prefab, holder->transform());
    EXPECT_EQ(under->GetComponent<WakePose>()->wokeAt, (Vector3{11, 2, 0}))
        << "without a position: local to the parent";
    EXPECT_EQ(Instantiate(*prefab)->transform()->position(), (Vector3{1, 2, 0}));
    EXPECT_EQ(prefab->root()->transform()->position(), (Vector3{1, 2, 0})) << "the template is untouched";
}

TEST_F(ContentTest, GeneratedContentIsSearchedBeforeHandWrittenContent) {
    const fs::path generated = dir.parent_path() / "generated";
    fs::create_directories(generated / "Data");
    // The explicit length of 5 is needed: built from the literal alone, the string would end at
    // the zero byte and hold just "gen". Binary mode keeps the bytes unchanged on platforms that
    // translate line ends.
    std::ofstream(generated / "Data" / "Level.bytes", std::ios::binary) << std::string("gen\0\xff", 5);
    Write("Data/Level.bytes", "hand-written");
    Write("Data/Only.bytes", "only here");
    // Replaces both roots from SetUp. Level exists in both folders and must come from the first;
    // Only exists in the second and must still be found.
    Resources::SetSearchRoots({generated.string(), dir.string()});

    auto level = Resources::Load<TextAsset>("Data/Level");
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->data, std::string("gen\0\xff", 5)) << "bytes are kept as they are, zeros included";
    EXPECT_EQ(level->bytes().size(), 5u);
    // The asset keeps the path it was asked for, without root or file ending, so it does not tell
    // which root supplied it.
    EXPECT_EQ(level->path, "Data/Level");
    auto only = Resources::Load<TextAsset>("Data/Only");
    ASSERT_NE(only, nullptr);
    EXPECT_EQ(only->text(), "only here");
    std::string error;
    EXPECT_EQ(Unwrap(Resources::TryLoad<TextAsset>("Data/None"), error), nullptr);
    // The message adds the ending that was looked for, although the caller gave none.
    EXPECT_NE(error.find("Data/None.bytes"), std::string::npos) << error;
}

TEST_F(ContentTest, DataAssetsReadTheirFieldsAndNameTheirKind) {
    Write("Data/Good.asset.json", R"({"$type": "Tuning", "Lives": 5, "Title": "Isle", "Mood": "ANGRY"})");
    auto good = Resources::Load<Tuning>("Data/Good");
    ASSERT_NE(good, nullptr);
    EXPECT_EQ(good->Lives, 5);
    EXPECT_EQ(good->Title, "Isle");
    EXPECT_EQ(good->mood, Mood::ANGRY);

    // All rounds write to the same file, so the expected texts can begin with its name. The
    // Material case shows that the kind in the file must match the type asked for, even before its
    // fields are considered.
    const BadCase bad[] = {
        {R"({"$type": "Tuning", "Lifes": 5})",
         "Data/Bad.asset.json: /Lifes: unknown field \"Lifes\" of Tuning"},
        {R"({"$type": "Tuning", "Lives": "five"})", "Data/Bad.asset.json: /Lives: expected a number"},
        {R"({"$type": "Material", "Lives": 1})",
         "Data/Bad.asset.json: /$type: the file holds a \"Material\""},
        {R"({"$type": 7})", "Data/Bad.asset.json: /$type: expected the name of a data asset kind"},
        {R"([1, 2])", "Data/Bad.asset.json: /: expected an object of fields"},
    };
    for (const BadCase& c : bad) {
        Write("Data/Bad.asset.json", c.json);
        // The path is the same in each round, so anything kept from an earlier one has to be
        // dropped before the new text is loaded.
        Resources::UnloadAll();
        std::string error;
        EXPECT_EQ(Unwrap(Resources::TryLoad<Tuning>("Data/Bad"), error), nullptr) << c.json;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}

// The check has no caller that asks for a type, so "$type" is its one way to learn which fields a
// file may have. Each broken file fails at a different stage: no kind, an unknown kind, a wrong
// value.
TEST_F(ContentTest, ContentCheckReportsDataAssetsWithoutAKnownKind) {
    Write("Data/NoKind.asset.json", R"({"Lives": 1})");
    Write("Data/Stranger.asset.json", R"({"$type": "Nothing"})");
    Write("Data/Fine.asset.json", R"({"$type": "Tuning", "Lives": 1})");
    Write("Data/Broken.asset.json", R"({"$type": "Tuning", "Lives": true})");
    const std::vector<std::string> problems = ContentCheck::Run();
    auto has = [&](const std::string& s) {
        return std::any_of(problems.begin(), problems.end(),
                           [&](auto& p) { return p.find(s) != std::string::npos; });
    };
    EXPECT_TRUE(has("Data/NoKind.asset.json: /: a data asset names its kind in \"$type\""));
    EXPECT_TRUE(has("Data/Stranger.asset.json: /$type: unknown data asset kind \"Nothing\""));
    EXPECT_TRUE(has("Data/Broken.asset.json: /Lives"));
    EXPECT_FALSE(has("Data/Fine"));
}

// Scenes by build index: the build list comes from the project settings of the content roots.
// What loads but cannot be played, or says something other than it means, is reported too.
TEST_F(ContentTest, ContentCheckReportsWhatPlayCannotUse) {
    // "boot" is not written by this test; it is found because HT_CONTENT_DIR is still a search
    // root. "nowhere" is in neither root, so index 1 is reported and index 0 is not.
    Write("ProjectSettings.json",
          R"({"scenes": ["boot", "nowhere"], "sortingLayer": ["World"], "sortingLayers": ["Default", "World"],
              "layers": {"8": "Herd", "9": "Herd"}, "physics2D": {"gravty": [0, -1]}, "a/b~": 1})");
    ProjectSettings::Reload();
    // This JSON is well formed and its keys are known; what is reported are values that cannot be
    // drawn or that name nothing.
    Write("Bad/Drawing.prefab.json", R"({"name": "Root", "scale": [1e9, 1, 1], "children": [
        {"name": "Label", "components": [{"type": "TextMesh", "fontSize": 1000000, "characterSize": 10000}]},
        {"name": "Picture", "components": [{"type": "SpriteRenderer", "sortingLayerName": "Nope"}]}]})");
    auto digits = Resources::ReadFile(std::string(HT_CONTENT_DIR) + "/Gallery/Digits.png");
    ASSERT_TRUE(digits) << digits.error;
    // Refers to the string inside digits, so digits has to stay in scope while png is used.
    const std::string& png = digits.value;
    // Half the file still begins as a PNG but ends too early, which gives the truncation message
    // rather than one about an unknown format.
    Write("Bad/Cut.png", png.substr(0, png.size() / 2));
    auto problems = ContentCheck::Run();
    // Joined into one text so that a failed expectation can print the whole list of problems.
    std::string all;
    for (auto& p : problems) all += p + "\n";
    for (const char* expected : {
             "ProjectSettings.json: /sortingLayer: unknown key",
             "ProjectSettings.json: /physics2D/gravty: unknown key",
             "ProjectSettings.json: /a~1b~0: unknown key",
             "ProjectSettings.json: /layers/9: the name \"Herd\" is also layer 8",
             "ProjectSettings.json: /scenes/1: there is no scene \"nowhere\"",
             "Bad/Drawing.prefab.json: Root: scale 1000000000",
             "Bad/Drawing.prefab.json: Root/Label: TextMesh.fontSize 1000000 is outside 0-500",
             "Bad/Drawing.prefab.json: Root/Label: TextMesh.characterSize",
             "Bad/Drawing.prefab.json: Root/Picture: sortingLayerName \"Nope\" is not a sorting layer",
             "Bad/Cut.png: the image is truncated",
         })
        EXPECT_NE(all.find(expected), std::string::npos) << expected << "\nin:\n" << all;
    EXPECT_EQ(all.find("/scenes/0"), std::string::npos) << "boot exists: " << all;

    // An empty list is a problem of its own, as there is no entry to blame. It needs a second run
    // because the first settings file does name scenes.
    Write("ProjectSettings.json", R"({"scenes": []})");
    ProjectSettings::Reload();
    all.clear();
    for (auto& p : ContentCheck::Run()) all += p + "\n";
    EXPECT_NE(all.find("ProjectSettings.json: /scenes: the build list names no scene"), std::string::npos)
        << all;
    // The roots go first: Reload reads through them, and in the other order it would pick up this
    // test's settings file again.
    Resources::ResetSearchRoots();
    ProjectSettings::Reload();
}

// Every JSON reader refuses runaway nesting by name before the document is built.
TEST_F(ContentTest, RunawayNestingIsRefusedByEveryReader) {
    // Brackets are balanced, so the text is valid JSON and depth is the one reason to refuse it.
    // At 200000 levels, a reader that recursed per level could exhaust the stack.
    const std::string deep = std::string(200000, '[') + std::string(200000, ']');
    Write("Deep/T.prefab.json", "{\"name\": \"T\", \"x\": " + deep + ", \"y\": 1}");
    Write("Deep/S.scene.json", "{\"objects\": " + deep + ", \"y\": 1}");
    Write("Deep/Sheet.json", "{\"pixelsPerUnit\": " + deep + "}");
    auto digits = Resources::ReadFile(std::string(HT_CONTENT_DIR) + "/Gallery/Digits.png");
    ASSERT_TRUE(digits) << digits.error;
    const std::string& png = digits.value;
    // Puts an image of the same base name next to Sheet.json.
    Write("Deep/Sheet.png", png);
    Write("Deep/Clip.anim.json", "{\"curves\": " + deep + "}");
    Write("ProjectSettings.json", "{\"scenes\": " + deep + ", \"tags\": []}");
    ProjectSettings::Reload();
    const auto problems = ContentCheck::Run();
    std::string all;
    // Cuts each entry to 200 characters so that a failure stays readable even if a message quotes
    // the input.
    for (auto& p : problems) all += p.substr(0, 200) + "\n";
    for (const char* file : {"Deep/T.prefab.json", "Deep/S.scene.json", "Deep/Sheet.json",
                             "Deep/Clip.anim.json", "ProjectSettings.json"}) {
        // File and reason must be in the same entry; searching the joined text could match one
        // file's name with another file's refusal.
        const bool refused = std::any_of(problems.begin(), problems.end(), [&](const std::string& p) {
            return p.find(file) != std::string::npos &&
                   p.find(": nested more than 200 deep") != std::string::npos;
        });
        EXPECT_TRUE(refused) << file << "\n" << all;
    }
    Resources::ResetSearchRoots();
    ProjectSettings::Reload();
}

// Adds a build list of "one" and "two", a scene outside that list, a scene that fails to load, and
// a record of logged errors.
class SceneListTest : public ContentTest {
protected:
    std::vector<std::string> errors;
    void SetUp() override {
        // The base goes first, since Write needs dir and Reload needs the search roots set there.
        ContentTest::SetUp();
        Write("ProjectSettings.json", R"({"scenes": ["one", "two"]})");
        ProjectSettings::Reload();
        Write("Scenes/one.scene.json", R"({"objects": [{"name": "A"}]})");
        Write("Scenes/two.scene.json", R"({"objects": [{"name": "B"}]})");
        Write("Scenes/extra.scene.json", R"({"objects": [{"name": "E"}]})");
        Write("Scenes/broken.scene.json",
              R"({"objects": [{"name": "X", "components": [{"type": "Nope"}]}]})");
        // The sink holds a pointer to this fixture, so TearDown has to remove it before the
        // fixture is gone. Lower levels are dropped, which lets the tests count errors exactly.
        Debug::SetSink([this](LogLevel level, const std::string& m) {
            if (level == LogLevel::ERROR) errors.push_back(m);
        });
    }
    void TearDown() override {
        Debug::SetSink({});
        // Roots before settings, because Reload reads from whichever roots are set.
        Resources::ResetSearchRoots();
        ProjectSettings::Reload();  // the next test sees the shipped settings again
    }
};

TEST_F(SceneListTest, LoadsByBuildIndexAndKeepsTheSceneWhenALoadFails) {
    EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 2);
    SceneManager::LoadScene(1);
    EXPECT_TRUE(SceneManager::HasPendingLoad());
    Engine::Frame(0.02);
    Scene active = SceneManager::GetActiveScene();
    EXPECT_EQ(active.name, "two");
    EXPECT_EQ(active.buildIndex, 1);
    EXPECT_TRUE(active.IsValid());
    ASSERT_NE(GameObject::Find("B"), nullptr);

    // With two entries the valid indices are 0 and 1, so these are the nearest values outside on
    // both sides. They are refused at the call, and the errors are there without running a frame.
    SceneManager::LoadScene(2);
    SceneManager::LoadScene(-1);
    EXPECT_FALSE(SceneManager::HasPendingLoad()) << "an index outside the list loads nothing";
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("build index 2"), std::string::npos) << errors[0];

    // Unlike a bad index, these names fail when the frame carries out the load. Clearing the list
    // in each round ties the count of 1 to that name.
    for (const char* name : {"missing", "broken"}) {
        errors.clear();
        SceneManager::LoadScene(name);
        Engine::Frame(0.02);
        EXPECT_EQ(SceneManager::GetActiveScene().name, "two") << name;
        EXPECT_NE(GameObject::Find("B"), nullptr) << "a failed load leaves the scene alone";
        ASSERT_EQ(errors.size(), 1u) << name;
        EXPECT_NE(errors[0].find(std::string("\"") + name + "\""), std::string::npos) << errors[0];
    }
    // errors still holds the round for "broken", the last name in the loop, so the order of the
    // names matters here.
    EXPECT_NE(errors[0].find("Scenes/broken.scene.json: /objects/0/components/0/type"), std::string::npos)
        << errors[0];

    // Loading by name does not require an entry in the build list.
    SceneManager::LoadScene("extra");
    Engine::Frame(0.02);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "extra");
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, -1) << "a scene outside the build list";
    SceneManager::LoadScene(0);
    Engine::Frame(0.02);
    EXPECT_EQ(SceneManager::GetActiveScene().buildIndex, 0);
    EXPECT_NE(GameObject::Find("A"), nullptr);
    EXPECT_EQ(GameObject::Find("E"), nullptr);
}

TEST_F(ContentTest, ResourcePathsCannotLeaveTheContentRoots) {
    // The file really exists one level above dir, so a null result means that the path was
    // refused, not that nothing was there.
    Write("../outside.prefab.json", R"({"name": "Out"})");
    std::string error;
    EXPECT_EQ(Unwrap(Resources::TryLoad<Prefab>("../outside"), error), nullptr);
    // An absolute path is a separate case: joining one to a root with fs::path would discard the
    // root.
    EXPECT_EQ(Unwrap(Resources::TryLoad<Prefab>("/etc/passwd"), error), nullptr);
}

}  // namespace
