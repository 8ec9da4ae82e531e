/*
 * Draws the two-panel line chart of level results and writes it as an SVG or a PNG. DrawChart
 * picks a painter by the ending of the file name and hands it to Draw, which works out the level
 * range and the scales once and then issues rectangles, lines, dots and text from back to front.
 * SvgPainter appends markup per call and closes the document in Finish, while RasterPainter blends
 * into an RGBA buffer and takes its text from a built-in pixel font. Coordinates are pixels from
 * the top left corner in both, so a layout change in Draw reaches both formats.
 */
#include "Chart.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string_view>

#include "engine/io/AtomicFile.h"
#include "engine/render/RenderDevice.h"

namespace {

// Channels run from 0 to 255 and there is no alpha; softness at an edge comes from the raster
// painter's own cover value.
struct Rgb {
    std::uint8_t r, g, b;
};

// What the chart is drawn with; the SVG and the raster painter each implement it.
class Painter {
public:
    virtual ~Painter() = default;
    // Later calls paint over earlier ones, so the background has to come first and the marks last.
    virtual void Rect(double x, double y, double w, double h, Rgb fill) = 0;
    virtual void Line(double x1, double y1, double x2, double y2, Rgb colour, double width) = 0;
    virtual void Dot(double x, double y, double r, Rgb colour) = 0;
    // anchor: 0 left, 1 centre, 2 right; y is the text's baseline.
    virtual void Text(double x, double y, const std::string& text, double size, Rgb colour, int anchor) = 0;
};

class SvgPainter final : public Painter {
public:
    // The viewBox has the same size as the image, so one unit in the calls below is one pixel.
    SvgPainter(int w, int h) {
        _out = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(w) + "\" height=\"" +
               std::to_string(h) + "\" viewBox=\"0 0 " + std::to_string(w) + " " + std::to_string(h) +
               "\" font-family=\"sans-serif\">\n";
    }
    // Returns a copy with the closing tag added; _out itself stays open.
    std::string Finish() { return _out + "</svg>\n"; }

