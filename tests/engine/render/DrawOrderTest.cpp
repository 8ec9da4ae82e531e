// What each camera draws and in which order (sorting layer, order in layer, distance), and
// the geometry of affine sprites: rotation, non-uniform and negative scale, parents, flips.
#include <gtest/gtest.h>

#include "engine/content/ProjectSettings.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/TextMesh.h"
#include "support/RenderFixture.h"

using namespace engine;
using render_test::MakeCamera;
using render_test::MakeSquare;

namespace {

// Creates sprites and text labels in the engine's scene, then compares what SceneRenderer computes
// from them with values worked out by hand; no frame is rendered. The order tests turn the
// component list from DrawOrder into object names, so the object names identify what is drawn and
// must differ within a test. The geometry tests compare sprite corners, texture coordinates and
// device points with expected numbers. Objects register with the scene as they are created, and
// where sort keys tie, creation order is part of the expected result.
class DrawOrderTest : public render_test::RenderTest {};

// Takes Component pointers because the draw list mixes sprite renderers and text meshes; the
// list's order is kept.
std::vector<std::string> Names(const std::vector<Component*>& v) {
    std::vector<std::string> out;
    for (auto* c : v) out.push_back(c->gameObject()->name);
    return out;
}

// Every square sits at x = y = 0, so only layer, order, z and creation order can separate two of
// them.
SpriteRenderer* Square(const std::string& name, const char* layer, int order, float z) {
    auto* sr = MakeSquare(name, {0, 0, z}, {255, 255, 255, 255});
    sr->sortingLayerName = layer;
    sr->sortingOrder = order;
    return sr;
}

TEST_F(DrawOrderTest, SortingLayerThenOrderThenFartherFirst) {
    Camera* cam = MakeCamera();
    // Order -5 still comes last, because the sorting layer outranks the order within it.
    Square("ui", "UI", -5, 0);
    Square("bg far", "Background", 0, 5);
    Square("chars 2", "Characters", 2, 0);
    Square("chars 1 near", "Characters", 1, -1);
    Square("chars 1 far", "Characters", 1, 3);
    Square("default", "Default", 100, 0);
    // Order 0 puts it ahead of "default", which has order 100 in the same layer.
    Square("unknown layer", "NoSuchLayer", 0, 0);  // drawn as Default
    Square("bg near", "Background", 0, -2);
    EXPECT_EQ(Names(SceneRenderer::DrawOrder(*cam)),
              (std::vector<std::string>{"bg far", "bg near", "unknown layer", "default", "chars 1 far",
                                        "chars 1 near", "chars 2", "ui"}));
}

TEST_F(DrawOrderTest, EqualKeysKeepCreationOrderAndTextMeshesSortByTheirMeshRenderer) {
    Camera* cam = MakeCamera();
    Square("first", "World", 0, 0);
    Square("second", "World", 0, 0);
    auto* label = GameObject::Create("label");
    label->AddComponent<TextMesh>()->text = "hi";
    auto* mr = label->AddComponent<MeshRenderer>();
    mr->sortingLayerName = "Background";
    // Comes out before the squares although created after them, since Default sorts below World.
    auto* plain = GameObject::Create("plain text");  // no renderer: the Default layer
    plain->AddComponent<TextMesh>()->text = "x";
    EXPECT_EQ(Names(SceneRenderer::DrawOrder(*cam)),
              (std::vector<std::string>{"label", "plain text", "first", "second"}));
    // A disabled mesh renderer hides its text.
    mr->SetEnabled(false);
    EXPECT_EQ(Names(SceneRenderer::DrawOrder(*cam)),
              (std::vector<std::string>{"plain text", "first", "second"}));
}

TEST_F(DrawOrderTest, CullingMaskAndActivityDecideWhatIsDrawn) {
    Camera* world = MakeCamera();
    Camera* ui = MakeCamera();
    int uiLayer = ProjectSettings::NameToLayer("UI");
    world->cullingMask = ~(1 << uiLayer);
    ui->cullingMask = 1 << uiLayer;
    auto* button = Square("button", "UI", 0, 0);
    // The culling mask tests this object layer, which is set separately from the sorting layer
    // name passed to Square.
    button->gameObject()->layer = uiLayer;
    Square("crate", "World", 0, 0);
    auto* hidden = Square("hidden", "World", 0, 0);
    hidden->gameObject()->SetActive(false);
    auto* off = Square("off", "World", 0, 0);
    off->SetEnabled(false);
    auto* gone = Square("gone", "World", 0, 0);
    // Takes effect at once, so the list is right without running a frame first.
    DestroyImmediate(gone->gameObject());
    EXPECT_EQ(Names(SceneRenderer::DrawOrder(*world)), (std::vector<std::string>{"crate"}));
    EXPECT_EQ(Names(SceneRenderer::DrawOrder(*ui)), (std::vector<std::string>{"button"}));
    hidden->gameObject()->SetActive(true);
    off->SetEnabled(true);
    EXPECT_EQ(Names(SceneRenderer::DrawOrder(*world)), (std::vector<std::string>{"crate", "hidden", "off"}));
}

// Expected corners go in SpriteCorners order and may number at most four, the size of the arrays.
// A failed ASSERT leaves only this helper, and the calling test carries on.
void ExpectCorners(const SpriteRenderer& sr, std::initializer_list<Vector2> expected) {
    Vector3 c[4];
    Vector2 uv[4];
    ASSERT_TRUE(SceneRenderer::SpriteCorners(sr, c, uv));
    int i = 0;
    for (Vector2 e : expected) {
        EXPECT_NEAR(c[i].x, e.x, 1e-4f) << sr.gameObject()->name << " corner " << i;
        EXPECT_NEAR(c[i].y, e.y, 1e-4f) << sr.gameObject()->name << " corner " << i;
        ++i;
    }
}

TEST_F(DrawOrderTest, AffineSpriteCornersFollowTheTransformChain) {
    // A 2 x 1 unit sprite with its pivot at the bottom-left quarter point.
    auto texture = render_test::SolidTexture(400, 100, {255, 255, 255, 255});
    // At 100 pixels per unit the local corners span x -0.5 to 1.5 and y 0 to 1; the expectations
    // below start from these.
    auto sprite = Sprite::Create(texture, {0, 0, 200, 100}, {0.25f, 0.0f});
    auto make = [&](const char* name) {
        auto* sr = GameObject::Create(name)->AddComponent<SpriteRenderer>();
        sr->sprite = sprite;
        return sr;
    };
    // Corners: bottom-left, bottom-right, top-right, top-left of the unflipped sprite.
    auto* plain = make("plain");
    plain->transform()->SetPosition({1, 1, 0});
    ExpectCorners(*plain, {{0.5f, 1}, {2.5f, 1}, {2.5f, 2}, {0.5f, 2}});

    auto* turned = make("turned");
    turned->transform()->SetEulerAngles({0, 0, 90});
    // A quarter turn anticlockwise maps (x, y) to (-y, x), so bottom-right (1.5, 0) lands on (0,
    // 1.5).
    ExpectCorners(*turned, {{0, -0.5f}, {0, 1.5f}, {-1, 1.5f}, {-1, -0.5f}});

    auto* squashed = make("squashed");
    squashed->transform()->SetLocalScale({-2, 0.5f, 1});  // mirrored and squashed
    // Corners keep their index when mirrored: "bottom-left" (-0.5, 0) is now on the right, at (1,
    // 0).
    ExpectCorners(*squashed, {{1, 0}, {-3, 0}, {-3, 0.5f}, {1, 0.5f}});

    auto* flipped = make("flipped");
    flipped->flipX = true;
    flipped->flipY = true;
    // Flips mirror about the pivot, not the sprite's centre: x 1.5 becomes -1.5 and y 1 becomes
    // -1.
    ExpectCorners(*flipped, {{0.5f, 0}, {-1.5f, 0}, {-1.5f, -1}, {0.5f, -1}});

    auto* parent = GameObject::Create("parent");
    parent->transform()->SetPosition({10, 0, 0});
    parent->transform()->SetEulerAngles({0, 0, 180});
    parent->transform()->SetLocalScale({2, 2, 1});
    auto* child = make("child");
    child->transform()->SetParent(parent->transform(), false);
    child->transform()->SetLocalPosition({1, 0, 0});
    // Bottom-left (-0.5, 0) moves to (0.5, 0) by the local position, doubles to (1, 0), turns to
    // (-1, 0) and shifts to (9, 0).
    ExpectCorners(*child, {{9, 0}, {5, 0}, {5, -2}, {9, -2}});
    Bounds b = child->bounds();
    EXPECT_NEAR(b.min().x, 5, 1e-4f);
    EXPECT_NEAR(b.max().y, 0, 1e-4f);

    // Texture coordinates of the frame within its sheet (top-left origin), each a 64th of a
    // texel past its texel's edge so truncation lands on it.
    Vector3 c[4];
    Vector2 uv[4];
    ASSERT_TRUE(SceneRenderer::SpriteCorners(*plain, c, uv));
    const float tw = static_cast<float>(plain->sprite->texture->width());
    const float th = static_cast<float>(plain->sprite->texture->height());
    EXPECT_FLOAT_EQ(uv[0].x * tw, 1.0f / 64);
    // The frame fills the sheet's height, so its bottom edge plus the 64th would exceed 1 and is
    // held there.
    EXPECT_FLOAT_EQ(uv[0].y, 1.0f) << "never past the sheet's edge";
    // The frame is 200 of 400 pixels wide, hence half the sheet's width.
    EXPECT_FLOAT_EQ(uv[2].x * tw, 0.5f * tw + 1.0f / 64);
    EXPECT_FLOAT_EQ(uv[2].y * th, 1.0f / 64);
}

TEST_F(DrawOrderTest, DevicePointsMirrorWithTheCamera) {
    Camera* cam = MakeCamera(2.7f);
    // Device points run y downwards from the top-left. With half-height 2.7 on 540 pixels a unit
    // is 100 pixels, so x -4.8 gives 480 - 480 = 0.
    auto at = [&](Vector3 w) { return SceneRenderer::WorldToDevice(*cam, w); };
    EXPECT_EQ(at({0, 0, 0}), Vector2(480, 270));
    EXPECT_EQ(at({-4.8f, 2.7f, 0}), Vector2(0, 0));  // top-left of the frame
    cam->MirrorX = true;
    // Only x is mirrored; without the mirror this point would be at (960, 540).
    EXPECT_EQ(at({4.8f, -2.7f, 0}), Vector2(0, 540));
}

}  // namespace
