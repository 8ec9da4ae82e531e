/*
 * Checks the two exports of the text table, the JSON and the plain text, first as strings in
 * memory and then as files on disk. The in-memory tests compare the output of ToJson and ToText
 * with TextTable itself and with fixed excerpts, so both the values and the exact layout are
 * covered. The file tests run in a fresh temporary folder and compare the saved bytes with those
 * same strings. They therefore say nothing about content and lean on the in-memory tests for it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>

#include "game/language/TextExport.h"
#include "game/language/TextTable.h"

using Kestrum::Language::TextExport;
using Kestrum::Language::TextKey;
using Kestrum::Language::TextLanguage;
using Kestrum::Language::TextTable;

namespace {

// Binary mode keeps line breaks as stored, so the result can be compared byte for byte with the
// exported string. A file that can't be opened gives an empty string, not an error.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream contents;
    contents << in.rdbuf();
    return contents.str();
}

// Splits at each line break and drops the break. For "a\nb\n" it yields "a" and "b" and leaves
// start at 4, the size of the text, which is how the check below knows that the last line was
// closed. Without a final break the rest is not returned and the check fails, though the calling
// test goes on.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        lines.push_back(text.substr(start, end - start));
    }
    EXPECT_EQ(start, text.size()) << "the last line has no line break";
    return lines;
}

class TextExportFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The random number keeps runs at the same time apart, and the test name shows which test
        // a folder belongs to.
        _folder = std::filesystem::temp_directory_path() /
                  ("hlt-texts-" + std::to_string(std::random_device{}()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(_folder);
    }
    // Runs even when an ASSERT ends the test body early, and removes whatever the test left
    // inside.
    void TearDown() override { std::filesystem::remove_all(_folder); }

    std::filesystem::path _folder;
};

}  // namespace

TEST(TextExport, JsonHoldsEveryTextKeyMajorWithItsFontAndSize) {
    const auto document = nlohmann::json::parse(TextExport::ToJson());
    EXPECT_EQ(document.at("totalText"), 116);
    EXPECT_EQ(document.at("totalLanguages"), 10);
    const auto& nodes = document.at("nodes");
    // Fatal on purpose, since the loop indexes nodes without a range check. 116 keys times 10
    // languages make 1160.
    ASSERT_EQ(nodes.size(), 1160u);
    for (int k = 0; k < TextTable::KEY_COUNT; ++k) {
        for (int l = 0; l < TextTable::LANGUAGE_COUNT; ++l) {
            // Nodes run through all languages of one key before the next key, so key 2 in language
            // 7 is node 27.
            const auto& node = nodes[static_cast<size_t>(k * 10 + l)];
            const auto key = static_cast<TextKey>(k);
            const auto language = static_cast<TextLanguage>(l);
            ASSERT_EQ(node.at("textIndex"), k);
            ASSERT_EQ(node.at("languageIndex"), l);
            EXPECT_EQ(node.at("text"), TextTable::Text(key, language));
            EXPECT_EQ(node.at("fontIndex"), TextTable::Font(key, language));
            // The parsed number is a double, and 0.12 as a double is not 0.12f widened. Reading it
            // back as float makes an exact comparison possible.
            EXPECT_EQ(node.at("fontSize").get<float>(), TextTable::Size(key, language));
            // With the five members read above, this rules out extra ones.
            EXPECT_EQ(node.size(), 5u);
        }
    }
}

TEST(TextExport, JsonIsIndentedWithMembersInOrderAndReadableNumbers) {
    const std::string json = TextExport::ToJson();
    // Parsing would hide indentation, member order and number format, so the raw string is
    // compared. The size must read 0.12, not the 0.1199999973 that comes from widening the float
    // to double.
    const std::string opening =
        "{\n"
        "    \"totalText\": 116,\n"
        "    \"totalLanguages\": 10,\n"
        "    \"nodes\": [\n"
        "        {\n"
        "            \"textIndex\": 0,\n"
        "            \"languageIndex\": 0,\n"
        "            \"text\": \"SKIN\",\n"
        "            \"fontIndex\": 0,\n"
        "            \"fontSize\": 0.12\n"
        "        },\n"
        "        {\n"
        "            \"textIndex\": 0,\n"
        "            \"languageIndex\": 1,\n"
        "            \"text\": \"ОБЛИК\",\n"
        "            \"fontIndex\": 1,\n"
        "            \"fontSize\": 0.075\n"
        "        },\n";
    EXPECT_EQ(json.substr(0, opening.size()), opening);
    // Line breaks inside a text are escaped, other characters written as they are.
    EXPECT_NE(json.find("\"text\": \"START LEVEL\\nWITH 3 ZOMBIES\""), std::string::npos);
    EXPECT_NE(json.find("\"text\": \"免费领取金币\""), std::string::npos);
    EXPECT_EQ(json.find("\\u"), std::string::npos);
    // A whole number keeps its decimal part, and the break straight after it shows that the size
    // is the last member, with no comma.
    EXPECT_NE(json.find("\"fontSize\": 1.0\n"), std::string::npos);  // the first hint
}

TEST(TextExport, TextHasOneLinePerLanguageWithLineBreaksAsBlanks) {
    const std::vector<std::string> lines = Lines(TextExport::ToText());
    ASSERT_EQ(lines.size(), 10u);
    for (int l = 0; l < TextTable::LANGUAGE_COUNT; ++l) {
        // Line order is the language order of the table. Searching backwards from position 0 can
        // only match at the start, so the check means "begins with the name and a comma".
        const std::string name(TextTable::LanguageName(static_cast<TextLanguage>(l)));
        EXPECT_EQ(lines[l].rfind(name + ",", 0), 0u) << lines[l].substr(0, 40);
    }
    const std::string& english = lines[0];
    // The two commas after MORE GAMES enclose the empty English title: an empty text still keeps
    // its place in the line.
    EXPECT_EQ(english.rfind("ENGLISH,SKIN,SELECT LEVEL,START LEVEL WITH 3 ZOMBIES,"
                            "REMOVE 'GAME OVER' ADS FOR 12 HOURS,GO!,BACK,SCORE WILL BE RESET,"
                            "UNTIL GAME OVER,LOADING,LANGUAGE,START,RESUME,RESTART,MAIN MENU,"
                            "MORE GAMES,,SELECT SKIN,COMING SOON,",
                            0),
              0u);
    // Two leading line breaks become two blanks; a comma inside a text stays as it is.
    EXPECT_NE(english.find(",  Eat animals to get power cards!,"), std::string::npos);
    EXPECT_NE(english.find(",No mate, it's just you.,"), std::string::npos);
    EXPECT_NE(lines[7].find(",免费领取金币,"), std::string::npos);
    const std::string lastEnglish = TextTable::Text(TextKey::OFFLINE_DOUBLE_GET, TextLanguage::ENGLISH);
    // The line ends with the last key's text and no closing comma. The table's text is used
    // unchanged here, so this key's English text must hold no line break.
    EXPECT_EQ(english.substr(english.size() - lastEnglish.size() - 1), "," + lastEnglish);
}

TEST_F(TextExportFiles, SavesWriteTheExportsIntoTheFolder) {
    const TextExport::Outcome json = TextExport::SaveToJSON(_folder);
    ASSERT_TRUE(json.ok) << json.error;
    EXPECT_EQ(json.value, _folder / "hlt_texts.json");
    EXPECT_EQ(ReadFile(json.value), TextExport::ToJson());

    // An older export is replaced, not appended to.
    std::ofstream(_folder / "hlt_texts.txt") << "stale contents that are longer than nothing";
    const TextExport::Outcome text = TextExport::SaveToCSV(_folder);
    ASSERT_TRUE(text.ok) << text.error;
    EXPECT_EQ(text.value, _folder / "hlt_texts.txt");
    EXPECT_EQ(ReadFile(text.value), TextExport::ToText());

    size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(_folder)) ++files;
    EXPECT_EQ(files, 2u) << "no partial file is left behind";
}

TEST_F(TextExportFiles, AFailedSaveSaysSoAndNamesTheFile) {
    const std::filesystem::path missing = _folder / "no" / "such" / "folder";
    // Both saves have already run when the loop body is first entered.
    for (const TextExport::Outcome& outcome :
         {TextExport::SaveToJSON(missing), TextExport::SaveToCSV(missing)}) {
        EXPECT_FALSE(outcome.ok);
        EXPECT_NE(outcome.error.find(missing.string()), std::string::npos) << outcome.error;
    }
    // A save must not create the folders it lacks.
    EXPECT_FALSE(std::filesystem::exists(missing));

    // A folder standing where the file should go cannot be replaced; it stays untouched.
    std::filesystem::create_directory(_folder / "hlt_texts.json");
    const TextExport::Outcome blocked = TextExport::SaveToJSON(_folder);
    EXPECT_FALSE(blocked.ok);
    EXPECT_NE(blocked.error.find("hlt_texts.json"), std::string::npos) << blocked.error;
    EXPECT_TRUE(std::filesystem::is_directory(_folder / "hlt_texts.json"));
    size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(_folder)) ++entries;
    EXPECT_EQ(entries, 1u) << "no temporary file is left behind";
}
