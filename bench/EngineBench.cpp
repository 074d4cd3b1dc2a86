// The frame loop's own cost: a frame over many components of which few have per-frame work, as a ratio to
// a frame of only those few and to a plain loop doing the same updates over the same objects; many tasks
// that wait a frame and re-arm; many running tweens. Each runs on a
// manual clock, so the frames do no waiting. The last two also report the heap allocations of a steady
// frame, which should be none.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "RatioBench.h"
#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/ManualClock.h"
#include "engine/task/Awaitables.h"
#include "engine/task/Task.h"
#include "engine/tween/Tween.h"

namespace {

// Runs the timed frames and reports their heap allocations per frame.
template <class Body>
void TimedFrames(benchmark::State& state, Body body) {
    const int64_t before = bench::Allocations();
    for (auto _ : state) body();
    const int64_t allocations = bench::Allocations() - before;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

// A component with no per-frame work, as most of a scene's are: it only sets itself up.
class Idle : public engine::Component {
public:
    int woken = 0;

protected:
    void Awake() override { ++woken; }
};

// A component with a little work every frame.
class Spinner : public engine::Component {
public:
    float angle = 0;
    // The frame's update, called from outside the frame loop.
    void RunUpdate() { Update(); }

protected:
    void Update() override { angle += 90.0f * engine::Engine::Instance().GetTime().DeltaTime(); }
};

engine::Engine& FreshEngine() {
    engine::Engine& engine = engine::Engine::Instance();
    engine.Reset();
    engine.GetTime().SetClock(std::make_shared<engine::ManualClock>());
    return engine;
}

std::string Thousands(int64_t n) {
    std::string digits = std::to_string(n);
    for (auto at = static_cast<int64_t>(digits.size()) - 3; at > 0; at -= 3) {
        digits.insert(static_cast<size_t>(at), ",");
    }
    return digits;
}

// A frame over `count` components of which one in a hundred updates, against a frame of only those:
// the same world with the idle ones' parent made inactive, which leaves them out of the frame altogether.
// The idle ones stand among the updating ones, as a scene's do.
void RatioFrameWithFewUpdating(benchmark::State& state) {
    engine::Engine& engine = FreshEngine();
    const int64_t count = state.range(0);
    const int64_t updating = count / 100;
    engine::GameObject& idleRoot = engine.CreateObject("Idle");
    for (int64_t i = 0; i < count; ++i) {
        if (i % 100 == 50) {
            engine.CreateObject("Spinner").AddComponent<Spinner>();
        } else {
            idleRoot.CreateChild("Idle").AddComponent<Idle>();
        }
    }
    engine.Frame();  // the components start
    // A frame after each switch lets the loop settle its lists before the timed frames.
    bench::RunRatio(
        state, "frame of " + Thousands(count) + " components, " + Thousands(updating) + " updating", 2.0,
        [&] { engine.Frame(); }, [&] { engine.Frame(); },
        {.batch = 50,
         .beforeProject =
             [&] {
                 idleRoot.SetActive(true);
                 engine.Frame();
             },
         .beforeYardstick =
             [&] {
                 idleRoot.SetActive(false);
                 engine.Frame();
             }});
    engine.Reset();
}
BENCHMARK(RatioFrameWithFewUpdating)->Arg(10'000)->Arg(20'000)->Arg(100'000);

// The same world's frame against a plain loop that calls the updating components' update over the same
// objects, in the same order: what the frame loop costs beyond the work it runs (a figure, no goal).
void RatioFrameToPlainLoop(benchmark::State& state) {
    engine::Engine& engine = FreshEngine();
    const int64_t count = state.range(0);
    const int64_t updating = count / 100;
    engine::GameObject& idleRoot = engine.CreateObject("Idle");
    std::vector<Spinner*> spinners;
    for (int64_t i = 0; i < count; ++i) {
        if (i % 100 == 50) {
            spinners.push_back(&engine.CreateObject("Spinner").AddComponent<Spinner>());
        } else {
            idleRoot.CreateChild("Idle").AddComponent<Idle>();
        }
    }
    engine.Frame();  // the components start
    bench::RunRatio(
        state,
        "frame of " + Thousands(count) + " components, " + Thousands(updating) + " updating, to a plain loop",
        0.0, [&] { engine.Frame(); },
        [&] {
            for (Spinner* spinner : spinners) spinner->RunUpdate();
            benchmark::DoNotOptimize(spinners.back()->angle);
        },
        {.batch = 50});
    engine.Reset();
}
BENCHMARK(RatioFrameToPlainLoop)->Arg(10'000)->Arg(20'000)->Arg(100'000);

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
