// The pirate cannon, computer and lucky cards scenes: headless frames in steady state, idle
// and with a game waiting for the player (they must allocate nothing), and the rounds per
// second of each game's rules on one core.

#include <benchmark/benchmark.h>

#include <string_view>

#include "alloc_counter.h"
#include "odds_rounds.h"
#include "app/game_harness.h"
#include "core/odds/odds.h"
#include "core/wallet/balance_memory.h"
#include "games/cannon/odds.h"
#include "games/computer/odds.h"
#include "games/luckycards/odds.h"
#include "platform/testing/harness.h"

namespace {

/// Loads `scene`, runs `setup` (taps that put a game on the table), lets it settle and
/// measures one frame.
template <typename Setup>
void steadyFrame(benchmark::State& state, const char* scene, Setup setup) {
    platform::testing::Harness h(casino::app::gameHarnessOptions());
    h.ads().interstitialLoaded = false;
    casino::BalanceMemory::shared.balance = 1000;
    h.load(scene);
    h.wait(1.5);
    setup(h);
    h.wait(2.5);  // deals, rolls, after-play chances and floating texts are over
    platform::Engine& e = h.engine();
    const uint64_t before = bench::allocations();
    for (auto _ : state) e.frame(platform::testing::kFrame);
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(bench::allocations() - before), benchmark::Counter::kAvgIterations);
}

void idle(platform::testing::Harness&) {}

void BM_FrameCannon(benchmark::State& state) { steadyFrame(state, "Cannon", idle); }
void BM_FrameCannonAfterASafeShot(benchmark::State& state) {
    steadyFrame(state, "Cannon", [](platform::testing::Harness& h) {
        h.tap("PlayBig");
        h.rng({3, 4});
        h.tap("Target");
    });
}
void BM_FrameComputer(benchmark::State& state) { steadyFrame(state, "Computer", idle); }
void BM_FrameComputerAwaitingAChoice(benchmark::State& state) {
    steadyFrame(state, "Computer", [](platform::testing::Harness& h) { h.tap("PlayBig"); });
}
void BM_FrameLuckyCards(benchmark::State& state) { steadyFrame(state, "LuckyCards", idle); }
void BM_FrameLuckyCardsAwaitingAPick(benchmark::State& state) {
    steadyFrame(state, "LuckyCards", [](platform::testing::Harness& h) { h.tap("playbut"); });
}

void BM_RtpCannon(benchmark::State& state) {
    bench::oddsRounds(state, casino::cannon::oddsGame(), {{"bombs", "3"}, {"shots", "3"}}, 1);
}
void BM_RtpComputer(benchmark::State& state) {
    bench::oddsRounds(state, casino::computer::oddsGame(), {{"choice", "more"}}, 1);
}
void BM_RtpLuckyCards(benchmark::State& state) { bench::oddsRounds(state, casino::luckycards::oddsGame(), {}, 1); }

}  // namespace

BENCHMARK(BM_FrameCannon)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameCannonAfterASafeShot)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameComputer)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameComputerAwaitingAChoice)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameLuckyCards)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameLuckyCardsAwaitingAPick)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RtpCannon);
BENCHMARK(BM_RtpComputer);
BENCHMARK(BM_RtpLuckyCards);
