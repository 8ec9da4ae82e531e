/*
 * Gathers drawing callbacks as named frames, then turns them into one picture and its JSON atlas.
 * Adding a frame or clip draws nothing: the first Write has Pack give the frames their rectangles,
 * and each Write then runs the callbacks on a fresh surface. Later calls reuse that layout, which
 * keeps the scales in step, so frames have to be added before the first Write. Problems come back
 * as text, with an empty string for success.
 */
#include "tools/artgen/SpriteSheet.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <numeric>
#include <set>

#include <nlohmann/json.hpp>

namespace artgen {

SpriteSheet::SpriteSheet(std::string name) : _name(std::move(name)) {}

void SpriteSheet::AddFrame(std::string name, int w, int h, double pivotX, double pivotY,
                           std::function<void(cairo_t*)> draw, bool opaque) {
    FrameInfo f;
    f.Name = std::move(name);
    f.W = w;
    f.H = h;
    f.PivotX = pivotX;
    f.PivotY = pivotY;
    f.Draw = std::move(draw);
    f.Opaque = opaque;
    _frames.push_back(std::move(f));
}

// The number of durations sets the number of frames: three durations for a clip Walk add Walk_0 to
// Walk_2. Each callback holds its own copy of draw and its index, since it runs later, in Write.
void SpriteSheet::AddClip(const std::string& clip, int w, int h, double pivotX, double pivotY,
                          std::vector<double> durations, bool loop, int eventFrame,
                          const std::function<void(cairo_t*, int)>& draw) {
    const int n = static_cast<int>(durations.size());
    for (int i = 0; i < n; ++i) {
        AddFrame(clip + "_" + std::to_string(i), w, h, pivotX, pivotY,
                 [draw, i](cairo_t* cr) { draw(cr, i); });
    }
    _clips.push_back({clip, std::move(durations), loop, eventFrame});
}

std::string SpriteSheet::Pack() {
    if (_frames.empty()) return "sheet " + _name + " has no frames";
    std::set<std::string> names;
    double area = 0;
    int widest = 0;
    for (const FrameInfo& f : _frames) {
        if (!names.insert(f.Name).second) return "sheet " + _name + " names frame " + f.Name + " twice";
        if (f.W <= 0 || f.H <= 0) return "frame " + f.Name + " has no size";
        area += double(f.W + Padding) * (f.H + Padding);
        widest = std::max(widest, f.W);
    }
    std::vector<std::size_t> order(_frames.size());
    std::iota(order.begin(), order.end(), 0);
    // Tall frames go first so that a shelf holds similar heights and wastes little space. The
    // stable sort keeps equal sizes in the order they were added, so the same input gives the same
    // layout.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return _frames[a].H != _frames[b].H ? _frames[a].H > _frames[b].H : _frames[a].W > _frames[b].W;
    });
    // Shelf packing; start near a square and widen until it fits.
    int target = std::max(widest + 2 * Padding, static_cast<int>(std::ceil(std::sqrt(area) * 1.05)));
    // Each retry lays out all frames again with a width 64 px larger, to bring the height down.
    // The try at MaxSide is the last one.
    for (;; target = std::min(MaxSide, target + 64)) {
        target = std::min(target, MaxSide);
        int x = Padding, y = Padding, shelf = 0, usedW = 0;
        for (std::size_t i : order) {
            FrameInfo& f = _frames[i];
            // A 100 px wide frame at x = 2 needs a width of 104. A frame too wide even for an
            // empty shelf is still placed, but pushes usedW past MaxSide and fails the check
            // below.
            if (x + f.W + Padding > target) {
                x = Padding;
                y += shelf + Padding;
                shelf = 0;
            }
            f.X = x;
            f.Y = y;
            x += f.W + Padding;
            usedW = std::max(usedW, x);
            shelf = std::max(shelf, f.H);
        }
        const int usedH = y + shelf + Padding;
        if (usedH <= MaxSide && usedW <= MaxSide) {
            _width = usedW;
            _height = usedH;
            return "";
        }
        if (target >= MaxSide)
            return "sheet " + _name + " does not fit in " + std::to_string(MaxSide) + " px";
    }
}

