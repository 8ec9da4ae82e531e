#pragma once
// The legacy player: plays one clip at a time on its object, with events like the Animator's.
// A looping clip plays until Stop; any other stops by itself at its end, holding the last pose.
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/ClipPlayhead.h"
#include "engine/core/Component.h"

namespace engine {

class Animation final : public Component {
public:
    std::shared_ptr<AnimationClip> clip;                // the default clip
    std::vector<std::shared_ptr<AnimationClip>> clips;  // further clips, played by name
    bool playAutomatically = true;                      // play the default clip when enabled
    float speed = 1;                                    // playback speed; below 0 counts as 0

    // Plays the default clip (or the named one: its name or resource path) from its start,
    // also when it is already playing. False when there is no such clip.
    bool Play();
    bool Play(const std::string& clipName);
    // Stops where it is; the objects keep the pose they have.
    void Stop();
    bool isPlaying() const { return _playing; }
    bool IsPlaying(const std::string& clipName) const;
    float time() const { return static_cast<float>(_playhead.time()); }
    std::shared_ptr<AnimationClip> GetClip(const std::string& clipName) const;

    // One frame of `dt` seconds (the animation system calls it).
    void Step(double dt);

    void OnEnable() override;

private:
    friend class AnimationSystem;
    bool Begin(std::shared_ptr<AnimationClip> c);
    ClipPlayhead _playhead;
    bool _playing = false;
    bool _listed = false;
};

}  // namespace engine
