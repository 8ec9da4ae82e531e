// Cost of one frame of a headless run with the game linked in: the island scene with nothing
// spawned and an empty world, so what is measured is the loop and the engine systems.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/content/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/net/ReachabilityMonitor.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Storage.h"

using namespace engine;

namespace {

bool StartHeadless(benchmark::State& state, bool offscreen = false) {
    Engine::Reset();
    auto dir = std::filesystem::temp_directory_path() / "ht-bench-headless";
    std::filesystem::create_directories(dir);
    if (auto r = Storage::SetDataFolder(dir.string()); !r) {
        state.SkipWithError(r.error.c_str());
        return false;
    }
    PlatformOptions o;
    o.headless = true;
    o.offscreen = offscreen;
    if (auto started = Platform::Start(o); !started) {
        state.SkipWithError(started.error.c_str());
        return false;
    }
    // As the executable does for --headless.
    ReachabilityMonitor::SetAutomatic(false);
    return true;
}

// Runs frames of `scene` (none: an empty world) once ten have settled it.
void RunFrames(benchmark::State& state, const char* scene, bool offscreen) {
    if (!StartHeadless(state, offscreen)) return;
    if (auto loaded = scene ? SceneManager::LoadSceneNow(scene) : Result<>::Success(); !loaded) {
        state.SkipWithError(loaded.error.c_str());
        return;
    }
    Engine::RunFrames(10, 1.0 / 60);
    for (auto _ : state) Engine::Frame(1.0 / 60);
    Platform::Shutdown();
    Engine::Reset();
}

void BM_HeadlessSceneFrame(benchmark::State& state) {
    RunFrames(state, "island", false);
}
BENCHMARK(BM_HeadlessSceneFrame)->Unit(benchmark::kMicrosecond);

void BM_HeadlessEmptyFrame(benchmark::State& state) {
    RunFrames(state, nullptr, false);
}
BENCHMARK(BM_HeadlessEmptyFrame)->Unit(benchmark::kMicrosecond);

// The same scene drawn with the software renderer into an offscreen 960 x 540 frame.
void BM_IslandRenderedFrame(benchmark::State& state) {
    RunFrames(state, "island", true);
}
BENCHMARK(BM_IslandRenderedFrame)->Unit(benchmark::kMillisecond);

}  // namespace
