#pragma once
// One sprite sheet: frames drawn by code, packed with 2 px padding into one
// picture of at most 2048 px a side, written as <name>.png plus its atlas <name>.json.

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
    std::string Write(const std::string& dir);

    const std::vector<FrameInfo>& Frames() const { return _frames; }
    const std::vector<ClipInfo>& Clips() const { return _clips; }
    int Width() const { return _width; }
    int Height() const { return _height; }

private:
    std::string Pack();
    static void Extrude(cairo_surface_t* surface, const FrameInfo& f);

    std::string _name;
    std::vector<FrameInfo> _frames;
    std::vector<ClipInfo> _clips;
    int _width = 0, _height = 0;
};

}  // namespace artgen
