#include "engine/platform/PlayerPrefs.h"

#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <mutex>
#include <system_error>
#include <unordered_map>
#include <variant>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/PercentEncode.h"
#include "engine/platform/Storage.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// Stored in the type column: never renumber. The variant's index matches.
enum class Kind : int { INT = 0, FLOAT = 1, STRING = 2 };
using Value = std::variant<int, float, std::string>;

constexpr int SCHEMA_VERSION = 1;
constexpr const char* FILE_NAME = "prefs.sqlite";

enum class Mode { CLOSED, DISK, MEMORY };

// DAMAGED: the file is not a usable store and is moved aside. UNWRITABLE: readable but cannot
// take changes. UNAVAILABLE: nothing wrong with the file (full disk, locked, missing folder).
enum class Outcome { OK, DAMAGED, UNWRITABLE, UNAVAILABLE };

struct Attempt {
    Outcome outcome = Outcome::OK;
    std::string error;
};

struct State {
    std::mutex mutex;
    Mode mode = Mode::CLOSED;
    std::string path;
    sqlite3* db = nullptr;
    sqlite3_stmt* put = nullptr;
    sqlite3_stmt* erase = nullptr;
    sqlite3_stmt* eraseAll = nullptr;
    // Reads come from here; on disk every change is written through before this is updated.
    std::unordered_map<std::string, Value> values;
    bool writeWarned = false;
    int transactionDepth = 0;    // open Transaction objects
    bool inTransaction = false;  // an SQLite transaction is open on db
    pid_t ownerPid = 0;          // the process that opened db
    bool closeAtExit = false;
    // Logged once the lock is released, so a log sink may use the store itself.
    std::vector<std::string> pending;
};

// Never destroyed: other statics may still save settings while the process shuts down. Every
// change is committed already, so an unclosed connection loses nothing.
State& TheState() {
    static State* state = new State();
    return *state;
}

// Log lines stay one line even when SQLite's text spans several.
void Warn(State& s, std::string message) {
    for (char& c : message) {
        if (c == '\n' || c == '\r') c = ' ';
    }
    s.pending.push_back("preferences: " + message);
}

void EndTransaction(State& s);

void CloseDb(State& s) {
    if (s.db != nullptr && s.ownerPid != getpid()) {
        // Inherited across fork: closing it here could disturb the parent's connection.
        s.put = s.erase = s.eraseAll = nullptr;
        s.db = nullptr;
        s.inTransaction = false;
        return;
    }
    // Closing with a transaction open would roll it back: what was set is kept instead.
    EndTransaction(s);
    sqlite3_finalize(s.put);
    sqlite3_finalize(s.erase);
    sqlite3_finalize(s.eraseAll);
    s.put = s.erase = s.eraseAll = nullptr;
    sqlite3_close(s.db);
    s.db = nullptr;
}

