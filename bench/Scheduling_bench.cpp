// What one timed rest costs the processor: a thread sleeps 1 ms and is woken
// by the kernel's timer. The CPU time per iteration is the price of each
// wake-up that the streams' threads take (pacing between reports, the
// engines' periods), whatever they do once awake.
#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

namespace {

void BM_SleepAndWake(benchmark::State& state) {
  for (auto _ : state) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}
BENCHMARK(BM_SleepAndWake)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
