/*
 * Checks how files are saved, read and moved aside, and how the data folder is chosen. A save must
 * replace the whole target or leave it as it was, so tests compare both the content and the folder
 * listing, where a leftover temporary file would show. Failures come back as results whose error
 * text names the path, and only the default folder lookup reports through the fixture's
 * `_warnings`. Tests that change environment variables put them back, since the whole process
 * shares them.
 */
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <vector>

#include "PrefsFixture.h"
#include "engine/io/AtomicFile.h"

namespace fs = std::filesystem;
using engine::Storage;

using StorageTest = PrefsFixture;

TEST_F(StorageTest, WriteFileAtomicReplacesTheWholeFile) {
    const std::string path = (_data / "hs.dat").string();
    std::string everyByte;
    // 300 rounds of all 256 byte values give 76,800 bytes, including NUL and newline, so text
    // handling or an early stop would change the content.
    for (int round = 0; round < 300; ++round) {
        for (int b = 0; b < 256; ++b) everyByte += static_cast<char>(b);
    }
    ASSERT_TRUE(Storage::WriteFileAtomic(path, everyByte).ok);
    EXPECT_EQ(Storage::ReadFile(path).value, everyByte);

    // Shorter content must not keep the old tail.
    ASSERT_TRUE(Storage::WriteFileAtomic(path, std::string_view("1\n0\n")).ok);
    engine::ReadResult read = Storage::ReadFile(path);
    ASSERT_TRUE(read.ok) << read.error;
    EXPECT_EQ(read.value, "1\n0\n");

    // The player's chosen permissions survive a save; the byte overload writes the same way.
    ASSERT_EQ(chmod(path.c_str(), 0600), 0);
    const std::vector<std::uint8_t> raw = {0, 1, 2, 255};
    ASSERT_TRUE(Storage::WriteFileAtomic(path, std::span<const std::uint8_t>(raw)).ok);
    // The length is needed because the literal starts with a NUL and would otherwise give an empty
    // string.
    EXPECT_EQ(Storage::ReadFile(path).value, std::string("\0\1\2\xff", 4));
    struct stat st {};
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    // The mask keeps the permission bits and drops the file type bits. A replacement made with
    // default permissions would not show 0600 here.
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // Empty content is a valid save: the file must exist and read back as a success.
    ASSERT_TRUE(Storage::WriteFileAtomic((_data / "empty").string(), std::string_view()).ok);
    EXPECT_TRUE(Storage::ReadFile((_data / "empty").string()).ok);
    EXPECT_EQ(FolderEntries(_data), (std::vector<std::string>{"empty", "hs.dat"}))
        << "no temporary files left";
}

TEST_F(StorageTest, WriteIntoAMissingFolderFails) {
    const std::string path = (_data / "missing" / "hs.dat").string();
    engine::Result<> result = Storage::WriteFileAtomic(path, std::string_view("x"));
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find(path), std::string::npos) << result.error;
    // A save does not create missing parent folders, not even as a side effect of failing.
    EXPECT_FALSE(fs::exists(_data / "missing"));
}

TEST_F(StorageTest, WhenTheRenameFailsTheTargetIsUntouched) {
    // A non-empty folder cannot be replaced by a file: the rename itself fails, even as root.
    const fs::path target = _data / "hs.dat";
    fs::create_directory(target);
    // The temporary stream closes at the end of the statement, so "old" is on disk before the save
    // is tried.
    std::ofstream(target / "keep") << "old";

    engine::Result<> result = Storage::WriteFileAtomic(target.string(), std::string_view("new content"));
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find(target.string()), std::string::npos) << result.error;
    EXPECT_EQ(Storage::ReadFile((target / "keep").string()).value, "old");
    EXPECT_EQ(FolderEntries(_data), std::vector<std::string>{"hs.dat"}) << "no temporary files left";
}

