// What a level's end saves: killed at every write of it, the next start finds the whole state from
// before the end or the whole state after it, and the high-score file never runs ahead.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>

#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Storage.h"
#include "game/herd/Loadout.h"
#include "game/herd/MoneyBlocks.h"
#include "game/level/progress/LevelManager.h"
#include "game/play/Leaderboards.h"
#include "game/play/LevelEndSave.h"
#include "game/play/ScoreCatcher.h"
#include "game/play/ScoreStore.h"
#include "game/ui/SpriteNumber.h"
#include "support/ChildProcess.h"
#include "support/KillAtWrite.h"
#include "support/LogCapture.h"

namespace fs = std::filesystem;
using engine::PlayerPrefs;

namespace {

// Everything a level's end touches, as the next start reads it.
struct Saved {
    int score, level, highest, coins, spent, herdStart;
    std::string scores;  // board 0 as the file would hold it
    // Compares field by field, so a single value out of step makes a state unequal to both
    // reference states.
    bool operator==(const Saved&) const = default;
};

// Lets a failed comparison print the state in words; PrintToString shows the line breaks in the
// score text as escapes.
std::ostream& operator<<(std::ostream& os, const Saved& s) {
    return os << "score " << s.score << ", level " << s.level << "/" << s.highest << ", coins " << s.coins
              << ", spent " << s.spent << ", herd start " << s.herdStart << ", hs.dat "
              << testing::PrintToString(s.scores);
}

Saved ReadSaved() {
    // Closed first so that the reads below come from what is on disk, which a killed child process
    // may have changed since this process last looked.
    PlayerPrefs::Close();
    Leaderboards::ResetStatics();
    Leaderboards::Load();  // what a start does, a staged file included
    // The initialisers follow the field order of Saved. The -1 defaults tell a missing level key
    // from level index 0.
    Saved s{ScoreStore::SavedScore(),
            PlayerPrefs::GetInt(LevelManager::KEY_CURRENT_LEVEL, -1),
            PlayerPrefs::GetInt(LevelManager::KEY_HIGHEST_LEVEL, -1),
            MoneyBlocks::Blocks(),
            MoneyBlocks::MoneyHasSpend(),
            Loadout::HerdStartSize(),
            Leaderboards::Serialize(Leaderboards::LocalScores())};
    PlayerPrefs::Close();
    return s;
}

// A level scene's score catcher (it reads the running score when it wakes).
void MakeCatcher() {
    auto* go = engine::GameObject::Create("Score");
    go->SetActive(false);
    auto* c = go->AddComponent<ScoreCatcher>();
    c->PointsText = engine::GameObject::Create("Points")->AddComponent<Kestrum::UI::SpriteNumber>();
    c->PointsTemplate = engine::Resources::Load<engine::Prefab>("Prefabs/Economy/Points");
    go->SetActive(true);
}

class LevelEndSaveTest : public testing::Test {
protected:
    // A player on level 3 (index 2) with a running score, coins, a bought perk and two scores.
    void MakeBeforeState(const fs::path& folder) {
        // The store is closed before its folder is deleted and the data folder moves, so nothing
        // open still belongs to the old files.
        PlayerPrefs::Close();
        fs::remove_all(folder);
        ASSERT_TRUE(engine::Storage::SetDataFolder(folder.string()).ok);
        ScoreStore::SetSavedScore(300);
        PlayerPrefs::SetInt(LevelManager::KEY_CURRENT_LEVEL, 2);
        PlayerPrefs::SetInt(LevelManager::KEY_HIGHEST_LEVEL, 2);
        PlayerPrefs::SetInt(MoneyBlocks::BLOCKS_KEY, 80);
        MoneyBlocks::SetMoneyHasSpend(20);
        Loadout::SetHerdStartSize(3);
        // The tables are static and outlive a change of folder; without the reset, a new round
        // would add 500 and 250 to the scores of the round before.
        Leaderboards::ResetStatics();
        Leaderboards::SubmitScore(0, 500, true);
        Leaderboards::SubmitScore(0, 250, true);
        PlayerPrefs::Close();
    }

    // The saved state before the end, and after it ran uninterrupted.
    std::pair<Saved, Saved> BeforeAndAfter(const std::function<void()>& end) {
        MakeBeforeState(fs::path(engine::Storage::DataFolder()) / "before");
        const Saved before = ReadSaved();
        LevelManager::SetLevel(2);
        // ReadSaved left the tables loaded. Clearing them gives this run the same start as the
        // setup of the kill rounds.
        Leaderboards::ResetStatics();
        MakeCatcher();
        end();
        const Saved after = ReadSaved();
        engine::Engine::Reset();
        return {before, after};
    }

