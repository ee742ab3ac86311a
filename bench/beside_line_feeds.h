// Work timed beside its reference: a count of the line feeds of the same
// bytes in memory, measured in the same iterations.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <string_view>

#include "block_read.h"

namespace zemlo {

// Runs the reference over bytes and then work at each iteration, timing
// both: the iteration's time is work's, and the counters give the
// reference's time (ref_ms) and work's as a multiple of it (x_ref).
template <typename Work>
void timeBesideLineFeeds(benchmark::State& state, std::string_view bytes, Work&& work) {
  using Clock = std::chrono::steady_clock;
  double workSeconds = 0, referenceSeconds = 0;
  for (auto _ : state) {
    Clock::time_point start = Clock::now();
    benchmark::DoNotOptimize(countLineFeeds(bytes));
    referenceSeconds += std::chrono::duration<double>(Clock::now() - start).count();
    start = Clock::now();
    work();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    workSeconds += seconds;
    state.SetIterationTime(seconds);
  }
  state.counters["ref_ms"] = referenceSeconds / double(state.iterations()) * 1e3;
  state.counters["x_ref"] = workSeconds / referenceSeconds;
}

}  // namespace zemlo
