// The language menu of the real template: every flag says its language's own name, and the
// current language's flag is marked, also right after a choice.
#include <gtest/gtest.h>

#include <string>

#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/render/TextMesh.h"
#include "game/language/Texts.h"
#include "game/menus/LanguageMenu.h"
#include "game/ui/Touch.h"

using Kestrum::Language::Texts;

namespace {

// Builds the language menu straight from its prefab, without a scene, starts and shows it, and
// reads the flags and the mark from its grid. It then fires the flag buttons' events and checks
// both the language in use and the place of the mark.
TEST(LanguageMenuTemplate, FlagsCarryTheirOwnNamesAndTheCurrentOneIsMarked) {
    auto prefab = engine::Resources::Load<engine::Prefab>("Prefabs/Menus/Ingame/LanguageMenu");
    ASSERT_TRUE(prefab);
    engine::GameObject* root = engine::Instantiate(*prefab);
    auto* menu = root->GetComponent<LanguageMenu>();
    ASSERT_NE(menu, nullptr);
    menu->Go();
    engine::Engine::RunFrames(2);
    menu->Show(true, LanguageMenu::VIEW::DEFAULT);
    engine::Engine::RunFrames(2);
    engine::Transform* grid = root->transform()->Find("Grid");
    engine::Transform* mark = grid->Find("Current");
    ASSERT_NE(mark, nullptr);

    // Both lists are read by the same index, which is also the language's number: 7 is Chinese in
    // each. A change of order has to be made in both and match the enum.
    const char* flags[] = {"English", "Russian", "Spanish", "French",     "German",
                           "Dutch",   "Italian", "Chinese", "Portuguese", "Korean"};
    const char* names[] = {"English",    "Русский",  "Español", "Français",  "Deutsch",
                           "Nederlands", "Italiano", "中文",    "Português", "한국어"};
    for (int l = 0; l < 10; ++l) {
        engine::Transform* flag = grid->Find(flags[l]);
        ASSERT_NE(flag, nullptr) << flags[l];
        engine::Transform* name = flag->Find("Name");
        ASSERT_NE(name, nullptr) << flags[l];
        EXPECT_EQ(name->gameObject()->GetComponent<engine::TextMesh>()->text, names[l]);
    }
    // Chosen by its button, as a player would: the mark follows at once.
    for (int l : {7, 1, 0, 9}) {
        // No two choices in a row are the same, so from the second on the mark has to move.
        auto* button = grid->Find(flags[l])->gameObject()->GetComponent<Kestrum::UI::Touch>();
        ASSERT_NE(button, nullptr);
        // Raises the release event directly, with the button's own ID, so no touch is simulated.
        button->OnUp.Invoke(button->ID);
        engine::Engine::RunFrames(1);
        EXPECT_EQ(static_cast<int>(Texts::CurrentLanguage()), l);
        // Depth is left out, so the mark may lie in front of or behind its flag.
        const engine::Vector3 d = mark->position() - grid->Find(flags[l])->position();
        EXPECT_LT(std::abs(d.x) + std::abs(d.y), 0.01f) << "the mark is not on " << flags[l];
    }
}

}  // namespace