    void Rect(double x, double y, double w, double h, Rgb fill) override {
        _out += Fmt("<rect x=\"%.1f\" y=\"%.1f\" width=\"%.1f\" height=\"%.1f\" fill=\"%s\"/>\n", x, y, w, h,
                    Hex(fill).c_str());
    }
    void Line(double x1, double y1, double x2, double y2, Rgb c, double width) override {
        _out += Fmt(
            "<line x1=\"%.1f\" y1=\"%.1f\" x2=\"%.1f\" y2=\"%.1f\" stroke=\"%s\" stroke-width=\"%.1f\"/>\n",
            x1, y1, x2, y2, Hex(c).c_str(), width);
    }
    void Dot(double x, double y, double r, Rgb c) override {
        _out += Fmt("<circle cx=\"%.1f\" cy=\"%.1f\" r=\"%.1f\" fill=\"%s\"/>\n", x, y, r, Hex(c).c_str());
    }
    void Text(double x, double y, const std::string& text, double size, Rgb c, int anchor) override {
        // Indexed by the anchor number, so the order must stay left, centre, right; a value
        // outside 0 to 2 would read past the array.
        static const char* anchors[] = {"start", "middle", "end"};
        std::string escaped;
        // A less-than sign or an ampersand would be read as markup. Going through the source text
        // one character at a time means the ampersand that starts an inserted entity is not
        // escaped a second time.
        for (char ch : text)
            escaped += ch == '<' ? "&lt;" : ch == '>' ? "&gt;" : ch == '&' ? "&amp;" : std::string(1, ch);
        // The text is joined on outside Fmt, whose buffer has a fixed size, so a long label is not
        // cut.
        _out += Fmt("<text x=\"%.1f\" y=\"%.1f\" font-size=\"%.0f\" fill=\"%s\" text-anchor=\"%s\">", x, y,
                    size, Hex(c).c_str(), anchors[anchor]) +
                escaped + "</text>\n";
    }

private:
    static std::string Hex(Rgb c) { return Fmt("#%02x%02x%02x", c.r, c.g, c.b); }
    // The arguments go straight to snprintf, so their types must match the format and a string has
    // to be passed as c_str. The result is cut to 255 characters, which the elements built here
    // stay well within at chart coordinates.
    static std::string Fmt(const char* fmt, auto... args) {
        char buf[256];
        std::snprintf(buf, sizeof buf, fmt, args...);
        return buf;
    }
    std::string _out;
};

// A 5 x 7 pixel font for the raster chart: digits, letters (drawn as capitals) and the few signs
// the labels use.
const std::map<char, std::array<std::string_view, 7>>& Glyphs() {
    // Built at the first call and shared afterwards. A new glyph needs seven rows of exactly five
    // characters, because Text reads columns 0 to 4 of each row without checking the length.
    static const std::map<char, std::array<std::string_view, 7>> glyphs = {
        {'0', {" ### ", "#   #", "#  ##", "# # #", "##  #", "#   #", " ### "}},
        {'1', {"  #  ", " ##  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "}},
        {'2', {" ### ", "#   #", "    #", "   # ", "  #  ", " #   ", "#####"}},
        {'3', {"#####", "   # ", "  #  ", "   # ", "    #", "#   #", " ### "}},
        {'4', {"   # ", "  ## ", " # # ", "#  # ", "#####", "   # ", "   # "}},
        {'5', {"#####", "#    ", "#### ", "    #", "    #", "#   #", " ### "}},
        {'6', {"  ## ", " #   ", "#    ", "#### ", "#   #", "#   #", " ### "}},
        {'7', {"#####", "    #", "   # ", "  #  ", " #   ", " #   ", " #   "}},
        {'8', {" ### ", "#   #", "#   #", " ### ", "#   #", "#   #", " ### "}},
        {'9', {" ### ", "#   #", "#   #", " ####", "    #", "   # ", " ##  "}},
        {'A', {" ### ", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
        {'B', {"#### ", "#   #", "#   #", "#### ", "#   #", "#   #", "#### "}},
        {'C', {" ### ", "#   #", "#    ", "#    ", "#    ", "#   #", " ### "}},
        {'D', {"#### ", "#   #", "#   #", "#   #", "#   #", "#   #", "#### "}},
        {'E', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#####"}},
        {'F', {"#####", "#    ", "#    ", "#### ", "#    ", "#    ", "#    "}},
        {'G', {" ### ", "#   #", "#    ", "# ###", "#   #", "#   #", " ####"}},
        {'H', {"#   #", "#   #", "#   #", "#####", "#   #", "#   #", "#   #"}},
        {'I', {" ### ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", " ### "}},
        {'J', {"  ###", "   # ", "   # ", "   # ", "   # ", "#  # ", " ##  "}},
        {'K', {"#   #", "#  # ", "# #  ", "##   ", "# #  ", "#  # ", "#   #"}},
        {'L', {"#    ", "#    ", "#    ", "#    ", "#    ", "#    ", "#####"}},
        {'M', {"#   #", "## ##", "# # #", "# # #", "#   #", "#   #", "#   #"}},
        {'N', {"#   #", "#   #", "##  #", "# # #", "#  ##", "#   #", "#   #"}},
        {'O', {" ### ", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
        {'P', {"#### ", "#   #", "#   #", "#### ", "#    ", "#    ", "#    "}},
        {'Q', {" ### ", "#   #", "#   #", "#   #", "# # #", "#  # ", " ## #"}},
        {'R', {"#### ", "#   #", "#   #", "#### ", "# #  ", "#  # ", "#   #"}},
        {'S', {" ####", "#    ", "#    ", " ### ", "    #", "    #", "#### "}},
        {'T', {"#####", "  #  ", "  #  ", "  #  ", "  #  ", "  #  ", "  #  "}},
        {'U', {"#   #", "#   #", "#   #", "#   #", "#   #", "#   #", " ### "}},
        {'V', {"#   #", "#   #", "#   #", "#   #", "#   #", " # # ", "  #  "}},
        {'W', {"#   #", "#   #", "#   #", "# # #", "# # #", "# # #", " # # "}},
        {'X', {"#   #", "#   #", " # # ", "  #  ", " # # ", "#   #", "#   #"}},
        {'Y', {"#   #", "#   #", " # # ", "  #  ", "  #  ", "  #  ", "  #  "}},
        {'Z', {"#####", "    #", "   # ", "  #  ", " #   ", "#    ", "#####"}},
        {'%', {"##   ", "##  #", "   # ", "  #  ", " #   ", "#  ##", "   ##"}},
        {'.', {"     ", "     ", "     ", "     ", "     ", " ##  ", " ##  "}},
        {',', {"     ", "     ", "     ", "     ", " ##  ", "  #  ", " #   "}},
        {'-', {"     ", "     ", "     ", "#####", "     ", "     ", "     "}},
        {'(', {"   # ", "  #  ", " #   ", " #   ", " #   ", "  #  ", "   # "}},
        {')', {" #   ", "  #  ", "   # ", "   # ", "   # ", "  #  ", " #   "}},
        {':', {"     ", " ##  ", " ##  ", "     ", " ##  ", " ##  ", "     "}},
        {'/', {"    #", "    #", "   # ", "  #  ", " #   ", "#    ", "#    "}},
        {'=', {"     ", "     ", "#####", "     ", "#####", "     ", "     "}},
    };
    return glyphs;
}

class RasterPainter final : public Painter {
public:
    // Four bytes per pixel, filled with 255, give an opaque white sheet. The cast comes first so
    // that the product is computed as size_t and not as int.
    RasterPainter(int w, int h) : _w(w), _h(h), _pixels(static_cast<size_t>(w) * h * 4, 255) {}
    // Rows run from top to bottom without padding, as red, green, blue, alpha. The pointer is
    // valid only while this painter lives.
    const std::uint8_t* Pixels() const { return _pixels.data(); }

    void Rect(double x, double y, double w, double h, Rgb fill) override {
        // Both edges are cut to whole pixels and the far one is left out: x 10.5 with width 2
        // fills columns 10 and 11. Rectangles that share an edge therefore leave no gap, which the
        // squares of a glyph in Text rely on.
        for (int py = std::max(0, static_cast<int>(y)); py < std::min(_h, static_cast<int>(y + h)); ++py)
            for (int px = std::max(0, static_cast<int>(x)); px < std::min(_w, static_cast<int>(x + w)); ++px)
                Put(px, py, fill, 1.0);
    }
    void Line(double x1, double y1, double x2, double y2, Rgb c, double width) override {
        // Distance to the segment, with a soft edge of one pixel.
        const double half = width / 2.0;
        // The box is widened by half the width plus one pixel, enough for the soft edge, and
        // clamped to the sheet so that no time goes into pixels outside it.
        const int x0 = std::max(0, static_cast<int>(std::min(x1, x2) - half - 1));
        const int xe = std::min(_w - 1, static_cast<int>(std::max(x1, x2) + half + 1));
        const int y0 = std::max(0, static_cast<int>(std::min(y1, y2) - half - 1));
        const int ye = std::min(_h - 1, static_cast<int>(std::max(y1, y2) + half + 1));
        const double dx = x2 - x1, dy = y2 - y1, len2 = dx * dx + dy * dy;
        for (int py = y0; py <= ye; ++py)
            for (int px = x0; px <= xe; ++px) {
                const double cx = px + 0.5, cy = py + 0.5;
                // t is the place along the segment nearest to the pixel's centre, 0 at the first
                // end and 1 at the second; clamping it rounds the ends off. A segment of length
                // zero would divide by zero, so it takes 0 and comes out as a dot.
                double t = len2 > 0 ? ((cx - x1) * dx + (cy - y1) * dy) / len2 : 0.0;
                t = std::clamp(t, 0.0, 1.0);
                const double d = std::hypot(cx - (x1 + t * dx), cy - (y1 + t * dy));
                // For a width of 2.5, half is 1.25: a pixel centre up to 0.75 away is covered in
                // full, one at 1.25 by half, and one at 1.75 or more not at all.
                const double cover = std::clamp(half + 0.5 - d, 0.0, 1.0);
                if (cover > 0) Put(px, py, c, cover);
            }
    }
    void Dot(double x, double y, double r, Rgb c) override {
        // The same soft edge as in Line. These loops are not clamped to the sheet, so a dot at the
        // border depends on the bounds check in Put.
        for (int py = static_cast<int>(y - r - 1); py <= static_cast<int>(y + r + 1); ++py)
            for (int px = static_cast<int>(x - r - 1); px <= static_cast<int>(x + r + 1); ++px) {
                const double d = std::hypot(px + 0.5 - x, py + 0.5 - y);
                const double cover = std::clamp(r + 0.5 - d, 0.0, 1.0);
                if (cover > 0) Put(px, py, c, cover);
            }
    }
    void Text(double x, double y, const std::string& text, double size, Rgb c, int anchor) override {
        // The font grows in whole steps only: sizes 13, 14 and 18 give a scale of 2, hence glyphs
        // 10 pixels wide and 14 high. The minimum of 1 keeps small sizes visible.
        const int scale = std::max(1, static_cast<int>(std::lround(size / 8.0)));
        // Five columns of glyph and one of space. The space after the last character is taken off
        // the width again, so that right-aligned text ends on its anchor.
        const double advance = 6.0 * scale;
        const double width = advance * static_cast<double>(text.size()) - scale;
        double left = anchor == 0 ? x : anchor == 1 ? x - width / 2 : x - width;
        const double top = y - 7.0 * scale;
        for (char ch : text) {
            // The cast is needed because toupper is undefined for negative values. A character
            // without a glyph, such as a space, draws nothing but still moves left on by one
            // advance.
            const char key = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
            auto it = Glyphs().find(key);
            if (it != Glyphs().end())
                for (int row = 0; row < 7; ++row)
                    for (int col = 0; col < 5; ++col)
                        if (it->second[row][col] == '#')
                            Rect(left + col * scale, top + row * scale, scale, scale, c);
            left += advance;
        }
    }

private:
    // Mixes the colour into the pixel by cover, from 0 to 1. Ink of 40 on white at cover 0.5 gives
    // 255 + (40 - 255) * 0.5 = 147.5, stored as 147.
    void Put(int x, int y, Rgb c, double cover) {
        if (x < 0 || y < 0 || x >= _w || y >= _h) return;
        std::uint8_t* p = &_pixels[(static_cast<size_t>(y) * _w + x) * 4];
        p[0] = static_cast<std::uint8_t>(p[0] + (c.r - p[0]) * cover);
        p[1] = static_cast<std::uint8_t>(p[1] + (c.g - p[1]) * cover);
        p[2] = static_cast<std::uint8_t>(p[2] + (c.b - p[2]) * cover);
        p[3] = 255;
    }
    int _w, _h;
    std::vector<std::uint8_t> _pixels;
};

// The four named settings keep their colour wherever they stand in the data. Other names go by
// position, so two of them share a colour when their positions differ by a multiple of three.
Rgb ColourOf(const std::string& bot, size_t index) {
    if (bot == "expert") return {31, 119, 180};
    if (bot == "human") return {44, 160, 44};
    if (bot == "novice") return {255, 127, 14};
    if (bot == "idle") return {127, 127, 127};
    static const Rgb others[] = {{148, 103, 189}, {214, 39, 40}, {140, 86, 75}};
    return others[index % 3];
}

// The height must hold both panels and the texts below: 85 + 280 + 70 + 280 puts the lower axis at
// 715, which leaves 70 for the level numbers and the caption.
constexpr int kWidth = 1100, kHeight = 785;
constexpr double kLeft = 80, kRight = 30, kTop = 85, kPanel = 280, kGap = 70;

void Draw(const ChartData& data, Painter& p) {
    // Start values far outside the levels in use, so the first level read replaces both. If none
    // is read, first stays above last and the range becomes the single level 1.
    int first = 1 << 30, last = -(1 << 30);
    double longest = 0;
    for (const auto& s : data.series) {
        // Only completion sets the level range, so a median point is expected to lie on a level
        // within it.
        for (const auto& [level, v] : s.completion)
            first = std::min(first, level), last = std::max(last, level);
        for (const auto& [level, v] : s.median) longest = std::max(longest, v);
    }
    if (first > last) first = last = 1;
    const double plotW = kWidth - kLeft - kRight;
    // With levels 1 to 40, level 1 lands on x 80 and level 40 on 1070. A single level goes to the
    // middle, as the division would be by zero.
    auto X = [&](int level) {
        return first == last ? kLeft + plotW / 2
                             : kLeft + plotW * (level - first) / static_cast<double>(last - first);
    };
    const Rgb ink{40, 40, 40}, grid{225, 225, 225};
    p.Rect(0, 0, kWidth, kHeight, {255, 255, 255});
    p.Text(kLeft, 30, "Completion and median duration per level, by bot setting", 18, ink, 0);

    // Rounds up to a multiple of 30 and to at least 30, so Y cannot divide by zero: a longest
    // median of 95 s gives 120.
    const double durationTop = std::max(30.0, std::ceil(longest / 30.0) * 30.0);
    struct Panel {
        const char* title;
        double top, max, step;
        bool completion;
    };
    const Panel panels[] = {{"completion %", kTop, 100, 20, true},
                            {"median duration of completed plays, s", kTop + kPanel + kGap, durationTop,
                             durationTop > 180 ? 60.0 : 30.0, false}};
    // Levels 1 to 40 span 39, so the step is 5: labels at 1, 6, 11 and on to 36, with the last
    // level, 40, added.
    const int labelStep = last - first > 20 ? 5 : last - first > 10 ? 2 : 1;
    for (const Panel& panel : panels) {
        // Flips the value, as y grows downwards: in the upper panel 0 per cent is at 365 and 100
        // at 85.
        auto Y = [&](double v) { return panel.top + kPanel - kPanel * v / panel.max; };
        for (double v = 0; v <= panel.max + 1e-9; v += panel.step) {
            p.Line(kLeft, Y(v), kLeft + plotW, Y(v), grid, 1);
            p.Text(kLeft - 8, Y(v) + 5, std::to_string(static_cast<int>(v)), 13, ink, 2);
        }
        for (int level = first; level <= last; ++level) {
            if ((level - first) % labelStep == 0 || level == last)
                p.Text(X(level), panel.top + kPanel + 18, std::to_string(level), 13, ink, 1);
        }
        // The axes come after the grid so that they cover its line at zero.
        p.Line(kLeft, panel.top + kPanel, kLeft + plotW, panel.top + kPanel, ink, 1.5);
        p.Line(kLeft, panel.top, kLeft, panel.top + kPanel, ink, 1.5);
        p.Text(kLeft + 4, panel.top - 8, panel.title, 14, ink, 0);
        // Starts again for each panel and for the legend, which go through the series in the same
        // order, so a series has one colour throughout.
        size_t index = 0;
        for (const auto& s : data.series) {
            const Rgb c = ColourOf(s.name, index++);
            // The points must be in rising order of level, since the join below compares a point
            // only with the next one in the list.
            const auto& points = panel.completion ? s.completion : s.median;
            // Only neighbouring levels are joined: a level without completed plays leaves a gap.
            for (size_t i = 0; i + 1 < points.size(); ++i)
                if (points[i + 1].first == points[i].first + 1)
                    p.Line(X(points[i].first), Y(points[i].second), X(points[i + 1].first),
                           Y(points[i + 1].second), c, 2.5);
            // The dots also show a level that has no neighbour to be joined to.
            for (const auto& [level, v] : points) p.Dot(X(level), Y(v), 3.5, c);
        }
    }
    p.Text(kLeft + plotW / 2, kHeight - 12, "level", 14, ink, 1);
    // The legend, under the title.
    double x = kLeft;
    size_t index = 0;
    for (const auto& s : data.series) {
        const Rgb c = ColourOf(s.name, index++);
        p.Rect(x, 44, 16, 12, c);
        p.Text(x + 22, 55, s.name, 14, ink, 0);
        // 12 per character is the raster font's advance at size 14: expert takes 22 + 72 + 24 =
        // 118.
        x += 22.0 + 12.0 * static_cast<double>(s.name.size()) + 24.0;
    }
}

}  // namespace

// Any name that does not end in exactly .png goes to the SVG branch; CheckBotAndSimulator settles
// the ending for names from the command line. error is written only on failure.
bool DrawChart(const ChartData& data, const std::string& file, std::string& error) {
    if (file.ends_with(".png")) {
        RasterPainter raster(kWidth, kHeight);
        Draw(data, raster);
        auto written = engine::RenderDevice::SavePixelsPng(file, kWidth, kHeight, raster.Pixels());
        if (!written) error = written.error;
        return static_cast<bool>(written);
    }
    SvgPainter svg(kWidth, kHeight);
    Draw(data, svg);
    auto written = engine::WriteFileAtomic(file, svg.Finish());
    if (!written) error = written.error;
    return static_cast<bool>(written);
}
