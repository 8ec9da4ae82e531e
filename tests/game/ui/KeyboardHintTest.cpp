// Key names beside buttons stay hidden until the player presses a key of the keyboard.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "game/ui/KeyboardHint.h"

using engine::Engine;

TEST(KeyboardHint, HiddenUntilAKeyboardKeyGoesDown) {
    auto* hint = engine::GameObject::Create("KeyLabel");
    auto* text = hint->AddComponent<engine::TextMesh>();
    text->text = "1";
    auto* cap = engine::GameObject::Create("Cap");
    cap->transform()->SetParent(hint->transform(), false);
    auto* picture = cap->AddComponent<engine::SpriteRenderer>();
    hint->AddComponent<Kestrum::UI::KeyboardHint>();
    Engine::RunFrames(2);
    EXPECT_FALSE(text->enabled());
    EXPECT_FALSE(picture->enabled());
    engine::Input::ScriptMouseButtonDown(0);  // a click is no reason to show key names
    Engine::RunFrames(2);
    EXPECT_FALSE(text->enabled());
    engine::Input::ScriptKeyDown(engine::KeyCode::Alpha1);
    Engine::RunFrames(2);
    EXPECT_TRUE(text->enabled());
    EXPECT_TRUE(picture->enabled());
}
