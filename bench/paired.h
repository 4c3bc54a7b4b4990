#pragma once
// Paired comparisons: what is measured and the floor it is compared with run in turns inside one
// benchmark, each timed on the thread's CPU clock, so both see the same machine at the same moment.
// Every benchmark iteration is one pair (the order alternates from pair to pair); the ratio of each
// pair is kept, and the median ratio with its spread (10th and 90th percentile) is reported next to
// the median time of each side. A shared machine moves both sides of a pair alike; the ratio stays.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <vector>

namespace bench {

inline double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

inline double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    double at = p * static_cast<double>(v.size() - 1);
    size_t lo = static_cast<size_t>(at);
    size_t hi = std::min(lo + 1, v.size() - 1);
    return v[lo] + (v[hi] - v[lo]) * (at - static_cast<double>(lo));
}

// Runs `measured` and `floor` `reps` times each per pair; the benchmark's own time is the measured side.
// Register with ->UseManualTime(). Counters: ratio (median), ratio_p10, ratio_p90, measured_ms, floor_ms.
template <class Measured, class Floor>
void runPaired(benchmark::State& state, Measured&& measured, Floor&& floor, int reps = 1) {
    std::vector<double> ratios, a, b;
    bool measuredFirst = true;
    auto timed = [reps](auto& fn) {
        double t0 = threadSeconds();
        for (int i = 0; i < reps; ++i) fn();
        return (threadSeconds() - t0) / reps;
    };
    for (auto _ : state) {
        double ta, tb;
        if (measuredFirst) {
            ta = timed(measured);
            tb = timed(floor);
        } else {
            tb = timed(floor);
            ta = timed(measured);
        }
        measuredFirst = !measuredFirst;
        state.SetIterationTime(ta);
        a.push_back(ta);
        b.push_back(tb);
        if (tb > 0) ratios.push_back(ta / tb);
    }
    state.counters["ratio"] = percentile(ratios, 0.5);
    state.counters["ratio_p10"] = percentile(ratios, 0.1);
    state.counters["ratio_p90"] = percentile(ratios, 0.9);
    state.counters["measured_ms"] = percentile(a, 0.5) * 1e3;
    state.counters["floor_ms"] = percentile(b, 0.5) * 1e3;
}

}  // namespace bench
