#pragma once
// Sandbox helper: a sprite button that lights up under the mouse, shows its pressed sprite
// while the left button is held on it and counts the clicks in its label.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Camera;
class Sprite;
class TextMesh;

class SandboxButton final : public Component {
public:
    std::shared_ptr<Sprite> Idle;
    std::shared_ptr<Sprite> Pressed;
    Color HoverColor{1.0f, 0.9f, 0.5f, 1.0f};
    Ref<Camera> ViewCamera;  // none: the main camera
    Ref<TextMesh> Label;
    std::string LabelFormat = "Clicked {}";

    int clicks() const { return _clicks; }
    bool hovered() const { return _hovered; }
    bool held() const { return _held; }

    void Start() override;
    void Update() override;

private:
    int _clicks = 0;
    bool _hovered = false;
    bool _held = false;
    void Show();
};

}  // namespace engine
