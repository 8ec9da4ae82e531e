/*
 * Pins down the contents of the text table: key names, texts, sizes and font slots for 116 keys in
 * 10 languages. Expected values come from the English rows below and from short lists inside the
 * tests, while rules that hold across languages are checked by walking over keys and languages by
 * number. That walk relies on both enums counting up from 0 without gaps. Texts are decoded to
 * code points wherever a rule concerns characters, such as which scripts a font slot may be given.
 * The last test covers what lookups return for values outside the table.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "game/language/TextTable.h"

using Kestrum::Language::TextKey;
using Kestrum::Language::TextLanguage;
using Kestrum::Language::TextTable;

namespace {

// The cast has no range check, which lets the last test build keys such as -7 and 1000.
TextKey Key(int k) {
    return static_cast<TextKey>(k);
}
TextLanguage Lang(int l) {
    return static_cast<TextLanguage>(l);
}

// Code points of a UTF-8 string, or nothing when the bytes are not valid UTF-8.
std::optional<std::vector<char32_t>> Decode(const std::string& text) {
    // Walks the bytes one character at a time: the lead byte tells how many bytes follow, each of
    // those adds six bits, and the result is checked before it is stored. The first bad byte
    // rejects the whole text. An empty text is valid and gives an empty list, which is not the
    // same as nothing.
    std::vector<char32_t> points;
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // The high bits of the lead byte give the number of following bytes: 0xxxxxxx none,
        // 110xxxxx one, 1110xxxx two, 11110xxx three. A byte such as 0x9E, which may only follow a
        // lead byte, matches none of these and gives -1.
        int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        // Also rejects a character cut off by the end of the text, before the loop below would
        // read past it.
        if (extra < 0 || i + extra >= text.size()) return std::nullopt;
        // The mask strips the length marker and keeps five, four or three payload bits. For the
        // bytes D0 9E, 0xD0 & 0x1F is 0x10; shifted by six and joined with 0x1E from the second
        // byte it gives U+041E, the Cyrillic О.
        char32_t point = extra == 0 ? c : c & (0x3F >> extra);
        for (int j = 1; j <= extra; ++j) {
            const auto next = static_cast<unsigned char>(text[i + j]);
            // Following bytes must have the form 10xxxxxx.
            if ((next & 0xC0) != 0x80) return std::nullopt;
            point = (point << 6) | (next & 0x3F);
        }
        // Smallest code point that needs each length, indexed by the number of following bytes. A
        // lower value means an overlong form: C0 80 decodes to 0, which is below 0x80 and thus
        // refused.
        const char32_t smallest[] = {0, 0x80, 0x800, 0x10000};
        // The upper limit catches lead bytes F5 to F7, which pass the length test: F5 80 80 80
        // would be 0x140000. Surrogates are halves of UTF-16 pairs and not characters of their
        // own.
        if (point < smallest[extra] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) {
            return std::nullopt;
        }
        points.push_back(point);
        i += extra + 1;
    }
    return points;
}

// Covers the composed syllables and the block of combining jamo, with both ends included.
bool IsHangul(char32_t c) {
    return (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0x1100 && c <= 0x11FF);
}

// One expected row for a key. The value is the enum number, so a key that moves in the enum fails
// even if its name and text stay right. An empty text is a real expectation, as for TITLE, while
// nullptr leaves the text unchecked; name and size are compared in either case.
struct EnglishRow {
    int value;
    const char* name;
    const char* text;  // nullptr: the text is ours to write
    float size;
};

// The key table as the game's design gives it.
const EnglishRow kEnglish[] = {
    {0, "SELECT_SKIN", "SKIN", 0.12f},
    {1, "SELECT_LEVEL", "SELECT LEVEL", 0.14f},
    {2, "START_LEVEL_WITH_3_ZOMBIES", "START LEVEL\nWITH 3 ZOMBIES", 0.1f},
    {3, "REMOVE_ADS", "REMOVE\n'GAME OVER' ADS\nFOR 12 HOURS", 0.08f},
    {4, "GO", "GO!", 0.15f},
    {5, "BACK", "BACK", 0.1f},
    {6, "SCORE_RESET", "SCORE WILL\nBE RESET", 0.12f},
    {7, "RESET_AT_GAME_OVER", "UNTIL GAME OVER", 0.09f},
    {8, "LOADING", "LOADING", 0.25f},
    {9, "LANGUAGE", "LANGUAGE", 0.18f},
    {10, "START", "START", 0.125f},
    {11, "RESUME", "RESUME", 0.18f},
    {12, "RESTART", "RESTART", 0.18f},
    {13, "MAIN_MENU", "MAIN MENU", 0.18f},
    {14, "MORE_GAMES", "MORE GAMES", 0.1f},
    {15, "TITLE", "", 0.05f},
    {16, "SELECT_SKIN_TITLE", "SELECT SKIN", 0.18f},
    {17, "COMING_SOON", "COMING\nSOON", 0.07f},
    {18, "SKIP", "SKIP", 0.125f},
    {19, "NEXT", "NEXT", 0.125f},
    {20, "WIN_MESSAGE", "ISLAND CLEAR!\nALL PIRATES\nARE GONE", 0.175f},
    {21, "TARGET_REACHED", "TARGET REACHED!\nSTORM THE BEACH!", 0.2f},
    {22, "OUTRO_PIRATE_TEXT", "ABANDON\nALL HOPE!!!", 0.09f},
    {23, "INTRO_1_PIRATE_1", "You said\nit!", 0.125f},
    {24, "INTRO_1_PIRATE_2", "Yeah.", 0.125f},
    {25, "INTRO_1_PIRATE_3", "Why would\nwe do that?", 0.125f},
    {26, "INTRO_1_PIRATE_4", "That place\nis creepy!", 0.125f},
    {27, "INTRO_1_PIRATE_5", "SEE!", 0.125f},
    {28, "INTRO_1_PIRATE_6", "CREEPY!", 0.125f},
    {29, "INTRO_1_PIRATE_7", "Aaaaaaah!", 0.125f},
    {30, "INTRO_1_DUCK_1", "Quack\nquack!", 0.125f},
    {31, "INTRO_1_DUCK_2", "Quack?", 0.125f},
    {32, "INTRO_1_DUCK_3", "Quack!\nQuack!", 0.125f},
    {33, "INTRO_1_PIRATE5_1", "Don't go\nin there!", 0.125f},
    {34, "INTRO_1_PIRATE5_2", "WAIT!", 0.125f},
    {35, "INTRO_1_PIRATE5_3", "GUYS!", 0.125f},
    {36, "INTRO_1_PIRATE5_4", "Aaaaaah!", 0.125f},
    {37, "INTRO_2_PIRATE2_1", "...and then\nhe says:", 0.1f},
    {38, "INTRO_2_PIRATE2_2", "Yes way!", 0.1f},
    {39, "INTRO_2_PIRATE2_3", "Ahoy mate.", 0.1f},
    {40, "INTRO_2_PIRATE2_4", "With all\nthem\nzombies?!", 0.1f},
    {41, "INTRO_2_PIRATE2_5", "Are you\nalright?", 0.1f},
    {42, "INTRO_2_PIRATE2_6", "That's not\nnormal,\nright?", 0.1f},
    {43, "INTRO_2_PIRATE5_1", "No way!", 0.1f},
    {44, "INTRO_2_PIRATE5_2", "Hey?\nWho's\nthat?", 0.1f},
    {45, "INTRO_2_PIRATE5_3", "Did you\ncome from\nthat\nisland?", 0.1f},
    {46, "INTRO_2_PIRATE5_4", "No mate,\nit's just\nyou.", 0.1f},
    {47, "INTRO_2_PIRATE5_5", "You don't\nlook so\ngood.", 0.1f},
    {48, "INTRO_2_PIRATE5_6", "Let's get\nout of\nhere!", 0.1f},
    {49, "INTRO_2_PIRATE1_1", "Ahoy\nladdies!", 0.1f},
    {50, "INTRO_2_PIRATE1_2", "I did.", 0.1f},
    {51, "INTRO_2_PIRATE1_3", "Has anyone\nelse made\nit here?", 0.1f},
    {52, "INTRO_2_PIRATE1_4", "Just me?\n.....", 0.1f},
    {53, "INTRO_2_PIRATE1_5", "One of\nthose\nthings\nbit me.", 0.1f},
    {54, "INTRO_2_PIRATE1_6", "But I'll be\nall right.", 0.1f},
    {55, "INTRO_2_PIRATE1_7", "I just\nneed some\nrest.", 0.1f},
    {56, "INTRO_2_PIRATE1_8", "I'll be fi..", 0.1f},
    {57, "INTRO_2_PIRATE1_9", "f...", 0.1f},
    {58, "INTRO_2_PIRATE1_10", "..", 0.1f},
    {59, "INTRO_2_PIRATE1_11", "Grr!", 0.1f},
    {60, "PIRATE_TAUNT_01", "Drag yer filthy\ncorpse back\nto yer grave", 0.05f},
    {61, "PIRATE_TAUNT_02", "I'll shatter\nyer yellow\nbones!", 0.05f},
    {62, "PIRATE_TAUNT_03", "Arrrrr!", 0.05f},
    {63, "PIRATE_TAUNT_04", "Keel over\nalready!", 0.05f},
    {64, "PIRATE_TAUNT_05", "You smell\nlike a\nbarnacle!", 0.05f},
    {65, "PIRATE_TAUNT_06", "You'll never\ntake me\nalive!", 0.05f},
    {66, "PIRATE_TAUNT_07", "We're at\nthe edge of\nthe map!", 0.05f},
    {67, "PIRATE_TAUNT_08", "They be\nmonsters!", 0.05f},
    {68, "PIRATE_TAUNT_09", "Shiver me\ntimbers!", 0.05f},
    {69, "PIRATE_TAUNT_10", "Your mother\nwas a\nhamster!", 0.05f},
    {70, "PIRATE_TAUNT_11", "Prepare for\nyer doom!", 0.05f},
    {71, "PIRATE_TAUNT_12", "Prepare to\ndie!!", 0.05f},
    {72, "PIRATE_TAUNT_13", "Go back\nwhence\nyou came!", 0.05f},
    {73, "PIRATE_TAUNT_14", "Stand down\ndemon!", 0.05f},
    {74, "PIRATE_TAUNT_15", "Don't let\n'em near\nthe rum!", 0.05f},
    {75, "PIRATE_SCREAM_01", "Run for\nyour life!", 0.05f},
    {76, "PIRATE_SCREAM_02", "Zorbella! They\nare coming\nfor me!", 0.05f},
    {77, "PIRATE_SCREAM_03", "I'm too\npretty\nto eat!", 0.05f},
    {78, "PIRATE_SCREAM_04", "The smell\nis\nhorrible!", 0.05f},
    {79, "PIRATE_SCREAM_05", "Aaaaah!", 0.05f},
    {80, "PIRATE_SCREAM_06", "Noooo!", 0.05f},
    {81, "PIRATE_SCREAM_07", "There's\nno more\nroom in hell!", 0.05f},
    {82, "PIRATE_SCREAM_08", "Must...\nrun...\nfaster!", 0.05f},
    {83, "PIRATE_SCREAM_09", "Yikes!", 0.05f},
    {84, "PIRATE_SCREAM_10", "Everyone\nfor\nthemselves!", 0.05f},
    {85, "ZOMBIE_TAUNT_01", "Arg!", 0.05f},
    {86, "ZOMBIE_TAUNT_02", "Grr!", 0.05f},
    {87, "ZOMBIE_TAUNT_03", "Tee!", 0.05f},
    {88, "ZOMBIE_TAUNT_04", "Hee!", 0.05f},
    {89, "ZOMBIE_TAUNT_05", "Pom!", 0.05f},
    {90, "ZOMBIE_TAUNT_06", "Pom!", 0.05f},
    {91, "ZOMBIE_TAUNT_07", "Moan!", 0.04f},
    {92, "ZOMBIE_TAUNT_08", "Groan!", 0.035f},
    {93, "ZOMBIE_TAUNT_09", "Trick!", 0.04f},
    {94, "ZOMBIE_TAUNT_10", "Treat!", 0.04f},
    {95, "ANIMAL_TAUNT_01", "Oink!", 0.04f},
    {96, "ANIMAL_TAUNT_02", "!", 0.04f},
    {97, "ANIMAL_TAUNT_03", "?", 0.04f},
    {98, "ANIMAL_TAUNT_04", "Bwaak!", 0.04f},
    {99, "HINT_1", "Persuade pirates to\njoin your horde.", 1.0f},
    {100, "HINT_2", "Destroy objects\nto collect coins!", 0.8f},
    {101, "HINT_3", "\n\nEat animals\nto get\npower cards!", 0.8f},
    {102, "HINT_4", "Use coins to activate\npower cards.", 0.8f},
    {103, "HINT_5", "Or...", 0.8f},
    {104, "HINT_6", "Save coins to unlock\nnew costumes!", 0.8f},
    {105, "ZOMBIE_TAUNT_11", "Ho!", 0.05f},
    {106, "ZOMBIE_TAUNT_12", "Ho!", 0.05f},
    {107, "EXIT_CONFIRM", "Exit game?", 0.125f},
    {108, "YES", "Yes", 0.125f},
    {109, "NO", "No", 0.125f},
    {110, "VIDEO_FREE", nullptr, 0.125f},
    {111, "FREE_MONEY_TITLE", nullptr, 0.125f},
    {112, "FREE_GET", nullptr, 0.125f},
    {113, "MORE_GAME", nullptr, 0.125f},
    {114, "OFFLINE_GET", nullptr, 0.125f},
    {115, "OFFLINE_DOUBLE_GET", nullptr, 0.125f},
};

}  // namespace

TEST(TextTable, KeyNamesEnglishTextsAndSizesFollowTheDesign) {
    // Without this, a key added to the table but not to the rows above would go unnoticed.
    ASSERT_EQ(std::size(kEnglish), static_cast<size_t>(TextTable::KEY_COUNT));
    for (const EnglishRow& row : kEnglish) {
        SCOPED_TRACE(row.name);
        // Names are checked in both directions, so that a name read from a key leads back to the
        // same key.
        EXPECT_EQ(TextTable::KeyName(Key(row.value)), row.name);
        EXPECT_EQ(TextTable::ParseKey(row.name), Key(row.value));
        EXPECT_FLOAT_EQ(TextTable::Size(Key(row.value), TextLanguage::ENGLISH), row.size);
        // The six keys from VIDEO_FREE on have no given English text. Later tests still require
        // one that is not empty and fix their Chinese texts.
        if (row.text != nullptr) {
            EXPECT_EQ(TextTable::Text(Key(row.value), TextLanguage::ENGLISH), row.text);
        }
    }
}

TEST(TextTable, LanguageNamesFollowTheColumnOrder) {
    const char* names[] = {"ENGLISH", "RUSSIAN", "SPANISH", "FRENCH",     "GERMAN",
                           "DUTCH",   "ITALIAN", "CHINESE", "PORTUGUESE", "KOREAN"};
    // The position in this list is the language number. The size rows and font patterns further
    // down use the same order, so a change of order here affects them as well.
    for (int l = 0; l < TextTable::LANGUAGE_COUNT; ++l) {
        EXPECT_EQ(TextTable::LanguageName(Lang(l)), names[l]);
        EXPECT_EQ(TextTable::ParseLanguage(names[l]), Lang(l));
    }
    // NONE has a name and parses back to itself, although it is no column of the table. An unknown
    // name gives no value at all, so callers can tell the two apart.
    EXPECT_EQ(TextTable::LanguageName(TextLanguage::NONE), "NONE");
    EXPECT_EQ(TextTable::ParseLanguage("NONE"), TextLanguage::NONE);
    // Parsing is case-sensitive.
    EXPECT_EQ(TextTable::ParseLanguage("english"), std::nullopt);
    EXPECT_EQ(TextTable::ParseKey("NOT_A_KEY"), std::nullopt);
    // KeyName gives an empty name for a number outside the table, and that name must not parse
    // back to a key.
    EXPECT_EQ(TextTable::ParseKey(""), std::nullopt);
}

TEST(TextTable, EveryKeyHasAFinishedTextInEveryLanguage) {
    for (int k = 0; k < TextTable::KEY_COUNT; ++k) {
        if (Key(k) == TextKey::TITLE) continue;  // its own rule below
        for (int l = 0; l < TextTable::LANGUAGE_COUNT; ++l) {
            const std::string& text = TextTable::Text(Key(k), Lang(l));
            SCOPED_TRACE(std::string(TextTable::KeyName(Key(k))) + " in " +
                         std::string(TextTable::LanguageName(Lang(l))));
            // Fatal because front() and back() below need at least one character.
            ASSERT_FALSE(text.empty());
            EXPECT_TRUE(Decode(text).has_value()) << "not UTF-8";
            // Placeholders repeat the key's own name ("VIDEO_FREE"); players must never see one.
            EXPECT_EQ(text.find('_'), std::string::npos);
            // The line feed is the one control character used for layout; carriage returns and
            // tabs are refused.
            EXPECT_EQ(text.find('\r'), std::string::npos);
            EXPECT_EQ(text.find('\t'), std::string::npos);
            EXPECT_NE(text.front(), ' ');
            // A break at the end would add an empty line to the label.
            EXPECT_NE(text.back(), '\n');
            const bool trailingBlankGiven =
                Key(k) == TextKey::FREE_MONEY_TITLE && Lang(l) == TextLanguage::CHINESE;
            if (!trailingBlankGiven) {
                EXPECT_NE(text.back(), ' ');
            }
            // The third hint's two blank lines place it below its picture, in every language.
            if (Key(k) == TextKey::HINT_3) {
                // Exactly two breaks must lead: the first check demands them and the second
                // refuses a third.
                EXPECT_EQ(text.rfind("\n\n", 0), 0u);
                EXPECT_NE(text[2], '\n');
            } else {
                EXPECT_NE(text.front(), '\n');
            }
        }
    }
}

TEST(TextTable, TitleNamesTheGameInRussianAndChineseOnly) {
    for (int l = 0; l < TextTable::LANGUAGE_COUNT; ++l) {
        const std::string& title = TextTable::Text(TextKey::TITLE, Lang(l));
        SCOPED_TRACE(std::string(TextTable::LanguageName(Lang(l))));
        // The other eight languages must have an empty title, which is why the test for finished
        // texts skips this key.
        if (Lang(l) != TextLanguage::RUSSIAN && Lang(l) != TextLanguage::CHINESE) {
            EXPECT_EQ(title, "");
            continue;
        }
        const auto points = Decode(title);
        ASSERT_TRUE(points.has_value());
        // More than two code points means that something stands between the brackets. It is fatal
        // because front() and back() follow.
        ASSERT_GT(points->size(), 2u);
        // Either the ASCII bracket or its full-width form is accepted, as Chinese text commonly
        // uses the latter.
        EXPECT_TRUE(points->front() == U'(' || points->front() == U'\uFF08');
        EXPECT_TRUE(points->back() == U')' || points->back() == U'\uFF09');
        // Visits just the characters between the brackets: with four code points, indexes 1 and 2.
        for (size_t i = 1; i + 1 < points->size(); ++i) {
            EXPECT_NE((*points)[i], U' ');
            // Everything up to 0x7F is ASCII, so Latin letters, digits and ASCII punctuation
            // inside the brackets fail.
            EXPECT_GT((*points)[i], 0x7Fu) << "the title is written in the language's own script";
        }
    }
}

TEST(TextTable, KeysWithoutEnglishOriginalsKeepTheGivenChineseTexts) {
    const struct {
        TextKey key;
        const char* chinese;
    } rows[] = {
        {TextKey::VIDEO_FREE, "免费"},  {TextKey::FREE_MONEY_TITLE, "免费领取金币"},
        {TextKey::FREE_GET, "领取"},    {TextKey::MORE_GAME, "更多游戏"},
        {TextKey::OFFLINE_GET, "领取"}, {TextKey::OFFLINE_DOUBLE_GET, "双倍领取"},
    };
    // These are the keys whose English text is nullptr in the rows above. For them the Chinese
    // wording is the given one, so it is compared exactly.
    for (const auto& row : rows) {
        EXPECT_EQ(TextTable::Text(row.key, TextLanguage::CHINESE), row.chinese);
    }
    // The main-menu "more games" button says the same as the pause menu's.
    for (int l = 0; l < TextTable::LANGUAGE_COUNT; ++l) {
        // Chinese is left out because the list above already fixes its wording for this button.
        if (Lang(l) == TextLanguage::CHINESE) continue;
        EXPECT_EQ(TextTable::Text(TextKey::MORE_GAME, Lang(l)),
                  TextTable::Text(TextKey::MORE_GAMES, Lang(l)));
    }
}

TEST(TextTable, SizesFitTheirLabelsAndKeepTheGivenRows) {
    for (int k = 0; k < TextTable::KEY_COUNT; ++k) {
        for (int l = 0; l < TextTable::LANGUAGE_COUNT; ++l) {
            const float size = TextTable::Size(Key(k), Lang(l));
            // Zero must stay out of the range, since it is what Size returns for a key or language
            // outside the table. The upper limit of 1 is reached by the first hint.
            EXPECT_TRUE(std::isfinite(size) && size > 0.0f && size <= 1.0f)
                << TextTable::KeyName(Key(k)) << " " << TextTable::LanguageName(Lang(l)) << ": " << size;
        }
    }
    // Collects one key's sizes in language order, so a whole row can be compared at once.
    auto row = [](TextKey key) {
        std::vector<float> sizes;
        for (int l = 0; l < TextTable::LANGUAGE_COUNT; ++l) sizes.push_back(TextTable::Size(key, Lang(l)));
        return sizes;
    };
    // The vectors compare floats exactly, without the small tolerance of EXPECT_FLOAT_EQ. The f
    // suffix matters: 0.12 as a double would not equal the stored float.
    EXPECT_EQ(row(TextKey::SELECT_SKIN),
              (std::vector<float>{0.12f, 0.075f, 0.09f, 0.09f, 0.08f, 0.1f, 0.072f, 0.06f, 0.09f, 0.065f}));
    EXPECT_EQ(row(TextKey::LOADING),
              (std::vector<float>{0.25f, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f, 0.25f, 0.2f}));
    for (int l = 0; l < TextTable::LANGUAGE_COUNT; ++l) {
        SCOPED_TRACE(std::string(TextTable::LanguageName(Lang(l))));
        const float moreGame = TextTable::Size(TextKey::MORE_GAME, Lang(l));
        // The Chinese label is far smaller than the rest. The others lie between 0.1, the English
        // size of MORE_GAMES, and 0.125, the English size of this key.
        if (Lang(l) == TextLanguage::CHINESE) {
            EXPECT_FLOAT_EQ(moreGame, 0.03f);
        } else {
            EXPECT_GE(moreGame, 0.1f);
            EXPECT_LE(moreGame, 0.125f);
        }
        // Runs over enum numbers 60 to 90, which takes in the pirate screams between the two named
        // keys as well. A key inserted in that stretch would fall under the same limit.
        for (int k = static_cast<int>(TextKey::PIRATE_TAUNT_01);
             k <= static_cast<int>(TextKey::ZOMBIE_TAUNT_06); ++k) {
            EXPECT_LE(TextTable::Size(Key(k), Lang(l)), 0.05f);
        }
        // Numbers 91 to 94. The lower limit is the English size of ZOMBIE_TAUNT_08, the smallest
        // of the four. ZOMBIE_TAUNT_11 and 12 are not reached, as they come after the hints at 105
        // and 106.
        for (int k = static_cast<int>(TextKey::ZOMBIE_TAUNT_07);
             k <= static_cast<int>(TextKey::ZOMBIE_TAUNT_10); ++k) {
            EXPECT_GE(TextTable::Size(Key(k), Lang(l)), 0.035f);
            EXPECT_LE(TextTable::Size(Key(k), Lang(l)), 0.05f);
        }
        // The animal sounds have one size in all languages, so an exact value is expected and not
        // a range.
        for (int k = static_cast<int>(TextKey::ANIMAL_TAUNT_01);
             k <= static_cast<int>(TextKey::ANIMAL_TAUNT_04); ++k) {
            EXPECT_FLOAT_EQ(TextTable::Size(Key(k), Lang(l)), 0.04f);
        }
        // Hints are much larger than the bubbles: in English the first has 1.0 and the others 0.8,
        // and translations must stay between those two.
        for (int k = static_cast<int>(TextKey::HINT_1); k <= static_cast<int>(TextKey::HINT_6); ++k) {
            EXPECT_GE(TextTable::Size(Key(k), Lang(l)), 0.8f);
            EXPECT_LE(TextTable::Size(Key(k), Lang(l)), 1.0f);
        }
    }
}

TEST(TextTable, FontSlotsFollowTheThreePatternsAndCoverTheirScripts) {
    // Each pattern gives the font slot per language in column order. Slot 3 is for Korean in all
    // three. Menu and speech differ just in English and Dutch, which take slot 0 or 2, while a
    // note uses slot 1 there too.
    const int menu[] = {0, 1, 1, 1, 1, 0, 1, 1, 1, 3};
    const int speech[] = {2, 1, 1, 1, 1, 2, 1, 1, 1, 3};
    const int note[] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 3};
    // Key numbers with both ends included. The ranges join without gaps, so a key inserted in the
    // middle of the enum shifts every later range.
    const struct {
        int first, last;
        const int* pattern;
    } ranges[] = {{0, 6, menu},   {7, 8, note},     {9, 14, menu},   {15, 15, note},
                  {16, 21, menu}, {22, 59, speech}, {60, 106, note}, {107, 115, menu}};
    int covered = 0;
    for (const auto& range : ranges) {
        // Key 22, for example, is the first under the speech pattern: slot 2 in English, 1 in
        // Russian and 3 in Korean.
        for (int k = range.first; k <= range.last; ++k, ++covered) {
            for (int l = 0; l < TextTable::LANGUAGE_COUNT; ++l) {
                EXPECT_EQ(TextTable::Font(Key(k), Lang(l)), range.pattern[l])
                    << TextTable::KeyName(Key(k)) << " " << TextTable::LanguageName(Lang(l));
            }
        }
    }
    // The ranges hold 7, 2, 6, 1, 6, 38, 47 and 9 keys, together 116. A new key at the end of the
    // enum fails here until a range takes it in.
    EXPECT_EQ(covered, TextTable::KEY_COUNT);

    // The display and bubble fonts have Latin letters only, and only the Korean font has Hangul.
    for (int k = 0; k < TextTable::KEY_COUNT; ++k) {
        for (int l = 0; l < TextTable::LANGUAGE_COUNT; ++l) {
            const int font = TextTable::Font(Key(k), Lang(l));
            const auto points = Decode(TextTable::Text(Key(k), Lang(l)));
            ASSERT_TRUE(points.has_value());
            for (char32_t c : *points) {
                if (font == 0 || font == 2) {
                    // 0x250 is the first code point after the Latin Extended-B block, so accented
                    // letters pass. A curly apostrophe, U+2019, fails, and texts in these slots
                    // must use the plain one.
                    EXPECT_LT(c, 0x250u)
                        << TextTable::KeyName(Key(k)) << " " << TextTable::LanguageName(Lang(l));
                }
                if (font != 3) {
                    // Since the patterns give slot 3 to the Korean column alone, this also finds a
                    // Korean text placed in another language's column.
                    EXPECT_FALSE(IsHangul(c)) << TextTable::KeyName(Key(k));
                }
            }
        }
    }
    for (int k = 0; k < TextTable::KEY_COUNT; ++k) {
        bool hasHangul = false;
        const auto korean = Decode(TextTable::Text(Key(k), TextLanguage::KOREAN));
        ASSERT_TRUE(korean.has_value());
        for (char32_t c : *korean) hasHangul |= IsHangul(c);
        const std::string& english = TextTable::Text(Key(k), TextLanguage::ENGLISH);
        bool englishHasLetters = false;
        // The cast is needed because isalpha is undefined for negative values, which bytes of
        // non-ASCII characters are where char is signed.
        for (char c : english) englishHasLetters |= std::isalpha(static_cast<unsigned char>(c)) != 0;
        // Texts without letters, such as "!", ".." or the empty title, may be the same in Korean.
        // One letter is enough to require Hangul, so "f..." needs a translation.
        if (englishHasLetters) {
            EXPECT_TRUE(hasHangul) << TextTable::KeyName(Key(k)) << " left untranslated";
        }
    }
}

TEST(TextTable, ValuesOutsideTheTableReadAsNothing) {
    // TOTAL is a named value of the enum but counts as outside the table, just like NONE. The
    // other two lie far below and above the range.
    const TextKey badKeys[] = {TextKey::NONE, TextKey::TOTAL, Key(-7), Key(1000)};
    for (TextKey key : badKeys) {
        EXPECT_FALSE(TextTable::IsValid(key));
        // An empty text alone does not prove a bad key, as the title is empty in most languages;
        // IsValid tells them apart. Size 0 and font -1 are clear by themselves, since real sizes
        // are above 0 and font slots start at 0.
        EXPECT_EQ(TextTable::Text(key, TextLanguage::ENGLISH), "");
        EXPECT_EQ(TextTable::Size(key, TextLanguage::ENGLISH), 0.0f);
        EXPECT_EQ(TextTable::Font(key, TextLanguage::ENGLISH), -1);
    }
    const TextLanguage badLanguages[] = {TextLanguage::NONE, TextLanguage::TOTAL, Lang(-3), Lang(42)};
    for (TextLanguage language : badLanguages) {
        EXPECT_FALSE(TextTable::IsValid(language));
        // GO is a valid key with a text in every language, so the empty result can come from the
        // language alone.
        EXPECT_EQ(TextTable::Text(TextKey::GO, language), "");
        EXPECT_EQ(TextTable::Size(TextKey::GO, language), 0.0f);
        EXPECT_EQ(TextTable::Font(TextKey::GO, language), -1);
        EXPECT_EQ(TextTable::OffsetY(language), 0.0f);
    }
    // Numbers that match no enum value have an empty name. NONE is different: it is invalid as a
    // language too, yet its name is "NONE".
    EXPECT_EQ(TextTable::KeyName(Key(1000)), "");
    EXPECT_EQ(TextTable::LanguageName(Lang(42)), "");
}
