/*
 * Checks a key-value store kept in an SQLite file: what it returns after a reopen, a kill, a
 * failed write, damage or a blocked folder. Tests set values through static calls, then Close() or
 * ResetForTests() drops the open store, and the next read opens it again from disk. Crash cases
 * run in forked children, and the parent reopens what they left behind. The fixture's `_warnings`
 * is the second result of most tests: an ordinary run leaves it empty, and a recovery adds one
 * message. Helpers build damaged files and list those the store has moved aside.
 */
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>

#include "PrefsFixture.h"

namespace fs = std::filesystem;
using engine::PlayerPrefs;

namespace {

// Truncates first, so a shorter text leaves nothing of the old file behind. The stream closes on
// return, so the bytes can be read back by the next statement.
void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs body in a child process that is killed the moment body returns, so nothing gets a chance
// to close or flush. The store must be closed in the parent: a connection must not cross fork.
void RunAndKill(const std::function<void()>& body) {
    // A connection opened here and used in the child would share SQLite's locks and state between
    // two processes. Closing first makes the child's first call in body open its own.
    PlayerPrefs::Close();
    // Text still waiting in stdio buffers would be copied into the child by fork and could be
    // printed twice.
    std::fflush(nullptr);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        body();
        // SIGKILL cannot be caught, so no destructor, exit handler or SQLite close runs. The _exit
        // below is reached only if kill fails, and then the parent's signal check fails.
        kill(getpid(), SIGKILL);
        _exit(3);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    // A body that calls _exit(4) to report a problem ends without a signal, so it fails here too.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child status " << status;
}

// Lists what the store has moved aside in the folder, files and folders alike. Logs that moved
// along with their database are skipped, so one recovery counts as one entry. The result is sorted
// because directory_iterator gives no fixed order.
std::vector<fs::path> AsideFiles(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& e : fs::directory_iterator(folder)) {
        const std::string name = e.path().filename();
        if (name.starts_with("prefs.sqlite.corrupt-") && !name.ends_with("-wal")) found.push_back(e.path());
    }
    std::sort(found.begin(), found.end());
    return found;
}

// Declared early because the in-memory image test uses it before its definition further down.
std::string Garbage(size_t size, unsigned seed);

// Makes a key readable in a failure message: bytes outside printable ASCII become hex escapes, so
// a, NUL, b is shown as a\x00b. Reading through unsigned char matters, since a negative char would
// be widened and print as ffffffff.
std::string Printable(const std::string& s) {
    std::string out;
    for (unsigned char c : s) {
        if (c >= 0x20 && c < 0x7f) {
            out += static_cast<char>(c);
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            out += hex;
        }
    }
    return out;
}

}  // namespace

using PlayerPrefsTest = PrefsFixture;

// Writes extremes of each type, closes, and reads them back through a new connection. The defaults
// passed to the number reads (5 and 9.0) differ from every stored number, so a lost key cannot
// look like a kept one.
TEST_F(PlayerPrefsTest, ValuesSurviveCloseAndReopen) {
    const struct {
        const char* key;
        float value;
    } floats[] = {
        {"f.plain", 1.5f},
        {"f.negative", -273.15f},
        {"f.third", 1.0f / 3.0f},
        {"f.inf", std::numeric_limits<float>::infinity()},
        {"f.-inf", -std::numeric_limits<float>::infinity()},
        {"f.max", std::numeric_limits<float>::max()},
        {"f.denormal", std::numeric_limits<float>::denorm_min()},
        {"f.-zero", -0.0f},
    };
    // The length is given because construction from a plain literal would stop at the NUL and
    // leave just "a".
    const std::string withZero("a\0b", 3);
    std::string big;
    // Builds 208,890 bytes: 20,000 entries of six fixed characters plus 88,890 digits. That is far
    // more than one database page holds.
    for (int i = 0; i < 20000; ++i) big += "{\"t\":" + std::to_string(i) + "}";

    PlayerPrefs::SetInt("i.min", INT_MIN);
    PlayerPrefs::SetInt("i.max", INT_MAX);
    PlayerPrefs::SetInt("i.zero", 0);
    for (const auto& f : floats) PlayerPrefs::SetFloat(f.key, f.value);
    // Kept out of the table because the bit comparison there would demand one exact NaN pattern.
    // The read below asks only for some NaN.
    PlayerPrefs::SetFloat("f.nan", std::numeric_limits<float>::quiet_NaN());
    PlayerPrefs::SetString("s.empty", "");
    PlayerPrefs::SetString("s.unicode", "Zombies ✓ 僵尸 좀비 Зомби");
    PlayerPrefs::SetString("s.zero", withZero);
    PlayerPrefs::SetString("s.big", big);
    EXPECT_TRUE(PlayerPrefs::IsPersistent());
    PlayerPrefs::Close();

    EXPECT_EQ(PlayerPrefs::GetInt("i.min", 5), INT_MIN);
    EXPECT_EQ(PlayerPrefs::GetInt("i.max", 5), INT_MAX);
    EXPECT_EQ(PlayerPrefs::GetInt("i.zero", 5), 0);
    for (const auto& f : floats) {
        // Compares bit patterns, because -0.0f == 0.0f is true and a lost sign would pass an
        // ordinary comparison.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(PlayerPrefs::GetFloat(f.key, 9.0f)),
                  std::bit_cast<std::uint32_t>(f.value))
            << f.key;
    }
    EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat("f.nan", 9.0f)));
    EXPECT_TRUE(PlayerPrefs::HasKey("s.empty"));
    EXPECT_EQ(PlayerPrefs::GetString("s.empty", "default"), "");
    EXPECT_EQ(PlayerPrefs::GetString("s.unicode"), "Zombies ✓ 僵尸 좀비 Зомби");
    EXPECT_EQ(PlayerPrefs::GetString("s.zero"), withZero);
    // Compared inside EXPECT_TRUE so that a failure does not print both long strings.
    EXPECT_TRUE(PlayerPrefs::GetString("s.big") == big);
    EXPECT_TRUE(fs::is_regular_file(PrefsFile()));
    EXPECT_TRUE(_warnings.empty());
}

