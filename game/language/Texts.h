#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Callback.h"
#include "engine/core/Component.h"
#include "engine/core/Reflect.h"
#include "engine/render/Font.h"
#include "game/language/TextExport.h"
#include "game/language/TextKeys.h"

namespace Kestrum::Language {

// Every text the player reads, in the current language. The language is chosen from the
// system language on first use, changed from the language menu and kept in the preferences.
//
// Placed in a scene, the component supplies the font list and the per-font line spacing and
// vertical offset lists; the first component that brings a list keeps it for the rest of the
// process.
class Texts : public engine::Component {
    HT_REFLECT(Texts);

public:
    using TEXTS = TextKey;
    using LANGUAGE = TextLanguage;
    using TextNode = TextExport::TextNode;
    using TextCollection = TextExport::TextCollection;

    static constexpr const char* LANGUAGE_KEY = "SW_LANG";
    static constexpr const char* LANGUAGE_SET_KEY = "SW_LANG_SET";

    // Fired after every language change.
    static inline engine::Callback<> OnLanguageChanged;

    // Callers pass keys between 0 and 115; anything else reads as an empty text, size 0.
    static const std::string& Get(TEXTS text);
    static float GetSize(TEXTS text);
    // The text's font for the current language; defaultFont while no font list was supplied or
    // when the list has no font in that slot.
    static std::shared_ptr<engine::Font> GetFont(TEXTS text, std::shared_ptr<engine::Font> defaultFont);
    // Line spacing of the text's font; 1 while no font or line-spacing list was supplied.
    static float GetFontSpacing(TEXTS text);
    // Vertical offset of the text's font (0 without an offset list) plus its language's own.
    static float GetOffsetY(TEXTS text);
    // Slot of the text's font in the scene's font list for the current language.
    static int GetFontSlot(TEXTS text);

    // Letters of the display and bubble fonts (slots 0 and 2) stop reading when they stand less
    // than this tall (world units per em; 100 px per unit at the design size).
    static constexpr float SMALLEST_DISPLAY_EM = 0.14f;
    static constexpr int GENERAL_FONT_SLOT = 1;
    // The slot a label shows `text` in when its letters stand `emHeight` world units tall: the
    // table's slot, or the general font's where a display or bubble font would be too small.
    static int ReadableFontSlot(TEXTS text, float emHeight);
    static int ReadableFontSlot(int tableSlot, float emHeight);
    // The same lookups as above for a given slot.
    static std::shared_ptr<engine::Font> FontInSlot(int slot, std::shared_ptr<engine::Font> defaultFont);
    static float FontSpacingInSlot(int slot);
    static float OffsetYInSlot(int slot);

    // Read: loads the stored choice on first use, the system language when there is none.
    static LANGUAGE CurrentLanguage();
    // Write: reports the change, stores it and tells every subscriber. Values outside the
    // ten languages are refused.
    static void SetCurrentLanguage(LANGUAGE language);
    // True until a language has been chosen by SetCurrentLanguage on this device.
    static bool LanguageNeverSet();
    // The game language for the platform's system language.
    static LANGUAGE SysLang();

    // Back to a process that has not used the table yet (the engine's reset calls this).
    static void ResetStatics();

    // Per font slot, set up with the scene.
    std::vector<std::shared_ptr<engine::Font>> Fonts;
    std::vector<float> LineSpacing;
    std::vector<float> Offset;  // in the label's own units

    void Awake() override;

    // Developer exports into the working folder; never called during play.
    void SaveToJSON();
    void SaveToCSV();
    void SetEnglish() { SetCurrentLanguage(LANGUAGE::ENGLISH); }
    void SetRussian() { SetCurrentLanguage(LANGUAGE::RUSSIAN); }
    void SetSpanish() { SetCurrentLanguage(LANGUAGE::SPANISH); }
    void SetFrench() { SetCurrentLanguage(LANGUAGE::FRENCH); }
    void SetGerman() { SetCurrentLanguage(LANGUAGE::GERMAN); }
    void SetDutch() { SetCurrentLanguage(LANGUAGE::DUTCH); }
    void SetItalian() { SetCurrentLanguage(LANGUAGE::ITALIAN); }
    void SetChinese() { SetCurrentLanguage(LANGUAGE::CHINESE); }
    void SetPortuguese() { SetCurrentLanguage(LANGUAGE::PORTUGUESE); }
    void SetKorean() { SetCurrentLanguage(LANGUAGE::KOREAN); }
};

}  // namespace Kestrum::Language
