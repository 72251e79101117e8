#pragma once
// Measuring against a baseline in the same run: every iteration runs a batch
// of the code measured, then a batch of its baseline, so both see the same
// caches and clock speed. The iteration time is the measured batch's (use
// UseManualTime); ours_ns and baseline_ns are per call, and ratio is
// ours / baseline (below 1: faster than the baseline).

#include <benchmark/benchmark.h>

#include <chrono>

namespace stacklet::bench {

inline void reportPaired(benchmark::State& state, int batch, double oursSeconds, double baselineSeconds)
{
    const double calls = double(state.iterations()) * batch;
    state.counters["ours_ns"] = oursSeconds / calls * 1e9;
    state.counters["baseline_ns"] = baselineSeconds / calls * 1e9;
    state.counters["ratio"] = oursSeconds / baselineSeconds;
}

// `reset`, run untimed before each measured call, puts back what the call
// changed (a group switch switches back), for code that cannot repeat itself.
template <typename Measured, typename Baseline, typename Reset>
void runPaired(benchmark::State& state, int batch, Measured&& measured, Baseline&& baseline, Reset&& reset)
{
    using Clock = std::chrono::steady_clock;
    double oursSeconds = 0;
    double baselineSeconds = 0;
    for (auto _ : state) {
        Clock::duration oursBatchTime{};
        for (int i = 0; i < batch; ++i) {
            reset();
            const auto callStart = Clock::now();
            measured();
            oursBatchTime += Clock::now() - callStart;
        }
        benchmark::ClobberMemory();
        const auto middle = Clock::now();
        for (int i = 0; i < batch; ++i)
            baseline();
        benchmark::ClobberMemory();
        const auto end = Clock::now();
        const double oursBatch = std::chrono::duration<double>(oursBatchTime).count();
        oursSeconds += oursBatch;
        baselineSeconds += std::chrono::duration<double>(end - middle).count();
        state.SetIterationTime(oursBatch);
    }
    reportPaired(state, batch, oursSeconds, baselineSeconds);
}

template <typename Measured, typename Baseline>
void runPaired(benchmark::State& state, int batch, Measured&& measured, Baseline&& baseline)
{
    using Clock = std::chrono::steady_clock;
    double oursSeconds = 0;
    double baselineSeconds = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        for (int i = 0; i < batch; ++i)
            measured();
        benchmark::ClobberMemory();
        const auto middle = Clock::now();
        for (int i = 0; i < batch; ++i)
            baseline();
        benchmark::ClobberMemory();
        const auto end = Clock::now();
        const double oursBatch = std::chrono::duration<double>(middle - start).count();
        oursSeconds += oursBatch;
        baselineSeconds += std::chrono::duration<double>(end - middle).count();
        state.SetIterationTime(oursBatch);
    }
    reportPaired(state, batch, oursSeconds, baselineSeconds);
}

} // namespace stacklet::bench
