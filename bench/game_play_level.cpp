// How fast the balance simulator can play: the level scene run headless by the bot, measured
// in game seconds of play per wall second on one core, from the start of play to the end of
// the level (at most three minutes). Level 5 is a busy one: pirates, animals and hazards all along.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "engine/content/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Storage.h"
#include "game/level/progress/LevelManager.h"
#include "game/play/AutoPlayer.h"
#include "game/play/Game.h"

using namespace engine;

namespace {

void BM_BotPlaysLevel(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    const double frameTime = 1.0 / 60.0;
    double played = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Engine::Reset();
        Storage::SetDataFolder("/tmp/hollowtide-bench-play");
        PlatformOptions o;
        o.headless = true;
        if (auto started = Platform::Start(o); !started) {
            state.SkipWithError(started.error.c_str());
            return;
        }
        AutoPlayer* bot = AutoPlayer::Install(true);
        LevelManager::SetLevel(level - 1);
        if (auto loaded = SceneManager::LoadSceneNow("piratebay"); !loaded) {
            state.SkipWithError(loaded.error.c_str());
            return;
        }
        // Loading, hints and the intro are cheap and not what the simulator waits on: timing starts with
        // play.
        Game* game = FindObjectOfType<Game>();
        for (int i = 0; i < 6000 && game && game->State() != Game::STATE::IDLE; ++i) Engine::Frame(frameTime);
        const float start = Time::timeSinceLevelLoad;
        state.ResumeTiming();
        // Up to three minutes of play.
        const int frames = static_cast<int>(180.0 / frameTime);
        for (int i = 0; i < frames && bot->FinishedLevels() == 0 && !Engine::QuitRequested(); ++i)
            Engine::Frame(frameTime);
        state.PauseTiming();
        played += Time::timeSinceLevelLoad - start;
        Platform::Shutdown();
        state.ResumeTiming();
    }
    state.counters["game_s"] = benchmark::Counter(played, benchmark::Counter::kAvgIterations);
    state.counters["game_s_per_wall_s"] = benchmark::Counter(played, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BotPlaysLevel)->Arg(1)->Arg(5)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
