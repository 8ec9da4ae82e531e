/*
 * Plays animations from a list of identifiers, using the templates held by the shared loader. It
 * waits until the loader is ready, resolves the list once a renderer is found, and then alternates
 * between idle and playing. Play and Stop only leave requests that Update acts on, so callers may
 * use them at any time, and the latest Play before a step is the one carried out.
 */
#include "game/animation/SpriteAnimator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "game/animation/SpriteAnimationManager.h"

namespace Kestrum::Animation {

float SpriteAnimator::Now() {
    return engine::Time::timeSinceLevelLoad;
}

// The argument is an index into Animations, not an identifier. An index outside the list or an
// entry of NONE is ignored, leaving any earlier request in place.
void SpriteAnimator::Play(int animation, bool returnToPreviousAnimation) {
    if (animation < 0 || animation >= static_cast<int>(Animations.size())) return;
    if (Animations[static_cast<size_t>(animation)] == ANIMATION_ID::NONE) return;
    _newAnimation = animation;
    _play = true;
    // A stop asked for earlier (even while nothing played) must not cut this animation short.
    _stop = false;
    _returnToPreviousAnimation = returnToPreviousAnimation;
}

void SpriteAnimator::Stop() {
    _stop = true;
}

// Stays true for as long as the event frame is shown, so a caller that polls each step can see it
// several times and must act once by itself.
bool SpriteAnimator::IsEventFrame() const {
    return _state == STATE::PLAYING && _eventFrame >= 0 && _currentFrame == _eventFrame;
}

// Changes nothing when the template is missing, so the running animation and the remembered
// previous one survive a failed request.
bool SpriteAnimator::StartAnimation() {
    if (_newAnimation < 0 || _newAnimation >= static_cast<int>(_animations.size())) return false;
    SpriteAnimation* a = _animations[static_cast<size_t>(_newAnimation)].Get();
    if (!a) return false;
    _previousAnimation = _currentAnimation;
    _currentAnimation = _newAnimation;
    _currentFrame = 0;
    _eventFrame = a->EventFrame;
    ShowFrame();
    return true;
}

void SpriteAnimator::ShowFrame() {
    SpriteAnimation* a = _currentAnimation >= 0 && _currentAnimation < static_cast<int>(_animations.size())
                             ? _animations[static_cast<size_t>(_currentAnimation)].Get()
                             : nullptr;
    if (!a || _currentFrame < 0 || _currentFrame >= static_cast<int>(a->Frames.size()) ||
        _currentFrame >= static_cast<int>(a->Duration.size()))
        return;
    // The deadline is set even without a renderer, so frames and OnDone keep their timing.
    _timeForNextFrame = Now() + a->Duration[static_cast<size_t>(_currentFrame)];
    if (engine::SpriteRenderer* r = _renderer.Get())
        r->sprite = a->Frames[static_cast<size_t>(_currentFrame)];
}

void SpriteAnimator::Update() {
    switch (_state) {
        case STATE::LIMBO: {
            if (!SpriteAnimationManager::IsReady()) return;
            _animations.clear();
            // Identifiers without a template still get an empty entry, which keeps _animations
            // parallel to Animations and the indexes given to Play valid.
            for (ANIMATION_ID id : Animations)
                _animations.emplace_back(SpriteAnimationManager::GetAnimation(id));
            _renderer = GetComponent<engine::SpriteRenderer>();
            if (!_renderer) return;  // looked for again on the next step
            // Only queues the request; the first frame appears on the next step, from the idle
            // state.
            if (AutoPlay) Play(AutoPlayAnimation);
            _state = STATE::IDLE;
            break;
        }
        case STATE::IDLE:
            if (_play) {
                _play = false;
                if (StartAnimation()) _state = STATE::PLAYING;
            }
            break;
        case STATE::PLAYING: {
            // Play is handled before Stop. As Play clears _stop, a flag still set was raised
            // afterwards; the new animation then starts and is stopped on the following step.
            if (_play) {
                _play = false;
                StartAnimation();  // without a template the current animation plays on
                break;
            }
            if (_stop) {
                // Stopping returns to the first frame instead of freezing on the current one, and
                // does not invoke OnDone.
                _currentFrame = 0;
                ShowFrame();
                _stop = false;
                _state = STATE::IDLE;
                break;
            }
            if (Now() < _timeForNextFrame) break;
            SpriteAnimation* a = _animations[static_cast<size_t>(_currentAnimation)].Get();
            if (!a) {
                // The template went away under us; nothing more to show.
                _state = STATE::IDLE;
                break;
            }
            const int last = static_cast<int>(a->Frames.size()) - 1;
            if (_currentFrame < last) {
                ++_currentFrame;
            } else if (a->Loop || AutoLoop) {
                _currentFrame = 0;
            } else {
                // Invoked before the return flag is read: a listener that calls Play with false
                // for the return clears the flag, so its choice is not replaced by the previous
                // animation.
                OnDone.Invoke(a->ID, _currentAnimation);
                if (_returnToPreviousAnimation) {
                    _returnToPreviousAnimation = false;
                    // If animation 2 interrupted 0, _previousAnimation is 0, and the next step
                    // starts 0 again from its first frame. The flag was cleared above, so this
                    // return happens once.
                    _newAnimation = _previousAnimation;
                    _play = true;
                }
                _state = STATE::IDLE;
            }
            // After the end without a loop, _currentFrame has not moved, so the last frame stays
            // visible while idle.
            ShowFrame();
            break;
        }
    }
}

HT_ENUM(SpriteAnimator::STATE, {"LIMBO", SpriteAnimator::STATE::LIMBO}, {"IDLE", SpriteAnimator::STATE::IDLE},
        {"PLAYING", SpriteAnimator::STATE::PLAYING});

HT_COMPONENT(SpriteAnimator) {
    t.Field("AutoPlay", &SpriteAnimator::AutoPlay)
        .Field("AutoPlayAnimation", &SpriteAnimator::AutoPlayAnimation)
        .Field("AutoLoop", &SpriteAnimator::AutoLoop)
        .Field("Animations", &SpriteAnimator::Animations);
}

}  // namespace Kestrum::Animation
