// The cell engine at scale: a herd of 30 zombies and N AI pirates on the real templates.
// Cell logic alone (the components' frame and physics steps, called directly) is measured apart
// from a whole engine frame (physics world, contacts, animators included).
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/animation/SpriteAnimationManager.h"
#include "game/cellengine/Cell.h"
#include "game/cellengine/CellAI.h"
#include "game/herd/Herd.h"
#include "game/herd/HerdInstinct.h"
#include "game/herd/Player.h"
#include "game/level/world/EnvironmentSettings.h"

using namespace engine;
using Kestrum::CellEngine::Cell;
using Kestrum::CellEngine::CellAI;
using SHAPE = Kestrum::CellEngine::CellShapeList::SHAPE;

namespace {

struct World {
    std::vector<Cell*> cells;
    std::vector<CellAI*> ais;
    std::vector<HerdInstinct*> instincts;
    Herd* herd = nullptr;
    Player* player = nullptr;
    std::shared_ptr<Prefab> pirate;

    explicit World(int pirates) {
        Engine::Reset();
        Random::InitState(7);
        GameObject::Create("Animations")->AddComponent<Kestrum::Animation::SpriteAnimationManager>();
        Kestrum::Animation::SpriteAnimationManager::Load();
        GameObject* go = GameObject::Create("Player");
        herd = go->AddComponent<Herd>();
        herd->ZombieTemplatePath = "Prefabs/Hollowtide/ZombieCell";
        player = go->AddComponent<Player>();
        for (int i = 0; i < 100 && player->State() != Player::STATE::SLEEPING; ++i) Engine::Frame(0.02);
        for (int i = 0; i < 29; ++i) player->IncreaseHerd();
        player->Go();
        pirate = Resources::Load<Prefab>("Prefabs/AICell");
        // Far ahead of the herd, spread over the island: they walk and attack but are never caught.
        for (int i = 0; i < pirates; ++i) {
            GameObject* p = Instantiate(*pirate, {-20.0f - 0.5f * (i % 40), -1.0f + 0.1f * (i / 40), 0},
                                        Quaternion::identity());
            auto* ai = p->GetComponent<CellAI>();
            ai->SetShape(i % 2 ? SHAPE::PIRATE_1_SWORD : SHAPE::PIRATE_3_GUN);
            ai->SetBehaviour(CellAI::BEHAVIOUR::STOP_N_GO);
        }
        EnvironmentSettings::Speed = 0;  // nobody drifts into anybody: the load stays the same
        for (int i = 0; i < 120; ++i) Engine::Frame(0.02);
        cells = FindObjectsOfType<Cell>();
        ais = FindObjectsOfType<CellAI>();
        instincts = FindObjectsOfType<HerdInstinct>();
    }
    ~World() { Engine::Reset(); }
};

void Report(benchmark::State& state, size_t cells) {
    state.counters["cells"] = static_cast<double>(cells);
    state.counters["per_cell"] =
        benchmark::Counter(static_cast<double>(cells),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// One frame step of cell logic: every cell, every AI, the herd's hole fixing and the player.
void BM_CellFrameStep(benchmark::State& state) {
    World w(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        for (Cell* c : w.cells) c->Update();
        for (CellAI* a : w.ais) a->Update();
        w.herd->Update();
        w.player->Update();
    }
    Report(state, w.cells.size());
}
BENCHMARK(BM_CellFrameStep)->Arg(50)->Arg(100)->Arg(200)->Arg(400)->Unit(benchmark::kMicrosecond);

// One physics step of cell logic: every body's vertical move and every zombie's following.
void BM_CellPhysicsStep(benchmark::State& state) {
    World w(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        for (HerdInstinct* h : w.instincts) h->FixedUpdate();
        for (Cell* c : w.cells) c->FixedUpdate();
    }
    Report(state, w.cells.size());
}
BENCHMARK(BM_CellPhysicsStep)->Arg(50)->Arg(100)->Arg(200)->Arg(400)->Unit(benchmark::kMicrosecond);

// A whole engine frame with one fixed step: physics world, trigger volumes, contact messages,
// animators and every component, for scale.
void BM_WholeFrame(benchmark::State& state) {
    World w(static_cast<int>(state.range(0)));
    for (auto _ : state) Engine::Frame(0.02);
    Report(state, w.cells.size());
}
BENCHMARK(BM_WholeFrame)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
