// Cost of one fixed step of a level-sized physics scene: 200 cell bodies (dynamic, moved to a
// target every step like the herd and the pirates, each with a solid circle and a trigger box)
// over static trigger areas, and 300 trigger volumes (shape boxes following the cells, weapons
// and blasts) drifting across each other. Reported as time per step, with the split between
// the 2D world and the volumes.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/PhysicsWorld2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics3d/BoxCollider.h"
#include "engine/physics3d/SphereCollider.h"
#include "engine/physics3d/TriggerWorld.h"

using namespace engine;

namespace {

int g_contacts = 0;

class Counter : public Component {
public:
    void OnTriggerStay2D(Collider2D*) override { ++g_contacts; }
    void OnTriggerStay(Collider*) override { ++g_contacts; }
};

// Wanders around its start, as herd members and pirates do in a running level.
class Wander : public Component {
public:
    Rigidbody2D* body = nullptr;
    float phase = 0;
    void FixedUpdate() override {
        phase += Time::fixedDeltaTime;
        Vector2 p = body->position();
        body->MovePosition(p + Vector2{0.02f * std::sin(phase * 3.0f), 0.015f * std::cos(phase * 2.0f)});
    }
};

class Drift : public Component {
public:
    Vector3 speed;
    void FixedUpdate() override {
        Vector3 p = transform()->position() + speed * Time::fixedDeltaTime;
        if (p.x > 20) p.x -= 40;
        if (p.x < -20) p.x += 40;
        transform()->SetPosition(p);
    }
};

void BuildScene(int bodies, int volumes) {
    Engine::Reset();
    Random::InitState(42);
    for (int i = 0; i < 8; ++i) {
        auto* area = GameObject::Create("area");
        area->layer = i % 2 ? 16 : 20;
        area->transform()->SetPosition({-18.0f + 5.0f * i, 0, 0});
        auto* box = area->AddComponent<BoxCollider2D>();
        box->isTrigger = true;
        box->size = {2, 6};
    }
    for (int i = 0; i < bodies; ++i) {
        auto* cell = GameObject::Create("cell");
        cell->layer = i % 4 == 0 ? 9 : 11;
        cell->transform()->SetPosition({Random::Range(-20.0f, 20.0f), Random::Range(-3.0f, 3.0f), 0});
        auto* rb = cell->AddComponent<Rigidbody2D>();
        rb->gravityScale = 0;
        rb->freezeRotation = true;
        cell->AddComponent<CircleCollider2D>()->radius = 0.3f;
        auto* trigger = cell->AddComponent<BoxCollider2D>();
        trigger->isTrigger = true;
        trigger->size = {0.8f, 0.8f};
        cell->AddComponent<Counter>();
        auto* w = cell->AddComponent<Wander>();
        w->body = rb;
        w->phase = Random::Range(0.0f, 6.0f);
    }
    for (int i = 0; i < volumes; ++i) {
        auto* v = GameObject::Create("volume");
        v->layer = 13 + i % 4;
        v->transform()->SetPosition({Random::Range(-20.0f, 20.0f), Random::Range(-3.0f, 3.0f), 0});
        v->transform()->SetEulerAngles({0, 0, Random::Range(0.0f, 90.0f)});
        if (i % 5 == 0) {
            auto* s = v->AddComponent<SphereCollider>();
            s->radius = Random::Range(0.2f, 0.8f);
            s->isTrigger = true;
        } else {
            auto* b = v->AddComponent<BoxCollider>();
            b->size = {Random::Range(0.3f, 1.2f), Random::Range(0.3f, 1.2f), 1};
            b->isTrigger = i % 2 == 0;
        }
        v->AddComponent<Counter>();
        v->AddComponent<Drift>()->speed = {Random::Range(-3.0f, 3.0f), 0, 0};
    }
    Engine::RunFrames(5, Time::fixedDeltaTime);  // creation and the first contacts stay outside
}

void BM_PhysicsFrame(benchmark::State& state) {
    BuildScene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    g_contacts = 0;
    for (auto _ : state) Engine::Frame(Time::fixedDeltaTime);  // exactly one fixed step
    state.counters["stays_per_step"] =
        benchmark::Counter(static_cast<double>(g_contacts), benchmark::Counter::kAvgIterations);
    Engine::Reset();
}
BENCHMARK(BM_PhysicsFrame)->Args({200, 300})->Args({200, 0})->Args({0, 300})->Unit(benchmark::kMicrosecond);

// The two worlds on their own, without the frame loop and the game components around them.
void BM_Step2D(benchmark::State& state) {
    BuildScene(200, 0);
    for (auto _ : state) PhysicsWorld2D::Get().Step(Time::fixedDeltaTime);
    Engine::Reset();
}
BENCHMARK(BM_Step2D)->Unit(benchmark::kMicrosecond);

void BM_StepVolumes(benchmark::State& state) {
    BuildScene(0, 300);
    for (auto _ : state) TriggerWorld::Get().Step();
    Engine::Reset();
}
BENCHMARK(BM_StepVolumes)->Unit(benchmark::kMicrosecond);

}  // namespace