// Pins down that reads do not convert. A key holds one value with its type, a set of another type
// replaces both, and a read of the wrong type returns the caller's default as if the key were
// absent.
TEST_F(PlayerPrefsTest, AKeyHoldsOneTypedValue) {
    EXPECT_EQ(PlayerPrefs::GetInt("absent", 42), 42);
    EXPECT_EQ(PlayerPrefs::GetFloat("absent", 0.5f), 0.5f);
    EXPECT_EQ(PlayerPrefs::GetString("absent", "dflt"), "dflt");
    EXPECT_FALSE(PlayerPrefs::HasKey("absent")) << "reading must not create the key";

    PlayerPrefs::SetInt("k", 7);
    EXPECT_EQ(PlayerPrefs::GetInt("k", -1), 7);
    // The stored 7 would convert to 7.0 without loss, yet the float read must give its default
    // 2.5.
    EXPECT_EQ(PlayerPrefs::GetFloat("k", 2.5f), 2.5f);
    EXPECT_EQ(PlayerPrefs::GetString("k", "d"), "d");

    PlayerPrefs::SetString("k", "7");
    // The text "7" is not parsed as a number.
    EXPECT_EQ(PlayerPrefs::GetInt("k", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("k"), "7");

    PlayerPrefs::SetFloat("k", 7.0f);
    PlayerPrefs::Close();
    EXPECT_EQ(PlayerPrefs::GetFloat("k", -1.0f), 7.0f);
    EXPECT_EQ(PlayerPrefs::GetInt("k", -1), -1) << "the type must survive a reopen";
    EXPECT_EQ(PlayerPrefs::GetString("k", "d"), "d");
    EXPECT_TRUE(PlayerPrefs::HasKey("k"));
}

// Checks deletions both in the open store and after a reopen, since one that changed only the
// session would bring the old values back.
TEST_F(PlayerPrefsTest, DeletionsAreKept) {
    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetString("b", "two");
    PlayerPrefs::SetFloat("c", 3.0f);
    PlayerPrefs::DeleteKey("a");
    // Deleting a key that does not exist is allowed and must leave the other keys alone.
    PlayerPrefs::DeleteKey("never set");
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    PlayerPrefs::Close();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_EQ(PlayerPrefs::GetInt("a", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("b"), "two");
    EXPECT_EQ(PlayerPrefs::GetFloat("c"), 3.0f);

    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    // A set after DeleteAll shows that the emptied store still takes values, and the reopen below
    // must find this one and no older ones.
    PlayerPrefs::SetInt("after", 1);
    PlayerPrefs::Close();
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    EXPECT_FALSE(PlayerPrefs::HasKey("c"));
    EXPECT_EQ(PlayerPrefs::GetInt("after"), 1);
}

TEST_F(PlayerPrefsTest, KeysAndValuesAreDataNeverSql) {
    // Keys that would break or match too much if they were pasted into SQL, used as patterns,
    // trimmed or cut at a NUL. The empty key is an ordinary key as well.
    const std::vector<std::string> keys = {
        "it's",
        "\"quoted\"",
        "'); DELETE FROM prefs; --",
        "x' OR '1'='1",
        "%",
        "_",
        "*",
        "",
        " padded ",
        "ünïcödé 日本",
        "line\nbreak",
        std::string("a\0b", 3),
        "a",
        "prefs",
        "?1",
        std::string(2000, 'k'),
        "\xff\xfe not utf-8",
    };
    // Each key gets its own number, so two keys treated as one show up as a wrong value. If "a\0b"
    // (111) were cut at its NUL, the later "a" would overwrite it and the read would give 112.
    for (size_t i = 0; i < keys.size(); ++i) PlayerPrefs::SetInt(keys[i], static_cast<int>(100 + i));
    const std::string hostile = "'); DROP TABLE prefs; --";
    PlayerPrefs::SetString("hostile value", hostile);
    PlayerPrefs::Close();

    for (size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(PlayerPrefs::GetInt(keys[i], -1), static_cast<int>(100 + i)) << Printable(keys[i]);
    }
    EXPECT_EQ(PlayerPrefs::GetString("hostile value"), hostile);

    // A pattern or quote in a key deletes that key alone.
    for (const std::string& k : {std::string("%"), std::string("_"), std::string("x' OR '1'='1")}) {
        // Used as a LIKE pattern, "%" would remove every key and "_" would remove one-character
        // keys such as "a" and "*".
        PlayerPrefs::DeleteKey(k);
    }
    PlayerPrefs::Close();
    // Walks the full list again, so a deletion that took too much is caught as well as one that
    // did nothing.
    for (size_t i = 0; i < keys.size(); ++i) {
        const bool deleted = keys[i] == "%" || keys[i] == "_" || keys[i] == "x' OR '1'='1";
        EXPECT_EQ(PlayerPrefs::HasKey(keys[i]), !deleted) << Printable(keys[i]);
    }
}

// Each set or delete outside a transaction must be committed by the time the call returns. The
// child is killed straight after its last call, and the parent has to find all three changes.
TEST_F(PlayerPrefsTest, AValueSetRightBeforeTheProcessIsKilledIsKept) {
    PlayerPrefs::SetInt("earlier", 1);
    RunAndKill([] {
        PlayerPrefs::SetInt("coins", 1234);
        PlayerPrefs::SetString("timer_ctrl_data", "{\"a\":1}");
        PlayerPrefs::DeleteKey("earlier");
    });
    // The child never closed its connection: the commits are in the write-ahead log.
    EXPECT_TRUE(fs::exists(_data / "prefs.sqlite-wal"));
    // This read opens the store in the parent, where SQLite takes the child's commits from the
    // log.
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 1234);
    EXPECT_EQ(PlayerPrefs::GetString("timer_ctrl_data"), "{\"a\":1}");
    EXPECT_FALSE(PlayerPrefs::HasKey("earlier"));
    EXPECT_TRUE(_warnings.empty());
}

// Goes through the ways a transaction can end: killed while open, killed after a nested one has
// ended, finished normally, and closed from outside. The first two must leave the old 80 and 20 in
// place.
TEST_F(PlayerPrefsTest, ATransactionKeepsAllItsChangesOrNone) {
    PlayerPrefs::SetInt("coins", 80);
    PlayerPrefs::SetInt("spent", 20);
    RunAndKill([] {
        PlayerPrefs::Transaction spend;
        PlayerPrefs::SetInt("coins", 50);
        PlayerPrefs::SetInt("spent", 50);
        if (PlayerPrefs::GetInt("coins") != 50) _exit(4);  // reads see the change at once
        kill(getpid(), SIGKILL);                           // before the transaction ends
    });
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 80);
    EXPECT_EQ(PlayerPrefs::GetInt("spent"), 20);

    RunAndKill([] {
        PlayerPrefs::Transaction outer;
        {
            PlayerPrefs::Transaction inner;  // joins the outer one: nothing is committed here
            PlayerPrefs::SetInt("coins", 50);
        }
        PlayerPrefs::SetInt("spent", 50);
        // The inner transaction has ended by now but the outer one has not, so neither change may
        // be on disk.
        kill(getpid(), SIGKILL);
    });
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 80) << "an inner transaction must not commit";

    // The inner braces end the transaction before body returns. The commit therefore happens
    // before RunAndKill kills the child, and both changes must be found.
    RunAndKill([] {
        {
            PlayerPrefs::Transaction outer;
            PlayerPrefs::SetInt("coins", 50);
            PlayerPrefs::DeleteKey("spent");
        }
    });
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 50);
    EXPECT_FALSE(PlayerPrefs::HasKey("spent"));

    {
        // Closing the store (the data folder changed) keeps what was set so far.
        PlayerPrefs::Transaction open;
        PlayerPrefs::SetInt("coins", 7);
        // Closes in the middle of a transaction: the 7 must be committed here. The destructor of
        // `open` runs afterwards, with the store already closed, and must cope with that without a
        // warning.
        PlayerPrefs::Close();
    }
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 7);
    EXPECT_TRUE(_warnings.empty());
}

