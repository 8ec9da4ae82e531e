#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflect.h"

namespace engine {
class Prefab;
class SpriteRenderer;
}  // namespace engine

namespace Kestrum::Animation {

class SpriteAnimation;

// Plays one animation template on its own, without the scene's loader: effects and props whose
// animations are not among the character identifiers. Starts when the object starts, on the
// scene clock.
class SpriteAnimationPlayer : public engine::Component {
    HT_REFLECT(SpriteAnimationPlayer);

public:
    std::shared_ptr<engine::Prefab> Animation;  // a template holding a SpriteAnimation
    bool Loop = false;                          // loop even when the template does not
    bool HideWhenDone = true;                   // stop drawing after the last frame's time

    // Starts again from the first frame at the next frame step.
    void Restart();
    bool Playing() const { return _playing; }
    int CurrentFrame() const { return _frame; }

    void Start() override;
    void Update() override;

private:
    SpriteAnimation* Clip() const;
    void Show();

    engine::Ref<engine::SpriteRenderer> _renderer;
    int _frame = 0;
    float _nextFrameTime = 0.0f;
    bool _playing = false;
    bool _restart = false;
};

}  // namespace Kestrum::Animation
