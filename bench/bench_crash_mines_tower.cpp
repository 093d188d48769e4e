// Crash, Mines and Tower: headless frames in the middle of a round (the crash climb past
// x4.00, where it steps and formats its label every frame; a mines round with opened
// cells; a tower round whose 50 cells update every frame), with the allocations a frame
// makes, and the odds entries' rounds per second on one thread.

#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "odds_rounds.h"
#include "app/game_harness.h"
#include "core/odds/odds.h"
#include "core/wallet/balance_memory.h"
#include "games/crash/crash_logic.h"
#include "games/crash/odds.h"
#include "games/mines/odds.h"
#include "games/tower/odds.h"
#include "platform/testing/harness.h"

namespace {

using platform::testing::Harness;

void measureFrames(benchmark::State& state, Harness& h) {
    platform::Engine& e = h.engine();
    for (int i = 0; i < 120; ++i) e.frame(platform::testing::kFrame);  // settle scratch buffers
    const uint64_t before = bench::allocations();
    for (auto _ : state) e.frame(platform::testing::kFrame);
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(bench::allocations() - before), benchmark::Counter::kAvgIterations);
}

void BM_FrameCrashClimb(benchmark::State& state) {
    Harness h(casino::app::gameHarnessOptions());
    h.ads().interstitialLoaded = false;
    h.load("Crash");
    casino::BalanceMemory::shared.balance = 1000;
    h.tap("PlayBig");
    h.rng({1.0000002, 50});  // a crash point in the millions: the climb outlasts the run
    h.wait(10);              // past x4.00: a step, and a new label, every frame
    measureFrames(state, h);
    state.counters["multiplier"] = casino::crash::CrashLogic::shared.visiblex;
}

void BM_FrameMinesRound(benchmark::State& state) {
    Harness h(casino::app::gameHarnessOptions());
    h.ads().interstitialLoaded = false;
    h.load("Mines");
    casino::BalanceMemory::shared.balance = 1000;
    h.rng({21, 22, 23, 24, 25});
    h.tap("PlayBig");
    for (const char* cell : {"1", "7", "13"}) h.tap(cell);
    h.wait(1);
    measureFrames(state, h);
}

void BM_FrameTowerRound(benchmark::State& state) {
    Harness h(casino::app::gameHarnessOptions());
    h.ads().interstitialLoaded = false;
    h.load("Tower");
    casino::BalanceMemory::shared.balance = 1000;
    h.rng({4, 5});
    h.tap("PlayBig");
    h.wait(0.3);
    for (const char* cell : {"1", "6", "11"}) {
        h.rng({4, 5});
        h.tap(cell);
    }
    h.wait(1);
    measureFrames(state, h);
}

void BM_OddsCrash(benchmark::State& state) {
    bench::oddsRounds(state, casino::crash::oddsGame(), {{"cashout", "2.00"}}, 11);
}
void BM_OddsMines3(benchmark::State& state) {
    bench::oddsRounds(state, casino::mines::oddsGame(), {{"bombs", "3"}, {"picks", "5"}}, 11);
}
void BM_OddsMines24(benchmark::State& state) {
    bench::oddsRounds(state, casino::mines::oddsGame(), {{"bombs", "24"}, {"picks", "1"}}, 11);
}
void BM_OddsTower(benchmark::State& state) {
    bench::oddsRounds(state, casino::tower::oddsGame(), {{"bombs", "3"}, {"rows", "10"}}, 11);
}

}  // namespace

BENCHMARK(BM_FrameCrashClimb)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameMinesRound)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameTowerRound)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OddsCrash);
BENCHMARK(BM_OddsMines3);
BENCHMARK(BM_OddsMines24);
BENCHMARK(BM_OddsTower);