// The fuzz target's fast path: the same store on a copy of the database's bytes in memory.
TEST_F(PlayerPrefsTest, AnImageOfTheDatabaseOpensInMemoryWithTheSameOutcomes) {
    PlayerPrefs::SetInt("level", 7);
    PlayerPrefs::SetString("name", "Ann");
    PlayerPrefs::Close();
    // Read after Close(), when the committed values are in the main file and no longer in a
    // separate log.
    const std::string file = ReadBytes(PrefsFile());

    PlayerPrefs::OpenImage(file);
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 7);
    EXPECT_TRUE(PlayerPrefs::IsPersistent());
    PlayerPrefs::SetInt("level", 8);
    // Taken while the image is open, so it holds the changed level 8. The file on disk still has
    // 7.
    const std::string image = PlayerPrefs::Image();
    PlayerPrefs::Close();
    EXPECT_EQ(ReadBytes(PrefsFile()), file) << "the file is never touched";
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 7);
    // The read just above opened the store from disk again, so this call also shows that an image
    // replaces a store that is already open.
    PlayerPrefs::OpenImage(image);
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 8);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Ann");
    EXPECT_TRUE(_warnings.empty());

    PlayerPrefs::OpenImage(Garbage(8192, 3));
    EXPECT_FALSE(PlayerPrefs::HasKey("level"));
    EXPECT_TRUE(PlayerPrefs::IsPersistent()) << "a damaged image starts empty, like a damaged file";
    // An ASSERT, because the next line indexes the vector and must not run when it is empty.
    ASSERT_EQ(_warnings.size(), 1u);
    EXPECT_NE(_warnings[0].find("unreadable"), std::string::npos) << _warnings[0];

    std::string newer = file;
    newer[18] = 3;  // opens only for reading
    PlayerPrefs::OpenImage(newer);
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 7);
    EXPECT_TRUE(PlayerPrefs::IsPersistent());
    // Warnings add up over the test: index 0 is the damaged image and index 1 is this read-only
    // one.
    ASSERT_EQ(_warnings.size(), 2u);
    EXPECT_NE(_warnings[1].find("carried its 2 values"), std::string::npos) << _warnings[1];
    PlayerPrefs::Close();
}

