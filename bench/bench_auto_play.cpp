// Frames while auto-play runs a session, beside the same game played by taps: the frames
// that start and settle a round are included in both, so that the difference is what
// auto-play itself adds to a frame (its rule checks, the rounds-left label, the taps it
// makes through the game's own hooks).

#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "app/game_harness.h"
#include "core/kit/auto_play.h"
#include "core/wallet/balance_memory.h"
#include "platform/testing/harness.h"

namespace {

/// A session of many rounds with a loss limit it never reaches, the balance topped up
/// outside the timing now and then so that no stake is refused.
void autoFrames(benchmark::State& state, const char* scene, const char* picks) {
    platform::testing::Harness h(casino::app::gameHarnessOptions());
    h.ads().interstitialLoaded = false;
    h.load(scene);
    h.wait(2);  // past the start-up routines
    casino::BalanceMemory::shared.balance = 1e6f;
    h.tap(casino::kit::kAutoButton);
    h.text("AutoRounds", "10000");
    h.text("AutoLoss", "10000000");
    if (picks) h.text("AutoPicks", picks);
    h.tap(casino::kit::kAutoStart);
    const auto* ap = h.object(casino::kit::kAutoButton).get<casino::kit::AutoPlay>();
    platform::Engine& e = h.engine();
    for (int i = 0; i < 600; ++i) e.frame(platform::testing::kFrame);  // a few rounds, the labels at size
    uint64_t frameAllocs = 0;
    int n = 0;
    for (auto _ : state) {
        if (++n % 10000 == 0) {
            state.PauseTiming();
            casino::BalanceMemory::shared.balance = 1e6f;
            state.ResumeTiming();
        }
        const uint64_t before = bench::allocations();
        e.frame(platform::testing::kFrame);
        frameAllocs += bench::allocations() - before;
    }
    if (!ap->running()) state.SkipWithError("auto-play stopped during the benchmark");
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(frameAllocs), benchmark::Counter::kAvgIterations);
    state.counters["rounds"] = static_cast<double>(ap->played());
}

void BM_FrameAutoPlayWheel(benchmark::State& state) { autoFrames(state, "Wheel", nullptr); }
void BM_FrameAutoPlayCoinFlip(benchmark::State& state) { autoFrames(state, "Chests", nullptr); }
void BM_FrameAutoPlayMines(benchmark::State& state) { autoFrames(state, "Mines", "2"); }

/// The same games played by taps on their own buttons, for comparison.
void tapFrames(benchmark::State& state, const char* scene, const char* button, int framesPerPlay) {
    platform::testing::Harness h(casino::app::gameHarnessOptions());
    h.ads().interstitialLoaded = false;
    h.load(scene);
    h.wait(2);
    platform::Engine& e = h.engine();
    int n = 0;
    uint64_t frameAllocs = 0;
    for (auto _ : state) {
        if (n++ % framesPerPlay == 0) {
            state.PauseTiming();
            casino::BalanceMemory::shared.balance = 1e6f;
            h.tap(button);
            state.ResumeTiming();
        }
        const uint64_t before = bench::allocations();
        e.frame(platform::testing::kFrame);
        frameAllocs += bench::allocations() - before;
    }
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(frameAllocs), benchmark::Counter::kAvgIterations);
}

void BM_FrameWheelByTaps(benchmark::State& state) { tapFrames(state, "Wheel", "buttonPlay", 600); }

/// What auto-play alone adds: a session waiting on a climb that outlasts the run (as
/// `BM_FrameCrashClimb`, with no cash-out target), so that every frame runs its checks and
/// nothing of a round's own start or settlement.
void BM_FrameAutoPlayWaiting(benchmark::State& state) {
    platform::testing::Harness h(casino::app::gameHarnessOptions());
    h.ads().interstitialLoaded = false;
    h.load("Crash");
    h.wait(2);
    casino::BalanceMemory::shared.balance = 1000;
    h.tap(casino::kit::kAutoButton);
    h.text("AutoRounds", "10000");
    h.text("AutoLoss", "10000000");
    h.tap(casino::kit::kAutoStart);
    h.wait(0.55);            // the launch, on the gap's last frame
    h.rng({1.0000002, 50});  // a crash point in the millions
    h.wait(10);              // past x4.00: a step, and a new label, every frame
    const auto* ap = h.object(casino::kit::kAutoButton).get<casino::kit::AutoPlay>();
    if (ap->played() != 0 || !ap->running()) state.SkipWithError("the climb did not start as planned");
    platform::Engine& e = h.engine();
    const uint64_t before = bench::allocations();
    for (auto _ : state) e.frame(platform::testing::kFrame);
    if (ap->played() != 0) state.SkipWithError("the round ended during the benchmark");
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(bench::allocations() - before), benchmark::Counter::kAvgIterations);
}

}  // namespace

BENCHMARK(BM_FrameAutoPlayWheel)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameAutoPlayCoinFlip)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameAutoPlayMines)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameWheelByTaps)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameAutoPlayWaiting)->Unit(benchmark::kMicrosecond);
