/*
 * Keeps delayed and repeating callbacks in one list, which two passes per frame work through:
 * RunFrameTimers for timed and next-frame entries, RunEndOfFrame for the rest. Cancelling only
 * marks an entry, and the end of a pass erases the marked ones, so callbacks can add or cancel
 * timers while a pass is running. Due times come from the Time clocks, so these must be advanced
 * before a pass.
 */
#include "engine/core/Timers.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
enum class Kind { AFTER, EVERY, NEXT_FRAME, END_OF_FRAME };
struct Timer {
    int id;
    Kind kind;
    TimeKind clock;
    // Tells a timer that never had an owner from one whose owner is gone; the latter must not run.
    bool owned;
    Ref<Object> owner;
    // A moment on `clock`, not a remaining delay.
    double due;
    float interval;
    int frame;
    std::function<void()> fn;
    bool cancelled = false;
};
struct State {
    std::vector<Timer> timers;
    int nextId = 0;
};
State& S() {
    // Never deleted, so destructors of other statics can still cancel timers at exit.
    static State* s = new State;
    return *s;
}
double Now(TimeKind k) {
    return k == TimeKind::SCALED ? Time::timeAsDouble : Time::unscaledTimeAsDouble;
}

TimerHandle Add(const Object* owner, Kind kind, TimeKind clock, double delay, float interval,
                std::function<void()> fn) {
    auto& s = S();
    if (std::isnan(delay)) delay = 0;  // would never come due, and never be freed
    // Ids start at 1, so 0 can mark an empty handle.
    Timer t{++s.nextId,
            kind,
            clock,
            owner != nullptr,
            Ref<Object>(const_cast<Object*>(owner)),
            Now(clock) + delay,
            interval,
            Time::frameCount,
            std::move(fn)};
    s.timers.push_back(std::move(t));
    return TimerHandle{s.nextId};
}

bool OwnerGone(const Timer& t) {
    return t.owned && (!t.owner || t.owner->IsDestroying());
}

// Runs the timers of the given kinds that are due; a timer added meanwhile waits for the next pass.
void RunDue(bool endOfFrame) {
    auto& s = S();
    size_t n = s.timers.size();
    // The size is checked again each turn: a callback may reset every timer.
    for (size_t i = 0; i < n && i < s.timers.size(); ++i) {
        Timer* t = &s.timers[i];
        if (t->cancelled || OwnerGone(*t)) {
            t->cancelled = true;
            continue;
        }
        bool due = false;
        switch (t->kind) {
            case Kind::AFTER:
            case Kind::EVERY:
                // The slack absorbs rounding: 0.1f is slightly more than 0.1, so a clock at 0.1
                // would miss it.
                due = !endOfFrame && Now(t->clock) >= t->due - 1e-5;
                break;
            case Kind::NEXT_FRAME:
                due = !endOfFrame && Time::frameCount > t->frame;
                break;
            case Kind::END_OF_FRAME:
                due = endOfFrame;
                break;
        }
        if (!due) continue;
        std::function<void()> fn = t->fn;  // the vector may grow while fn runs
        if (t->kind == Kind::EVERY) {
            // Keeps the rhythm without a burst after a stall. With interval 0.5 and due 1.0, a
            // pass at 1.1 sets 1.5, while one at 3.0 sets 3.0 and drops the missed calls.
            t->due = std::max(t->due + t->interval, Now(t->clock));
        } else {
            // Marked before the call, so a one-shot timer is no longer pending inside its own
            // callback.
            t->cancelled = true;
        }
        fn();
    }
    s.timers.erase(
        std::remove_if(s.timers.begin(), s.timers.end(), [](const Timer& t) { return t.cancelled; }),
        s.timers.end());
}
}  // namespace

TimerHandle Timers::After(const Object* owner, float delay, std::function<void()> fn, TimeKind kind) {
    return Add(owner, Kind::AFTER, kind, delay, 0, std::move(fn));
}
TimerHandle Timers::Every(const Object* owner, float interval, std::function<void()> fn, TimeKind kind) {
    // With a step of 0 the timer would fire each pass even while the scaled clock stands still.
    float step = interval >= 1e-4f ? interval : 1e-4f;  // also when NaN
    return Add(owner, Kind::EVERY, kind, interval, step, std::move(fn));
}
TimerHandle Timers::NextFrame(const Object* owner, std::function<void()> fn) {
    return Add(owner, Kind::NEXT_FRAME, TimeKind::UNSCALED, 0, 0, std::move(fn));
}
TimerHandle Timers::EndOfFrame(const Object* owner, std::function<void()> fn) {
    return Add(owner, Kind::END_OF_FRAME, TimeKind::UNSCALED, 0, 0, std::move(fn));
}

// Also clears the caller's handle; an unknown or already finished id is harmless.
void Timers::Cancel(TimerHandle& h) {
    for (auto& t : S().timers)
        if (t.id == h.id) t.cancelled = true;
    h.id = 0;
}

// Timers without an owner are left alone, even when owner is null.
void Timers::CancelAll(const Object* owner) {
    for (auto& t : S().timers)
        if (t.owned && t.owner.Raw() == owner) t.cancelled = true;
}

bool Timers::IsPending(TimerHandle h) {
    for (auto& t : S().timers)
        if (t.id == h.id) return !t.cancelled && !OwnerGone(t);
    return false;
}

size_t Timers::PendingCount() {
    size_t n = 0;
    for (auto& t : S().timers) n += (!t.cancelled && !OwnerGone(t)) ? 1 : 0;
    return n;
}

void Timers::RunFrameTimers() {
    RunDue(false);
}
void Timers::RunEndOfFrame() {
    RunDue(true);
}
// nextId carries on, so a handle from before can't match a later timer.
void Timers::Reset() {
    S().timers.clear();
}

}  // namespace engine
