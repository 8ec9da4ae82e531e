// The hollowtide executable's command line, run as a player or a script would run it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/platform/Storage.h"
#include "support/ChildProcess.h"

namespace fs = std::filesystem;

namespace {

using testsupport::Outcome;

// The game's executable, started directly with its output captured.
Outcome Start(const std::vector<std::string>& args) {
    // Variables set with setenv in this process reach the child, which is how the tests below
    // redirect its data and content folders.
    return testsupport::RunProgram(HT_APP_EXE, args);
}

// One run of the program and what it must end with. Every fragment has to occur in the chosen
// stream, in no particular order.
struct OptionCase {
    const char* name;
    std::vector<std::string> args;
    int status;
    // Only "out" selects standard output; other text selects the error stream.
    const char* stream;  // "out" or "err"
    std::vector<std::string> fragments;
};

// googletest finds this overload by the argument's type and uses it to print a failing case. The
// quotes keep an empty argument visible, as in '--scene' ''.
void PrintTo(const OptionCase& c, std::ostream* os) {
    for (auto& a : c.args) *os << "'" << a << "' ";
}

class CommandLineTest : public testing::TestWithParam<OptionCase> {};

TEST_P(CommandLineTest, ExitsWithItsStatusAndSaysWhy) {
    const OptionCase& c = GetParam();
    Outcome r = Start(c.args);
    EXPECT_EQ(r.status, c.status) << r.err;
    // Both branches are members of r, so the reference binds to one of them without a copy and
    // stays valid as long as r does.
    const std::string& text = std::string(c.stream) == "out" ? r.out : r.err;
    for (const auto& f : c.fragments) EXPECT_NE(text.find(f), std::string::npos) << f << " in:\n" << text;
}

// Help is the one row that exits with 0 and writes to standard output; a rejected option or value
// gives 2 and a message on the error stream. Rows that name a scene or a data folder also pass
// --headless and --frames 1, so the run is short if the value is accepted by mistake. The lambda
// turns the name field into the test's suffix, so names must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    Options, CommandLineTest,
    testing::Values(
        OptionCase{"Help",
                   {"--help"},
                   0,
                   "out",
                   {"usage: hollowtide", "--frames N", "--data-dir DIR", "--check-content"}},
        OptionCase{"FramesNotANumber",
                   {"--frames", "many"},
                   2,
                   "err",
                   {"--frames needs a whole number", "usage: hollowtide"}},
        OptionCase{"FramesNegative", {"--frames", "-3"}, 2, "err", {"--frames needs a whole number >= 0"}},
        OptionCase{"FramesWithoutValue",
                   {"--headless", "--frames"},
                   2,
                   "err",
                   {"--frames needs a number of frames"}},
        OptionCase{"FrameTimeZero", {"--frame-time", "0"}, 2, "err", {"--frame-time needs seconds"}},
        OptionCase{"FrameTimeNotANumber", {"--frame-time", "fast"}, 2, "err", {"--frame-time needs seconds"}},
        OptionCase{"SeedNotWhole", {"--seed", "1.5"}, 2, "err", {"--seed needs a whole number"}},
        OptionCase{"WindowTooSmall", {"--window", "10x10"}, 2, "err", {"--window needs a size"}},
        OptionCase{
            "UnknownRenderer", {"--renderer", "vulkan"}, 2, "err", {"--renderer needs auto, software"}},
        OptionCase{
            "WindowTooLarge", {"--window", "16384x16384"}, 2, "err", {"--window needs a size", "7680x4320"}},
        OptionCase{"UnknownOption", {"--sound"}, 2, "err", {"unknown option --sound", "usage: hollowtide"}},
        OptionCase{"StrayArgument", {"island"}, 2, "err", {"unknown option island"}},
        OptionCase{"EmptyScene",
                   {"--headless", "--frames", "1", "--scene", ""},
                   2,
                   "err",
                   {"--scene needs a scene name, not an empty value"}},
        OptionCase{"EmptyDataDir",
                   {"--headless", "--frames", "1", "--data-dir", ""},
                   2,
                   "err",
                   {"--data-dir needs a folder"}},
        OptionCase{"UnknownScene",
                   {"--headless", "--frames", "1", "--scene", "nowhere"},
                   2,
                   "err",
                   {"there is no scene \"nowhere\"", "boot", "sandbox"}},
        OptionCase{"SceneOutsideTheContent",
                   {"--headless", "--frames", "1", "--scene", "../Scenes/boot"},
                   2,
                   "err",
                   {"there is no scene"}}),
    [](const testing::TestParamInfo<OptionCase>& info) { return std::string(info.param.name); });

