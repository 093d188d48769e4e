// The session simulator on one core: dice sessions of 100 rounds each, as a player's plan
// would run them, with limits wide enough that each session plays its 100 rounds. The
// target is a million sessions a minute, about 16 700 a second.

#include <benchmark/benchmark.h>

#include "core/odds/session.h"
#include "games/dice/odds.h"

namespace {

void BM_DiceSessionOf100Rounds(benchmark::State& state) {
    const casino::odds::Game g = casino::dice::oddsGame();
    const casino::odds::RoundFn play = g.makeRound(casino::odds::resolveOptions(g, {}));
    casino::odds::FastRng rng(1);
    const casino::odds::SessionRules rules{100, 1e9, 1e9, 1e9};
    uint64_t rounds = 0;
    for (auto _ : state) {
        const casino::odds::Session s = casino::odds::playSession(play, rng, rules);
        rounds += s.rounds;
        benchmark::DoNotOptimize(s.net);
    }
    state.counters["sessions/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["sessions/min"] =
        benchmark::Counter(60.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["rounds/session"] =
        benchmark::Counter(static_cast<double>(rounds), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_DiceSessionOf100Rounds);

}  // namespace
