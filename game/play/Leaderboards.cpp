/*
 * Turns the score boards into text and back, and moves that text between the shared static tables,
 * the preference store and the disk. Loading parses the disk file first, then lets a staged copy
 * in the preferences replace the result. A new score goes through Enter, which sorts and trims the
 * board, and then is either written at once or staged for a later WriteStaged. Both routes to the
 * disk end in Write, which first moves aside a file that an earlier read marked as unusable.
 */
#include "game/play/Leaderboards.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <filesystem>
#include <system_error>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Printable.h"
#include "engine/core/Registry.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Storage.h"

static engine::ResetHook g_reset(&Leaderboards::ResetStatics);

namespace {
namespace fs = std::filesystem;

// Walks the file line by line; CR before LF is part of the line end.
class LineReader {
public:
    // The line total is counted up front so that Remaining can test a claimed count before memory
    // is reserved for it. "1\n2\n" and "1\n2" both count as 2 lines.
    explicit LineReader(std::string_view bytes) : _rest(bytes) {
        _total = static_cast<size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
        if (!bytes.empty() && bytes.back() != '\n') ++_total;  // a last line without its line feed
    }

    bool Next(std::string_view& line) {
        // A final line feed leaves nothing behind it, so it yields no extra empty line, which
        // agrees with the total. Blank lines in the middle are still returned and counted.
        if (_rest.empty()) return false;
        const size_t end = _rest.find('\n');
        line = _rest.substr(0, end);
        _rest = end == std::string_view::npos ? std::string_view{} : _rest.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        ++_number;
        return true;
    }
    int Number() const { return _number; }
    size_t Remaining() const { return _total - static_cast<size_t>(_number); }

private:
    std::string_view _rest;
    size_t _total = 0;
    int _number = 0;
};

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// from_chars takes no leading plus sign, so one is stripped first. The end check refuses trailing
// characters: "12" passes, "12x" does not, and a number too large for long long fails through ec.
bool ParseInt(std::string_view text, long long& out) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc{} && end == text.data() + text.size();
}

