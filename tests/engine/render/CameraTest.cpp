// Camera conversions between world, viewport and screen (bottom-left origin), with mirroring,
// viewport rectangles, perspective, other window shapes, and which camera is the main one.
#include <gtest/gtest.h>

#include "engine/render/Screen.h"
#include "support/RenderFixture.h"

using namespace engine;
using render_test::MakeCamera;

namespace {

class CameraTest : public render_test::RenderTest {};

void ExpectNear(const Vector3& a, const Vector3& b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

TEST_F(CameraTest, OrthographicWorldToScreenOnTheDesignScreen) {
    Camera* cam = MakeCamera(2.7f);
    EXPECT_EQ(cam->pixelWidth(), 960);
    EXPECT_EQ(cam->pixelHeight(), 540);
    EXPECT_NEAR(cam->aspect(), 960.0f / 540.0f, 1e-5f);
    struct Case {
        Vector3 world, screen;
    } cases[] = {
        {{0, 0, 0}, {480, 270, 10}},
        {{4.8f, 2.7f, 0}, {960, 540, 10}},
        {{-4.8f, -2.7f, 0}, {0, 0, 10}},
        {{1, -1, 5}, {580, 170, 15}},
    };
    for (auto& c : cases) {
        ExpectNear(cam->WorldToScreenPoint(c.world), c.screen);
        ExpectNear(cam->ScreenToWorldPoint(c.screen), c.world);
    }
    ExpectNear(cam->WorldToViewportPoint({4.8f, 0, 0}), {1, 0.5f, 10});
    // The top edge of the view at distance 10 (what the tracking borders use).
    EXPECT_NEAR(cam->ViewportToWorldPoint({0, 1, 10}).y, 2.7f, 1e-4f);
}

TEST_F(CameraTest, MirrorXRunsWorldXRightToLeft) {
    Camera* cam = MakeCamera(2.7f);
    cam->MirrorX = true;
    ExpectNear(cam->WorldToScreenPoint({4.8f, 2.7f, 0}), {0, 540, 10});
    ExpectNear(cam->WorldToScreenPoint({-1, 0, 0}), {580, 270, 10});
    ExpectNear(cam->WorldToViewportPoint({2.4f, 0, 0}), {0.25f, 0.5f, 10});
    ExpectNear(cam->ScreenToWorldPoint({0, 0, 10}), {4.8f, -2.7f, 0});
    ExpectNear(cam->ViewportToWorldPoint({0.75f, 0.5f, 10}), {-2.4f, 0, 0});
    // Picking follows the mirror: the ray through the left edge starts at world +x.
    Ray r = cam->ScreenPointToRay({0, 270, 0});
    ExpectNear(r.origin, {4.8f, 0, -10 + cam->nearClipPlane});
    ExpectNear(r.direction, {0, 0, 1});
}

TEST_F(CameraTest, FourByThreeWindowKeepsTheHeightAndWidensTheAspect) {
    StartNull(800, 600);
    Camera* cam = MakeCamera(3.0f);
    EXPECT_EQ(Screen::width(), 800);
    EXPECT_EQ(cam->pixelWidth(), 800);
    EXPECT_EQ(cam->pixelHeight(), 600);
    EXPECT_NEAR(cam->aspect(), 4.0f / 3.0f, 1e-5f);
    ExpectNear(cam->WorldToScreenPoint({4.0f, 3.0f, 0}), {800, 600, 10});
    ExpectNear(cam->ScreenToWorldPoint({400, 0, 10}), {0, -3.0f, 0});
    // A portrait phone screen.
    StartNull(540, 1170);
    EXPECT_NEAR(cam->aspect(), 540.0f / 1170.0f, 1e-5f);
    ExpectNear(cam->ViewportToWorldPoint({1, 1, 10}), {3.0f * 540.0f / 1170.0f, 3.0f, 0});
}

TEST_F(CameraTest, ViewportRectangleOffsetsScreenPoints) {
    Camera* cam = MakeCamera(2.7f);
    cam->rect = {0.5f, 0.0f, 0.5f, 1.0f};  // the right half
    Rect pr = cam->pixelRect();
    EXPECT_EQ(pr, Rect(480, 0, 480, 540));
    EXPECT_NEAR(cam->aspect(), 480.0f / 540.0f, 1e-5f);
    ExpectNear(cam->WorldToScreenPoint({0, 0, 0}), {720, 270, 10});
    ExpectNear(cam->ScreenToViewportPoint({480, 540, 3}), {0, 1, 3});
    // A rectangle reaching past the screen is clipped to it.
    cam->rect = {0.75f, 0.5f, 0.5f, 1.0f};
    EXPECT_EQ(cam->pixelRect(), Rect(720, 270, 240, 270));
}

TEST_F(CameraTest, RotatedAndPerspectiveCamerasRoundTrip) {
    Camera* cam = MakeCamera(2.0f, {1, 2, -10});
    cam->transform()->SetEulerAngles({0, 0, 90});
    // Rolled a quarter turn anticlockwise: its right axis is world +y, so a point above it
    // shows to the right of the centre (135 pixels per unit).
    Vector3 s = cam->WorldToScreenPoint({1, 3, 0});
    EXPECT_NEAR(s.x, 480 + 135, 1e-2f);
    EXPECT_NEAR(s.y, 270, 1e-2f);

    cam->transform()->SetEulerAngles({0, 0, 0});
    cam->orthographic = false;
    cam->fieldOfView = 60;
    for (bool mirror : {false, true}) {
        cam->MirrorX = mirror;
        for (Vector3 w : {Vector3{1, 2, 0}, Vector3{3, -1, 5}, Vector3{-2, 4, 20}}) {
            Vector3 sp = cam->WorldToScreenPoint(w);
            ExpectNear(cam->ScreenToWorldPoint(sp), w, 2e-3f);
            Ray r = cam->ScreenPointToRay(sp);
            // The ray from the camera through that pixel meets the point.
            float t = (w.z - r.origin.z) / r.direction.z;
            ExpectNear(r.GetPoint(t), w, 2e-3f);
        }
    }
    // The top edge at distance 10 is tan(30 deg) * 10 above the camera.
    EXPECT_NEAR(cam->ViewportToWorldPoint({0.5f, 1, 10}).y, 2 + std::tan(30 * Mathf::Deg2Rad) * 10, 1e-3f);
}

TEST_F(CameraTest, MainIsTheTaggedEnabledCameraElseTheFirst) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* a = MakeCamera();
    a->gameObject()->tag = "Untagged";
    Camera* b = MakeCamera();
    b->gameObject()->tag = "Untagged";
    EXPECT_EQ(Camera::main(), a);
    Camera* tagged = MakeCamera();
    EXPECT_EQ(Camera::main(), tagged);
    tagged->SetEnabled(false);
    EXPECT_EQ(Camera::main(), a);
    a->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), b);
    Destroy(b->gameObject());
    Engine::Frame(1.0 / 60);
    EXPECT_EQ(Camera::main(), nullptr);

    tagged->SetEnabled(true);
    a->gameObject()->SetActive(true);
    a->depth = 2;
    tagged->depth = -1;
    auto all = Camera::allCameras();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0], tagged);
    EXPECT_EQ(all[1], a);
}

}  // namespace