TEST_F(StorageTest, WhenTheDiskFillsUpMidWriteTheOldFileStays) {
    const std::string path = (_data / "hs.dat").string();
    ASSERT_TRUE(Storage::WriteFileAtomic(path, std::string_view("1\n1\n0\n")).ok);

    // A file size limit makes write() fail part way, as a full disk would.
    std::fflush(nullptr);
    // The limit is set in a child because it holds for the whole process and would hit later tests
    // too.
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        signal(SIGXFSZ, SIG_IGN);
        // The old file has 6 bytes and the new content 65,536, so writing stops at 16 bytes, part
        // way through the new content.
        rlimit limit{16, 16};
        setrlimit(RLIMIT_FSIZE, &limit);
        engine::Result<> r = Storage::WriteFileAtomic(path, std::string(64 * 1024, 'n'));
        // Success for the child means that the save failed and its error names the path. Any other
        // outcome exits with 1.
        _exit(!r.ok && r.error.find(path) != std::string::npos ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the failed write must be reported with the path";
    EXPECT_EQ(Storage::ReadFile(path).value, "1\n1\n0\n");
    EXPECT_EQ(FolderEntries(_data), std::vector<std::string>{"hs.dat"}) << "no temporary files left";
}

TEST_F(StorageTest, StaleTemporariesOfInterruptedSavesAreRemoved) {
    // Shows the shape that is cleaned up: a leading dot, a name, ".tmp-" and six letters or
    // digits. Five characters, an underscore, no leading dot or no name before ".tmp-" each keep
    // the file.
    const struct {
        const char* name;
        bool removed;
    } files[] = {
        {".hs.dat.tmp-Ab3dE9", true},
        {".prefs.json.tmp-000000", true},
        {".hs.dat.tmp-Ab3dE", false},  // not the writer's shape
        {".hs.dat.tmp-Ab3d_9", false},
        {"hs.dat.tmp-Ab3dE9", false},  // not hidden
        {"hs.dat", false},
        {".tmp-Ab3dE9", false},
    };
    for (const auto& f : files) std::ofstream(_data / f.name) << "x";
    fs::create_directory(_data / ".folder.tmp-abcdef");  // a folder is not one of ours
    // The link's own name fits and it points to a regular file, so following it would make it look
    // removable. The link itself has to be judged.
    fs::create_symlink(_data / "hs.dat", _data / ".link.tmp-abcdef");
    // Two of the listed names are marked as removed, and the count must not include the folder or
    // the link.
    EXPECT_EQ(Storage::RemoveStaleTemporaries(), 2);
    for (const auto& f : files) EXPECT_EQ(fs::exists(_data / f.name), !f.removed) << f.name;
    EXPECT_TRUE(fs::is_directory(_data / ".folder.tmp-abcdef"));
    EXPECT_TRUE(fs::is_symlink(_data / ".link.tmp-abcdef"));
    EXPECT_EQ(Storage::RemoveStaleTemporaries(), 0);

    // What the writer leaves on failure is exactly this shape.
    EXPECT_TRUE(engine::IsAtomicTemporaryName(".hs.dat.tmp-q1W2e3"));
}

TEST_F(StorageTest, ReadFileTellsMissingFromUnreadable) {
    const std::string missing = (_data / "hs.dat").string();
    engine::ReadResult r = Storage::ReadFile(missing);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.notFound);
    EXPECT_NE(r.error.find(missing), std::string::npos) << r.error;

    // A folder exists but cannot be read as a file. That must not set notFound, or a caller would
    // take an unreadable save for one that was never made.
    r = Storage::ReadFile(_data.string());
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.notFound);
    EXPECT_NE(r.error.find(_data.string()), std::string::npos) << r.error;
}

TEST_F(StorageTest, SetDataFolderCreatesTheFolder) {
    const fs::path nested = _root / "a" / "b" / "c";
    // The trailing slash is added on purpose, and the stored folder must come back without it.
    ASSERT_TRUE(Storage::SetDataFolder(nested.string() + "/").ok);
    EXPECT_EQ(Storage::DataFolder(), nested.string()) << "no trailing separator";
    EXPECT_TRUE(fs::is_directory(nested));

    std::ofstream(_root / "file") << "x";
    for (const std::string& bad :
         {(_root / "file").string(), (_root / "file" / "below").string(), std::string()}) {
        // Covers a plain file, a path below a plain file and an empty path. None of them can
        // become a folder.
        engine::Result<> r = Storage::SetDataFolder(bad);
        EXPECT_FALSE(r.ok) << bad;
        EXPECT_NE(r.error.find(bad), std::string::npos) << r.error;
        EXPECT_EQ(Storage::DataFolder(), nested.string()) << "a failed override keeps the folder";
    }
}

