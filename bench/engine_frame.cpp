// Cost of the frame loop per component: 10,000 components with Update and FixedUpdate,
// one fixed step per frame, reported as time per component call.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {
class Spinner : public Component {
public:
    float angle = 0, speed = 1;
    void Update() override { angle += speed * Time::deltaTime; }
    void FixedUpdate() override { speed = speed * 0.999f + 0.001f; }
};

void BM_FrameWithComponents(benchmark::State& state) {
    Engine::Reset();
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) GameObject::Create("spinner")->AddComponent<Spinner>();
    Engine::Frame(0.02);                       // Start runs once, outside the measurement
    for (auto _ : state) Engine::Frame(0.02);  // one fixed step + one update per component
    // Two calls per component per frame: shown as seconds per call.
    state.counters["per_call"] =
        benchmark::Counter(static_cast<double>(count) * 2,
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    Engine::Reset();
}
BENCHMARK(BM_FrameWithComponents)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

// The same load on objects nested `depth` deep (chains of 8, as in a rigged character), where
// every per-frame activity test has a parent chain to consider.
void BM_FrameWithNestedComponents(benchmark::State& state) {
    Engine::Reset();
    const int count = static_cast<int>(state.range(0));
    const int depth = 8;
    Transform* parent = nullptr;
    for (int i = 0; i < count; ++i) {
        GameObject* go = GameObject::Create("spinner");
        if (i % depth != 0) go->transform()->SetParent(parent, false);
        parent = go->transform();
        go->AddComponent<Spinner>();
    }
    Engine::Frame(0.02);
    for (auto _ : state) Engine::Frame(0.02);
    state.counters["per_call"] =
        benchmark::Counter(static_cast<double>(count) * 2,
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    Engine::Reset();
}
BENCHMARK(BM_FrameWithNestedComponents)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_InstantiateAndDestroy(benchmark::State& state) {
    Engine::Reset();
    GameObject* original = GameObject::Create("original");
    for (int i = 0; i < 4; ++i) GameObject::Create("child")->transform()->SetParent(original->transform());
    for (auto _ : state) {
        GameObject* copy = Instantiate(original);
        Destroy(copy);
        Engine::Frame(0.0);
    }
    Engine::Reset();
}
BENCHMARK(BM_InstantiateAndDestroy)->Unit(benchmark::kMicrosecond);
}  // namespace
