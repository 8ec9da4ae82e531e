/*
 * Defines the numbering that the text table and its export rely on. Each list macro takes another
 * macro X and applies it to every entry, so whoever expands the list decides what an entry
 * becomes: an enumerator here, a string in TextTable.cpp. The position of an entry in its list is
 * its number, and those numbers serve as row and column indices and are written to the JSON
 * export. Inserting or moving an entry therefore renumbers the ones after it, and the tables have
 * to follow.
 */
#pragma once

// Keys and languages of the localized text table. One list generates both the
// enumeration and its names, so the two can never drift apart.
#define KESTRUM_TEXT_KEYS(X)      \
    X(SELECT_SKIN)                \
    X(SELECT_LEVEL)               \
    X(START_LEVEL_WITH_3_ZOMBIES) \
    X(REMOVE_ADS)                 \
    X(GO)                         \
    X(BACK)                       \
    X(SCORE_RESET)                \
    X(RESET_AT_GAME_OVER)         \
    X(LOADING)                    \
    X(LANGUAGE)                   \
    X(START)                      \
    X(RESUME)                     \
    X(RESTART)                    \
    X(MAIN_MENU)                  \
    X(MORE_GAMES)                 \
    X(TITLE)                      \
    X(SELECT_SKIN_TITLE)          \
    X(COMING_SOON)                \
    X(SKIP)                       \
    X(NEXT)                       \
    X(WIN_MESSAGE)                \
    X(TARGET_REACHED)             \
    X(OUTRO_PIRATE_TEXT)          \
    X(INTRO_1_PIRATE_1)           \
    X(INTRO_1_PIRATE_2)           \
    X(INTRO_1_PIRATE_3)           \
    X(INTRO_1_PIRATE_4)           \
    X(INTRO_1_PIRATE_5)           \
    X(INTRO_1_PIRATE_6)           \
    X(INTRO_1_PIRATE_7)           \
    X(INTRO_1_DUCK_1)             \
    X(INTRO_1_DUCK_2)             \
    X(INTRO_1_DUCK_3)             \
    X(INTRO_1_PIRATE5_1)          \
    X(INTRO_1_PIRATE5_2)          \
    X(INTRO_1_PIRATE5_3)          \
    X(INTRO_1_PIRATE5_4)          \
    X(INTRO_2_PIRATE2_1)          \
    X(INTRO_2_PIRATE2_2)          \
    X(INTRO_2_PIRATE2_3)          \
    X(INTRO_2_PIRATE2_4)          \
    X(INTRO_2_PIRATE2_5)          \
    X(INTRO_2_PIRATE2_6)          \
    X(INTRO_2_PIRATE5_1)          \
    X(INTRO_2_PIRATE5_2)          \
    X(INTRO_2_PIRATE5_3)          \
    X(INTRO_2_PIRATE5_4)          \
    X(INTRO_2_PIRATE5_5)          \
    X(INTRO_2_PIRATE5_6)          \
    X(INTRO_2_PIRATE1_1)          \
    X(INTRO_2_PIRATE1_2)          \
    X(INTRO_2_PIRATE1_3)          \
    X(INTRO_2_PIRATE1_4)          \
    X(INTRO_2_PIRATE1_5)          \
    X(INTRO_2_PIRATE1_6)          \
    X(INTRO_2_PIRATE1_7)          \
    X(INTRO_2_PIRATE1_8)          \
    X(INTRO_2_PIRATE1_9)          \
    X(INTRO_2_PIRATE1_10)         \
    X(INTRO_2_PIRATE1_11)         \
    X(PIRATE_TAUNT_01)            \
    X(PIRATE_TAUNT_02)            \
    X(PIRATE_TAUNT_03)            \
    X(PIRATE_TAUNT_04)            \
    X(PIRATE_TAUNT_05)            \
    X(PIRATE_TAUNT_06)            \
    X(PIRATE_TAUNT_07)            \
    X(PIRATE_TAUNT_08)            \
    X(PIRATE_TAUNT_09)            \
    X(PIRATE_TAUNT_10)            \
    X(PIRATE_TAUNT_11)            \
    X(PIRATE_TAUNT_12)            \
    X(PIRATE_TAUNT_13)            \
    X(PIRATE_TAUNT_14)            \
    X(PIRATE_TAUNT_15)            \
    X(PIRATE_SCREAM_01)           \
    X(PIRATE_SCREAM_02)           \
    X(PIRATE_SCREAM_03)           \
    X(PIRATE_SCREAM_04)           \
    X(PIRATE_SCREAM_05)           \
    X(PIRATE_SCREAM_06)           \
    X(PIRATE_SCREAM_07)           \
    X(PIRATE_SCREAM_08)           \
    X(PIRATE_SCREAM_09)           \
    X(PIRATE_SCREAM_10)           \
    X(ZOMBIE_TAUNT_01)            \
    X(ZOMBIE_TAUNT_02)            \
    X(ZOMBIE_TAUNT_03)            \
    X(ZOMBIE_TAUNT_04)            \
    X(ZOMBIE_TAUNT_05)            \
    X(ZOMBIE_TAUNT_06)            \
    X(ZOMBIE_TAUNT_07)            \
    X(ZOMBIE_TAUNT_08)            \
    X(ZOMBIE_TAUNT_09)            \
    X(ZOMBIE_TAUNT_10)            \
    X(ANIMAL_TAUNT_01)            \
    X(ANIMAL_TAUNT_02)            \
    X(ANIMAL_TAUNT_03)            \
    X(ANIMAL_TAUNT_04)            \
    X(HINT_1)                     \
    X(HINT_2)                     \
    X(HINT_3)                     \
    X(HINT_4)                     \
    X(HINT_5)                     \
    X(HINT_6)                     \
    X(ZOMBIE_TAUNT_11)            \
    X(ZOMBIE_TAUNT_12)            \
    X(EXIT_CONFIRM)               \
    X(YES)                        \
    X(NO)                         \
    X(VIDEO_FREE)                 \
    X(FREE_MONEY_TITLE)           \
    X(FREE_GET)                   \
    X(MORE_GAME)                  \
    X(OFFLINE_GET)                \
    X(OFFLINE_DOUBLE_GET)         \
    /* end of list */

