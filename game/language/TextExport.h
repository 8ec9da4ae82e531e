#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Result.h"

namespace Kestrum::Language {

// Developer exports of the text table, for translators and tooling; never used during play.
class TextExport {
public:
    static constexpr const char* JSON_FILE = "hlt_texts.json";
    static constexpr const char* TEXT_FILE = "hlt_texts.txt";

    // One text of one language; member names are those written to the JSON file.
    struct TextNode {
        int textIndex = 0;
        int languageIndex = 0;
        std::string text;
        int fontIndex = 0;
        float fontSize = 0.0f;
    };

    // The whole table; the node of key k and language l sits at k * totalLanguages + l.
    struct TextCollection {
        int totalText = 0;
        int totalLanguages = 0;
        std::vector<TextNode> nodes;
    };

    // The file written (its path as the value), or why not, naming the file.
    using Outcome = engine::Result<std::filesystem::path>;

    static TextCollection Collect();

    // Indented JSON of Collect(), members in declaration order.
    static std::string ToJson();
    // One line per language: its name, then its texts in key order, all separated by commas,
    // line breaks inside a text turned into blanks. Texts are written as they are, unquoted.
    static std::string ToText();

    // Write JSON_FILE / TEXT_FILE into folder, which must exist. An older export is replaced only
    // once the new one is complete.
    static Outcome SaveToJSON(const std::filesystem::path& folder);
    static Outcome SaveToCSV(const std::filesystem::path& folder);
};

}  // namespace Kestrum::Language
