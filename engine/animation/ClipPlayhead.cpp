/*
 * Moves a play position through one animation clip, poses the objects for the new time and then
 * calls the events the step passed. Play sets the position and marks it fresh, Advance samples the
 * pose and hands the due events to Fire, and Fire offers an event to the target's components.
 * Event code can restart the playhead or destroy its owner, so Advance works from local copies and
 * checks again after each event.
 */
#include "engine/animation/ClipPlayhead.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"

namespace engine {

namespace {
std::set<std::string>& Warned() {
    static auto* s = new std::set<std::string>();
    return *s;
}
}  // namespace

void ClipPlayhead::Play(std::shared_ptr<AnimationClip> clip, double start) {
    _clip = std::move(clip);
    _time = std::max(0.0, start);
    _fresh = true;
    ++_generation;
}

double ClipPlayhead::normalizedTime() const {
    if (!_clip) return 0;
    // A clip of no length reads 0 until the first Advance clears _fresh, then 1; this also keeps
    // the division below away from zero.
    if (_clip->length <= 0) return _fresh ? 0 : 1;
    return _time / _clip->length;
}

bool ClipPlayhead::atEnd() const {
    return _clip && !_clip->loop && !_fresh && _time >= _clip->length;
}

void ClipPlayhead::Fire(GameObject* target, const AnimationClip& clip, const AnimationEvent& event) {
    if (!target) return;
    std::vector<Ref<Component>> comps;
    for (auto& c : target->components()) comps.emplace_back(c.get());
    // CallMethod stands left of the || below, so later components are still called after one has
    // received the event.
    bool received = false;
    for (auto& r : comps)
        if (Component* c = r.Get())
            received = Registry::CallMethod(*c, event.functionName, event.argument) || received;
    if (!received && Warned().insert(clip.path + "|" + event.functionName).second)
        Debug::LogWarning("animation event \"" + event.functionName + "\" of clip \"" + clip.path +
                          "\" has no receiver on \"" + target->name + "\"");
}

void ClipPlayhead::ResetWarnings() {
    Warned().clear();
}

bool ClipPlayhead::Advance(double dt, GameObject* root, const std::function<bool()>& ownerRuns) {
    std::shared_ptr<AnimationClip> clip = _clip;  // events may replace ours
    if (!clip || !root) return true;
    const double from = _time, to = _time + std::max(0.0, dt);
    const bool fresh = _fresh;
    if (!fresh && to == from) return true;  // paused: the pose and the events stand
    _fresh = false;
    _time = to;
    clip->Sample(root, clip->LocalTime(to));
    if (clip->events.empty()) return true;
    if (!ownerRuns()) return false;  // the pose switched the owner off

    const uint64_t generation = _generation;
    Ref<GameObject> rootRef(root);
    // True while the events may go on; `this` may be gone when ownerRuns says no.
    auto fire = [&](const AnimationEvent& e) {
        Fire(rootRef.Get(), *clip, e);
        if (!ownerRuns()) return false;
        return _generation == generation && rootRef.Get() != nullptr;
    };
    // The window is open at from and closed at to, so an event on the boundary of two steps fires
    // once; a fresh start includes from itself.
    auto due = [&](double at) { return at <= to && (at > from || (fresh && at >= from)); };

    const double length = clip->length;
    if (length <= 0 || !clip->loop) {
        for (const AnimationEvent& e : clip->events)
            if (due(e.time) && !fire(e)) return false;
        return true;
    }
    // Passes count whole lengths: a step from 0.9 to 2.2 in a clip of length 1 visits passes 0 to
    // 2, and an event at 0.1 fires at 1.1 and 2.1.
    double firstPass = std::floor(from / length), lastPass = std::floor(to / length);
    firstPass = std::max(firstPass, lastPass - (MAX_PASSES_PER_STEP - 1));
    for (double pass = firstPass; pass <= lastPass; ++pass)
        for (const AnimationEvent& e : clip->events)
            if (due(pass * length + e.time) && !fire(e)) return false;
    return true;
}

}  // namespace engine
