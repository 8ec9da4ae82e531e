/*
 * Exercises Texts, which keeps one current language for the whole program and uses it to look up
 * texts, sizes, font slots and offsets. The language is settled on first read from the preference
 * SW_LANG or, failing that, from the system language. SetCurrentLanguage then changes it, stores
 * it, records an analytics event and raises OnLanguageChanged. Preferences, recorded events and
 * the statics of Texts are global, and the tests count from zero, so they rely on a fresh start.
 * The last two tests check the table's texts against the glyphs and measurements of loaded fonts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <string>
#include <vector>

#include "engine/content/Resources.h"
#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Registry.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Font.h"
#include "engine/render/TextMesh.h"
#include "game/language/TextTable.h"
#include "game/language/Texts.h"
#include "support/LogCapture.h"

using engine::SystemLanguage;
using Kestrum::Language::Texts;
using Kestrum::Language::TextTable;
using LANGUAGE = Texts::LANGUAGE;
using TEXTS = Texts::TEXTS;

namespace {

// Collects warnings for the length of a test.
using Warnings = testsupport::LogCapture;

// Counts OnLanguageChanged calls while it lives.
struct ChangeCounter {
    int calls = 0;
    // The lambda holds the address of this counter, so a counter must stay where it was made and
    // not be copied. calls is declared first and is therefore zero before the subscription exists.
    engine::Subscription subscription = Texts::OnLanguageChanged.Attach([this] { ++calls; });
};

// Returns the names in recorded order, so one comparison checks the number of events, their order
// and their wording.
std::vector<std::string> EventNames() {
    std::vector<std::string> names;
    for (const auto& event : engine::Analytics::Recorded()) names.push_back(event.name);
    return names;
}

}  // namespace

// Plain Chinese maps to CHINESE, but the simplified and traditional variants fall back to ENGLISH
// like any system language without a column of its own.
TEST(Texts, SystemLanguageMapsToTheGameLanguages) {
    const struct {
        SystemLanguage system;
        LANGUAGE expected;
    } cases[] = {
        {SystemLanguage::Chinese, LANGUAGE::CHINESE},
        {SystemLanguage::Dutch, LANGUAGE::DUTCH},
        {SystemLanguage::French, LANGUAGE::FRENCH},
        {SystemLanguage::German, LANGUAGE::GERMAN},
        {SystemLanguage::Italian, LANGUAGE::ITALIAN},
        {SystemLanguage::Korean, LANGUAGE::KOREAN},
        {SystemLanguage::Portuguese, LANGUAGE::PORTUGUESE},
        {SystemLanguage::Russian, LANGUAGE::RUSSIAN},
        {SystemLanguage::Spanish, LANGUAGE::SPANISH},
        {SystemLanguage::English, LANGUAGE::ENGLISH},
        {SystemLanguage::Japanese, LANGUAGE::ENGLISH},
        {SystemLanguage::ChineseSimplified, LANGUAGE::ENGLISH},
        {SystemLanguage::ChineseTraditional, LANGUAGE::ENGLISH},
        {SystemLanguage::Ukrainian, LANGUAGE::ENGLISH},
        {SystemLanguage::Unknown, LANGUAGE::ENGLISH},
    };
    for (const auto& c : cases) {
        // No reset is needed between the cases: SysLang follows the system language on each call,
        // unlike CurrentLanguage, which settles once.
        engine::Application::systemLanguage = c.system;
        EXPECT_EQ(Texts::SysLang(), c.expected) << static_cast<int>(c.system);
    }
}

TEST(Texts, FirstStartFollowsTheSystemLanguageWithoutStoringIt) {
    engine::Application::systemLanguage = SystemLanguage::Spanish;
    // This first read fixes the language. The checks after it show that reading alone stores
    // nothing, reports nothing and does not count as a choice.
    EXPECT_EQ(Texts::CurrentLanguage(), LANGUAGE::SPANISH);
    EXPECT_EQ(Texts::Get(TEXTS::GO), TextTable::Text(TEXTS::GO, LANGUAGE::SPANISH));
    // Spanish is column 2, and the third size of SELECT_SKIN is 0.09.
    EXPECT_EQ(Texts::GetSize(TEXTS::SELECT_SKIN), 0.09f);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("SW_LANG"));
    EXPECT_TRUE(Texts::LanguageNeverSet());
    EXPECT_TRUE(engine::Analytics::Recorded().empty());

    // Fixed on first read: a later change of the system language does not move it.
    engine::Application::systemLanguage = SystemLanguage::German;
    EXPECT_EQ(Texts::CurrentLanguage(), LANGUAGE::SPANISH);
}

TEST(Texts, AStoredChoiceWinsOverTheSystemLanguage) {
    engine::Application::systemLanguage = SystemLanguage::French;
    // KOREAN is stored as 9, and a menu text such as GO uses font slot 3 in that column.
    engine::PlayerPrefs::SetInt("SW_LANG", static_cast<int>(LANGUAGE::KOREAN));
    EXPECT_EQ(Texts::CurrentLanguage(), LANGUAGE::KOREAN);
    EXPECT_EQ(Texts::GetFontSlot(TEXTS::GO), 3);
}

// Valid stored values run from 0 to 9, so -1 and 10 are the nearest bad ones, and the int limits
// would expose arithmetic done before the range check.
TEST(Texts, ADamagedStoredLanguageReadsAsTheSystemLanguage) {
    for (int stored : {-1, 10, 99, INT_MIN, INT_MAX}) {
        // Without the reset the language settled in the previous pass would be returned and the
        // new stored value would not be read.
        Texts::ResetStatics();
        engine::Application::systemLanguage = SystemLanguage::Italian;
        engine::PlayerPrefs::SetInt("SW_LANG", stored);
        Warnings warnings;
        EXPECT_EQ(Texts::CurrentLanguage(), LANGUAGE::ITALIAN) << stored;
        EXPECT_EQ(Texts::Get(TEXTS::BACK), TextTable::Text(TEXTS::BACK, LANGUAGE::ITALIAN));
        // Two lookups have been made but one warning is expected: the fallback is remembered, so
        // the damaged value is not examined again.
        ASSERT_EQ(warnings.lines.size(), 1u);
        EXPECT_NE(warnings.lines[0].find("SW_LANG"), std::string::npos) << warnings.lines[0];
        EXPECT_EQ(engine::PlayerPrefs::GetInt("SW_LANG"), stored) << "left for the player's next choice";
    }
    // A value of the wrong kind is no language either.
    Texts::ResetStatics();
    engine::PlayerPrefs::SetString("SW_LANG", "RUSSIAN");
    EXPECT_EQ(Texts::CurrentLanguage(), LANGUAGE::ITALIAN);
}

// The language has not been read before the choice, so the event names the old one as NONE.
// Calling CurrentLanguage first would change that part of the name.
TEST(Texts, TheFirstChoiceIsReportedStoredAndAnnounced) {
    ChangeCounter changes;
    Texts::SetCurrentLanguage(LANGUAGE::CHINESE);

    ASSERT_EQ(engine::Analytics::Recorded().size(), 1u);
    const auto& event = engine::Analytics::Recorded()[0];
    EXPECT_EQ(event.name, "LanguageFirstTime.NONE.CHINESE");
    ASSERT_EQ(event.values.size(), 1u);
    EXPECT_EQ(event.values.at("firstTime"), engine::AnalyticsValue(1));
    // CHINESE is 7. The default of -1 keeps a missing entry from passing for a language.
    // SW_LANG_SET is a separate flag that marks a choice as made.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("SW_LANG", -1), 7);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("SW_LANG_SET"), 1);
    EXPECT_FALSE(Texts::LanguageNeverSet());
    EXPECT_EQ(Texts::CurrentLanguage(), LANGUAGE::CHINESE);
    EXPECT_EQ(changes.calls, 1);
}

TEST(Texts, LaterChangesReportTheStepAndRepeatsDoNothing) {
    Texts::SetCurrentLanguage(LANGUAGE::CHINESE);
    // Attached after the first choice, so that change is not counted. Of the two calls below only
    // the first changes the language, which makes one event and one notification.
    ChangeCounter changes;
    Texts::SetCurrentLanguage(LANGUAGE::RUSSIAN);
    Texts::SetCurrentLanguage(LANGUAGE::RUSSIAN);
    EXPECT_EQ(EventNames(),
              (std::vector<std::string>{"LanguageFirstTime.NONE.CHINESE", "Language.CHINESE.RUSSIAN"}));
    EXPECT_EQ(engine::Analytics::Recorded()[1].values.at("firstTime"), engine::AnalyticsValue(0));
    EXPECT_EQ(changes.calls, 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("SW_LANG"), 1);
}

// A repeated language is skipped only once a choice has been made. Here English is merely shown,
// so choosing it is still reported, stored and announced; the second call finds the choice made
// and does nothing.
TEST(Texts, ChoosingTheShownLanguageCountsAsTheFirstChoice) {
    engine::Application::systemLanguage = SystemLanguage::English;
    ASSERT_EQ(Texts::CurrentLanguage(), LANGUAGE::ENGLISH);
    ChangeCounter changes;
    Texts::SetCurrentLanguage(LANGUAGE::ENGLISH);
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"LanguageFirstTime.ENGLISH.ENGLISH"}));
    EXPECT_EQ(changes.calls, 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("SW_LANG_SET"), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("SW_LANG", -1), 0);

    Texts::SetCurrentLanguage(LANGUAGE::ENGLISH);
    EXPECT_EQ(changes.calls, 1);
    EXPECT_EQ(engine::Analytics::Recorded().size(), 1u);
}

// The check comes before any side effect: a refused value leaves the preferences, events and
// subscribers untouched and costs one warning per call.
TEST(Texts, ValuesOutsideTheTenLanguagesAreRefused) {
    ChangeCounter changes;
    Warnings warnings;
    for (LANGUAGE bad : {LANGUAGE::NONE, LANGUAGE::TOTAL, static_cast<LANGUAGE>(42)}) {
        Texts::SetCurrentLanguage(bad);
    }
    EXPECT_EQ(changes.calls, 0);
    EXPECT_TRUE(engine::Analytics::Recorded().empty());
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("SW_LANG"));
    EXPECT_TRUE(Texts::LanguageNeverSet());
    EXPECT_EQ(warnings.lines.size(), 3u);
}

TEST(Texts, TheChoiceSurvivesARestart) {
    // Differs from the chosen German, so falling back to the system language after the restart
    // would show.
    engine::Application::systemLanguage = SystemLanguage::Korean;
    Texts::SetCurrentLanguage(LANGUAGE::GERMAN);

    // Stands in for a restart: the language in memory is dropped and the preferences are closed,
    // so German can come only from what was stored.
    Texts::ResetStatics();
    engine::PlayerPrefs::Close();
    EXPECT_EQ(Texts::CurrentLanguage(), LANGUAGE::GERMAN);
    EXPECT_FALSE(Texts::LanguageNeverSet());
}

TEST(Texts, PerFontListsComeFromTheFirstComponentThatHasThem) {
    engine::Application::systemLanguage = SystemLanguage::Korean;
    // Nothing supplied yet: spacing 1, offset 0.
    EXPECT_EQ(Texts::GetFontSpacing(TEXTS::GO), 1.0f);
    EXPECT_EQ(Texts::GetOffsetY(TEXTS::GO), 0.0f);

    // Its lists stay empty, and it must not take the place of a later component that has some.
    auto* empty = engine::GameObject::Create("Texts (empty)")->AddComponent<Texts>();
    (void)empty;
    EXPECT_EQ(Texts::GetOffsetY(TEXTS::GO), 0.0f);

    auto* go = engine::GameObject::Create("Texts");
    // The object stays inactive while its lists are filled, so they are already there when it
    // becomes active.
    go->SetActive(false);
    auto* first = go->AddComponent<Texts>();
    first->LineSpacing = {1.1f, 1.2f, 1.3f, 1.4f};
    first->Offset = {0.01f, 0.02f, 0.03f, 0.04f};
    go->SetActive(true);
    EXPECT_EQ(Texts::GetOffsetY(TEXTS::GO), 0.04f);  // Korean uses slot 3

    auto* laterGo = engine::GameObject::Create("Texts (later scene)");
    laterGo->SetActive(false);
    auto* later = laterGo->AddComponent<Texts>();
    later->LineSpacing = {2.0f, 2.0f, 2.0f, 2.0f};
    later->Offset = {9.0f, 9.0f, 9.0f, 9.0f};
    laterGo->SetActive(true);
    // The later component is active with full lists, yet the 9.0 offsets are ignored because the
    // first lists are kept.
    EXPECT_EQ(Texts::GetOffsetY(TEXTS::GO), 0.04f);
}

TEST(Texts, ShortPerFontListsFallBackInsteadOfReadingPastTheirEnd) {
    engine::Application::systemLanguage = SystemLanguage::Korean;
    auto* go = engine::GameObject::Create("Texts");
    go->SetActive(false);
    auto* texts = go->AddComponent<Texts>();
    // Two entries cover slots 0 and 1. Korean needs slot 3 and gets the default 0, while Russian
    // uses slot 1 and gets 0.25.
    texts->Offset = {0.5f, 0.25f};
    go->SetActive(true);
    EXPECT_EQ(Texts::GetOffsetY(TEXTS::GO), 0.0f);  // slot 3 is not in the list
    Texts::SetCurrentLanguage(LANGUAGE::RUSSIAN);
    EXPECT_EQ(Texts::GetOffsetY(TEXTS::GO), 0.25f);
}

TEST(Texts, ComponentAndEnumerationsAreRegisteredByName) {
    const engine::TypeInfo* info = engine::Registry::FindComponent("Texts");
    ASSERT_NE(info, nullptr);
    EXPECT_NE(info->FindField("LineSpacing"), nullptr);
    EXPECT_NE(info->FindField("Offset"), nullptr);
    EXPECT_TRUE(info->methods.count("SaveToJSON") && info->methods.count("SaveToCSV") &&
                info->methods.count("SetKorean"));
    EXPECT_EQ(engine::Registry::EnumValue(typeid(TEXTS), "ZOMBIE_TAUNT_11"), 105);
    EXPECT_EQ(engine::Registry::EnumValue(typeid(TEXTS), "NONE"), -1);
    // TOTAL is unknown to the registry and gives no value, whereas NONE is registered with the
    // value -1. The two results must not be confused.
    EXPECT_EQ(engine::Registry::EnumValue(typeid(TEXTS), "TOTAL"), std::nullopt);
    EXPECT_EQ(engine::Registry::EnumValue(typeid(LANGUAGE), "PORTUGUESE"), 8);
}

TEST(Texts, DeveloperSettersSwitchTheLanguage) {
    auto* texts = engine::GameObject::Create("Texts")->AddComponent<Texts>();
    ChangeCounter changes;
    // Calls the setter by name through the registry; the next one is called directly. Both have to
    // notify subscribers, hence two calls in the end.
    ASSERT_TRUE(engine::Registry::CallMethod(*texts, "SetDutch", ""));
    EXPECT_EQ(Texts::CurrentLanguage(), LANGUAGE::DUTCH);
    texts->SetPortuguese();
    EXPECT_EQ(Texts::CurrentLanguage(), LANGUAGE::PORTUGUESE);
    EXPECT_EQ(changes.calls, 2);
}

// The scene's font list, slot by slot.
static void LoadFontSlots(std::array<std::shared_ptr<engine::Font>, 4>& fonts) {
    const char* slots[] = {engine::Font::DISPLAY, engine::Font::GENERAL, engine::Font::BUBBLE,
                           engine::Font::KOREAN};
    for (int slot = 0; slot < 4; ++slot) {
        fonts[slot] = engine::Resources::Load<engine::Font>(slots[slot]);
        ASSERT_NE(fonts[slot], nullptr) << slots[slot];
    }
}

TEST(Texts, EveryTextHasGlyphsInTheFontOfItsSlot) {
    std::array<std::shared_ptr<engine::Font>, 4> fonts;
    ASSERT_NO_FATAL_FAILURE(LoadFontSlots(fonts));
    // Proves first that MissingGlyphs does report something: if it were to return an empty list
    // for any text, the loop below would pass without checking anything.
    ASSERT_FALSE(fonts[0]->MissingGlyphs("스킨").empty()) << "the display font is Latin only";
    for (int k = 0; k < TextTable::KEY_COUNT; ++k) {
        for (int l = 0; l < TextTable::LANGUAGE_COUNT; ++l) {
            const auto key = static_cast<TEXTS>(k);
            const auto language = static_cast<LANGUAGE>(l);
            const std::string& text = TextTable::Text(key, language);
            const auto missing = fonts[TextTable::Font(key, language)]->MissingGlyphs(text);
            // The message is evaluated only on failure, when missing has at least one entry, so
            // missing[0] is not read on an empty list.
            EXPECT_TRUE(missing.empty())
                << TextTable::KeyName(key) << " in " << TextTable::LanguageName(language) << ": U+"
                << std::hex << static_cast<unsigned>(missing[0]);
        }
    }
}

TEST(Texts, MenuLabelsFitTheRoomOfTheirEnglishText) {
    // A button is made for its English label, with room for at least a short word (two line
    // heights wide); a translation may use a little more than that, never much more.
    std::array<std::shared_ptr<engine::Font>, 4> fonts;
    ASSERT_NO_FATAL_FAILURE(LoadFontSlots(fonts));
    auto* mesh = engine::GameObject::Create("Probe")->AddComponent<engine::TextMesh>();
    mesh->fontSize = 48;
    // One mesh measures all the texts. font, characterSize and text are all set on each call, so
    // nothing carries over from the previous label, and the size is returned by value, so english
    // outlives later calls.
    auto block = [&](const std::string& text, int slot, float size) {
        mesh->font = fonts[slot];
        mesh->characterSize = size;
        mesh->text = text;
        return mesh->localBounds().size;
    };
    int labels = 0;
    for (int k = 0; k < TextTable::KEY_COUNT; ++k) {
        const auto key = static_cast<TEXTS>(k);
        if (TextTable::Font(key, LANGUAGE::ENGLISH) != 0) continue;  // menu labels only
        ++labels;
        const float englishSize = TextTable::Size(key, LANGUAGE::ENGLISH);
        const auto english = block(TextTable::Text(key, LANGUAGE::ENGLISH), 0, englishSize);
        const float lineHeight = block("M", 0, englishSize).y;
        // With a line height of 1, an English label 1.5 wide gets room 2 and its translations may
        // be 2.6 wide; a label 3 wide gets room 3 and allows 3.9.
        const float room = std::max(english.x, 2.0f * lineHeight);
        for (int l = 1; l < TextTable::LANGUAGE_COUNT; ++l) {
            const auto language = static_cast<LANGUAGE>(l);
            const auto size = block(TextTable::Text(key, language), TextTable::Font(key, language),
                                    TextTable::Size(key, language));
            SCOPED_TRACE(std::string(TextTable::KeyName(key)) + " in " +
                         std::string(TextTable::LanguageName(language)));
            EXPECT_LE(size.x, 1.3f * room);
            // The height is held to the English block, so a translation with more lines than the
            // English text needs a smaller size.
            EXPECT_LE(size.y, 1.2f * english.y);
        }
    }
    EXPECT_GT(labels, 0) << "no text uses the display font: nothing was measured";
}
