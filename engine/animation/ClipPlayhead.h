#pragma once
// The play position in one clip, shared by the Animator and the legacy Animation: moves time
// on, poses the objects and calls the events that the step passed, in order, once per pass of
// a looping clip (also when one frame jumps over several passes).
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/animation/AnimationClip.h"

namespace engine {

class GameObject;

class ClipPlayhead {
public:
    // A frame that jumps further than this many passes of a looping clip skips the older
    // passes' events (a long-paused unscaled animation must not replay hours of events).
    static constexpr int MAX_PASSES_PER_STEP = 1000;

    // Starts `clip` (may be null) at play time `start`; events at `start` fire on the next
    // Advance, earlier ones are skipped.
    void Play(std::shared_ptr<AnimationClip> clip, double start = 0);
    void Clear() { Play(nullptr); }

    const std::shared_ptr<AnimationClip>& clip() const { return _clip; }
    double time() const { return _time; }  // play time since Play, not wrapped
    // Play time in clip lengths (2.5 = half-way through the third pass); a clip of no length
    // counts as finished at once.
    double normalizedTime() const;
    bool atEnd() const;  // a non-looping clip has reached its end
    bool fresh() const { return _fresh; }

    // Moves on by `dt` seconds (negative counts as 0), poses the objects below `root` and
    // calls the events passed on `root`'s components. `ownerRuns` is asked after every event:
    // once it says no (the owner was destroyed or disabled), or the owner restarted this
    // playhead from an event, Advance returns false and must not be followed by more use of
    // the owner in this step.
    bool Advance(double dt, GameObject* root, const std::function<bool()>& ownerRuns);

    // Calls `event` on every component of `target` that registered the method; warns once per
    // clip and method when none did.
    static void Fire(GameObject* target, const AnimationClip& clip, const AnimationEvent& event);
    static void ResetWarnings();

private:
    std::shared_ptr<AnimationClip> _clip;
    double _time = 0;
    bool _fresh = true;  // nothing has been played since Play: time 0 is still ahead
    uint64_t _generation = 0;
};

}  // namespace engine
