// A ratio benchmark times the project's way of doing a job against a yardstick doing the same job on
// the same bytes, in the same run. The two are timed in rounds that alternate, the side that goes first
// swapped each time, so that a shared, loaded machine slows both alike. A round is the side's untimed
// set-up, if it has one (the frame loop's world switched to that side's objects), then `batch`
// operations timed together (one, unless a single operation is too short to time on its own).
// It reports what scripts/bench prints as one row of its table:
//   counters "project_ns" and "yardstick_ns"  medians over the rounds of one operation, in nanoseconds
//   counter "ratio"                           project_ns / yardstick_ns
//   counter "goal"                            the ratio the row must stay within (3 for "3x")
//   label                                     the row's name, e.g. "master-data payload, 5 MB"
// Register a ratio benchmark under a name beginning with "Ratio": scripts/bench runs only those.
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

// How a ratio benchmark's rounds run, where one operation alone does not make a round.
struct Rounds {
    // Operations timed together in one round; the round's time is divided by it.
    int64_t batch = 1;
    // Untimed, before each round of the side.
    std::function<void()> beforeProject;
    std::function<void()> beforeYardstick;
};

inline double Median(std::vector<double> samples) {
    if (samples.empty()) return 0.0;
    const auto middle = samples.begin() + static_cast<std::ptrdiff_t>(samples.size() / 2);
    std::nth_element(samples.begin(), middle, samples.end());
    if (samples.size() % 2 == 1) return *middle;
    return (*middle + *std::max_element(samples.begin(), middle)) / 2.0;
}

// One round of a side: its set-up, then `batch` operations; the time of one operation, in nanoseconds.
template <class Body>
double TimeRound(const std::function<void()>& before, Body& body, int64_t batch) {
    if (before) before();
    const auto start = std::chrono::steady_clock::now();
    for (int64_t i = 0; i < batch; ++i) body();
    const auto end = std::chrono::steady_clock::now();
    return static_cast<double>(std::chrono::duration_cast<std::chrono::nanoseconds>(end - start).count()) /
           static_cast<double>(batch);
}

// Runs one project round and one yardstick round per iteration. `project` and `yardstick` are callables
// doing one whole operation each; keep their results alive with benchmark::DoNotOptimize inside them.
template <class Project, class Yardstick>
void RunRatio(benchmark::State& state, const std::string& what, double goal, Project project,
              Yardstick yardstick, const Rounds& rounds = {}) {
    const int64_t batch = std::max<int64_t>(rounds.batch, 1);
    std::vector<double> projectNs;
    std::vector<double> yardstickNs;
    bool projectFirst = true;
    for (auto _ : state) {
        if (projectFirst) {
            projectNs.push_back(TimeRound(rounds.beforeProject, project, batch));
            yardstickNs.push_back(TimeRound(rounds.beforeYardstick, yardstick, batch));
        } else {
            yardstickNs.push_back(TimeRound(rounds.beforeYardstick, yardstick, batch));
            projectNs.push_back(TimeRound(rounds.beforeProject, project, batch));
        }
        projectFirst = !projectFirst;
    }
    const double p = Median(std::move(projectNs));
    const double y = Median(std::move(yardstickNs));
    state.counters["project_ns"] = p;
    state.counters["yardstick_ns"] = y;
    state.counters["ratio"] = y > 0 ? p / y : 0.0;
    state.counters["goal"] = goal;
    state.SetLabel(what);
}

}  // namespace bench
