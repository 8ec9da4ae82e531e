/*
 * Turns the in-memory text table into two files: a JSON list of the texts with their fonts and
 * sizes, and a plain comma-separated listing. Collect() walks keys and languages into a flat
 * vector and ToJson() serialises that vector, while ToText() reads the table directly with the
 * loops the other way round. The save methods build the whole string first and hand it to
 * WriteWhole(), so the file system is touched only in the last step.
 */
#include "game/language/TextExport.h"
#include "engine/core/NumberText.h"

#include <charconv>
#include <nlohmann/json.hpp>

#include "engine/platform/Storage.h"
#include "game/language/TextTable.h"

namespace Kestrum::Language {
namespace {

// The JSON holds doubles; widening 0.12f directly would print 0.11999999731779099.
// Going through the float's shortest decimal form keeps the file as readable as the table.
double ReadableDouble(float value) {
    return engine::ReadableDouble(value);
}

// Success is rewrapped so that it carries the path as its value; a failure passes the storage
// error on unchanged.
TextExport::Outcome WriteWhole(const std::filesystem::path& path, const std::string& contents) {
    const engine::Result<> written = engine::Storage::WriteFileAtomic(path.string(), contents);
    return written ? TextExport::Outcome::Success(path) : TextExport::Outcome::Failure(written.error);
}

}  // namespace

TextExport::TextCollection TextExport::Collect() {
    TextCollection collection;
    collection.totalText = TextTable::KEY_COUNT;
    collection.totalLanguages = TextTable::LANGUAGE_COUNT;
    collection.nodes.reserve(TextTable::KEY_COUNT * TextTable::LANGUAGE_COUNT);
    // Keys must stay the outer loop: with ten languages, key 1 and language 4 then land at node
    // 14, as the header's formula says.
    for (int k = 0; k < TextTable::KEY_COUNT; ++k) {
        for (int l = 0; l < TextTable::LANGUAGE_COUNT; ++l) {
            const auto key = static_cast<TextKey>(k);
            const auto language = static_cast<TextLanguage>(l);
            collection.nodes.push_back(TextNode{k, l, TextTable::Text(key, language),
                                                TextTable::Font(key, language),
                                                TextTable::Size(key, language)});
        }
    }
    return collection;
}

std::string TextExport::ToJson() {
    const TextCollection collection = Collect();
    nlohmann::ordered_json nodes = nlohmann::ordered_json::array();
    for (const TextNode& node : collection.nodes) {
        // ordered_json keeps insertion order, so the order of these assignments is the order in
        // the file.
        nlohmann::ordered_json entry;
        entry["textIndex"] = node.textIndex;
        entry["languageIndex"] = node.languageIndex;
        entry["text"] = node.text;
        entry["fontIndex"] = node.fontIndex;
        entry["fontSize"] = ReadableDouble(node.fontSize);
        nodes.push_back(std::move(entry));
    }
    nlohmann::ordered_json document;
    document["totalText"] = collection.totalText;
    document["totalLanguages"] = collection.totalLanguages;
    document["nodes"] = std::move(nodes);
    // dump() throws on a text that isn't valid UTF-8, which ends the export before a file is
    // written.
    return document.dump(4);
}

std::string TextExport::ToText() {
    std::string out;
    for (int l = 0; l < TextTable::LANGUAGE_COUNT; ++l) {
        const auto language = static_cast<TextLanguage>(l);
        out += TextTable::LanguageName(language);
        for (int k = 0; k < TextTable::KEY_COUNT; ++k) {
            out += ',';
            for (char c : TextTable::Text(static_cast<TextKey>(k), language)) out += c == '\n' ? ' ' : c;
        }
        out += '\n';
    }
    return out;
}

TextExport::Outcome TextExport::SaveToJSON(const std::filesystem::path& folder) {
    return WriteWhole(folder / JSON_FILE, ToJson());
}

TextExport::Outcome TextExport::SaveToCSV(const std::filesystem::path& folder) {
    return WriteWhole(folder / TEXT_FILE, ToText());
}

}  // namespace Kestrum::Language