#define KESTRUM_TEXT_LANGUAGES(X) \
    X(ENGLISH)                    \
    X(RUSSIAN)                    \
    X(SPANISH)                    \
    X(FRENCH)                     \
    X(GERMAN)                     \
    X(DUTCH)                      \
    X(ITALIAN)                    \
    X(CHINESE)                    \
    X(PORTUGUESE)                 \
    X(KOREAN)                     \
    /* end of list */

namespace Kestrum::Language {

// Turns a list entry into an enumerator followed by a comma, which is why TOTAL can stand directly
// after the list. NONE is fixed at -1, so the first entry gets 0 and each further one the next
// number: SELECT_SKIN is 0, BACK is 5, and TOTAL ends up equal to the number of entries. The macro
// is removed again after both enumerations, while the two list macros stay defined for the name
// arrays in TextTable.cpp.
#define KESTRUM_ENUMERATOR(name) name,

// A text of the table; NONE shows nothing, TOTAL counts the keys.
enum class TextKey : int { NONE = -1, KESTRUM_TEXT_KEYS(KESTRUM_ENUMERATOR) TOTAL };

// Column order of every per-language table.
enum class TextLanguage : int { NONE = -1, KESTRUM_TEXT_LANGUAGES(KESTRUM_ENUMERATOR) TOTAL };

#undef KESTRUM_ENUMERATOR

// Stops the build when a key is added or removed, until the number here is changed on purpose.
static_assert(static_cast<int>(TextKey::TOTAL) == 116);
// Pins the last key, so an entry appended behind it is noticed as well. Two keys swapped in the
// middle of the list pass both checks; the row order check in TextTable.cpp catches that as long
// as the rows were not swapped along with them.
static_assert(static_cast<int>(TextKey::OFFLINE_DOUBLE_GET) == 115);
// A further language needs another column in the font patterns, the sizes and the texts of every
// row.
static_assert(static_cast<int>(TextLanguage::TOTAL) == 10);
// Guards the last column only. The order of the languages before it has to be kept by hand,
// because the tables tell columns apart by position alone.
static_assert(static_cast<int>(TextLanguage::KOREAN) == 9);

}  // namespace Kestrum::Language
