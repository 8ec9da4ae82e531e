#pragma once

#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflect.h"
#include "game/animation/AnimationId.h"
#include "game/animation/SpriteAnimation.h"

namespace engine {
class SpriteRenderer;
}

namespace Kestrum::Animation {

// Plays this object's own short list of animations on its sprite renderer, frame by frame on
// the scene clock. Callers address animations by index in Animations.
class SpriteAnimator : public engine::Component {
    HT_REFLECT(SpriteAnimator);

public:
    enum class STATE { LIMBO = 0, IDLE = 1, PLAYING = 2 };

    bool AutoPlay = false;
    int AutoPlayAnimation = 0;
    bool AutoLoop = false;
    std::vector<ANIMATION_ID> Animations;
    // Fired when a non-looping animation has shown its last frame: its identifier and index.
    engine::Callback<ANIMATION_ID, int> OnDone;

    void Play(int animation = 0, bool returnToPreviousAnimation = false);
    void Stop();
    bool IsEventFrame() const;
    int GetCurrentAnimationIndex() const { return _currentAnimation; }

    STATE State() const { return _state; }
    int CurrentFrame() const { return _currentFrame; }

    void Update() override;

private:
    bool StartAnimation();
    void ShowFrame();
    static float Now();

    std::vector<engine::Ref<SpriteAnimation>> _animations;
    int _newAnimation = 0;
    int _currentAnimation = 0;
    int _previousAnimation = 0;
    int _currentFrame = 0;
    float _timeForNextFrame = 0.0f;
    bool _play = false;
    bool _stop = false;
    bool _returnToPreviousAnimation = false;
    int _eventFrame = -1;
    engine::Ref<engine::SpriteRenderer> _renderer;
    STATE _state = STATE::LIMBO;
};

}  // namespace Kestrum::Animation
