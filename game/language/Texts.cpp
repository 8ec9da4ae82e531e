/*
 * Turns a text key into what is needed to draw it in the current language: the string, its size
 * and its font. The string, size and font slot come from the constant table, and the slot then
 * picks a font, line spacing and vertical offset from lists shared by the whole process. Those
 * lists are filled when a component awakes, and until then lookups use fallbacks. The language is
 * worked out on first use from the stored preference or the system language, then cached; changing
 * it stores the choice and notifies listeners.
 */
#include "game/language/Texts.h"

#include <cmath>
#include <filesystem>
#include <optional>
#include <system_error>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Registry.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/language/TextTable.h"

namespace Kestrum::Language {
namespace {

// NONE means the language has not been worked out yet, and an empty optional means no component
// has supplied that list yet.
struct State {
    TextLanguage currentLanguage = TextLanguage::NONE;
    std::optional<std::vector<std::shared_ptr<engine::Font>>> fonts;
    std::optional<std::vector<float>> lineSpacing;
    std::optional<std::vector<float>> offset;
};

// Never destroyed: fonts must not be closed after the font library has shut down at exit.
State& S() {
    static State* state = new State;
    return *state;
}

// A per-font value, or the fallback when the list was never supplied or is too short for the slot.
float PerFont(const std::optional<std::vector<float>>& list, int slot, float fallback) {
    // The range test must come before the indexing, because a slot of -1 is an ordinary result for
    // a key outside the table. With a list of two values, slots 0 and 1 read the list, while -1
    // and 2 give the fallback.
    if (!list || slot < 0 || slot >= static_cast<int>(list->size())) return fallback;
    return (*list)[slot];
}

// Lets the engine's reset give every test a process that has not used the table yet.
engine::ResetHook g_textsReset(&Texts::ResetStatics);

void ReportExport(const char* what, const TextExport::Outcome& outcome) {
    if (outcome.ok) {
        engine::Debug::Log(std::string(what) + " written to " + outcome.value.string());
    } else {
        engine::Debug::LogError(std::string(what) + " not written: " + outcome.error);
    }
}

// Uses the error-code overload, so an unreadable working folder gives the relative path "."
// instead of throwing.
std::filesystem::path WorkingFolder() {
    std::error_code error;
    std::filesystem::path folder = std::filesystem::current_path(error);
    return error ? std::filesystem::path(".") : folder;
}

}  // namespace

// The reference is to the text of the language current at the time of the call, so a caller that
// keeps it must ask again after a language change.
const std::string& Texts::Get(TEXTS text) {
    return TextTable::Text(text, CurrentLanguage());
}

float Texts::GetSize(TEXTS text) {
    return TextTable::Size(text, CurrentLanguage());
}

int Texts::GetFontSlot(TEXTS text) {
    return TextTable::Font(text, CurrentLanguage());
}

std::shared_ptr<engine::Font> Texts::GetFont(TEXTS text, std::shared_ptr<engine::Font> defaultFont) {
    return FontInSlot(GetFontSlot(text), std::move(defaultFont));
}

float Texts::GetFontSpacing(TEXTS text) {
    return FontSpacingInSlot(GetFontSlot(text));
}

float Texts::GetOffsetY(TEXTS text) {
    return OffsetYInSlot(GetFontSlot(text));
}

int Texts::ReadableFontSlot(TEXTS text, float emHeight) {
    return ReadableFontSlot(GetFontSlot(text), emHeight);
}

// Swaps display slots 0 and 2 for the general font when the em height is below the limit. The
// magnitude is compared, so a negative height counts like a positive one, and a height exactly at
// the limit keeps its slot. Slots 1, 3 and -1 pass through unchanged.
int Texts::ReadableFontSlot(int slot, float emHeight) {
    const bool display = slot == 0 || slot == 2;
    return display && std::fabs(emHeight) < SMALLEST_DISPLAY_EM ? GENERAL_FONT_SLOT : slot;
}

std::shared_ptr<engine::Font> Texts::FontInSlot(int slot, std::shared_ptr<engine::Font> defaultFont) {
    const auto& fonts = S().fonts;
    // A null entry inside the list counts as missing too, so the caller's default is used for it.
    if (!fonts || slot < 0 || slot >= static_cast<int>(fonts->size()) || !(*fonts)[slot]) return defaultFont;
    return (*fonts)[slot];
}

float Texts::FontSpacingInSlot(int slot) {
    // Without supplied fonts the caller's default font is drawn, so spacing meant for the listed
    // fonts is not applied to it.
    if (!S().fonts) return 1.0f;
    return PerFont(S().lineSpacing, slot, 1.0f);
}

float Texts::OffsetYInSlot(int slot) {
    // The slot's offset and the language's offset add up; with slot -1 or no list, only the
    // language's part remains.
    return PerFont(S().offset, slot, 0.0f) + TextTable::OffsetY(CurrentLanguage());
}

Texts::LANGUAGE Texts::CurrentLanguage() {
    State& s = S();
    if (s.currentLanguage != LANGUAGE::NONE) return s.currentLanguage;
    const LANGUAGE system = SysLang();
    // The system language is the default here, so a missing entry selects it without anything
    // being written to the preferences.
    const int stored = engine::PlayerPrefs::GetInt(LANGUAGE_KEY, static_cast<int>(system));
    if (TextTable::IsValid(static_cast<LANGUAGE>(stored))) {
        s.currentLanguage = static_cast<LANGUAGE>(stored);
    } else {
        // A damaged entry must not index past the table; the system language stands in, and
        // the entry is left as it is until the player chooses a language.
        engine::Debug::LogWarning(std::string("preference ") + LANGUAGE_KEY + " holds " +
                                  std::to_string(stored) +
                                  ", which is no language; using the system language " +
                                  std::string(TextTable::LanguageName(system)));
        s.currentLanguage = system;
    }
    return s.currentLanguage;
}

void Texts::SetCurrentLanguage(LANGUAGE language) {
    State& s = S();
    if (!TextTable::IsValid(language)) {
        engine::Debug::LogWarning("refusing to switch to language value " +
                                  std::to_string(static_cast<int>(language)));
        return;
    }
    // Must be read before the flag is stored below, or the first choice could not be told from
    // later ones.
    const bool first = LanguageNeverSet();
    // Picking the language already in use still goes on the first time, so that the choice is
    // recorded.
    if (language == s.currentLanguage && !first) return;

    // Built before the current language is overwritten, since it names the old one and then the
    // new. A first switch from English to Dutch gives "LanguageFirstTime.ENGLISH.DUTCH", a later
    // one "Language.ENGLISH.DUTCH".
    const std::string event = std::string(first ? "LanguageFirstTime." : "Language.") +
                              std::string(TextTable::LanguageName(s.currentLanguage)) + "." +
                              std::string(TextTable::LanguageName(language));
    engine::Analytics::CustomEvent(event, {{"firstTime", first ? 1 : 0}});

    s.currentLanguage = language;
    engine::PlayerPrefs::SetInt(LANGUAGE_KEY, static_cast<int>(language));
    engine::PlayerPrefs::SetInt(LANGUAGE_SET_KEY, 1);
    // Comes last, so listeners that look up texts or preferences already see the new language.
    OnLanguageChanged.Invoke();
}

bool Texts::LanguageNeverSet() {
    // A separate flag records that a choice was made; a missing entry reads as 0, meaning never.
    return engine::PlayerPrefs::GetInt(LANGUAGE_SET_KEY, 0) == 0;
}

Texts::LANGUAGE Texts::SysLang() {
    using engine::SystemLanguage;
    // The separate simplified and traditional Chinese codes are not matched on purpose.
    switch (engine::Application::systemLanguage) {
        case SystemLanguage::Chinese:
            return LANGUAGE::CHINESE;
        case SystemLanguage::Dutch:
            return LANGUAGE::DUTCH;
        case SystemLanguage::French:
            return LANGUAGE::FRENCH;
        case SystemLanguage::German:
            return LANGUAGE::GERMAN;
        case SystemLanguage::Italian:
            return LANGUAGE::ITALIAN;
        case SystemLanguage::Korean:
            return LANGUAGE::KOREAN;
        case SystemLanguage::Portuguese:
            return LANGUAGE::PORTUGUESE;
        case SystemLanguage::Russian:
            return LANGUAGE::RUSSIAN;
        case SystemLanguage::Spanish:
            return LANGUAGE::SPANISH;
        // A system language without a case above, including the two separate Chinese codes, starts
        // in English.
        default:
            return LANGUAGE::ENGLISH;
    }
}

void Texts::ResetStatics() {
    // Assigns over the existing object, which drops its font references and cached language.
    // Stored preferences are untouched, so the next lookup reads them again.
    S() = State{};
    OnLanguageChanged.Clear();
}

void Texts::Awake() {
    // An empty list supplies nothing, so it never blocks a later scene's list.
    State& s = S();
    // Each list is judged on its own and the first non-empty one wins, so the three may come from
    // different components. They are copied, so they outlast the component.
    if (!Fonts.empty() && !s.fonts) s.fonts = Fonts;
    if (!LineSpacing.empty() && !s.lineSpacing) s.lineSpacing = LineSpacing;
    if (!Offset.empty() && !s.offset) s.offset = Offset;
}

void Texts::SaveToJSON() {
    ReportExport(TextExport::JSON_FILE, TextExport::SaveToJSON(WorkingFolder()));
}

void Texts::SaveToCSV() {
    ReportExport(TextExport::TEXT_FILE, TextExport::SaveToCSV(WorkingFolder()));
}

// Turns each listed key into a pair of its spelling and its value; NONE is added by hand ahead of
// the list.
#define KESTRUM_ENUM_ENTRY(name) {#name, TextKey::name},
HT_ENUM(TextKey, {"NONE", TextKey::NONE}, KESTRUM_TEXT_KEYS(KESTRUM_ENUM_ENTRY));
#undef KESTRUM_ENUM_ENTRY
// The same helper name is reused for languages, which is why it is undefined after each use.
#define KESTRUM_ENUM_ENTRY(name) {#name, TextLanguage::name},
HT_ENUM(TextLanguage, KESTRUM_TEXT_LANGUAGES(KESTRUM_ENUM_ENTRY));
#undef KESTRUM_ENUM_ENTRY

HT_COMPONENT(Texts) {
    t.Field("Fonts", &Texts::Fonts)
        .Field("LineSpacing", &Texts::LineSpacing)
        .Field("Offset", &Texts::Offset)
        .Method("SaveToJSON", &Texts::SaveToJSON)
        .Method("SaveToCSV", &Texts::SaveToCSV)
        .Method("SetEnglish", &Texts::SetEnglish)
        .Method("SetRussian", &Texts::SetRussian)
        .Method("SetSpanish", &Texts::SetSpanish)
        .Method("SetFrench", &Texts::SetFrench)
        .Method("SetGerman", &Texts::SetGerman)
        .Method("SetDutch", &Texts::SetDutch)
        .Method("SetItalian", &Texts::SetItalian)
        .Method("SetChinese", &Texts::SetChinese)
        .Method("SetPortuguese", &Texts::SetPortuguese)
        .Method("SetKorean", &Texts::SetKorean);
}

}  // namespace Kestrum::Language
