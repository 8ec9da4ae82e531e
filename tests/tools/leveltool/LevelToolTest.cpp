// The level tool as a content author runs it, on hostile outputs and inputs: it refuses what it
// must not overwrite or read, says why, and never aborts.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/Storage.h"
#include "support/ChildProcess.h"

namespace fs = std::filesystem;

namespace {

using testsupport::Outcome;

// Runs the tool as a separate process, so a crash in it becomes a status to check instead of
// ending the tests.
Outcome RunTool(std::vector<std::string> args) {
    return testsupport::RunProgram(HT_LEVELTOOL_EXE, std::move(args));
}

const std::string kSource = std::string(HT_CONTENT_DIR) + "/Levels/levels.json";

TEST(LevelTool, EncodeWritesOnlyRegularFiles) {
    const fs::path dir = engine::Storage::DataFolder();
    const fs::path fifo = dir / "out.fifo", folder = dir / "out.folder";
    // Opening a FIFO for writing normally blocks until someone reads it, so the tool has to look
    // at the output's type before it opens it.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    fs::create_directory(folder);
    for (const fs::path& out : {fifo, folder, fs::path("/dev/full")}) {
        Outcome r = RunTool({"levels", "encode", kSource, out.string()});
        EXPECT_EQ(r.status, 1) << out << ": " << r.err;
        // The status alone is not enough: a failed write to /dev/full could also end in 1, so the
        // message must name the real reason.
        EXPECT_NE(r.err.find("not a regular file"), std::string::npos) << out << ": " << r.err;
    }
    // The refused outputs must still be what they were, which also rules out replacing them by a
    // rename.
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_TRUE(fs::is_character_file("/dev/full"));

    // The same source and arguments succeed with an ordinary path, so the refusals above were
    // about the output.
    const fs::path good = dir / "levels.bytes";
    EXPECT_EQ(RunTool({"levels", "encode", kSource, good.string()}).status, 0);
    EXPECT_GT(fs::file_size(good), 0u);
}

TEST(LevelTool, HostileInputsAreRefusedWithoutAnAbort) {
    const fs::path dir = engine::Storage::DataFolder();
    // The brackets balance, so depth is the only thing wrong here; a parser that recurses per
    // level could run out of stack on 200000 of them.
    std::ofstream(dir / "deep.json") << "{\"Levels\": " << std::string(200000, '[')
                                     << std::string(200000, ']') << ", \"x\": 1}";
    Outcome r = RunTool({"levels", "encode", (dir / "deep.json").string(), (dir / "deep.bytes").string()});
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find("nested more than 200 deep"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(dir / "deep.bytes"));

    // A content folder with a symlink loop inside, and one that is a loop itself.
    const fs::path content = dir / "content";
    fs::create_directories(content / "Levels");
    for (const char* name : {"levels", "hazardsets", "difficulty"})
        fs::copy_file(fs::path(HT_CONTENT_DIR) / "Levels" / (std::string(name) + ".json"),
                      content / "Levels" / (std::string(name) + ".json"));
    // Each link points to itself, so following it can never reach a real folder.
    fs::create_directory_symlink(content / "loop", content / "loop");
    fs::create_directory_symlink(content / "Levels" / "TileSet", content / "Levels" / "TileSet");
    r = RunTool({"validate", content.string()});
    // Either verdict on the content is accepted. Only death by a signal is ruled out, which by
    // shell convention is 128 plus the signal number, 134 for an abort.
    EXPECT_LT(r.status, 128) << "no abort: " << r.err;
    fs::create_directory_symlink(dir / "self", dir / "self");
    r = RunTool({"validate", (dir / "self").string()});
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find("not a folder"), std::string::npos) << r.err;
}

}  // namespace
