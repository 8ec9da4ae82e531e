/*
 * Owns the window, the SDL renderer and the offscreen surface, and carries a frame from clearing
 * to the screen or a PNG. Open picks one of three set-ups: no renderer at all, a software renderer
 * on a surface, or a window with an accelerated or software renderer. A frame runs BeginFrame,
 * Clear, the drawing, EndFrame and Present; under a resolution cap the drawing goes to a smaller
 * texture that EndFrame stretches over the screen. Everything lives in one shared State, whose
 * generation counter tells holders of textures that their renderer is gone.
 */
#include "engine/render/RenderDevice.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <string>

#include "engine/core/Debug.h"
#include "engine/io/AtomicFile.h"
#include "engine/render/X11Geometry.h"

namespace engine {

namespace {
// A window and an offscreen surface do not exist together: Open makes one or the other, and with
// neither there is no renderer either.
struct State {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* surface = nullptr;  // offscreen target of the software renderer
    SDL_Texture* capTarget = nullptr;
    int capTargetW = 0, capTargetH = 0;
    int capW = 0, capH = 0;
    bool drawingToCap = false;
    // Goes up when a renderer is made and when one is destroyed. A texture remembered with an
    // older number belongs to a renderer that no longer exists.
    uint64_t generation = 0;
    int startW = 960, startH = 540;
    int screenW = 960, screenH = 540;
    bool coversDisplay = false;  // fullscreen by a borderless window over the display
    bool invalidated = true;
    uint64_t texturesChanged = 0;
    SDL_Rect windowed{};  // the window's place before it covered the display
    RenderDevice::GeometryProbe probe;
};
State& S() {
    // Allocated once and not destroyed, so the state can still be reached by destructors that run
    // while the process exits.
    static State* s = new State;
    return *s;
}

// Whether the machine has a GPU the accelerated renderer could use. On a Linux desktop a GPU
// shows as a node below /dev/dri; without one every GL there is a software rasteriser.
bool GpuDevicePresent() {
#if defined(__linux__) && !defined(__ANDROID__)
    std::error_code ec;
    return std::filesystem::exists("/dev/dri", ec) && !std::filesystem::is_empty("/dev/dri", ec);
#else
    return true;
#endif
}

// The GL driver's name behind an OpenGL renderer (its context is current once it is made).
std::string GlRendererName(SDL_Renderer* r) {
    SDL_RendererInfo info;
    // Matches names that begin with "opengl", so "opengles2" counts too. For other backends the
    // result is empty, which ChooseRenderer reads as nothing known against the driver.
    if (SDL_GetRendererInfo(r, &info) != 0 || !info.name || std::string(info.name).rfind("opengl", 0) != 0)
        return {};
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = getString ? getString(0x1F01 /* GL_RENDERER */) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

// Makes an SDL error fit into a one-line message; an empty one becomes "unknown reason".
std::string OneLine(std::string s) {
    std::replace(s.begin(), s.end(), '\n', ' ');
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s.empty() ? "unknown reason" : s;
}

// After a fullscreen request: when the window system left the window as it was, it covers
// the display borderless instead (without a window manager the X server resizes a window
// directly, but nothing acts on a fullscreen request).
void CoverDisplayIfFullscreenRefused() {
    auto& s = S();
    SDL_Rect real;
    if (!RenderDevice::WindowGeometry(real)) return;  // nothing to check against: SDL's word
    int w = 0, h = 0;
    SDL_GetWindowSize(s.window, &w, &h);
    // SDL already reports the size it asked for, while WindowGeometry tells what the window system
    // really has. Equal sizes mean the request was carried out.
    if (real.w == w && real.h == h) return;
    SDL_Rect display;
    if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(s.window)), &display) != 0) return;
    Debug::Log("fullscreen: the window system kept the window at " + std::to_string(real.w) + "x" +
               std::to_string(real.h) + "; covering the display with a borderless window instead");
    // SDL's own fullscreen state has to end first, or it would go on governing the size and
    // position set below. coversDisplay then records that the window is fullscreen by other means,
    // which fullscreen() and SetFullscreen both consult.
    SDL_SetWindowFullscreen(s.window, 0);
    SDL_SetWindowBordered(s.window, SDL_FALSE);
    SDL_SetWindowPosition(s.window, display.x, display.y);
    SDL_SetWindowSize(s.window, display.w, display.h);
    s.coversDisplay = true;
}
}  // namespace