TEST_F(StorageTest, TheDefaultFolderIsTheUsersDataFolder) {
    const char* old = std::getenv("XDG_DATA_HOME");
    // Copies the text, because the pointer from getenv may stop being valid once setenv changes
    // the variable.
    const std::optional<std::string> saved = old ? std::optional<std::string>(old) : std::nullopt;
    auto defaultFolderUnder = [](const fs::path& xdg) {
        setenv("XDG_DATA_HOME", xdg.c_str(), 1);
        // Drops the folder already chosen, so that DataFolder() looks at the environment again.
        Storage::ResetForTests();
        return Storage::DataFolder();
    };

    const fs::path xdg = _root / "xdg";
    const std::string folder = defaultFolderUnder(xdg);
    // A file in the way makes the platform's lookup fail; the fallback must name the same place,
    // or the player's saves would seem lost whenever that happens.
    std::ofstream(_root / "blocked") << "x";
    const std::string fallback = defaultFolderUnder(_root / "blocked");
    // Restored before the checks, so a failing ASSERT cannot leave the variable changed for later
    // tests.
    if (saved) {
        setenv("XDG_DATA_HOME", saved->c_str(), 1);
    } else {
        unsetenv("XDG_DATA_HOME");
    }
    EXPECT_EQ(folder, (xdg / "Kestrum" / "Hollowtide").string());
    EXPECT_TRUE(fs::is_directory(folder)) << "created on first use";
    EXPECT_EQ(fallback, (_root / "blocked" / "Kestrum" / "Hollowtide").string());
    // Just the blocked lookup may warn; the first one, which created its folder, must stay silent.
    ASSERT_EQ(_warnings.size(), 1u);
    EXPECT_NE(_warnings[0].find("cannot create the data folder " + fallback), std::string::npos)
        << _warnings[0];
}

// Paths from the user or the environment that the file system refuses: each is a clear
// failure, never an exception out of the data-folder set-up.
TEST_F(StorageTest, HostileDataFoldersAreRefusedWithAReason) {
    // A link that points to itself, so resolving any path through it fails with an error instead
    // of reaching a folder.
    fs::create_directory_symlink(_root / "loop", _root / "loop");
    // Common file systems allow 255 bytes for one name, so 300 is refused.
    const std::string longName(300, 'x');
    const std::pair<std::string, const char*> cases[] = {
        {(_root / longName).string(), "a name longer than the file system allows"},
        {(_root / "loop" / "data").string(), "inside a symlink loop"},
        {(_root / "loop").string(), "a symlink loop itself"},
    };
    for (const auto& [path, what] : cases) {
        engine::Result<> r;
        EXPECT_NO_THROW(r = Storage::SetDataFolder(path)) << what;
        EXPECT_FALSE(r.ok) << what;
        EXPECT_NE(r.error.find("cannot use"), std::string::npos) << what << ": " << r.error;
        // A refused folder must leave the current one in use, so saving can go on where it did
        // before.
        EXPECT_EQ(Storage::DataFolder(), _data.string()) << what << ": the folder stays";
    }
}

