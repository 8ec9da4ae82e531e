/*
 * Writes icons from a sheet of sprites into a folder of its own and checks the results on disk.
 * The fixture finds the sheet and empties the folder before each test; the tests then call
 * DesktopIcons::Write and read the size back from each PNG's header. The failure tests also look
 * at the error text and at which files exist.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>

#include "engine/content/Resources.h"
#include "engine/platform/DesktopIcons.h"

namespace fs = std::filesystem;
using engine::DesktopIcons;

namespace {

// Width and height from a PNG's header; nothing when the file is not a PNG.
std::optional<std::pair<int, int>> PngSize(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    unsigned char head[24] = {};
    // A file shorter than 24 bytes fails here, so the offsets used below are within what was read.
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return std::nullopt;
    if (head[0] != 0x89 || head[1] != 'P' || head[2] != 'N' || head[3] != 'G') return std::nullopt;
    // PNG stores numbers with the highest byte first: 00 00 00 30 gives 48. The width is at offset
    // 16, the height at 20.
    auto be = [&](int at) {
        return static_cast<int>((std::uint32_t(head[at]) << 24) | (std::uint32_t(head[at + 1]) << 16) |
                                (std::uint32_t(head[at + 2]) << 8) | std::uint32_t(head[at + 3]));
    };
    return std::make_pair(be(16), be(20));
}

class DesktopIconsTest : public testing::Test {
protected:
    // The process id keeps test runs at the same time out of each other's folder.
    fs::path out = fs::temp_directory_path() / ("ht-icons-" + std::to_string(::getpid()));
    std::string sheet = engine::Resources::FindFile("Sprites/UI", ".png").value_or("");

    void SetUp() override {
        ASSERT_FALSE(sheet.empty()) << "the interface sprites have not been drawn";
        fs::remove_all(out);
        fs::create_directories(out);
    }
    void TearDown() override { fs::remove_all(out); }
};

TEST_F(DesktopIconsTest, WritesOneSquarePngPerSize) {
    // The frame is twice as wide as high, yet the icons must come out square.
    const auto r = DesktopIcons::Write(sheet, {0, 0, 8, 4},
                                       {{16, (out / "16.png").string()}, {48, (out / "48.png").string()}});
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(PngSize(out / "16.png"), std::make_pair(16, 16));
    EXPECT_EQ(PngSize(out / "48.png"), std::make_pair(48, 48));
}

TEST_F(DesktopIconsTest, FailuresAreNamedAndTheOtherSizesStillWritten) {
    const std::string unwritable = (out / "no-such-folder" / "32.png").string();
    // The good size comes last, so it is written only if the two failures before it do not end the
    // work.
    const auto r = DesktopIcons::Write(
        sheet, {0, 0, 8, 8},
        {{32, unwritable}, {0, (out / "0.png").string()}, {16, (out / "16.png").string()}});
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find(unwritable), std::string::npos) << r.error;
    EXPECT_NE(r.error.find("0 pixel icon"), std::string::npos) << r.error;
    EXPECT_EQ(PngSize(out / "16.png"), std::make_pair(16, 16));

    const std::pair<std::string, DesktopIcons::Frame> refused[] = {
        {(out / "missing.png").string(), {0, 0, 8, 8}},
        {sheet, {0, 0, 0, 8}},
        {sheet, {0, 0, 8, -1}},
    };
    for (auto& [from, frame] : refused) {
        const auto bad = DesktopIcons::Write(from, frame, {{16, (out / "x.png").string()}});
        EXPECT_FALSE(bad.ok) << from;
        EXPECT_FALSE(bad.error.empty());
        // A refused source or frame must not leave a file behind.
        EXPECT_FALSE(fs::exists(out / "x.png")) << from;
    }
}

}  // namespace