// Starts body in a child and kills it after `micros`, wherever it is by then.
void KillAfter(int micros, const std::function<void()>& body) {
    // Closed and flushed before fork for the same reasons as in RunAndKill.
    PlayerPrefs::Close();
    std::fflush(nullptr);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        body();
        for (;;) pause();  // never closes: only the kill ends it
    }
    // The delay counts from the fork, so with 0 the child may die before body has started, and
    // with longer delays it may be opening, writing or already waiting in pause().
    usleep(static_cast<useconds_t>(micros));
    kill(pid, SIGKILL);
    int status = 0;
    // Only reaps the child. How it ended is not checked, unlike in RunAndKill, because any point
    // of body is a valid place to die.
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
}

// Killed at moments spread over the first open (the store being created) and over an open that
// replays a left-over write-ahead log: a committed value is never lost, the store is never taken
// for damaged, and every later run opens it normally.
TEST_F(PlayerPrefsTest, KillsDuringTheFirstOpenAndDuringLogRecoveryLoseNothing) {
    // Takes 21 delays from 0 to 3000 microseconds in steps of 150. Where a kill lands depends on
    // the machine, so the checks must hold for any moment.
    for (int micros = 0; micros <= 3000; micros += 150) {
        PlayerPrefs::ResetForTests();
        // The reset comes first so that the files are not removed under an open store. The empty
        // suffix is the database itself, and fs::remove does not treat a missing file as an error.
        for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(PrefsFile().string() + suffix);
        KillAfter(micros, [] { PlayerPrefs::SetInt("first", 1); });
        // The default equals the value the child writes, so a kill before the commit and one after
        // it both give 1. What matters is that the store opens.
        EXPECT_EQ(PlayerPrefs::GetInt("first", 1), 1) << "killed after " << micros << " us: set or absent";
        PlayerPrefs::SetInt("later", micros);
        EXPECT_TRUE(PlayerPrefs::IsPersistent()) << micros;
    }
    EXPECT_TRUE(AsideFiles(_data).empty());
    // The message after << is evaluated only when the check fails, so front() is not called on an
    // empty vector.
    EXPECT_TRUE(_warnings.empty()) << _warnings.front();

    PlayerPrefs::SetInt("committed", 42);
    for (int micros = 0; micros <= 3000; micros += 150) {
        // A log left behind by a killed writer, then an open that replays it, killed in turn.
        RunAndKill([micros] { PlayerPrefs::SetInt("in the log", micros); });
        // Without a leftover log the next open would have nothing to replay and the round would
        // test nothing.
        ASSERT_TRUE(fs::exists(_data / "prefs.sqlite-wal"));
        // HasKey is called just to open the store, which starts the replay that the kill may cut
        // short.
        KillAfter(micros, [] { PlayerPrefs::HasKey("committed"); });
        PlayerPrefs::ResetForTests();
        EXPECT_EQ(PlayerPrefs::GetInt("committed"), 42) << "killed after " << micros << " us";
        EXPECT_EQ(PlayerPrefs::GetInt("in the log"), micros) << "killed after " << micros << " us";
    }
    EXPECT_TRUE(AsideFiles(_data).empty());
    EXPECT_TRUE(_warnings.empty()) << _warnings.front();
}

