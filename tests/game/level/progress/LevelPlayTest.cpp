/*
 * Checks how a level turns its sequences into parts, and how weights choose a random part and its
 * hazard. A Level is started, then asked for parts one at a time; the request itself notices that
 * a sequence has ended, moves on and answers from the next. Fixed sequences end when their parts
 * run out, random ones by the level clock. The two choice tests pass in the random number
 * directly, while the catalog tests read hazard sets and templates from files and draw from the
 * shared generator.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/level/files/HazardSet.h"
#include "game/level/files/Hazards.h"
#include "game/level/files/LevelContentFiles.h"
#include "game/level/progress/LevelManager.h"
#include "support/LevelResourceRoot.h"

namespace {

// One fixed sequence whose parts differ in their background number, so the order handed out can be
// read from those numbers.
LevelSequence Fixed(std::vector<int> backgrounds) {
    LevelSequence s;
    s.Mode = LevelSequence::PREDEFINED;
    std::vector<SequencePart> parts;
    for (int b : backgrounds) parts.emplace_back(b);
    s.PredefinedParts() = parts;
    return s;
}

// Random parts drawn from hazard set 0, which the tests leave unloaded (so no hazard).
LevelSequence Endless(float duration, int background) {
    LevelSequence s;
    s.Mode = LevelSequence::RANDOM;
    // The duration is in seconds of the level clock, and the negative value used below stands for
    // no time limit.
    s.Duration = duration;
    // A single candidate with weight 1 is chosen whatever the draw: a draw below 1 picks it, and a
    // draw of exactly 1 falls back to the first candidate, which is the same one.
    s.RandomParts() = std::vector<LevelPart>{LevelPart(std::vector<float>{1.0f}, background, 0)};
    return s;
}

Level Script(std::vector<LevelSequence> sequences) {
    Level l;
    l.Sequences = std::move(sequences);
    return l;
}

// Level is taken by reference because each request moves it on, so a second call continues where
// the first stopped. A request without a part is recorded as -1, which no test uses as a
// background.
std::vector<int> Backgrounds(Level& level, int requests) {
    std::vector<int> out;
    for (int i = 0; i < requests; ++i) {
        auto p = level.GetNextPart(0);
        out.push_back(p ? p->BackgroundIndex : -1);
    }
    return out;
}

class LevelPlay : public LevelResourceTest {};

TEST_F(LevelPlay, FixedSequencesHandOutTheirPartsInOrderThenMoveOn) {
    Level level = Script({Fixed({1, 2, 3}), Fixed({4})});
    level.Start();
    // The fourth request ends the first sequence and answers with the next one's first part.
    EXPECT_THAT(Backgrounds(level, 4), testing::ElementsAre(1, 2, 3, 4));
    // All four parts are out, yet the level is not done until a request comes back empty. Later
    // requests stay empty.
    EXPECT_FALSE(level.Done());
    EXPECT_EQ(level.GetNextPart(0), std::nullopt);
    EXPECT_TRUE(level.Done());
    EXPECT_EQ(level.GetNextPart(0), std::nullopt);

    Level last = Script({Fixed({1, 2, 3})});
    last.Start();
    EXPECT_THAT(Backgrounds(last, 4), testing::ElementsAre(1, 2, 3, -1));
    EXPECT_TRUE(last.Done());
}

TEST_F(LevelPlay, RandomSequencesEndOnTheLevelClockOrNever) {
    engine::Time::timeSinceLevelLoad = 5.0f;
    // The first sequence starts at 5 and lasts 10 seconds. At 14.75 it still answers, while at
    // exactly 15 it has ended and the same request returns background 2.
    Level level = Script({Endless(10.0f, 1), Endless(-1.0f, 2), Fixed({9})});
    level.Start();
    engine::Time::timeSinceLevelLoad = 14.75f;
    EXPECT_EQ(level.GetNextPart(0)->BackgroundIndex, 1);
    engine::Time::timeSinceLevelLoad = 15.0f;
    EXPECT_EQ(level.GetNextPart(0)->BackgroundIndex, 2);
    // Without a duration the sequence runs until the level is sent to its last one.
    engine::Time::timeSinceLevelLoad = 100000.0f;
    EXPECT_EQ(level.GetNextPart(0)->BackgroundIndex, 2);
    EXPECT_EQ(level.CurrentSequence(), 1);
    level.GoToLastSequence();
    EXPECT_EQ(level.GetNextPart(0)->BackgroundIndex, 9);
    EXPECT_EQ(level.GetNextPart(0), std::nullopt);
    EXPECT_TRUE(level.Done());
    // Starting again begins at the first sequence, with a fresh clock.
    level.Start();
    EXPECT_EQ(level.CurrentSequence(), 0);
    // The clock still reads 100000. Unless Start took that as the new beginning, the 10 seconds
    // would count as over and background 2 would come back.
    EXPECT_EQ(level.GetNextPart(0)->BackgroundIndex, 1);
}

TEST_F(LevelPlay, ALevelWithoutSequencesOrCandidatesGivesNothingAndDoesNotCrash) {
    Level empty;
    empty.Start();
    // With no sequence to play the level is done straight after Start, without the empty request
    // that other levels need.
    EXPECT_TRUE(empty.Done());
    // Both calls pick a sequence by position, which an empty list cannot provide, so they must
    // leave the level as it is.
    empty.GoToLastSequence();
    empty.GoToNextSequence();
    EXPECT_EQ(empty.GetNextPart(0), std::nullopt);
    EXPECT_TRUE(empty.Done());

    LevelSequence noCandidates;
    noCandidates.Mode = LevelSequence::RANDOM;
    LevelSequence oddMode;
    // A mode made from a bare number. Such a sequence gives no parts and does not end by itself,
    // like the one without candidates.
    oddMode.Mode = LevelSequence::SEQUENCE(5);
    Level level = Script({noCandidates});
    level.Start();
    EXPECT_EQ(level.GetNextPart(0), std::nullopt);
    EXPECT_FALSE(level.Done());  // it never ends by itself
    oddMode.Start();
    EXPECT_FALSE(oddMode.Done());
    EXPECT_EQ(oddMode.GetNextPart(0), std::nullopt);
}

TEST(LevelPartChoice, WalksTheWeightsWithAStrictComparisonAndFallsBackToTheFirst) {
    auto cands = [](std::vector<std::vector<float>> weights) {
        std::vector<LevelPart> out;
        // Background and hazard set are 0 throughout because the choice depends on the weights
        // alone.
        for (auto& w : weights) out.emplace_back(w, 0, 0);
        return out;
    };
    struct Case {
        std::vector<std::vector<float>> weights;
        int difficulty;
        float r;
        std::size_t expected;
    };
    // Weights are added up in order and the first candidate whose running sum exceeds r wins. For
    // 0.6, 0.6, 0.6 and r = 0.99 the sums are 0.6 and 1.2, so index 1 wins and index 2 is out of
    // reach. For 0.2, 0.3 and r = 0.9 the total is 0.5, nobody wins, and index 0 is the fallback.
    const Case cases[] = {
        {{{0.5f}, {0.5f}}, 0, 0.25f, 0},
        {{{0.5f}, {0.5f}}, 0, 0.5f, 1},  // strict: r equal to the running sum goes on
        {{{0.5f}, {0.5f}}, 0, 0.75f, 1},
        {{{0.5f}, {0.5f}}, 0, 1.0f, 0},  // r at the full sum falls back to the first
        {{{0.0f}, {1.0f}}, 0, 0.0f, 1},
        {{{0.0f}, {1.0f}}, 0, 0.99f, 1},
        {{{0.0f}, {1.0f}}, 0, 1.0f, 0},
        {{{0.2f}, {0.3f}}, 0, 0.9f, 0},              // weights short of 1 leave the rest to the first
        {{{0.6f}, {0.6f}, {0.6f}}, 0, 0.99f, 1},     // past a sum of 1 later candidates never win
        {{{0.9f, 0.0f}, {0.1f, 0.5f}}, 1, 0.1f, 1},  // weights are read at the difficulty
        {{{0.5f}, {0.5f, 0.5f}}, 1, 0.2f, 1},        // a list too short for the difficulty counts as 0
    };
    for (const auto& c : cases)
        EXPECT_EQ(LevelSequence::PickCandidate(cands(c.weights), c.difficulty, c.r), c.expected)
            << "r " << c.r << " at difficulty " << c.difficulty;
}

TEST(HazardChoice, WalksTheWeightsInclusivelyAndFallsBackToNoHazard) {
    auto set = [](std::vector<std::pair<Hazards::HAZARD, std::optional<std::vector<float>>>> entries) {
        std::vector<HazardSpawnChance> out;
        for (auto& [h, w] : entries) {
            out.emplace_back(h, w);
            // Assigned directly so that the entry holds exactly the given value. A missing list
            // and an empty one are different inputs, and the gaps case below needs both.
            out.back().SpawnChance = w;
        }
        return HazardSet(out);
    };
    const HazardSet quarters = set({{Hazards::HAZARD_3, {{0.25f}}}, {Hazards::HAZARD_5, {{0.25f}}}});
    EXPECT_EQ(quarters.PickHazard(0, 0.0f), Hazards::HAZARD_3);
    EXPECT_EQ(quarters.PickHazard(0, 0.25f), Hazards::HAZARD_3);  // inclusive
    // The running sums are 0.25 and 0.5, so 0.4 passes the first entry and stops at the second.
    // Beyond 0.5 no entry is left and the answer is no hazard, not the first entry as for parts.
    EXPECT_EQ(quarters.PickHazard(0, 0.4f), Hazards::HAZARD_5);
    EXPECT_EQ(quarters.PickHazard(0, 0.5f), Hazards::HAZARD_5);
    EXPECT_EQ(quarters.PickHazard(0, 0.6f), Hazards::HAZARD_NONE);
    EXPECT_EQ(quarters.PickHazard(1, 0.0f), Hazards::HAZARD_NONE);  // no weights at difficulty 1

    const HazardSet zeroFirst = set({{Hazards::HAZARD_1, {{0.0f}}}, {Hazards::HAZARD_2, {{0.5f}}}});
    // An inclusive comparison alone would let r = 0 match a sum of 0. The result shows that an
    // entry of weight zero cannot be chosen even then.
    EXPECT_EQ(zeroFirst.PickHazard(0, 0.0f), Hazards::HAZARD_2);

    const HazardSet gaps = set({{Hazards::HAZARD_1, std::nullopt},
                                {Hazards::HAZARD_2, std::vector<float>{}},
                                {Hazards::HAZARD_NONE, {{0.5f}}},
                                {Hazards::HAZARD_4, {{0.5f}}}});
    // The missing and the empty list add nothing, but the HAZARD_NONE entry counts like any other:
    // its sum of 0.5 covers 0.3. If it were skipped, 0.3 would give HAZARD_4 and 0.7 would give no
    // hazard.
    EXPECT_EQ(gaps.PickHazard(0, 0.3f), Hazards::HAZARD_NONE);
    EXPECT_EQ(gaps.PickHazard(0, 0.7f), Hazards::HAZARD_4);

    EXPECT_EQ(HazardSet().PickHazard(0, 0.0f), Hazards::HAZARD_NONE);
}

class HazardCatalog : public LevelResourceTest {};

TEST_F(HazardCatalog, TemplatesLoadByCatalogPathAndMissingOnesAreEmpty) {
    // Initialize reads the hazard sets as well as the templates, which the last check of this test
    // relies on.
    Write("hazardsets.bytes", LevelContentFiles::WriteHazardSets(std::vector<HazardSet>{HazardSet()}));
    Write("Prefabs/Hollowtide/LevelTiles/OutroAnimation1.prefab.json", std::string(R"({"name": "Outro"})"));
    Write("Prefabs/Hollowtide/LevelTiles/Hazard12.prefab.json", std::string(R"({"name": "Twelve"})"));
    Hazards::Initialize();

    ASSERT_NE(Hazards::GetHazard(Hazards::OUTRO_1), nullptr);
    EXPECT_EQ(Hazards::GetHazard(Hazards::OUTRO_1)->root()->name, "Outro");
    // The number in the name and the enum value differ, so a template path built from the raw
    // value would miss Hazard12.
    ASSERT_NE(Hazards::GetHazard(Hazards::HAZARD_12), nullptr);  // value 15
    EXPECT_EQ(Hazards::GetHazard(Hazards::HAZARD_12)->root()->name, "Twelve");
    // Negative and large values must be turned away before any lookup. The others are values for
    // which no template was written, and they give null as well.
    for (int v : {-1, 19, 100, 0, 11, 13}) EXPECT_EQ(Hazards::GetHazard(Hazards::HAZARD(v)), nullptr) << v;
    EXPECT_EQ(Hazards::Sets()->size(), 1u);
}

TEST_F(HazardCatalog, HazardSetFileThatCannotBeReadKeepsThePreviousSets) {
    // Two sets, so that an unchanged count of 2 cannot be confused with the count of 0 or 1 in the
    // files that follow.
    auto two = std::vector<HazardSet>{HazardSet(), HazardSet()};
    Write("hazardsets.bytes", LevelContentFiles::WriteHazardSets(two));
    Hazards::Load();
    ASSERT_EQ(Hazards::Sets()->size(), 2u);

    Write("hazardsets.bytes", std::vector<std::uint8_t>{0, 0, 0, 0});
    Hazards::Load();
    EXPECT_EQ(Hazards::Sets()->size(), 2u);
    Write("hazardsets.bytes", std::vector<std::uint8_t>{1, 0, 0, 0, 1, 0, 0, 0});
    Hazards::Load();
    EXPECT_EQ(Hazards::Sets()->size(), 2u);
    // One entry for two loads: the file with no sets is accepted silently, and the incomplete one
    // is reported.
    EXPECT_THAT(Log, testing::ElementsAre(testing::HasSubstr("hazardsets: byte 4")));
}

TEST_F(HazardCatalog, ASetIndexWithoutASetGivesNoHazard) {
    // The three bad indexes are 0 with no sets loaded, 1 just past a single set, and -1. Each
    // gives no hazard instead of reading outside the list.
    EXPECT_EQ(Hazards::GetRandomHazard(0, 0), Hazards::HAZARD_NONE);
    Write("hazardsets.bytes", LevelContentFiles::WriteHazardSets(std::vector<HazardSet>{HazardSet()}));
    Hazards::Load();
    EXPECT_EQ(Hazards::GetRandomHazard(1, 0), Hazards::HAZARD_NONE);
    EXPECT_EQ(Hazards::GetRandomHazard(-1, 0), Hazards::HAZARD_NONE);
    EXPECT_EQ(Log.size(), 3u);
}

// A random part takes two draws from the shared generator: the candidate, then its hazard.
TEST_F(HazardCatalog, RandomPartsDrawCandidateThenHazardFromTheSharedGenerator) {
    HazardSet hazards(
        std::vector<HazardSpawnChance>{HazardSpawnChance(Hazards::HAZARD_1, std::vector<float>{0.3f, 0.3f}),
                                       HazardSpawnChance(Hazards::HAZARD_2, std::vector<float>{0.3f, 0.3f}),
                                       HazardSpawnChance(Hazards::HAZARD_3, std::vector<float>{0.3f, 0.3f})});
    // The real set sits at index 1 behind an empty one. A part that used the wrong index would get
    // no hazard for every seed.
    Write("hazardsets.bytes",
          LevelContentFiles::WriteHazardSets(std::vector<HazardSet>{HazardSet(), hazards}));
    Hazards::Load();

    LevelSequence seq;
    seq.Mode = LevelSequence::RANDOM;
    seq.RandomParts() = std::vector<LevelPart>{LevelPart(std::vector<float>{0.5f, 0.5f}, 10, 1),
                                               LevelPart(std::vector<float>{0.5f, 0.5f}, 20, 1)};
    std::set<std::pair<int, int>> seen;
    for (int seed = 0; seed < 40; ++seed) {
        engine::Random::InitState(seed);
        // Predicts the two draws, then sets the same seed again so that GetNextPart receives the
        // same numbers.
        float r1 = engine::Random::value();
        float r2 = engine::Random::value();
        engine::Random::InitState(seed);
        auto part = seq.GetNextPart(1);
        ASSERT_TRUE(part.has_value());
        // The second condition mirrors the fallback: a draw of exactly 1 exceeds no running sum
        // and returns the first candidate, background 10.
        EXPECT_EQ(part->BackgroundIndex, r1 < 0.5f || r1 >= 1.0f ? 10 : 20) << "seed " << seed;
        EXPECT_EQ(part->Hazard, hazards.PickHazard(1, r2)) << "seed " << seed;
        float third = engine::Random::value();
        engine::Random::InitState(seed);
        engine::Random::value();
        engine::Random::value();
        // The next number after the call must be the third of the seed's series. A draw more or
        // less inside GetNextPart would shift every later random choice in the game.
        EXPECT_EQ(third, engine::Random::value()) << "seed " << seed << ": not exactly two draws";
        seen.insert({part->BackgroundIndex, part->Hazard});
    }
    // Eight pairs are possible, two backgrounds times three hazards or none. Reaching five shows
    // that the loop did not test the same outcome again and again.
    EXPECT_GE(seen.size(), 5u);  // both backgrounds and several hazards came up
}

}  // namespace
