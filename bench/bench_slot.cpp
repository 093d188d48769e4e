// The slot machine: simulated spins per second on one core, with only the final cells drawn
// and with every scrolling step simulated, on the reference 5x3, 20-line machine; the odds
// runner on several threads; and a headless frame of that machine spinning without pause,
// with the allocations it makes once the pools are warm.

#include <benchmark/benchmark.h>

#include <thread>

#include "alloc_counter.h"
#include "app/game_harness.h"
#include "core/odds/odds.h"
#include "games/slot/config/slot_loader.h"
#include "games/slot/core/slot.h"
#include "games/slot/core/slot_builder.h"
#include "games/slot/odds.h"
#include "platform/testing/harness.h"

namespace {

using namespace casino;

const slot::SlotMachine& reference() {
    static const slot::SlotMachine m = [] {
        slot::LoadResult r = slot::loadSlotMachine(slot::machinePath("reference"));
        if (!r) throw std::runtime_error(r.error);
        return *r.machine;
    }();
    return m;
}

void spins(benchmark::State& state, bool allSteps) {
    slot::SlotSimulator sim(reference(), 20, 1, allSteps);
    odds::FastRng rng(42);
    int64_t won = 0;
    for (auto _ : state) won += sim.spin(rng).won;
    benchmark::DoNotOptimize(won);
    state.SetItemsProcessed(state.iterations());
}

void BM_SlotSpinFinalCells(benchmark::State& state) { spins(state, false); }
void BM_SlotSpinEveryStep(benchmark::State& state) { spins(state, true); }

/// The whole runner on T threads (items = spins), to compare with T x one core.
void BM_SlotRtpThreads(benchmark::State& state) {
    const odds::Game g = slot::oddsGame();
    odds::Options o = odds::resolveOptions(g, {{"steps", state.range(1) ? "all" : "final"}});
    odds::RunConfig c;
    c.rounds = 2'000'000;
    c.threads = static_cast<unsigned>(state.range(0));
    for (auto _ : state) benchmark::DoNotOptimize(odds::run(g, o, c).rtp);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(c.rounds));
}

void BM_FrameSlotSpinning(benchmark::State& state) {
    platform::testing::HarnessOptions opts = app::gameHarnessOptions();
    platform::testing::Harness h(opts);
    h.engine().registry().add("SlotBench", 950, [](platform::Scene& s) { slot::buildSlot(s, reference()); });
    h.ads().interstitialLoaded = false;
    h.load("SlotBench");
    auto& slotObj = *h.object("Slot").get<slot::Slot>();
    // Spin without end: each spin that comes to rest starts the next one.
    slot::Slot::OnSpinDone.subscribe([&](int, int) {});
    platform::Engine& e = h.engine();
    auto keepSpinning = [&] {
        slot::Slot::shared.FSCount = 1'000'000;  // free, so the balance never runs out
        if (slotObj.state != slot::SlotState::spinning && slotObj.state != slot::SlotState::snapping) slotObj.spin();
    };
    for (int i = 0; i < 600; ++i) {  // warm the pools, the tween pool and the label caches
        keepSpinning();
        e.frame(platform::testing::kFrame);
    }
    const uint64_t before = bench::allocations();
    for (auto _ : state) {
        keepSpinning();
        e.frame(platform::testing::kFrame);
    }
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(bench::allocations() - before), benchmark::Counter::kAvgIterations);
}

}  // namespace

BENCHMARK(BM_SlotSpinFinalCells);
BENCHMARK(BM_SlotSpinEveryStep);
BENCHMARK(BM_SlotRtpThreads)
    ->Args({1, 0})
    ->Args({2, 0})
    ->Args({4, 0})
    ->Args({1, 1})
    ->Args({2, 1})
    ->Args({4, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_FrameSlotSpinning)->Unit(benchmark::kMicrosecond);