// SQLite answers "out of memory" for a damaged record that claims an impossible size. Unless
// a small scratch database cannot be made either, the file is to blame, not the memory.
bool MemoryIsShort() {
    sqlite3* probe = nullptr;
    const bool ok = sqlite3_open_v2(":memory:", &probe, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                                    nullptr) == SQLITE_OK &&
                    sqlite3_exec(probe, "CREATE TABLE t (x); INSERT INTO t VALUES (zeroblob(1048576))",
                                 nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(probe);
    return !ok;
}

Attempt Failure(int rc, sqlite3* db, bool existed, const std::string& step) {
    std::string message = step + ": " + (db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    switch (rc & 0xff) {
        case SQLITE_NOMEM:
            return {existed && !MemoryIsShort() ? Outcome::DAMAGED : Outcome::UNAVAILABLE, message};
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
        case SQLITE_FORMAT:
        case SQLITE_MISMATCH:
        case SQLITE_ERROR:  // a valid SQLite file with someone else's tables
            return {existed ? Outcome::DAMAGED : Outcome::UNAVAILABLE, message};
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_CANTOPEN:
        case SQLITE_AUTH:
            return {existed ? Outcome::UNWRITABLE : Outcome::UNAVAILABLE, message};
        default:
            return {Outcome::UNAVAILABLE, message};
    }
}

int Exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

// OK when the database passes; otherwise the first problem found.
Attempt CheckIntegrity(sqlite3* db, bool existed) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA integrity_check(1)", -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return Failure(rc, db, existed, "checking the database");
    rc = sqlite3_step(stmt);
    Attempt result;
    if (rc != SQLITE_ROW) {
        result = Failure(rc, db, existed, "checking the database");
    } else {
        const char* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        std::string verdict = text != nullptr ? text : "";
        if (verdict != "ok") result = {Outcome::DAMAGED, "integrity check failed: " + verdict};
    }
    sqlite3_finalize(stmt);
    return result;
}

// A prefs table with other columns is not ours: it is moved aside before anything writes to it.
Attempt CheckLayout(sqlite3* db, bool existed) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT name FROM pragma_table_info('prefs')", -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return Failure(rc, db, existed, "checking the table");
    std::string columns;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const char* name = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        columns += std::string(columns.empty() ? "" : ",") + (name != nullptr ? name : "");
    }
    Attempt result;
    if (rc != SQLITE_DONE) {
        result = Failure(rc, db, existed, "checking the table");
    } else if (!columns.empty() && columns != "key,type,value") {
        result = {Outcome::DAMAGED, "unexpected table layout (" + columns + ")"};
    }
    sqlite3_finalize(stmt);
    return result;
}

std::string ColumnBytes(sqlite3_stmt* stmt, int column) {
    const char* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
    if (text == nullptr) return {};
    return std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt, column)));
}

Attempt LoadValues(sqlite3* db, bool existed, std::unordered_map<std::string, Value>& values) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM prefs", -1, &stmt, nullptr);
    if (rc != SQLITE_OK) return Failure(rc, db, existed, "reading the preferences");
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        std::string key = ColumnBytes(stmt, 0);
        switch (static_cast<Kind>(sqlite3_column_int(stmt, 1))) {
            case Kind::INT:
                values.insert_or_assign(std::move(key), Value(sqlite3_column_int(stmt, 2)));
                break;
            case Kind::FLOAT: {
                // SQLite turns NaN into NULL on the way in, so NULL reads back as NaN.
                float f = sqlite3_column_type(stmt, 2) == SQLITE_NULL
                              ? std::numeric_limits<float>::quiet_NaN()
                              : static_cast<float>(sqlite3_column_double(stmt, 2));
                values.insert_or_assign(std::move(key), Value(f));
                break;
            }
            case Kind::STRING:
                values.insert_or_assign(std::move(key), Value(ColumnBytes(stmt, 2)));
                break;
            default:
                break;  // a kind from a newer version: left alone in the file
        }
    }
    Attempt result;
    if (rc != SQLITE_DONE) result = Failure(rc, db, existed, "reading the preferences");
    sqlite3_finalize(stmt);
    return result;
}

// Opens (or creates) the store for reading and writing and loads its values.
Attempt PrepareStore(State& s, bool existed);

Attempt OpenReadWrite(State& s, bool existed) {
    int rc = sqlite3_open_v2(s.path.c_str(), &s.db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) return Failure(rc, s.db, existed, "opening");
    sqlite3_busy_timeout(s.db, 2000);
    return PrepareStore(s, existed);
}

