/*
 * Fits a text into a given width, relying on the caller's measure function for the width of a
 * string at a size. Fit tries the wanted size, then a proportionally smaller one, and at the floor
 * size hands the text to Wrap, which packs unbreakable pieces into lines. Nothing is kept between
 * calls, but measuring may leave a trial text and size in the caller's mesh, so callers apply the
 * result afterwards.
 */
#include "game/language/LabelFit.h"

#include <algorithm>
#include <vector>

#include "engine/render/Font.h"

namespace Kestrum::Language {
namespace {

// The lead byte carries the top bits and each following byte six more: 0x3002 becomes E3 80 82.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Chinese is written without blanks: a line may break between any two of its characters.
bool BreaksAnywhere(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF);
}

// Closing punctuation never starts a line: it stays with the character before it.
bool StaysWithPrevious(char32_t c) {
    switch (c) {
        case 0x3001:
        case 0x3002:
        case 0xFF01:
        case 0xFF0C:
        case 0xFF1F:
        case 0xFF1A:
        case 0xFF1B:
        case 0xFF09:
        case 0x2026:
        case 0x300D:
        case 0x300F:
        case 0x201D:
        case U'!':
        case U'?':
        case U'.':
        case U',':
        case U':':
        case U';':
        case U')':
            return true;
        default:
            return false;
    }
}

struct Piece {
    std::string text;
    bool blankBefore = false;
};

// Splits a line into the parts that must stay whole. Runs of blanks shrink to one blankBefore
// mark, and blanks at either end vanish.
std::vector<Piece> Pieces(const std::u32string& line) {
    std::vector<Piece> pieces;
    bool blank = false;
    bool afterAnywhere = false;  // the last letter was one a line may break after
    for (char32_t c : line) {
        if (c == U' ') {
            blank = true;
            continue;
        }
        // For 0x4E2D 0x6587 0x3002 this gives two pieces: the second character starts its own, and
        // the closing mark joins it.
        const bool joins =
            !pieces.empty() && !blank && (StaysWithPrevious(c) || (!BreaksAnywhere(c) && !afterAnywhere));
        if (!joins) pieces.push_back(Piece{"", blank && !pieces.empty()});
        AppendUtf8(pieces.back().text, c);
        afterAnywhere = BreaksAnywhere(c);
        blank = false;
    }
    return pieces;
}

}  // namespace

float LabelFitter::SmallestSize(float emPerSize, float englishSize) {
    // With 0.5 units per size and an English size of 0.3, the readable size 0.24 wins over the
    // share 0.21. An em of zero or less leaves only the share.
    const float readable = emPerSize > 0 ? SMALLEST_EM / emPerSize : 0.0f;
    return std::max(readable, SMALLEST_SHARE_OF_ENGLISH * englishSize);
}

std::string LabelFitter::Wrap(const std::string& text, float size, float maxWidth, const Measure& measure) {
    std::string out;
    size_t start = 0;
    while (true) {
        const size_t nl = text.find('\n', start);
        const std::string hard = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        std::string line;
        for (const Piece& p : Pieces(engine::DecodeUtf8(hard))) {
            // The first piece of a line is taken unmeasured, so one wider than the room overflows
            // on its own line instead of being cut.
            if (line.empty()) {
                line = p.text;
                continue;
            }
            const std::string longer = line + (p.blankBefore ? " " : "") + p.text;
            if (measure(longer, size) > maxWidth) {
                // The blank before the piece is dropped here, since the line break takes its
                // place.
                out += line + "\n";
                line = p.text;
            } else {
                line = longer;
            }
        }
        out += line;
        if (nl == std::string::npos) break;
        out += "\n";
        start = nl + 1;
    }
    return out;
}

LabelFit LabelFitter::Fit(const std::string& text, float tableSize, float floorSize, float maxWidth,
                          const Measure& measure) {
    LabelFit fit{std::max(tableSize, floorSize), text};
    if (maxWidth <= 0) return fit;
    const float width = measure(text, fit.characterSize);
    if (width <= maxWidth) return fit;
    // Widths grow with the size, not quite in proportion (hinting): shrink, then check.
    float smaller = fit.characterSize * maxWidth / width;
    // A text 8 wide at size 1 with room for 6 starts at 0.75; if still too wide, it goes to
    // 0.7275, for at most four such steps, ending early below the floor.
    for (int i = 0; i < 4 && smaller >= floorSize && measure(text, smaller) > maxWidth; ++i) smaller *= 0.97f;
    if (smaller >= floorSize) {
        fit.characterSize = smaller;
        return fit;
    }
    fit.characterSize = floorSize;
    fit.text = Wrap(text, floorSize, maxWidth, measure);
    return fit;
}

}  // namespace Kestrum::Language
