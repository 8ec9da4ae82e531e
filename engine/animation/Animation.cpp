/*
 * Plays one clip on a component's object. Both Play overloads go through Begin, which hands the
 * clip to the playhead and adds the component to the animation system; Step then advances the
 * playhead by each frame's scaled time. The _playing flag gates Step, and a pass that reaches the
 * end clears it without clearing the playhead.
 */
#include "engine/animation/Animation.h"

#include <algorithm>

#include "engine/animation/AnimationSystem.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

namespace engine {

HT_COMPONENT(Animation) {
    t.Field("clip", &Animation::clip)
        .Field("clips", &Animation::clips)
        .Field("playAutomatically", &Animation::playAutomatically)
        .Field("speed", &Animation::speed);
}

// The default clip is tried first, so it wins over a list entry with the same name or path. Null
// entries never match.
std::shared_ptr<AnimationClip> Animation::GetClip(const std::string& clipName) const {
    auto matches = [&](const std::shared_ptr<AnimationClip>& c) {
        return c && (c->name() == clipName || c->path == clipName);
    };
    if (matches(clip)) return clip;
    for (const auto& c : clips)
        if (matches(c)) return c;
    return nullptr;
}

bool Animation::Begin(std::shared_ptr<AnimationClip> c) {
    if (!c) return false;
    _playhead.Play(std::move(c));
    _playing = true;
    AnimationSystem::Add(this);
    return true;
}

bool Animation::Play() {
    return Begin(clip);
}

bool Animation::Play(const std::string& clipName) {
    if (Begin(GetClip(clipName))) return true;
    Debug::LogWarning("Animation on \"" + name() + "\": no clip \"" + clipName + "\"");
    return false;
}

void Animation::Stop() {
    _playing = false;
    _playhead.Clear();
}

bool Animation::IsPlaying(const std::string& clipName) const {
    // Compares clip objects, with the name resolved just as Play resolves it.
    return _playing && _playhead.clip() && _playhead.clip() == GetClip(clipName);
}

void Animation::OnEnable() {
    AnimationSystem::Add(this);
    if (playAutomatically && clip) Play();
}

void Animation::Step(double dt) {
    if (!_playing) return;
    // Events fired while advancing can disable or destroy this component, so the check goes
    // through a Ref instead of a captured this.
    Ref<Animation> self(this);
    auto runs = [self] {
        Animation* a = self.Get();
        return a && !a->IsDestroying() && a->isActiveAndEnabled();
    };
    // On false, return without touching another member. A speed of -2 advances by 0.
    if (!_playhead.Advance(dt * std::max(0.0f, speed), gameObject(), runs)) return;
    if (_playhead.atEnd()) _playing = false;
}

}  // namespace engine
