// Scores and records: the store's keys and write rules, the time format, the running score's
// count-up and popups, and the high-score file hs.dat (round trip, old format, damaged files).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "engine/content/Resources.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Storage.h"
#include "engine/render/TextMesh.h"
#include "game/play/Leaderboards.h"
#include "game/play/Points.h"
#include "game/play/ScoreCatcher.h"
#include "game/play/ScoreStore.h"
#include "game/ui/SpriteNumber.h"

namespace fs = std::filesystem;
using engine::Engine;
using engine::PlayerPrefs;

namespace {

// One frame at 60 per second, so frame counts turn into seconds: 30 frames are half a second.
constexpr double kDt = 1.0 / 60.0;

// Binary mode keeps the bytes as they are, line ends included. A file that cannot be opened gives
// an empty string.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Replaces whatever the file held. The stream closes on return, so the bytes are complete before a
// test loads them.
void WriteAll(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// Finds the files moved aside by their prefix; rfind with position 0 matches only at the start of
// the name. Directory order is not fixed, so callers check that there is exactly one before they
// look at the first.
std::vector<std::string> Aside() {
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(engine::Storage::DataFolder()))
        if (e.path().filename().string().rfind("hs.dat.corrupt-", 0) == 0) names.push_back(e.path().string());
    return names;
}

// Uses at(), so asking for a board that does not exist throws and fails the test instead of
// reading past the end.
std::vector<int> Scores(int board) {
    std::vector<int> out;
    for (auto& d : Leaderboards::LocalScores().at(static_cast<size_t>(board))) out.push_back(d.Score);
    return out;
}

TEST(ScoreStoreTest, KeysAndWriteRules) {
    ScoreStore::SetSavedScore(120);
    ScoreStore::SetSavedScore(40);
    // The key is spelled out here and below instead of taken from ScoreStore: renaming one there
    // would orphan the scores players have saved, and this test would show it.
    EXPECT_EQ(PlayerPrefs::GetInt("SAVE_SCORE_HERD"), 40) << "the running score is always written";

    ScoreStore::SetMassScore(300);
    ScoreStore::SetMassScore(200);
    EXPECT_EQ(PlayerPrefs::GetInt("SAVE_SCORE_MODE_EAT"), 300) << "only a higher score replaces the record";

    // Infinity stands for no record, and a faster time is a smaller one, so the first finite time
    // replaces it: 80 goes in, then 95 is slower and is dropped.
    EXPECT_TRUE(std::isinf(ScoreStore::GigantusTime())) << "no record yet";
    EXPECT_EQ(ScoreStore::GigantusString(), ScoreStore::NO_TIME);
    ScoreStore::SetGigantusTime(80.0f);
    ScoreStore::SetGigantusTime(95.0f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("SAVE_SCORE_MODE_GIGANTICUS"), 80.0f) << "only a faster time";

    // The opposite direction from the time above: 10 is shorter than 65.3 and leaves the record
    // alone. 65.3 s is one minute and 5.30 s.
    ScoreStore::SetSurvivalTime(65.3f);
    ScoreStore::SetSurvivalTime(10.0f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("SAVE_SCORE_MODE_SURVIVAL"), 65.3f) << "only a longer time";
    EXPECT_EQ(ScoreStore::SurvivalTimeString(), "00:01:05.30");
}

TEST(ScoreStoreTest, TimeToString) {
    const float inf = std::numeric_limits<float>::infinity();
    // The carries come out right only if the time is rounded to hundredths before it is split:
    // 59.996 becomes 60.00 s and so one minute, and 3599.999 becomes a full hour. Infinite and NaN
    // times have no digits to show and give NO_TIME.
    const std::pair<float, std::string> cases[] = {
        {65.3f, "00:01:05.30"},     {725.5f, "00:12:05.50"},     {9.5f, "00:00:09.50"},
        {0.0f, "00:00:00.00"},      {9.996f, "00:00:10.00"},  // rounds up into the next second, not "010.00"
        {59.996f, "00:01:00.00"},                             // carries into the minutes, not "60.00"
        {3599.999f, "01:00:00.00"}, {90000.0f, "25:00:00.00"},  // hours are not wrapped
        {inf, ScoreStore::NO_TIME}, {-inf, ScoreStore::NO_TIME}, {std::nanf(""), ScoreStore::NO_TIME},
    };
    for (auto& [time, text] : cases) EXPECT_EQ(ScoreStore::TimeToString(time), text) << time;
}

// A level scene's score catcher with both displays and the real popup template.
class ScoreCatcherTest : public testing::Test {
protected:
    ScoreCatcher* MakeCatcher(bool withHighScore = true) {
        auto* go = engine::GameObject::Create("Score");
        go->SetActive(false);  // fields first, then Awake
        auto* c = go->AddComponent<ScoreCatcher>();
        auto* shown = engine::GameObject::Create("Points")->AddComponent<Kestrum::UI::SpriteNumber>();
        c->PointsText = shown;
        // Without this display HighScore stays unset, and the catcher has to work with the points
        // display alone.
        if (withHighScore)
            c->HighScore = engine::GameObject::Create("Best")->AddComponent<Kestrum::UI::SpriteNumber>();
        c->PointsTemplate = engine::Resources::Load<engine::Prefab>("Prefabs/Economy/Points");
        go->SetActive(true);
        return c;
    }
};

TEST_F(ScoreCatcherTest, CountUpHalvesTheGapThenTheBestScoreFollows) {
    ScoreStore::SetSavedScore(100);
    // A best score above the running 100 lets the checks below tell the two displays apart.
    Leaderboards::SubmitScore(0, 120, true);
    ScoreCatcher* c = MakeCatcher();
    EXPECT_EQ(c->Score, 100);
    EXPECT_EQ(c->PointsText->Value(), 100);
    EXPECT_EQ(c->HighScore->Value(), 120);

    ScoreCatcher::AddPirateScore(10, {});  // 100 points
    std::vector<int> shown;
    for (int i = 0; i < 9; ++i) {
        Engine::Frame(kDt);
        shown.push_back(c->AnimatingScore() - 100);
    }
    // A frame adds half the remaining gap, rounded down, but at least 1. From a gap of 100 the
    // steps are 50, 25, 12, 6, 3, 2, 1; the last gap of 1 would halve to 0, and the minimum closes
    // it. The ninth frame shows that the count stops there.
    EXPECT_EQ(shown, (std::vector<int>{50, 75, 87, 93, 96, 98, 99, 100, 100}));
    EXPECT_EQ(c->PointsText->Value(), 200);
    EXPECT_EQ(c->ShownHighScore(), 200) << "once caught up, the best score follows";
    EXPECT_EQ(c->HighScore->Value(), 200);

    c->Score = 30;  // the score went down: shown at once
    Engine::Frame(kDt);
    EXPECT_EQ(c->AnimatingScore(), 30);
}

TEST_F(ScoreCatcherTest, EachRuleScoresAndPopsUpForOneSecond) {
    ScoreCatcher* c = MakeCatcher(false);
    ScoreCatcher::AddPirateScore(1, {1, 2, 0});
    ScoreCatcher::AddCoinScore(3, {0, 0, 0});
    ScoreCatcher::AddZombieScore(4, {0, 0, 0});
    // One pirate gives 10, three coins give 1 each and four zombies 50 each: 213 together,
    // starting from an empty store.
    EXPECT_EQ(c->Score, 10 + 3 + 200);

    std::vector<std::string> texts;
    Points* first = nullptr;
    for (Points* p : engine::FindObjectsOfType<Points>()) {
        texts.push_back(p->Text->text + "/" + p->Shadow->text);
        if (!first) first = p;
    }
    // Sorted because the order in which objects are found does not matter here. It is text order,
    // which puts +200 before +3.
    std::sort(texts.begin(), texts.end());
    EXPECT_EQ(texts, (std::vector<std::string>{"+10/+10", "+200/+200", "+3/+3"}));
    ASSERT_TRUE(first);
    // Held through a Ref, which can be tested after the frames have run; the raw pointer could not
    // tell whether the popup had been destroyed by then.
    engine::Ref<Points> popup(first);
    const engine::Vector3 start = first->transform()->position();
    // Half a second at one unit per second gives 0.5 on both axes. The tolerance of 0.02 covers
    // about one frame, which is 0.017 units.
    for (int i = 0; i < 30; ++i) Engine::Frame(kDt);
    ASSERT_TRUE(popup);
    EXPECT_NEAR(popup->transform()->position().x - start.x, 0.5f, 0.02f) << "drifts one unit per second";
    EXPECT_NEAR(popup->transform()->position().y - start.y, 0.5f, 0.02f);
    // 62 frames in total, about 1.03 s, which is just past the one second a popup lives.
    for (int i = 0; i < 32; ++i) Engine::Frame(kDt);
    EXPECT_TRUE(engine::FindObjectsOfType<Points>().empty()) << "popups live one second";

    ScoreCatcher::SaveScore();
    EXPECT_EQ(ScoreStore::SavedScore(), 213);
}

// The score calls are static and look for a catcher themselves. With none in the scene they must
// neither make popups nor write over the saved 77.
TEST_F(ScoreCatcherTest, WithoutACatcherNothingHappens) {
    ScoreStore::SetSavedScore(77);
    ScoreCatcher::AddPirateScore(1, {});
    ScoreCatcher::SaveScore();
    EXPECT_EQ(ScoreStore::SavedScore(), 77);
    EXPECT_TRUE(engine::FindObjectsOfType<Points>().empty());
}

TEST(LeaderboardsTest, KeepsTheTenBestAndRoundTripsThroughTheFile) {
    // Submitted out of order, so the sorted result has to come from the insertion and not from the
    // order of the calls.
    for (int s : {50, 10, 90, 30, 70, 20, 80, 40, 60, 100}) Leaderboards::SubmitScore(0, s, true);
    EXPECT_EQ(Scores(0), (std::vector<int>{100, 90, 80, 70, 60, 50, 40, 30, 20, 10}));
    Leaderboards::SubmitScore(0, 5, true);
    EXPECT_EQ(Scores(0).back(), 10) << "an 11th lower score is dropped";
    Leaderboards::SubmitScore(0, 65, true);
    EXPECT_EQ(Scores(0), (std::vector<int>{100, 90, 80, 70, 65, 60, 50, 40, 30, 20}))
        << "a higher one pushes out the lowest";
    Leaderboards::SubmitScore(0, 99, true, false);
    EXPECT_EQ(Scores(0)[1], 90) << "storeLocal false enters nothing";

    // The last argument picks the direction: true puts high scores first, false low ones. Board 1
    // comes into being here as an empty board, which the checks after the reload rely on.
    Leaderboards::SubmitScore(2, 7, false);  // the array grows to reach board 2
    Leaderboards::SubmitScore(2, 3, false);
    EXPECT_EQ(Scores(2), (std::vector<int>{3, 7})) << "ascending board";
    Leaderboards::SubmitScore(-1, 500, true);  // ignored
    EXPECT_EQ(Leaderboards::LocalScores().size(), 3u);

    const Leaderboards::Tables before = Leaderboards::LocalScores();
    const std::string file = ReadAll(Leaderboards::FilePath());
    // The ten characters are version 1, three boards, ten entries on the first board and its best
    // score of 100, one value to a line.
    EXPECT_EQ(file.substr(0, 10), "1\n3\n10\n100");
    EXPECT_NE(file.find("\nFalse\n"), std::string::npos);
    // Empties the tables in memory, so the equality below can only hold if the file carries
    // everything.
    Leaderboards::ResetStatics();
    EXPECT_EQ(Leaderboards::GetHighScore(0), 0);
    Leaderboards::Load();
    EXPECT_EQ(Leaderboards::LocalScores(), before);
    EXPECT_EQ(Leaderboards::GetHighScore(0), 100);
    EXPECT_EQ(Leaderboards::GetHighScore(1), 0) << "an empty board";
    // Board 3 is one past the end and -1 lies before the start; both read as 0, like a board
    // without entries.
    EXPECT_EQ(Leaderboards::GetHighScore(3), 0);
    EXPECT_EQ(Leaderboards::GetHighScore(-1), 0);
}

TEST(LeaderboardsTest, ReadsVersionZeroAndCarriesReportedFlags) {
    // Version 0 has no flag lines: two boards, the first with the two scores 30 and 20, the second
    // with the single score 5. The entries come out as not reported.
    auto v0 = Leaderboards::Parse("0\n2\n2\n30\n20\n1\n5\n");
    ASSERT_TRUE(v0.ok) << v0.error;
    ASSERT_EQ(v0.value.size(), 2u);
    EXPECT_EQ(v0.value[0], (Leaderboards::Board{{30, false}, {20, false}}));
    EXPECT_EQ(v0.value[1], (Leaderboards::Board{{5, false}}));

    // Windows line ends and a lower-case flag are accepted on reading. Writing brings them to one
    // form, with plain line feeds and a capital letter.
    auto v1 = Leaderboards::Parse("1\r\n1\r\n2\r\n30\r\nTrue\r\n20\r\nfalse\r\nanything after is ignored");
    ASSERT_TRUE(v1.ok) << v1.error;
    EXPECT_EQ(v1.value[0], (Leaderboards::Board{{30, true}, {20, false}}));
    EXPECT_EQ(Leaderboards::Serialize(v1.value), "1\n1\n2\n30\nTrue\n20\nFalse\n");

    // Zero boards is a valid file and not an empty one, so the parse succeeds with nothing in it.
    auto none = Leaderboards::Parse("1\n0\n");
    ASSERT_TRUE(none.ok);
    EXPECT_TRUE(none.value.empty());
}

TEST(LeaderboardsTest, MalformedFilesAreRejectedWhole) {
    // Counts are held against the lines that follow: a file announcing 2147483647 boards with one
    // line left runs past the end. A number that does not fit an int, such as a score of
    // 3000000000, is bad in itself.
    const std::pair<const char*, const char*> cases[] = {
        {"", "empty file"},
        {"x\n", "bad version"},
        {"1\n-1\n", "bad board count"},
        {"1\n2147483647\n1\n", "runs past the end"},
        {"1\n99999999999999999999\n", "bad board count"},
        {"1\n1\n-3\n", "bad entry count"},
        {"1\n1\n3\n30\nFalse\n", "runs past the end"},
        {"1\n1\n1\nabc\nFalse\n", "bad score"},
        {"1\n1\n1\n1.5\nFalse\n", "bad score"},
        {"1\n1\n1\n3000000000\nFalse\n", "bad score"},
        {"1\n1\n1\n30\nmaybe\n", "bad reported flag"},
        {"1\n2\n1\n30\nTrue\n", "missing entry count"},
        {"0\n1\n2\n30\n", "runs past the end"},
    };
    for (auto& [bytes, message] : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(bytes)));
        auto r = Leaderboards::Parse(bytes);
        EXPECT_FALSE(r.ok);
        // A damaged file must not pass for one from a later version; the two are told apart by
        // this flag.
        EXPECT_FALSE(r.unknownVersion);
        EXPECT_TRUE(r.value.empty());
        EXPECT_NE(r.error.find(message), std::string::npos) << r.error;
    }
    // More boards than the game ever writes: refused like any other damaged file, never written back.
    auto boards = [](int n) {
        std::string bytes = "1\n" + std::to_string(n) + "\n";
        for (int i = 0; i < n; ++i) bytes += "0\n";
        return bytes;
    };
    // The limit itself is still allowed; the loop below starts one above it.
    EXPECT_TRUE(Leaderboards::Parse(boards(Leaderboards::MAX_BOARDS)).ok);
    for (int n : {Leaderboards::MAX_BOARDS + 1, 10'000'000}) {
        auto many = Leaderboards::Parse(boards(n));
        EXPECT_FALSE(many.ok);
        EXPECT_TRUE(many.value.empty());
        EXPECT_NE(many.error.find("more than the 256"), std::string::npos) << many.error;
    }
    // The rest of the text would be sound as version 1, so the refusal comes from the version
    // number alone, which is handed back.
    auto future = Leaderboards::Parse("2\n1\n1\n5\nFalse\n");
    EXPECT_FALSE(future.ok);
    EXPECT_TRUE(future.unknownVersion);
    EXPECT_EQ(future.version, 2);
}

