// The sandbox scene from the real content: it loads, its body falls, its button answers the
// mouse, each language label's font has every glyph of its text, and its screenshot shows it all.
#include <gtest/gtest.h>

#include "engine/content/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/Font.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/sandbox/SandboxButton.h"
#include "support/RenderFixture.h"
#include "support/Unwrap.h"

using namespace engine;

namespace {

class SandboxTest : public render_test::RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        std::string error;
        ASSERT_TRUE(Unwrap(SceneManager::LoadSceneNow("sandbox"), error)) << error;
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
    auto* label =
        GameObject::Find("Button")->transform()->Find("Label")->gameObject()->GetComponent<TextMesh>();
    auto* sprite = button->GetComponent<SpriteRenderer>();
    // The looks must differ, or the checks below would compare a value with itself.
    ASSERT_TRUE(button->Idle && button->Pressed && button->Idle != button->Pressed);
    ASSERT_FALSE(button->HoverColor == Color::white());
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
    for (const char* lang : {"English", "Dutch", "German", "French", "Spanish", "Italian", "Portuguese",
                             "Russian", "Korean", "Chinese"}) {
        GameObject* go = GameObject::Find(std::string("Label ") + lang);
        ASSERT_TRUE(go) << lang;
        auto* tm = go->GetComponent<TextMesh>();
        ASSERT_TRUE(tm && tm->font) << lang;
        EXPECT_TRUE(tm->font->MissingGlyphs(tm->text).empty()) << lang << ": " << tm->text;
    }
}

// The look of this scene is the visual check of the renderer: frame 60 as a PNG of the design
// size, every sprite on the ground drawn, every language label drawn in ink across its width.
TEST_F(SandboxTest, ScreenshotIsTheDesignSizeAndShowsTheSpritesAndEveryLanguage) {
    PlatformOptions o;
    o.headless = true;
    o.screenshotPath = (dir / "sandbox.png").string();
    o.screenshotFrame = 60;
    std::string error;
    ASSERT_TRUE(Unwrap(Platform::Start(o), error)) << error;
    Engine::RunFrames(60);
    ASSERT_TRUE(Platform::ScreenshotWritten());
    SDL_Surface* raw = IMG_Load(o.screenshotPath.c_str());
    ASSERT_NE(raw, nullptr) << IMG_GetError();
    SDL_Surface* png = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->w, 960);
    EXPECT_EQ(png->h, 540);
    auto px = [&](int x, int y) {
        auto* p = static_cast<const Uint8*>(png->pixels) + y * png->pitch + x * 4;
        return render_test::Pixel{p[0], p[1], p[2]};
    };
    auto cameraFor = [](const GameObject* go) -> Camera* {
        for (Camera* c : Camera::allCameras())
            if (c->cullingMask & (1 << go->layer)) return c;
        return nullptr;
    };
    auto toImage = [](Camera* cam, const Vector3& world) {
        Vector3 s = cam->WorldToScreenPoint(world);
        return Vector2{s.x, 540.0f - s.y};
    };

    const render_test::Pixel sky{0x8f, 0xd3, 0xf4};
    for (const char* name :
         {"Zombie", "Zombie Walking", "Pirate", "Crate", "Crate Tilted", "Coin", "Button"}) {
        GameObject* go = GameObject::Find(name);
        ASSERT_TRUE(go && cameraFor(go)) << name;
        Vector2 at = toImage(cameraFor(go), go->GetComponent<SpriteRenderer>()->bounds().center);
        ASSERT_TRUE(at.x >= 0 && at.x < 960 && at.y >= 0 && at.y < 540) << name << " is off the frame";
        EXPECT_FALSE(
            render_test::Near(px(static_cast<int>(at.x), static_cast<int>(at.y)), sky.r, sky.g, sky.b, 12))
            << name << " is not drawn";
    }

    for (const char* lang : {"English", "Dutch", "German", "French", "Spanish", "Italian", "Portuguese",
                             "Russian", "Korean", "Chinese"}) {
        GameObject* go = GameObject::Find(std::string("Label ") + lang);
        ASSERT_TRUE(go) << lang;
        auto* tm = go->GetComponent<TextMesh>();
        Camera* cam = cameraFor(go);
        ASSERT_TRUE(cam) << lang;
        Bounds b = tm->bounds();
        Vector2 a = toImage(cam, b.min()), c = toImage(cam, b.max());
        const int x0 = std::max(0, static_cast<int>(std::min(a.x, c.x)));
        const int x1 = std::min(959, static_cast<int>(std::max(a.x, c.x)));
        const int y0 = std::max(0, static_cast<int>(std::min(a.y, c.y)));
        const int y1 = std::min(539, static_cast<int>(std::max(a.y, c.y)));
        ASSERT_GT(x1 - x0, 100) << lang;
        ASSERT_GT(y1 - y0, 10) << lang;
        // Ink in each quarter of the label's width: the whole line is there, not a blank or a stub.
        int quarters[4] = {};
        int ink = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                if (render_test::Near(px(x, y), 0x1d, 0x2b, 0x3a, 40)) {
                    ++ink;
                    ++quarters[std::min(3, 4 * (x - x0) / (x1 - x0 + 1))];
                }
        EXPECT_GT(ink, (x1 - x0) * (y1 - y0) / 20) << lang;
        for (int q = 0; q < 4; ++q) EXPECT_GT(quarters[q], ink / 10) << lang << ", quarter " << q;
    }
    SDL_FreeSurface(png);
}

}  // namespace
