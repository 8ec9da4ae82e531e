#pragma once
// The X server's own geometry of a window (kept apart: Xlib's macros clash with engine names).

struct SDL_Window;

namespace engine {

// False when the window is not on X11 or the server cannot say.
bool X11Geometry(SDL_Window* window, int& x, int& y, int& w, int& h);

}  // namespace engine
