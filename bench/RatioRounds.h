// Ratio benchmarks whose two sides need a set-up between them that must not be timed (the frame loop's
// world switched from one side's objects to the other's), timed in rounds: each side's round is its
// set-up, untimed, then `batch` operations, timed together. The rounds alternate, the side that goes
// first swapped each time, so that a shared, loaded machine slows both alike. Reported as every ratio
// benchmark is (scripts/bench reads them):
//   counters "project_ns" and "yardstick_ns"  medians over the rounds of one operation, in nanoseconds
//   counter "ratio"                           project_ns / yardstick_ns
//   counter "goal"                            the ratio the row must stay within (2 for "2x")
//   label                                     the row's name
// Register under a name beginning with "Ratio".
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace bench {

struct RatioSide {
    // Untimed: brings the world to this side before its round.
    std::function<void()> prepare;
    // One operation, timed.
    std::function<void()> run;
};

inline double MedianOf(std::vector<double> samples) {
    if (samples.empty()) return 0.0;
    const auto middle = samples.begin() + static_cast<std::ptrdiff_t>(samples.size() / 2);
    std::nth_element(samples.begin(), middle, samples.end());
    if (samples.size() % 2 == 1) return *middle;
    return (*middle + *std::max_element(samples.begin(), middle)) / 2.0;
}

inline double TimeRound(const RatioSide& side, int64_t batch) {
    if (side.prepare) side.prepare();
    const auto start = std::chrono::steady_clock::now();
    for (int64_t i = 0; i < batch; ++i) side.run();
    const auto end = std::chrono::steady_clock::now();
    return static_cast<double>(std::chrono::duration_cast<std::chrono::nanoseconds>(end - start).count()) /
           static_cast<double>(batch);
}

inline void RunRatioRounds(benchmark::State& state, const std::string& what, double goal,
                           const RatioSide& project, const RatioSide& yardstick, int64_t batch) {
    std::vector<double> projectNs;
    std::vector<double> yardstickNs;
    bool projectFirst = true;
    for (auto _ : state) {
        if (projectFirst) {
            projectNs.push_back(TimeRound(project, batch));
            yardstickNs.push_back(TimeRound(yardstick, batch));
        } else {
            yardstickNs.push_back(TimeRound(yardstick, batch));
            projectNs.push_back(TimeRound(project, batch));
        }
        projectFirst = !projectFirst;
    }
    const double p = MedianOf(std::move(projectNs));
    const double y = MedianOf(std::move(yardstickNs));
    state.counters["project_ns"] = p;
    state.counters["yardstick_ns"] = y;
    state.counters["ratio"] = y > 0 ? p / y : 0.0;
    state.counters["goal"] = goal;
    state.SetLabel(what);
}

}  // namespace bench
