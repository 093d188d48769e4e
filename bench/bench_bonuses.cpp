// Steady frames of the bonus screens: the daily bonus in the lobby's bank tab, the bonus
// wheel and the reward screen, each with its clock check and per-second countdown, and a spin
// of the wheel from the tap to the prize.

#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "app/game_harness.h"
#include "platform/testing/harness.h"

namespace {

void steady(benchmark::State& state, const char* scene, const char* tapFirst) {
    platform::testing::Harness h(casino::app::gameHarnessOptions());
    h.ads().interstitialLoaded = false;
    h.load(scene);
    if (tapFirst) h.tap(tapFirst);
    h.wait(2);  // the clock check's reply, the first countdown updates
    platform::Engine& e = h.engine();
    const uint64_t before = bench::allocations();
    for (auto _ : state) e.frame(platform::testing::kFrame);
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(bench::allocations() - before), benchmark::Counter::kAvgIterations);
}

void BM_FrameLobbyBankTab(benchmark::State& state) { steady(state, "Main", "BankIcon"); }
void BM_FrameGetMoney(benchmark::State& state) { steady(state, "GetMoney", nullptr); }
void BM_FrameBonusWheel(benchmark::State& state) { steady(state, "Vuda Varuv", nullptr); }
/// After a spin: the countdown reads the stored time back and rewrites its label every second.
void BM_FrameBonusWheelCountingDown(benchmark::State& state) {
    platform::testing::Harness h(casino::app::gameHarnessOptions());
    h.load("Vuda Varuv");
    h.wait(1.1);
    h.rng({2});
    h.tap("CollectButton");
    h.wait(5);
    platform::Engine& e = h.engine();
    const uint64_t before = bench::allocations();
    for (auto _ : state) e.frame(platform::testing::kFrame);
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(bench::allocations() - before), benchmark::Counter::kAvgIterations);
}

/// One spin, tap to prize (4 s of frames), on a wheel whose timer is reset each time.
void BM_WheelSpinToPrize(benchmark::State& state) {
    platform::testing::Harness h(casino::app::gameHarnessOptions());
    h.load("Vuda Varuv");
    h.wait(1.1);
    for (auto _ : state) {
        h.prefs().deleteKey("LastClickTimeFW");
        h.load("Vuda Varuv");
        h.wait(1.05);
        h.rng({7});
        h.tap("CollectButton");
        h.wait(4.1);
    }
}

}  // namespace

BENCHMARK(BM_FrameLobbyBankTab)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameGetMoney)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameBonusWheel)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameBonusWheelCountingDown)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_WheelSpinToPrize)->Unit(benchmark::kMillisecond);
