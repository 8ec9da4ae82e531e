// A level played headless by the bot with a fixed seed ends the same way every time: the same
// result line and the same fingerprint of the final world state, run after run and in every
// build type (the pin below is checked by the debug and the sanitizer build alike).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/platform/Storage.h"
#include "support/ChildProcess.h"

namespace fs = std::filesystem;

namespace {

// The result line and the world line of a bot play of level 1 with seed 7 in a fresh data folder.
std::string PlayPinnedLevel(const std::string& folder) {
    const fs::path data = fs::path(engine::Storage::DataFolder()) / folder;
    auto r = testsupport::RunProgram(HT_APP_EXE, {"--headless", "--autoplay", "--level", "1", "--seed", "7",
                                                  "--world-hash", "--data-dir", data.string()});
    EXPECT_EQ(r.status, 0) << r.err;
    return r.out;
}

std::string Pinned() {
    std::ifstream in(std::string(HT_SOURCE_DIR) + "/tests/app/determinism.pin");
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(Determinism, ABotPlayWithAFixedSeedEndsInTheSameWorld) {
    const std::string first = PlayPinnedLevel("first");
    const std::string second = PlayPinnedLevel("second");
    ASSERT_NE(first.find("\"result\": "), std::string::npos) << first;
    ASSERT_NE(first.find("{\"world\": \""), std::string::npos) << first;
    EXPECT_EQ(first, second) << "two plays with one seed went different ways";
    EXPECT_EQ(first, Pinned())
        << "the pinned play ended differently. If the change is meant to alter play, pin the new end:\n"
           "  hollowtide --headless --autoplay --level 1 --seed 7 --world-hash --data-dir $(mktemp -d) \\\n"
           "      > tests/app/determinism.pin\n"
           "and check that a release and a sanitizer build give the same two lines.";
}

}  // namespace
