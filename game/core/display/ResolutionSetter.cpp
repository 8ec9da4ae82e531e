#include "game/core/display/ResolutionSetter.h"

#include "engine/core/Registry.h"
#include "engine/render/Screen.h"

namespace Kestrum::Core::Display {

bool ResolutionSetter::CappedSize(int w, int h, int maxWidth, int maxHeight, int& outW, int& outH) {
    if (w <= 0 || h <= 0 || maxWidth <= 0 || maxHeight <= 0) return false;
    // Products in 64 bits: a huge screen times the cap must not overflow.
    if (w < h) {
        if (h <= maxHeight) return false;
        outW = static_cast<int>(static_cast<long long>(w) * maxHeight / h);
        outH = maxHeight;
    } else {
        if (w <= maxWidth) return false;
        outW = maxWidth;
        outH = static_cast<int>(static_cast<long long>(h) * maxWidth / w);
    }
    return true;
}

void ResolutionSetter::Awake() {
    int w = 0, h = 0;
    if (CappedSize(engine::Screen::width(), engine::Screen::height(), MaxWidth, MaxHeight, w, h))
        engine::Screen::SetResolution(w, h, true);
}

// Registered under a longer name: the game has a ResolutionSetter of its own.
HT_COMPONENT_NAMED(ResolutionSetter, "Display.ResolutionSetter") {
    t.Field("MaxWidth", &ResolutionSetter::MaxWidth).Field("MaxHeight", &ResolutionSetter::MaxHeight);
}

}  // namespace Kestrum::Core::Display
