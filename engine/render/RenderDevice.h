#pragma once
// Owns the window and the renderer: an accelerated renderer in a window, or the software
// renderer drawing into an offscreen surface (headless screenshots: the software renderer is
// pinned so shots are the same everywhere). Without either, nothing is drawn.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Result.h"

struct SDL_Renderer;
struct SDL_Window;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Rect;

namespace engine {

// What the platform opens: a window (or none, headless) and how frames are drawn.
struct PlatformOptions {
    bool headless = false;
    int width = 960;
    int height = 540;
    bool fullscreen = false;
    bool vsync = true;
    std::string screenshotPath;  // written after the frame numbered screenshotFrame
    int screenshotFrame = 1;
    // Headless, but frames are drawn into an offscreen surface anyway (tests, benchmarks).
    // A screenshot path implies it.
    bool offscreen = false;
    // Renderer of a window: "auto" (the accelerated one, unless it would be a software GL
    // driver, which is slower than SDL's own software renderer and heavier), "software" or
    // "accelerated".
    std::string renderer = "auto";
};

class RenderDevice {
public:
    static Result<> Open(const PlatformOptions& options);
    static void Close();

    static SDL_Renderer* renderer();
    static SDL_Window* window();
    // Changes whenever a renderer is made, so textures of an old one are never reused.
    static uint64_t generation();

    // The screen in pixels (the window's drawable size, the offscreen surface's, or the
    // started size without a renderer).
    static void ScreenSize(int& width, int& height);
    // Reads the size anew (after window events; every frame does it too).
    static void RefreshScreenSize();
    // Fullscreen is asked of the window system; where nobody grants it (a bare X server has no
    // window manager to) the window covers the display borderless instead, which the server
    // does directly. fullscreen() is true either way.
    static bool fullscreen();
    static void SetFullscreen(bool on);
    // Where the window really is and how large, as the window system has it (on X11 asked of
    // the server: SDL's own idea can be a fullscreen nobody granted); false where unknown.
    using GeometryProbe = std::function<bool(SDL_Window*, SDL_Rect&)>;
    static bool WindowGeometry(SDL_Rect& out);
    // Replaces the window system's answer (tests); an empty probe restores it.
    static void SetGeometryProbe(GeometryProbe probe);

    // Frames are drawn at most this large, then stretched to the screen (0 = no cap).
    static void SetResolutionCap(int width, int height);
    static void DrawSize(int& width, int& height);

    // A frame: BeginFrame picks the target, Clear blacks it, EndFrame brings it to the screen.
    // Between EndFrame and Present the finished frame can be read.
    static void BeginFrame();
    static void Clear();
    // `drawn` false: nothing was drawn this frame (the last frame stands).
    static void EndFrame(bool drawn = true);
    // Whatever is on the screen must be drawn anew next frame (the window was exposed, resized,
    // shown): SceneRenderer otherwise leaves a frame that would look the same as the last alone.
    static void Invalidate();
    static bool TakeInvalidated();
    // Counts every texture made or destroyed on the device: a frame drawing the same textures
    // by address draws the same pixels only while this stands still.
    static void NoteTexturesChanged();
    static uint64_t texturesChanged();
    static Result<> SavePng(const std::string& file);
    // Any RGBA picture (rows top to bottom, 4 bytes a pixel) as a PNG, written atomically;
    // needs no renderer.
    static Result<> SavePixelsPng(const std::string& file, int width, int height, const std::uint8_t* rgba);
    // The finished frame as RGBA pixels (caller frees with SDL_FreeSurface), or why not.
    static Result<SDL_Surface*> ReadPixels();
    static void Present();

    // How the renderer of a window is chosen (see PlatformOptions::renderer). Pure, so the rule
    // can be checked without a display: what was asked for, whether the machine shows a GPU
    // device at all, and the GL driver's own name once an accelerated renderer is open (empty
    // before). Says which to use and why, in words for the log.
    enum class Choice { SOFTWARE, ACCELERATED };
    static Choice ChooseRenderer(const std::string& asked, bool gpuDevicePresent,
                                 const std::string& glRenderer, std::string& reason);
    static bool IsSoftwareGl(const std::string& glRenderer);
    static bool ValidRendererName(const std::string& name);
    // The name of the renderer in use ("software", "opengl", ...), empty without one.
    static std::string rendererName();
};

}  // namespace engine
