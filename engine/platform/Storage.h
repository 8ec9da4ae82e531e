#pragma once
// The per-user data folder and crash-safe file writes.
//
// Everything the game keeps between runs (preferences, high scores, analytics lines) lives in one
// folder. Files there are replaced atomically, so a crash or a full disk in the middle of a save
// leaves the previous version readable instead of a half-written file.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Result.h"

namespace engine {

// File operations never throw: they return a Result whose error names the path and the reason.

// What ReadFile returns: the file's bytes as the value. notFound tells "the file does not
// exist" (a normal first run) apart from a file that exists but cannot be read.
struct ReadResult : Result<std::string> {
    bool notFound = false;
};

class Storage {
public:
    // The per-user data folder, without a trailing separator, created on first use. Unless
    // overridden it is the platform's preference folder for the game; where the platform gives
    // none, the same place: $XDG_DATA_HOME/Kestrum/Hollowtide or ~/.local/share/Kestrum/Hollowtide.
    static std::string DataFolder();

    // Makes path (made absolute) the data folder, creating it and its parents. On failure the
    // current folder stays. The preference store is closed when the folder changes, so its
    // next use opens the store in the new folder.
    static Result<> SetDataFolder(const std::string& path);

    // Replaces the file at path with bytes: a temporary file in the same folder is written,
    // flushed to the disk and renamed over the target. On any failure the old file is untouched
    // and no temporary file is left behind. The folder must exist. An existing file keeps its
    // permission bits; a new one gets 0644.
    static Result<> WriteFileAtomic(const std::string& path, std::string_view bytes);
    static Result<> WriteFileAtomic(const std::string& path, std::span<const std::uint8_t> bytes);

    // The whole content of a regular file: anything else (a folder, a FIFO, a device, a link to
    // one) is refused without waiting on it, and so is a file larger than maxBytes.
    static ReadResult ReadFile(const std::string& path, std::size_t maxBytes = SIZE_MAX);

    // Where a damaged file is kept for inspection: <path>.corrupt-<UTC stamp>, with -1, -2, ...
    // added while `taken` says the name is in use (by default: something exists there).
    static std::string AsideName(const std::string& path,
                                 const std::function<bool(const std::string&)>& taken = {});

    // One running game per data folder: a second one writing the values it holds back over the
    // first one's would lose coins and scores. The lock is the file LOCK_FILE in the folder,
    // locked (flock) for the rest of the process's life; the kernel drops it when the process
    // ends in any way, so a crash never leaves a stale lock. The file holds the holder's id.
    static constexpr const char* LOCK_FILE = "hollowtide.lock";
    struct LockResult : Result<> {
        int holder = 0;              // the process holding the folder, when known
        bool heldElsewhere = false;  // another process holds it (error says which)
    };
    // Takes the lock of the current data folder. Fails with heldElsewhere when another process
    // holds it; fails without it when no lock can be taken there (a read-only folder, something
    // that is not a file in the lock's place), which leaves the folder unguarded.
    static LockResult LockDataFolder();

    // Removes the temporary files that writes cut short by a kill left in the data folder (regular
    // files named like the atomic writer's, nothing else) and returns how many. Only for the
    // process holding the folder's lock: another game's write in progress would lose its file.
    static int RemoveStaleTemporaries();

    // Forgets the override and the resolved folder (the next DataFolder() resolves again) and
    // closes the preference store.
    static void ResetForTests();
};

}  // namespace engine