TEST(LeaderboardsTest, ADamagedFileKeepsTheTablesIsMovedAsideAndReportedOnce) {
    Leaderboards::SubmitScore(0, 42, true);
    const std::string path = Leaderboards::FilePath();
    WriteAll(path, "1\n1\n5\n30\nTrue\n");  // counts five entries, holds one

    std::vector<std::string> warnings;
    engine::Debug::SetSink([&](engine::LogLevel level, const std::string& m) {
        if (level == engine::LogLevel::WARNING) warnings.push_back(m);
    });
    Leaderboards::Load();
    // The second load meets the same damaged file and must not warn again.
    Leaderboards::Load();
    // The sink refers to the local warnings list, so it is taken out before the test can leave
    // this scope.
    engine::Debug::SetSink(nullptr);
    EXPECT_EQ(Scores(0), (std::vector<int>{42})) << "the tables in memory stay as they were";
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("hs.dat"), std::string::npos) << warnings[0];
    EXPECT_TRUE(Aside().empty()) << "nothing is moved until a save would overwrite it";

    Leaderboards::SubmitScore(0, 50, true);
    auto aside = Aside();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(ReadAll(aside[0]), "1\n1\n5\n30\nTrue\n") << "the damaged file is kept as it was";
    // The new file comes from the tables in memory, 42 from before the failed load and 50 from
    // now; nothing of the damaged file is mixed in.
    EXPECT_EQ(ReadAll(path), "1\n1\n2\n50\nFalse\n42\nFalse\n");
}

