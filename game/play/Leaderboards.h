#pragma once
// The local high-score tables and their text file hs.dat in the data folder:
//   version (1 written; 0 also read) / board count / per board: entry count, then per entry the
//   score and, in version 1, "True" or "False" (reported). One value per line, best first.
// Reading is all or nothing: a file that is not whole (bad numbers, counts beyond the data, a
// truncated tail) leaves the tables as they were, is moved aside before the next save, and is
// reported once in the log. Saves replace the file atomically.
//
// A submission made together with other saves (a level's end) is staged: the new file goes into
// the preference store, inside the caller's transaction, and is written to hs.dat after the commit.
// A crash before hs.dat is written leaves the staged file, which the next Load writes. So hs.dat
// never shows a score the rest of the saves do not, and a committed score is never lost.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Reflect.h"
#include "engine/core/Result.h"

class Leaderboards : public engine::Component {
public:
    struct ScoreData {
        int Score = 0;
        bool Reported = false;
        bool operator==(const ScoreData&) const = default;
    };
    using Board = std::vector<ScoreData>;
    using Tables = std::vector<Board>;

    static constexpr const char* FILE_NAME = "hs.dat";
    static constexpr int VERSION = 1;
    static constexpr int MAX_SCORES_PER_LEADERBOARD = 10;
    // More boards than the game ever writes: a file claiming more is damaged.
    static constexpr int MAX_BOARDS = 256;
    // The preference holding a staged hs.dat until it is written.
    static constexpr const char* STAGED_KEY = "HS_DAT_STAGED";

    // Outcome of parsing the file's bytes: the boards read when ok; otherwise why not, with the
    // line number, or unknownVersion when the file is of a version this build does not read.
    struct ParseResult : engine::Result<Tables> {
        bool unknownVersion = false;
        int version = -1;
    };
    // Reads hs.dat bytes. Accepts LF and CRLF line ends; ignores anything after the last counted
    // line; never allocates more than the data can hold.
    static ParseResult Parse(std::string_view bytes);
    // The bytes Save writes for `tables`.
    static std::string Serialize(const Tables& tables);

    // <data folder>/hs.dat
    static std::string FilePath();
    // Replaces the tables with the file's when it is whole; a missing file or an unknown version
    // changes nothing. A staged file left by a crash wins over hs.dat and is written now.
    static void Load();
    // Writes the tables to hs.dat atomically (false with a log line when that failed).
    static bool Save();
    // Enters a score into board `leaderboard` (the array grows to reach it; negative indices are
    // ignored), keeps MAX_SCORES_PER_LEADERBOARD best (descending: higher first) and saves.
    static void SubmitScore(int leaderboard, int64_t score, bool descending, bool storeLocal = true);
    // SubmitScore without the save: the new file is staged in the preference store (in the
    // caller's transaction, if one is open). WriteStaged writes it to hs.dat.
    static void StageScore(int leaderboard, int64_t score, bool descending);
    // Writes a staged file to hs.dat and forgets it; false (kept staged) when the write failed.
    static bool WriteStaged();
    // First entry of the board, or 0.
    static int GetHighScore(int leaderboardIndex);

    static const Tables& LocalScores() { return _localScores; }
    // A fresh process (tests): one empty board, nothing read.
    static void ResetStatics();

    void Awake() override;
    void OnDestroy() override;

private:
    static void ReadFile();
    static bool Write(const std::string& bytes);
    // Puts the score on its board; false for a board index out of range.
    static bool Enter(int leaderboard, int64_t score, bool descending);

    static inline Tables _localScores = Tables(1);
    static inline int _totalBoards = 1;
    static inline bool _moveAsideBeforeSave = false;
    static inline engine::Ref<Leaderboards> _instance;
};
