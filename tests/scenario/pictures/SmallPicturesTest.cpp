// Small faults of the real pictures: the menu backdrop drawn texel for pixel at the design size
// (a dark line near its right edge and a sun cut on the diagonal showed where the rasteriser
// lost its texture), the video panel's dim even over the whole screen at every shape, and the
// menu poles reaching the bottom of a 4:3 screen.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/Resources.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "game/platform/DesktopVideoPanel.h"
#include "support/Unwrap.h"

using engine::Engine;

namespace {

struct Frame {
    int w = 0, h = 0;
    std::vector<Uint8> rgba;
    const Uint8* At(int x, int y) const { return &rgba[(static_cast<size_t>(y) * w + x) * 4]; }
};

Frame Draw() {
    Engine::Frame(1.0 / 60);
    std::string error;
    SDL_Surface* s = Unwrap(engine::RenderDevice::ReadPixels(), error);
    EXPECT_NE(s, nullptr) << error;
    Frame f;
    if (!s) return f;
    f.w = s->w;
    f.h = s->h;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
        f.rgba.insert(f.rgba.end(), row, row + s->w * 4);
    }
    SDL_FreeSurface(s);
    return f;
}

class SmallPictures : public testing::Test {
protected:
    void TearDown() override { engine::Platform::Shutdown(); }
    void Start(int w, int h) {
        engine::PlatformOptions o;
        o.headless = true;
        o.offscreen = true;
        o.width = w;
        o.height = h;
        std::string error;
        ASSERT_TRUE(Unwrap(engine::Platform::Start(o), error)) << error;
        // The desktop player: its rewarded videos open the video panel.
        engine::Application::platform = engine::RuntimePlatform::LinuxPlayer;
    }
};

// At 960x540 the backdrop's 1280x800 texels show 1:1, centred: every pixel is its texel.
TEST_F(SmallPictures, TheMenuBackdropIsItsArtTexelForPixel) {
    Start(960, 540);
    auto* camera = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
    camera->transform()->SetPosition({0, 0, -10});
    camera->orthographicSize = 2.7f;
    auto sprite = engine::Resources::Load<engine::Sprite>("Sprites/Backdrop:SkyAndSea");
    ASSERT_NE(sprite, nullptr);
    ASSERT_EQ(sprite->rect.width, 1280);
    auto* backdrop = engine::GameObject::Create("Backdrop")->AddComponent<engine::SpriteRenderer>();
    backdrop->transform()->SetPosition({0, 0, 5});
    backdrop->sprite = sprite;
    const Frame f = Draw();
    SDL_Surface* art = sprite->texture->pixels();
    ASSERT_NE(art, nullptr);
    const int left = static_cast<int>(sprite->rect.x) + 160, top = static_cast<int>(sprite->rect.y) + 130;
    int wrong = 0, firstX = -1, firstY = -1;
    for (int y = 0; y < f.h; ++y)
        for (int x = 0; x < f.w; ++x) {
            const Uint8* p = f.At(x, y);
            const auto* t = static_cast<const Uint8*>(art->pixels) + (top + y) * art->pitch + (left + x) * 4;
            if (std::abs(p[0] - t[0]) > 6 || std::abs(p[1] - t[1]) > 6 || std::abs(p[2] - t[2]) > 6) {
                if (wrong++ == 0) firstX = x, firstY = y;
            }
        }
    EXPECT_EQ(wrong, 0) << "pixels that are not their texel, the first at (" << firstX << ", " << firstY
                        << ")";
}

// The dims alone over the still scene must darken every pixel to a quarter, at every shape.
TEST_F(SmallPictures, TheVideoPanelDimsTheWholeScreenEvenly) {
    for (auto [w, h] : {std::pair{960, 540}, std::pair{1024, 768}, std::pair{1920, 1080}}) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        Engine::Reset();
        Start(w, h);
        std::string error;
        ASSERT_TRUE(Unwrap(engine::SceneManager::LoadSceneNow("adpreview"), error)) << error;
        DesktopVideoPanel* panel = nullptr;
        for (int i = 0; i < 300 && !(panel = DesktopVideoPanel::Current()); ++i) Engine::Frame(1.0 / 60);
        ASSERT_NE(panel, nullptr) << "the preview never opened its video panel";
        Engine::RunFrames(10, 1.0 / 60);
        std::vector<engine::Renderer*> dims;
        for (auto* r : panel->gameObject()->GetComponentsInChildren<engine::Renderer>(true)) {
            const bool dim = r->gameObject()->name.rfind("Dim", 0) == 0;
            r->SetEnabled(dim);
            if (dim) dims.push_back(r);
        }
        ASSERT_FALSE(dims.empty());
        const Frame dimmed = Draw();
        for (auto* r : dims) r->SetEnabled(false);
        const Frame below = Draw();
        int wrong = 0, firstX = -1, firstY = -1;
        for (int y = 0; y < dimmed.h; ++y)
            for (int x = 0; x < dimmed.w; ++x)
                for (int c = 0; c < 3; ++c)
                    if (std::abs(dimmed.At(x, y)[c] - below.At(x, y)[c] / 4.0) > 3.0) {
                        if (wrong++ == 0) firstX = x, firstY = y;
                        break;
                    }
        EXPECT_EQ(wrong, 0) << "pixels not dimmed to a quarter, the first at (" << firstX << ", " << firstY
                            << ")";
    }
}

// On a 4:3 screen the view is taller than the design: the poles still run off the bottom.
TEST_F(SmallPictures, TheMenuPolesReachTheBottomOfATallerScreen) {
    Start(1024, 768);
    std::string error;
    ASSERT_TRUE(Unwrap(engine::SceneManager::LoadSceneNow("MainMenu"), error)) << error;
    Engine::RunFrames(120, 1.0 / 60);
    const Frame f = Draw();
    engine::Camera* camera = engine::Camera::main();
    ASSERT_NE(camera, nullptr);
    for (const char* name : {"Left", "Right"}) {
        engine::GameObject* pole = engine::GameObject::Find("MainMenu")
                                       ->transform()
                                       ->Find(std::string("Poles/") + name)
                                       ->gameObject();
        const int x =
            static_cast<int>(std::lround(camera->WorldToScreenPoint(pole->transform()->position()).x));
        for (int y = f.h - 20; y < f.h; ++y) {
            const Uint8* p = f.At(x, y);
            EXPECT_GT(p[0], p[2]) << name << " pole at (" << x << ", " << y << ") shows the sea, not bamboo";
        }
    }
}

}  // namespace
