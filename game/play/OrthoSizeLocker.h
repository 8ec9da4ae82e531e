#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflect.h"

namespace engine {
class Camera;
}

namespace Kestrum::UI {

// Grows an orthographic camera's size so that the design width stays visible on narrower screens.
class OrthoSizeLocker : public engine::Component {
    HT_REFLECT(OrthoSizeLocker);

public:
    int DesiredAspectWidth = 16;
    int DesiredAspectHeight = 9;
    float DesiredSize = 5.0f;
    bool Continuous = false;
    bool AllowSmallerSize = false;

    void SetCamera(engine::Camera* camera) { _camera = camera; }
    void Lock();

    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::Camera> _camera;
    float _newSize = 0.0f;
};

}  // namespace Kestrum::UI
