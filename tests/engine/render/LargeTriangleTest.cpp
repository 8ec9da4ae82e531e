// Large textured triangles from far inside a large atlas: SDL's software rasteriser wraps a
// 32-bit product for them and shows another part of the texture. The renderer cuts or turns
// such triangles first; the pieces must each be safe, cover exactly the same shape, and leave
// safe triangles alone. On screen, the sprite shows its own frame and nothing else.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/render/SoftwareTriangles.h"
#include "support/RenderFixture.h"

using namespace engine;
using namespace render_test;

namespace {

double Area(const std::vector<SDL_Vertex>& v, const std::vector<int>& idx) {
    double sum = 0;
    for (size_t t = 0; t + 2 < idx.size(); t += 3) {
        const SDL_FPoint a = v[idx[t]].position, b = v[idx[t + 1]].position, c = v[idx[t + 2]].position;
        sum += std::fabs((b.x - a.x) * double(c.y - a.y) - (b.y - a.y) * double(c.x - a.x)) / 2;
    }
    return sum;
}

// A quad of w x h pixels at (x, y), turned by `degrees`, showing texels [u0, u1] x [v0, v1].
std::vector<SDL_Vertex> Quad(float x, float y, float w, float h, float degrees, float u0, float v0, float u1,
                             float v1) {
    const float c = std::cos(degrees * 3.14159265f / 180), s = std::sin(degrees * 3.14159265f / 180);
    const float px[4] = {0, w, w, 0}, py[4] = {h, h, 0, 0}, us[4] = {u0, u1, u1, u0},
                vs[4] = {v1, v1, v0, v0};
    std::vector<SDL_Vertex> q(4);
    for (int i = 0; i < 4; ++i)
        q[i] = {{x + px[i] * c - py[i] * s, y + px[i] * s + py[i] * c}, {255, 255, 255, 255}, {us[i], vs[i]}};
    return q;
}

TEST(SoftwareTriangles, PiecesAreSafeCoverTheSameShapeAndSafeTrianglesStayAsTheyAre) {
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    struct Case {
        const char* what;
        std::vector<SDL_Vertex> quad;
        int texW, texH;
        bool overflows;
    };
    const Case cases[] = {
        {"a small sprite", Quad(100, 100, 64, 64, 0, 0.5f, 0.5f, 0.52f, 0.52f), 4096, 4096, false},
        {"the logo from the high-resolution sheet at 1080p",
         Quad(300, 150, 1320, 510, 0, 0.002f, 0.6f, 0.853f, 0.817f), 2068, 3196, true},
        {"a backdrop larger than the screen",
         Quad(-320, -360, 2560, 1600, 0, 0.0016f, 0.0025f, 0.998f, 0.9975f), 2568, 1608, true},
        {"a turned panel", Quad(600, -100, 1200, 900, 25, 0.1f, 0.3f, 0.9f, 0.95f), 2048, 4096, true},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(SoftwareTriangles::Overflows(c.quad[0], c.quad[1], c.quad[2], c.texW, c.texH) ||
                      SoftwareTriangles::Overflows(c.quad[0], c.quad[2], c.quad[3], c.texW, c.texH),
                  c.overflows)
            << c.what;
        std::vector<SDL_Vertex> v{{{1, 2}, {0, 0, 0, 0}, {0, 0}}};  // something already in the batch
        std::vector<int> out{0, 0, 0};
        SoftwareTriangles::Append(c.quad.data(), 4, idx, 6, c.texW, c.texH, v, out);
        ASSERT_EQ(out.size() % 3, 0u) << c.what;
        EXPECT_EQ(std::vector<int>(out.begin(), out.begin() + 3), (std::vector<int>{0, 0, 0})) << c.what;
        for (size_t t = 3; t < out.size(); t += 3)
            EXPECT_FALSE(
                SoftwareTriangles::Overflows(v[out[t]], v[out[t + 1]], v[out[t + 2]], c.texW, c.texH))
                << c.what << ", piece " << t / 3;
        for (const SDL_Vertex& p : v) {
            EXPECT_TRUE(p.tex_coord.x >= 0 && p.tex_coord.x <= 1 && p.tex_coord.y >= 0 && p.tex_coord.y <= 1)
                << c.what << ": SDL refuses texture coordinates outside 0-1";
        }
        const std::vector<int> mine(out.begin() + 3, out.end());
        EXPECT_NEAR(Area(v, mine), Area(c.quad, {0, 1, 2, 0, 2, 3}), 1.0) << c.what;
        if (!c.overflows) {
            EXPECT_EQ(v.size(), 5u) << c.what;
            EXPECT_EQ(mine, (std::vector<int>{1, 2, 3, 1, 3, 4})) << c.what;
        } else {
            EXPECT_GT(mine.size(), 6u) << c.what;
        }
    }
}

// An atlas much taller than wide: red everywhere but a green frame near its bottom, drawn
// large (plain and turned) on a 1920 x 1080 frame.
class LargeTriangleTest : public RenderTest {};

TEST_F(LargeTriangleTest, ALargeSpriteFromDeepInAnAtlasShowsOnlyItsFrame) {
    StartOffscreen(1920, 1080);
    MakeCamera(5.4f);  // 100 pixels per unit
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 512, 4096, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 255, 0, 0, 255));
    SDL_Rect frame{0, 3584, 512, 512};
    SDL_FillRect(s, &frame, SDL_MapRGBA(s->format, 0, 200, 0, 255));
    auto atlas = Texture2D::FromSurface(s);
    for (float degrees : {0.0f, 20.0f}) {
        auto* go = GameObject::Create("big");
        go->transform()->SetLocalScale({3.0f, 1.8f, 1});  // 1536 x 922 pixels
        go->transform()->SetEulerAngles({0, 0, degrees});
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->sprite = Sprite::Create(atlas, {0, 3584, 512, 512});
        Engine::Frame(1.0 / 60);
        Engine::Frame(1.0 / 60);  // a turned sprite standing still is drawn from its filled copy
        FramePixels f;
        int wrong = 0, seen = 0;
        for (int y = 300; y <= 780; y += 6)
            for (int x = 560; x <= 1360; x += 6) {
                ++seen;
                if (!Near(f.At(x, y), 0, 200, 0, 12)) ++wrong;
            }
        EXPECT_EQ(wrong, 0) << seen << " pixels inside the sprite turned by " << degrees;
        Destroy(go);
        Engine::Frame(1.0 / 60);
    }
}

}  // namespace
