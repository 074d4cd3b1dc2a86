// A ratio benchmark times the project's way of doing a job against a yardstick doing the same job on
// the same bytes, in the same run, alternating the two every iteration so that a shared, loaded machine
// slows both alike. It reports what scripts/bench prints as one row of its table:
//   counters "project_ns" and "yardstick_ns"  medians of one operation, in nanoseconds
//   counter "ratio"                           project_ns / yardstick_ns
//   counter "goal"                            the ratio the row must stay within (3 for "3x")
//   label                                     the row's name, e.g. "master-data payload, 5 MB"
// Register a ratio benchmark under a name beginning with "Ratio": scripts/bench runs only those.
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <utility>
#include <vector>

namespace bench {

inline double Median(std::vector<double> samples) {
    if (samples.empty()) return 0.0;
    const auto middle = samples.begin() + static_cast<std::ptrdiff_t>(samples.size() / 2);
    std::nth_element(samples.begin(), middle, samples.end());
    if (samples.size() % 2 == 1) return *middle;
    return (*middle + *std::max_element(samples.begin(), middle)) / 2.0;
}

template <class Body>
double TimeOnce(Body& body) {
    const auto start = std::chrono::steady_clock::now();
    body();
    const auto end = std::chrono::steady_clock::now();
    return static_cast<double>(std::chrono::duration_cast<std::chrono::nanoseconds>(end - start).count());
}

// Runs one project operation and one yardstick operation per iteration, the order swapped each time.
// `project` and `yardstick` are callables doing one whole operation each; keep their results alive
// with benchmark::DoNotOptimize inside them.
template <class Project, class Yardstick>
void RunRatio(benchmark::State& state, std::string what, double goal, Project project, Yardstick yardstick) {
    std::vector<double> projectNs;
    std::vector<double> yardstickNs;
    bool projectFirst = true;
    for (auto _ : state) {
        if (projectFirst) {
            projectNs.push_back(TimeOnce(project));
            yardstickNs.push_back(TimeOnce(yardstick));
        } else {
            yardstickNs.push_back(TimeOnce(yardstick));
            projectNs.push_back(TimeOnce(project));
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
