// A frame that would draw what the last one drew is left alone; anything that changes the
// picture (a move, another texture, even one at a freed texture's address, an exposed window)
// draws it again. And the fast paths keep the picture: translucent texels shown texel for pixel
// still blend, opaque ones cover.
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/SceneRenderer.h"
#include "support/RenderFixture.h"

using namespace engine;
using namespace render_test;

namespace {

class FrameReuseTest : public RenderTest {};

TEST_F(FrameReuseTest, AnUnchangedFrameIsLeftAloneAndEveryChangeIsDrawn) {
    StartOffscreen(320, 180);
    MakeCamera(0.9f)->backgroundColor = Color(0, 0, 1);
    SpriteRenderer* square = MakeSquare("square", {0, 0, 0}, {255, 0, 0, 255});
    Engine::Frame(1.0 / 60);
    EXPECT_FALSE(SceneRenderer::FrameUnchanged()) << "the first frame is drawn";
    Engine::Frame(1.0 / 60);
    EXPECT_TRUE(SceneRenderer::FrameUnchanged());
    {
        FramePixels f;
        EXPECT_TRUE(Near(f.At(160, 90), 255, 0, 0)) << "the frame left alone still shows the square";
        EXPECT_TRUE(Near(f.At(5, 5), 0, 0, 255));
    }
    square->transform()->SetPosition({0.5f, 0, 0});
    Engine::Frame(1.0 / 60);
    EXPECT_FALSE(SceneRenderer::FrameUnchanged()) << "a move is drawn";
    {
        FramePixels f;
        EXPECT_TRUE(Near(f.At(200, 90), 255, 0, 0));
        EXPECT_TRUE(Near(f.At(100, 90), 0, 0, 255));
    }
    // Another texture of the same size in the same place. Made once the old one is freed it may
    // get the old one's address: freeing a texture is counted, and a count that moved draws.
    Engine::Frame(1.0 / 60);
    const uint64_t before = RenderDevice::texturesChanged();
    square->sprite.reset();
    EXPECT_GT(RenderDevice::texturesChanged(), before) << "a freed texture is counted";
    square->sprite = Sprite::Create(SolidTexture(100, 100, {0, 255, 0, 255}), {0, 0, 100, 100});
    Engine::Frame(1.0 / 60);
    EXPECT_FALSE(SceneRenderer::FrameUnchanged());
    {
        FramePixels f;
        EXPECT_TRUE(Near(f.At(200, 90), 0, 255, 0)) << "the new texture shows";
    }
    Engine::Frame(1.0 / 60);
    ASSERT_TRUE(SceneRenderer::FrameUnchanged());
    RenderDevice::NoteTexturesChanged();  // textures at the same addresses, other pixels
    Engine::Frame(1.0 / 60);
    EXPECT_FALSE(SceneRenderer::FrameUnchanged());
    Engine::Frame(1.0 / 60);
    ASSERT_TRUE(SceneRenderer::FrameUnchanged());
    RenderDevice::Invalidate();  // the window was exposed
    Engine::Frame(1.0 / 60);
    EXPECT_FALSE(SceneRenderer::FrameUnchanged());
}

TEST_F(FrameReuseTest, TexelForPixelCopiesBlendTranslucentTexelsAndCoverWithOpaqueOnes) {
    StartOffscreen(320, 180);
    MakeCamera(0.9f)->backgroundColor = Color(0, 0, 1);
    MakeSquare("glass", {-0.8f, 0, 0}, {255, 0, 0, 128});
    MakeSquare("wall", {0.8f, 0, 0}, {255, 0, 0, 255});
    Engine::Frame(1.0 / 60);
    FramePixels f;
    EXPECT_TRUE(Near(f.At(80, 90), 128, 0, 127, 3)) << "half red over the blue background";
    EXPECT_TRUE(Near(f.At(240, 90), 255, 0, 0)) << "the opaque square covers";
}

}  // namespace