// Checks an open database, makes it ours and loads its values.
Attempt PrepareStore(State& s, bool existed) {
    int rc;
    if (Attempt a = CheckIntegrity(s.db, existed); a.outcome != Outcome::OK) return a;
    if (Attempt a = CheckLayout(s.db, existed); a.outcome != Outcome::OK) return a;
    // SQLite falls back to a read-only connection when the file is write-protected.
    if (sqlite3_db_readonly(s.db, "main") == 1) return {Outcome::UNWRITABLE, "the file is read-only"};

    // WAL makes each commit one append; FULL syncs it, so a commit survives a power cut as well.
    if ((rc = Exec(s.db, "PRAGMA journal_mode=WAL")) != SQLITE_OK)
        return Failure(rc, s.db, existed, "switching to WAL");
    if ((rc = Exec(s.db, "PRAGMA synchronous=FULL")) != SQLITE_OK)
        return Failure(rc, s.db, existed, "setting durability");
    rc = Exec(s.db,
              "CREATE TABLE IF NOT EXISTS prefs ("
              "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID");
    if (rc != SQLITE_OK) return Failure(rc, s.db, existed, "creating the table");

    // Also a write probe: a store in a read-only folder fails here rather than on the first Set.
    // A newer version number is kept, not lowered.
    sqlite3_stmt* stmt = nullptr;
    int version = 0;
    if (sqlite3_prepare_v2(s.db, "PRAGMA user_version", -1, &stmt, nullptr) == SQLITE_OK &&
        sqlite3_step(stmt) == SQLITE_ROW) {
        version = sqlite3_column_int(stmt, 0);
    }
    sqlite3_finalize(stmt);
    const std::string setVersion =
        "PRAGMA user_version=" + std::to_string(version > SCHEMA_VERSION ? version : SCHEMA_VERSION);
    if ((rc = Exec(s.db, setVersion.c_str())) != SQLITE_OK) return Failure(rc, s.db, existed, "writing");

    struct {
        sqlite3_stmt** stmt;
        const char* sql;
    } statements[] = {
        {&s.put, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)"},
        {&s.erase, "DELETE FROM prefs WHERE key = ?1"},
        {&s.eraseAll, "DELETE FROM prefs"},
    };
    for (auto& st : statements) {
        rc = sqlite3_prepare_v3(s.db, st.sql, -1, SQLITE_PREPARE_PERSISTENT, st.stmt, nullptr);
        if (rc != SQLITE_OK) return Failure(rc, s.db, existed, "preparing");
    }
    return LoadValues(s.db, existed, s.values);
}

Attempt LoadReadOnlyFrom(State& s, const std::string& name, int flags) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(name.c_str(), &db, flags, nullptr);
    Attempt a;
    if (rc != SQLITE_OK) {
        a = Failure(rc, db, true, "opening read-only");
    } else {
        sqlite3_busy_timeout(db, 2000);
        a = CheckIntegrity(db, true);
        if (a.outcome == Outcome::OK) a = LoadValues(db, true, s.values);
    }
    sqlite3_close(db);
    if (a.outcome != Outcome::OK) s.values.clear();
    return a;
}

Attempt LoadImmutable(State& s) {
    return LoadReadOnlyFrom(s, "file:" + PercentEncode(s.path, "/") + "?immutable=1",
                            SQLITE_OPEN_READONLY | SQLITE_OPEN_URI);
}

// For a store that is fine but cannot take changes: its values are still the player's.
Attempt LoadReadOnly(State& s, bool brokenSideFile = false) {
    // A folder, FIFO or device in place of the log holds no log to replay: the file alone is the
    // store, and SQLite must not be let near the side file.
    if (brokenSideFile) return LoadImmutable(s);
    Attempt a = LoadReadOnlyFrom(s, s.path, SQLITE_OPEN_READONLY);
    if (a.outcome != Outcome::UNWRITABLE) return a;
    // Reading a WAL store normally needs lock files beside it, which a read-only folder cannot
    // hold. With no log left to replay, the file alone is the whole store.
    std::error_code ec;
    if (fs::exists(s.path + "-wal", ec)) return a;
    Attempt b = LoadImmutable(s);
    return b.outcome == Outcome::OK ? b : a;
}

