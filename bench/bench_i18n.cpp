// The shell's per-frame and per-load costs: a steady lobby frame with the offline banner fed
// by a live reachability probe (it must allocate nothing), and a lobby load in German, which
// is when the translators read their texts (the file itself is read once per process).

#include <benchmark/benchmark.h>

#include <memory>

#include "alloc_counter.h"
#include "app/game_harness.h"
#include "platform/reachability.h"
#include "platform/testing/harness.h"

namespace {

void BM_FrameMainWithProbe(benchmark::State& state) {
    platform::testing::Harness h(casino::app::gameHarnessOptions("", 1, "en-US"));
    h.ads().interstitialLoaded = false;
    platform::Reachability::Options o;
    o.probe = [] { return false; };  // offline: the banner shows
    o.intervalSeconds = 0.05;
    h.engine().setReachability(std::make_unique<platform::Reachability>(std::move(o)));
    h.load("Main");
    h.wait(1);
    platform::Engine& e = h.engine();
    const uint64_t before = bench::allocations();
    for (auto _ : state) e.frame(platform::testing::kFrame);
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(bench::allocations() - before), benchmark::Counter::kAvgIterations);
}

void BM_LoadTranslatedScene(benchmark::State& state, const char* scene) {
    platform::testing::Harness h(casino::app::gameHarnessOptions("", 1, "de-DE"));
    h.ads().interstitialLoaded = false;
    h.load(scene);
    platform::Engine& e = h.engine();
    for (auto _ : state) {
        e.loadScene(scene);
        e.frame(platform::testing::kFrame);
    }
}

void BM_LoadMainGerman(benchmark::State& state) { BM_LoadTranslatedScene(state, "Main"); }
void BM_LoadSupportGerman(benchmark::State& state) { BM_LoadTranslatedScene(state, "Support"); }

}  // namespace

BENCHMARK(BM_FrameMainWithProbe)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadMainGerman)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadSupportGerman)->Unit(benchmark::kMicrosecond);
