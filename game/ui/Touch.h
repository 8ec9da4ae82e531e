#pragma once

#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Reflect.h"
#include "game/core/Controls.h"

#include <vector>

namespace engine {
class Transform;
}

namespace Kestrum::UI {

// A pressable button: turns pressed, released and finger-left signals into a debounced state
// machine with events, sounds and an animated graphic. Runs on unscaled time, so it works in pause.
class Touch : public engine::Component {
    HT_REFLECT(Touch);

public:
    enum class STATE { LIMBO = 0, LEAVING = 1, GOING_UP = 2, UP = 3, GOING_DOWN = 4, DOWN = 5 };

    // Signals; the button acts on them at its next frame step.
    void Down() { _down = true; }
    void Up() { _up = true; }
    void Leave() { _leave = true; }
    bool IsDown() const { return _state == STATE::GOING_DOWN || _state == STATE::DOWN; }
    STATE State() const { return _state; }

    int ID = 0;
    bool StateDelay = true;
    int DownSound = -1;
    int UpSound = -1;
    engine::Ref<engine::Transform> GraphicContainer;
    engine::Vector3 UpScale{1, 1, 1};
    engine::Vector3 DownScale{1, 1, 1};
    engine::Vector3 UpRotation;
    engine::Vector3 DownRotation;
    engine::Vector3 UpTranslation;
    engine::Vector3 DownTranslation;
    engine::Callback<int> OnDown;
    engine::Callback<int> OnUp;
    // The action whose keys and pad buttons hold the button on the desktop (NONE: no keys):
    // held down presses it, letting go releases it.
    Controls::ACTION HoldAction = Controls::ACTION::COUNT;

    void OnEnable() override;
    void Update() override;

private:
    void ChangeState(STATE state);
    void ComputeSpeeds();
    void Snap(bool downPose);
    void Animate();

    STATE _state = STATE::LIMBO;
    bool _up = false;
    bool _down = false;
    bool _leave = false;
    float _stateDelayTime = 0.05f;
    float _timeToChangeState = 0.0f;
    float _scaleMargin = 0.01f;
    float _scaleTime = 0.04f;
    float _scaleSpeed = 0.0f;
    float _rotationMargin = 0.01f;
    float _rotationTime = 0.08f;
    float _rotationSpeed = 0.0f;
    float _translationMargin = 0.01f;
    float _translationTime = 0.08f;
    float _translationSpeed = 0.0f;
    float _time = 0.0f;
    float _deltaTime = 0.0f;
    bool _keyHeld = false;
};

}  // namespace Kestrum::UI
