#pragma once
// The persistent key-value preference store: settings and progress that survive restarts.
//
// Values live in an SQLite database, <data folder>/prefs.sqlite, opened on first use. Every Set,
// DeleteKey and DeleteAll is committed before it returns, so a crash or a killed process right
// after a call keeps it; changes that only make sense together go into one Transaction. A key holds exactly
// one typed value (int, float or string); reading it as another type gives the caller's default, and setting
// it with another type replaces it.
//
// The store never fails the game: a damaged database is moved aside as
// prefs.sqlite.corrupt-<UTC timestamp> (kept for inspection) and the store starts empty; when no
// database can be written at all (read-only folder, full disk, another instance holding the lock)
// the store works from memory for this session. Each case logs one warning.
#include <string>
#include <string_view>

namespace engine {

class PlayerPrefs {
public:
    static int GetInt(const std::string& key, int defaultValue = 0);
    static void SetInt(const std::string& key, int value);
    static float GetFloat(const std::string& key, float defaultValue = 0.0f);
    // Every float is kept exactly, including infinities and NaN.
    static void SetFloat(const std::string& key, float value);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    // Strings are byte strings: any content, embedded zero bytes included.
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    // Every change is already on disk; this folds the write-ahead log into the database file.
    static void Save();

    // Every change made while one lives is committed as one: a crash keeps all of them or none.
    // Reads see the changes at once. A transaction begun inside another joins the outer one,
    // which commits when it ends. Main thread only, like every other call.
    class Transaction {
    public:
        Transaction();
        ~Transaction();
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
    };

    // False while the store works from memory because no database could be written.
    static bool IsPersistent();

    // The store on an in-memory copy of a database file's bytes instead of the data folder's file:
    // the same checks, outcomes and warnings (a damaged image starts the store empty, one that only
    // reads is carried into a new store), and nothing touches the disk. Image() gives the
    // database's bytes back. For the fuzz target, which opens thousands of stores a second;
    // Close ends it.
    static void OpenImage(std::string_view bytes);
    static std::string Image();

    // Closes the database; the next call opens it again in the current data folder. Values held
    // only in memory are dropped.
    static void Close();
    // Close, and a fresh start for the one-time warnings.
    static void ResetForTests();
};

}  // namespace engine
