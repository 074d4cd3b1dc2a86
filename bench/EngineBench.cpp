// The frame loop's own cost: one frame over many idle components, many tasks that wait a frame and
// re-arm, and many running tweens. Each runs on a manual clock, so the frames do no waiting.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/ManualClock.h"
#include "engine/task/Awaitables.h"
#include "engine/task/Task.h"
#include "engine/tween/Tween.h"

namespace {

class Idle : public engine::Component {
public:
    void Update() override {}
};

engine::Engine& FreshEngine() {
    engine::Engine& engine = engine::Engine::Instance();
    engine.Reset();
    engine.GetTime().SetClock(std::make_shared<engine::ManualClock>());
    return engine;
}

void BM_FrameWithIdleComponents(benchmark::State& state) {
    engine::Engine& engine = FreshEngine();
    const int64_t count = state.range(0);
    for (int64_t i = 0; i < count; ++i) engine.CreateObject("Idle").AddComponent<Idle>();
    engine.Frame();  // first frames: the components start
    for (auto _ : state) engine.Frame();
    state.SetItemsProcessed(state.iterations() * count);
    engine.Reset();
}
BENCHMARK(BM_FrameWithIdleComponents)->Arg(10'000);

engine::Task<void> WaitEveryFrame(engine::CancellationToken token) {
    while (!token.IsCancellationRequested()) co_await engine::NextFrame();
}

void BM_FrameWithTasksWaitingAFrame(benchmark::State& state) {
    engine::Engine& engine = FreshEngine();
    const int64_t count = state.range(0);
    engine::CancellationSource stop;
    for (int64_t i = 0; i < count; ++i) WaitEveryFrame(stop.Token()).Forget();
    for (auto _ : state) engine.Frame();
    state.SetItemsProcessed(state.iterations() * count);
    stop.Cancel();
    engine.Frame();
    engine.Reset();
}
BENCHMARK(BM_FrameWithTasksWaitingAFrame)->Arg(1'000);

void BM_FrameWithRunningTweens(benchmark::State& state) {
    engine::Engine& engine = FreshEngine();
    const int64_t count = state.range(0);
    float sink = 0;
    for (int64_t i = 0; i < count; ++i) {
        engine::Tween::FromTo(0.0f, 1.0f, 0.5f, [&sink](float v) {
            sink = v;
        }).SetLoops(-1, engine::LoopType::Yoyo);
    }
    for (auto _ : state) {
        engine.Frame();
        benchmark::DoNotOptimize(sink);
    }
    state.SetItemsProcessed(state.iterations() * count);
    engine.Reset();
}
BENCHMARK(BM_FrameWithRunningTweens)->Arg(1'000);

}  // namespace
