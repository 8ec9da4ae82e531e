#pragma once

#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Reflect.h"

namespace engine {
class Camera;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace Kestrum::UI {

// Pins an interface object to a place on the screen given in screen fractions, with its edge
// (not its centre) on that place, and pins it again whenever a camera changes.
class AlignToCamera : public engine::Component {
    HT_REFLECT(AlignToCamera);

public:
    enum class ALIGN_HORIZONTAL { LEFT = 0, RIGHT = 1, CENTER = 2, NONE = 3 };
    enum class ALIGN_VERTICAL { TOP = 0, BOTTOM = 1, CENTER = 2, NONE = 3 };
    enum class DEPTH_AXIS { X = 0, Y = 1, Z = 2 };

    engine::Ref<engine::Camera> AlignCamera;
    float ScreenXPercentage = 0.0f;
    float ScreenYPercentage = 0.0f;
    ALIGN_HORIZONTAL HorizontalAlignment = ALIGN_HORIZONTAL::CENTER;
    ALIGN_VERTICAL VerticalAlignment = ALIGN_VERTICAL::CENTER;
    engine::Ref<engine::SpriteRenderer> AlignmentAnchor;
    bool Continuous = false;
    DEPTH_AXIS DepthAxis = DEPTH_AXIS::Z;

    // Places the container now (when both the camera and the container exist).
    void Align();
    void SetContainer(engine::Transform* container);

    void Start() override;
    void Update() override;

private:
    engine::Ref<engine::Transform> _container;
    engine::Vector3 _viewPortPos;
    bool _clampX = false;
    bool _clampY = false;
    engine::Vector3 _minClamp;
    engine::Vector3 _maxClamp;
    bool _reAlign = false;
    engine::Subscription _cameraChanged;
};

}  // namespace Kestrum::UI
