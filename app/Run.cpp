// The steps of a run of the executable (see Run.h).
#include "Run.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "Frontend.h"
#include "Options.h"
#include "Simulator.h"
#include "engine/audio/AudioDevice.h"
#include "engine/content/ContentCheck.h"
#include "engine/content/ProjectSettings.h"
#include "engine/content/Resources.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/core/WorldHash.h"
#include "engine/io/AtomicFile.h"
#include "engine/net/ReachabilityMonitor.h"
#include "engine/platform/Analytics.h"
#include "engine/platform/Application.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Storage.h"
#include "engine/render/RenderDevice.h"
#include "game/level/files/Hazards.h"
#include "game/level/hazards/HazardReview.h"
#include "game/level/progress/LevelManager.h"
#include "game/play/AutoPlayer.h"

using namespace engine;

namespace {

int CheckContent() {
    auto problems = ContentCheck::Run();
    for (auto& p : problems) std::printf("%s\n", p.c_str());
    if (problems.empty()) {
        std::printf("content: no problems\n");
        return 0;
    }
    std::printf("content: %zu problem%s\n", problems.size(), problems.size() == 1 ? "" : "s");
    return 1;
}

// Names of the scene files under the content roots, for the message about an unknown scene.
std::string KnownScenes() {
    std::vector<std::string> names;
    for (const auto& root : Resources::SearchRoots()) {
        std::error_code ec;
        for (std::filesystem::directory_iterator it(std::filesystem::path(root) / "Scenes", ec), end;
             !ec && it != end; it.increment(ec)) {
            const std::string file = it->path().filename().string();
            const std::string ext = ".scene.json";
            if (file.size() > ext.size() && file.ends_with(ext))
                names.push_back(file.substr(0, file.size() - ext.size()));
        }
    }
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    std::string list;
    for (const auto& n : names) list += (list.empty() ? "" : ", ") + n;
    return list.empty() ? "none" : list;
}

// The preference that picks the window's renderer ("auto", "software" or "accelerated").
constexpr const char* RENDERER_SETTING = "Renderer";

// Milliseconds of the wall clock folded into the seed's range (a plain cast would overflow).
// One running game per data folder. False when another game holds it; a folder that cannot be
// locked at all (read-only, say) is used anyway, with a word.
bool LockDataFolder() {
    const Storage::LockResult lock = Storage::LockDataFolder();
    if (lock.ok) return true;
    if (lock.heldElsewhere) {
        std::fprintf(stderr, "hollowtide: %s; close it first, or start this one with --data-dir\n",
                     lock.error.c_str());
        return false;
    }
    std::fprintf(stderr, "hollowtide: %s; another game started on this folder could overwrite its saves\n",
                 lock.error.c_str());
    return true;
}

// What a run keeps from its start to its end: a headless run started to play a level fails when
// there is no level to play (a window goes back to the menu, with the reason in the log).
struct RunState {
    int status = 0;
    engine::Subscription levelsFailed;
};
RunState& Run() {
    static RunState state;
    return state;
}

int ClockSeed() {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::system_clock::now().time_since_epoch())
                        .count();
    return static_cast<int>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(ms)));
}

PlatformOptions PlatformOptionsFor(const Options& o) {
    PlatformOptions po;
    po.headless = o.headless;
    po.width = o.width;
    po.height = o.height;
    po.fullscreen = o.fullscreen;
    po.screenshotPath = o.screenshot;
    po.screenshotFrame = o.frames > 0 ? o.frames : 1;
    // The option wins over the saved setting; a setting that names no renderer counts as auto.
    po.renderer = o.renderer;
    if (po.renderer.empty()) {
        po.renderer = PlayerPrefs::GetString(RENDERER_SETTING, "auto");
        if (!RenderDevice::ValidRendererName(po.renderer)) {
            std::fprintf(stderr,
                         "hollowtide: the setting %s is \"%s\", which names no renderer; using auto\n",
                         RENDERER_SETTING, po.renderer.c_str());
            po.renderer = "auto";
        }
    }
    return po;
}

// The scene to start in: the one asked for, the level scene for a level, the review scene for
// a hazard, else the first of the build list. Nothing (with the reason printed and a status)
// when there is none.
struct FirstScene {
    std::string name;
    int status = 0;  // non-zero: do not start
};

FirstScene ChooseFirstScene(const Options& o) {
    std::string first = o.scene;
    // A level asked for on the command line is played at once, without the menus.
    if (o.level > 0) {
        LevelManager::SetLevel(o.level - 1);
        if (first.empty()) first = "piratebay";
    }
    // Headless, the bot plays one level and reports it; in a window it plays on.
    if (o.autoplay) {
        BotSkill skill = *BotSkill::FromName(o.bots.front());
        if (o.videos >= 0) skill.Videos = o.videos == 1;
        if (o.powerUps >= 0) skill.PowerUps = o.powerUps == 1;
        AutoPlayer* bot = AutoPlayer::Install(o.headless, skill, o.seedGiven ? o.seed : 0);
        bot->BuySkins = o.buySkins;
    }
    if (o.headless && (o.level > 0 || o.autoplay))
        Run().levelsFailed = LevelManager::OnLoadFailed.Attach([](const std::string&) {
            Run().status = 1;
            Engine::RequestQuit();
        });
    // A hazard or difficulty to review opens the review scene with it.
    if (!o.hazard.empty() || o.difficulty > 0) {
        auto hazard = Hazards::FromName(o.hazard);
        if (!o.hazard.empty() && (!hazard || !Hazards::InCatalog(*hazard))) {
            std::fprintf(stderr, "hollowtide: --hazard: there is no hazard template \"%s\"\n",
                         o.hazard.c_str());
            return {"", 2};
        }
        if (hazard) HazardReview::RequestedHazard = *hazard;
        if (o.difficulty > 0) HazardReview::RequestedDifficulty = o.difficulty - 1;
        if (first.empty()) first = "hazards";
    }
    if (first.empty()) {
        auto& scenes = ProjectSettings::Scenes();
        if (scenes.empty()) {
            // A broken settings file also leaves the list empty: say what is wrong with it.
            const auto& problems = ProjectSettings::Problems();
            if (problems.empty())
                std::fprintf(stderr, "hollowtide: the build list in ProjectSettings.json names no scene\n");
            for (const auto& p : problems) std::fprintf(stderr, "hollowtide: %s\n", p.c_str());
            return {"", 1};
        }
        first = scenes.front();
    }
    return {first, 0};
}

}  // namespace