// Renames the damaged file to <path>.corrupt-<stamp> (with its journal beside it) and gives
// that name. A leftover journal must not stay next to the new store: SQLite would replay it
// into the fresh file.
Result<std::string> MoveAside(const std::string& path) {
    std::error_code ec;
    // A name whose journal is still about would have it replayed into the kept file.
    const std::string aside = Storage::AsideName(path, [&ec](const std::string& name) {
        return fs::exists(fs::symlink_status(name, ec)) || fs::exists(fs::symlink_status(name + "-wal", ec));
    });
    fs::rename(path, aside, ec);
    if (ec) {
        return Result<std::string>::Failure(ec.message());
    }
    for (const char* suffix : {"-wal", "-journal"}) {
        const std::string side = path + suffix;
        if (!fs::exists(fs::symlink_status(side, ec))) continue;
        fs::rename(side, aside + suffix, ec);
        if (ec) fs::remove(side, ec);
        if (ec) {
            return Result<std::string>::Failure("cannot remove " + side + ": " + ec.message());
        }
    }
    fs::remove(path + "-shm", ec);  // only an index into the journal; rebuilt on open
    return Result<std::string>::Success(aside);
}

// The store's write-ahead log and its index must be regular files when present; a folder or a
// device there makes SQLite fail in ways that look like a damaged store. Empty when all is well.
std::string BrokenSideFile(const std::string& path) {
    for (const char* suffix : {"-wal", "-shm"}) {
        std::error_code ec;
        const fs::file_status st = fs::symlink_status(path + suffix, ec);
        if (fs::exists(st) && !fs::is_regular_file(st)) return path + suffix;
    }
    return {};
}

// Inside a transaction the change waits for the commit; a failure is said once either way.
void WriteWarning(State& s, const std::string& error) {
    if (s.writeWarned) return;
    s.writeWarned = true;
    Warn(s, "cannot write to " + s.path + " (" + error + "); changes made now may not be kept");
}

// A failed write keeps the value in memory for this session and says so once.
void Commit(State& s, sqlite3_stmt* stmt) {
    int rc = sqlite3_step(stmt);
    const std::string error = rc == SQLITE_DONE ? "" : sqlite3_errmsg(s.db);
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    if (rc != SQLITE_DONE) WriteWarning(s, error);
}

void BeginTransaction(State& s) {
    if (s.mode != Mode::DISK || s.db == nullptr || s.inTransaction) return;
    // IMMEDIATE takes the write lock now, so the commit cannot find it taken.
    if (Exec(s.db, "BEGIN IMMEDIATE") == SQLITE_OK)
        s.inTransaction = true;
    else
        WriteWarning(s, sqlite3_errmsg(s.db));
}

void EndTransaction(State& s) {
    if (!s.inTransaction) return;
    s.inTransaction = false;
    if (s.db == nullptr) return;
    if (Exec(s.db, "COMMIT") == SQLITE_OK) return;
    WriteWarning(s, sqlite3_errmsg(s.db));
    Exec(s.db, "ROLLBACK");
}