Result<> RenderDevice::Open(const PlatformOptions& o) {
    // Opening again starts from nothing: whatever an earlier call left open is released first, and
    // the resolution cap goes with it.
    Close();
    auto& s = S();
    s.startW = o.width;
    s.startH = o.height;
    if (o.headless) {
        // Without a renderer the frame methods return early and ScreenSize reports the size asked
        // for in the options.
        if (!o.offscreen && o.screenshotPath.empty()) {  // null backend
            RefreshScreenSize();
            return Result<>::Success();
        }
        s.surface = SDL_CreateRGBSurfaceWithFormat(0, o.width, o.height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!s.surface) {
            return Result<>::Failure("cannot make an offscreen frame of " + std::to_string(o.width) + "x" +
                                     std::to_string(o.height) + ": " + OneLine(SDL_GetError()));
        }
        s.renderer = SDL_CreateSoftwareRenderer(s.surface);
        if (!s.renderer) {
            const std::string why = "cannot start the software renderer: " + OneLine(SDL_GetError());
            // The renderer only borrows the surface, so a failed start has to free it here.
            SDL_FreeSurface(s.surface);
            s.surface = nullptr;
            return Result<>::Failure(why);
        }
        ++s.generation;
        s.invalidated = true;
        RefreshScreenSize();
        return Result<>::Success();
    }

    const std::string headlessHint =
        "; run with --headless, and add --screenshot FILE to render a frame offscreen";
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    bool driverAsked = asked && *asked;
#ifndef __EMSCRIPTEN__  // the page's canvas is the display there
    // Without a display SDL quietly falls back to an invisible window; say so instead (unless
    // that driver was asked for by name).
    if (!driverAsked && !SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY")) {
        return Result<>::Failure(
            "no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set)" + headlessHint);
    }
    if (!driverAsked) {
        // Only the window systems that are there are tried (a missing one prints its own noise).
        std::string drivers = SDL_getenv("DISPLAY") ? "x11" : "";
        if (SDL_getenv("WAYLAND_DISPLAY")) drivers += drivers.empty() ? "wayland" : ",wayland";
        SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    }
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return Result<>::Failure("no display to open a window on (" + OneLine(SDL_GetError()) + ")" +
                                 headlessHint);
    }
    // SDL can start a driver that shows nothing and still report success, so the driver's name is
    // checked too. It is accepted when SDL_VIDEODRIVER asked for a driver.
    const char* driver = SDL_GetCurrentVideoDriver();
    std::string driverName = driver ? driver : "";
    if (!driverAsked && (driverName == "offscreen" || driverName == "dummy")) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return Result<>::Failure("no display to open a window on (only the " + driverName +
                                 " video driver started)" + headlessHint);
    }
#ifdef __EMSCRIPTEN__
    // A canvas with an alpha channel is blended with the page behind it: translucent sprites
    // drawn over the backdrop would let the page show through the frame.
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);
#endif
    // SDL reads this hint when a texture is created, so it is set before any can be made. It also
    // smooths the stretched picture of a capped frame.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    s.window = SDL_CreateWindow("Hollowtide", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width,
                                o.height, flags);
    if (!s.window) {
        const std::string why = "cannot open a window (" + OneLine(SDL_GetError()) + ")" + headlessHint;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return Result<>::Failure(why);
    }
    SDL_SetWindowMinimumSize(s.window, 320, 180);
    s.coversDisplay = false;
    s.windowed = {SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height};
    // An unknown renderer name in the options counts as "auto" and does not fail.
    const std::string choice = ValidRendererName(o.renderer) ? o.renderer : "auto";
    const bool gpu = GpuDevicePresent();
    std::string reason;
    // The choice is made in two steps, because the GL driver's name is known only once a renderer
    // exists. With "auto" and a GPU present, the empty name gives ACCELERATED; if the renderer
    // then reports "llvmpipe", the second call gives SOFTWARE and the renderer is dropped.
    if (ChooseRenderer(choice, gpu, "", reason) == Choice::ACCELERATED) {
        Uint32 rflags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
        if (o.vsync) rflags |= SDL_RENDERER_PRESENTVSYNC;
        s.renderer = SDL_CreateRenderer(s.window, -1, rflags);
        if (!s.renderer) {
            reason += "; it cannot start (" + OneLine(SDL_GetError()) + ")";
        } else if (const std::string gl = GlRendererName(s.renderer);
                   ChooseRenderer(choice, gpu, gl, reason) == Choice::SOFTWARE) {
            // SDL allows one renderer per window, so this one has to go before the software one
            // can be made.
            SDL_DestroyRenderer(s.renderer);
            s.renderer = nullptr;
        }
    }
    // Reached by three ways: software was chosen at once, the accelerated renderer failed to
    // start, or its driver proved to be a software one. In each case reason already says why.
    if (!s.renderer) {
        // SDL would bring the software renderer's frames to the window through a GL texture
        // (loading a software GL just for that); the window's own surface does it directly.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        s.renderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (s.renderer) Debug::Log("renderer: " + rendererName() + " (" + reason + ")");
    if (!s.renderer) {
        const std::string why = "cannot start a renderer for the window: " + OneLine(SDL_GetError());
        SDL_DestroyWindow(s.window);
        s.window = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return Result<>::Failure(why);
    }
    ++s.generation;
    s.invalidated = true;
    // Comes before the size is read, since it may resize the window.
    if (o.fullscreen) CoverDisplayIfFullscreenRefused();
    RefreshScreenSize();
    return Result<>::Success();
}

