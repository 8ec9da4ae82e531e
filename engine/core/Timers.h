#pragma once
// Timers on the frame loop. Each belongs to an owner (an object or component, or none for
// process-wide ones) and silently ends when its owner is destroyed.
#include <functional>

namespace engine {

class Object;

enum class TimeKind { SCALED, UNSCALED };

struct TimerHandle {
    int id = 0;
    explicit operator bool() const { return id != 0; }
};

class Timers {
public:
    static TimerHandle After(const Object* owner, float delay, std::function<void()> fn,
                             TimeKind kind = TimeKind::SCALED);
    // First call after `interval`, then every `interval` (at most once per frame).
    static TimerHandle Every(const Object* owner, float interval, std::function<void()> fn,
                             TimeKind kind = TimeKind::SCALED);
    static TimerHandle NextFrame(const Object* owner, std::function<void()> fn);
    static TimerHandle EndOfFrame(const Object* owner, std::function<void()> fn);
    static void Cancel(TimerHandle& handle);
    static void CancelAll(const Object* owner);
    static bool IsPending(TimerHandle handle);
    static size_t PendingCount();

    // Frame phases, called by the engine loop.
    static void RunFrameTimers();
    static void RunEndOfFrame();
    static void Reset();
};

}  // namespace engine