// Copies the side columns first, then rows one pixel wider at both ends, so the corners are filled
// from the new side pixels. Each side grows by one pixel; with a padding of 2, neighbouring frames
// do not overwrite each other.
void SpriteSheet::Extrude(cairo_surface_t* s, int fx, int fy, int fw, int fh) {
    cairo_surface_flush(s);
    unsigned char* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    auto px = [&](int x, int y) -> std::uint32_t& {
        return *reinterpret_cast<std::uint32_t*>(data + y * stride + x * 4);
    };
    const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
    for (int y = fy; y < fy + fh; ++y) {
        if (fx > 0) px(fx - 1, y) = px(fx, y);
        if (fx + fw < w) px(fx + fw, y) = px(fx + fw - 1, y);
    }
    for (int x = std::max(0, fx - 1); x < std::min(w, fx + fw + 1); ++x) {
        if (fy > 0) px(x, fy - 1) = px(x, fy);
        if (fy + fh < h) px(x, fy + fh) = px(x, fy + fh - 1);
    }
    cairo_surface_mark_dirty(s);
}

std::string SpriteSheet::Write(const std::string& dir, int scale) {
    if (scale < 1) return "sheet " + _name + ": scale " + std::to_string(scale);
    if (!_packed) {
        if (std::string problem = Pack(); !problem.empty()) return problem;
        _packed = true;
    }
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, _width * scale, _height * scale),
        &cairo_surface_destroy);
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) return "cannot allocate sheet " + _name;
    {
        std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(surface.get()), &cairo_destroy);
        for (const FrameInfo& f : _frames) {
            cairo_save(cr.get());
            // The clip is set in final pixels, before the scale, and keeps a drawing from spilling
            // into neighbouring frames.
            cairo_rectangle(cr.get(), f.X * scale, f.Y * scale, f.W * scale, f.H * scale);
            cairo_clip(cr.get());
            cairo_scale(cr.get(), scale, scale);
            // The pivot is measured from the bottom while y runs down: Y = 2, H = 64 and PivotY =
            // 10 put the origin at y = 56, or pixel 112 at scale 2.
            cairo_translate(cr.get(), f.X + f.PivotX, f.Y + f.H - f.PivotY);
            f.Draw(cr.get());
            cairo_restore(cr.get());
            // A cairo error sticks to the context, so checking after each frame names the one that
            // caused it.
            if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) {
                return "drawing " + _name + ":" + f.Name +
                       " failed: " + cairo_status_to_string(cairo_status(cr.get()));
            }
        }
    }
    for (const FrameInfo& f : _frames) {
        if (f.Opaque) Extrude(surface.get(), f.X * scale, f.Y * scale, f.W * scale, f.H * scale);
    }
    const std::string png = dir + "/" + _name + ".png";
    if (cairo_status_t st = cairo_surface_write_to_png(surface.get(), png.c_str());
        st != CAIRO_STATUS_SUCCESS) {
        return "cannot write " + png + ": " + cairo_status_to_string(st);
    }
    nlohmann::ordered_json atlas;
    atlas["pixelsPerUnit"] = PixelsPerUnit * scale;
    nlohmann::ordered_json frames = nlohmann::ordered_json::object();
    for (const FrameInfo& f : _frames) {
        // Pivots are stored as fractions of the frame, so they hold at any scale: 10 of 30 px
        // becomes 0.3333.
        const double px = std::round(f.PivotX / f.W * 10000) / 10000;
        const double py = std::round(f.PivotY / f.H * 10000) / 10000;
        frames[f.Name] = {{"x", f.X * scale},
                          {"y", f.Y * scale},
                          {"w", f.W * scale},
                          {"h", f.H * scale},
                          {"pivot", {px, py}}};
    }
    atlas["frames"] = std::move(frames);
    const std::string json = dir + "/" + _name + ".json";
    std::ofstream out(json, std::ios::binary | std::ios::trunc);
    out << atlas.dump(1) << "\n";
    if (!out) return "cannot write " + json;
    return "";
}

}  // namespace artgen
