/*
 * Checks how a label takes its text, font, size, line spacing and place from the current language.
 * LabelScene builds the objects in code and gives Texts offsets but no fonts, while LabelContent
 * loads templates that bring fonts as well. In both, a new label needs one frame before it shows
 * its text; after that a change of language or key shows at once, so the tests read the result
 * right after the call. Offsets run along the label's own up, which the quarter turn makes world
 * -x: from x = 2, an offset of 0.1 ends at 1.9.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Registry.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/render/Font.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/language/MultiLanguageText.h"
#include "game/language/TextTable.h"
#include "game/language/Texts.h"

using engine::Vector3;
using Kestrum::Language::MultiLanguageText;
using Kestrum::Language::Texts;
using Kestrum::Language::TextTable;
using LANGUAGE = Texts::LANGUAGE;
using TEXTS = Texts::TEXTS;

namespace {

// The tolerance is needed because turning an offset by 90 degrees leaves small rounding errors.
void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-5f);
    EXPECT_NEAR(actual.y, expected.y, 1e-5f);
    EXPECT_NEAR(actual.z, expected.z, 1e-5f);
}

// A scene with the per-font offsets and one label, turned a quarter so its own up is world -x.
class LabelScene : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before Texts is created, so that each test starts in English whatever the machine's
        // language is.
        engine::Application::systemLanguage = engine::SystemLanguage::English;
        auto* textsObject = engine::GameObject::Create("Texts");
        // The object is inactive while the component is added, so Offset is filled in before Texts
        // becomes active.
        textsObject->SetActive(false);
        auto* texts = textsObject->AddComponent<Texts>();
        // One entry for each font slot, all different, so that the label's position reveals which
        // slot was used.
        texts->Offset = {0.1f, 0.2f, 0.3f, 0.4f};
        textsObject->SetActive(true);

        _label = engine::GameObject::Create("Label");
        _label->transform()->SetLocalPosition({2.0f, 3.0f, 0.0f});
        _label->transform()->SetLocalEulerAngles({0.0f, 0.0f, 90.0f});
    }

    // The key is set before the frame, so the label's first refresh already has its text. The
    // position given in SetUp is the one that offsets are measured from.
    MultiLanguageText* AddLabel(TEXTS content) {
        auto* label = _label->AddComponent<MultiLanguageText>();
        label->SetText(content);
        engine::Engine::RunFrames(1);
        return label;
    }

    engine::GameObject* _label = nullptr;
};

}  // namespace

TEST_F(LabelScene, RefreshesPlaceTheLabelFromItsFirstPositionWithoutAddingUp) {
    AddLabel(TEXTS::GO);  // a menu label: slot 0 in English, slot 3 in Korean
    ExpectNear(_label->transform()->localPosition(), {1.9f, 3.0f, 0.0f});

    // Each language must give the same place in every round: 2.0 - 0.4 = 1.6 in Korean (slot 3)
    // and 2.0 - 0.2 = 1.8 in Russian (slot 1). Were offsets added to the current position, the
    // first switch would already give 1.9 - 0.4 = 1.5.
    for (int round = 0; round < 3; ++round) {
        Texts::SetCurrentLanguage(LANGUAGE::KOREAN);
        ExpectNear(_label->transform()->localPosition(), {1.6f, 3.0f, 0.0f});
        Texts::SetCurrentLanguage(LANGUAGE::RUSSIAN);
        ExpectNear(_label->transform()->localPosition(), {1.8f, 3.0f, 0.0f});
    }
}

TEST_F(LabelScene, ALabelWithoutTextIsLeftAlone) {
    auto* label = _label->AddComponent<MultiLanguageText>();
    engine::Engine::RunFrames(1);
    Texts::SetCurrentLanguage(LANGUAGE::KOREAN);
    Texts::SetCurrentLanguage(LANGUAGE::FRENCH);
    EXPECT_EQ(label->Content(), TEXTS::NONE);
    // Neither the first frame nor the two switches may apply an offset while the key is NONE.
    ExpectNear(_label->transform()->localPosition(), {2.0f, 3.0f, 0.0f});
}

TEST_F(LabelScene, SetTextSwitchesTheKeyAtOnce) {
    auto* label = AddLabel(TEXTS::LOADING);  // a note: slot 1 in English
    ExpectNear(_label->transform()->localPosition(), {1.8f, 3.0f, 0.0f});
    // No frame runs after this call, so the move from slot 1 to slot 0 has to happen inside
    // SetText.
    label->SetText(TEXTS::GO);
    EXPECT_EQ(label->Content(), TEXTS::GO);
    ExpectNear(_label->transform()->localPosition(), {1.9f, 3.0f, 0.0f});
}

TEST_F(LabelScene, ADestroyedLabelIsNoLongerCalled) {
    // Other listeners may be attached already, so the test compares with this count instead of
    // with zero.
    const size_t before = Texts::OnLanguageChanged.Count();
    auto* label = AddLabel(TEXTS::GO);
    EXPECT_EQ(Texts::OnLanguageChanged.Count(), before + 1);
    engine::Destroy(label);
    // The component is gone, and its listener with it, once this frame has run.
    engine::Engine::RunFrames(1);
    EXPECT_EQ(Texts::OnLanguageChanged.Count(), before);
    Texts::SetCurrentLanguage(LANGUAGE::KOREAN);  // must not reach the dead label
    // Only the component was destroyed, so its object can still be read. It stays where the
    // English offset put it; a call to the dead label would have moved it to 1.6.
    ExpectNear(_label->transform()->localPosition(), {1.9f, 3.0f, 0.0f});
}

TEST_F(LabelScene, ALabelListingNoMeshesShowsTheTextOnItsOwnMesh) {
    // The mesh is there before the label is added, so the first refresh can find it although no
    // mesh was listed.
    auto* mesh = _label->AddComponent<engine::TextMesh>();
    mesh->text = "placeholder";
    mesh->fontSize = 20;  // letters big enough that the table's sizes stand as they are
    AddLabel(TEXTS::BACK);
    EXPECT_EQ(mesh->text, "BACK");
    EXPECT_FLOAT_EQ(mesh->characterSize, 0.1f);
    Texts::SetCurrentLanguage(LANGUAGE::RUSSIAN);
    EXPECT_EQ(mesh->text, TextTable::Text(TEXTS::BACK, LANGUAGE::RUSSIAN));
    EXPECT_FLOAT_EQ(mesh->characterSize, TextTable::Size(TEXTS::BACK, LANGUAGE::RUSSIAN));
}

TEST_F(LabelScene, AKeyOutsideTheTableLeavesTheLabelAsItIs) {
    // The key is kept as given, but it has no table entry and so brings no offset: the label stays
    // at its starting place.
    auto* label = AddLabel(static_cast<TEXTS>(500));
    EXPECT_EQ(label->Content(), static_cast<TEXTS>(500));
    ExpectNear(_label->transform()->localPosition(), {2.0f, 3.0f, 0.0f});
}

TEST(MultiLanguageTextRegistry, TheLabelIsRegisteredWithItsFields) {
    const engine::TypeInfo* info = engine::Registry::FindComponent("MultiLanguageText");
    ASSERT_NE(info, nullptr);
    // Templates set these fields by name, as Test/Label does below, so renaming one would break
    // them.
    for (const char* field : {"_content", "_text", "_renderer"})
        EXPECT_NE(info->FindField(field), nullptr) << field;
}

namespace {

// Templates written into a throw-away content folder searched before the real ones.
class LabelContent : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test runs at the same time out of each other's folders; a folder
        // left over under the same id is cleared first.
        _root = std::filesystem::temp_directory_path() / ("hlt-labels-" + std::to_string(::getpid()));
        std::filesystem::remove_all(_root);
        std::vector<std::string> roots{_root.string()};
        // The real roots stay behind the temporary one, so the fonts named in the templates can
        // still be found.
        for (const auto& r : engine::Resources::SearchRoots()) roots.push_back(r);
        engine::Resources::SetSearchRoots(roots);
        // The three lists are indexed by the same font slot: slot 3 pairs the Korean font with
        // line spacing 1.3 and offset 0.4.
        Write("Test/Texts.prefab.json", R"({"name": "Texts", "components": [{"type": "Texts",
            "Fonts": ["Fonts/Display", "Fonts/General", "Fonts/Bubble", "Fonts/Korean"],
            "LineSpacing": [1.0, 1.1, 1.2, 1.3], "Offset": [0.1, 0.2, 0.3, 0.4]}]})");
        // A label with its shadow; the label is turned a quarter, so its own up is world -x.
        Write("Test/Label.prefab.json", R"({"name": "Label", "position": [2, 3, 0], "rotation": [0, 0, 90],
            "components": [
                {"type": "TextMesh", "text": "placeholder"},
                {"type": "MeshRenderer"},
                {"type": "MultiLanguageText", "_content": "SELECT_LEVEL", "_text": ["", "Shadow"],
                 "_renderer": ["", "Shadow"]}],
            "children": [{"name": "Shadow", "position": [0.05, -0.05, 0],
                          "components": [{"type": "TextMesh"}, {"type": "MeshRenderer"}]}]})");
    }
    void TearDown() override { std::filesystem::remove_all(_root); }

    void Write(const std::string& relative, const std::string& text) {
        const auto path = _root / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
    }

    // Gives null when the template does not load, so callers assert on the result before using it.
    static engine::GameObject* Spawn(const std::string& path) {
        auto prefab = engine::Resources::Load<engine::Prefab>(path);
        if (!prefab) return nullptr;
        return engine::Instantiate(*prefab);
    }

    std::filesystem::path _root;
};

}  // namespace

TEST_F(LabelContent, SwitchingToKoreanTakesTheKoreanFontSizeAndOffset) {
    engine::Application::systemLanguage = engine::SystemLanguage::English;
    // Texts comes first, so its fonts and offsets are there when the label refreshes in the frame
    // below.
    ASSERT_NE(Spawn("Test/Texts"), nullptr);
    engine::GameObject* label = Spawn("Test/Label");
    ASSERT_NE(label, nullptr);
    engine::Engine::RunFrames(1);

    auto* mesh = label->GetComponent<engine::TextMesh>();
    auto* shadow = label->transform()->Find("Shadow")->gameObject()->GetComponent<engine::TextMesh>();
    auto* renderer = label->GetComponent<engine::MeshRenderer>();
    auto* shadowRenderer =
        label->transform()->Find("Shadow")->gameObject()->GetComponent<engine::MeshRenderer>();
    const auto display = engine::Resources::Load<engine::Font>(engine::Font::DISPLAY);
    const auto korean = engine::Resources::Load<engine::Font>(engine::Font::KOREAN);
    ASSERT_TRUE(display && korean);

    for (engine::TextMesh* m : {mesh, shadow}) {
        EXPECT_EQ(m->text, "SELECT LEVEL");
        EXPECT_EQ(m->font, display);
        EXPECT_FLOAT_EQ(m->characterSize, 0.14f);
        EXPECT_FLOAT_EQ(m->lineSpacing, 1.0f);
    }
    EXPECT_EQ(renderer->sharedMaterial, display->material);
    ExpectNear(label->transform()->localPosition(), {1.9f, 3.0f, 0.0f});

    Texts::SetCurrentLanguage(LANGUAGE::KOREAN);
    for (engine::TextMesh* m : {mesh, shadow}) {
        EXPECT_EQ(m->text, TextTable::Text(TEXTS::SELECT_LEVEL, LANGUAGE::KOREAN));
        EXPECT_EQ(m->font, korean);
        EXPECT_FLOAT_EQ(m->characterSize, 0.12f);
        EXPECT_FLOAT_EQ(m->lineSpacing, 1.3f);
        EXPECT_TRUE(korean->MissingGlyphs(m->text).empty());
    }
    // Checked first, because two null materials would compare equal below.
    ASSERT_NE(korean->material, nullptr);
    EXPECT_EQ(renderer->sharedMaterial, korean->material);
    EXPECT_EQ(shadowRenderer->sharedMaterial, korean->material);
    ExpectNear(label->transform()->localPosition(), {1.6f, 3.0f, 0.0f});
    // The shadow is a child and moves along with the label. Its local position must stay as it
    // was, or the offset would count twice for it.
    ExpectNear(shadow->transform()->localPosition(), {0.05f, -0.05f, 0.0f});
}

TEST_F(LabelContent, WithoutAFontListEveryMeshKeepsItsOwnFont) {
    engine::Application::systemLanguage = engine::SystemLanguage::Russian;
    // No Texts is spawned here, so text and size still come from the table, while font, line
    // spacing and position stay the label's own.
    engine::GameObject* label = Spawn("Test/Label");
    ASSERT_NE(label, nullptr);
    auto* mesh = label->GetComponent<engine::TextMesh>();
    // Not the font Russian menu labels would take (the general one), so a swap would show.
    const auto own = engine::Resources::Load<engine::Font>(engine::Font::BUBBLE);
    ASSERT_NE(own, nullptr);
    // The test only proves something if the two fonts differ.
    ASSERT_NE(own, engine::Resources::Load<engine::Font>(engine::Font::GENERAL));
    mesh->font = own;
    engine::Engine::RunFrames(1);
    EXPECT_EQ(mesh->font, own);
    EXPECT_EQ(mesh->text, TextTable::Text(TEXTS::SELECT_LEVEL, LANGUAGE::RUSSIAN));
    EXPECT_FLOAT_EQ(mesh->characterSize, 0.12f);
    EXPECT_FLOAT_EQ(mesh->lineSpacing, 1.0f);
    ExpectNear(label->transform()->localPosition(), {2.0f, 3.0f, 0.0f});
}

// The display font turns illegible when small: a label whose letters stand too low (its own
// size times every scale above it) shows the general font, with that font's line spacing.
TEST_F(LabelContent, ASmallLabelInTheDisplayFontTakesTheGeneralFont) {
    engine::Application::systemLanguage = engine::SystemLanguage::English;
    ASSERT_NE(Spawn("Test/Texts"), nullptr);
    const auto display = engine::Resources::Load<engine::Font>(engine::Font::DISPLAY);
    const auto general = engine::Resources::Load<engine::Font>(engine::Font::GENERAL);
    ASSERT_TRUE(display && general);
    const struct {
        float scale;
        // At half scale the letters stand too low. The mirrored -0.5 must count the same, so the
        // height has to be judged by the size of the scale, not its sign.
        bool general;
    } cases[] = {{1.0f, false}, {0.5f, true}, {-0.5f, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scale);
        engine::GameObject* parent = engine::GameObject::Create("Panel");
        parent->transform()->SetLocalScale({c.scale, c.scale, 1});
        engine::GameObject* label = Spawn("Test/Label");
        ASSERT_NE(label, nullptr);
        // Parented before the first frame, so that the panel's scale is already above the label
        // when it chooses its font.
        label->transform()->SetParent(parent->transform(), false);
        engine::Engine::RunFrames(1);
        auto* mesh = label->GetComponent<engine::TextMesh>();
        auto* shadow = label->transform()->Find("Shadow")->gameObject()->GetComponent<engine::TextMesh>();
        for (engine::TextMesh* m : {mesh, shadow}) {
            EXPECT_EQ(m->text, "SELECT LEVEL");
            EXPECT_EQ(m->font, c.general ? general : display);
            // The spacing must go with the font actually shown: 1.1 belongs to the general font in
            // slot 1, 1.0 to the display font in slot 0.
            EXPECT_FLOAT_EQ(m->lineSpacing, c.general ? 1.1f : 1.0f);
        }
        // The label goes with its parent; the frame lets that finish before the next case builds
        // its own.
        engine::Destroy(parent);
        engine::Engine::RunFrames(1);
    }
}
