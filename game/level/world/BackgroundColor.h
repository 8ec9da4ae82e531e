/*
 * Declares the colour cycle's state, rate and target tables; Update advances them and Current
 * reports the resulting opaque colour.
 */
#pragma once
// A slow cycle through three colours on one renderer's material, one channel at a time.
#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/Reflect.h"

namespace engine {
class Renderer;
}

class BackgroundColor : public engine::Component {
    HT_REFLECT(BackgroundColor);

public:
    enum class STATE {
        LIMBO = 0,
        INCREASING_RED = 1,
        DECREASING_BLUE = 2,
        INCREASING_GREEN = 3,
        DECREASING_RED = 4,
        INCREASING_BLUE = 5,
        DECREASING_GREEN = 6,
        NEXT_COLOR = 7
    };

    BackgroundColor();
    void SetColor() {}
    void Update() override;

    STATE State() const { return _state; }
    engine::Color Current() const { return {_red, _green, _blue, 1.0f}; }
    int CurrentIndex() const { return _currentIndex; }

private:
    engine::Ref<engine::Renderer> _renderer;
    // The constructor has already loaded the first colour, so the cycle can begin with its first
    // channel.
    STATE _state = STATE::INCREASING_RED;
    float _red = 0, _green = 0, _blue = 0;
    // Change per second; a channel would need 400 seconds to go from 0 to 1.
    float _step = 0.0025f;
    // The three tables are read at the same index: colour 1 is red 0.13671875, green 0.40234375,
    // blue 0.
    std::vector<float> _reds{0.0f, 0.13671875f, 0.015625f};
    std::vector<float> _greens{0.2734375f, 0.40234375f, 0.0f};
    std::vector<float> _blues{0.6953125f, 0.0f, 0.40234375f};
    int _currentIndex = 0;
};
