/*
 * Turns mouse input into hover, held and click state for a sprite, and shows that state through
 * the sprite, its tint and a label. Update tests the mouse against the renderer's world bounds and
 * calls Show when something changed; Start calls it once for the first look.
 */
#include "engine/sandbox/SandboxButton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

namespace engine {

HT_COMPONENT(SandboxButton) {
    t.Field("Idle", &SandboxButton::Idle)
        .Field("Pressed", &SandboxButton::Pressed)
        .Field("HoverColor", &SandboxButton::HoverColor)
        .Field("ViewCamera", &SandboxButton::ViewCamera)
        .Field("Label", &SandboxButton::Label)
        .Field("LabelFormat", &SandboxButton::LabelFormat);
}

void SandboxButton::Start() {
    Show();
}

void SandboxButton::Update() {
    auto* renderer = GetComponent<SpriteRenderer>();
    Camera* cam = ViewCamera ? ViewCamera.Get() : Camera::main();
    if (!renderer || !cam) return;
    Vector3 mouse = Input::mousePosition();
    // The mouse has no depth of its own, so the button's distance from the camera is used; the
    // point then lies in the button's plane, where comparing x and y makes sense.
    Vector3 world =
        cam->ScreenToWorldPoint({mouse.x, mouse.y, cam->WorldToCameraPoint(transform()->position()).z});
    Bounds b = renderer->bounds();
    bool over = world.x >= b.min().x && world.x <= b.max().x && world.y >= b.min().y && world.y <= b.max().y;
    bool wasHeld = _held;
    if (Input::GetMouseButtonDown(0) && over) _held = true;
    if (!Input::GetMouseButton(0)) {
        // Counts when a press that began on the button is released over it. Dragging off keeps
        // _held, so returning before the release still counts, while releasing elsewhere does not.
        if (wasHeld && over) ++_clicks;
        _held = false;
    }
    if (over != _hovered || wasHeld != _held || Input::GetMouseButtonUp(0)) {
        _hovered = over;
        Show();
    }
}

void SandboxButton::Show() {
    if (auto* renderer = GetComponent<SpriteRenderer>()) {
        if (_held && Pressed)
            renderer->sprite = Pressed;
        else if (Idle)
            renderer->sprite = Idle;
        renderer->color = _hovered ? HoverColor : Color::white();
    }
    if (TextMesh* label = Label.Get()) {
        std::string text = LabelFormat;
        // Replaces the first "{}" only: "Clicked {}" after three clicks reads "Clicked 3".
        if (auto at = text.find("{}"); at != std::string::npos) text.replace(at, 2, std::to_string(_clicks));
        label->text = text;
    }
}

}  // namespace engine
