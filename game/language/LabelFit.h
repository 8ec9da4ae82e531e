#pragma once
// How a label shows a text that is longer than the English one it was laid out for: first
// smaller, but never below a readable size, then broken into more lines. A label too small to
// read is never the answer; one more line is.
#include <functional>
#include <string>

namespace Kestrum::Language {

struct LabelFit {
    float characterSize = 0;
    std::string text;  // the text with the line breaks it needs
};

class LabelFitter {
public:
    // Letters stand at least this tall (world units per em; 100 px per unit at the design size)...
    static constexpr float SMALLEST_EM = 0.12f;
    // ...and at least this share of the label's English letters, so a translation never looks
    // like a footnote next to the English.
    static constexpr float SMALLEST_SHARE_OF_ENGLISH = 0.7f;

    // Width in world units of `text` drawn at `characterSize`.
    using Measure = std::function<float(const std::string& text, float characterSize)>;

    // `tableSize` is the text's size in the table, `floorSize` the smallest size it may take
    // (see SmallestSize) and `maxWidth` the room (0: no limit).
    static LabelFit Fit(const std::string& text, float tableSize, float floorSize, float maxWidth,
                        const Measure& measure);

    // The smallest character size of a label whose em is `emPerSize` world units per unit of
    // character size and whose English text has `englishSize`.
    static float SmallestSize(float emPerSize, float englishSize);

    // Breaks `text` so no line is wider than maxWidth where it can: at blanks, and between the
    // characters of scripts written without blanks. Existing line breaks stay.
    static std::string Wrap(const std::string& text, float characterSize, float maxWidth,
                            const Measure& measure);
};

}  // namespace Kestrum::Language
