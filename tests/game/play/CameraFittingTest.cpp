/*
 * Tests the components that fit cameras and screen objects to the size and shape of the display. A
 * typical test sets a screen size, builds a camera and the component under test, directly or from
 * a template written to TempContent, then steps the engine by hand and checks a position, angle,
 * size or state. Components that act as soon as they are switched on go onto an inactive object,
 * are configured there, and only then activated. A screen change reaches AlignToCamera through
 * AlignManager, which raises CameraChanged when a listed camera differs from what it recorded.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "game/core/display/ResolutionSetter.h"
#include "game/play/AlignManager.h"
#include "game/play/AlignToCamera.h"
#include "game/play/CameraAspectRatioScanner.h"
#include "game/play/FOVLocker.h"
#include "game/play/KeepTargetInView.h"
#include "game/play/MobileShowUiAdapter.h"
#include "game/play/OrthoBoundsSnapper.h"
#include "game/play/OrthoSizeLocker.h"
#include "game/play/ResolutionSetter.h"
#include "game/play/SetSortingLayer.h"
#include "support/ScreenFixture.h"
#include "support/TempContent.h"
#include "support/Unwrap.h"

using testsupport::TempContent;

using engine::Engine;
using engine::Vector3;
using namespace Kestrum::UI;

namespace {

// A 1 x 1 unit sprite with a centred pivot: the anchor size alignment works with.
std::shared_ptr<engine::Sprite> UnitSprite() {
    // At 100 pixels to the unit this surface gives the 1 x 1 size. The pixels are left undrawn
    // because the tests read only the sprite's bounds.
    SDL_Surface* pixels = SDL_CreateRGBSurfaceWithFormat(0, 100, 100, 32, SDL_PIXELFORMAT_RGBA32);
    return engine::Sprite::Create(engine::Texture2D::FromSurface(pixels), {0, 0, 100, 100});
}

engine::Camera* MakeCamera(bool orthographic = true, float size = 5.0f) {
    auto* go = engine::GameObject::Create("Camera");
    // Objects at z = 0 lie 10 units in front of the camera, which is the depth the viewport
    // conversions below must pass.
    go->transform()->SetPosition({0, 0, -10});
    auto* cam = go->AddComponent<engine::Camera>();
    cam->orthographic = orthographic;
    // The orthographic size is half the view height, so size 5 at height 0 shows y from -5 to 5,
    // and the half width is 5 times the aspect ratio.
    cam->orthographicSize = size;
    return cam;
}

// A whole scene object from a template written for the test.
engine::GameObject* FromTemplate(TempContent& content, const std::string& json,
                                 const std::string& path = "Fixture/Object") {
    // The file gets the full suffix, while the load below uses the bare resource path.
    content.Write(path + ".prefab.json", json);
    std::string error;
    auto prefab = Unwrap(engine::Resources::TryLoad<engine::Prefab>(path), error);
    // EXPECT rather than ASSERT, since gtest's ASSERT macros need a function returning void. On a
    // failed load the reason is reported and null is returned, so callers check the result before
    // using it.
    EXPECT_TRUE(prefab) << error;
    return prefab ? engine::Instantiate(*prefab) : nullptr;
}

}  // namespace

// ---- camera tracking -------------------------------------------------------------------------

class KeepTargetInViewTest : public ScreenTest {
protected:
    TempContent content;
    KeepTargetInView* rig = nullptr;
    engine::Transform* lead = nullptr;

    // Builds the rig at height 0 with a new lead as its target. lag is the half width of the dead
    // zone and speed the share of the gap closed per second, so one step is gap x speed x frame
    // time. The lower border is fixed at -1; the upper one defaults to 4.
    void Make(float lag, float speed, float maxY = 4.0f) {
        auto* go = FromTemplate(content, R"({"name": "Rig", "components": [{"type": "KeepTargetInView",
            "_lag": )" + std::to_string(lag) +
                                             R"(, "_speed": )" + std::to_string(speed) + R"(, "_maxY": )" +
                                             std::to_string(maxY) + R"(, "_minY": -1}]})");
        ASSERT_NE(go, nullptr);
        rig = go->GetComponent<KeepTargetInView>();
        lead = engine::GameObject::Create("Lead")->transform();
        rig->SetTarget(lead);
    }
};

TEST_F(KeepTargetInViewTest, DeadZoneThenTracksPastTheLead) {
    Make(0.5f, 60.0f);
    // A gap of 0.4 is inside the dead zone of 0.5, so ten frames must leave the rig where it is.
    // The x of 3 is there to show that sideways distance is ignored.
    lead->SetPosition({3, 0.4f, 0});
    Engine::RunFrames(10, 0.02);
    EXPECT_EQ(rig->State(), KeepTargetInView::STATE::IDLE);
    EXPECT_EQ(rig->transform()->position().y, 0.0f);
    lead->SetPosition({3, 0.6f, 0});
    // The gap of 0.6 now exceeds 0.5. This frame only switches the state; the move comes with the
    // next one.
    Engine::Frame(0.02);
    EXPECT_EQ(rig->State(), KeepTargetInView::STATE::TRACKING_UP);
    Engine::Frame(0.02);  // step of 0.6 x 60 x 0.02: past the lead
    EXPECT_NEAR(rig->transform()->position().y, 0.72f, 1e-5f);
    EXPECT_EQ(rig->transform()->position().x, 0.0f) << "never sideways";
    // The rig stands at 0.72 and the lead at 0.6, so the gap of 0.12 is back inside the dead zone
    // and tracking ends, although the heights differ.
    Engine::Frame(0.02);
    EXPECT_EQ(rig->State(), KeepTargetInView::STATE::IDLE);
}

TEST_F(KeepTargetInViewTest, ClosesTheGapInProportionAndTracksDown) {
    Make(0.5f, 1.0f);
    lead->SetPosition({0, -2.0f, 0});
    // Two frames bring the new rig to TRACKING_DOWN without moving it. The third makes the first
    // step, 2 x 1 x 0.02 = 0.04.
    Engine::RunFrames(2, 0.02);
    EXPECT_EQ(rig->State(), KeepTargetInView::STATE::TRACKING_DOWN);
    Engine::Frame(0.02);
    EXPECT_NEAR(rig->transform()->position().y, -0.04f, 1e-5f);
    // Each step closes 2% of the remaining gap, so without a border the rig would pass -1 on about
    // the 35th step. 200 frames therefore test the border and not just a slow approach.
    Engine::RunFrames(200, 0.02);
    EXPECT_GT(rig->transform()->position().y, -1.0f) << "never below _minY";
}

TEST_F(KeepTargetInViewTest, StepThatWouldCrossTheBorderIsRefused) {
    Make(0.5f, 5.0f);
    rig->transform()->SetPosition({0, 3.95f, 0});
    lead->SetPosition({0, 4.95f, 0});  // d = 1: a step of 0.1 would reach 4.05
    Engine::RunFrames(20, 0.02);
    // The refused step is dropped whole, not shortened to end at 4. The gap of 1 stays open, so
    // the state remains TRACKING_UP while the rig stands still.
    EXPECT_EQ(rig->State(), KeepTargetInView::STATE::TRACKING_UP);
    EXPECT_NEAR(rig->transform()->position().y, 3.95f, 1e-6f);
}

TEST_F(KeepTargetInViewTest, WithoutTargetAimsAtTheFixedPoint) {
    Make(0.5f, 60.0f);
    // Started away from the no-target point (height 0), so standing still would not pass.
    rig->transform()->SetPosition({0, 2, 0});
    rig->SetTarget(nullptr);
    // The lead is placed above the rig on purpose: a rig still following it would step from 2 up
    // to 3.2 instead of going down.
    lead->SetPosition({0, 3, 0});
    Engine::RunFrames(10, 0.02);
    // One step of 2 x 60 x 0.02 down overshoots to -0.4, inside the dead zone round height 0.
    EXPECT_NEAR(rig->transform()->position().y, -0.4f, 1e-4f) << "the no-target point is at height 0";
    // Back to the same start with the lead set again, so the second half can only pass if the
    // destroyed target is noticed.
    rig->transform()->SetPosition({0, 2, 0});
    rig->SetTarget(lead);
    engine::DestroyImmediate(lead->gameObject());
    Engine::RunFrames(10, 0.02);  // a destroyed lead counts as none
    EXPECT_NEAR(rig->transform()->position().y, -0.4f, 1e-4f);
}

// The borders are the room left between the view and the markers. The view spans -5 to 5: the top
// marker at 10 leaves 10 - 5 = 5 upwards, and the bottom marker at -3 gives -3 + 5 = 2. The lower
// border is above the rig's own height of 0 because the view already reaches below the bottom
// marker.
TEST_F(KeepTargetInViewTest, VerticalBordersFromTheMarkersAndTheView) {
    auto* go = FromTemplate(content, R"({"name": "Rig", "components": [{"type": "KeepTargetInView",
        "_camera": "Cam", "_top": "Top", "_bottom": "Bottom"}], "children": [
        {"name": "Cam", "position": [0, 0, -10], "components": [{"type": "Camera", "orthographicSize": 5}]},
        {"name": "Top", "position": [0, 10, 0]}, {"name": "Bottom", "position": [0, -3, 0]}]})");
    ASSERT_NE(go, nullptr);
    auto* k = go->GetComponent<KeepTargetInView>();
    k->RecalculateVerticalBorders();
    // The top of the view is at height 5.
    EXPECT_NEAR(k->MaxY(), 5.0f, 1e-4f);
    EXPECT_NEAR(k->MinY(), 2.0f, 1e-4f);
}

// ---- aspect locks ----------------------------------------------------------------------------

class AspectLockTest : public ScreenTest {};

TEST_F(AspectLockTest, OrthoSizeKeepsTheDesignWidth) {
    struct Case {
        int w, h;
        bool allowSmaller;
        float expected;
    };
    const Case cases[] = {
        {960, 720, false, 6.6667f},   // 4:3 is narrower: the view grows
        {2520, 1080, false, 5.0f},    // 21:9 is wider: the design size stays
        {2520, 1080, true, 3.8095f},  // ... unless smaller is allowed
        {1920, 1080, false, 5.0f},
    };
    for (const auto& c : cases) {
        // Each row starts from a reset engine, and the screen gets its size before the camera and
        // the lock exist.
        Engine::Reset();
        SetScreen(c.w, c.h);
        auto* cam = MakeCamera();
        auto* lock = cam->gameObject()->AddComponent<OrthoSizeLocker>();
        lock->SetCamera(cam);
        lock->AllowSmallerSize = c.allowSmaller;
        Engine::Frame(0.01);
        EXPECT_NEAR(cam->orthographicSize, c.expected, 1e-3f) << c.w << "x" << c.h;
    }
}

TEST_F(AspectLockTest, ContinuousLockFollowsTheScreen) {
    SetScreen(960, 720);
    auto* cam = MakeCamera();
    auto* lock = cam->gameObject()->AddComponent<OrthoSizeLocker>();
    lock->SetCamera(cam);
    Engine::Frame(0.01);
    EXPECT_NEAR(cam->orthographicSize, 6.6667f, 1e-3f);
    SetScreen(1920, 1080);
    Engine::Frame(0.01);
    EXPECT_NEAR(cam->orthographicSize, 6.6667f, 1e-3f) << "locked once without Continuous";
    // Returning to 5 without AllowSmallerSize shows that the lock works from the design size and
    // not from the camera's current 6.6667, which would count 5 as smaller and refuse it.
    lock->Continuous = true;
    Engine::Frame(0.01);
    EXPECT_NEAR(cam->orthographicSize, 5.0f, 1e-3f);
}

TEST_F(AspectLockTest, FieldOfViewWidensOnNarrowScreens) {
    SetScreen(960, 720);
    auto* cam = MakeCamera(false);
    cam->fieldOfView = 60;
    auto* lock = cam->gameObject()->AddComponent<FOVLocker>();
    lock->SetCamera(cam);
    Engine::Frame(0.01);
    // Widths scale with the tangent of the half angle, not with the angle itself. Here tan 30 =
    // 0.5774 is multiplied by 4/3 to 0.7698, whose arctangent is 37.59 degrees, so the full angle
    // is 75.18.
    const float expected = 2 *
                           std::atan((16.0f / 9.0f) / (4.0f / 3.0f) * std::tan(30 * engine::Mathf::Deg2Rad)) *
                           engine::Mathf::Rad2Deg;
    EXPECT_NEAR(cam->fieldOfView, expected, 1e-3f);
    EXPECT_NEAR(cam->fieldOfView, 75.18f, 0.01f);
    // On a wider screen the design angle stays unless smaller is allowed.
    SetScreen(2520, 1080);
    lock->Continuous = true;
    Engine::Frame(0.01);
    EXPECT_NEAR(cam->fieldOfView, 60.0f, 1e-3f);
    // On 21:9 the same formula gives about 47.5 degrees; the test asks only that the angle drops
    // below the design value.
    lock->AllowSmallerFOV = true;
    Engine::Frame(0.01);
    EXPECT_LT(cam->fieldOfView, 60.0f);
}

// ---- pinning to the screen -------------------------------------------------------------------

class AlignTest : public ScreenTest {};

TEST_F(AlignTest, LeftEdgeStaysOnTheScreenEdgeAfterRotation) {
    SetScreen(960, 540);
    auto* cam = MakeCamera();
    auto* managerGo = engine::GameObject::Create("AlignManager");
    auto* manager = managerGo->AddComponent<AlignManager>();
    manager->CameraList = {cam};

    auto* button = engine::GameObject::Create("Button");
    auto* sprite = button->AddComponent<engine::SpriteRenderer>();
    sprite->sprite = UnitSprite();
    // Switched off before AlignToCamera is added, so that its first alignment runs with the
    // camera, container, anchor and percentages already set.
    button->SetActive(false);
    auto* align = button->AddComponent<AlignToCamera>();
    align->AlignCamera = cam;
    align->SetContainer(button->transform());
    align->AlignmentAnchor = sprite;
    align->HorizontalAlignment = AlignToCamera::ALIGN_HORIZONTAL::LEFT;
    align->VerticalAlignment = AlignToCamera::ALIGN_VERTICAL::TOP;
    // Percentages run from 0 at the left and bottom to 1 at the right and top, so this pair is the
    // top left corner.
    align->ScreenXPercentage = 0.0f;
    align->ScreenYPercentage = 1.0f;
    button->SetActive(true);
    Engine::Frame(0.01);
    // Asks the camera again on each call, so the same check holds before and after the rotation.
    // The 10 is the distance from the camera to the plane z = 0.
    auto leftEdge = [&] { return cam->ViewportToWorldPoint({0, 0.5f, 10}).x; };
    EXPECT_NEAR(sprite->bounds().min().x, leftEdge(), 1e-4f);
    EXPECT_NEAR(sprite->bounds().max().y, 5.0f, 1e-4f);

    int changes = 0;
    // Attached after the first frame, so that only signals caused by the rotation and later frames
    // are counted.
    auto sub = AlignManager::CameraChanged.Attach([&] { ++changes; });
    SetScreen(540, 960);  // the phone turned
    Engine::Frame(0.01);  // the manager notices; the button realigns on its next step
    Engine::Frame(0.01);
    EXPECT_EQ(changes, 1);
    EXPECT_NEAR(sprite->bounds().min().x, leftEdge(), 1e-4f);
    // The half width shrinks from 8.889 to 5 x 540 / 960 = 2.8125. Checking the number as well
    // guards against an edge and a button that are both stale.
    EXPECT_NEAR(leftEdge(), -5.0f * 540 / 960, 1e-4f);
    Engine::RunFrames(3, 0.01);
    EXPECT_EQ(changes, 1) << "no change, no signal";
}

TEST_F(AlignTest, NoneKeepsTheAxisAndNeedsAContainer) {
    auto* cam = MakeCamera();
    auto* go = engine::GameObject::Create("Label");
    go->transform()->SetPosition({1, 2, 0});
    go->SetActive(false);
    auto* align = go->AddComponent<AlignToCamera>();
    align->AlignCamera = cam;
    align->SetContainer(go->transform());
    align->HorizontalAlignment = AlignToCamera::ALIGN_HORIZONTAL::NONE;
    align->ScreenYPercentage = 0.0f;
    go->SetActive(true);
    Engine::Frame(0.01);
    EXPECT_NEAR(go->transform()->position().x, 1.0f, 1e-5f);
    // No anchor is set, so the object's own position lands on the bottom edge, with no half height
    // added.
    EXPECT_NEAR(go->transform()->position().y, -5.0f, 1e-4f);
    // Without a container nothing happens at all.
    align->SetContainer(nullptr);
    go->transform()->SetPosition({7, 7, 0});
    // Called directly, so the unchanged position cannot be explained by a frame in which no
    // alignment was due.
    align->Align();
    EXPECT_EQ(go->transform()->position(), (Vector3{7, 7, 0}));
}

TEST_F(AlignTest, ManagerWaitsForACameraList) {
    auto* manager = engine::GameObject::Create("AlignManager")->AddComponent<AlignManager>();
    Engine::RunFrames(3, 0.01);
    // With an empty CameraList the manager stays in LIMBO however many frames pass; the first
    // frame with a camera in the list makes it READY.
    EXPECT_EQ(manager->State(), AlignManager::STATE::LIMBO);
    manager->CameraList = {MakeCamera()};
    Engine::Frame(0.01);
    EXPECT_EQ(manager->State(), AlignManager::STATE::READY);
    int changes = 0;
    auto sub = AlignManager::CameraChanged.Attach([&] { ++changes; });
    // A change of size counts as a camera change just as a change of screen shape does.
    manager->CameraList[0]->orthographicSize = 7;
    Engine::Frame(0.01);
    EXPECT_EQ(changes, 1);
    Engine::Frame(0.01);
    EXPECT_EQ(changes, 1) << "the new size was recorded";
}

TEST_F(AlignTest, ManagerSignalsOnceForSeveralCameras) {
    auto* manager = engine::GameObject::Create("AlignManager")->AddComponent<AlignManager>();
    auto* world = MakeCamera();
    auto* ui = MakeCamera(true, 2.7f);
    manager->CameraList = {world, ui};
    Engine::Frame(0.01);
    ASSERT_EQ(manager->State(), AlignManager::STATE::READY);
    int changes = 0;
    auto sub = AlignManager::CameraChanged.Attach([&] { ++changes; });
    // The signal is raised once per pass and not once per camera, so listeners realign a single
    // time.
    SetScreen(540, 960);  // both cameras change shape at once
    Engine::Frame(0.01);
    EXPECT_EQ(changes, 1);
    // Changing the last camera in the list alone shows that the manager looks past the first
    // entry.
    ui->orthographicSize = 3;  // only the second one
    Engine::Frame(0.01);
    EXPECT_EQ(changes, 2);
}

TEST_F(AlignTest, EdgesClampsAndDepthAxis) {
    // A 1 x 1 anchor under an orthographic camera of size 5 at z = -10 on a 960 x 540 screen:
    // the view spans x in [-8.889, 8.889] and y in [-5, 5].
    struct Case {
        const char* fields;
        Vector3 expected;
    };
    // 5 x 960 / 540 = 8.889. A right-aligned 1 x 1 anchor touches this edge with its side, so the
    // object itself sits half a unit inside, at 8.389. The clamps limit the object's position
    // after alignment: 8.389 is cut to 5, and a top-aligned 4.5 is cut to 3. An axis set to NONE
    // keeps the template's value, here y = 2.
    const float edge = 5.0f * 960 / 540;
    const Case cases[] = {
        {R"("HorizontalAlignment": "RIGHT", "VerticalAlignment": "BOTTOM", "ScreenXPercentage": 1, "ScreenYPercentage": 0)",
         {edge - 0.5f, -4.5f, 0}},
        {R"("ScreenXPercentage": 0.5, "ScreenYPercentage": 0.5)", {0, 0, 0}},
        {R"("HorizontalAlignment": "LEFT", "VerticalAlignment": "NONE", "ScreenXPercentage": 0)",
         {-edge + 0.5f, 2, 0}},
        {R"("HorizontalAlignment": "RIGHT", "ScreenXPercentage": 1, "ScreenYPercentage": 0.5,
            "_clampX": true, "_minClamp": [-5, -1, 0], "_maxClamp": [5, 1, 0])",
         {5, 0, 0}},
        {R"("HorizontalAlignment": "LEFT", "ScreenXPercentage": 0, "ScreenYPercentage": 0.5,
            "_clampX": true, "_minClamp": [-5, -1, 0], "_maxClamp": [5, 1, 0])",
         {-5, 0, 0}},
        {R"("VerticalAlignment": "TOP", "ScreenXPercentage": 0.5, "ScreenYPercentage": 1,
            "_clampY": true, "_minClamp": [0, -3, 0], "_maxClamp": [0, 3, 0])",
         {0, 3, 0}},
        {R"("VerticalAlignment": "BOTTOM", "ScreenXPercentage": 0.5, "ScreenYPercentage": 0,
            "_clampY": true, "_minClamp": [0, -3, 0], "_maxClamp": [0, 3, 0])",
         {0, -3, 0}},
        // The depth is measured along x here (1 unit), so the object lands 1 unit in front of the camera.
        {R"("ScreenXPercentage": 0.5, "ScreenYPercentage": 0.5, "DepthAxis": "X")", {0, 0, -9}},
    };
    // Numbers the templates, so the eight rows are written to and loaded from separate paths,
    // Fixture/Align0 to Fixture/Align7.
    int row = 0;
    for (const auto& c : cases) {
        Engine::Reset();
        SetScreen(960, 540);
        TempContent content;
        auto* cam = MakeCamera();
        auto* go = FromTemplate(content,
                                std::string(R"({"name": "Label", "position": [1, 2, 0], "components": [
            {"type": "SpriteRenderer"}, {"type": "AlignToCamera", "_container": "", )") +
                                    c.fields + "}]}",
                                "Fixture/Align" + std::to_string(row++));
        ASSERT_NE(go, nullptr) << c.fields;
        auto* sprite = go->GetComponent<engine::SpriteRenderer>();
        sprite->sprite = UnitSprite();
        auto* align = go->GetComponent<AlignToCamera>();
        align->AlignCamera = cam;
        align->AlignmentAnchor = sprite;
        align->Align();  // the creation-time alignment ran before the anchor had a sprite
        const Vector3 p = go->transform()->position();
        EXPECT_NEAR(p.x, c.expected.x, 1e-3f) << c.fields;
        EXPECT_NEAR(p.y, c.expected.y, 1e-3f) << c.fields;
        EXPECT_NEAR(p.z, c.expected.z, 1e-3f) << c.fields;
    }
}

TEST_F(AlignTest, ContinuousAlignFollowsAMovingCamera) {
    auto* cam = MakeCamera();
    auto* go = engine::GameObject::Create("Label");
    go->SetActive(false);
    auto* align = go->AddComponent<AlignToCamera>();
    align->AlignCamera = cam;
    align->SetContainer(go->transform());
    align->ScreenXPercentage = 0.5f;
    align->ScreenYPercentage = 0.0f;
    go->SetActive(true);
    Engine::Frame(0.01);
    EXPECT_NEAR(go->transform()->position().y, -5.0f, 1e-4f);
    // There is no AlignManager in this test, so nothing signals the move and only Continuous can
    // make the label follow.
    cam->transform()->SetPosition({0, 2, -10});
    Engine::Frame(0.01);
    EXPECT_NEAR(go->transform()->position().y, -5.0f, 1e-4f) << "no camera change signalled: stays put";
    align->Continuous = true;
    Engine::Frame(0.01);
    // The camera at height 2 sees down to 2 - 5 = -3.
    EXPECT_NEAR(go->transform()->position().y, -3.0f, 1e-4f);
}

// ---- borders and markers ---------------------------------------------------------------------

TEST_F(AlignTest, BorderScannerFollowsTheViewAngles) {
    TempContent content;
    auto* go =
        FromTemplate(content, R"({"name": "Scanner", "components": [{"type": "CameraAspectRatioScanner",
        "_camera": "Cam", "_cameraBorderLeft": "Left", "_cameraBorderRight": "Right", "_cameraBorderTop": "Top"}],
        "children": [{"name": "Cam", "components": [{"type": "Camera", "orthographic": false, "fieldOfView": 60}]},
        {"name": "Left", "rotation": [10, 0, 0]}, {"name": "Right"}, {"name": "Top"}]})");
    ASSERT_NE(go, nullptr);
    Engine::Frame(0.01);
    auto* s = go->GetComponent<CameraAspectRatioScanner>();
    // Half the horizontal view angle, derived from the vertical 60 degrees: 16/9 x tan 30 =
    // 1.0264, which is about 45.75 degrees.
    const float angle =
        std::atan(16.0f / 9.0f * std::tan(30 * engine::Mathf::Deg2Rad)) * engine::Mathf::Rad2Deg;
    EXPECT_NEAR(s->Angle, angle, 1e-3f);
    EXPECT_NEAR(go->transform()->Find("Right")->localEulerAngles().y, angle, 1e-3f);
    const Vector3 left = go->transform()->Find("Left")->localEulerAngles();
    // Euler angles are read back between 0 and 360, so a turn of -45.75 appears as 314.25, and the
    // top border's tilt of -30 as 330.
    EXPECT_NEAR(left.y, 360.0f - angle, 1e-3f);
    EXPECT_NEAR(left.x, 10.0f, 1e-3f) << "the other angles are kept";
    EXPECT_NEAR(go->transform()->Find("Top")->eulerAngles().x, 330.0f, 1e-3f);
}

// Only the right marker is assigned, so this also covers a snapper whose other markers are left
// unset.
TEST_F(AlignTest, EdgeMarkersSitOnTheScreenEdges) {
    TempContent content;
    auto* go = FromTemplate(content, R"({"name": "Snapper", "components": [{"type": "OrthoBoundsSnapper",
        "_camera": "Cam", "_right": "Right"}], "children": [
        {"name": "Cam", "position": [0, 0, -10], "components": [{"type": "Camera", "orthographicSize": 5}]},
        {"name": "Right"}]})");
    ASSERT_NE(go, nullptr);
    Engine::Frame(0.01);
    EXPECT_NEAR(go->transform()->Find("Right")->position().x, 5.0f * 960 / 540, 1e-3f);
    EXPECT_NEAR(go->transform()->Find("Right")->position().y, 0.0f, 1e-4f);
}

TEST_F(AlignTest, EdgeMarkersSkipTheRecordedAspect) {
    // 1000 / 500 is exactly the recorded ratio of 2, so the markers must stay at the origin until
    // the shape changes. 960 x 540 has the ratio 1.778, and both are then moved to 8.889 on their
    // own side.
    SetScreen(1000, 500);
    TempContent content;
    auto* go = FromTemplate(content, R"({"name": "Snapper", "components": [{"type": "OrthoBoundsSnapper",
        "_camera": "Cam", "_left": "Left", "_right": "Right", "_lastAspectRatio": 2}], "children": [
        {"name": "Cam", "position": [0, 0, -10], "components": [{"type": "Camera", "orthographicSize": 5}]},
        {"name": "Left"}, {"name": "Right"}]})");
    ASSERT_NE(go, nullptr);
    auto* left = go->transform()->Find("Left");
    auto* right = go->transform()->Find("Right");
    Engine::RunFrames(2, 0.01);
    EXPECT_EQ(left->position(), (Vector3{0, 0, 0})) << "the screen has the recorded shape";
    EXPECT_EQ(right->position(), (Vector3{0, 0, 0}));
    SetScreen(960, 540);
    Engine::Frame(0.01);
    EXPECT_NEAR(left->position().x, -5.0f * 960 / 540, 1e-3f);
    EXPECT_NEAR(right->position().x, 5.0f * 960 / 540, 1e-3f);
}

// ---- resolution, draw order, platform --------------------------------------------------------

TEST(ResolutionSetter, CapsTheLongSide) {
    using Kestrum::Core::Display::ResolutionSetter;
    struct Case {
        int w, h;
        bool capped;
        int outW, outH;
    };
    // A landscape or square screen is limited to a width of 960 and a portrait one to a height of
    // 540; the other side follows in proportion, with the fraction dropped. 1080 x 2340 gives 540
    // x 1080 / 2340 = 249.2, so 249, and 540 x 960 gives 303.75, so 303. 800 x 600 is left alone
    // because only the long side is compared, and a size of zero is never capped.
    const Case cases[] = {
        {1080, 2340, true, 249, 540}, {2340, 1080, true, 960, 443}, {960, 540, false, 0, 0},
        {540, 960, true, 303, 540},   {1000, 1000, true, 960, 960}, {800, 600, false, 0, 0},
        {0, 0, false, 0, 0},
    };
    for (const auto& c : cases) {
        int w = 0, h = 0;
        EXPECT_EQ(ResolutionSetter::CappedSize(c.w, c.h, 960, 540, w, h), c.capped) << c.w << "x" << c.h;
        // The output sizes are compared only for capped rows; for the others the return value is
        // the whole result.
        if (c.capped) {
            EXPECT_EQ(w, c.outW) << c.w << "x" << c.h;
            EXPECT_EQ(h, c.outH) << c.w << "x" << c.h;
        }
    }
}

// Two different classes share the name ResolutionSetter: the one in Core::Display reduces the
// render resolution and the unqualified one sets the frame rate. No frame is run, so both must act
// while being added.
TEST_F(AlignTest, ResolutionSettersAtCreation) {
    SetScreen(2340, 1080);
    engine::GameObject::Create("Display")->AddComponent<Kestrum::Core::Display::ResolutionSetter>();
    int w = 0, h = 0;
    engine::Screen::renderResolution(w, h);
    EXPECT_EQ(w, 960);
    EXPECT_EQ(h, 443);
    engine::GameObject::Create("Game")->AddComponent<ResolutionSetter>();
    EXPECT_EQ(engine::Application::targetFrameRate, 30);
}

TEST(SetSortingLayer, AppliesToTheMeshRenderer) {
    auto* go = engine::GameObject::Create("Mesh");
    auto* r = go->AddComponent<engine::MeshRenderer>();
    // Inactive while the layer and order are filled in, because the component copies them to the
    // renderer on activation, before any frame runs.
    go->SetActive(false);
    auto* s = go->AddComponent<SetSortingLayer>();
    s->SortingLayerName = "UI";
    s->SortingOrder = 12;
    go->SetActive(true);
    EXPECT_EQ(r->sortingLayerName, "UI");
    EXPECT_EQ(r->sortingOrder, 12);
    engine::GameObject::Create("Bare")->AddComponent<SetSortingLayer>();  // no renderer: nothing to do
}

// The expected results treat the running platform as Android: an object marked Android stays
// active and one marked Ios is switched off.
TEST(MobileShowUiAdapter, HidesObjectsMadeForTheOtherPhone) {
    for (auto [platform, active] : {std::pair{MobileShowUiAdapter::UsePlatform::Android, true},
                                    std::pair{MobileShowUiAdapter::UsePlatform::Ios, false}}) {
        auto* go = engine::GameObject::Create("Banner");
        go->SetActive(false);
        go->AddComponent<MobileShowUiAdapter>()->platformShow = platform;
        // The adapter may undo this call from within: for Ios the object is already inactive again
        // when activeSelf is read, with no frame in between.
        go->SetActive(true);
        EXPECT_EQ(go->activeSelf(), active);
    }
}