std::optional<int> Prepare(const Options& o) {
    if (o.headless) {
        Debug::SetQuiet(true);
        // A headless run has no player to tell about the network; looking would only cost time.
        ReachabilityMonitor::SetAutomatic(false);
    }
    UseInstalledContent();
    if (!o.exportIcons.empty()) return ExportIcons(o.exportIcons);
    if (!o.dataDir.empty()) {
        auto r = Storage::SetDataFolder(o.dataDir);
        if (!r) {
            std::fprintf(stderr, "hollowtide: %s\n", r.error.c_str());
            return 2;
        }
    }
    if (o.checkContent) return CheckContent();
    if (!ApplyServiceHosts(o)) return 2;
    if (o.simulate || !o.merge.empty()) return RunSimulation(o);  // each play has a data folder of its own
    // Checked before a window opens: a mistyped name is a bad option, not a broken game.
    if (!o.scene.empty() && !Resources::FindFile("Scenes/" + o.scene, ".scene.json")) {
        std::fprintf(stderr, "hollowtide: --scene: there is no scene \"%s\" (scenes: %s)\n", o.scene.c_str(),
                     KnownScenes().c_str());
        return 2;
    }
    return std::nullopt;
}

std::optional<int> StartGame(const Options& o) {
    // Only a start that will run takes the folder: a mistyped option is told as such, even while
    // another game runs.
    if (!LockDataFolder()) return 2;
    // Left by saves cut short by a kill; safe to remove only now that no other game uses the folder.
    if (int stale = Storage::RemoveStaleTemporaries(); stale > 0)
        Debug::Log("removed " + std::to_string(stale) + " temporary file" + (stale == 1 ? "" : "s") +
                   " left by an interrupted save");
    Application::systemLanguage = Application::DetectSystemLanguage();
    Random::InitState(o.seedGiven ? o.seed : ClockSeed());
    Analytics::SetFileOutput(true);
    if (auto started = Platform::Start(PlatformOptionsFor(o)); !started) {
        std::fprintf(stderr, "hollowtide: %s\n", started.error.c_str());
        return 1;
    }
    FirstScene first = ChooseFirstScene(o);
    if (first.status == 2) return first.status;  // a bad option, found before anything ran
    if (first.status != 0) {
        Platform::Shutdown();
        return first.status;
    }
    if (auto loaded = SceneManager::LoadSceneNow(first.name); !loaded) {
        std::fprintf(stderr, "hollowtide: the scene \"%s\" cannot be started:\n%s\n", first.name.c_str(),
                     loaded.error.c_str());
        Platform::Shutdown();
        return 1;
    }
    return std::nullopt;
}

bool RunFrame(const Options& o, FrameClock& clock) {
    if (!clock.started) {
        clock.last = Platform::Now();
        clock.started = true;
    }
    if (Engine::QuitRequested() || (o.frames >= 0 && clock.frame >= o.frames)) return false;
    clock.frameStart = Platform::Now();
    Engine::Frame(o.headless ? o.frameTime : clock.frameStart - clock.last);
    if (!o.frameLog.empty()) {
        clock.busy.push_back(static_cast<float>((Platform::Now() - clock.frameStart) * 1000));
        clock.length.push_back(static_cast<float>((clock.frameStart - clock.last) * 1000));
    }
    clock.last = clock.frameStart;
    ++clock.frame;
    return true;
}

void WriteFrameLog(const Options& o, const FrameClock& clock) {
    if (o.frameLog.empty()) return;
    std::string lines = "# busy_ms length_ms (a frame's length is the time since the frame before began)\n";
    char line[64];
    for (size_t i = 0; i < clock.busy.size(); ++i) {
        std::snprintf(line, sizeof line, "%.3f %.3f\n", clock.busy[i], clock.length[i]);
        lines += line;
    }
    if (auto written = WriteFileAtomic(o.frameLog, lines); !written)
        std::fprintf(stderr, "hollowtide: --frame-log: %s\n", written.error.c_str());
}

int Finish(const Options& o) {
    if (o.worldHash) {
        std::printf("{\"world\": \"%s\"}\n", WorldStateHashText().c_str());
        std::fflush(stdout);
    }
    World::BroadcastApplicationQuit();
    PlayerPrefs::Save();
    // Scripts rely on the status: a screenshot asked for and not written is a failed run.
    const bool screenshotMissing = !o.screenshot.empty() && !Platform::ScreenshotWritten();
    AudioDevice::Close();  // before the platform shuts SDL down
    Platform::Shutdown();
    Run().levelsFailed.Reset();
    return screenshotMissing ? 1 : Run().status;
}