    // Kills `end` before each of its writes in turn; every state found is `before` or `after`.
    void KillAtEveryWrite(const std::function<void()>& end, const Saved& before, const Saved& after) {
        // Taken once, because MakeBeforeState moves the data folder; read inside the loop, kill2
        // would land inside kill1.
        const fs::path root = engine::Storage::DataFolder();
        int befores = 0, afters = 0;
        // Ends with the first round in which no kill happens: if `end` made 12 writes, rounds 1 to
        // 12 would be killed and round 13 would run through.
        for (int n = 1;; ++n) {
            SCOPED_TRACE("killed before write " + std::to_string(n));
            const fs::path folder = root / ("kill" + std::to_string(n));
            MakeBeforeState(folder);
            auto setup = [] {
                LevelManager::SetLevel(2);
                Leaderboards::ResetStatics();
                MakeCatcher();  // opens the store and reads hs.dat
            };
            testsupport::KillResult r = testsupport::KillAtWrite(n, setup, end);
            // Without a traced child the state on disk proves nothing, so the test stops before
            // counting it.
            if (!r.ran) GTEST_SKIP() << "this machine does not let a test trace its own child";
            const Saved found = ReadSaved();
            if (found == before)
                ++befores;
            else if (found == after)
                ++afters;
            else
                ADD_FAILURE() << "a mixed state: " << found << "\n  before: " << before
                              << "\n  after:  " << after;
            // The tables may differ from the old ones only once the saved score is the new one:
            // 600 instead of 300 for a completed level, 0 instead of 300 for a game over.
            EXPECT_TRUE(found.scores == before.scores || found.score == after.score)
                << "hs.dat shows a score the progress does not";
            if (!r.killed) break;
            ASSERT_LT(n, 500) << "the level's end never ends";
        }
        EXPECT_GT(befores, 0);
        // The last round is not killed and counts as one `after` by itself, so it takes a second
        // one to show a kill past the commit.
        EXPECT_GT(afters, 1) << "some kills must fall after the commit";
    }
};

TEST_F(LevelEndSaveTest, AKillAtAnyWriteOfALevelsEndLeavesOneOfTheTwoWholeStates) {
    auto end = [] { LevelEndSave::Complete(6); };  // 6 zombies: 300 points
    const auto [before, after] = BeforeAndAfter(end);
    // 300 + 6 * 50 = 600, and the level index goes from 2 to 3. The text reads version 1, one
    // board, three entries, then a score and a flag for each, with 600 entering on top.
    ASSERT_EQ(after, (Saved{600, 3, 3, 80, 20, 3, "1\n1\n3\n600\nFalse\n500\nFalse\n250\nFalse\n"}));
    KillAtEveryWrite(end, before, after);
}

TEST_F(LevelEndSaveTest, AKillAtAnyWriteOfAGameOverLeavesOneOfTheTwoWholeStates) {
    auto end = [] { LevelEndSave::GameOver(true); };
    const auto [before, after] = BeforeAndAfter(end);
    // The running score of 300 enters the table between 500 and 250 and is then cleared; the level
    // index stays 2 and the herd start falls from 3 to 1.
    ASSERT_EQ(after, (Saved{0, 2, 2, 80, 20, 1, "1\n1\n3\n500\nFalse\n300\nFalse\n250\nFalse\n"}));
    KillAtEveryWrite(end, before, after);
}

TEST_F(LevelEndSaveTest, SpendingMovesTheBalanceAndTheSpentTotalTogether) {
    // Built once for the whole loop, so a round that finds the spend done has to put 80 and 20
    // back itself.
    MakeBeforeState(fs::path(engine::Storage::DataFolder()) / "spend");
    int befores = 0, afters = 0;
    for (int n = 1;; ++n) {
        SCOPED_TRACE("killed before write " + std::to_string(n));
        testsupport::KillResult r = testsupport::KillAtWrite(
            n, [] { MoneyBlocks::Blocks(); }, [] { MoneyBlocks::SpendBlocks(30); });
        if (!r.ran) GTEST_SKIP() << "this machine does not let a test trace its own child";
        PlayerPrefs::Close();
        const auto found = std::make_pair(MoneyBlocks::Blocks(), MoneyBlocks::MoneyHasSpend());
        PlayerPrefs::Close();
        // A finished spend gives 80 - 30 = 50 coins and 20 + 30 = 50 spent; half of one would show
        // 50 and 20, or 80 and 50.
        if (found == std::make_pair(80, 20)) {
            ++befores;
        } else if (found == std::make_pair(50, 50)) {
            ++afters;
            if (r.killed) {  // the kill came after the commit: back to the state before for the next kill
                PlayerPrefs::SetInt(MoneyBlocks::BLOCKS_KEY, 80);
                MoneyBlocks::SetMoneyHasSpend(20);
                PlayerPrefs::Close();
            }
        } else {
            ADD_FAILURE() << "coins " << found.first << ", spent " << found.second;
        }
        if (!r.killed) break;
        ASSERT_LT(n, 200);
    }
    EXPECT_GT(befores, 0);
    EXPECT_GT(afters, 0);
}

TEST_F(LevelEndSaveTest, ADamagedStagedFileIsDroppedWithAWordAndHsDatStays) {
    Leaderboards::SubmitScore(0, 70, true);
    const std::string before = testsupport::Slurp(Leaderboards::FilePath());
    // The staged text announces nine entries and holds none, so it cannot be taken over.
    PlayerPrefs::SetString(Leaderboards::STAGED_KEY, "1\n1\n9\n");
    testsupport::LogCapture log;
    // Without this, the 70 checked below could come from memory instead of hs.dat.
    Leaderboards::ResetStatics();
    Leaderboards::Load();
    EXPECT_EQ(Leaderboards::GetHighScore(0), 70);
    EXPECT_FALSE(PlayerPrefs::HasKey(Leaderboards::STAGED_KEY));
    EXPECT_EQ(testsupport::Slurp(Leaderboards::FilePath()), before);
    ASSERT_EQ(log.warnings.size(), 1u);
    EXPECT_NE(log.warnings[0].find("staged"), std::string::npos) << log.warnings[0];
}

}  // namespace
