// The key names beside the tap areas and the power-up buttons follow the player's bindings.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/TextMesh.h"
#include "game/core/Controls.h"
#include "game/ui/KeyboardHint.h"
#include "support/LevelSceneFixture.h"

namespace {

using ACTION = Controls::ACTION;

// Checks key hints in a loaded level, where seven actions must each have one, and on a lone hint
// built by hand. The lone hint writes its action's bound keys into the text of a child object, and
// a frame must run after each change before the text is read.
class KeyHints : public testsupport::LevelSceneTest {};

TEST_F(KeyHints, TheLevelNamesItsKeysByAction) {
    Load(0);
    engine::Engine::Frame(kDt);
    std::set<ACTION> named;
    for (auto* hint : engine::FindObjectsOfType<Kestrum::UI::KeyboardHint>(true)) named.insert(hint->Action);
    for (ACTION a : {ACTION::STEER_UP, ACTION::STEER_DOWN, ACTION::POWER_UP_1, ACTION::POWER_UP_2,
                     ACTION::POWER_UP_3, ACTION::POWER_UP_4, ACTION::BACK})
        EXPECT_TRUE(named.count(a)) << "no hint shows the keys of " << Controls::Name(a);
}

TEST(KeyHint, WritesTheBoundKeysAndFollowsARebinding) {
    auto* go = engine::GameObject::Create("Hint");
    auto* label = engine::GameObject::Create("Label");
    label->transform()->SetParent(go->transform(), false);
    auto* text = label->AddComponent<engine::TextMesh>();
    // A placeholder the hint has to overwrite, so a match below can only come from the hint.
    text->text = "as written";
    auto* hint = go->AddComponent<Kestrum::UI::KeyboardHint>();
    hint->Action = ACTION::STEER_UP;
    engine::Engine::Frame(1.0 / 60);
    EXPECT_EQ(text->text, "W / \u2191");
    // The new key replaces both old ones: the label goes from two names to "I" alone.
    ASSERT_TRUE(Controls::Rebind(ACTION::STEER_UP, engine::KeyCode::I));
    engine::Engine::Frame(1.0 / 60);
    EXPECT_EQ(text->text, "I");
}

}  // namespace