// Makes writes fail in a child by capping its file size. The child checks the session's view and
// the parent then checks the file. The limit and the child's warnings end with the child.
TEST_F(PlayerPrefsTest, AFailedWriteKeepsTheValueForTheSessionAndHarmsNothing) {
    PlayerPrefs::SetInt("kept", 1);
    PlayerPrefs::Close();
    std::fflush(nullptr);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // A file size limit just above what the store holds now: the next big write hits it,
        // as it would a full disk.
        int failures = 0;
        // Also opens the store, so the file sizes below are taken with the connection in use.
        if (PlayerPrefs::GetInt("kept") != 1) failures |= 1;
        std::error_code ec;
        const auto walSize = fs::file_size(_data / "prefs.sqlite-wal", ec);
        const auto dbSize = fs::file_size(PrefsFile(), ec);
        const rlim_t cap = static_cast<rlim_t>(std::max(walSize, dbSize) + 64);
        // By default SIGXFSZ ends the process when the limit is passed. Once ignored, write()
        // fails with an error that the store can handle.
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{cap, cap};
        setrlimit(RLIMIT_FSIZE, &limit);
        const std::string big(256 * 1024, 'b');
        PlayerPrefs::SetString("big", big);
        // A second failing write, because the warning must come once and not for each failure.
        PlayerPrefs::SetString("big2", big);
        if (PlayerPrefs::GetString("big") != big) failures |= 2;
        if (_warnings.size() != 1 || _warnings[0].find("cannot write") == std::string::npos) failures |= 4;
        // The failures are separate bits, so one exit code can report several: 6 means the session
        // value was lost and the warnings were wrong.
        _exit(failures);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0)
        << "1: lost the old value, 2: lost the session value, 4: not one warning";

    EXPECT_EQ(PlayerPrefs::GetInt("kept"), 1);
    // The big value lived only in the child's memory, so a new process must not see it.
    EXPECT_FALSE(PlayerPrefs::HasKey("big"));
    EXPECT_TRUE(AsideFiles(_data).empty()) << "a failed write must not damage the store";
    EXPECT_TRUE(_warnings.empty());
}

namespace {

// One way to ruin a store. `make` gets the path where the database belongs, in an empty folder
// with the store closed, and must leave something there that the store cannot use. `name` labels
// failures in the test output.
struct Damage {
    const char* name;
    std::function<void(const fs::path& file)> make;
};

// Pseudo-random bytes that depend only on size and seed, so a test can build the expected content
// again instead of keeping it. Each step takes bits 16 to 23 of the state: seed 1 becomes
// 1103527590, and the first byte is 0xC6. The multiplication may overflow, which is defined for
// unsigned.
std::string Garbage(size_t size, unsigned seed) {
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i) {
        seed = seed * 1103515245u + 12345u;
        bytes[i] = static_cast<char>(seed >> 16);
    }
    return bytes;
}

// A real store with enough rows to span several pages.
void FillStore(int rows) {
    // With 300 rows the values alone take 60,000 bytes, about 15 pages of 4096. Closing moves them
    // from the log into the main file, which the callers then change directly.
    for (int i = 0; i < rows; ++i) PlayerPrefs::SetString("row" + std::to_string(i), std::string(200, 'v'));
    PlayerPrefs::Close();
}

const Damage kDamages[] = {
    {"garbage", [](const fs::path& file) { WriteBytes(file, Garbage(8192, 7)); }},
    {"text file", [](const fs::path& file) { WriteBytes(file, "coins=100\nlevel=3\n"); }},
    {"overwritten page",
     [](const fs::path& file) {
         FillStore(300);
         // With a log still present, SQLite could take good pages from it and the damage would not
         // show.
         ASSERT_FALSE(fs::exists(file.string() + "-wal"));
         std::string bytes = ReadBytes(file);
         ASSERT_GT(bytes.size(), 3 * 4096u);
         std::string junk = Garbage(4096, 11);
         // Replaces bytes 4096 to 8191, the second page. The first page with the file header stays
         // valid, so the file still looks like a database when it is opened.
         bytes.replace(4096, 4096, junk);
         WriteBytes(file, bytes);
     }},
    {"truncated",
     [](const fs::path& file) {
         FillStore(300);
         std::string bytes = ReadBytes(file);
         WriteBytes(file, bytes.substr(0, bytes.size() / 2));
     }},
    {"someone else's tables",
     [](const fs::path& file) {
         sqlite3* db = nullptr;
         ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
         // A sound SQLite file whose prefs table has other columns, so the store's own queries
         // cannot work on it.
         ASSERT_EQ(
             sqlite3_exec(db, "CREATE TABLE prefs (name TEXT, data BLOB); INSERT INTO prefs VALUES (1, 2);",
                          nullptr, nullptr, nullptr),
             SQLITE_OK);
         sqlite3_close(db);
     }},
    // SQLite reports this one as out of memory rather than as a damaged file.
    {"a record claiming an impossible size",
     [](const fs::path& file) {
         sqlite3* db = nullptr;
         ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
         ASSERT_EQ(sqlite3_exec(db,
                                "PRAGMA page_size=512; CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, "
                                "type INTEGER NOT NULL, value) WITHOUT ROWID;",
                                nullptr, nullptr, nullptr),
                   SQLITE_OK);
         sqlite3_close(db);
         std::string bytes = ReadBytes(file);
         // Two pages of 512 bytes: the schema page and the root of prefs. WITHOUT ROWID keeps the
         // primary key in the table's own tree, so there is no third page for an index.
         ASSERT_EQ(bytes.size(), 1024u);
         // The page header starts after the 100-byte file header. On a leaf it takes 8 bytes, so
         // the list of cell offsets begins at byte 108, two bytes each with the high byte first:
         // 0x01 0x2c would mean 300.
         ASSERT_EQ(static_cast<unsigned char>(bytes[100]), 0x0du) << "page 1 is a leaf of the schema table";
         // The payload size of the schema's only record, as a varint of about 2^55.
         const size_t cell =
             static_cast<unsigned char>(bytes[108]) << 8 | static_cast<unsigned char>(bytes[109]);
         ASSERT_LT(cell + 8, bytes.size());
         // In a varint a set top bit means that another byte follows, so seven 0xff bytes run on
         // and 0x7f ends the number. The file keeps its length, because eight bytes replace eight.
         bytes.replace(cell, 8, std::string(7, '\xff') + '\x7f');
         WriteBytes(file, bytes);
     }},
    {"a folder",
     [](const fs::path& file) {
         fs::create_directory(file);
         // A file inside lets the test see that the folder was moved with its contents and not
         // emptied.
         WriteBytes(file / "inside", "keep me");
     }},
};

}  // namespace

