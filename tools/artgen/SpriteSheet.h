#pragma once
// One sprite sheet: frames drawn by code, packed with 2 px padding into one
// picture of at most 2048 px a side, written as <name>.png plus its atlas <name>.json
// (and the same layout at twice the size for big screens).

#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

namespace artgen {

struct FrameInfo {
    std::string Name;
    int W = 0, H = 0;
    double PivotX = 0, PivotY = 0;  // pixels from the frame's left and bottom edges
    std::function<void(cairo_t*)> Draw;
    bool Opaque = false;  // edge pixels are repeated into the padding so filtering never shows a seam
    int X = 0, Y = 0;     // placement, set when packed
};

struct ClipInfo {
    std::string Name;  // frames are <Name>_0 ... <Name>_<n-1>
    std::vector<double> Durations;
    bool Loop = true;
    int EventFrame = -1;
};

class SpriteSheet {
public:
    static constexpr int MaxSide = 2048;
    static constexpr int Padding = 2;
    static constexpr int PixelsPerUnit = 100;
    // The twin of every sheet for big screens: same layout and frame names, this many times the
    // pixels, in this folder beside Sprites/ (the engine picks the set by window size).
    static constexpr int HighResolutionScale = 2;
    static constexpr const char* HighResolutionFolder = "Sprites@2x";

    explicit SpriteSheet(std::string name);

    const std::string& Name() const { return _name; }
    std::string ResourcePath() const { return "Sprites/" + _name; }

    // The drawing gets a context whose origin is the pivot, in pixels with y down.
    void AddFrame(std::string name, int w, int h, double pivotX, double pivotY,
                  std::function<void(cairo_t*)> draw, bool opaque = false);
    // Frames <clip>_0 ... drawn by draw(cr, frameIndex); one duration per frame.
    void AddClip(const std::string& clip, int w, int h, double pivotX, double pivotY,
                 std::vector<double> durations, bool loop, int eventFrame,
                 const std::function<void(cairo_t*, int)>& draw);

    // Packs, draws and writes the picture and atlas into dir. Returns an empty string or the problem.
    // At `scale` 2 every frame is drawn at twice the resolution in the same layout, and the atlas
    // says twice the pixels per unit, so the frames keep their world size.
    std::string Write(const std::string& dir, int scale = 1);

    const std::vector<FrameInfo>& Frames() const { return _frames; }
    const std::vector<ClipInfo>& Clips() const { return _clips; }
    int Width() const { return _width; }
    int Height() const { return _height; }

private:
    std::string Pack();
    static void Extrude(cairo_surface_t* surface, int x, int y, int w, int h);

    std::string _name;
    std::vector<FrameInfo> _frames;
    std::vector<ClipInfo> _clips;
    int _width = 0, _height = 0;
    bool _packed = false;
};

}  // namespace artgen
