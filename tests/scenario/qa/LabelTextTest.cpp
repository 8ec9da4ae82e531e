// Every label of the real scenes and panels, in every language, as the player reads it: drawn
// with a font that has all its letters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/Resources.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/render/Font.h"
#include "engine/render/TextMesh.h"
#include "game/language/MultiLanguageText.h"
#include "game/language/TextTable.h"
#include "game/language/Texts.h"

using Kestrum::Language::MultiLanguageText;
using Kestrum::Language::Texts;
using Kestrum::Language::TextTable;
using LANGUAGE = Texts::LANGUAGE;

namespace {

std::string PathOf(const engine::Transform* t) {
    std::string path = t->gameObject()->name;
    for (const engine::Transform* p = t->parent(); p; p = p->parent()) path = p->gameObject()->name + "/" + path;
    return path;
}

// Loads a scene and puts the panels opened from code on top of it.
void LoadWithPanels(const std::string& scene) {
    std::string error;
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow(scene, error)) << error;
    for (const char* panel : {"Prefabs/Platform/DesktopVideoPanel", "Prefabs/Front/EditorPopup"}) {
        auto prefab = engine::Resources::Load<engine::Prefab>(panel);
        ASSERT_TRUE(prefab) << panel;
        engine::Instantiate(*prefab);
    }
    engine::Engine::RunFrames(2);
}

// Every label shows its text in `language`, also those on panels that are hidden now.
void Show(LANGUAGE language) {
    Texts::SetCurrentLanguage(language);
    for (auto* label : engine::FindObjectsOfType<MultiLanguageText>(true)) label->SetText(label->Content());
}

class Labels : public testing::TestWithParam<const char*> {};

TEST_P(Labels, EveryLabelIsDrawnWithAFontThatHasAllItsLetters) {
    ASSERT_NO_FATAL_FAILURE(LoadWithPanels(GetParam()));
    int checked = 0;
    for (int l = 0; l < static_cast<int>(LANGUAGE::TOTAL); ++l) {
        Show(static_cast<LANGUAGE>(l));
        for (auto* mesh : engine::FindObjectsOfType<engine::TextMesh>(true)) {
            if (mesh->text.empty()) continue;
            auto font = mesh->drawFont();
            ASSERT_TRUE(font) << PathOf(mesh->transform());
            const auto missing = font->MissingGlyphs(mesh->text);
            EXPECT_TRUE(missing.empty()) << PathOf(mesh->transform()) << " in "
                                         << TextTable::LanguageName(static_cast<LANGUAGE>(l)) << ": \""
                                         << mesh->text << "\" lacks U+" << std::hex
                                         << (missing.empty() ? 0u : static_cast<unsigned>(missing[0]));
            ++checked;
        }
    }
    EXPECT_GT(checked, 10);
}

// adpreview has no font list of its own: its labels live on the fallback chain alone.
INSTANTIATE_TEST_SUITE_P(RealScenes, Labels, testing::Values("MainMenu", "piratebay", "adpreview"));

}  // namespace
