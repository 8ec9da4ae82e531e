// Box2D times every step, island and phase for a profile this engine never reads: two clock
// reads apiece, 8 % of a step with 200 bodies, and the packaged library cannot leave them out.
// Linked against the shared library, these definitions take the place of its own (a program's
// symbols come first), so the timers cost nothing. A static Box2D keeps its timers.
#if defined(HT_BOX2D_SHARED) && defined(__linux__)
#include <box2d/b2_timer.h>

b2Timer::b2Timer() : m_start_sec(0), m_start_usec(0) {}
void b2Timer::Reset() {}
float b2Timer::GetMilliseconds() const {
    return 0.0f;
}
#endif
