/*
 * Plays scripted mouse and finger input against a small scene and checks which buttons go down,
 * come up or are left. Scene builds the camera, the TouchInput and two buttons whose events are
 * written to a log, then runs one frame so the buttons are up before a test begins. A test scripts
 * input at screen points, runs a few frames and compares the log, the button states and what
 * TouchInput remembers as last button and finger. A press ended away from its button resets that
 * button without an OnUp. The last test switches TouchInput off and drives the buttons by pointer
 * events, where leaving does raise OnUp.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "game/ui/Touch.h"
#include "game/ui/TouchInput.h"
#include "game/ui/TouchRaycastEvent.h"

using engine::Engine;
using engine::Input;
using engine::Vector2;
using Kestrum::UI::Touch;
using Kestrum::UI::TouchInput;

namespace {

// Seconds per frame: Run(6) covers 0.12 s and Run(4) 0.08 s.
constexpr double kDt = 0.02;
// Shared by the buttons and the plain collider, so a ray that can reach a button can reach the
// plain one as well.
constexpr int kButtonLayer = 19;

// Two buttons, A at x = -3 and B at x = 3, seen by an orthographic camera; screen points in pixels.
struct Scene {
    engine::Camera* camera = nullptr;
    TouchInput* input = nullptr;
    Touch* a = nullptr;
    Touch* b = nullptr;
    std::vector<std::string> log;
    // Declared after log and so destroyed before it, which matters because the handlers write into
    // log.
    std::vector<engine::Subscription> subs;

    explicit Scene(engine::RuntimePlatform platform = engine::RuntimePlatform::LinuxPlayer) {
        // Set before the TouchInput is created, so that it finds the right platform whenever it
        // looks.
        engine::Application::platform = platform;
        auto* camGo = engine::GameObject::Create("Camera");
        camGo->tag = "MainCamera";
        camGo->transform()->SetPosition({0, 0, -10});
        camera = camGo->AddComponent<engine::Camera>();
        camera->orthographicSize = 5;
        input = engine::GameObject::Create("Input")->AddComponent<TouchInput>();
        input->SetCamera(camera);
        a = MakeButton("A", -3, 1);
        b = MakeButton("B", 3, 2);
        // Something the ray can hit that is no button.
        auto* plain = engine::GameObject::Create("Plain");
        plain->layer = kButtonLayer;
        plain->transform()->SetPosition({0, 3, 0});
        // The boxes are one unit wide and stand at (-3, 0), (3, 0) and (0, 3), which leaves (0, 0)
        // as empty space for the tests.
        plain->AddComponent<engine::BoxCollider>()->size = {1, 1, 1};
        Engine::Frame(kDt);  // buttons go up
    }
    Touch* MakeButton(const char* name, float x, int id) {
        auto* go = engine::GameObject::Create(name);
        go->layer = kButtonLayer;
        go->transform()->SetPosition({x, 0, 0});
        auto* box = go->AddComponent<engine::BoxCollider>();
        box->isTrigger = true;
        box->size = {1, 1, 1};
        auto* t = go->AddComponent<Touch>();
        t->ID = id;
        std::string n = name;
        // The handler captures the address of this Scene, so a Scene must not be copied or moved
        // once it is built. The name is captured as a string of its own, and the event's int
        // argument is ignored.
        subs.push_back(t->OnDown.Attach([this, n](int) { log.push_back(n + ".down"); }));
        subs.push_back(t->OnUp.Attach([this, n](int) { log.push_back(n + ".up"); }));
        return t;
    }
    // Turns a world point on the z = 0 plane into pixels, so the tests can aim at buttons by their
    // world positions.
    Vector2 Screen(float worldX, float worldY = 0) const {
        auto p = camera->WorldToScreenPoint({worldX, worldY, 0});
        return {p.x, p.y};
    }
    void Run(int frames) { Engine::RunFrames(frames, kDt); }
};

}  // namespace

TEST(TouchInput, MouseClickOnAButton) {
    Scene s;
    Input::ScriptMouseMove(s.Screen(-3));
    Input::ScriptMouseButtonDown(0);
    s.Run(6);
    EXPECT_EQ(s.input->Platform(), TouchInput::PLATFORM::PC);
    EXPECT_TRUE(s.a->IsDown());
    EXPECT_EQ(s.input->LastDown(), s.a);
    Input::ScriptMouseButtonUp(0);
    s.Run(6);
    EXPECT_EQ(s.log, (std::vector<std::string>{"A.down", "A.up"}));
    EXPECT_EQ(s.input->LastDown(), s.a) << "a release over the pressed button keeps it";
}

TEST(TouchInput, AClickThatBeginsAndEndsBetweenTwoFramesIsOnePress) {
    // A touch tap or a touchpad click, at a smooth frame rate and on a busy machine's long frames.
    for (double frame : {1.0 / 60.0, 0.1}) {
        Engine::Reset();
        Scene s;
        Input::ScriptMouseMove(s.Screen(-3));
        Input::ScriptMouseButtonDown(0);
        // Scripted with no frame after the press, so one frame has to deal with both. Neither
        // event may be lost and down must come first; the ten frames last about 0.17 s in one run
        // and 1 s in the other.
        Input::ScriptMouseButtonUp(0);
        Engine::RunFrames(10, frame);
        EXPECT_EQ(s.log, (std::vector<std::string>{"A.down", "A.up"})) << frame;
        EXPECT_EQ(s.a->State(), Touch::STATE::UP) << frame;
    }
}

// The button returns to UP but logs no "A.up": a leave resets it without counting as a click, and
// LastDown is cleared. Over the other button, B sees a release without having been pressed and
// must stay UP and silent.
TEST(TouchInput, ReleaseElsewhereIsALeave) {
    struct Case {
        const char* name;
        float releaseX, releaseY;
    };
    for (const Case& c : {Case{"over the other button", 3.0f, 0.0f}, Case{"over empty space", 0.0f, 0.0f},
                          Case{"over a collider without a button", 0.0f, 3.0f}}) {
        Engine::Reset();
        Scene s;
        Input::ScriptMouseMove(s.Screen(-3));
        Input::ScriptMouseButtonDown(0);
        s.Run(6);
        // Move and release are scripted together, so the pointer is already at the new place when
        // the button comes up.
        Input::ScriptMouseMove(s.Screen(c.releaseX, c.releaseY));
        Input::ScriptMouseButtonUp(0);
        s.Run(6);
        EXPECT_EQ(s.log, (std::vector<std::string>{"A.down"})) << c.name;
        EXPECT_EQ(s.a->State(), Touch::STATE::UP) << c.name;
        EXPECT_EQ(s.b->State(), Touch::STATE::UP) << c.name;
        EXPECT_EQ(s.input->LastDown(), nullptr) << c.name;
    }
}

TEST(TouchInput, PressOnAColliderWithoutAButtonPressesNothing) {
    Scene s;
    Input::ScriptMouseMove(s.Screen(0, 3));
    Input::ScriptMouseButtonDown(0);
    s.Run(6);
    EXPECT_EQ(s.input->LastDown(), nullptr);
    // Released over A: A's release flag is dropped in its up state, and there is nothing to leave.
    Input::ScriptMouseMove(s.Screen(-3));
    Input::ScriptMouseButtonUp(0);
    s.Run(6);
    EXPECT_TRUE(s.log.empty());
    EXPECT_EQ(s.a->State(), Touch::STATE::UP);
}

TEST(TouchInput, LayersTheCameraDoesNotRenderAreNotHit) {
    Scene s;
    // Clears only the bit of the buttons' layer, so the camera still renders the other layers.
    s.camera->cullingMask = ~(1 << kButtonLayer);
    Input::ScriptMouseMove(s.Screen(-3));
    Input::ScriptMouseButtonDown(0);
    s.Run(6);
    EXPECT_FALSE(s.a->IsDown());
    EXPECT_EQ(s.input->LastDown(), nullptr);
}

TEST(TouchInput, TouchTracksTheFirstFingerOnly) {
    Scene s(engine::RuntimePlatform::Android);
    Input::ScriptTouchBegin(1, s.Screen(-3));
    s.Run(4);
    EXPECT_EQ(s.input->Platform(), TouchInput::PLATFORM::MOBILE);
    EXPECT_EQ(s.input->FingerID(), 1);
    EXPECT_TRUE(s.a->IsDown());
    // A stays down although the finger is now over B, and B is not pressed.
    Input::ScriptTouchMove(1, s.Screen(3));  // sliding is not followed
    s.Run(4);
    EXPECT_TRUE(s.a->IsDown());
    EXPECT_FALSE(s.b->IsDown());
    // The point given here decides the outcome: the finger ends over A after its detour to B, so A
    // gets a normal release.
    Input::ScriptTouchEnd(1, s.Screen(-3));
    s.Run(6);
    EXPECT_EQ(s.log, (std::vector<std::string>{"A.down", "A.up"}));
    // -1 stands for no finger being tracked.
    EXPECT_EQ(s.input->FingerID(), -1);
}

// Finger 1 is lifted or cancelled while finger 2 rests on B. Both ways must end in a leave, so no
// "A.up" appears even when the finger is lifted right over A.
TEST(TouchInput, FirstFingerLiftedWhileAnotherIsDownLeaves) {
    for (bool cancel : {false, true}) {
        Engine::Reset();
        Scene s(engine::RuntimePlatform::Android);
        Input::ScriptTouchBegin(1, s.Screen(-3));
        s.Run(4);
        Input::ScriptTouchBegin(2, s.Screen(3));
        s.Run(4);
        EXPECT_FALSE(s.b->IsDown()) << "only the first touch in the list is looked at";
        if (cancel)
            Input::ScriptTouchCancel(1);
        else
            Input::ScriptTouchEnd(1, s.Screen(-3));
        // Exactly one frame: the finger is already given up but the next one is not yet taken.
        // After the five frames that follow, FingerID is 2.
        s.Run(1);
        EXPECT_EQ(s.input->FingerID(), -1);
        EXPECT_EQ(s.input->LastDown(), nullptr);
        s.Run(5);
        // A got a leave (no OnUp); the remaining finger is first now and is tracked in turn.
        EXPECT_EQ(s.log, (std::vector<std::string>{"A.down", "B.down"})) << cancel;
        EXPECT_EQ(s.a->State(), Touch::STATE::UP);
        EXPECT_EQ(s.input->FingerID(), 2);
        // Ends without a point of its own and still counts as a release over B, where finger 2 was
        // put down.
        Input::ScriptTouchEnd(2);
        s.Run(6);
        EXPECT_EQ(s.log.back(), "B.up");
    }
}

TEST(TouchInput, FingerOnEmptySpaceDoesNotBlockLaterTouches) {
    Scene s(engine::RuntimePlatform::Android);
    Input::ScriptTouchBegin(1, s.Screen(0));  // nothing there
    s.Run(2);
    Input::ScriptTouchBegin(2, s.Screen(3));
    // Finger 2 arrives and finger 1 goes before the next frame runs. The expected log has no entry
    // for B, so finger 2 presses nothing here.
    Input::ScriptTouchEnd(1);
    s.Run(2);
    Input::ScriptTouchEnd(2);
    s.Run(2);
    // Every finger is gone; the next touch must reach its button.
    Input::ScriptTouchBegin(5, s.Screen(-3));
    s.Run(4);
    EXPECT_TRUE(s.a->IsDown());
    Input::ScriptTouchEnd(5);
    s.Run(6);
    // Only the fresh touch is logged, which shows that no earlier finger is still held as the
    // tracked one.
    EXPECT_EQ(s.log, (std::vector<std::string>{"A.down", "A.up"}));
}

TEST(TouchRaycastEvent, PointerEnterAndLeaveSwitchTheTapAreas) {
    Scene s;
    // The names do not describe a state: up is the tap area on A and down the one on B.
    auto* up = s.a->gameObject()->AddComponent<TouchRaycastEvent>();
    auto* down = s.b->gameObject()->AddComponent<TouchRaycastEvent>();
    // Nothing assigns currentTouch here; the component must have found the Touch on its own object
    // by the time AddComponent returns.
    ASSERT_EQ(up->currentTouch.Get(), s.a);
    s.input->SetEnabled(false);  // the tap areas are fed by pointer events alone
    Input::ScriptMouseMove(s.Screen(-3));
    Input::ScriptMouseButtonDown(0);
    s.Run(4);
    EXPECT_TRUE(up->IsDown);
    EXPECT_TRUE(s.a->IsDown());
    // The mouse button is still held, so entering B during the slide is enough to press it, unlike
    // TouchInput, which does not follow a slide.
    Input::ScriptMouseMove(s.Screen(3));  // slide into the other area
    s.Run(4);
    EXPECT_FALSE(up->IsDown);
    EXPECT_TRUE(down->IsDown);
    Input::ScriptMouseButtonUp(0);
    s.Run(6);
    EXPECT_FALSE(down->IsDown);
    EXPECT_FALSE(s.b->IsDown());
    // Leaving is a release here, so the area that was left raises OnUp.
    EXPECT_EQ(s.log, (std::vector<std::string>{"A.down", "A.up", "B.down", "B.up"}));
}