TEST(CommandLineRunTest, HeadlessRunKeepsItsFilesInTheDataFolderAndEndsAfterItsFrames) {
    // The test does not create this folder, so the program has to do it.
    const fs::path data = fs::path(engine::Storage::DataFolder()) / "player";
    for (const char* scene : {"boot", "sandbox"}) {
        // The seed "-7" starts with a dash and must still be read as the value of --seed, not as
        // another option. Both scenes use one data folder, so the second run starts with what the
        // first one left there.
        Outcome r = Start({"--headless", "--frames", "3", "--frame-time", "0.05", "--seed", "-7", "--scene",
                           scene, "--data-dir", data.string()});
        EXPECT_EQ(r.status, 0) << scene << ": " << r.err;
    }
    EXPECT_TRUE(fs::is_regular_file(data / "prefs.sqlite")) << "the store lives in the folder given";
}

TEST(CommandLineRunTest, AScreenshotThatCannotBeWrittenFailsTheRun) {
    const fs::path folder = engine::Storage::DataFolder();
    const fs::path shot = folder / "shot.png";
    // A run that succeeds comes first, so the failures below come from the path or the frame count
    // and not from the screenshot option itself.
    Outcome r =
        Start({"--headless", "--frames", "2", "--screenshot", shot.string(), "--data-dir", folder.string()});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(fs::is_regular_file(shot));

    // Two different reasons for having no picture: the first path lies in a folder that does not
    // exist, and the second is writable but the run has zero frames to capture.
    for (const fs::path& bad : {folder / "missing" / "shot.png", folder / "never.png"}) {
        const std::string frames = bad.filename() == "never.png" ? "0" : "2";  // frame never drawn
        r = Start(
            {"--headless", "--frames", frames, "--screenshot", bad.string(), "--data-dir", folder.string()});
        // Status 1 is a run that failed, as opposed to 2 for a command line that was refused.
        EXPECT_EQ(r.status, 1) << bad;
        EXPECT_NE(r.err.find(bad.string()), std::string::npos) << r.err;
        // A drawn frame that could not be saved is not reported as never drawn.
        EXPECT_EQ(r.err.find("never drawn") != std::string::npos, frames == "0") << r.err;
        EXPECT_FALSE(fs::exists(bad));
    }
}

// A device in place of the screenshot (a full disk reads the same) is a failed run, not a
// success with a truncated picture, and the device is left as it is.
TEST(CommandLineRunTest, AScreenshotOnAFullDeviceFailsTheRun) {
    // On Linux /dev/full can be opened, but writes to it fail with "no space left on device", so
    // the error only shows up when data is written or flushed.
    const fs::path folder = engine::Storage::DataFolder();
    Outcome r =
        Start({"--headless", "--frames", "2", "--screenshot", "/dev/full", "--data-dir", folder.string()});
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find("/dev/full"), std::string::npos) << r.err;
    // Still a character device, so the program neither deleted the path nor put a regular file in
    // its place.
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
}

// Hostile data folders (too long, inside a symlink loop, a symlink loop through XDG_DATA_HOME)
// end with a message and the bad-option status, never an abort.
TEST(CommandLineRunTest, HostileDataFoldersEndWithAMessage) {
    const fs::path folder = engine::Storage::DataFolder();
    std::error_code ec;
    // The link points to itself, so resolving a path through it fails with too many levels of
    // links. The error_code overload keeps a failure to create the link from throwing.
    fs::create_directory_symlink(folder / "loop", folder / "loop", ec);
    // A name of 300 characters is over the 255-byte limit that common Linux file systems set for
    // one path component.
    for (const fs::path& bad : {folder / std::string(300, 'd'), folder / "loop" / "data"}) {
        Outcome r = Start({"--headless", "--frames", "1", "--data-dir", bad.string()});
        EXPECT_EQ(r.status, 2) << bad << ": " << r.err;
        EXPECT_NE(r.err.find("as the data folder"), std::string::npos) << r.err;
    }
    // Without --data-dir the game still runs (nothing can be saved), and says why.
    const char* old = std::getenv("XDG_DATA_HOME");
    // Copied before setenv, which may invalidate the pointer that getenv returned.
    const std::string saved = old ? old : "";
    setenv("XDG_DATA_HOME", (folder / "loop" / "share").c_str(), 1);
    Outcome r = Start({"--frames", "1", "--headless"});
    // From here old only tells whether the variable was set; the text comes from the copy. A
    // variable that was set but empty is thus restored as empty, not removed.
    old ? setenv("XDG_DATA_HOME", saved.c_str(), 1) : unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(r.status, 0) << r.err;
}