TEST(LeaderboardsTest, AnUnknownVersionIsIgnoredAndKeptAside) {
    const std::string path = Leaderboards::FilePath();
    WriteAll(path, "7\nwhatever a later version writes\n");
    // Swallows the expected log messages; this test looks at files and tables instead.
    engine::Debug::SetSink([](engine::LogLevel, const std::string&) {});
    Leaderboards::Load();
    engine::Debug::SetSink(nullptr);
    EXPECT_EQ(Leaderboards::GetHighScore(0), 0);
    // Loading leaves the foreign file where it is; this save needs its name and so moves it aside
    // first.
    Leaderboards::SubmitScore(0, 9, true);
    ASSERT_EQ(Aside().size(), 1u);
    EXPECT_EQ(ReadAll(Aside()[0]), "7\nwhatever a later version writes\n");
}

TEST(LeaderboardsTest, AFileThatCannotBeReadIsKeptAsideToo) {
    // A directory under the file's name makes reading fail without depending on permissions. The
    // save must then move the whole directory, not just copy bytes.
    fs::create_directory(Leaderboards::FilePath());  // not a regular file
    engine::Debug::SetSink([](engine::LogLevel, const std::string&) {});
    Leaderboards::Load();
    Leaderboards::SubmitScore(0, 3, true);
    engine::Debug::SetSink(nullptr);
    ASSERT_EQ(Aside().size(), 1u);
    EXPECT_TRUE(fs::is_directory(Aside()[0]));
    EXPECT_EQ(ReadAll(Leaderboards::FilePath()), "1\n1\n1\n3\nFalse\n");
}