// By the XDG rules an empty or relative XDG_DATA_HOME counts as unset (saves go under HOME), and
// one inside a symlink loop is a warning, not a crash.
TEST_F(StorageTest, InvalidXdgDataHomeMeansUnset) {
    // Tells an unset variable (nullopt) from one set to an empty string, so each can be put back
    // exactly as it was.
    auto saveVar = [](const char* name) {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    const auto savedXdg = saveVar("XDG_DATA_HOME"), savedHome = saveVar("HOME");
    const fs::path home = _root / "home";
    // HOME points into the test's own folder, so the fallback does not create anything in the real
    // home.
    setenv("HOME", home.c_str(), 1);
    fs::create_directory_symlink(_root / "loop", _root / "loop");
    const std::string underHome = (home / ".local" / "share" / "Kestrum" / "Hollowtide").string();
    const std::pair<std::string, std::string> cases[] = {
        {"", underHome},
        {"relative/share", underHome},
        {(_root / "loop" / "share").string(), (_root / "loop" / "share" / "Kestrum" / "Hollowtide").string()},
    };
    for (const auto& [xdg, expected] : cases) {
        setenv("XDG_DATA_HOME", xdg.c_str(), 1);
        // Needed in each round, or DataFolder() could go on returning the folder found in the
        // round before.
        Storage::ResetForTests();
        std::string folder;
        EXPECT_NO_THROW(folder = Storage::DataFolder()) << "\"" << xdg << "\"";
        EXPECT_EQ(folder, expected) << "\"" << xdg << "\"";
    }
    savedXdg ? setenv("XDG_DATA_HOME", savedXdg->c_str(), 1) : unsetenv("XDG_DATA_HOME");
    savedHome ? setenv("HOME", savedHome->c_str(), 1) : unsetenv("HOME");
    EXPECT_TRUE(fs::is_directory(underHome)) << "created under HOME";
    EXPECT_FALSE(_warnings.empty()) << "the folder in a symlink loop is reported";
}

// Only regular files are replaced: a device, a FIFO or a folder in the target's place is refused
// and left as it is (as root, a plain rename would turn /dev/full into a regular file).
TEST_F(StorageTest, OnlyRegularFilesAreReplaced) {
    const fs::path fifo = _root / "fifo", folder = _root / "folder";
    // Opening a FIFO for writing normally waits for a reader, and there is none here. A save that
    // simply opened its target would hang.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    fs::create_directory(folder);
    for (const fs::path& target : {fifo, folder, fs::path("/dev/full"), fs::path("/dev/null")}) {
        auto r = Storage::WriteFileAtomic(target.string(), std::string_view("bytes"));
        EXPECT_FALSE(r.ok) << target;
        EXPECT_NE(r.error.find("not a regular file"), std::string::npos) << r.error;
    }
    // The error alone is not enough: the targets must still be what they were before the attempts.
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
}

TEST_F(StorageTest, AsideNamesAreStampedAndNeverTaken) {
    const std::string path = (_data / "hs.dat").string();
    const std::string first = Storage::AsideName(path);
    const std::string prefix = path + ".corrupt-";
    // rfind with position 0 can match only at the start, so this is a prefix check.
    ASSERT_EQ(first.rfind(prefix, 0), 0u) << first;
    const std::string stamp = first.substr(prefix.size());
    // Eight date digits, T, six time digits and Z make 16 characters, which puts T at index 8 and
    // Z at index 15.
    ASSERT_EQ(stamp.size(), 16u) << stamp;  // 20261225T004500Z
    for (size_t i = 0; i < stamp.size(); ++i) {
        if (i == 8)
            EXPECT_EQ(stamp[i], 'T');
        else if (i == 15)
            EXPECT_EQ(stamp[i], 'Z');
        else
            EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(stamp[i]))) << stamp;
    }

    // Creates a file under the name just given, so the next call has to find it taken even within
    // the same second.
    std::ofstream(first) << "kept";
    EXPECT_NE(Storage::AsideName(path), first) << "an existing file is never a place to move to";

    std::vector<std::string> asked;
    const std::string third = Storage::AsideName(path, [&](const std::string& name) {
        asked.push_back(name);
        // The callback answers whether a name is taken. It says yes to the first two and no to the
        // third, so the names tried are the stamp alone, then with -1, then with -2, and the last
        // one is returned.
        return asked.size() < 3;
    });
    ASSERT_EQ(asked.size(), 3u);
    EXPECT_EQ(asked[1], asked[0] + "-1");
    EXPECT_EQ(third, asked[0] + "-2");
}