// A broken settings file ends the start-up with what is wrong with it, not with a claim that
// the build list is empty.
TEST(CommandLineRunTest, ABrokenSettingsFileSaysWhatIsWrong) {
    const fs::path content = fs::path(engine::Storage::DataFolder()) / "broken-content";
    fs::create_directories(content);
    std::ofstream(content / "ProjectSettings.json") << R"({"scenes": ["boot"], "layers": {"40": "Far"}})";
    setenv("HT_CONTENT_DIR", content.c_str(), 1);
    Outcome r = Start({"--headless", "--frames", "1", "--data-dir", (content / "data").string()});
    unsetenv("HT_CONTENT_DIR");
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find("ProjectSettings.json: layer 40 is not a number from 0 to 31"), std::string::npos)
        << r.err;
}

// Two games on one data folder would each write back the values they hold and lose the other's
// coins and scores: the second start names the first and stops; a killed first game leaves no lock.
TEST(CommandLineRunTest, OneRunningGamePerDataFolder) {
    const fs::path data = fs::path(engine::Storage::DataFolder()) / "shared";
    std::string exe = HT_APP_EXE;
    std::vector<std::string> args = {"--headless", "--frames", "100000000",  "--frame-time", "0.05",
                                     "--scene",    "boot",     "--data-dir", data.string()};
    std::vector<char*> argv{exe.data()};
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const pid_t first = fork();
    ASSERT_GE(first, 0);
    if (first == 0) {
        const int null = open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        execv(argv[0], argv.data());
        _exit(127);
    }
    // The first game writes its id into the lock once it holds it.
    const std::string id = std::to_string(first) + "\n";
    for (int i = 0; i < 500 && testsupport::Slurp(data / "hollowtide.lock") != id; ++i) usleep(20000);
    ASSERT_EQ(testsupport::Slurp(data / "hollowtide.lock"), id);

    std::ofstream(data / ".hs.dat.tmp-Wr1ting") << "";  // the first game's save in progress
    Outcome second = Start({"--headless", "--frames", "1", "--data-dir", data.string()});
    EXPECT_EQ(second.status, 2) << second.err;
    EXPECT_NE(second.err.find("is in use by another running game (process " + std::to_string(first) + ")"),
              std::string::npos)
        << second.err;
    EXPECT_EQ(testsupport::Slurp(data / "hollowtide.lock"), id) << "the second start must not touch the lock";
    EXPECT_TRUE(fs::exists(data / ".hs.dat.tmp-Wr1ting")) << "nor another game's files";
    fs::remove(data / ".hs.dat.tmp-Wr1ting");
    // Another folder is another game.
    EXPECT_EQ(Start({"--headless", "--frames", "1", "--data-dir", (data / "other").string()}).status, 0);

    kill(first, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(first, &status, 0), first);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the first game ended before it was killed";
    // A kill mid-save leaves a temporary file; the next start that holds the folder removes it.
    std::ofstream(data / ".hs.dat.tmp-K1lled") << "";
    Outcome after = Start({"--headless", "--frames", "1", "--data-dir", data.string()});
    EXPECT_EQ(after.status, 0) << "a killed game leaves no stale lock: " << after.err;
    EXPECT_FALSE(fs::exists(data / ".hs.dat.tmp-K1lled"));
}

// A level file that cannot be read: a headless level run ends at once with the reason and
// status 1 rather than scrolling an empty level until its time limit.
TEST(CommandLineRunTest, ABrokenLevelFileFailsAHeadlessLevelRun) {
    const fs::path generated = fs::path(engine::Storage::DataFolder()) / "broken-generated";
    fs::create_directories(generated);
    std::ofstream(generated / "levels.bytes", std::ios::binary) << std::string("\x0c\0\0\0garbage", 11);
    setenv("HT_GENERATED_DIR", generated.c_str(), 1);
    const fs::path data = generated / "data";
    for (const std::vector<std::string>& extra :
         {std::vector<std::string>{"--autoplay"}, std::vector<std::string>{}}) {
        std::vector<std::string> args = {"--headless", "--level", "1", "--data-dir", data.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        Outcome r = Start(args);
        EXPECT_EQ(r.status, 1) << r.err;
        EXPECT_NE(r.err.find("no level can be played: levels: byte 0"), std::string::npos) << r.err;
        EXPECT_EQ(r.out.find("timeout"), std::string::npos) << r.out;
    }
    unsetenv("HT_GENERATED_DIR");
}

TEST(CommandLineRunTest, ADataFolderThatCannotBeCreatedIsRefused) {
    // A regular file takes the place of the parent folder, so creating "below" under it must fail
    // whatever the user's permissions are.
    const fs::path file = fs::path(engine::Storage::DataFolder()) / "a-file";
    std::ofstream(file) << "x";
    Outcome r = Start({"--headless", "--frames", "1", "--data-dir", (file / "below").string()});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("cannot use " + (file / "below").string() + " as the data folder"),
              std::string::npos)
        << r.err;
    // A path below a regular file counts as not existing here, so this check returns false and
    // does not throw.
    EXPECT_FALSE(fs::exists(file / "below"));
}

}  // namespace