// Runs each kind of damage through the same steps: ruin the store, let the first read recover it,
// check the one warning and the file moved aside, then check that the new store keeps a value.
TEST_F(PlayerPrefsTest, ADamagedStoreIsMovedAsideAndTheStoreStartsEmpty) {
    for (const Damage& damage : kDamages) {
        SCOPED_TRACE(damage.name);
        // The store of the previous round must be closed before its folder is deleted.
        PlayerPrefs::Close();
        fs::remove_all(_data);
        fs::create_directories(_data);
        _warnings.clear();
        damage.make(PrefsFile());
        PlayerPrefs::Close();
        const bool wasFile = fs::is_regular_file(PrefsFile());
        // Taken before the first read, because that read is what moves the file away.
        const std::string before = wasFile ? ReadBytes(PrefsFile()) : "";

        EXPECT_EQ(PlayerPrefs::GetInt("coins", 5), 5);
        EXPECT_FALSE(PlayerPrefs::HasKey("row0"));
        EXPECT_TRUE(PlayerPrefs::IsPersistent());
        ASSERT_EQ(_warnings.size(), 1u);
        EXPECT_NE(_warnings[0].find(PrefsFile().string()), std::string::npos) << _warnings[0];
        EXPECT_EQ(_warnings[0].find('\n'), std::string::npos);

        const std::vector<fs::path> aside = AsideFiles(_data);
        ASSERT_EQ(aside.size(), 1u);
        // The warning has to name the new place as well as the old path, so that the old file can
        // be found.
        EXPECT_NE(_warnings[0].find(aside[0].string()), std::string::npos) << _warnings[0];
        if (wasFile) {
            EXPECT_TRUE(ReadBytes(aside[0]) == before) << "the old file must be kept byte for byte";
        } else {
            EXPECT_EQ(ReadBytes(aside[0] / "inside"), "keep me");
        }

        PlayerPrefs::SetInt("coins", 9);
        PlayerPrefs::Close();
        EXPECT_EQ(PlayerPrefs::GetInt("coins", 5), 9);
        EXPECT_EQ(_warnings.size(), 1u) << "the new store must be healthy";
    }
}

// Damages the store twice in a row. The second move must not overwrite the first, even when both
// happen within the same second.
TEST_F(PlayerPrefsTest, RepeatedDamageKeepsEveryOldFile) {
    WriteBytes(PrefsFile(), Garbage(4096, 1));
    EXPECT_FALSE(PlayerPrefs::HasKey("x"));
    PlayerPrefs::Close();
    WriteBytes(PrefsFile(), Garbage(4096, 2));
    EXPECT_FALSE(PlayerPrefs::HasKey("x"));

    const std::vector<fs::path> aside = AsideFiles(_data);
    ASSERT_EQ(aside.size(), 2u);
    std::vector<std::string> contents = {ReadBytes(aside[0]), ReadBytes(aside[1])};
    // Both lists are sorted, so the check does not depend on which aside name each file was given.
    std::sort(contents.begin(), contents.end());
    std::vector<std::string> expected = {Garbage(4096, 1), Garbage(4096, 2)};
    std::sort(expected.begin(), expected.end());
    EXPECT_TRUE(contents == expected);
}

