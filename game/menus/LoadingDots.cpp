/*
 * Steps a text through three dot patterns, one every _cycleTime seconds.
 */
#include "game/menus/LoadingDots.h"

#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/render/TextMesh.h"

void LoadingDots::Update() {
    const float now = engine::Time::unscaledTime;
    if (now < _timeForNextDot) return;
    static const char* const kDots[3] = {".", "..", "..."};
    if (auto* d = _dots.Get()) d->text = kDots[_currentDot];
    _currentDot = (_currentDot + 1) % 3;
    // Counted from now, so a long frame advances one pattern without catching up. At 0.5 seconds a
    // full round takes about 1.5.
    _timeForNextDot = now + _cycleTime;
}

HT_COMPONENT(LoadingDots) {
    t.Field("_dots", &LoadingDots::_dots).Field("_cycleTime", &LoadingDots::_cycleTime);
}