// Writes one value through to the open store.
void Write(State& s, const std::string& key, const Value& value) {
    sqlite3_stmt* st = s.put;
    sqlite3_bind_text64(st, 1, key.data(), key.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    sqlite3_bind_int(st, 2, static_cast<int>(value.index()));
    if (const int* i = std::get_if<int>(&value)) {
        sqlite3_bind_int(st, 3, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
        if (std::isnan(*f)) {
            sqlite3_bind_null(st, 3);
        } else {
            sqlite3_bind_double(st, 3, static_cast<double>(*f));
        }
    } else {
        const std::string& text = std::get<std::string>(value);
        sqlite3_bind_text64(st, 3, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    }
    Commit(s, st);
}

// Both the file and its folder take changes from us, so a store that still opens only for
// reading says so itself (a newer file format, or a damaged header).
bool WritableHere(const std::string& path) {
    return access(path.c_str(), W_OK) == 0 && access(fs::path(path).parent_path().c_str(), W_OK) == 0;
}

// Keeps the old file aside untouched and carries its values into a new store, so the player
// loses nothing and changes are kept again. False leaves the state as it was (values loaded).
bool CarryIntoNewStore(State& s, std::string& aside) {
    auto moved = MoveAside(s.path);
    if (!moved) return false;
    aside = moved.value;
    auto carried = std::move(s.values);
    s.values.clear();
    if (OpenReadWrite(s, false).outcome != Outcome::OK) {
        CloseDb(s);
        s.values = std::move(carried);
        return false;
    }
    s.mode = Mode::DISK;
    Exec(s.db, "BEGIN");
    for (const auto& [key, value] : carried) Write(s, key, value);
    Exec(s.db, "COMMIT");
    s.values = std::move(carried);
    return true;
}

constexpr const char* IMAGE_NAME = "a database image";

// An in-memory connection holding a copy of `bytes`; null when SQLite could not make one.
sqlite3* OpenImageDb(std::string_view bytes, bool readOnly) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(":memory:", &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return nullptr;
    }
    if (bytes.empty()) return db;
    auto* copy = static_cast<unsigned char*>(sqlite3_malloc64(bytes.size()));
    if (copy == nullptr) {
        sqlite3_close(db);
        return nullptr;
    }
    std::memcpy(copy, bytes.data(), bytes.size());
    // A memory database has no write-ahead log: a WAL file's header is read as a rollback one
    // (bytes 18 and 19 are the write and read formats; 2 means WAL, above 2 a newer format).
    for (size_t at : {size_t{18}, size_t{19}})
        if (bytes.size() > at && copy[at] == 2) copy[at] = 1;
    const unsigned flags = SQLITE_DESERIALIZE_FREEONCLOSE |
                           (readOnly ? SQLITE_DESERIALIZE_READONLY : SQLITE_DESERIALIZE_RESIZEABLE);
    if (sqlite3_deserialize(db, "main", copy, static_cast<sqlite3_int64>(bytes.size()),
                            static_cast<sqlite3_int64>(bytes.size()), flags) != SQLITE_OK) {
        sqlite3_close(db);  // the copy was freed by the failed call
        return nullptr;
    }
    return db;
}

// The store on an image, with the same checks and outcomes as on a file.
void OpenOnImage(State& s, std::string_view bytes) {
    s.ownerPid = getpid();
    s.path = IMAGE_NAME;
    s.writeWarned = false;
    s.values.clear();
    const bool existed = !bytes.empty();
    Attempt a{Outcome::UNAVAILABLE, "out of memory"};
    if ((s.db = OpenImageDb(bytes, false)) != nullptr) a = PrepareStore(s, existed);
    if (a.outcome == Outcome::OK) {
        s.mode = Mode::DISK;
        return;
    }
    CloseDb(s);
    s.values.clear();
    if (a.outcome == Outcome::UNWRITABLE) {
        // Readable but not writable (a newer format): its values go into a new store.
        if (sqlite3* ro = OpenImageDb(bytes, true)) {
            Attempt r = CheckIntegrity(ro, true);
            if (r.outcome == Outcome::OK) r = LoadValues(ro, true, s.values);
            sqlite3_close(ro);
            if (r.outcome == Outcome::OK) {
                auto carried = std::move(s.values);
                s.values.clear();
                if ((s.db = OpenImageDb({}, false)) != nullptr &&
                    PrepareStore(s, false).outcome == Outcome::OK) {
                    s.mode = Mode::DISK;
                    Exec(s.db, "BEGIN");
                    for (const auto& [key, value] : carried) Write(s, key, value);
                    Exec(s.db, "COMMIT");
                    s.values = std::move(carried);
                    Warn(s, std::string(IMAGE_NAME) + " opens only for reading; carried its " +
                                std::to_string(s.values.size()) + " values into a new store");
                    return;
                }
                CloseDb(s);
                s.values = std::move(carried);
                s.mode = Mode::MEMORY;
                return;
            }
            s.values.clear();
        }
        a.outcome = Outcome::DAMAGED;
    }
    if (a.outcome == Outcome::DAMAGED) {
        if ((s.db = OpenImageDb({}, false)) != nullptr && PrepareStore(s, false).outcome == Outcome::OK) {
            s.mode = Mode::DISK;
            Warn(s, std::string(IMAGE_NAME) + " was unreadable (" + a.error +
                        "); started with empty preferences");
            return;
        }
        CloseDb(s);
        s.values.clear();
    }
    s.mode = Mode::MEMORY;
    Warn(s, "cannot open " + std::string(IMAGE_NAME) + " (" + a.error + "); working from memory");
}

void Open(State& s) {
    if (!s.closeAtExit) {
        // A clean close folds the log back into the file; the store stays usable afterwards.
        s.closeAtExit = true;
        std::atexit([] { PlayerPrefs::Close(); });
    }
    s.ownerPid = getpid();
    s.path = Storage::DataFolder() + "/" + FILE_NAME;
    s.writeWarned = false;
    s.values.clear();
    std::error_code ec;
    const fs::file_status status = fs::status(s.path, ec);
    const bool existed = fs::exists(status);

    Attempt a;
    bool brokenSide = false;
    if (existed && !fs::is_regular_file(status)) {
        a = {Outcome::DAMAGED, "not a regular file"};
    } else if (std::string side = BrokenSideFile(s.path); existed && !side.empty()) {
        // Nothing wrong with the store itself: it must not be taken for a damaged one.
        a = {Outcome::UNAVAILABLE, side + " is not a regular file"};
        brokenSide = true;
    } else {
        a = OpenReadWrite(s, existed);
    }
    if (a.outcome == Outcome::OK) {
        s.mode = Mode::DISK;
        return;
    }
    CloseDb(s);
    s.values.clear();
    s.mode = Mode::MEMORY;

    if (a.outcome == Outcome::UNWRITABLE) {
        Attempt r = LoadReadOnly(s);
        if (r.outcome == Outcome::OK) {
            std::string aside;
            if (WritableHere(s.path) && CarryIntoNewStore(s, aside)) {
                Warn(s, s.path + " opens only for reading (a newer format or a damaged header); kept it as " +
                            aside + " and carried its " + std::to_string(s.values.size()) +
                            " values into a new store");
                return;
            }
            Warn(s, s.path + " cannot be written (" + a.error +
                        "); using its values, but changes made now will not be kept");
            return;
        }
        a = {Outcome::DAMAGED, a.error + "; " + r.error};
    }
    if (a.outcome == Outcome::DAMAGED) {
        auto moved = MoveAside(s.path);
        const std::string& aside = moved.value;
        if (!moved) {
            Warn(s, s.path + " is unreadable (" + a.error + ") and cannot be moved aside (" + moved.error +
                        "); working from memory, changes made now will not be kept");
            return;
        }
        Attempt fresh = OpenReadWrite(s, false);
        if (fresh.outcome == Outcome::OK) {
            s.mode = Mode::DISK;
            Warn(s, s.path + " was unreadable (" + a.error + "); kept it as " + aside +
                        " and started with empty preferences");
            return;
        }
        CloseDb(s);
        s.values.clear();
        Warn(s, s.path + " was unreadable (" + a.error + "); kept it as " + aside +
                    ", but a new store cannot be created (" + fresh.error +
                    "); working from memory, changes made now will not be kept");
        return;
    }
    // A full disk, a lock held elsewhere or a broken side file: the saved values are still the
    // player's, so read them rather than start from defaults.
    if (existed) {
        if (Attempt r = LoadReadOnly(s, brokenSide); r.outcome == Outcome::OK) {
            Warn(s, "cannot open " + s.path + " for writing (" + a.error + "); using its " +
                        std::to_string(s.values.size()) +
                        " saved values, but changes made now will not be kept");
            return;
        }
        s.values.clear();
    }
    Warn(s, "cannot open " + s.path + " (" + a.error +
                "); working from memory, changes made now will not be kept");
}

// Holds the store's lock for one call, opening the store first unless told not to.
class Session {
public:
    explicit Session(bool open = true) : _state(TheState()), _lock(_state.mutex) {
        if (open && _state.mode == Mode::CLOSED) Open(_state);
    }
    ~Session() {
        std::vector<std::string> lines;
        lines.swap(_state.pending);
        _lock.unlock();
        for (const std::string& line : lines) Debug::LogWarning(line);
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    State& operator*() { return _state; }
    State* operator->() { return &_state; }

private:
    State& _state;
    std::unique_lock<std::mutex> _lock;
};

void Put(const std::string& key, Value value) {
    Session session;
    State& s = *session;
    if (s.mode == Mode::DISK) Write(s, key, value);
    s.values.insert_or_assign(key, std::move(value));
}

template <typename T>
T Get(const std::string& key, const T& defaultValue) {
    Session session;
    State& s = *session;
    auto it = s.values.find(key);
    if (it == s.values.end()) return defaultValue;
    if (const T* v = std::get_if<T>(&it->second)) return *v;
    return defaultValue;
}

}  // namespace

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    return Get<int>(key, defaultValue);
}
void PlayerPrefs::SetInt(const std::string& key, int value) {
    Put(key, Value(value));
}

float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    return Get<float>(key, defaultValue);
}
void PlayerPrefs::SetFloat(const std::string& key, float value) {
    Put(key, Value(value));
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    return Get<std::string>(key, defaultValue);
}
void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    Put(key, Value(value));
}

