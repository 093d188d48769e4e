// Headless frames of the lobby and the coin-flip scene in steady state, and the switch
// between them. The allocation counter shows what a frame allocates (it must be nothing).

#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "app/game_harness.h"
#include "core/store_keys.h"
#include "platform/testing/harness.h"

namespace {

void steadyFrame(benchmark::State& state, const char* scene, bool quick = false, bool reduced = false) {
    platform::testing::Harness h(casino::app::gameHarnessOptions());
    h.ads().interstitialLoaded = false;
    h.prefs().setString(casino::keys::kQuickPlay, quick ? "1" : "0");
    h.prefs().setString(casino::keys::kReducedMotion, reduced ? "1" : "0");
    h.load(scene);
    h.wait(2);  // let start-up animations and routines settle
    platform::Engine& e = h.engine();
    const uint64_t before = bench::allocations();
    for (auto _ : state) e.frame(platform::testing::kFrame);
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(bench::allocations() - before), benchmark::Counter::kAvgIterations);
}

void BM_FrameMain(benchmark::State& state) { steadyFrame(state, "Main"); }
void BM_FrameChests(benchmark::State& state) { steadyFrame(state, "Chests"); }
// Quick play runs a game's frame as several steps; reduced motion changes what a step does.
void BM_FrameChestsQuick(benchmark::State& state) { steadyFrame(state, "Chests", true); }
void BM_FrameChestsQuickReduced(benchmark::State& state) { steadyFrame(state, "Chests", true, true); }
void BM_FrameWheelQuick(benchmark::State& state) { steadyFrame(state, "Wheel", true); }

void BM_SwitchMainChestsMain(benchmark::State& state) {
    platform::testing::Harness h(casino::app::gameHarnessOptions());
    h.ads().interstitialLoaded = false;
    h.load("Main");
    platform::Engine& e = h.engine();
    for (auto _ : state) {
        e.loadScene("Chests");
        e.frame(platform::testing::kFrame);
        e.loadScene("Main");
        e.frame(platform::testing::kFrame);
    }
}

}  // namespace

BENCHMARK(BM_FrameMain)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameChests)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameChestsQuick)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameChestsQuickReduced)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameWheelQuick)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SwitchMainChestsMain)->Unit(benchmark::kMicrosecond);
