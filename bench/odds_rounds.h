#pragma once
// Rounds of a game's rules on one stream, as `casino rtp` plays them on each thread.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "core/odds/odds.h"

namespace bench {

inline void oddsRounds(benchmark::State& state, const casino::odds::Game& game, const casino::odds::Options& given,
                       uint64_t seed) {
    const casino::odds::RoundFn round = game.makeRound(casino::odds::resolveOptions(game, given));
    casino::odds::FastRng rng(seed);
    double won = 0;
    for (auto _ : state) won += round(rng).win;
    benchmark::DoNotOptimize(won);
    state.counters["rounds/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

}  // namespace bench
