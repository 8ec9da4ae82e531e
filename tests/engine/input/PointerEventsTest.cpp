// Pointer events from touches and the mouse on objects with 3D volumes, found by a ray from the
// camera: enter/down/up/exit sequences, sliding between volumes, masks, disabled handlers.
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/platform/PlatformEvents.h"
#include "engine/render/Camera.h"

using namespace engine;

namespace {

std::vector<std::string> g_log;

class PointerLog : public Component {
public:
    void OnPointerEnter(const PointerEvent& e) override { Add("enter", e); }
    void OnPointerDown(const PointerEvent& e) override { Add("down", e); }
    void OnPointerUp(const PointerEvent& e) override { Add("up", e); }
    void OnPointerExit(const PointerEvent& e) override { Add("exit", e); }
    PointerEvent last;

private:
    void Add(const char* what, const PointerEvent& e) {
        last = e;
        g_log.push_back(name() + " " + what + " " + std::to_string(e.pointerId));
    }
};

using Log = std::vector<std::string>;

// The screen is 960 x 540 pixels and shows 9.6 x 5.4 world units: 100 pixels per unit, the
// world origin in the middle.
class PointerEventsTest : public testing::Test {
protected:
    void SetUp() override {
        g_log.clear();
        GameObject* cam = GameObject::Create("camera");
        cam->tag = "MainCamera";
        cam->transform()->SetPosition({0, 0, -10});
        _camera = cam->AddComponent<Camera>();
        _camera->orthographicSize = 2.7f;
    }
    static PointerLog* Button(const std::string& name, float x, int layer = 0) {
        GameObject* go = GameObject::Create(name);
        go->layer = layer;
        go->transform()->SetPosition({x, 0, 0});
        go->AddComponent<BoxCollider>()->isTrigger = true;
        return go->AddComponent<PointerLog>();
    }
    static Vector2 Over(float worldX) { return {480 + worldX * 100, 270}; }
    static Log Step() {
        Engine::Frame(1.0 / 60.0);
        return std::exchange(g_log, {});
    }
    Camera* _camera = nullptr;
};

TEST_F(PointerEventsTest, TouchPressHoldRelease) {
    PointerLog* a = Button("a", 0);
    Input::ScriptTouchBegin(0, Over(0));
    EXPECT_EQ(Step(), (Log{"a enter 0", "a down 0"}));
    EXPECT_EQ(a->last.screenPosition, Over(0));
    EXPECT_NEAR(a->last.worldPosition.z, -0.5f, 1e-4);  // where the ray met the box
    Input::ScriptTouchMove(0, Over(0.2f));
    EXPECT_EQ(Step(), Log{});
    EXPECT_EQ(Step(), Log{});
    Input::ScriptTouchEnd(0);
    EXPECT_EQ(Step(), (Log{"a up 0", "a exit 0"}));
    EXPECT_EQ(Step(), Log{});
}

TEST_F(PointerEventsTest, SlidingAcrossVolumesSwitchesThemAndUpGoesToThePressedOne) {
    Button("a", -2);
    Button("b", 2);
    Input::ScriptTouchBegin(3, Over(-2));
    EXPECT_EQ(Step(), (Log{"a enter 3", "a down 3"}));
    Input::ScriptTouchMove(3, Over(0));  // empty ground between them
    EXPECT_EQ(Step(), (Log{"a exit 3"}));
    Input::ScriptTouchMove(3, Over(2));
    EXPECT_EQ(Step(), (Log{"b enter 3"}));
    Input::ScriptTouchEnd(3);
    EXPECT_EQ(Step(), (Log{"a up 3", "b exit 3"}));
}

TEST_F(PointerEventsTest, MouseIsPointerMinusOneWhilePressed) {
    Button("a", 0);
    Input::ScriptMouseMove(Over(0));
    EXPECT_EQ(Step(), Log{});  // hovering is not pressing
    Input::ScriptMouseMove(Over(-3));
    Input::ScriptMouseButtonDown(0);
    EXPECT_EQ(Step(), Log{});
    Input::ScriptMouseMove(Over(0));
    EXPECT_EQ(Step(), (Log{"a enter -1"}));
    Input::ScriptMouseButtonUp(0);
    EXPECT_EQ(Step(), (Log{"a exit -1"}));  // pressed on nothing: no up
    Input::ScriptMouseButtonDown(1);        // only the primary button points
    EXPECT_EQ(Step(), Log{});
}

TEST_F(PointerEventsTest, TwoFingersOnTwoVolumesAndATapInsideOneFrame) {
    Button("a", -2);
    Button("b", 2);
    Input::ScriptTouchBegin(0, Over(-2));
    Input::ScriptTouchBegin(1, Over(2));
    EXPECT_EQ(Step(), (Log{"a enter 0", "a down 0", "b enter 1", "b down 1"}));
    Input::ScriptTouchEnd(0);
    EXPECT_EQ(Step(), (Log{"a up 0", "a exit 0"}));
    Input::ScriptTouchCancel(1);
    Input::ScriptTouchBegin(0, Over(-2));
    Input::ScriptTouchEnd(0);
    EXPECT_EQ(Step(), (Log{"b up 1", "b exit 1", "a enter 0", "a down 0"}));
    EXPECT_EQ(Step(), (Log{"a up 0", "a exit 0"}));
}

TEST_F(PointerEventsTest, CameraMaskViewportAndDepthDecideWhatIsHit) {
    Button("hidden", 0, 8);
    Button("under", -2.4f);
    _camera->cullingMask = ~(1 << 8);
    Input::ScriptTouchBegin(0, Over(0));
    EXPECT_EQ(Step(), Log{});
    Input::ScriptTouchEnd(0);
    Step();

    // A second camera drawn on top over the left half of the screen sees layer 8 only; it
    // shows x in [-2.4, 2.4] on its 480 pixels, so its centre (pixel 240) looks at x 0, where
    // the main camera looks at "under".
    GameObject* top = GameObject::Create("top camera");
    top->transform()->SetPosition({0, 0, -10});
    auto* cam = top->AddComponent<Camera>();
    cam->depth = 5;
    cam->cullingMask = 1 << 8;
    cam->orthographicSize = 2.7f;
    cam->rect = {0, 0, 0.5f, 1};
    Input::ScriptTouchBegin(0, {240, 270});
    EXPECT_EQ(Step(), (Log{"hidden enter 0", "hidden down 0"}));
    Input::ScriptTouchEnd(0);
    Step();
    Input::ScriptTouchBegin(0, {480, 270});  // outside the top camera: the main one hides layer 8
    EXPECT_EQ(Step(), Log{});
    Input::ScriptTouchEnd(0);
    Step();
    cam->SetEnabled(false);
    Input::ScriptTouchBegin(0, {240, 270});
    EXPECT_EQ(Step(), (Log{"under enter 0", "under down 0"}));
}

TEST_F(PointerEventsTest, DisabledHandlersAndDestroyedObjectsAreSkipped) {
    PointerLog* a = Button("a", 0);
    a->SetEnabled(false);
    Input::ScriptTouchBegin(0, Over(0));
    EXPECT_EQ(Step(), Log{});
    a->SetEnabled(true);
    Destroy(a->gameObject());  // while pressed on it
    Step();
    Input::ScriptTouchEnd(0);
    EXPECT_EQ(Step(), Log{});
    EXPECT_EQ(Input::touchCount(), 1);  // the input itself is unaffected
}

TEST_F(PointerEventsTest, MousePressesMadeUpFromTouchesAreNotASecondPointer) {
    Button("a", 0);
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.which = SDL_TOUCH_MOUSEID;
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 480;
    down.button.y = 270;
    PlatformEvents::Dispatch(down);
    Step();
    EXPECT_TRUE(Input::GetMouseButton(0));  // the mouse state still follows, as phones expect
    EXPECT_TRUE(Input::mouseFromTouch());
    EXPECT_EQ(g_log, Log{});
}

}  // namespace
