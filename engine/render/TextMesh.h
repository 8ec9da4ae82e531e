#pragma once
// A text label in the world, drawn with SDL_ttf. Size: a line is fontSize x characterSize / 10
// world units tall (times the transform's scale); fontSize 0 reads as DEFAULT_FONT_SIZE.
// "\n" breaks lines; lineSpacing multiplies the font's line height. Text is never mirrored:
// through a mirroring camera or under a negative scale it still reads left to right.
// Without a font the general font is used. A text its font has no glyphs for is drawn with the
// first font of the fallback chain (general, Korean) that has them all, so no label turns blank
// or into boxes in another script. A MeshRenderer on the same object, when there is
// one, supplies the enabled flag, sorting layer, order and material colour.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Bounds.h"

namespace engine {

class Font;

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};
enum class TextAlignment { Left, Center, Right };

class TextMesh final : public Component {
public:
    static constexpr int DEFAULT_FONT_SIZE = 13;
    // What the content check accepts: far beyond any label, far below what breaks drawing.
    static constexpr int MAX_FONT_SIZE = 500;
    static constexpr float MAX_CHARACTER_SIZE = 50.0f;

    std::string text;
    std::shared_ptr<Font> font;
    float characterSize = 1.0f;
    int fontSize = 0;
    float lineSpacing = 1.0f;
    TextAnchor anchor = TextAnchor::UpperLeft;
    TextAlignment alignment = TextAlignment::Left;
    Color color = Color::white();
    // A rim around the letters so they read on any backdrop; none while its alpha is 0.
    // The width is a share of the em (0.08: a pixel and a half at 20 pixels per em).
    Color outlineColor = Color(0, 0, 0, 0);
    float outlineWidth = 0.08f;

    // The font asked for (the given one, else the general font; null when none can be opened).
    std::shared_ptr<Font> effectiveFont() const;
    // The font the text is drawn and measured with: effectiveFont() when it covers the text,
    // else the first font of the fallback chain that does (effectiveFont() when none does).
    std::shared_ptr<Font> drawFont() const;
    // Fonts tried, in order, for a text the asked-for font cannot show.
    static std::vector<std::string> FallbackChain();
    // World units of one em before the transform's scale.
    float emSize() const {
        return characterSize * static_cast<float>(fontSize > 0 ? fontSize : DEFAULT_FONT_SIZE) / 10.0f;
    }
    // The text block in the object's own space (unscaled), from the font's metrics.
    Bounds localBounds() const;
    // World-space box of the text block.
    Bounds bounds() const;

    // Lines placed in the object's own space (unscaled units), measured with the font set to
    // `pixelSize` pixels per em.
    struct Line {
        std::string text;
        float x = 0, top = 0, width = 0;
    };
    struct Layout {
        std::vector<Line> lines;
        float lineHeight = 0;
        Bounds block;
    };
    Layout LayOut(int pixelSize) const;

    void OnEnable() override;
    void OnDisable() override;
    ~TextMesh() override;

private:
    int _drawSlot = -1;
    // Layouts already measured for the current text and settings, by pixel size: measuring
    // at another size resets the font's glyph cache, so it is not done every frame.
    struct LayoutKey {
        std::string text;
        std::shared_ptr<Font> font;
        float characterSize = 0, lineSpacing = 0;
        int fontSize = 0;
        TextAnchor anchor{};
        TextAlignment alignment{};
        bool operator==(const LayoutKey&) const = default;
    };
    mutable LayoutKey _layoutKey;
    // The last coverage answer: for this text in this font, draw with that font.
    mutable std::string _coveredText;
    mutable std::shared_ptr<Font> _coveredAsked, _coveredBy;
    mutable std::vector<std::pair<int, Layout>> _layouts;
    Layout Measure(const std::shared_ptr<Font>& f, int pixelSize) const;
};

}  // namespace engine