TEST_F(PlayerPrefsTest, ALeftoverJournalIsNotReplayedIntoTheNewStore) {
    // Leaves a log that holds a committed value. If it stayed beside the new database, that value
    // could come back.
    RunAndKill([] { PlayerPrefs::SetInt("from the old store", 1); });
    ASSERT_TRUE(fs::exists(_data / "prefs.sqlite-wal"));
    // The log holds every page, so it would mask a garbled file; a folder in its place cannot be
    // opened at all.
    fs::remove(PrefsFile());
    fs::create_directory(PrefsFile());

    EXPECT_FALSE(PlayerPrefs::HasKey("from the old store"));
    PlayerPrefs::SetInt("new", 2);
    PlayerPrefs::Close();
    EXPECT_FALSE(PlayerPrefs::HasKey("from the old store"));
    EXPECT_EQ(PlayerPrefs::GetInt("new"), 2);
    ASSERT_EQ(AsideFiles(_data).size(), 1u);
    // AsideFiles leaves out names ending in -wal, so the moved log is looked for by itself.
    EXPECT_TRUE(fs::exists(AsideFiles(_data)[0].string() + "-wal")) << "the journal stays with its file";
}

TEST_F(PlayerPrefsTest, WithoutAWritableFolderTheStoreWorksFromMemory) {
    // A plain file where the folder should be: nothing can be created below it, even as root.
    fs::remove_all(_data);
    WriteBytes(_data, "not a folder");

    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetString("b", "x");
    PlayerPrefs::SetFloat("c", 2.0f);
    PlayerPrefs::DeleteKey("b");
    // Has nowhere to write, and must neither fail nor add a second warning.
    PlayerPrefs::Save();
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    EXPECT_EQ(PlayerPrefs::GetFloat("c"), 2.0f);
    EXPECT_FALSE(PlayerPrefs::IsPersistent());
    ASSERT_EQ(_warnings.size(), 1u) << "said once, not on every call";
    EXPECT_NE(_warnings[0].find("memory"), std::string::npos) << _warnings[0];
    EXPECT_EQ(ReadBytes(_data), "not a folder");
}

// Runs body in a child process that has given up root (file permissions do not bind root) and
// returns body's result, or a code above 100 when the child could not run it.
static int RunUnprivileged(const std::function<int()>& body) {
    // Does not close the store, so the caller must do that first. The codes are 101 for a failed
    // fork, 102 for privileges not dropped, 103 for a failed wait and 104 for a child ended by a
    // signal. Body should return 0 to 100 to stay distinct from them.
    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid < 0) return 101;
    if (pid == 0) {
        // The group goes first, because after setuid the process may no longer change its group.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(102);
        _exit(body());
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return 103;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 104;
}

TEST_F(PlayerPrefsTest, AReadOnlyFolderKeepsTheStoredValues) {
    PlayerPrefs::SetInt("level", 7);
    PlayerPrefs::Close();
    ASSERT_EQ(chmod(_root.c_str(), 0755), 0);  // the unprivileged child must reach the folder
    // Read and enter but not write: the database can be opened, but no log or new file can be
    // created beside it.
    ASSERT_EQ(chmod(_data.c_str(), 0555), 0);

    const int result = RunUnprivileged([this] {
        if (PlayerPrefs::GetInt("level") != 7) return 1;
        PlayerPrefs::SetInt("level", 8);
        if (PlayerPrefs::GetInt("level") != 8) return 2;  // kept for the session
        if (PlayerPrefs::IsPersistent()) return 3;
        if (_warnings.size() != 1) return 4;  // said once, not on every set
        PlayerPrefs::Close();
        return 0;
    });
    EXPECT_EQ(result, 0) << "1: stored value not read, 2: set value lost, 3: claims to persist, 4: warnings";

    // Makes the folder writable again before the parent opens the store in it.
    ASSERT_EQ(chmod(_data.c_str(), 0755), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 7) << "the file must be left as it was";
    EXPECT_TRUE(AsideFiles(_data).empty());
}

TEST_F(PlayerPrefsTest, AStoreThatOpensOnlyForReadingIsCarriedIntoANewOne) {
    PlayerPrefs::SetInt("level", 7);
    PlayerPrefs::SetString("name", "Ann");
    PlayerPrefs::Close();
    // Header byte 18 is the write format: above 2, SQLite opens the file only for reading.
    std::string bytes = ReadBytes(PrefsFile());
    ASSERT_GT(bytes.size(), 100u);
    // Byte 19, the read format, is left alone. SQLite would refuse to open the file at all if that
    // one were too high.
    bytes[18] = 3;
    WriteBytes(PrefsFile(), bytes);

    EXPECT_EQ(PlayerPrefs::GetInt("level"), 7);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Ann");
    EXPECT_TRUE(PlayerPrefs::IsPersistent());
    ASSERT_EQ(_warnings.size(), 1u);
    EXPECT_NE(_warnings[0].find("carried its 2 values"), std::string::npos) << _warnings[0];
    const auto aside = AsideFiles(_data);
    ASSERT_EQ(aside.size(), 1u);
    // The changed header byte must still be there too: the values are copied into a new file and
    // the old one is not repaired.
    EXPECT_EQ(ReadBytes(aside[0]), bytes) << "the old file is kept as it was";

    PlayerPrefs::SetInt("level", 8);
    PlayerPrefs::Close();
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 8) << "changes are kept again";
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Ann");
    EXPECT_EQ(_warnings.size(), 1u);
}

