/*
 * Pins down the binary formats of the level, hazard set, difficulty and tile files. Expected files
 * are built field by field and compared byte for byte with what the writers produce, then sample
 * data is written, read back and written again. The malformed-input tests damage valid files by
 * cutting, extending or overwriting them and check that the error names the file, the byte offset
 * and often the field. Several tests depend on fixed byte offsets into the shared sample data, so
 * a change to those samples or to a record's layout has to be carried over here.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "LevelFileFixtures.h"
#include "game/level/files/LevelContentFiles.h"
#include "game/level/files/LittleEndianReader.h"

using fixtures::Bytes;

namespace {

// ---- exact layout ------------------------------------------------------------------------

TEST(LevelFileLayout, LevelFileIsTheDocumentedFlatStream) {
    // Gives every field its own recognisable value where possible, so that two swapped fields
    // would change the bytes.
    Level level(9);
    level.DifficultyLevelStart = 2;
    level.DifficultyLevelFinal = 3;
    LevelSequence seq;
    seq.Mode = LevelSequence::PREDEFINED;
    seq.Duration = 1.5f;
    seq.PredefinedParts() = std::vector<SequencePart>{SequencePart(4, Hazards::HAZARD_12)};
    seq.RandomParts() = std::vector<LevelPart>{LevelPart(std::vector<float>{0.5f, 0.25f}, 6, 7)};
    level.Sequences = std::vector<LevelSequence>{seq};

    // Each array is preceded by its count, and fixed parts come before candidates. The difficulty
    // range follows the sequences, although it is set first above. With four bytes to each of the
    // 16 values, the file is 64 bytes long.
    auto expected = Bytes()
                        .I(1)  // level count
                        .I(9)  // TargetHerdSize
                        .I(1)  // sequence count
                        .I(1)
                        .F(1.5f)  // Mode, Duration
                        .I(1)
                        .I(4)
                        .I(15)  // one fixed part: background 4, HAZARD_12 is 15
                        .I(1)
                        .I(2)
                        .F(0.5f)
                        .F(0.25f)  // one candidate: two weights,
                        .I(6)
                        .I(7)  //   background, hazard set
                        .I(2)
                        .I(3)  // difficulty start, final
                        .Get();
    EXPECT_EQ(LevelContentFiles::WriteLevels(std::vector<Level>{level}), expected);
}

TEST(LevelFileLayout, HazardSetDifficultyAndTileFiles) {
    HazardSet set(
        std::vector<HazardSpawnChance>{HazardSpawnChance(Hazards::INTRO_1, std::vector<float>{0.75f}),
                                       HazardSpawnChance(Hazards::HAZARD_NONE, std::nullopt)});
    // Two sets. The first has two hazards: 13 with one weight of 0.75, and -1 with no weights. The
    // final 0 is the hazard count of the second, empty set.
    EXPECT_EQ(LevelContentFiles::WriteHazardSets(std::vector<HazardSet>{set, HazardSet()}),
              Bytes().I(2).I(2).I(13).I(1).F(0.75f).I(-1).I(0).I(0).Get());

    DifficultyTable table;
    table.DifficultyDuration = std::vector<float>{10.0f, 20.0f};
    EXPECT_EQ(LevelContentFiles::WriteDifficulty(table), Bytes().I(2).F(10.0f).F(20.0f).Get());
    // An absent list is written as a bare count of 0, the same as for levels and hazard sets.
    table.DifficultyDuration.reset();
    EXPECT_EQ(LevelContentFiles::WriteDifficulty(table), Bytes().I(0).Get());

    auto tiles = LevelContentFiles::WriteTiles(fixtures::SampleTiles(), "t");
    ASSERT_TRUE(tiles) << tiles.error;
    // Unlike the other files, this one uses single bytes: width 3, height 2, then the six cells
    // row by row, with no cell count because the header implies it.
    EXPECT_EQ(tiles.value, (std::vector<std::uint8_t>{3, 2, 0, 1, 255, 7, 255, 2}));
}

TEST(LevelFileLayout, AbsentArraysAreWrittenAsZeroAndReadBackAbsent) {
    EXPECT_EQ(LevelContentFiles::WriteLevels(std::nullopt), Bytes().I(0).Get());
    EXPECT_EQ(LevelContentFiles::WriteHazardSets(std::nullopt), Bytes().I(0).Get());

    auto levels = LevelContentFiles::ReadLevels(Bytes().I(0).Get());
    // Two layers are checked: the read itself succeeded, and the list it returned is absent. A
    // count of 0 is valid input, not an error.
    ASSERT_TRUE(levels) << levels.error;
    EXPECT_FALSE(levels.value.has_value());

    // A level whose every count is 0: nothing present, not empty.
    auto one = LevelContentFiles::ReadLevels(Bytes().I(1).I(5).I(1).I(0).F(-1.0f).I(0).I(0).I(1).I(5).Get());
    ASSERT_TRUE(one) << one.error;
    // The nine values read are one level, herd size 5, one sequence, mode 0, duration -1, two zero
    // counts, and difficulty 1 to 5.
    const auto& seq = (*one.value)[0].Sequences->at(0);
    EXPECT_FALSE(seq.PredefinedParts().has_value());
    EXPECT_FALSE(seq.RandomParts().has_value());

    // One set with one hazard, number 3, whose weight count is 0.
    auto sets = LevelContentFiles::ReadHazardSets(Bytes().I(1).I(1).I(3).I(0).Get());
    ASSERT_TRUE(sets) << sets.error;
    EXPECT_FALSE((*sets.value)[0].Hazard->at(0).SpawnChance.has_value());
}

TEST(LevelFileLayout, DifficultyCountIsTheNumberOfLevels) {
    auto none = LevelContentFiles::ReadDifficulty(Bytes().I(0).Get());
    ASSERT_TRUE(none) << none.error;
    // The number of levels is taken from the count in the file, so it is 0 here.
    EXPECT_EQ(none.value.DifficultyLevels, 0);
    EXPECT_FALSE(none.value.DifficultyDuration.has_value());

    // Reading into a table that has durations keeps them when the file holds none.
    DifficultyTable kept;
    auto data = Bytes().I(0).Get();
    LittleEndianReader reader(data, "difficulty");
    // Loading into an existing table differs from ReadDifficulty above, which returns absent
    // durations for the same bytes.
    ASSERT_TRUE(kept.Load(reader));
    EXPECT_EQ(kept.DifficultyLevels, 0);
    // The table's five default durations remain while DifficultyLevels is 0, so after such a load
    // the two do not agree. Code that uses the list must not assume that its size equals
    // DifficultyLevels.
    EXPECT_EQ(kept.DifficultyDuration->size(), 5u);

    auto three = LevelContentFiles::ReadDifficulty(Bytes().I(3).F(1).F(2).F(3).Get());
    ASSERT_TRUE(three) << three.error;
    EXPECT_EQ(three.value.DifficultyLevels, 3);
    EXPECT_EQ(three.value.DifficultyDuration, (std::vector<float>{1, 2, 3}));
}

// ---- round trips -------------------------------------------------------------------------

TEST(LevelFileRoundTrip, EveryFileReadsBackFieldByFieldAndRewritesIdentically) {
    auto levels = fixtures::SampleLevels();
    auto bytes = LevelContentFiles::WriteLevels(levels);
    auto back = LevelContentFiles::ReadLevels(bytes);
    ASSERT_TRUE(back) << back.error;
    ASSERT_EQ(back.value->size(), levels.size());
    // Compares the records through the fields SameContent looks at; rewriting the result below
    // also catches a difference that it might not cover.
    for (std::size_t i = 0; i < levels.size(); ++i) EXPECT_TRUE(levels[i].SameContent((*back.value)[i])) << i;
    EXPECT_EQ(LevelContentFiles::WriteLevels(back.value), bytes);

    auto sets = fixtures::SampleHazardSets();
    sets[0].Hazard->at(1).SpawnChance.reset();  // the file cannot tell empty from absent
    auto setBytes = LevelContentFiles::WriteHazardSets(sets);
    auto setsBack = LevelContentFiles::ReadHazardSets(setBytes);
    ASSERT_TRUE(setsBack) << setsBack.error;
    // Uses full equality, which is why the empty weight list had to be made absent before writing:
    // it comes back absent.
    EXPECT_EQ(*setsBack.value, sets);

    auto table = fixtures::SampleDifficulty();
    auto tableBack = LevelContentFiles::ReadDifficulty(LevelContentFiles::WriteDifficulty(table));
    ASSERT_TRUE(tableBack) << tableBack.error;
    EXPECT_EQ(tableBack.value.DifficultyDuration, table.DifficultyDuration);
    // Checked against a literal, because this number comes from the count in the file and the
    // sample's own value is not what gets written.
    EXPECT_EQ(tableBack.value.DifficultyLevels, 3);

    auto tiles = fixtures::SampleTiles();
    auto tileBytes = LevelContentFiles::WriteTiles(tiles, "t");
    ASSERT_TRUE(tileBytes);
    auto tilesBack = LevelContentFiles::ReadTiles(tileBytes.value, "t");
    ASSERT_TRUE(tilesBack) << tilesBack.error;
    EXPECT_EQ(tilesBack.value, tiles);
}

TEST(LevelFileRoundTrip, ValuesWithoutNamesAndOddFloatsSurvive) {
    Level level;
    LevelSequence seq;
    // Neither this mode nor hazard 42 below has a name in its enum. Reader and writer must carry
    // such numbers through unchanged; judging them is the job of the content check.
    seq.Mode = LevelSequence::SEQUENCE(7);
    seq.Duration = std::numeric_limits<float>::quiet_NaN();
    seq.PredefinedParts() = std::vector<SequencePart>{SequencePart(-3, Hazards::HAZARD(42))};
    seq.RandomParts() =
        std::vector<LevelPart>{LevelPart(std::vector<float>{-0.0f, std::numeric_limits<float>::denorm_min(),
                                                            -std::numeric_limits<float>::infinity()},
                                         0, -1)};
    level.Sequences = std::vector<LevelSequence>{seq};
    auto bytes = LevelContentFiles::WriteLevels(std::vector<Level>{level});
    // Reading succeeds despite a negative background, an unknown hazard and a non-finite weight,
    // so a successful read says only that the structure is sound.
    auto back = LevelContentFiles::ReadLevels(bytes);
    ASSERT_TRUE(back) << back.error;
    const auto& s = back.value->at(0).Sequences->at(0);
    EXPECT_EQ(s.Mode, 7);
    EXPECT_EQ(s.PredefinedParts()->at(0).Hazard, 42);
    EXPECT_EQ(s.PredefinedParts()->at(0).BackgroundIndex, -3);
    // Comparing bytes is what proves the floats survived. NaN is not equal to itself, and -0.0
    // equals 0.0, so comparing values would fail for the first and miss a lost sign on the second.
    EXPECT_EQ(LevelContentFiles::WriteLevels(back.value), bytes);
}

// ---- malformed input ---------------------------------------------------------------------

struct Reader {
    // Also passed to the reader as the file name, so every error text is expected to start with
    // it.
    const char* name;
    std::function<std::string(const std::vector<std::uint8_t>&)> read;  // error text, empty on success
    // A complete file that read accepts; the tests make damaged copies of it.
    std::vector<std::uint8_t> valid;
};

// The four read functions return different result types, so this reduces each to its error text
// and lets one table hold them all.
template <class R>
std::string ErrorOf(const R& r) {
    return r ? std::string() : r.error;
}

// Each call builds the table and its sample files anew, so no test can affect another's input.
std::vector<Reader> Readers() {
    return {
        {"levels",
         [](const std::vector<std::uint8_t>& b) {
             return ErrorOf(LevelContentFiles::ReadLevels(b, "levels"));
         },
         LevelContentFiles::WriteLevels(fixtures::SampleLevels())},
        {"hazardsets",
         [](const std::vector<std::uint8_t>& b) {
             return ErrorOf(LevelContentFiles::ReadHazardSets(b, "hazardsets"));
         },
         LevelContentFiles::WriteHazardSets(fixtures::SampleHazardSets())},
        {"difficulty",
         [](const std::vector<std::uint8_t>& b) {
             return ErrorOf(LevelContentFiles::ReadDifficulty(b, "difficulty"));
         },
         LevelContentFiles::WriteDifficulty(fixtures::SampleDifficulty())},
        {"TileSet/fence",
         [](const std::vector<std::uint8_t>& b) {
             return ErrorOf(LevelContentFiles::ReadTiles(b, "TileSet/fence"));
         },
         LevelContentFiles::WriteTiles(fixtures::SampleTiles(), "t").value},
    };
}

TEST(LevelFileMalformed, EveryTruncationIsAnErrorNamingFileAndOffset) {
    for (const auto& r : Readers()) {
        // The undamaged file must pass first, otherwise the errors below could have a cause other
        // than the cut.
        ASSERT_EQ(r.read(r.valid), "") << r.name;
        // Covers every shorter length, from the empty file up to one byte missing, so cuts fall
        // both between fields and inside them.
        for (std::size_t len = 0; len < r.valid.size(); ++len) {
            std::vector<std::uint8_t> cut(r.valid.begin(), r.valid.begin() + std::ptrdiff_t(len));
            std::string error = r.read(cut);
            ASSERT_FALSE(error.empty()) << r.name << " truncated to " << len << " bytes was accepted";
            // Searching backwards from position 0 can only match at the very start, which makes
            // this a prefix test.
            EXPECT_EQ(error.rfind(std::string(r.name) + ": byte ", 0), 0u) << error;
        }
    }
}

TEST(LevelFileMalformed, TrailingBytesAreAnError) {
    for (const auto& r : Readers()) {
        auto longer = r.valid;
        longer.push_back(0);
        std::string error = r.read(longer);
        // The reported offset is the first byte after the valid content, which equals the original
        // length.
        EXPECT_NE(error.find("byte " + std::to_string(r.valid.size())), std::string::npos)
            << r.name << ": " << error;
        EXPECT_NE(error.find("trailing"), std::string::npos) << error;
    }
}

// Counts at known offsets of each file, replaced by a negative and by a huge value.
TEST(LevelFileMalformed, NegativeAndHugeCountsAreRefusedWhereTheyStand) {
    struct Case {
        const char* name;
        std::vector<std::uint8_t> file;
        // Byte offset of the count's first byte within file.
        std::size_t countAt;
        const char* path;
    };
    auto levels = LevelContentFiles::WriteLevels(fixtures::SampleLevels());
    auto sets = LevelContentFiles::WriteHazardSets(fixtures::SampleHazardSets());
    auto diff = LevelContentFiles::WriteDifficulty(fixtures::SampleDifficulty());
    // The offsets follow from the samples. In the level file the first sequence's fixed-part count
    // is at 20; two parts of eight bytes then fill 24 to 39, which puts the candidate count at 40.
    // Changing a sample's array sizes moves every offset behind it.
    const Case cases[] = {
        {"levels", levels, 0, "Levels count"},
        {"levels", levels, 8, "Levels[0].Sequences count"},
        {"levels", levels, 20, "Levels[0].Sequences[0].PredefinedParts count"},
        {"levels", levels, 40, "Levels[0].Sequences[0].RandomParts count"},
        {"levels", levels, 56, "Levels[0].Sequences[1].RandomParts count"},
        {"levels", levels, 60, "Levels[0].Sequences[1].RandomParts[0].SpawnChance count"},
        {"hazardsets", sets, 0, "HazardSets count"},
        {"hazardsets", sets, 4, "HazardSets[0].Hazard count"},
        {"hazardsets", sets, 12, "HazardSets[0].Hazard[0].SpawnChance count"},
        {"difficulty", diff, 0, "DifficultyDuration count"},
    };
    for (const auto& c : cases) {
        // The smallest and largest 32-bit values would overflow careless size arithmetic, while 1
        // << 20 is a plausible number that is still far more than the sample can hold.
        for (std::int32_t bad : {-1, std::numeric_limits<std::int32_t>::min(),
                                 std::numeric_limits<std::int32_t>::max(), 1 << 20}) {
            auto file = c.file;
            auto u = std::uint32_t(bad);
            // Overwrites the four bytes with the lowest first, matching the file's byte order: 1
            // << 20 becomes 0, 0, 16, 0. The unsigned copy makes the shifts well defined for
            // negative values too.
            for (int i = 0; i < 4; ++i) file[c.countAt + std::size_t(i)] = std::uint8_t(u >> (8 * i));
            std::string error;
            if (std::string(c.name) == "levels") error = ErrorOf(LevelContentFiles::ReadLevels(file, c.name));
            if (std::string(c.name) == "hazardsets")
                error = ErrorOf(LevelContentFiles::ReadHazardSets(file, c.name));
            if (std::string(c.name) == "difficulty")
                error = ErrorOf(LevelContentFiles::ReadDifficulty(file, c.name));
            std::string where =
                std::string(c.name) + ": byte " + std::to_string(c.countAt) + " (" + c.path + ")";
            // The error must point at the count itself. A reader that believed the count would
            // fail later, at some element, and report another offset.
            EXPECT_EQ(error.rfind(where, 0), 0u) << "count " << bad << ": " << error;
            // Negative counts have a message of their own; counts that are too large are refused
            // by comparing the bytes they would need with those left.
            EXPECT_NE(error.find(bad < 0 ? "negative" : "needs at least"), std::string::npos) << error;
        }
    }
}

TEST(LevelFileMalformed, ErrorsNameTheRecordAndField) {
    // Every count fits, but the file stops two bytes into the first candidate's BackgroundIndex.
    auto file = Bytes().I(1).I(5).I(1).I(0).F(-1.0f).I(0).I(1).I(2).F(0.5f).F(0.5f).Get();
    // The ten values above take 40 bytes, so BackgroundIndex starts at byte 40. These two bytes
    // are half of it, which gives the "2 left" in the message.
    file.push_back(0);
    file.push_back(0);
    auto r = LevelContentFiles::ReadLevels(file, "levels");
    ASSERT_FALSE(r);
    // The whole text is compared, so any rewording of the message has to be made here as well.
    EXPECT_EQ(
        r.error,
        "levels: byte 40 (Levels[0].Sequences[0].RandomParts[0].BackgroundIndex): file ends inside a 32-bit "
        "integer (needs 4 bytes, 2 left)");
}

// ---- tile file ---------------------------------------------------------------------------

TEST(TileFile, LoadThenSaveReproducesTheFileWithoutGrowing) {
    // Width 4 and height 2, followed by exactly eight cells.
    std::vector<std::uint8_t> file = {4, 2, 1, 2, 3, 4, 255, 255, 9, 8};
    std::vector<std::uint8_t> current = file;
    // Each cycle reads what the previous one saved, so even a single byte added per save would
    // show up.
    for (int cycle = 0; cycle < 3; ++cycle) {
        auto map = LevelContentFiles::ReadTiles(current, "TileSet/smallFence");
        ASSERT_TRUE(map) << map.error;
        EXPECT_EQ(map.value.Width, 4);
        EXPECT_EQ(map.value.Height, 2);
        // Exactly the bytes after the header: no two extra zero cells.
        EXPECT_EQ(map.value.TileIndexes, std::vector<std::uint8_t>(file.begin() + 2, file.end()));
        auto saved = LevelContentFiles::WriteTiles(map.value, "TileSet/smallFence");
        ASSERT_TRUE(saved) << saved.error;
        // Compared with the first file, not the previous cycle's, so a slow drift can't go
        // unnoticed.
        EXPECT_EQ(saved.value, file) << "cycle " << cycle;
        current = saved.value;
    }
}

TEST(TileFile, AnEmptyMapIsTwoBytes) {
    // Width 0 times height 7 is 0 cells, so the header alone is a complete file and the nonzero
    // height is accepted.
    auto map = LevelContentFiles::ReadTiles(std::vector<std::uint8_t>{0, 7}, "t");
    ASSERT_TRUE(map) << map.error;
    EXPECT_TRUE(map.value.TileIndexes.empty());
}

TEST(TileFile, SavingRefusesWhatCouldNotBeReadBack) {
    struct Case {
        // Wider than the single byte each size gets in the file, so that out-of-range sizes can be
        // expressed.
        std::int32_t w, h;
        std::size_t cells;
        const char* why;
    };
    // Each map breaks one rule. 256 is one more than a byte can hold, though its cell count
    // matches; -1 is below the range; a 3 x 3 map needs 9 cells, so 8 is too few and 10 too many.
    for (const auto& c : {Case{256, 1, 256, "Width 256"}, Case{2, -1, 0, "Height -1"},
                          Case{3, 3, 8, "holds 8 cells"}, Case{3, 3, 10, "holds 10 cells"}}) {
        TileMap m;
        m.Width = c.w;
        m.Height = c.h;
        m.TileIndexes.assign(c.cells, 0);
        auto r = LevelContentFiles::WriteTiles(m, "TileSet/x");
        ASSERT_FALSE(r) << c.why;
        // The refusal names the file as well as the reason, as the read errors do.
        EXPECT_NE(r.error.find("TileSet/x"), std::string::npos);
        EXPECT_NE(r.error.find(c.why), std::string::npos) << r.error;
    }
}

}  // namespace
