/*
 * Measures multi-line text and places each line in the object's own space, y up, with the anchor
 * at the origin. LayOut picks the font, then returns a kept layout or has Measure build one;
 * localBounds and bounds derive their boxes from the same result. Enabling lists the component
 * with SceneRenderer, and disabling or destroying it takes it off again through the same slot.
 */
#include "engine/render/TextMesh.h"

#include <SDL_ttf.h>

#include "engine/content/Resources.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/render/Font.h"
#include "engine/render/SceneRenderer.h"

namespace engine {

HT_ENUM(TextAnchor, {"UpperLeft", TextAnchor::UpperLeft}, {"UpperCenter", TextAnchor::UpperCenter},
        {"UpperRight", TextAnchor::UpperRight}, {"MiddleLeft", TextAnchor::MiddleLeft},
        {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
        {"LowerLeft", TextAnchor::LowerLeft}, {"LowerCenter", TextAnchor::LowerCenter},
        {"LowerRight", TextAnchor::LowerRight});
HT_ENUM(TextAlignment, {"Left", TextAlignment::Left}, {"Center", TextAlignment::Center},
        {"Right", TextAlignment::Right});

HT_COMPONENT(TextMesh) {
    t.Field("text", &TextMesh::text)
        .Field("font", &TextMesh::font)
        .Field("characterSize", &TextMesh::characterSize)
        .Field("fontSize", &TextMesh::fontSize)
        .Field("lineSpacing", &TextMesh::lineSpacing)
        .Field("anchor", &TextMesh::anchor)
        .Field("alignment", &TextMesh::alignment)
        .Field("color", &TextMesh::color);
}

void TextMesh::OnEnable() {
    SceneRenderer::Add(this, _drawSlot);
}
void TextMesh::OnDisable() {
    SceneRenderer::Remove(this, _drawSlot);
}
// Can be the second Remove on this slot, after OnDisable; it also covers an object destroyed while
// still listed.
TextMesh::~TextMesh() {
    SceneRenderer::Remove(this, _drawSlot);
}

namespace {
// Set once the general font failed to open, so labels without a font do not retry (and log)
// every frame; a fresh engine tries again.
bool g_generalFontMissing = false;
ResetHook g_resetGeneralFont([] { g_generalFontMissing = false; });
}  // namespace

std::shared_ptr<Font> TextMesh::effectiveFont() const {
    if (font) return font;
    if (g_generalFontMissing) return nullptr;
    auto general = Resources::TryLoad<Font>(Font::GENERAL);
    if (!general) {
        g_generalFontMissing = true;
        Debug::LogError("text without a font cannot be drawn: " + general.error);
    }
    return general.value;
}

// The fields can be written directly, so changes are noticed here by comparing the key. Any new
// field that affects Measure must join it, or stale layouts come back; color has no effect on size
// and stays out.
TextMesh::Layout TextMesh::LayOut(int pixelSize) const {
    auto f = effectiveFont();
    LayoutKey key{text, f, characterSize, lineSpacing, fontSize, anchor, alignment};
    if (!(key == _layoutKey)) {
        _layoutKey = std::move(key);
        _layouts.clear();
    }
    for (auto& [px, layout] : _layouts)
        if (px == pixelSize) return layout;
    // Keeps four pixel sizes, dropping the one measured first, even if it was used recently.
    if (_layouts.size() >= 4) _layouts.erase(_layouts.begin());
    _layouts.emplace_back(pixelSize, Measure(f, pixelSize));
    return _layouts.back().second;
}

TextMesh::Layout TextMesh::Measure(const std::shared_ptr<Font>& f, int pixelSize) const {
    Layout out;
    TTF_Font* face = f ? f->Face(pixelSize) : nullptr;
    if (!face || pixelSize <= 0) return out;
    const float unit = emSize() / static_cast<float>(pixelSize);  // local units per font pixel
    out.lineHeight = static_cast<float>(TTF_FontHeight(face)) * unit;
    const float step = static_cast<float>(TTF_FontLineSkip(face)) * unit * lineSpacing;

    size_t start = 0;
    float widest = 0;
    // Runs at least once, so empty text still yields one empty line and lines.size() - 1 below
    // can't wrap. "a\n" yields two lines.
    while (true) {
        size_t nl = text.find('\n', start);
        Line line;
        line.text = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        // Text with \r\n line ends would otherwise measure and draw the \r.
        if (!line.text.empty() && line.text.back() == '\r') line.text.pop_back();
        int w = 0, h = 0;
        if (!line.text.empty() && TTF_SizeUTF8(face, line.text.c_str(), &w, &h) != 0) w = 0;
        line.width = static_cast<float>(w) * unit;
        widest = std::max(widest, line.width);
        out.lines.push_back(std::move(line));
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    // The first line counts in full, later ones add a step: three lines of height 1 with step 1.2
    // make 3.4.
    const float height = out.lineHeight + step * static_cast<float>(out.lines.size() - 1);
    // Relies on TextAnchor counting from 0, row by row: 5 gives column 2, row 1, so right and
    // middle.
    int column = static_cast<int>(anchor) % 3, row = static_cast<int>(anchor) / 3;
    float left = column == 0 ? 0.0f : column == 1 ? -widest * 0.5f : -widest;
    float top = row == 0 ? 0.0f : row == 1 ? height * 0.5f : height;
    for (size_t i = 0; i < out.lines.size(); ++i) {
        Line& l = out.lines[i];
        // Alignment moves a line only within the widest one: widths 4 and 3 centred shift the
        // shorter by 0.5.
        float slack = widest - l.width;
        l.x = left + (alignment == TextAlignment::Left     ? 0.0f
                      : alignment == TextAlignment::Center ? slack * 0.5f
                                                           : slack);
        l.top = top - step * static_cast<float>(i);
    }
    out.block = Bounds::FromMinMax({left, top - height, 0}, {left + widest, top, 0});
    return out;
}

Bounds TextMesh::localBounds() const {
    // A fixed pixel size keeps the bounds independent of the size the text is drawn at.
    return LayOut(64).block;
}

Bounds TextMesh::bounds() const {
    Bounds local = localBounds();
    Matrix3x4 m = transform()->localToWorldMatrix();
    Vector3 lo = local.min(), hi = local.max();
    // Starts from a transformed corner, not the origin, then takes in the other three, since under
    // rotation any of them can be the extreme.
    Bounds b(m.MultiplyPoint(lo), {});
    b.Encapsulate(m.MultiplyPoint({hi.x, lo.y, 0}));
    b.Encapsulate(m.MultiplyPoint({hi.x, hi.y, 0}));
    b.Encapsulate(m.MultiplyPoint({lo.x, hi.y, 0}));
    return b;
}

}  // namespace engine
