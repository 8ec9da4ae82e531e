/*
 * Checks how the difficulty climbs with level time, and how the list of durations behind it is
 * loaded and saved. A test fills the static Difficulty state (range, and durations if the built-in
 * five of 60 seconds do not suit), sets the level clock, and calls ResetDifficulty so that timing
 * starts from that moment. RunClock then plays the level forward and samples the result. The file
 * tests skip the clock and compare durations, count and log after each load or save.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "game/level/files/LevelContentFiles.h"
#include "game/level/files/LittleEndianReader.h"
#include "game/level/files/LittleEndianWriter.h"
#include "game/level/progress/Difficulty.h"
#include "support/LevelResourceRoot.h"

namespace {

// Runs the clock in quarter seconds (exact in binary) from `from` to `to`, stepping the
// difficulty on every tick, and returns the difficulty at each of `probes`.
std::vector<int> RunClock(float from, float to, std::vector<float> probes) {
    std::vector<int> seen;
    std::size_t next = 0;
    // Both ends are included, so 0 to 400 makes 1601 ticks. Stepping on every tick matters because
    // a probe sees the result of all steps before it.
    for (int tick = int(from * 4); tick <= int(to * 4); ++tick) {
        engine::Time::timeSinceLevelLoad = float(tick) / 4.0f;
        Difficulty::IncreaseDifficulty();
        // Probes must be ascending multiples of 0.25 inside the range. One that matches no tick
        // blocks those after it, and the shorter result then fails the ElementsAre check. The loop
        // lets the same time be probed twice.
        while (next < probes.size() && probes[next] == engine::Time::timeSinceLevelLoad) {
            seen.push_back(Difficulty::CurrentDifficulty);
            ++next;
        }
    }
    return seen;
}

class DifficultyClock : public LevelResourceTest {};

TEST_F(DifficultyClock, StepsUpOncePerDurationUpToTheEndOfTheRange) {
    Difficulty::SetDifficultyRange(0, 4);
    Difficulty::ResetDifficulty();
    // With 60 seconds per step the changes fall exactly at 60, 120, 180 and 240. At 240 the
    // difficulty reaches 4, the top of the range, and is still there at 400.
    EXPECT_THAT(RunClock(0, 400, {0, 59.75f, 60, 119.75f, 120, 180, 240, 400}),
                testing::ElementsAre(0, 0, 1, 1, 2, 3, 4, 4));
}

TEST_F(DifficultyClock, StaysInsideTheLevelsRangeAndTheDurationsGiven) {
    Difficulty::SetDifficultyRange(1, 2);
    engine::Time::timeSinceLevelLoad = 0;
    Difficulty::ResetDifficulty();
    EXPECT_EQ(Difficulty::CurrentDifficulty, 1);
    // The range ends at 2, so the step at 60 is the last although more durations remain.
    EXPECT_THAT(RunClock(0, 500, {59.75f, 60, 500}), testing::ElementsAre(1, 2, 2));

    Difficulty::SetDifficultyDuration(std::vector<float>{10.0f, 20.0f});
    Difficulty::SetDifficultyRange(0, 4);
    engine::Time::timeSinceLevelLoad = 0;
    Difficulty::ResetDifficulty();
    // Here the durations set the limit: two of them allow indexes 0 and 1, so the difficulty stays
    // at 1 even though the range goes up to 4.
    EXPECT_THAT(RunClock(0, 500, {9.75f, 10, 500}), testing::ElementsAre(0, 1, 1));
}

TEST_F(DifficultyClock, ResetStartsTheCurrentDurationFromNow) {
    Difficulty::SetDifficultyDuration(std::vector<float>{30.0f, 30.0f, 30.0f});
    Difficulty::SetDifficultyRange(0, 2);
    engine::Time::timeSinceLevelLoad = 100;
    Difficulty::ResetDifficulty();
    // Durations count from the reset at 100, so the steps come at 100 + 30 = 130 and 130 + 30 =
    // 160.
    EXPECT_THAT(RunClock(100, 200, {129.75f, 130, 160}), testing::ElementsAre(0, 1, 2));
}

TEST_F(DifficultyClock, APausePushesTheNextStepBackByItsLength) {
    Difficulty::SetDifficultyRange(0, 4);
    Difficulty::ResetDifficulty();
    engine::Time::timeSinceLevelLoad = 10;
    Difficulty::PauseDifficultyTimer(true);
    engine::Time::timeSinceLevelLoad = 25;
    Difficulty::PauseDifficultyTimer(false);
    // The pause lasted 25 - 10 = 15 seconds, which moves the first step from 60 to 75.
    EXPECT_THAT(RunClock(25, 80, {74.75f, 75}), testing::ElementsAre(0, 1));

    // A resume counts from the last pause or resume call, whichever came last.
    Difficulty::ResetStatics();
    engine::Time::timeSinceLevelLoad = 0;
    Difficulty::ResetDifficulty();
    engine::Time::timeSinceLevelLoad = 20;
    Difficulty::PauseDifficultyTimer(false);  // resume without a pause: pushes back by 20
    engine::Time::timeSinceLevelLoad = 30;
    Difficulty::PauseDifficultyTimer(false);  // and again by 10
    // The two resumes add 20 + 10 = 30 seconds, so the first step comes at 90.
    EXPECT_THAT(RunClock(30, 100, {89.75f, 90}), testing::ElementsAre(0, 1));
}

TEST_F(DifficultyClock, TheDifficultyFileSetsTheDurations) {
    Write("difficulty.bytes", LevelContentFiles::WriteDifficulty([] {
              DifficultyTable t;
              t.DifficultyDuration = std::vector<float>{5.0f, 6.0f, 7.0f};
              return t;
          }()));
    Difficulty::Load();
    // The count follows the length of the list in the file.
    EXPECT_EQ(Difficulty::DifficultyLevels, 3);
    EXPECT_EQ(Difficulty::DifficultyDuration(), (std::vector<float>{5.0f, 6.0f, 7.0f}));

    // No durations: only the count changes.
    Write("difficulty.bytes", std::vector<std::uint8_t>{0, 0, 0, 0});
    Difficulty::Load();
    EXPECT_EQ(Difficulty::DifficultyLevels, 0);
    EXPECT_EQ(Difficulty::DifficultyDuration(), (std::vector<float>{5.0f, 6.0f, 7.0f}));
    EXPECT_THAT(Log, testing::IsEmpty());

    // A broken or missing file changes nothing.
    Write("difficulty.bytes", std::vector<std::uint8_t>{1, 0, 0, 0, 0, 0, 128, 63, 7});
    Difficulty::Load();
    Remove("difficulty.bytes");
    Difficulty::Load();
    EXPECT_EQ(Difficulty::DifficultyLevels, 0);
    EXPECT_EQ(Difficulty::DifficultyDuration(), (std::vector<float>{5.0f, 6.0f, 7.0f}));
    // The eight bytes before the last one are a complete table of one duration, so the log names
    // the leftover byte at offset 8. The second entry comes from the missing file.
    EXPECT_THAT(Log, testing::ElementsAre(testing::HasSubstr("difficulty: byte 8"),
                                          testing::HasSubstr("difficulty")));
}

TEST_F(DifficultyClock, SaveWritesTheDurationsAndTheirCount) {
    // A deliberately wrong count: Save must replace it with the real length of the list, 5.
    Difficulty::DifficultyLevels = 9;
    LittleEndianWriter writer;
    Difficulty::Save(writer);
    EXPECT_EQ(Difficulty::DifficultyLevels, 5);
    auto back = LevelContentFiles::ReadDifficulty(writer.Bytes());
    ASSERT_TRUE(back) << back.error;
    EXPECT_EQ(back.value.DifficultyDuration, (std::vector<float>{60, 60, 60, 60, 60}));

    Difficulty::SetDifficultyDuration(std::nullopt);
    LittleEndianWriter none;
    Difficulty::Save(none);
    EXPECT_EQ(Difficulty::DifficultyLevels, 0);
    // Absent durations are written as a bare count of zero, the same four bytes that Load accepts
    // above.
    EXPECT_EQ(none.Bytes(), (std::vector<std::uint8_t>{0, 0, 0, 0}));

    // Reading through a reader follows the file's rules too.
    auto bytes = std::vector<std::uint8_t>{1, 0, 0, 0, 0, 0, 32, 65};
    LittleEndianReader reader(bytes, "difficulty");
    ASSERT_TRUE(Difficulty::Load(reader));
    EXPECT_EQ(Difficulty::DifficultyLevels, 1);
    EXPECT_EQ(Difficulty::DifficultyDuration(), (std::vector<float>{10.0f}));
}

TEST_F(DifficultyClock, AStartOutsideTheDurationsNeverReadsPastThem) {
    Difficulty::SetDifficultyDuration(std::vector<float>{10.0f, 10.0f});
    Difficulty::SetDifficultyRange(5, 6);
    Difficulty::ResetDifficulty();
    // The range would allow a step from 5 to 6, but no duration exists at index 5, so the
    // difficulty stays where it started.
    EXPECT_THAT(RunClock(0, 50, {50}), testing::ElementsAre(5));
}

}  // namespace
