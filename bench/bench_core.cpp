// Engine overhead of the frame loop and the scheduler.
#include <benchmark/benchmark.h>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Sequence.h"

namespace {

class Ticker : public engine::Component {
public:
    void Update() override { ++_count; }
    void FixedUpdate() override { ++_count; }
    int _count = 0;
};

// One frame (with one physics step) of N objects, each with a ticking
// component: the engine's per-component cost per frame.
void BM_FrameOfTickingObjects(benchmark::State& state) {
    engine::Runtime rt;
    rt.CreateEmptyScene("Bench");
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) rt.CreateGameObject("O")->AddComponent<Ticker>();
    rt.Frame(0.02f);
    for (auto _ : state) rt.Frame(0.02f);
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["ns_per_component"] =
        benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameOfTickingObjects)->Arg(1000);

// A frame of one ticking object with the frame profile off (0) and on (1):
// next to nothing else runs, so the difference is the profile's own cost.
void BM_NearlyEmptyFrameProfiled(benchmark::State& state) {
    engine::Runtime rt;
    rt.CreateEmptyScene("Bench");
    rt.CreateGameObject("O")->AddComponent<Ticker>();
    rt.profile().SetEnabled(state.range(0) != 0);
    rt.Frame(0.02f);
    for (auto _ : state) rt.Frame(0.02f);
    benchmark::DoNotOptimize(rt.profile().frames());
}
BENCHMARK(BM_NearlyEmptyFrameProfiled)->ArgName("profile")->Arg(0)->Arg(1);

class Looper : public engine::Component {
public:
    engine::Sequence Loop() {
        for (;;) co_await engine::NextFrame();
    }
};

// Cost of resuming one timed sequence: N sequences all due every frame.
void BM_SequenceResume(benchmark::State& state) {
    engine::Runtime rt;
    rt.CreateEmptyScene("Bench");
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        auto* l = rt.CreateGameObject("L")->AddComponent<Looper>();
        l->StartSequence(l->Loop());
    }
    rt.Frame(0.02f);
    for (auto _ : state) rt.Frame(0.0f);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_SequenceResume)->Arg(1000);

}  // namespace