void RenderDevice::Close() {
    auto& s = S();
    // Destroying the renderer frees every texture made on it; the generation bump keeps
    // stale handles from being touched.
    if (s.capTarget) SDL_DestroyTexture(s.capTarget);
    // The texture goes before its renderer, and the renderer before the surface it draws into.
    s.capTarget = nullptr;
    s.capTargetW = s.capTargetH = 0;
    if (s.renderer) {
        SDL_DestroyRenderer(s.renderer);
        ++s.generation;
    }
    s.renderer = nullptr;
    if (s.surface) SDL_FreeSurface(s.surface);
    s.surface = nullptr;
    if (s.window) {
        SDL_DestroyWindow(s.window);
        // Tied to the window because Open leaves the video subsystem started only when it has made
        // one; its failing paths shut it down themselves.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    s.window = nullptr;
    s.coversDisplay = false;
    s.drawingToCap = false;
    s.capW = s.capH = 0;
    // With nothing open, the screen size falls back to the default options, so camera conversions
    // still get a usable size.
    PlatformOptions defaults;
    s.startW = defaults.width;
    s.startH = defaults.height;
    RefreshScreenSize();
}

SDL_Renderer* RenderDevice::renderer() {
    return S().renderer;
}
SDL_Window* RenderDevice::window() {
    return S().window;
}
uint64_t RenderDevice::generation() {
    return S().generation;
}

namespace {
void ReadScreenSize() {
    auto& s = S();
    // The start size is the fallback: it stays when there is no renderer, or when SDL reports
    // failure or an empty output.
    s.screenW = s.startW;
    s.screenH = s.startH;
    if (s.surface) {
        s.screenW = s.surface->w;
        s.screenH = s.surface->h;
    } else if (s.renderer) {
        int rw = 0, rh = 0;
        // The renderer's output is measured in device pixels, which on a high-DPI screen can be
        // more than the window's size.
        if (SDL_GetRendererOutputSize(s.renderer, &rw, &rh) == 0 && rw > 0 && rh > 0) {
            s.screenW = rw;
            s.screenH = rh;
        }
    }
}

}  // namespace

void RenderDevice::RefreshScreenSize() {
    auto& s = S();
    const int oldW = s.screenW, oldH = s.screenH;
    ReadScreenSize();
    // A changed size, say from 960x540 to 1280x720, marks the picture as outdated. The mark stays
    // until TakeInvalidated collects it.
    if (s.screenW != oldW || s.screenH != oldH) s.invalidated = true;
}

void RenderDevice::ScreenSize(int& w, int& h) {
    // Asked for by every camera conversion, so it is read from the window system only when
    // the window may have changed.
    w = S().screenW;
    h = S().screenH;
}

bool RenderDevice::fullscreen() {
    auto& s = S();
    return s.window && (s.coversDisplay || (SDL_GetWindowFlags(s.window) & SDL_WINDOW_FULLSCREEN) != 0);
}

void RenderDevice::SetFullscreen(bool on) {
    auto& s = S();
    // Does nothing when the state already matches. Otherwise a second request for fullscreen would
    // store the covering size as the windowed one, and the way back would be lost.
    if (!s.window || on == fullscreen()) return;
    if (on) {
        SDL_GetWindowPosition(s.window, &s.windowed.x, &s.windowed.y);
        SDL_GetWindowSize(s.window, &s.windowed.w, &s.windowed.h);
        SDL_SetWindowFullscreen(s.window, SDL_WINDOW_FULLSCREEN_DESKTOP);
        CoverDisplayIfFullscreenRefused();
    } else if (s.coversDisplay) {
        // The fullscreen request was already withdrawn when the window began to cover the display,
        // so only the border, size and position have to be restored.
        s.coversDisplay = false;
        SDL_SetWindowBordered(s.window, SDL_TRUE);
        SDL_SetWindowSize(s.window, s.windowed.w, s.windowed.h);
        SDL_SetWindowPosition(s.window, s.windowed.x, s.windowed.y);
    } else {
        SDL_SetWindowFullscreen(s.window, 0);
    }
    RefreshScreenSize();
}

bool RenderDevice::WindowGeometry(SDL_Rect& out) {
    auto& s = S();
    if (!s.window) return false;
    // A probe set through SetGeometryProbe replaces the X11 query altogether, and its answer
    // decides whether fullscreen counts as refused.
    return s.probe ? s.probe(s.window, out) : X11Geometry(s.window, out.x, out.y, out.w, out.h);
}

void RenderDevice::SetGeometryProbe(GeometryProbe probe) {
    S().probe = std::move(probe);
}

// A zero or negative value in either direction turns the cap off. The new cap takes effect at the
// next BeginFrame, which compares the sizes and remakes the target texture if needed.
void RenderDevice::SetResolutionCap(int w, int h) {
    auto& s = S();
    s.capW = std::max(0, w);
    s.capH = std::max(0, h);
}

void RenderDevice::DrawSize(int& w, int& h) {
    auto& s = S();
    ScreenSize(w, h);
    // The two directions are limited separately: a cap of 1280x480 on a 960x540 screen gives
    // 960x480. A cap no smaller than the screen changes nothing.
    if (s.capW > 0 && s.capH > 0 && (s.capW < w || s.capH < h)) {
        w = std::min(w, s.capW);
        h = std::min(h, s.capH);
    }
}

// Call before drawing and pair with EndFrame, which puts the render target back to the screen. The
// size is read afresh here, so both methods work with the same size during the frame.
void RenderDevice::BeginFrame() {
    auto& s = S();
    if (!s.renderer) return;
    RefreshScreenSize();
    int sw, sh, dw, dh;
    ScreenSize(sw, sh);
    DrawSize(dw, dh);
    s.drawingToCap = false;
    if (dw != sw || dh != sh) {
        // The target is kept between frames and made again only when the draw size changes or an
        // earlier attempt left none.
        if (!s.capTarget || s.capTargetW != dw || s.capTargetH != dh) {
            if (s.capTarget) SDL_DestroyTexture(s.capTarget);
            s.capTarget =
                SDL_CreateTexture(s.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, dw, dh);
            s.capTargetW = dw;
            s.capTargetH = dh;
        }
        // Without render targets the frame is simply drawn at full size.
        if (s.capTarget && SDL_SetRenderTarget(s.renderer, s.capTarget) == 0) s.drawingToCap = true;
    }
}

// Lifts the clip rectangle and blending first, so that opaque black replaces what the target holds
// across its whole area.
void RenderDevice::Clear() {
    auto& s = S();
    if (!s.renderer) return;
    SDL_RenderSetClipRect(s.renderer, nullptr);
    SDL_SetRenderDrawBlendMode(s.renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(s.renderer, 0, 0, 0, 255);
    SDL_RenderClear(s.renderer);
}

void RenderDevice::Invalidate() {
    S().invalidated = true;
}

// Reading clears the mark, so of several callers only the first after a change sees true.
bool RenderDevice::TakeInvalidated() {
    const bool was = S().invalidated;
    S().invalidated = false;
    return was;
}

void RenderDevice::NoteTexturesChanged() {
    ++S().texturesChanged;
}

uint64_t RenderDevice::texturesChanged() {
    return S().texturesChanged;
}

// `drawn` says whether this frame put anything into the capped texture. If not, the target is
// switched back without the copy, so the screen is not overwritten with a texture that was not
// redrawn.
void RenderDevice::EndFrame(bool drawn) {
    auto& s = S();
    if (!s.renderer) return;
    SDL_RenderSetClipRect(s.renderer, nullptr);
    if (s.drawingToCap && !drawn) {
        SDL_SetRenderTarget(s.renderer, nullptr);
        s.drawingToCap = false;
    } else if (s.drawingToCap) {
        SDL_SetRenderTarget(s.renderer, nullptr);
        SDL_RenderCopy(s.renderer, s.capTarget, nullptr, nullptr);
        s.drawingToCap = false;
    }
}

// On success the caller owns the surface and must free it; SavePng passes that duty on to
// WriteSurfacePng. The picture has the screen's size, not the capped draw size, so it is read
// after EndFrame has stretched the frame.
Result<SDL_Surface*> RenderDevice::ReadPixels() {
    auto& s = S();
    if (!s.renderer) {
        return Result<SDL_Surface*>::Failure("nothing is rendered (no window and no offscreen frame)");
    }
    int w, h;
    ScreenSize(w, h);
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!out) {
        return Result<SDL_Surface*>::Failure(std::string("cannot allocate the frame: ") + SDL_GetError());
    }
    if (s.surface) {
        // With blending off, the blit copies the pixels as they are and does not mix them with the
        // empty new surface.
        SDL_SetSurfaceBlendMode(s.surface, SDL_BLENDMODE_NONE);
        SDL_BlitSurface(s.surface, nullptr, out, nullptr);
    } else if (SDL_RenderReadPixels(s.renderer, nullptr, SDL_PIXELFORMAT_RGBA32, out->pixels, out->pitch) !=
               0) {
        const std::string why = std::string("cannot read the frame: ") + SDL_GetError();
        SDL_FreeSurface(out);
        return Result<SDL_Surface*>::Failure(why);
    }
    // The frame is opaque whatever the clears left in alpha.
    SDL_SetSurfaceBlendMode(out, SDL_BLENDMODE_NONE);
    // RGBA32 stores red, green, blue and alpha in that byte order, so alpha is byte 3 of a pixel.
    // With a pitch of 3840, pixel x 2 in row 1 has it at 3840 + 8 + 3 = 3851.
    auto* px = static_cast<Uint8*>(out->pixels);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) px[y * out->pitch + x * 4 + 3] = 255;
    return Result<SDL_Surface*>::Success(out);
}