TEST(LeaderboardsTest, AFileWithNoBoardsTakesTheNextSubmission) {
    WriteAll(Leaderboards::FilePath(), "1\n0\n");
    Leaderboards::Load();
    EXPECT_TRUE(Leaderboards::LocalScores().empty());
    EXPECT_EQ(Leaderboards::GetHighScore(0), 0);
    Leaderboards::SubmitScore(0, 12, true);
    EXPECT_EQ(Scores(0), (std::vector<int>{12}));
    // The submission has to create board 0 first, since the loaded tables hold no board to insert
    // into.
    EXPECT_EQ(ReadAll(Leaderboards::FilePath()), "1\n1\n1\n12\nFalse\n");
}

TEST(LeaderboardsTest, AMissingFileLeavesEmptyTables) {
    Leaderboards::Load();
    EXPECT_EQ(Leaderboards::GetHighScore(0), 0);
    // Loading must not create the file; that is left to the first save.
    EXPECT_FALSE(fs::exists(Leaderboards::FilePath()));
}

TEST(LeaderboardsTest, SavesReplaceTheFileInsteadOfRewritingItInPlace) {
    // A save that rewrote hs.dat in place would show through a second link to the old file; a
    // replaced file leaves the old bytes whole until the new ones are complete.
    Leaderboards::SubmitScore(0, 10, true);
    const std::string path = Leaderboards::FilePath();
    const std::string before = ReadAll(path);
    const std::string link = engine::Storage::DataFolder() + "/hs.link";
    // A hard link is a second name for the same file data, so it keeps showing the old data after
    // the first name is given to a new file.
    fs::create_hard_link(path, link);
    Leaderboards::SubmitScore(0, 20, true);
    EXPECT_EQ(ReadAll(link), before);
    EXPECT_EQ(ReadAll(path), "1\n1\n2\n20\nFalse\n10\nFalse\n");
}

}  // namespace
