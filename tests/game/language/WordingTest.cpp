// How the texts read, beyond being there: the exit dialog in sentence case, one form of address
// per language across the main table and the reward popups, Chinese punctuation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Font.h"
#include "game/language/TextTable.h"
#include "game/platform/PopupTexts.h"

using Kestrum::Language::TextKey;
using Kestrum::Language::TextLanguage;
using Kestrum::Language::TextTable;

namespace {

// Reads player-facing strings from TextTable and PopupTexts and scans them for characters or words
// that break a style rule. Tests about letters decode the UTF-8 to code points first, while tests
// about forbidden words and punctuation search the raw bytes. Nothing is changed, so the tests can
// run in any order.
TextLanguage Lang(int l) {
    return static_cast<TextLanguage>(l);
}

std::vector<std::string> PopupColumn(int language) {
    std::vector<std::string> out;
    for (int t = 0; t < static_cast<int>(PopupText::TOTAL); ++t)
        out.push_back(PopupTexts::Get(static_cast<PopupText>(t), language));
    return out;
}

// 0xE0 to 0xFF takes in accented Latin such as é (0xE9), and 0x430 to 0x44F runs from а to я. A
// script without case falls outside the ranges and gives false.
bool IsLowerLatinOrCyrillic(char32_t c) {
    return (c >= U'a' && c <= U'z') || (c >= 0xE0 && c <= 0xFF) || (c >= 0x430 && c <= 0x44F);
}

TEST(Wording, ExitDialogStartsWithACapitalInEveryCasedScript) {
    for (TextKey key : {TextKey::EXIT_CONFIRM, TextKey::YES, TextKey::NO}) {
        for (int l = 0; l < TextTable::LANGUAGE_COUNT; ++l) {
            std::u32string text = engine::DecodeUtf8(TextTable::Text(key, Lang(l)));
            // An inverted mark may open the sentence, so the capital is then the second code
            // point.
            if (!text.empty() && (text[0] == U'¿' || text[0] == U'¡')) text.erase(0, 1);
            // Checked after the erase: text[0] of an empty string is the null character, which
            // would pass as not lower case.
            ASSERT_FALSE(text.empty());
            EXPECT_FALSE(IsLowerLatinOrCyrillic(text[0]))
                << TextTable::KeyName(key) << " in " << TextTable::LanguageName(Lang(l)) << ": "
                << TextTable::Text(key, Lang(l));
        }
    }
    EXPECT_EQ(TextTable::Text(TextKey::EXIT_CONFIRM, TextLanguage::GERMAN), "Spiel beenden?");
}

TEST(Wording, PopupsAddressThePlayerAsTheMainTableDoes) {
    // The table says ты / tu to the player; the formal words must not turn up in the popups.
    const struct {
        TextLanguage language;
        // The search is case-sensitive, hence both spellings. A trailing blank ties the match to a
        // word's end; "ваш" has none and so also catches "ваша".
        std::vector<std::string> formal;
    } cases[] = {
        {TextLanguage::RUSSIAN, {"Вы ", "вы ", "вас ", "Вас ", "ваш"}},
        {TextLanguage::FRENCH, {"Vous ", "vous ", "votre ", "vos "}},
        {TextLanguage::KOREAN, {"습니다"}},
    };
    for (const auto& c : cases) {
        for (const std::string& text : PopupColumn(static_cast<int>(c.language))) {
            for (const std::string& word : c.formal)
                EXPECT_EQ(text.find(word), std::string::npos)
                    << TextTable::LanguageName(c.language) << ": \"" << text << "\" uses \"" << word << "\"";
        }
    }
}

TEST(Wording, ChineseUsesFullWidthPunctuationAndNoEdgeBlanks) {
    std::vector<std::string> texts = PopupColumn(static_cast<int>(TextLanguage::CHINESE));
    for (int k = 0; k < TextTable::KEY_COUNT; ++k)
        texts.push_back(TextTable::Text(static_cast<TextKey>(k), TextLanguage::CHINESE));
    for (const std::string& text : texts) {
        // Bytes of a multi-byte UTF-8 character are 0x80 or above, so an ASCII mark cannot match
        // inside a Chinese character.
        for (char c : std::string(",.:;!?()"))
            EXPECT_EQ(text.find(c), std::string::npos) << "\"" << text << "\" holds '" << c << "'";
        // front() and back() are undefined on an empty string.
        if (text.empty()) continue;
        EXPECT_NE(text.front(), ' ') << "\"" << text << "\"";
        EXPECT_NE(text.back(), ' ') << "\"" << text << "\"";
    }
}

TEST(Wording, RussianStammerIsMoreThanOneLetter) {
    // A single Cyrillic letter before dots reads as a censored swear word.
    const std::u32string stammer =
        engine::DecodeUtf8(TextTable::Text(TextKey::INTRO_2_PIRATE1_9, TextLanguage::RUSSIAN));
    // Counted in code points, because one Cyrillic letter already takes two bytes in UTF-8.
    size_t letters = 0;
    for (char32_t c : stammer) letters += c != U'.';
    EXPECT_GE(letters, 2u) << TextTable::Text(TextKey::INTRO_2_PIRATE1_9, TextLanguage::RUSSIAN);
}

}  // namespace