bool ParseFlag(std::string_view text, bool& out) {
    text = Trim(text);
    auto is = [&](std::string_view word) {
        // Comparing sizes first keeps std::equal from reading past the end of word. Only the
        // file's text is lowercased, so the words passed in must be lowercase already.
        return text.size() == word.size() &&
               std::equal(text.begin(), text.end(), word.begin(),
                          [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
    };
    if (is("true")) return out = true, true;
    if (is("false")) return out = false, true;
    return false;
}
}  // namespace

Leaderboards::ParseResult Leaderboards::Parse(std::string_view bytes) {
    ParseResult result;
    LineReader reader(bytes);
    std::string_view line;
    // Clears the boards read so far, so a failed parse hands back no partial tables.
    auto fail = [&](const std::string& what) {
        result.ok = false;
        result.value.clear();
        result.error = "line " + std::to_string(reader.Number()) + ": " + what;
        return result;
    };
    // Reads one count that must be at least 0 and leave room for `linesEach` lines per item.
    auto readCount = [&](const char* what, size_t linesEach, long long& count) {
        if (!reader.Next(line)) return fail(std::string("missing ") + what), false;
        if (!ParseInt(line, count) || count < 0)
            return fail(std::string("bad ") + what + " '" + engine::Printable(line, 40) + "'"), false;
        // Runs before any resize or reserve, so a damaged count can't ask for huge memory. With 5
        // lines left, 3 entries of 2 lines need 6 and are refused. The product is unsigned because
        // twice the largest long long still fits there.
        if (static_cast<unsigned long long>(count) * linesEach > reader.Remaining())
            return fail(std::string(what) + " " + std::to_string(count) + " runs past the end of the file"),
                   false;
        return true;
    };

    long long version = 0;
    if (!reader.Next(line)) return fail("empty file");
    if (!ParseInt(line, version)) return fail("bad version '" + engine::Printable(line, 40) + "'");
    // The clamp serves only the reported number; the test below uses the full value, so a huge
    // version can't be mistaken for 0 or 1.
    result.version = static_cast<int>(std::clamp<long long>(version, INT_MIN, INT_MAX));
    if (version != 0 && version != 1) {
        result.unknownVersion = true;
        result.error = "unknown version " + std::to_string(version);
        return result;
    }
    // Version 0 has no flag lines, so its entries keep Reported at false.
    const size_t linesPerEntry = version == 1 ? 2 : 1;

    long long boards = 0;
    if (!readCount("board count", 1, boards)) return result;
    if (boards > MAX_BOARDS)
        return fail("board count " + std::to_string(boards) + " is more than the " +
                    std::to_string(MAX_BOARDS) + " the game keeps");
    result.value.resize(static_cast<size_t>(boards));
    for (Board& board : result.value) {
        long long entries = 0;
        if (!readCount("entry count", linesPerEntry, entries)) return result;
        board.reserve(static_cast<size_t>(entries));
        for (long long e = 0; e < entries; ++e) {
            ScoreData data;
            long long score = 0;
            if (!reader.Next(line)) return fail("missing score");
            if (!ParseInt(line, score) || score < INT_MIN || score > INT_MAX)
                return fail("bad score '" + engine::Printable(line, 40) + "'");
            data.Score = static_cast<int>(score);
            if (version == 1) {
                if (!reader.Next(line)) return fail("missing reported flag");
                if (!ParseFlag(line, data.Reported))
                    return fail("bad reported flag '" + engine::Printable(line, 40) + "'");
            }
            board.push_back(data);
        }
    }
    result.ok = true;
    return result;
}

std::string Leaderboards::Serialize(const Tables& tables) {
    std::string out = std::to_string(VERSION) + "\n" + std::to_string(tables.size()) + "\n";
    for (const Board& board : tables) {
        out += std::to_string(board.size()) + "\n";
        for (const ScoreData& d : board)
            out += std::to_string(d.Score) + "\n" + (d.Reported ? "True\n" : "False\n");
    }
    return out;
}

std::string Leaderboards::FilePath() {
    return engine::Storage::DataFolder() + "/" + FILE_NAME;
}

void Leaderboards::Load() {
    ReadFile();
    // hs.dat has been read by now, so its tables stand if the staged copy turns out damaged, and a
    // bad hs.dat is already marked to be moved aside before WriteStaged replaces it.
    if (!engine::PlayerPrefs::HasKey(STAGED_KEY)) return;
    // A crash came between the commit that staged a file and its write: it is the newer one.
    ParseResult staged = Parse(engine::PlayerPrefs::GetString(STAGED_KEY));
    if (!staged.ok) {
        engine::Debug::LogWarning("high scores: the staged file in the preferences is damaged (" +
                                  staged.error + "); dropped it");
        engine::PlayerPrefs::DeleteKey(STAGED_KEY);
        return;
    }
    _localScores = std::move(staged.value);
    WriteStaged();
}

void Leaderboards::ReadFile() {
    const std::string path = FilePath();
    engine::ReadResult read = engine::Storage::ReadFile(path);
    // No file is the normal first run: the tables stay as they are and nothing needs keeping
    // aside.
    if (read.notFound) return;
    if (!read.ok) {
        if (!_moveAsideBeforeSave)
            engine::Debug::LogWarning("high scores: cannot read " + path + " (" + read.error +
                                      "); it will be kept aside at the next save");
        _moveAsideBeforeSave = true;
        return;
    }
    ParseResult parsed = Parse(read.value);
    if (parsed.ok) {
        _localScores = std::move(parsed.value);
        _moveAsideBeforeSave = false;
        return;
    }
    // Said once per bad file: the flag stays until the next save has moved it aside.
    if (!_moveAsideBeforeSave)
        engine::Debug::LogWarning("high scores: " + path + ": " + parsed.error +
                                  "; the file will be kept aside at the next save");
    _moveAsideBeforeSave = true;
}

bool Leaderboards::Save() {
    return Write(Serialize(_localScores));
}

bool Leaderboards::Write(const std::string& bytes) {
    const std::string path = FilePath();
    if (_moveAsideBeforeSave) {
        std::error_code ec;
        fs::rename(path, engine::Storage::AsideName(path), ec);
        // A failed rename matters only if something is still at the path; if the file is simply
        // gone, the write goes ahead. symlink_status also counts a link whose target is missing.
        if (ec && fs::exists(fs::symlink_status(path, ec))) {
            // Overwriting it would lose what the player had: keep it and skip this save.
            engine::Debug::LogWarning("high scores: cannot move " + path + " aside; not saved");
            return false;
        }
        _moveAsideBeforeSave = false;
    }
    engine::Result<> written = engine::Storage::WriteFileAtomic(path, bytes);
    if (!written.ok) engine::Debug::LogWarning("high scores: " + written.error);
    return written.ok;
}

void Leaderboards::SubmitScore(int leaderboard, int64_t score, bool descending, bool storeLocal) {
    if (!storeLocal) return;
    if (Enter(leaderboard, score, descending)) Save();
}

void Leaderboards::StageScore(int leaderboard, int64_t score, bool descending) {
    // Stages the whole set of tables, not just the new score, so WriteStaged can copy the text out
    // unchanged.
    if (Enter(leaderboard, score, descending))
        engine::PlayerPrefs::SetString(STAGED_KEY, Serialize(_localScores));
}

bool Leaderboards::WriteStaged() {
    if (!engine::PlayerPrefs::HasKey(STAGED_KEY)) return true;
    if (!Write(engine::PlayerPrefs::GetString(STAGED_KEY))) return false;
    // The key goes only after a successful write. A crash between the two steps just repeats the
    // same write at the next Load.
    engine::PlayerPrefs::DeleteKey(STAGED_KEY);
    return true;
}

bool Leaderboards::Enter(int leaderboard, int64_t score, bool descending) {
    // The game uses board 0; a wild index must not allocate for ever.
    if (leaderboard < 0 || leaderboard >= MAX_BOARDS) return false;
    const size_t needed = static_cast<size_t>(std::max(_totalBoards, leaderboard + 1));
    if (_localScores.size() < needed) _localScores.resize(needed);
    Board& board = _localScores[static_cast<size_t>(leaderboard)];
    // The new score is appended last and the sort is stable, so it ranks below equal older ones.
    // On a full board of 10, a tie with the tenth makes it the eleventh, and the trim drops it;
    // the result is still true.
    board.push_back({static_cast<int>(std::clamp<int64_t>(score, INT_MIN, INT_MAX)), false});
    std::stable_sort(board.begin(), board.end(), [descending](const ScoreData& a, const ScoreData& b) {
        return descending ? a.Score > b.Score : a.Score < b.Score;
    });
    if (board.size() > static_cast<size_t>(MAX_SCORES_PER_LEADERBOARD))
        board.resize(static_cast<size_t>(MAX_SCORES_PER_LEADERBOARD));
    return true;
}

int Leaderboards::GetHighScore(int leaderboardIndex) {
    if (leaderboardIndex < 0 || static_cast<size_t>(leaderboardIndex) >= _localScores.size()) return 0;
    const Board& board = _localScores[static_cast<size_t>(leaderboardIndex)];
    return board.empty() ? 0 : board.front().Score;
}

void Leaderboards::ResetStatics() {
    _localScores = Tables(1);
    _totalBoards = 1;
    _moveAsideBeforeSave = false;
    _instance.Reset();
}

void Leaderboards::Awake() {
    _instance = this;
    Load();
}

void Leaderboards::OnDestroy() {
    // If another instance has since taken the slot, destroying this one must not clear it.
    if (_instance.Get() == this) _instance.Reset();
}

HT_COMPONENT(Leaderboards) {}
