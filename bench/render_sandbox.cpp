// Drawing cost with the software renderer into an offscreen 960 x 540 frame: the sandbox
// scene as a whole, many sprites of one sheet (batched), and the per-camera sort alone.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "engine/content/Resources.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/platform/Platform.h"
#include "engine/render/Camera.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {

// Resets the engine before the platform starts, so no objects of an earlier benchmark are
// measured. A failed start goes to the benchmark library through SkipWithError, and false tells
// the caller to return before its timing loop.
bool StartOffscreen(benchmark::State& state) {
    Engine::Reset();
    PlatformOptions o;
    o.headless = true;
    o.offscreen = true;
    if (auto started = Platform::Start(o); !started) {
        state.SkipWithError(started.error.c_str());
        return false;
    }
    return true;
}

// These are the figures of one frame, not sums over the run, so both callers report after their
// loop and before they shut the platform down.
void Report(benchmark::State& state) {
    auto s = SceneRenderer::LastFrame();
    state.counters["drawn"] = s.drawn;
    state.counters["batches"] = s.batches;
    state.counters["triangles"] = s.triangles;
}

void BM_SandboxFrame(benchmark::State& state) {
    if (!StartOffscreen(state)) return;
    if (auto loaded = SceneManager::LoadSceneNow("sandbox"); !loaded) {
        state.SkipWithError(loaded.error.c_str());
        return;
    }
    Engine::RunFrames(3);  // textures and text images are made outside the measurement
    for (auto _ : state) Engine::Frame(1.0 / 60);
    Report(state);
    Platform::Shutdown();
    Engine::Reset();
}
BENCHMARK(BM_SandboxFrame)->Unit(benchmark::kMillisecond);

// The camera shows 2.7 units above and below its centre; in a 960 x 540 frame that is 2.7 * 960 /
// 540 = 4.8 to each side, so the random positions fill the view. The fixed seed gives every run
// the same layout, and mixed depths and sorting orders keep the sort from being trivial.
void MakeSprites(int count) {
    auto* cam = GameObject::Create("camera");
    cam->transform()->SetPosition({0, 0, -10});
    cam->AddComponent<Camera>()->orthographicSize = 2.7f;
    auto crate = Resources::Load<Sprite>("Sandbox/Placeholders:Ball");
    Random::InitState(1);
    for (int i = 0; i < count; ++i) {
        auto* go = GameObject::Create("ball");
        go->transform()->SetPosition(
            {Random::Range(-4.8f, 4.8f), Random::Range(-2.7f, 2.7f), Random::Range(0.0f, 5.0f)});
        go->transform()->SetEulerAngles({0, 0, Random::Range(0.0f, 360.0f)});
        go->transform()->SetLocalScale({0.3f, 0.3f, 1});
        auto* sr = go->AddComponent<SpriteRenderer>();
        sr->sprite = crate;
        sr->sortingOrder = Random::Range(0, 4);
    }
}

void BM_SpritesFrame(benchmark::State& state) {
    if (!StartOffscreen(state)) return;
    MakeSprites(static_cast<int>(state.range(0)));
    Engine::RunFrames(2);
    for (auto _ : state) Engine::Frame(1.0 / 60);
    Report(state);
    // The rate is inverted into seconds per sprite: 1000 sprites in a 2 ms frame show as 2
    // microseconds.
    state.counters["per_sprite"] =
        benchmark::Counter(static_cast<double>(state.range(0)),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    Platform::Shutdown();
    Engine::Reset();
}
BENCHMARK(BM_SpritesFrame)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

// Does not start the platform, since only the order is computed in the loop. DoNotOptimize keeps
// the compiler from dropping a result nobody reads.
void BM_DrawOrderOnly(benchmark::State& state) {
    Engine::Reset();
    MakeSprites(static_cast<int>(state.range(0)));
    Engine::RunFrames(1);
    Camera* cam = Camera::main();
    for (auto _ : state) benchmark::DoNotOptimize(SceneRenderer::DrawOrder(*cam));
    Engine::Reset();
}
BENCHMARK(BM_DrawOrderOnly)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace
