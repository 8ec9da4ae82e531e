/*
 * Steps through the frames of one template and writes each sprite to the renderer on the same
 * object. Start and Restart only raise a flag; the next Update shows frame 0 and sets its end
 * time, and later updates advance when that time has passed.
 */
#include "game/animation/SpriteAnimationPlayer.h"

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "game/animation/SpriteAnimation.h"

namespace Kestrum::Animation {

// A clip returned from here has at least one frame and a duration for each, which Show and Update
// rely on when indexing.
SpriteAnimation* SpriteAnimationPlayer::Clip() const {
    if (!Animation) return nullptr;
    SpriteAnimation* a = Animation->root()->GetComponent<SpriteAnimation>();
    return a && a->Valid() && !a->Frames.empty() ? a : nullptr;
}

void SpriteAnimationPlayer::Start() {
    _renderer = GetComponent<engine::SpriteRenderer>();
    if (Animation && !Clip())
        engine::Debug::LogWarning(name() + ": " + Animation->path + " holds no playable sprite animation");
    Restart();
}

void SpriteAnimationPlayer::Restart() {
    // The first frame is shown on the next frame step, so its time counts from that step's clock.
    _restart = true;
}

void SpriteAnimationPlayer::Show() {
    SpriteAnimation* a = Clip();
    if (!a) return;
    // Timed from now, not from the previous deadline: a 0.1 s frame due at 2.1 but replaced at
    // 2.13 gives the next one its full time. A slow step delays the animation and skips no frames.
    _nextFrameTime = engine::Time::timeSinceLevelLoad + a->Duration[static_cast<size_t>(_frame)];
    if (auto* r = _renderer.Get()) r->sprite = a->Frames[static_cast<size_t>(_frame)];
}

void SpriteAnimationPlayer::Update() {
    if (_restart) {
        _restart = false;
        _frame = 0;
        _playing = Clip() != nullptr;
        // An earlier run may have switched the renderer off through HideWhenDone.
        if (auto* r = _renderer.Get()) r->SetEnabled(true);
        if (_playing) Show();
        return;
    }
    if (!_playing || engine::Time::timeSinceLevelLoad < _nextFrameTime) return;
    // Fetched anew because Animation is public and may have been changed or cleared since the last
    // step.
    SpriteAnimation* a = Clip();
    if (!a) {
        _playing = false;
        return;
    }
    // With 4 frames, index 3 fails this test only after its own duration has passed, so the last
    // frame gets its full time too.
    if (_frame + 1 < static_cast<int>(a->Frames.size())) {
        ++_frame;
    } else if (Loop || a->Loop) {
        _frame = 0;
    } else {
        _playing = false;
        if (HideWhenDone)
            if (auto* r = _renderer.Get()) r->SetEnabled(false);
        return;
    }
    Show();
}

HT_COMPONENT(SpriteAnimationPlayer) {
    t.Field("Animation", &SpriteAnimationPlayer::Animation)
        .Field("Loop", &SpriteAnimationPlayer::Loop)
        .Field("HideWhenDone", &SpriteAnimationPlayer::HideWhenDone);
}

}  // namespace Kestrum::Animation
