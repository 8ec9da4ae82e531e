/*
 * Forwards screen queries and settings to RenderDevice and keeps no state, so each size is read
 * afresh on every call.
 */
#include "engine/render/Screen.h"

#include "engine/render/RenderDevice.h"

namespace engine {

int Screen::width() {
    // Both start uninitialised; ScreenSize has to fill them, though only one is returned.
    int w, h;
    RenderDevice::ScreenSize(w, h);
    return w;
}

int Screen::height() {
    int w, h;
    RenderDevice::ScreenSize(w, h);
    return h;
}

bool Screen::fullScreen() {
    return RenderDevice::fullscreen();
}
void Screen::SetFullScreen(bool fullScreen) {
    RenderDevice::SetFullscreen(fullScreen);
}

void Screen::SetResolution(int width, int height, bool) {
    RenderDevice::SetResolutionCap(width, height);
}

void Screen::renderResolution(int& width, int& height) {
    RenderDevice::DrawSize(width, height);
}

}  // namespace engine
