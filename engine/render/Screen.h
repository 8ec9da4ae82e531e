#pragma once
// The drawing surface: the window's size in pixels, or the offscreen frame's, or (with no
// renderer at all) the size the platform was started with.
namespace engine {

class Screen {
public:
    static int width();
    static int height();
    static bool fullScreen();
    // Windowed or fullscreen (desktop resolution) on the window; ignored without one.
    static void SetFullScreen(bool fullScreen);
    // Caps the resolution frames are drawn at: they are drawn at width x height and stretched
    // to the screen. Screen and camera coordinates stay in the screen's own pixels. On the
    // desktop the window keeps its mode (the player toggles fullscreen), so `fullScreen` is
    // ignored there. A size at least as large as the screen draws at full resolution.
    static void SetResolution(int width, int height, bool fullScreen);
    // The capped drawing size (equal to the screen's when uncapped).
    static void renderResolution(int& width, int& height);
};

}  // namespace engine
