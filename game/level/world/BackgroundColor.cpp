/*
 * Drifts a material's colour from one table entry to the next by changing a single channel at a
 * time. For the entry at _currentIndex, Update raises red, lowers blue, raises green, lowers red,
 * raises blue and lowers green, then moves to the next entry. A channel already on the right side
 * of its target passes through its state in one update without changing.
 */
#include "game/level/world/BackgroundColor.h"

#include <algorithm>

#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

using namespace engine;

HT_ENUM(BackgroundColor::STATE, {"LIMBO", BackgroundColor::STATE::LIMBO},
        {"INCREASING_RED", BackgroundColor::STATE::INCREASING_RED},
        {"DECREASING_BLUE", BackgroundColor::STATE::DECREASING_BLUE},
        {"INCREASING_GREEN", BackgroundColor::STATE::INCREASING_GREEN},
        {"DECREASING_RED", BackgroundColor::STATE::DECREASING_RED},
        {"INCREASING_BLUE", BackgroundColor::STATE::INCREASING_BLUE},
        {"DECREASING_GREEN", BackgroundColor::STATE::DECREASING_GREEN},
        {"NEXT_COLOR", BackgroundColor::STATE::NEXT_COLOR});

HT_COMPONENT(BackgroundColor) {
    t.Field("_renderer", &BackgroundColor::_renderer)
        .Field("_step", &BackgroundColor::_step)
        .Field("_reds", &BackgroundColor::_reds)
        .Field("_greens", &BackgroundColor::_greens)
        .Field("_blues", &BackgroundColor::_blues);
}

// Scene values can only be applied to an object that already exists, so this starts from the
// default tables. A scene's own first colour is then approached gradually by Update.
BackgroundColor::BackgroundColor() {
    _red = _reds[0];
    _green = _greens[0];
    _blue = _blues[0];
}

void BackgroundColor::Update() {
    // Colour tables may come from a scene: a short or empty one must not be read past its end.
    const size_t colours = std::min({_reds.size(), _greens.size(), _blues.size()});
    if (colours == 0) return;
    if (_currentIndex < 0 || static_cast<size_t>(_currentIndex) >= colours) _currentIndex = 0;
    // _step is a rate per second, so the speed does not depend on the frame rate.
    const float d = _step * Time::deltaTime;
    const int i = _currentIndex;
    switch (_state) {
        case STATE::LIMBO:
            _red = _reds[0];
            _green = _greens[0];
            _blue = _blues[0];
            _currentIndex = 0;
            _state = STATE::INCREASING_RED;
            break;
        // From colour 0 to colour 1 red climbs from 0 to 0.13671875, about 55 seconds at a rate of
        // 0.0025. It may pass the target by less than one step, and DECREASING_RED later takes
        // that step back.
        case STATE::INCREASING_RED:
            if (_red < _reds[i])
                _red += d;
            else
                _state = STATE::DECREASING_BLUE;
            break;
        case STATE::DECREASING_BLUE:
            if (_blue > _blues[i])
                _blue -= d;
            else
                _state = STATE::INCREASING_GREEN;
            break;
        case STATE::INCREASING_GREEN:
            if (_green < _greens[i])
                _green += d;
            else
                _state = STATE::DECREASING_RED;
            break;
        case STATE::DECREASING_RED:
            if (_red > _reds[i])
                _red -= d;
            else
                _state = STATE::INCREASING_BLUE;
            break;
        case STATE::INCREASING_BLUE:
            if (_blue < _blues[i])
                _blue += d;
            else
                _state = STATE::DECREASING_GREEN;
            break;
        case STATE::DECREASING_GREEN:
            if (_green > _greens[i])
                _green -= d;
            else
                _state = STATE::NEXT_COLOR;
            break;
        case STATE::NEXT_COLOR:
            _currentIndex = (_currentIndex + 1) % static_cast<int>(colours);
            _state = STATE::INCREASING_RED;
            break;
    }
    // Table values need to stay within 0 to 1: a channel held at 1 would never reach a larger
    // target, and the cycle would stop in that state.
    _red = std::clamp(_red, 0.0f, 1.0f);
    _green = std::clamp(_green, 0.0f, 1.0f);
    _blue = std::clamp(_blue, 0.0f, 1.0f);
    if (Renderer* r = _renderer.Get()) r->material()->color = Color(_red, _green, _blue, 1.0f);
}
