// Blackjack: a headless frame of "GameScene" while the player's turn waits (cards on the
// table, nothing moving), the frames of whole rounds with the deck's pooled cards, and one
// simulated round of the odds entry.

#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "app/game_harness.h"
#include "core/wallet/balance_memory.h"
#include "games/blackjack/odds.h"
#include "platform/testing/harness.h"

namespace {

using platform::testing::kFrame;

void openTable(platform::testing::Harness& h) {
    h.ads().interstitialLoaded = false;
    casino::BalanceMemory::shared.balance = 1e6f;
    h.load("GameScene");
    h.wait(1);
}

/// Places 100, deals, and waits for the player's turn.
void dealRound(platform::testing::Harness& h) {
    h.tap("chips2");
    h.tap("btnDeal");
    h.wait(3.2);
}

void BM_FrameBlackjackTurn(benchmark::State& state) {
    platform::testing::Harness h(casino::app::gameHarnessOptions());
    openTable(h);
    for (int id : {2, 3, 4, 5}) h.queue("dealer", id);  // no natural: the turn waits
    dealRound(h);
    if (!h.active("buttonHit")) {
        state.SkipWithError("the deal ended the round; no turn to wait in");
        return;
    }
    platform::Engine& e = h.engine();
    const uint64_t before = bench::allocations();
    for (auto _ : state) e.frame(kFrame);
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(bench::allocations() - before), benchmark::Counter::kAvgIterations);
}

// Whole rounds (deal, stand, the banker, payout, clean-up): the time per frame and what a
// round allocates once the deck's 52 cards exist.
void BM_FrameBlackjackRounds(benchmark::State& state) {
    platform::testing::Harness h(casino::app::gameHarnessOptions());
    openTable(h);
    platform::Engine& e = h.engine();
    constexpr int kRoundFrames = 600;  // ten seconds of play per round
    auto playRound = [&] {
        if (!h.active("btnDeal")) h.tap("chips2");
        h.tap("btnDeal");
        for (int i = 0; i < 200; ++i) e.frame(kFrame);
        if (h.active("buttonStand")) h.tap("buttonStand");
        for (int i = 0; i < kRoundFrames - 202; ++i) e.frame(kFrame);
    };
    for (int i = 0; i < 40; ++i) playRound();  // the pool fills
    const uint64_t before = bench::allocations();
    int64_t rounds = 0;
    for (auto _ : state) {
        playRound();
        ++rounds;
    }
    state.SetItemsProcessed(rounds * kRoundFrames);  // items are frames
    state.counters["allocs/round"] =
        benchmark::Counter(static_cast<double>(bench::allocations() - before), benchmark::Counter::kAvgIterations);
}

void BM_BlackjackOddsRound(benchmark::State& state) {
    casino::odds::FastRng rng(1);
    double won = 0;
    for (auto _ : state) won += casino::blackjack::playRound(rng, casino::blackjack::Strategy::Basic, 10).win;
    benchmark::DoNotOptimize(won);
    state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(BM_FrameBlackjackTurn)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameBlackjackRounds)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_BlackjackOddsRound);