namespace {
// An SDL stream that grows a byte buffer, so the PNG is complete in memory before any of it
// reaches the disk.
struct GrowingBuffer {
    std::string bytes;
    Sint64 pos = 0;
};
GrowingBuffer& BufferOf(SDL_RWops* rw) {
    return *static_cast<GrowingBuffer*>(rw->hidden.unknown.data1);
}
Sint64 BufferSize(SDL_RWops* rw) {
    return static_cast<Sint64>(BufferOf(rw).bytes.size());
}
Sint64 BufferSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    auto& b = BufferOf(rw);
    const Sint64 to = whence == RW_SEEK_SET   ? offset
                      : whence == RW_SEEK_CUR ? b.pos + offset
                                              : BufferSize(rw) + offset;
    // A position before the start is refused and leaves pos unchanged. One past the end is
    // allowed; the next write fills the gap with zeros as it grows the buffer.
    if (to < 0) return -1;
    return b.pos = to;
}
size_t BufferWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    auto& b = BufferOf(rw);
    const size_t bytes = size * count, at = static_cast<size_t>(b.pos);
    // Grows only as far as the write reaches: with 8 bytes held and pos at 4, writing 10 makes the
    // buffer 14 long. Writing inside the existing bytes overwrites them without shortening the
    // rest.
    if (b.bytes.size() < at + bytes) b.bytes.resize(at + bytes);
    std::memcpy(b.bytes.data() + at, data, bytes);
    b.pos += static_cast<Sint64>(bytes);
    return count;
}
// The stream is only for writing; 0 tells SDL that nothing was read.
size_t BufferRead(SDL_RWops*, void*, size_t, size_t) {
    return 0;
}
int BufferClose(SDL_RWops* rw) {
    // Frees only the stream object. The bytes belong to the GrowingBuffer of WriteSurfacePng and
    // are still needed after the close.
    SDL_FreeRW(rw);
    return 0;
}
}  // namespace

