#pragma once
// Helpers for the drawing suites: a private content root for images and atlases written by
// the test, code-made textures, and an offscreen frame to read pixels from.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "support/Unwrap.h"

namespace render_test {

class RenderTest : public testing::Test {
protected:
    void SetUp() override {
        _roots = engine::Resources::SearchRoots();
        auto* info = testing::UnitTest::GetInstance()->current_test_info();
        dir = std::filesystem::temp_directory_path() /
              ("ht-render-" + std::to_string(getpid()) + "-" + info->test_suite_name() + "-" + info->name());
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        engine::Platform::Shutdown();
        engine::Resources::SetSearchRoots(_roots);
        std::filesystem::remove_all(dir);
    }

    // Content below `dir` only (the real content stays out of the way).
    void UseOwnContent() { engine::Resources::SetSearchRoots({dir.string()}); }

    void Write(const std::string& rel, const std::string& text) {
        auto p = dir / rel;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }
    // A PNG of one colour.
    void WritePng(const std::string& rel, int w, int h, SDL_Color c = {255, 0, 0, 255}) {
        auto p = dir / rel;
        std::filesystem::create_directories(p.parent_path());
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
        ASSERT_EQ(IMG_SavePNG(s, p.string().c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(s);
    }

    // Headless, drawing into an offscreen frame of w x h.
    void StartOffscreen(int w = 320, int h = 180) {
        engine::PlatformOptions o;
        o.headless = true;
        o.offscreen = true;
        o.width = w;
        o.height = h;
        std::string error;
        ASSERT_TRUE(Unwrap(engine::Platform::Start(o), error)) << error;
    }
    // Headless without drawing, only the screen size.
    void StartNull(int w, int h) {
        engine::PlatformOptions o;
        o.headless = true;
        o.width = w;
        o.height = h;
        std::string error;
        ASSERT_TRUE(Unwrap(engine::Platform::Start(o), error)) << error;
    }

    std::filesystem::path dir;

private:
    std::vector<std::string> _roots;
};

// A texture of one colour, made in code.
inline std::shared_ptr<engine::Texture2D> SolidTexture(int w, int h, SDL_Color c) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
    return engine::Texture2D::FromSurface(s);
}

inline engine::Camera* MakeCamera(float size = 2.7f, const engine::Vector3& at = {0, 0, -10}) {
    auto* go = engine::GameObject::Create("Camera");
    go->tag = "MainCamera";
    go->transform()->SetPosition(at);
    auto* cam = go->AddComponent<engine::Camera>();
    cam->orthographicSize = size;
    return cam;
}

// A sprite renderer showing a solid square `units` world units wide, centred on its pivot.
inline engine::SpriteRenderer* MakeSquare(const std::string& name, const engine::Vector3& at, SDL_Color c,
                                          float units = 1.0f) {
    auto* go = engine::GameObject::Create(name);
    go->transform()->SetPosition(at);
    auto* sr = go->AddComponent<engine::SpriteRenderer>();
    int px = static_cast<int>(units * 100);
    sr->sprite = engine::Sprite::Create(SolidTexture(px, px, c), {0, 0, float(px), float(px)});
    return sr;
}

struct Pixel {
    int r, g, b;
};

// The last drawn frame; pixel (x, y) counted from the top-left.
class FramePixels {
public:
    FramePixels() {
        std::string error;
        _s = Unwrap(engine::RenderDevice::ReadPixels(), error);
        EXPECT_NE(_s, nullptr) << error;
    }
    ~FramePixels() {
        if (_s) SDL_FreeSurface(_s);
    }
    FramePixels(const FramePixels&) = delete;
    FramePixels& operator=(const FramePixels&) = delete;
    Pixel At(int x, int y) const {
        auto* p = static_cast<const Uint8*>(_s->pixels) + y * _s->pitch + x * 4;
        return {p[0], p[1], p[2]};
    }
    int width() const { return _s ? _s->w : 0; }
    int height() const { return _s ? _s->h : 0; }

private:
    SDL_Surface* _s = nullptr;
};

inline bool Near(Pixel p, int r, int g, int b, int tol = 8) {
    return std::abs(p.r - r) <= tol && std::abs(p.g - g) <= tol && std::abs(p.b - b) <= tol;
}

}  // namespace render_test
