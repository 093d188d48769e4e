// The fruit slot: simulated rounds with the free-spin bonus (what `casino rtp slot` runs), and
// the scene's frame while the reels spin and the wins cycle, with the allocations it makes.

#include <benchmark/benchmark.h>

#include "alloc_counter.h"
#include "app/game_harness.h"
#include "core/wallet/balance_memory.h"
#include "games/slot/config/slot_loader.h"
#include "games/slot/core/slot.h"
#include "games/slot/core/slot_credits.h"
#include "games/slot/core/slot_wins.h"
#include "core/odds/odds.h"
#include "games/slot/odds.h"
#include "games/slot/scene/free_spins.h"
#include "platform/testing/harness.h"

namespace {

using namespace casino::slot;

SlotMachine fruit() {
    LoadResult r = loadSlotMachine(machinePath("fruit"));
    if (!r) throw std::runtime_error(r.error);
    return *r.machine;
}

/// Paid spins on 20 lines, each followed by its free spins when it triggers them. Items are
/// spins (free ones included), so the rate compares with a plain machine's.
void BM_FruitRoundsWithBonus(benchmark::State& state) {
    const SlotMachine m = fruit();
    SlotSimulator sim(m, static_cast<int>(m.slot.lines.size()), 1, false);
    const BonusFn bonus = freeSpinBonus(m);
    casino::odds::FastRng rng(7);
    const uint64_t before = sim.spins();
    for (auto _ : state) {
        const SimSpin paid = sim.spin(rng);
        benchmark::DoNotOptimize(bonus(sim, paid, rng));
    }
    // Time per paid spin is the benchmark's own figure; the spins it played, free ones
    // included, give the rate per spin beside it.
    state.SetItemsProcessed(static_cast<int64_t>(sim.spins() - before));
    state.counters["spins per paid spin"] =
        benchmark::Counter(static_cast<double>(sim.spins() - before), benchmark::Counter::kAvgIterations);
}

/// The same with every scrolling step of every reel drawn, as in play.
void BM_FruitRoundsEveryStep(benchmark::State& state) {
    const SlotMachine m = fruit();
    SlotSimulator sim(m, static_cast<int>(m.slot.lines.size()), 1, true);
    const BonusFn bonus = freeSpinBonus(m);
    casino::odds::FastRng rng(7);
    for (auto _ : state) {
        const SimSpin paid = sim.spin(rng);
        benchmark::DoNotOptimize(bonus(sim, paid, rng));
    }
    state.SetItemsProcessed(state.iterations());
}

/// `casino rtp slot` itself on 1 or 4 threads (argument 0), final cells or every step
/// (argument 1): paid spins with their free spins per second of wall time, in all and per
/// thread, so that the scaling reads off as the ratio of the two per-thread rates.
void BM_FruitRtpThreads(benchmark::State& state) {
    const casino::odds::Game g = oddsGameWithFreeSpins();
    const auto threads = static_cast<unsigned>(state.range(0));
    const casino::odds::Options o = casino::odds::resolveOptions(
        g, {{"config", "fruit"}, {"exact", "no"}, {"steps", state.range(1) ? "all" : "final"}});
    casino::odds::RunConfig c;
    c.threads = threads;
    c.rounds = (state.range(1) ? 400'000ull : 2'000'000ull) * threads;
    uint64_t rounds = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(casino::odds::run(g, o, c).rtp);
        rounds += c.rounds;
        c.seed++;
    }
    state.SetItemsProcessed(static_cast<int64_t>(rounds));
    state.counters["paid spins/s per thread"] =
        benchmark::Counter(static_cast<double>(rounds) / threads, benchmark::Counter::kIsRate);
}

/// Plain paid spins (no bonus), for comparison.
void BM_FruitBaseSpin(benchmark::State& state) {
    const SlotMachine m = fruit();
    SlotSimulator sim(m, static_cast<int>(m.slot.lines.size()), 1, false);
    casino::odds::FastRng rng(7);
    for (auto _ : state) benchmark::DoNotOptimize(sim.spin(rng).won);
    state.SetItemsProcessed(state.iterations());
}

/// The scene's frame over many spins: each spin starts as soon as the previous one rests
/// or has shown its wins once, so the frames mix turning reels and cycling wins.
void BM_FruitSceneFrame(benchmark::State& state) {
    platform::testing::Harness h(casino::app::gameHarnessOptions());
    h.ads().interstitialLoaded = false;
    casino::BalanceMemory::shared.balance = 1e9f;
    h.load("Slot");
    Slot& slot = *h.object("Slot").get<Slot>();
    SlotCredits& credits = *h.object("Slot").get<SlotCredits>();
    for (int i = 0; i < 19; ++i) credits.incLinesPlayed();
    slot.debugMode = false;  // the log keeps every line in memory; a player's build writes none
    platform::Engine& e = h.engine();
    uint64_t turning = 0, turningAllocs = 0;
    auto step = [&] {
        const bool shown = slot.refs.wins && slot.refs.wins->winDisplayCount >= 1;
        if (slot.state == SlotState::ready || (slot.state == SlotState::playingwins && shown)) slot.spin();
        const bool wasTurning = slot.state == SlotState::spinning;
        const uint64_t a = bench::allocations();
        e.frame(platform::testing::kFrame);
        // Frames in the middle of a spin, apart from the frames where a spin starts or ends.
        if (wasTurning && slot.state == SlotState::spinning) {
            ++turning;
            turningAllocs += bench::allocations() - a;
        }
    };
    for (int i = 0; i < 600; ++i) step();  // pools, caches and buffers reach their size
    turning = turningAllocs = 0;
    const uint64_t before = bench::allocations();
    for (auto _ : state) step();
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(bench::allocations() - before), benchmark::Counter::kAvgIterations);
    state.counters["allocs/turning frame"] =
        benchmark::Counter(turning ? static_cast<double>(turningAllocs) / static_cast<double>(turning) : 0);
}

}  // namespace

BENCHMARK(BM_FruitRoundsWithBonus);
BENCHMARK(BM_FruitRoundsEveryStep);
BENCHMARK(BM_FruitRtpThreads)
    ->Args({1, 0})
    ->Args({4, 0})
    ->Args({1, 1})
    ->Args({4, 1})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FruitBaseSpin);
BENCHMARK(BM_FruitSceneFrame)->Unit(benchmark::kMicrosecond);
