/*
 * Checks that level content survives the trip between its binary files and its JSON sources. Four
 * constant table entries, one per kind of content, each pair a binary reader and JSON writer with
 * a JSON parser and binary writer, so one helper can go from bytes to text to bytes and compare
 * both ends. Other tests enter at the text side: they feed broken sources to the same entries and
 * expect a named place in the error, or start from the shipped JSON and compare the result with
 * the generated files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <string>

#include "LevelFileFixtures.h"
#include "game/level/files/LevelContentCheck.h"
#include "game/level/files/LevelContentFiles.h"
#include "game/level/files/LevelContentJson.h"

namespace {

using ByteVec = std::vector<std::uint8_t>;

// bytes -> JSON -> bytes for one kind of file; the JSON text is handed back for inspection.
struct Kind {
    // Appears in failure messages and, for the shipped kinds, is also the file stem: "levels"
    // leads to levels.json and levels.bytes, so renaming an entry changes which files are opened.
    const char* name;
    std::function<engine::Result<std::string>(const ByteVec&)> toJson;
    std::function<engine::Result<ByteVec>(const std::string&)> fromJson;
};

// Joins a read and a conversion. A failed read hands its error on unchanged and f is not called,
// so the conversion only sees a value that was really read.
template <class T, class F>
engine::Result<std::string> Json(const engine::Result<T>& r, F f) {
    if (!r) return engine::Result<std::string>::Failure(r.error);
    return engine::Result<std::string>::Success(f(r.value));
}

// The same joining for the way back. f has to return plain bytes, because its result is wrapped in
// a Success here; a writer that can itself fail does not fit.
template <class T, class F>
engine::Result<ByteVec> Bin(const engine::Result<T>& r, F f) {
    if (!r) return engine::Result<ByteVec>::Failure(r.error);
    return engine::Result<ByteVec>::Success(f(r.value));
}

const Kind kLevels{
    "levels",
    [](const ByteVec& b) { return Json(LevelContentFiles::ReadLevels(b), LevelContentJson::LevelsToJson); },
    [](const std::string& t) {
        // The file name is only a label for the parser: it becomes the start of the error text, as
        // in "levels.json: Levels[0]...".
        return Bin(LevelContentJson::LevelsFromJson(t, "levels.json"), LevelContentFiles::WriteLevels);
    }};
const Kind kSets{"hazardsets",
                 [](const ByteVec& b) {
                     return Json(LevelContentFiles::ReadHazardSets(b), LevelContentJson::HazardSetsToJson);
                 },
                 [](const std::string& t) {
                     return Bin(LevelContentJson::HazardSetsFromJson(t, "hazardsets.json"),
                                LevelContentFiles::WriteHazardSets);
                 }};
const Kind kDifficulty{"difficulty",
                       [](const ByteVec& b) {
                           return Json(LevelContentFiles::ReadDifficulty(b),
                                       LevelContentJson::DifficultyToJson);
                       },
                       [](const std::string& t) {
                           return Bin(LevelContentJson::DifficultyFromJson(t, "difficulty.json"),
                                      LevelContentFiles::WriteDifficulty);
                       }};
const Kind kTiles{"tiles",
                  [](const ByteVec& b) {
                      return Json(LevelContentFiles::ReadTiles(b, "t"), LevelContentJson::TilesToJson);
                  },
                  [](const std::string& t) -> engine::Result<ByteVec> {
                      auto r = LevelContentJson::TilesFromJson(t, "t.json");
                      if (!r) return engine::Result<ByteVec>::Failure(r.error);
                      // This writer already returns a Result, so it is passed on as it is; going
                      // through Bin would wrap one Result in another.
                      return LevelContentFiles::WriteTiles(r.value, "t");
                  }};

// The ASSERT macros leave only this helper, not the calling test. After such a failure jsonOut is
// untouched, and the caller's searches run on an empty string and fail as well.
void ExpectIdentity(const Kind& kind, const ByteVec& bytes, std::string* jsonOut = nullptr) {
    auto json = kind.toJson(bytes);
    ASSERT_TRUE(json) << kind.name << ": " << json.error;
    auto back = kind.fromJson(json.value);
    ASSERT_TRUE(back) << kind.name << ": " << back.error << "\n" << json.value;
    // Bytes are compared, not records: a NaN never equals itself as a float, and -0.0 equals 0.0,
    // so comparing floats would fail on the first and miss a lost sign on the second.
    EXPECT_EQ(back.value, bytes) << kind.name << "\n" << json.value;
    if (jsonOut) *jsonOut = json.value;
}

TEST(LevelJson, DecodeThenEncodeGivesTheSameBytes) {
    ExpectIdentity(kLevels, LevelContentFiles::WriteLevels(fixtures::SampleLevels()));
    // The whole list of levels may be absent, and that state must make the round trip too.
    ExpectIdentity(kLevels, LevelContentFiles::WriteLevels(std::nullopt));
    ExpectIdentity(kSets, LevelContentFiles::WriteHazardSets(fixtures::SampleHazardSets()));
    ExpectIdentity(kDifficulty, LevelContentFiles::WriteDifficulty(fixtures::SampleDifficulty()));
    DifficultyTable none;
    // Makes the array absent whatever the default constructor leaves in it.
    none.DifficultyDuration.reset();
    ExpectIdentity(kDifficulty, LevelContentFiles::WriteDifficulty(none));
    ExpectIdentity(kTiles, LevelContentFiles::WriteTiles(fixtures::SampleTiles(), "t").value);
    // Spelled by hand instead of through the writer: two zero bytes must be accepted as a complete
    // tile file and come back as the same two bytes.
    ExpectIdentity(kTiles, ByteVec{0, 0});
}

TEST(LevelJson, EveryFloatBitPatternSurvives) {
    // These are values whose bits are easily lost in decimal text: -0.0 can lose its sign, 1/3 its
    // last digits, the smallest denormal its only set bit. 16777217 is 2^24 + 1, which a float
    // cannot hold, so the array really stores 16777216.
    const float values[] = {0.1f,
                            0.3f,
                            -0.0f,
                            1.0f / 3.0f,
                            16777217.0f,
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::min(),
                            std::numeric_limits<float>::max(),
                            -std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN(),
                            std::bit_cast<float>(0xFFC00001u),   // negative NaN with a payload
                            std::bit_cast<float>(0x7F800001u)};  // signalling NaN
    DifficultyTable t;
    t.DifficultyDuration = std::vector<float>(std::begin(values), std::end(values));
    std::string json;
    ExpectIdentity(kDifficulty, LevelContentFiles::WriteDifficulty(t), &json);
    // Plain values stay plain.
    EXPECT_NE(json.find("0.1, 0.3, -0.0"), std::string::npos) << json;
    // JSON has no number for infinity or NaN, so these travel as strings.
    EXPECT_NE(json.find("\"Infinity\""), std::string::npos) << json;
    EXPECT_NE(json.find("\"NaN\""), std::string::npos) << json;
    // Other NaN patterns carry their bits in hex, because the bare name could not tell 0xFFC00001
    // from the quiet NaN.
    EXPECT_NE(json.find("\"NaN:0xFFC00001\""), std::string::npos) << json;
}

TEST(LevelJson, EnumerationsAreNamesUnlessTheyHaveNone) {
    Level level;
    LevelSequence seq;
    // A value without an enumerator: it has to be written as a number, or the round trip could not
    // restore it.
    seq.Mode = LevelSequence::SEQUENCE(7);
    seq.PredefinedParts() =
        std::vector<SequencePart>{SequencePart(1, Hazards::HAZARD_12), SequencePart(2, Hazards::HAZARD(42))};
    level.Sequences = std::vector<LevelSequence>{seq};
    std::string json;
    ExpectIdentity(kLevels, LevelContentFiles::WriteLevels(std::vector<Level>{level}), &json);
    EXPECT_NE(json.find("\"Mode\": 7"), std::string::npos) << json;
    EXPECT_NE(json.find("\"Hazard\": \"HAZARD_12\""), std::string::npos) << json;
    EXPECT_NE(json.find("\"Hazard\": 42"), std::string::npos) << json;
    // The array was never set, and that is written as an explicit null instead of leaving the
    // field out.
    EXPECT_NE(json.find("\"RandomParts\": null"), std::string::npos) << json;

    std::string named;
    ExpectIdentity(kLevels, LevelContentFiles::WriteLevels(fixtures::SampleLevels()), &named);
    EXPECT_NE(named.find("\"Mode\": \"PREDEFINED\""), std::string::npos);
    EXPECT_NE(named.find("\"Hazard\": \"INTRO_2\""), std::string::npos);
    // Comes from the sample's SequencePart(3), which is given no hazard: the default is written by
    // name as well.
    EXPECT_NE(named.find("\"Hazard\": \"HAZARD_NONE\""), std::string::npos);
}

TEST(LevelJson, MissingFieldsTakeTheRecordDefaults) {
    auto r = LevelContentJson::LevelsFromJson(
        R"({"Levels": [{"Sequences": [{"Mode": "PREDEFINED", "PredefinedParts": [{"BackgroundIndex": 2}]}, {}]}]})",
        "levels.json");
    ASSERT_TRUE(r) << r.error;
    // at() throws on a missing element, so a lost level or sequence fails the test instead of
    // reading past the end.
    const Level& level = r.value->at(0);
    EXPECT_EQ(level.TargetHerdSize, 0);
    EXPECT_EQ(level.DifficultyLevelStart, 1);
    EXPECT_EQ(level.DifficultyLevelFinal, 5);
    const auto& fixed = level.Sequences->at(0);
    EXPECT_EQ(fixed.Duration, -1.0f);
    EXPECT_EQ(fixed.PredefinedParts()->at(0).Hazard, Hazards::HAZARD_NONE);
    // A field left out gives an absent array, not an empty one.
    EXPECT_FALSE(fixed.RandomParts().has_value());
    // The second sequence is an empty object, so even its mode falls back to the default.
    EXPECT_EQ(level.Sequences->at(1).Mode, LevelSequence::RANDOM);
}

TEST(LevelJson, BadSourcesAreRefusedWithTheirPlace) {
    struct Case {
        const Kind* kind;
        const char* text;
        // Only a part of the message, so a case can leave out the file name or the ending. Places
        // are paths with indexes from 0. Text that cannot be parsed has no path and gives line and
        // column instead: in "    {," the comma is the sixth character.
        const char* error;
    };
    // The numbers sit just past different limits. 3000000000 exceeds the 32-bit maximum of
    // 2147483647; 1e39 fits a double but not a float, which ends near 3.4e38; 1e999 overflows even
    // a double, so parsing itself fails and no field is named. 0x3F800000 is the pattern of 1.0,
    // hence no NaN.
    const Case cases[] = {
        {&kLevels, R"({"Levels": [{"TargetHerdSize": 1.5}]})",
         "levels.json: Levels[0].TargetHerdSize: expected a whole number, found a fractional number"},
        {&kLevels, R"({"Levels": [{"TargetHerdSize": 3000000000}]})",
         "Levels[0].TargetHerdSize: 3000000000 does not fit"},
        {&kLevels, R"({"Levels": [{"Sequences": [{"Mode": "SHUFFLE"}]}]})",
         "Levels[0].Sequences[0].Mode: \"SHUFFLE\" is not"},
        {&kLevels, R"({"Levels": [{"Sequence": []}]})", "Levels[0].Sequence: unknown field"},
        {&kLevels, R"({"Levels": [{"Sequences": [{"RandomParts": [{"SpawnChance": 0.5}]}]}]})",
         "Levels[0].Sequences[0].RandomParts[0].SpawnChance: expected an array of numbers or null, found a "
         "fractional number"},
        {&kLevels, R"({"Levels": {}})", "Levels: expected an array or null, found an object"},
        {&kLevels, "[]", "levels.json: top level: expected an object"},
        {&kLevels, "{\n  \"Levels\": [\n    {,\n", "levels.json: line 3, column 6: not valid JSON"},
        {&kSets, R"({"HazardSets": [{"Hazard": [{"Hazard": "HAZARD_16"}]}]})",
         "HazardSets[0].Hazard[0].Hazard: \"HAZARD_16\" is not a hazard name"},
        {&kSets, R"({"HazardSets": [{"Hazard": [{"SpawnChance": [1e39]}]}]})",
         "HazardSets[0].Hazard[0].SpawnChance[0]: 1e+39 is too large for a 32-bit float"},
        {&kSets, R"({"HazardSets": [{"Hazard": [{"SpawnChance": ["NaN:0x3F800000"]}]}]})", "is not a number"},
        {&kDifficulty, R"({"DifficultyDuration": ["fast"]})",
         "DifficultyDuration[0]: \"fast\" is not a number"},
        {&kDifficulty, R"({"DifficultyDuration": [1e999]})", "difficulty.json: not valid JSON"},
        {&kTiles, R"({"Width": 2, "Height": 2, "TileIndexes": [1, 2, 3]})",
         "t.json: TileIndexes holds 3 cells"},
        {&kTiles, R"({"Width": 1, "Height": 1, "TileIndexes": [256]})", "TileIndexes[0]: 256 is not a byte"},
    };
    for (const auto& c : cases) {
        auto r = c.kind->fromJson(c.text);
        ASSERT_FALSE(r) << c.text;
        EXPECT_NE(r.error.find(c.error), std::string::npos) << c.text << "\n  gave: " << r.error;
    }
}

// A source nested far beyond any real file (then another key) is refused by name before the
// JSON library builds it; built, it would exhaust the stack when copied or freed.
TEST(LevelJson, RunawayNestingIsRefusedBeforeParsing) {
    // The brackets are balanced, so a syntax error cannot be the reason for the refusal.
    const std::string deep =
        "{\"Levels\": " + std::string(200000, '[') + std::string(200000, ']') + ", \"x\": 1}";
    for (const Kind* kind : {&kLevels, &kSets, &kDifficulty, &kTiles}) {
        auto r = kind->fromJson(deep);
        ASSERT_FALSE(r);
        EXPECT_NE(r.error.find("nested more than 200 deep"), std::string::npos) << r.error;
    }
    // This call has no error to return, so a refused text shows as an empty result.
    EXPECT_TRUE(LevelContentJson::FindWorldBackgrounds(deep).empty());
}

// ---- the shipped content -----------------------------------------------------------------

std::string ReadText(const std::filesystem::path& p) {
    // Binary mode keeps line ends untouched, which matters because the generated .bytes files are
    // read through here too. A file that cannot be opened gives an empty string.
    std::ifstream in(p, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(ShippedLevelContent, SourcesEncodeDecodeIdenticallyAndMatchTheGeneratedFiles) {
    const std::filesystem::path sources = std::filesystem::path(HT_CONTENT_DIR) / "Levels";
    const std::filesystem::path generated = HT_GENERATED_DIR;
    for (const Kind* kind : {&kLevels, &kSets, &kDifficulty}) {
        auto source = sources / (std::string(kind->name) + ".json");
        ASSERT_TRUE(std::filesystem::exists(source)) << source;
        auto bytes = kind->fromJson(ReadText(source));
        ASSERT_TRUE(bytes) << bytes.error;
        // Starts from the bytes just made, so the source's own layout and spacing do not matter,
        // only its content.
        ExpectIdentity(*kind, bytes.value);

        // The build writes the files the game loads; they must be exactly the sources.
        auto built = generated / (std::string(kind->name) + ".bytes");
        ASSERT_TRUE(std::filesystem::exists(built)) << built;
        std::string onDisk = ReadText(built);
        // The range constructor turns each char into an unsigned byte; where char is signed, -1
        // becomes 255, so the bits stay the same.
        EXPECT_EQ(ByteVec(onDisk.begin(), onDisk.end()), bytes.value) << built;
    }
}

TEST(ShippedLevelContent, KeepsEveryContentRule) {
    const std::filesystem::path sources = std::filesystem::path(HT_CONTENT_DIR) / "Levels";
    auto levels = LevelContentJson::LevelsFromJson(ReadText(sources / "levels.json"), "levels.json");
    auto sets =
        LevelContentJson::HazardSetsFromJson(ReadText(sources / "hazardsets.json"), "hazardsets.json");
    auto difficulty =
        LevelContentJson::DifficultyFromJson(ReadText(sources / "difficulty.json"), "difficulty.json");
    // All three must have loaded before their values are used below; the joined errors show
    // whichever failed.
    ASSERT_TRUE(levels && sets && difficulty) << levels.error << sets.error << difficulty.error;
    EXPECT_GE(levels.value->size(), 12u);
    // Each problem is reported as its own failure, so one run lists them all.
    for (const auto& problem :
         LevelContentCheck::Check(levels.value, sets.value, difficulty.value, std::nullopt))
        ADD_FAILURE() << problem;
}

}  // namespace