namespace {
// Encodes the surface (and frees it), then writes the file whole or not at all.
Result<> WriteSurfacePng(SDL_Surface* frame, const std::string& file) {
    std::string error;
    GrowingBuffer png;
    SDL_RWops* rw = SDL_AllocRW();
    bool ok = rw != nullptr;
    if (ok) {
        rw->size = BufferSize;
        rw->seek = BufferSeek;
        rw->write = BufferWrite;
        rw->read = BufferRead;
        rw->close = BufferClose;
        rw->hidden.unknown.data1 = &png;
        // The last argument lets SDL_image close the stream, which frees rw through BufferClose;
        // rw must not be used or freed afterwards.
        ok = IMG_SavePNG_RW(frame, rw, 1) == 0;
        if (!ok) error = file + ": cannot be encoded: " + OneLine(IMG_GetError());
    } else {
        error = file + ": cannot be encoded: out of memory";
    }
    SDL_FreeSurface(frame);
    if (!ok) return Result<>::Failure(error);
    // Written whole or not at all: a full disk or a device in place of the file is a failure.
    return WriteFileAtomic(file, png.bytes);
}
}  // namespace

Result<> RenderDevice::SavePng(const std::string& file) {
    auto read = ReadPixels();
    if (!read) return Result<>::Failure(read.error);
    return WriteSurfacePng(read.value, file);
}

