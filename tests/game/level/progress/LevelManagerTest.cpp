/*
 * Checks the static LevelManager: which record a level number plays, what StartLevel sets up, how
 * a bad level file is handled and how progress is stored. Play tests write a level file, call
 * Initialize to read it, choose a number with SetLevel and call StartLevel before asking for
 * parts. The progress tests need no level file; they work on PlayerPrefs, where the current and
 * the highest level are kept under separate keys. Level number and record index are different
 * things throughout.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/level/files/LevelContentFiles.h"
#include "game/level/progress/Difficulty.h"
#include "game/level/progress/LevelManager.h"
#include "support/LevelResourceRoot.h"

namespace {

// `count` records, record i recognisable by its target and by the background of its one part.
std::vector<Level> Records(int count) {
    std::vector<Level> levels;
    for (int i = 0; i < count; ++i) {
        // Targets of 100 and up lie outside the herd sizes expected below, so a target taken from
        // the record would stand out.
        Level l(100 + i);
        l.DifficultyLevelStart = 2;
        l.DifficultyLevelFinal = 3;
        LevelSequence s;
        s.Mode = LevelSequence::PREDEFINED;
        // The background index equals the record index, which lets a test tell from a handed-out
        // part which record was played.
        s.PredefinedParts() = std::vector<SequencePart>{SequencePart(i, Hazards::INTRO_1)};
        l.Sequences = std::vector<LevelSequence>{s};
        levels.push_back(l);
    }
    return levels;
}

class LevelManagerTest : public LevelResourceTest {
protected:
    void Load(int records) {
        Write("levels.bytes", LevelContentFiles::WriteLevels(Records(records)));
        LevelManager::Initialize();
    }
};

TEST_F(LevelManagerTest, ProcessStartsAtLevelOneWithRecordTwoAndNoLevels) {
    EXPECT_EQ(LevelManager::CurrentLevel(), 1);
    // This is the starting value, not the mapping of level 1: once SetLevel(1) has run with a file
    // loaded, the index is 1.
    EXPECT_EQ(LevelManager::LevelIndex(), 2);
    EXPECT_FALSE(LevelManager::Levels().has_value());
    EXPECT_FALSE(LevelManager::CurrentLevelDone());
    EXPECT_EQ(LevelManager::GetNextPart(0), std::nullopt);
}

TEST_F(LevelManagerTest, LevelNumbersMapToRecords) {
    Load(3);
    // The pairs fit half the level number rounded down, except that level 1 gives 1, and the
    // result is capped at the last record. Level 9 would give 4, but with three records it plays
    // record 2.
    const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {2, 1}, {3, 1}, {4, 2}, {5, 2}, {9, 2}, {40, 2}};
    for (auto [level, record] : cases) {
        LevelManager::SetLevel(level);
        EXPECT_EQ(LevelManager::LevelIndex(), record) << "level " << level;
        // Levels 1, 2 and 3 share record 1, whose single part is used up by the first of them.
        // StartLevel rewinds the script, or the next request would find nothing.
        LevelManager::StartLevel();
        auto part = LevelManager::GetNextPart(0);
        ASSERT_TRUE(part.has_value());
        EXPECT_EQ(part->BackgroundIndex, record) << "level " << level << " played the wrong record";
    }
    // Before any file is read there is nothing to clamp to.
    LevelManager::ResetStatics();
    LevelManager::SetLevel(9);
    EXPECT_EQ(LevelManager::LevelIndex(), 4);
    LevelManager::GoToNextLevel();
    EXPECT_EQ(LevelManager::CurrentLevel(), 10);
    EXPECT_EQ(LevelManager::LevelIndex(), 5);
}

TEST_F(LevelManagerTest, TargetHerdSizeFollowsTheLevelNumberNotTheRecord) {
    Load(2);
    // Levels 0 to 6 fit 10 + 2 * level, capped at 20: level 4 gives 18, level 6 gives 20 instead
    // of 22. Levels 7 and 8 drop back to 10, and from 9 on the size fits level + 1 with the same
    // cap, so 15 gives 16 and 25 gives 20.
    const std::pair<int, int> cases[] = {{0, 10}, {1, 12}, {4, 18},  {5, 20},  {6, 20},  {7, 10},
                                         {8, 10}, {9, 10}, {10, 11}, {15, 16}, {19, 20}, {25, 20}};
    for (auto [level, target] : cases) {
        LevelManager::SetLevel(level);
        EXPECT_EQ(LevelManager::TargetHerdSize(), target) << "level " << level;
    }
}

TEST_F(LevelManagerTest, StartLevelSetsTheDifficultyRangeAndRestartsTheScript) {
    auto levels = Records(1);
    LevelSequence middle;
    middle.Mode = LevelSequence::PREDEFINED;
    middle.PredefinedParts() = std::vector<SequencePart>{SequencePart(7), SequencePart(8)};
    // Appended behind the record's one sequence, so this is the last sequence and the one
    // GoToLastSequence must find.
    levels[0].Sequences->push_back(middle);
    Write("levels.bytes", LevelContentFiles::WriteLevels(levels));
    LevelManager::SetLevel(0);
    LevelManager::Initialize();

    // Any value other than 1 will do; it shows that StartLevel overwrites what an earlier level
    // left.
    Difficulty::CurrentDifficulty = 4;
    LevelManager::StartLevel();
    EXPECT_EQ(Difficulty::CurrentDifficulty, 1);  // DifficultyLevelStart 2, 0-based

    EXPECT_EQ(LevelManager::GetNextPart(0)->BackgroundIndex, 0);
    EXPECT_EQ(LevelManager::GetNextPart(0)->BackgroundIndex, 7);
    LevelManager::GoToLastSequence();
    EXPECT_EQ(LevelManager::GetNextPart(0)->BackgroundIndex, 7);  // the last sequence, restarted
    EXPECT_EQ(LevelManager::GetNextPart(0)->BackgroundIndex, 8);
    // Handing out the last part does not finish the level. The next request, which finds nothing
    // more, does.
    EXPECT_FALSE(LevelManager::CurrentLevelDone());
    EXPECT_EQ(LevelManager::GetNextPart(0), std::nullopt);
    EXPECT_TRUE(LevelManager::CurrentLevelDone());

    LevelManager::StartLevel();
    EXPECT_FALSE(LevelManager::CurrentLevelDone());
    EXPECT_EQ(LevelManager::GetNextPart(0)->BackgroundIndex, 0);
}

TEST_F(LevelManagerTest, ABrokenOrEmptyLevelFileKeepsTheLevelsThereWere) {
    Load(2);
    Write("levels.bytes", std::vector<std::uint8_t>{0, 0, 0, 0});
    LevelManager::Initialize();
    EXPECT_EQ(LevelManager::Levels()->size(), 2u);
    EXPECT_THAT(Log, testing::IsEmpty());  // an empty file is allowed

    auto truncated = LevelContentFiles::WriteLevels(Records(3));
    // Cutting one byte leaves a count of three records with the last one incomplete, so the whole
    // file is refused and the two earlier levels stay.
    truncated.resize(truncated.size() - 1);
    Write("levels.bytes", truncated);
    LevelManager::Initialize();
    EXPECT_EQ(LevelManager::Levels()->size(), 2u);
    EXPECT_THAT(Log, testing::ElementsAre(testing::HasSubstr("levels: byte")));

    Remove("levels.bytes");
    LevelManager::Initialize();
    EXPECT_EQ(LevelManager::Levels()->size(), 2u);
    // The missing file adds one log entry to the one from the truncated file.
    EXPECT_EQ(Log.size(), 2u);
}

TEST_F(LevelManagerTest, FreshInstallHasNoProgress) {
    EXPECT_EQ(LevelManager::GetHighestLevel(), 0);
    EXPECT_EQ(LevelManager::MostCurrentLevel(), 0);
    // Without a highest level the stored current one stands in.
    engine::PlayerPrefs::SetInt(LevelManager::KEY_CURRENT_LEVEL, 3);
    EXPECT_EQ(LevelManager::GetHighestLevel(), 3);
}

TEST_F(LevelManagerTest, UnlockNextLevelStoresProgressAndReportsIt) {
    struct Case {
        int level;
        std::optional<int> storedHighest;
        int current, highest;
    };
    // The current level becomes level + 1, while the highest only rises: playing level 3 with 7
    // stored keeps 7, playing 7 raises it to 8. With nothing stored, or a lower value such as 2,
    // the new level becomes the highest.
    for (const auto& c :
         {Case{3, 7, 4, 7}, Case{7, 7, 8, 8}, Case{0, std::nullopt, 1, 1}, Case{5, 2, 6, 6}}) {
        // Preferences and recorded events outlive a round of the loop. Clearing them keeps one
        // case from supplying the stored highest level or an extra event to the next.
        engine::PlayerPrefs::DeleteAll();
        engine::Analytics::Reset();
        if (c.storedHighest) engine::PlayerPrefs::SetInt(LevelManager::KEY_HIGHEST_LEVEL, *c.storedHighest);
        LevelManager::SetLevel(c.level);
        LevelManager::UnlockNextLevel();
        // The keys are spelled out here instead of using the constants, so changing a constant
        // fails the test. Installed games would no longer find their saved progress under a new
        // key.
        EXPECT_EQ(engine::PlayerPrefs::GetInt("HLT_CURRENT_LEVEL", -1), c.current) << "level " << c.level;
        EXPECT_EQ(engine::PlayerPrefs::GetInt("HLT_HIGHEST_LEVEL", -1), c.highest) << "level " << c.level;
        // Unlocking changes what is stored, not the level being played.
        EXPECT_EQ(LevelManager::CurrentLevel(), c.level);
        ASSERT_EQ(engine::Analytics::Recorded().size(), 1u);
        const auto& event = engine::Analytics::Recorded()[0];
        EXPECT_EQ(event.name, "unlock.level");
        ASSERT_EQ(event.values.size(), 1u);
        // The event carries the newly unlocked level, not the highest: 4 in the first case, where
        // the highest is 7.
        EXPECT_EQ(event.values.at("level"), engine::AnalyticsValue(c.current));
    }
}

TEST_F(LevelManagerTest, MenuSelectionStaysBetweenZeroAndTheHighestLevel) {
    engine::PlayerPrefs::SetInt(LevelManager::KEY_HIGHEST_LEVEL, 2);
    LevelManager::SetLevel(0);
    LevelManager::SelectPreviousLevel();
    EXPECT_EQ(LevelManager::CurrentLevel(), 0);
    LevelManager::SelectNextLevel();
    LevelManager::SelectNextLevel();
    EXPECT_EQ(LevelManager::CurrentLevel(), 2);
    LevelManager::SelectNextLevel();
    EXPECT_EQ(LevelManager::CurrentLevel(), 2);
    LevelManager::SelectPreviousLevel();
    EXPECT_EQ(LevelManager::CurrentLevel(), 1);

    LevelManager::SaveCurrentLevel();
    EXPECT_EQ(LevelManager::MostCurrentLevel(), 1);
    // Moves away from the saved level, so that the 1 read below can come from storage alone.
    LevelManager::SetLevel(5);
    LevelManager::SetMostCurrentLevel();
    EXPECT_EQ(LevelManager::CurrentLevel(), 1);
    LevelManager::ResetCurrentLevel();
    EXPECT_EQ(LevelManager::MostCurrentLevel(), 0);
    // Resetting the current level leaves the highest one, so levels already unlocked stay
    // selectable.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(LevelManager::KEY_HIGHEST_LEVEL), 2);
}

}  // namespace
