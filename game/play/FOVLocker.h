#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflect.h"

namespace engine {
class Camera;
}

namespace Kestrum::UI {

// Widens a perspective camera's field of view so that a design aspect ratio always fits.
class FOVLocker : public engine::Component {
    HT_REFLECT(FOVLocker);

public:
    int DesiredAspectWidth = 16;
    int DesiredAspectHeight = 9;
    float DesiredFOV = 60.0f;
    bool AllowSmallerFOV = false;
    bool Continuous = false;

    void SetCamera(engine::Camera* camera) { _camera = camera; }
    void Lock();

    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::Camera> _camera;
    float _newFOV = 0.0f;
};

}  // namespace Kestrum::UI
