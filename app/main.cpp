// The hollowtide executable: reads the command line, opens the platform (or runs headless),
// boots the first scene of the build list and drives the frame loop.
#include <cstdio>

#include "Options.h"
#include "engine/Analytics.h"
#include "engine/Application.h"
#include "engine/ContentCheck.h"
#include "engine/Debug.h"
#include "engine/Engine.h"
#include "engine/Platform.h"
#include "engine/PlayerPrefs.h"
#include "engine/ProjectSettings.h"
#include "engine/Random.h"
#include "engine/SceneManager.h"
#include "engine/Storage.h"
#include "engine/World.h"
#include "engine/audio/AudioDevice.h"

using namespace engine;

static int CheckContent() {
    auto problems = ContentCheck::Run();
    for (auto& p : problems) std::printf("%s\n", p.c_str());
    if (problems.empty()) {
        std::printf("content: no problems\n");
        return 0;
    }
    std::printf("content: %zu problem%s\n", problems.size(), problems.size() == 1 ? "" : "s");
    return 1;
}

int main(int argc, char** argv) {
    std::string error;
    auto parsed = ParseOptions(argc, argv, error);
    if (!parsed) {
        std::fprintf(stderr, "hollowtide: %s\n%s", error.c_str(), UsageText());
        return 2;
    }
    const Options& o = *parsed;
    if (o.help) {
        std::printf("%s", UsageText());
        return 0;
    }
    if (o.headless) Debug::SetQuiet(true);
    if (!o.dataDir.empty()) {
        auto r = Storage::SetDataFolder(o.dataDir);
        if (!r) {
            std::fprintf(stderr, "hollowtide: %s\n", r.error.c_str());
            return 2;
        }
    }
    if (o.checkContent) return CheckContent();

    Application::systemLanguage = Application::DetectSystemLanguage();
    Random::InitState(o.seedGiven ? o.seed : static_cast<int>(Platform::Now() * 1000.0));
    Analytics::SetFileOutput(true);

    PlatformOptions po;
    po.headless = o.headless;
    po.width = o.width;
    po.height = o.height;
    po.fullscreen = o.fullscreen;
    po.screenshotPath = o.screenshot;
    po.screenshotFrame = o.frames > 0 ? o.frames : 1;
    if (!Platform::Start(po, error)) {
        std::fprintf(stderr, "hollowtide: %s\n", error.c_str());
        return 1;
    }

    std::string first = o.scene;
    if (first.empty()) {
        auto& scenes = ProjectSettings::Scenes();
        if (scenes.empty()) {
            std::fprintf(stderr, "hollowtide: the build list in ProjectSettings.json names no scene\n");
            return 1;
        }
        first = scenes.front();
    }
    if (!SceneManager::LoadSceneNow(first, error)) {
        std::fprintf(stderr, "hollowtide: the scene \"%s\" cannot be started:\n%s\n", first.c_str(), error.c_str());
        Platform::Shutdown();
        return 1;
    }

    int frame = 0;
    double last = Platform::Now();
    while (!Engine::QuitRequested() && (o.frames < 0 || frame < o.frames)) {
        double start = Platform::Now();
        Engine::Frame(o.headless ? o.frameTime : start - last);
        last = start;
        ++frame;
        if (!o.headless) Platform::WaitForNextFrame(start);
    }
    World::BroadcastApplicationQuit();
    PlayerPrefs::Save();
    AudioDevice::Close();  // before the platform shuts SDL down
    Platform::Shutdown();
    return 0;
}
