// The frame loop's own cost: one frame over many idle components, many tasks that wait a frame and
// re-arm, and many running tweens. Each runs on a manual clock, so the frames do no waiting.
// Each also reports the heap allocations of a steady frame, which should be none.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/ManualClock.h"
#include "engine/task/Awaitables.h"
#include "engine/task/Task.h"
#include "engine/tween/Tween.h"

namespace {
std::atomic<int64_t> g_allocations{0};
}  // namespace

void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

// Runs the timed frames and reports their heap allocations per frame.
template <class Body>
void TimedFrames(benchmark::State& state, Body body) {
    const int64_t before = g_allocations.load(std::memory_order_relaxed);
    for (auto _ : state) body();
    const int64_t allocations = g_allocations.load(std::memory_order_relaxed) - before;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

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
    TimedFrames(state, [&] { engine.Frame(); });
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
    TimedFrames(state, [&] { engine.Frame(); });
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
    TimedFrames(state, [&] {
        engine.Frame();
        benchmark::DoNotOptimize(sink);
    });
    state.SetItemsProcessed(state.iterations() * count);
    engine.Reset();
}
BENCHMARK(BM_FrameWithRunningTweens)->Arg(1'000);

}  // namespace
