#pragma once
// A typeface for TextMesh. SDL_ttf does not fall back between fonts, so each language's
// labels use the slot that covers its script.
//
// Resource paths:
//   "Fonts/Display"  display font of English and Dutch menu labels (Latin only)
//   "Fonts/General"  general font: Latin, Cyrillic and Chinese (also Japanese kana)
//   "Fonts/Bubble"   speech-bubble font of English and Dutch (Latin only)
//   "Fonts/Korean"   Korean font (also Latin)
// are system fonts, found at their usual Debian paths, else through fontconfig (fc-match).
// Any other path reads a font file "<path>.ttf", "<path>.otf" or "<path>.ttc" (face 0) below
// the content roots.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Result.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

class Material;

class Font final : public Asset {
public:
    ~Font() override;

    static constexpr const char* DISPLAY = "Fonts/Display";
    static constexpr const char* GENERAL = "Fonts/General";
    static constexpr const char* BUBBLE = "Fonts/Bubble";
    static constexpr const char* KOREAN = "Fonts/Korean";

    const std::string& file() const { return _file; }
    int faceIndex() const { return _face; }
    std::string familyName();

    // The face set to `pixelSize` (pixels per em), or null when the file cannot be opened.
    TTF_Font* Face(int pixelSize);
    bool HasGlyph(char32_t codePoint);
    // Code points of `utf8` (line breaks and blanks aside) the font has no glyph for.
    std::vector<char32_t> MissingGlyphs(const std::string& utf8);

    // Given to mesh renderers that show this font's text (tint only; glyphs come from the font).
    std::shared_ptr<Material> material;

    // Opens a font file (face `faceIndex` of a collection), or says why not.
    static Result<std::shared_ptr<Font>> Open(const std::string& file, int faceIndex);
    // The file and face behind one of the slot paths above; false when the system has none.
    static bool FindSystemFont(const std::string& slotPath, std::string& file, int& faceIndex);
    static std::vector<std::string> SlotPaths();

private:
    std::string _file;
    int _face = 0;
    TTF_Font* _ttf = nullptr;
    int _size = 0;
};

// UTF-8 to code points; malformed bytes read as U+FFFD.
std::u32string DecodeUtf8(const std::string& utf8);

}  // namespace engine