TEST_F(PlayerPrefsTest, TheStoreFollowsTheDataFolder) {
    PlayerPrefs::SetInt("where", 1);
    // Switches folders while the store is open. The next call must use the new folder, and the
    // value written in the old one must be there on return.
    ASSERT_TRUE(engine::Storage::SetDataFolder((_root / "other").string()).ok);
    EXPECT_FALSE(PlayerPrefs::HasKey("where"));
    PlayerPrefs::SetInt("where", 2);
    EXPECT_TRUE(fs::is_regular_file(_root / "other" / "prefs.sqlite"));

    ASSERT_TRUE(engine::Storage::SetDataFolder(_data.string()).ok);
    EXPECT_EQ(PlayerPrefs::GetInt("where"), 1);
}

// A store that is fine but cannot be opened for writing now (its log index is a folder, another
// process holds its write lock) keeps the player's saved values and is never moved aside.
TEST_F(PlayerPrefsTest, ABusyOrBlockedStoreKeepsItsSavedValues) {
    PlayerPrefs::SetInt("level", 7);
    PlayerPrefs::Close();

    // A folder, a FIFO or a device in place of the log or its index is not a newer file format,
    // and never waited on: the saved values are read from the file alone, and the log says so.
    const std::pair<const char*, std::function<void(const fs::path&)>> sides[] = {
        {"-shm", [](const fs::path& p) { fs::create_directory(p); }},
        {"-wal", [](const fs::path& p) { fs::create_directory(p); }},
        {"-wal", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); }},
        {"-wal", [](const fs::path& p) { fs::create_symlink("/dev/null", p); }},
        {"-shm", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); }},
    };
    for (const auto& [suffix, make] : sides) {
        const fs::path side = PrefsFile().string() + suffix;
        SCOPED_TRACE(side.string());
        for (const char* s : {"-wal", "-shm"}) fs::remove_all(PrefsFile().string() + s);
        // Both side files were removed just before, so only this one is out of place and the
        // warning can be matched to it.
        make(side);
        PlayerPrefs::ResetForTests();
        _warnings.clear();
        EXPECT_EQ(PlayerPrefs::GetInt("level", -1), 7);
        EXPECT_FALSE(PlayerPrefs::IsPersistent());
        ASSERT_EQ(_warnings.size(), 1u);
        EXPECT_NE(_warnings[0].find(side.string() + " is not a regular file"), std::string::npos)
            << _warnings[0];
        EXPECT_NE(_warnings[0].find("using its 1 saved values"), std::string::npos) << _warnings[0];
        EXPECT_TRUE(AsideFiles(_data).empty());
        // Lets go of the store before the obstacle is removed, so the next round starts from a
        // fresh open.
        PlayerPrefs::ResetForTests();
        fs::remove_all(side);
    }
    _warnings.clear();

    // Another process holds the write lock for longer than the store waits for it.
    int ready[2];
    // The pipe tells the parent when the lock is held. Without it the read below could run before
    // the child has the lock.
    ASSERT_EQ(pipe(ready), 0);
    std::fflush(nullptr);
    const pid_t holder = fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        sqlite3* db = nullptr;
        if (sqlite3_open(PrefsFile().c_str(), &db) != SQLITE_OK ||
            sqlite3_exec(db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) != SQLITE_OK)
            _exit(1);
        (void)!write(ready[1], "x", 1);
        // Keeps the lock until the parent kills the child. The 30 seconds are just an upper limit.
        sleep(30);
        _exit(0);
    }
    char c;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("level", -1), 7) << "a locked store still gives its values";
    EXPECT_FALSE(PlayerPrefs::IsPersistent());
    kill(holder, SIGKILL);
    // Waits until the holder is gone. The system drops a process's file locks when it ends, so the
    // later open finds the store free.
    waitpid(holder, nullptr, 0);
    close(ready[0]);
    close(ready[1]);
    ASSERT_EQ(_warnings.size(), 1u);
    EXPECT_NE(_warnings[0].find("saved values"), std::string::npos) << _warnings[0];
    EXPECT_TRUE(AsideFiles(_data).empty());
    // Makes the next read open the store again, now without the lock in its way.
    PlayerPrefs::ResetForTests();
    EXPECT_EQ(PlayerPrefs::GetInt("level", -1), 7);
    EXPECT_TRUE(PlayerPrefs::IsPersistent()) << "once the lock is gone the store takes changes again";
}
