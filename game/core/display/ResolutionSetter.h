#pragma once

#include "engine/core/Component.h"

namespace Kestrum::Core::Display {

// Caps the render resolution of big screens at start-up: the long side (height in portrait,
// width otherwise) to MaxHeight or MaxWidth, the short side in proportion.
class ResolutionSetter : public engine::Component {
public:
    int MaxWidth = 960;
    int MaxHeight = 540;

    // The capped size for a w x h screen; false when the screen is small enough already.
    static bool CappedSize(int w, int h, int maxWidth, int maxHeight, int& outW, int& outH);

    void Awake() override;
};

}  // namespace Kestrum::Core::Display
