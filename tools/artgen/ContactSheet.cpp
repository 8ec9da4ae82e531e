/*
 * Draws the frames of several sprite sheets onto one PNG page, each in a square cell with its
 * pivot and name. A first pass over the sheets adds up the page height, and a second draws them in
 * the same order. Pixels come from the PNG files in the sprites directory, so those must be
 * written before this runs. The result is an empty string on success and a message otherwise.
 */
#include "tools/artgen/ContactSheet.h"

#include <algorithm>
#include <cmath>

namespace artgen {

namespace {
constexpr int LabelH = 14;
constexpr int HeadingH = 24;
constexpr int Gap = 6;
}  // namespace

std::string ContactSheet::Write(const std::string& file, const std::vector<const SpriteSheet*>& sheets,
                                const std::string& spritesDir, int cell, int columns, double maxScale) {
    const int cellW = cell + Gap, cellH = cell + LabelH + Gap;
    int height = Gap;
    for (const SpriteSheet* s : sheets) {
        // Rounds up so a part-filled last row counts: 13 frames in 6 columns give (13 + 5) / 6 = 3
        // rows. The column count must be above zero.
        const int rows = (static_cast<int>(s->Frames().size()) + columns - 1) / columns;
        height += HeadingH + rows * cellH;
    }
    const int width = Gap + columns * cellW;
    // Cairo image surfaces have a size limit just above this. Returning before any surface exists
    // leaves nothing to release.
    if (height > 32000) return "contact sheet would be " + std::to_string(height) + " px tall";
    cairo_surface_t* page = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(page);
    cairo_set_source_rgb(cr, 0.16, 0.17, 0.2);
    cairo_paint(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    std::string problem;
    int y = Gap;
    for (const SpriteSheet* s : sheets) {
        cairo_set_source_rgb(cr, 1, 0.85, 0.4);
        cairo_set_font_size(cr, 15);
        cairo_move_to(cr, Gap, y + 17);
        const std::string heading = s->ResourcePath() + "  (" + std::to_string(s->Width()) + " x " +
                                    std::to_string(s->Height()) + ", " + std::to_string(s->Frames().size()) +
                                    " frames)";
        cairo_show_text(cr, heading.c_str());
        y += HeadingH;
        const std::string png = spritesDir + "/" + s->Name() + ".png";
        cairo_surface_t* src = cairo_image_surface_create_from_png(png.c_str());
        // Cairo reports a failed load through the surface status, not a null pointer.
        if (cairo_surface_status(src) != CAIRO_STATUS_SUCCESS) {
            problem = "cannot read " + png;
            cairo_surface_destroy(src);
            break;
        }
        int i = 0;
        for (const FrameInfo& f : s->Frames()) {
            const int cx = Gap + (i % columns) * cellW, cy = y + (i / columns) * cellH;
            // Checkerboard so transparency reads as such.
            for (int ty = 0; ty < cell; ty += 8) {
                for (int tx = 0; tx < cell; tx += 8) {
                    const bool dark = ((tx + ty) / 8) % 2;
                    cairo_set_source_rgb(cr, dark ? 0.72 : 0.82, dark ? 0.74 : 0.84, dark ? 0.78 : 0.88);
                    cairo_rectangle(cr, cx + tx, cy + ty, std::min(8, cell - tx), std::min(8, cell - ty));
                    cairo_fill(cr);
                }
            }
            // The tighter side decides: a 200 x 156 frame in a 96 px cell gets min(0.48, 0.615) =
            // 0.48. The cap keeps small frames from being blown up.
            const double scale = std::min(maxScale, std::min(double(cell) / f.W, double(cell) / f.H));
            cairo_save(cr);
            cairo_rectangle(cr, cx, cy, cell, cell);
            cairo_clip(cr);
            cairo_translate(cr, cx + (cell - f.W * scale) / 2, cy + (cell - f.H * scale) / 2);
            cairo_scale(cr, scale, scale);
            // Moves the frame's corner in the sheet to the origin; the rectangle below then keeps
            // neighbouring frames out.
            cairo_set_source_surface(cr, src, -f.X, -f.Y);
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
            cairo_rectangle(cr, 0, 0, f.W, f.H);
            cairo_fill(cr);
            cairo_restore(cr);
            // Pivot marker.
            cairo_set_source_rgba(cr, 1, 0.2, 0.3, 0.9);
            const double px = cx + (cell - f.W * scale) / 2 + f.PivotX * scale;
            // PivotY counts up from the frame's bottom while cairo's y runs down, so height 156
            // and pivot 22 land 134 unscaled pixels below the top.
            const double py = cy + (cell - f.H * scale) / 2 + (f.H - f.PivotY) * scale;
            cairo_rectangle(cr, px - 1.5, py - 1.5, 3, 3);
            cairo_fill(cr);
            cairo_set_source_rgb(cr, 0.9, 0.92, 0.95);
            cairo_set_font_size(cr, 9);
            std::string label = f.Name;
            cairo_text_extents_t ext;
            cairo_text_extents(cr, label.c_str(), &ext);
            // Each pass cuts four characters and adds two dots, so the label shrinks by two and
            // the loop ends.
            while (label.size() > 4 && ext.x_advance > cell) {
                label = label.substr(0, label.size() - 4) + "..";
                cairo_text_extents(cr, label.c_str(), &ext);
            }
            cairo_move_to(cr, cx, cy + cell + 10);
            cairo_show_text(cr, label.c_str());
            ++i;
        }
        cairo_surface_destroy(src);
        // Must match the row count of the height pass, or sheets would run off the page.
        y += ((static_cast<int>(s->Frames().size()) + columns - 1) / columns) * cellH;
    }
    cairo_destroy(cr);
    // After a failed load the half-drawn page is dropped, not written.
    if (problem.empty()) {
        if (cairo_surface_write_to_png(page, file.c_str()) != CAIRO_STATUS_SUCCESS)
            problem = "cannot write " + file;
    }
    cairo_surface_destroy(page);
    return problem;
}

}  // namespace artgen
