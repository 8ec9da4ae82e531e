#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/language/TextKeys.h"

namespace Kestrum::Language {

// The constant table of every player-facing text in every language, with the font slot and
// character size each is drawn with. Built once, on first use, and never changed afterwards.
class TextTable {
public:
    static constexpr int KEY_COUNT = static_cast<int>(TextKey::TOTAL);
    static constexpr int LANGUAGE_COUNT = static_cast<int>(TextLanguage::TOTAL);
    // Slots of the scene's font list: 0 display (English, Dutch menu labels), 1 general
    // (covers Cyrillic and Chinese too), 2 speech bubble (English, Dutch intros), 3 Korean.
    static constexpr int FONT_COUNT = 4;

    static bool IsValid(TextKey key);
    static bool IsValid(TextLanguage language);

    // A key or language outside the table reads as an empty text, size 0 and font slot -1,
    // so a bad value shows nothing instead of reading past the table.
    static const std::string& Text(TextKey key, TextLanguage language);
    static float Size(TextKey key, TextLanguage language);
    static int Font(TextKey key, TextLanguage language);
    // Extra vertical offset of a whole language.
    static float OffsetY(TextLanguage language);

    // Enumerator names, NONE and TOTAL included; empty for values outside the enumeration.
    static std::string_view KeyName(TextKey key);
    static std::string_view LanguageName(TextLanguage language);
    static std::optional<TextKey> ParseKey(std::string_view name);
    static std::optional<TextLanguage> ParseLanguage(std::string_view name);
};

}  // namespace Kestrum::Language
