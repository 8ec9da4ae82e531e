// The sandbox scene from the real content: it loads, its body falls, its button answers the
// mouse, and each language label's font has every glyph of its text.
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/render/Font.h"
#include "engine/render/SandboxButton.h"
#include "engine/render/TextMesh.h"

using namespace engine;

namespace {

class SandboxTest : public render_test::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        std::string error;
        ASSERT_TRUE(SceneManager::LoadSceneNow("sandbox", error)) << error;
    }
};

TEST_F(SandboxTest, TheBallFallsAndTheMoversMove) {
    GameObject* ball = GameObject::Find("Falling Ball");
    GameObject* coin = GameObject::Find("Coin");
    ASSERT_TRUE(ball && coin);
    float ballY = ball->transform()->position().y, coinX = coin->transform()->position().x;
    Engine::RunFrames(30);
    EXPECT_LT(ball->transform()->position().y, ballY - 0.5f);
    EXPECT_NE(coin->transform()->position().x, coinX);
    Engine::RunFrames(240);  // it comes to rest on the floor, not below it
    EXPECT_NEAR(ball->transform()->position().y, -1.64f + 0.5f, 0.1f);
}

TEST_F(SandboxTest, TheButtonLightsUpAndCountsClicks) {
    auto* button = GameObject::Find("Button")->GetComponent<SandboxButton>();
    auto* label = GameObject::Find("Button")->transform()->Find("Label")->gameObject()->GetComponent<TextMesh>();
    auto* sprite = button->GetComponent<SpriteRenderer>();
    Engine::RunFrames(1);
    EXPECT_EQ(label->text, "Clicks: 0");
    Input::ScriptMouseMove({820, 55});  // the button's middle on the interface camera
    Engine::RunFrames(1);
    EXPECT_TRUE(button->hovered());
    EXPECT_EQ(sprite->color, button->HoverColor);
    Input::ScriptMouseButtonDown(0);
    Engine::RunFrames(1);
    EXPECT_TRUE(button->held());
    EXPECT_EQ(sprite->sprite, button->Pressed);
    Input::ScriptMouseButtonUp(0);
    Engine::RunFrames(1);
    EXPECT_EQ(button->clicks(), 1);
    EXPECT_EQ(label->text, "Clicks: 1");
    EXPECT_EQ(sprite->sprite, button->Idle);
    // Pressed on the button but released elsewhere: no click.
    Input::ScriptMouseButtonDown(0);
    Engine::RunFrames(1);
    Input::ScriptMouseMove({100, 400});
    Input::ScriptMouseButtonUp(0);
    Engine::RunFrames(1);
    EXPECT_EQ(button->clicks(), 1);
    EXPECT_FALSE(button->hovered());
    EXPECT_EQ(sprite->color, Color::white());
}

TEST_F(SandboxTest, EveryLanguageLabelIsCoveredByItsFont) {
    for (const char* lang : {"English", "Dutch", "German", "French", "Spanish", "Italian", "Portuguese", "Russian",
                             "Korean", "Chinese"}) {
        GameObject* go = GameObject::Find(std::string("Label ") + lang);
        ASSERT_TRUE(go) << lang;
        auto* tm = go->GetComponent<TextMesh>();
        ASSERT_TRUE(tm && tm->font) << lang;
        EXPECT_TRUE(tm->font->MissingGlyphs(tm->text).empty()) << lang << ": " << tm->text;
    }
}

}  // namespace
