#include "engine/render/X11Geometry.h"

#include <SDL.h>
#include <SDL_syswm.h>

namespace engine {

bool X11Geometry(SDL_Window* window, int& x, int& y, int& w, int& h) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    // SDL loads Xlib itself; the function is looked up there rather than linked, so building
    // needs nothing beyond SDL.
    using GetAttributes = int (*)(Display*, Window, XWindowAttributes*);
    static const GetAttributes get = [] {
        void* xlib = SDL_LoadObject("libX11.so.6");
        return xlib ? reinterpret_cast<GetAttributes>(SDL_LoadFunction(xlib, "XGetWindowAttributes"))
                    : nullptr;
    }();
    XWindowAttributes a;
    if (!get || !get(info.info.x11.display, info.info.x11.window, &a)) return false;
    x = a.x;
    y = a.y;
    w = a.width;
    h = a.height;
    return true;
#else
    (void)window, (void)x, (void)y, (void)w, (void)h;
    return false;
#endif
}

}  // namespace engine
