// The software renderer's shortcuts (turned sprites filled once and copied, coloured quads
// drawn once into a texture) must draw what drawing directly did, and follow every change of
// what is drawn; flipped sprites still show their texture reversed.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "support/RenderFixture.h"
#include "support/Unwrap.h"

using namespace engine;
using namespace render_test;

namespace {

// Columns of changing colour, so a texel taken from the wrong place shows.
std::shared_ptr<Texture2D> StripedTexture(int w, int h) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            auto* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
            p[0] = static_cast<Uint8>(x * 255 / w);
            p[1] = static_cast<Uint8>(y * 255 / h);
            p[2] = static_cast<Uint8>((x * 7 + y * 3) % 256);
            p[3] = 255;
        }
    return Texture2D::FromSurface(s);
}

std::vector<Uint8> Frame() {
    Engine::Frame(1.0 / 60);
    std::string error;
    SDL_Surface* s = Unwrap(RenderDevice::ReadPixels(), error);
    EXPECT_NE(s, nullptr) << error;
    if (!s) return {};
    std::vector<Uint8> bytes(static_cast<Uint8*>(s->pixels),
                             static_cast<Uint8*>(s->pixels) + s->pitch * s->h);
    SDL_FreeSurface(s);
    return bytes;
}

class CachedDrawingTest : public RenderTest {
protected:
    // A turned sprite, a plain one, one flipped left to right and a coloured quad, half
    // transparent over a background sprite.
    void Build(const Vector3& turnedAt) {
        MakeCamera(0.9f);
        auto texture = StripedTexture(64, 48);
        auto* back = MakeSquare("back", {0, 0, 5}, {40, 90, 160, 255}, 4.0f);
        back->sortingOrder = -1;
        for (int i = 0; i < 3; ++i) {
            auto* go = GameObject::Create("sprite");
            go->transform()->SetPosition(i == 0 ? turnedAt : Vector3{-1.0f + i * 0.7f, 0.3f, 0});
            if (i == 0) go->transform()->SetEulerAngles({0, 0, 33});
            auto* sr = go->AddComponent<SpriteRenderer>();
            sr->sprite = Sprite::Create(texture, {0, 0, 64, 48});
            sr->flipX = i == 2;
            turned = i == 0 ? go : turned;
        }
        auto mesh = std::make_shared<Mesh>();
        mesh->vertices = {{-1.2f, -0.8f, 0}, {1.2f, -0.8f, 0}, {1.2f, -0.4f, 0}, {-1.2f, -0.4f, 0}};
        mesh->colors = {{1, 0, 0, 0.3f}, {0, 1, 0, 0.5f}, {0, 0, 1, 0.7f}, {1, 1, 1, 0.9f}};
        mesh->triangles = {0, 1, 2, 0, 2, 3};
        auto* panel = GameObject::Create("panel");
        panel->AddComponent<MeshFilter>()->mesh = mesh;
        panel->AddComponent<MeshRenderer>()->sortingOrder = 5;
    }
    GameObject* turned = nullptr;
};

TEST_F(CachedDrawingTest, RepeatedFramesDrawTheSamePixelsAsTheFirst) {
    StartOffscreen(320, 180);
    Build({0.4f, -0.1f, 0});
    auto first = Frame();  // drawn directly
    auto second = Frame();
    auto third = Frame();  // from the caches
    ASSERT_FALSE(first.empty());
    EXPECT_TRUE(first == second);
    EXPECT_TRUE(first == third);
}

TEST_F(CachedDrawingTest, AMovedTurnedSpriteIsDrawnWhereItIsNow) {
    const Vector3 moved{0.4137f, -0.0871f, 0};
    StartOffscreen(320, 180);
    Build({0.4f, -0.1f, 0});
    for (int i = 0; i < 3; ++i) Frame();
    turned->transform()->SetPosition(moved);
    auto afterMove = Frame();
    auto settled = Frame();
    Frame();
    auto cached = Frame();
    Platform::Shutdown();
    Engine::Reset();

    StartOffscreen(320, 180);
    Build(moved);
    auto direct = Frame();
    EXPECT_TRUE(afterMove == direct);
    EXPECT_TRUE(settled == direct);
    EXPECT_TRUE(cached == direct);
}

TEST_F(CachedDrawingTest, FlippedSpriteShowsItsTextureReversed) {
    StartOffscreen(320, 180);
    MakeCamera(0.9f);
    // Left half red, right half blue: flipped, blue comes first.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 100, 100, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Rect left{0, 0, 50, 100}, right{50, 0, 50, 100};
    SDL_FillRect(s, &left, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    SDL_FillRect(s, &right, SDL_MapRGBA(s->format, 0, 0, 255, 255));
    auto* sr = GameObject::Create("flipped")->AddComponent<SpriteRenderer>();
    sr->sprite = Sprite::Create(Texture2D::FromSurface(s), {0, 0, 100, 100});
    sr->flipX = true;
    Engine::Frame(1.0 / 60);
    FramePixels px;
    // The sprite covers x 110..210 of the 320-pixel frame (100 px at 100 px per unit here).
    EXPECT_TRUE(Near(px.At(130, 90), 0, 0, 255)) << px.At(130, 90).r << "," << px.At(130, 90).b;
    EXPECT_TRUE(Near(px.At(190, 90), 255, 0, 0)) << px.At(190, 90).r << "," << px.At(190, 90).b;
}

}  // namespace
