// Every test starts from a fresh process state: no objects, no timers, time at zero, random
// seeded with 0, preferences in a new empty folder, headless video and sound.
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Storage.h"

namespace {
class FreshEngine : public testing::EmptyTestEventListener {
public:
    explicit FreshEngine(std::filesystem::path root) : _root(std::move(root)) {}
    void OnTestStart(const testing::TestInfo& info) override {
        std::string dir = (_root / (std::string(info.test_suite_name()) + "." + info.name())).string();
        std::filesystem::remove_all(dir);
        engine::Storage::SetDataFolder(dir);
        engine::Debug::SetSink({});
        engine::Engine::Reset();
    }
    void OnTestEnd(const testing::TestInfo&) override {
        // A test that stopped at a failed assertion may have left a sink writing into its
        // dead locals: no sink outlives the test that set it.
        engine::Debug::SetSink({});
        engine::Engine::Reset();
        engine::PlayerPrefs::Close();
    }

private:
    std::filesystem::path _root;
};
}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    testing::InitGoogleTest(&argc, argv);
    auto root = std::filesystem::temp_directory_path() / ("hollowtide-tests-" + std::to_string(getpid()));
    testing::UnitTest::GetInstance()->listeners().Append(new FreshEngine(root));
    int rc = RUN_ALL_TESTS();
    std::filesystem::remove_all(root);
    return rc;
}
