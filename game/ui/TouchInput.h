#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Reflect.h"
#include "game/ui/Touch.h"

namespace engine {
class Camera;
}

namespace Kestrum::UI {

// Feeds the scene's Touch buttons from the touch screen or the mouse by casting a ray from the
// camera into the trigger volumes of the layers it renders.
class TouchInput : public engine::Component {
    HT_REFLECT(TouchInput);

public:
    enum class PLATFORM { NONE = -1, MOBILE = 0, PC = 1 };

    PLATFORM Platform() const { return _platform; }
    Touch* LastDown() const { return _lastDown.Get(); }
    int FingerID() const { return _fingerID; }
    void SetCamera(engine::Camera* camera);

    void Update() override;

private:
    void UpdatePc();
    void UpdateMobile();
    // The Touch under a screen point; false when the ray hits nothing (or cannot be cast).
    bool Cast(const engine::Vector2& screen, bool& hit, Touch*& button) const;
    void PressRay(const engine::Vector2& screen);
    void ReleaseRay(const engine::Vector2& screen);
    void LeaveStep();

    engine::Ref<engine::Camera> _camera;
    engine::Ref<Touch> _lastDown;
    int _fingerID = -1;
    PLATFORM _platform = PLATFORM::NONE;
};

}  // namespace Kestrum::UI
