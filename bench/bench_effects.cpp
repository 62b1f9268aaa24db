// What spawning a one-shot effect costs as its tree grows: an object holding
// N components, half of them one-shot effects and half particle systems, the
// shape hostile content gives a template to make every effect's start scan
// the whole tree. A spawn should cost in proportion to N, never N squared.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/ParticleSystem.h"
#include "game/common/OneShotEffect.h"

namespace {

using Quillon::Dunmere::OneShotEffect;

// A root and `children` objects under it holding `components` in turn, alternately an
// effect and a particle system.
engine::GameObject* SpawnEffectTree(engine::Runtime& rt, int components, int children) {
    engine::GameObject* root = rt.CreateGameObject("Effect");
    std::vector<engine::GameObject*> holders{root};
    for (int i = 0; i < children; ++i) {
        holders.push_back(rt.CreateGameObject("Part", &root->transform()));
    }
    for (int i = 0; i < components; ++i) {
        engine::GameObject* holder = holders[static_cast<size_t>(i) % holders.size()];
        if (i % 2 == 0)
            holder->AddComponent<OneShotEffect>();
        else
            holder->AddComponent<engine::ParticleSystem>();
    }
    return root;
}

// The first frame of a spawned tree, where every effect starts; making the tree and
// removing it are not measured.
void SpawnAndStart(benchmark::State& state, int children) {
    engine::Debug::SetConsoleEcho(false);
    engine::Runtime rt;
    rt.CreateEmptyScene("Bench");
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        engine::GameObject* root = SpawnEffectTree(rt, n, children);
        state.ResumeTiming();
        rt.Frame(0.0f);
        state.PauseTiming();
        engine::Destroy(root);
        rt.Frame(0.0f);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_OneShotEffectSpawnOnOneObject(benchmark::State& state) {
    SpawnAndStart(state, 0);
}
BENCHMARK(BM_OneShotEffectSpawnOnOneObject)
    ->Arg(1000)
    ->Arg(4000)
    ->Arg(16000)
    ->Unit(benchmark::kMillisecond);

// The same components spread over a hundred children of the effect's root.
void BM_OneShotEffectSpawnOverChildren(benchmark::State& state) {
    SpawnAndStart(state, 100);
}
BENCHMARK(BM_OneShotEffectSpawnOverChildren)
    ->Arg(1000)
    ->Arg(4000)
    ->Arg(16000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
