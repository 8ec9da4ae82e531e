/*
 * Checks the rules for level content at two depths. The first tests build a sound content set in
 * memory, change one thing at a time and look for the matching problem text. The later ones write
 * the same set out as resource files, damage or replace some of them, and run the validator over
 * what it loads, which also takes in tile maps, prefab templates and the world scene. Both depths
 * start from Content, so a change to its defaults shifts the expected messages of nearly all the
 * tests here.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "game/level/files/LevelContentCheck.h"
#include "game/level/files/LevelContentFiles.h"
#include "game/level/progress/LevelContentValidator.h"
#include "support/LevelResourceRoot.h"

namespace {

// A small sound content set: intro, an endless random stretch, outro.
struct Content {
    // Optional, so that a case can take the whole list away, which differs from a list with no
    // entries.
    std::optional<std::vector<Level>> levels;
    std::optional<std::vector<HazardSet>> sets;
    DifficultyTable difficulty;
    // The number of background pictures, so valid indices run from 0 to 3. Without a value the
    // count is unknown and no upper limit is checked.
    std::optional<int> backgrounds = 4;

    Content() {
        // The argument is the target herd size.
        Level level(10);
        level.DifficultyLevelStart = 1;
        // Difficulty levels count from 1 while weights are indexed from 0, so a final level of 3
        // reaches index 2 and each weight list needs three entries.
        level.DifficultyLevelFinal = 3;
        LevelSequence intro;
        intro.Mode = LevelSequence::PREDEFINED;
        // Each part takes a background index and then a hazard; the second part gives only its
        // background.
        intro.PredefinedParts() =
            std::vector<SequencePart>{SequencePart(0, Hazards::INTRO_1), SequencePart(1)};
        LevelSequence middle;
        middle.Mode = LevelSequence::RANDOM;
        // A negative duration makes this stretch endless. With a finite one, such as the 30
        // seconds used in a case below, the check reports that the outro could come before the
        // herd reaches its target.
        middle.Duration = -1.0f;
        // Each candidate is its weights, a background index and a hazard set index. Together the
        // two candidates refer to both hazard sets.
        middle.RandomParts() = std::vector<LevelPart>{LevelPart(std::vector<float>{0.5f, 0.5f, 0.5f}, 1, 0),
                                                      LevelPart(std::vector<float>{0.5f, 0.5f, 0.5f}, 2, 1)};
        LevelSequence outro;
        outro.Mode = LevelSequence::PREDEFINED;
        // Background 3 is the highest index that a count of 4 allows, so lowering the count by one
        // makes this part a problem.
        outro.PredefinedParts() = std::vector<SequencePart>{SequencePart(3, Hazards::OUTRO_1)};
        level.Sequences = std::vector<LevelSequence>{intro, middle, outro};
        levels = std::vector<Level>{level};
        // The first set has one hazard with a weight for each reachable difficulty index. The
        // second has no hazards at all and still counts as a valid target for a candidate.
        sets = std::vector<HazardSet>{HazardSet(std::vector<HazardSpawnChance>{HazardSpawnChance(
                                          Hazards::HAZARD_0, std::vector<float>{0.2f, 0.3f, 0.4f})}),
                                      HazardSet()};
        // Three durations limit the reachable difficulty to index 2, even if a level names a
        // higher final level.
        difficulty.DifficultyDuration = std::vector<float>{60.0f, 60.0f, 60.0f};
    }

    // Needs levels to have a value. References from here and from S go stale once the vector
    // behind them grows, so the cases call these again after an insert.
    Level& L() { return levels->at(0); }
    LevelSequence& S(std::size_t i) { return L().Sequences->at(i); }

    // Passes the fields as they are now, so one Content can be changed and checked repeatedly.
    std::vector<std::string> Check() const {
        return LevelContentCheck::Check(levels, sets, difficulty, backgrounds);
    }
};

// The changes pile up on one object: each later check still sees the raised final level, and the
// last also sees the unknown picture count.
TEST(LevelContentCheck, SoundContentHasNoProblems) {
    Content c;
    EXPECT_THAT(c.Check(), testing::IsEmpty());
    // Weights beyond what the durations allow are not needed: final 5 with three durations reaches index 2.
    c.L().DifficultyLevelFinal = 5;
    // The reachable index is limited by the durations: the smaller of 5 and 3, less one, is 2, so
    // three weights still suffice.
    EXPECT_THAT(c.Check(), testing::IsEmpty());
    // Unknown picture count: only negative indices are problems.
    c.backgrounds.reset();
    // With a count of 4 this index would be past the end; with no count there is nothing to
    // compare it with.
    c.S(1).RandomParts()->at(0).BackgroundIndex = 99;
    EXPECT_THAT(c.Check(), testing::IsEmpty());
    // A predefined sequence ignores its candidate list.
    c.S(0).RandomParts() = std::vector<LevelPart>{LevelPart(std::nullopt, 0, 77)};
    // The candidate has no weights and names hazard set 77, and neither is reported, because the
    // sequence's mode is PREDEFINED.
    EXPECT_THAT(c.Check(), testing::IsEmpty());
}

TEST(LevelContentCheck, EachBrokenRuleIsReportedWithItsPlace) {
    struct Case {
        // Matched as a substring of a problem, so an entry may leave out the end of the message.
        const char* expected;
        std::function<void(Content&)> breakIt;
    };
    // Captured by value in the one case that needs it.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {"Levels: the level file holds no levels", [](Content& c) { c.levels.reset(); }},
        {"Levels[0].Sequences: the level has no sequence", [](Content& c) { c.L().Sequences->clear(); }},
        {"Levels[0].Sequences[0]: the level must open with a predefined sequence that places INTRO_1 or "
         "INTRO_2",
         [](Content& c) { c.S(0).PredefinedParts()->at(0).Hazard = Hazards::HAZARD_2; }},
        {"Levels[0].Sequences[2]: the last sequence must be predefined and place OUTRO_1",
         [](Content& c) { c.S(2).PredefinedParts()->at(0).Hazard = Hazards::HAZARD_NONE; }},
        {"Levels[0].Sequences[1].RandomParts: a random sequence needs at least one candidate",
         [](Content& c) { c.S(1).RandomParts().reset(); }},
        {"Levels[0].Sequences[0].PredefinedParts: a predefined sequence without parts",
         [](Content& c) {
             // The old sequences move up by one, so S(0) below is the new, empty sequence and the
             // intro becomes S(1). Calling S again after the insert avoids a reference into moved
             // storage.
             c.L().Sequences->insert(c.L().Sequences->begin(), LevelSequence());
             c.S(0).Mode = LevelSequence::PREDEFINED;
         }},
        {"Levels[0].Sequences[1].RandomParts[1].SpawnChance: 2 weights, but the level reaches difficulty "
         "index 2 (needs 3)",
         [](Content& c) { c.S(1).RandomParts()->at(1).SpawnChance->pop_back(); }},
        {"Levels[0].Sequences[1].RandomParts[0].SpawnChance: 0 weights",
         [](Content& c) { c.S(1).RandomParts()->at(0).SpawnChance.reset(); }},
        {"Levels[0].Sequences[1].RandomParts[1].HazardSet: 2 names no hazard set (there are 2)",
         [](Content& c) { c.S(1).RandomParts()->at(1).HazardSet = 2; }},
        {"Levels[0].Sequences[1].RandomParts[0].HazardSet: -1 names no hazard set",
         [](Content& c) { c.S(1).RandomParts()->at(0).HazardSet = -1; }},
        {"HazardSets[0].Hazard[0].SpawnChance: 2 weights, but Levels[0] draws from this set up to difficulty "
         "index 2",
         [](Content& c) { c.sets->at(0).Hazard->at(0).SpawnChance->pop_back(); }},
        {"HazardSets[0].Hazard[0].Hazard: 19 is not a hazard of the catalog",
         [](Content& c) { c.sets->at(0).Hazard->at(0).Hazard = Hazards::HAZARD(19); }},
        {"HazardSets[0].Hazard[0].SpawnChance[1]: weight -0.3 is not a finite number >= 0",
         [](Content& c) { c.sets->at(0).Hazard->at(0).SpawnChance->at(1) = -0.3f; }},
        {"Levels[0].Sequences[1].RandomParts[0].SpawnChance[2]: weight nan",
         [nan](Content& c) { c.S(1).RandomParts()->at(0).SpawnChance->at(2) = nan; }},
        {"Levels[0].Sequences[2].PredefinedParts[0].BackgroundIndex: background index 4 is past the world's "
         "4",
         [](Content& c) { c.S(2).PredefinedParts()->at(0).BackgroundIndex = 4; }},
        {"Levels[0].Sequences[1].RandomParts[0].BackgroundIndex: background index -1 is negative",
         [](Content& c) { c.S(1).RandomParts()->at(0).BackgroundIndex = -1; }},
        {"Levels[0].Sequences[0].PredefinedParts[1].Hazard: -2 is not a hazard of the catalog",
         [](Content& c) { c.S(0).PredefinedParts()->at(1).Hazard = Hazards::HAZARD(-2); }},
        {"Levels[0].Sequences[1].Mode: 2 is neither RANDOM nor PREDEFINED",
         [](Content& c) { c.S(1).Mode = LevelSequence::SEQUENCE(2); }},
        {"Levels[0].DifficultyLevelStart: 0 is below 1", [](Content& c) { c.L().DifficultyLevelStart = 0; }},
        {"Levels[0].TargetHerdSize: 0 is below 1", [](Content& c) { c.L().TargetHerdSize = 0; }},
        {"Levels[0].TargetHerdSize: -5 is below 1", [](Content& c) { c.L().TargetHerdSize = -5; }},
        {"Levels[0].DifficultyLevelStart: 4 is past the 3 difficulty durations",
         [](Content& c) {
             // The final level is raised as well, so that it does not fall below the start and the
             // start is the value that breaks the limit.
             c.L().DifficultyLevelStart = 4;
             c.L().DifficultyLevelFinal = 4;
         }},
        {"Levels[0].DifficultyLevelFinal: 1 is below DifficultyLevelStart 2",
         [](Content& c) {
             // Both values are within the three durations; only their order is wrong.
             c.L().DifficultyLevelStart = 2;
             c.L().DifficultyLevelFinal = 1;
         }},
        {"could reach its outro before the herd reaches its target",
         [](Content& c) { c.S(1).Duration = 30.0f; }},
        {"DifficultyDuration: the difficulty file holds no durations",
         [](Content& c) { c.difficulty.DifficultyDuration.reset(); }},
        {"DifficultyDuration[1]: 0 is not a positive number of seconds",
         [](Content& c) { c.difficulty.DifficultyDuration->at(1) = 0.0f; }},
    };
    for (const auto& k : cases) {
        // A fresh set for each case keeps one case's damage out of the next.
        Content c;
        k.breakIt(c);
        auto problems = c.Check();
        // Asks only that the expected problem is among those found. One change can break several
        // rules at once, such as an empty sequence placed at the front, which also pushes the
        // intro out of first place.
        EXPECT_THAT(problems, testing::Contains(testing::HasSubstr(k.expected)))
            << "expected: " << k.expected;
    }
}

}  // namespace

namespace {

class LoadedLevelContent : public LevelResourceTest {
protected:
    // Writes a complete set of files that the validator accepts. Tests call it first and then
    // overwrite or remove single files.
    void WriteSound() {
        Content c;
        Write("levels.bytes", LevelContentFiles::WriteLevels(c.levels));
        Write("hazardsets.bytes", LevelContentFiles::WriteHazardSets(c.sets));
        Write("difficulty.bytes", LevelContentFiles::WriteDifficulty(c.difficulty));
        // Width 2 and height 1, then the two cells: tile 0 and the empty mark 255.
        Write("TileSet/fence.bytes", std::vector<std::uint8_t>{2, 1, 0, 255});
        // The templates the sound content places.
        for (const char* name : {"Hazard0", "IntroAnimation1", "OutroAnimation1"}) Template(name, true);
    }
    // Writes a prefab with only a root object. Passing false leaves its component list empty,
    // which is how the tests get a template without an EnvironmentObject. The name goes into the
    // JSON unescaped, so it must not contain quotes or backslashes.
    void Template(const std::string& name, bool environmentObject,
                  const std::string& folder = "Prefabs/Hollowtide/LevelTiles/") {
        Write(folder + name + ".prefab.json",
              "{\"name\": \"" + name + "\", \"components\": [" +
                  (environmentObject ? "{\"type\": \"EnvironmentObject\"}" : "") + "]}");
    }
};

TEST_F(LoadedLevelContent, SoundFilesPassTheContentCheck) {
    WriteSound();
    EXPECT_THAT(LevelContentValidator::CheckLoadedContent(), testing::IsEmpty());
}

TEST_F(LoadedLevelContent, BrokenOrMissingFilesAreEachReported) {
    WriteSound();
    // The header asks for 2 x 1 cells, so the file should end after four bytes; byte 4 is the
    // first one too many.
    Write("TileSet/grown.bytes", std::vector<std::uint8_t>{2, 1, 0, 255, 0, 0});
    // A level count of 1 with nothing behind it, so the error is placed at the count itself, byte
    // 0.
    Write("levels.bytes", std::vector<std::uint8_t>{1, 0, 0, 0});
    Remove("difficulty.bytes");
    // The match is exact apart from order: three bad files give three problems, and the unreadable
    // levels and missing durations cause no further ones.
    EXPECT_THAT(LevelContentValidator::CheckLoadedContent(),
                testing::UnorderedElementsAre(testing::HasSubstr("no resource \"difficulty\""),
                                              testing::HasSubstr("levels: byte 0 (Levels count)"),
                                              testing::HasSubstr("TileSet/grown: byte 4")));
}

TEST_F(LoadedLevelContent, BackgroundsAndPlacedTemplatesAreCheckedAgainstTheScenes) {
    WriteSound();
    // The content uses pictures 0 to 3; this world has three, and one background template that
    // could never be moved or removed.
    Write("Scenes/world.scene.json", R"({"objects": [{"name": "World", "components": [
        {"type": "BackgroundScroller", "Backgrounds": ["A", "B", "C"],
         "BackgroundTemplates": [null, "Decor/Palm"]}]}]})");
    Template("Palm", false, "Decor/");
    // Reported even though no sequence or hazard set refers to it, unlike the missing outro
    // template, which is reported because the content places it.
    Template("Hazard5", false);  // not placed by the content, still a world template
    Remove("Prefabs/Hollowtide/LevelTiles/OutroAnimation1.prefab.json");
    // Exactly these four problems are allowed. The null entry in BackgroundTemplates must
    // therefore pass without a report, and so must pictures 0 to 2.
    EXPECT_THAT(
        LevelContentValidator::CheckLoadedContent(),
        testing::UnorderedElementsAre(
            testing::HasSubstr(
                "PredefinedParts[0].BackgroundIndex: background index 3 is past the world's 3"),
            testing::HasSubstr("Decor/Palm: a world places it as a background template, but its root has no "
                               "EnvironmentObject"),
            testing::HasSubstr("LevelTiles/Hazard5: HAZARD_5 is a hazard template, but its root has no "
                               "EnvironmentObject"),
            testing::HasSubstr(
                "LevelTiles/OutroAnimation1: OUTRO_1 is placed by the level content, but there "
                "is no such template")));
}

TEST_F(LoadedLevelContent, ContentRulesAreCheckedOnTheLoadedFiles) {
    WriteSound();
    Content c;
    c.S(1).RandomParts()->at(0).HazardSet = 5;
    // Replaces the sound level file. Set 5 does not exist, as the hazard set file holds only sets
    // 0 and 1, so the problem shows that the two files are checked against each other.
    Write("levels.bytes", LevelContentFiles::WriteLevels(c.levels));
    EXPECT_THAT(LevelContentValidator::CheckLoadedContent(),
                testing::ElementsAre(testing::HasSubstr("RandomParts[0].HazardSet: 5 names no hazard set")));
}

}  // namespace