Result<> RenderDevice::SavePixelsPng(const std::string& file, int width, int height,
                                     const std::uint8_t* rgba) {
    SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!image) return Result<>::Failure(file + ": cannot be encoded: " + OneLine(SDL_GetError()));
    // Copied row by row because the surface's pitch may be larger than width * 4, while the rows
    // of rgba follow each other without gaps.
    for (int y = 0; y < height; ++y)
        std::memcpy(static_cast<std::uint8_t*>(image->pixels) + static_cast<size_t>(y) * image->pitch,
                    rgba + static_cast<size_t>(y) * width * 4, static_cast<size_t>(width) * 4);
    return WriteSurfacePng(image, file);
}

bool RenderDevice::ValidRendererName(const std::string& name) {
    return name == "auto" || name == "software" || name == "accelerated";
}

bool RenderDevice::IsSoftwareGl(const std::string& glRenderer) {
    std::string n = glRenderer;
    // The driver's name is lowered first, so the names below must be written in lower case to
    // match.
    for (char& c : n) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* soft :
         {"llvmpipe", "softpipe", "swrast", "software rasterizer", "swiftshader", "lavapipe"})
        if (n.find(soft) != std::string::npos) return true;
    return false;
}

// An explicit request wins over whatever was detected; only "auto" looks at the device and the
// driver. `reason` is set on every path and ends up in the log line of Open.
RenderDevice::Choice RenderDevice::ChooseRenderer(const std::string& asked, bool gpuDevicePresent,
                                                  const std::string& glRenderer, std::string& reason) {
    if (asked == "software") {
        reason = "asked for";
        return Choice::SOFTWARE;
    }
    if (asked == "accelerated") {
        reason = "asked for";
        return Choice::ACCELERATED;
    }
    if (!gpuDevicePresent) {
        reason = "no GPU device; a GL here would rasterise in software";
        return Choice::SOFTWARE;
    }
    if (IsSoftwareGl(glRenderer)) {
        reason = "the GL driver \"" + glRenderer + "\" rasterises in software";
        return Choice::SOFTWARE;
    }
    reason = glRenderer.empty() ? "a GPU device is present" : "GL driver \"" + glRenderer + "\"";
    return Choice::ACCELERATED;
}

std::string RenderDevice::rendererName() {
    SDL_RendererInfo info;
    if (!S().renderer || SDL_GetRendererInfo(S().renderer, &info) != 0 || !info.name) return {};
    return info.name;
}

void RenderDevice::Present() {
    auto& s = S();
    // Only a window has something to present to; an offscreen frame stays in its surface, where
    // ReadPixels picks it up.
    if (s.renderer && s.window) SDL_RenderPresent(s.renderer);
}

}  // namespace engine