bool PlayerPrefs::HasKey(const std::string& key) {
    Session session;
    return session->values.contains(key);
}

void PlayerPrefs::DeleteKey(const std::string& key) {
    Session session;
    State& s = *session;
    if (s.mode == Mode::DISK) {
        sqlite3_bind_text64(s.erase, 1, key.data(), key.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
        Commit(s, s.erase);
    }
    s.values.erase(key);
}

void PlayerPrefs::DeleteAll() {
    Session session;
    State& s = *session;
    if (s.mode == Mode::DISK) Commit(s, s.eraseAll);
    s.values.clear();
}

void PlayerPrefs::Save() {
    Session session;
    State& s = *session;
    if (s.mode == Mode::DISK)
        sqlite3_wal_checkpoint_v2(s.db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
}

bool PlayerPrefs::IsPersistent() {
    Session session;
    return session->mode == Mode::DISK;
}

PlayerPrefs::Transaction::Transaction() {
    Session session;
    if (session->transactionDepth++ == 0) BeginTransaction(*session);
}

PlayerPrefs::Transaction::~Transaction() {
    Session session(false);
    if (session->transactionDepth > 0 && --session->transactionDepth == 0) EndTransaction(*session);
}

void PlayerPrefs::OpenImage(std::string_view bytes) {
    Session session(false);
    State& s = *session;
    CloseDb(s);
    OpenOnImage(s, bytes);
}

std::string PlayerPrefs::Image() {
    Session session;
    State& s = *session;
    if (s.mode != Mode::DISK || s.db == nullptr) return {};
    sqlite3_int64 size = 0;
    unsigned char* bytes = sqlite3_serialize(s.db, "main", &size, 0);
    if (bytes == nullptr) return {};
    std::string image(reinterpret_cast<const char*>(bytes), static_cast<size_t>(size));
    sqlite3_free(bytes);
    return image;
}

void PlayerPrefs::Close() {
    Session session(false);
    State& s = *session;
    CloseDb(s);
    s.values.clear();
    s.mode = Mode::CLOSED;
}

void PlayerPrefs::ResetForTests() {
    Close();
}

}  // namespace engine
