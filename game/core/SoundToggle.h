#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflect.h"

namespace engine {
class Renderer;
}

// The sound button's graphic: shows the "on" or the "off" pictures and flips the persisted
// sound switch when asked.
class SoundToggle : public engine::Component {
    HT_REFLECT(SoundToggle);

public:
    enum class STATE { LIMBO = 0, ON = 1, OFF = 2 };

    // Records a toggle; the next frame step carries it out.
    void Toggle() { _toggle = true; }
    STATE State() const { return _state; }

    void Update() override;

private:
    static void Show(const std::vector<engine::Ref<engine::Renderer>>& list, bool visible);

    std::vector<engine::Ref<engine::Renderer>> _on;
    std::vector<engine::Ref<engine::Renderer>> _off;
    bool _toggle = false;
    STATE _state = STATE::LIMBO;
};
